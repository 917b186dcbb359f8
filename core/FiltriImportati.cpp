/*
 * Maps a TipoFiltro to its global list and count, builds filter columns from number arrays, and
 * ends an import. ApplicaFiltriImportati either reports a failed read or calls SostituisciFiltri,
 * which rewrites the list and its count together so they stay in step.
 */
#include "FiltriImportati.h"

#include <algorithm>

#include "Applicazione.h"
#include "Utilita.h"

ListaFiltri& ListaDiTipo(int tipo)
{
    switch (tipo) {
    case 1: return colonneFiltroOR;
    case 2: return colonneFiltroXOR;
    default: return colonneFiltroAND;
    }
}

int32_t& ConteggioDiTipo(int tipo)
{
    switch (tipo) {
    case 1: return nColonneFiltroOR;
    case 2: return nColonneFiltroXOR;
    default: return nColonneFiltroAND;
    }
}

ColonnaFiltro ArrayToFiltro(const uint8_t* numeri, int quanti, int32_t presenze, bool* valido)
{
    ColonnaFiltro f;
    bool ok = true;
    // Every number is checked even after a bad one, so the valid members are still set.
    // Out-of-range values never index the array, and the caller must drop the record when valido
    // comes back false.
    for (int i = 0; i < quanti; ++i) {
        const int n = numeri[i];
        if (n < 1 || n > 90)
            ok = false;
        else
            f.numeri[static_cast<size_t>(n)] = 1;
    }
    f.presenze = presenze;
    f.attivo = VERO;
    if (valido)
        *valido = ok;
    return f;
}

QString MsgLimiteFiltri()
{
    return QStringLiteral("Raggiunto il limite di %1 colonne filtro").arg(MAX_FILTRI);
}

void SostituisciFiltri(int tipo, const std::vector<ColonnaFiltro>& colonne)
{
    ListaFiltri& lista = ListaDiTipo(tipo);
    // Columns past MAX_FILTRI are dropped silently here; the warning comes from letti.limite in
    // ApplicaFiltriImportati.
    const int n = std::min<int>(static_cast<int>(colonne.size()), MAX_FILTRI);
    lista.azzera();
    // Entry 0 is never written. Column i goes to entry i + 1, so 3 columns fill entries 1..3 and
    // the count becomes 3.
    for (int i = 0; i < n; ++i)
        lista[i + 1] = colonne[static_cast<size_t>(i)];
    ConteggioDiTipo(tipo) = n;
}

int ApplicaFiltriImportati(int tipo, const FiltriImportati& letti, const QString& procedura, IAvvisiFile& avvisi)
{
    if (!letti.valido()) {
        // The wait state ends before the message box, as IAvvisiFile requires.
        avvisi.attesa(false);
        avvisi.messaggio(ErroreProcedura(letti.numeroErrore, letti.errore, procedura), Applicazione::titolo(),
                         IAvvisiFile::Icona::Nessuna);
        return -1;
    }
    SostituisciFiltri(tipo, letti.colonne);
    avvisi.attesa(false);
    if (letti.limite)
        avvisi.messaggio(MsgLimiteFiltri(), QStringLiteral("Warning"), IAvvisiFile::Icona::Esclamazione);
    return ConteggioDiTipo(tipo);
}
