/*
 * Turns a range of draws of the loaded archive into filter columns, and supplies the import
 * window's date list and the range texts of its popup menu. LeggiFiltriArchivio checks the date
 * texts itself and leaves the range rule to CalcolaIntervallo. It then converts each record's 20
 * numbers with ArrayToFiltro. loadArchiveToFilters switches the wait state on and hands the result
 * to ApplicaFiltriImportati. The other functions read the archive by 1-based record position.
 */
#include "FiltriDaArchivio.h"

#include "Ansi.h"
#include "IntervalloEstrazioni.h"
#include "Utilita.h"

namespace {

QDate leggiData(const QString& testo)
{
    // The text goes back to ANSI bytes so the same parser that reads stored records reads the box.
    const QByteArray ansi = InAnsi(testo);
    return LeggiDataEstrazione(ansi.constData(), static_cast<int>(ansi.size()));
}

}

FiltriImportati LeggiFiltriArchivio(const QString& dataDal, const QString& dataAl, const QString& concDal,
                                    const QString& concAl, int32_t presenze, const ArchivioEstrazioni& archivio)
{
    FiltriImportati esito;
    // The lambda sets the error on esito and returns a copy of it, so each refusal is a single
    // return.
    const auto errore = [&esito](int numero, const QString& descrizione) {
        esito.numeroErrore = numero;
        esito.errore = descrizione;
        return esito;
    };
    if (dataDal.trimmed().isEmpty() || dataAl.trimmed().isEmpty())
        return errore(ERRORE_APPLICAZIONE, QStringLiteral("Data mancante"));
    const QDate dal = leggiData(dataDal), al = leggiData(dataAl);
    // The order is checked only when both dates parse. An unparsable date goes on to
    // CalcolaIntervallo, which reports it as a type mismatch.
    if (dal.isValid() && al.isValid() && dal > al)
        return errore(ERRORE_APPLICAZIONE, QStringLiteral("Data DAL > Data AL"));
    const IntervalloEstrazioni intervallo = CalcolaIntervallo(dataDal, dataAl, concDal, concAl, archivio);
    if (!intervallo.valido())
        return errore(intervallo.numeroErrore, intervallo.errore);

    if (intervallo.fine >= intervallo.inizio)
        esito.colonne.reserve(size_t(std::min(intervallo.fine - intervallo.inizio + 1, MAX_FILTRI)));
    for (int i = intervallo.inizio; i <= intervallo.fine; ++i) {
        // The limit is tested before pushing. A draw left over beyond MAX_FILTRI therefore sets
        // limite and ends the read.
        if (esito.colonne.size() == size_t(MAX_FILTRI)) {
            esito.limite = true;
            break;
        }
        const Estrazione& e = archivio[i];
        bool valido = false;
        esito.colonne.push_back(ArrayToFiltro(e.Numeri.data() + 1, 20, presenze, &valido));
        // One bad draw discards every column already read, so nothing partial is returned.
        if (!valido) {
            esito.colonne.clear();
            return errore(9, QStringLiteral("l'estrazione %1 n. %2 ha un numero fuori da 1..90")
                                 .arg(e.testoData().trimmed())
                                 .arg(e.Numero));
        }
    }
    // A range of exactly MAX_FILTRI draws ends the loop without the break, yet it is flagged as at
    // the limit too.
    if (esito.colonne.size() == size_t(MAX_FILTRI))
        esito.limite = true;
    return esito;
}

int loadArchiveToFilters(int tipo, const QString& dataDal, const QString& dataAl, const QString& concDal,
                         const QString& concAl, int32_t presenze, const ArchivioEstrazioni& archivio,
                         IAvvisiFile& avvisi)
{
    avvisi.attesa(true);
    const FiltriImportati letti = LeggiFiltriArchivio(dataDal, dataAl, concDal, concAl, presenze, archivio);
    return ApplicaFiltriImportati(tipo, letti, QStringLiteral("loadArchiveToFilters of Modulo corpo"), avvisi);
}

ElencoDate ElencaDateImportazione(const ArchivioEstrazioni& archivio)
{
    ElencoDate elenco;
    if (archivio.vuoto()) {
        elenco.date.append(QString());
        return elenco;
    }
    const int n = archivio.conta();
    for (int i = 1; i <= n; ++i)
        if (i == 1 || archivio[i].Data != archivio[i - 1].Data)
            elenco.date.append(archivio[i].testoData());
    return elenco;
}

TestiIntervallo UltimeEstrazioni(const ArchivioEstrazioni& archivio, int n)
{
    const int ultima = archivio.conta();
    // With 100 records and n = 10 the range is records 91..100. An n larger than the count starts
    // at record 1.
    const int prima = std::max(1, ultima - n + 1);
    return {archivio[prima].testoData(), archivio[ultima].testoData(), QString::number(archivio[prima].Numero),
            QString::number(archivio[ultima].Numero)};
}

TestiIntervallo UltimeDate(const ArchivioEstrazioni& archivio, int n)
{
    const int ultima = archivio.conta();
    int inizio = 1;
    int cambi = 0;
    // Date changes are counted walking back. For dates D1 D1 D2 D2 D3 and n = 2, the first change
    // is at record 5 and the second at record 3. Record 3 is the first record of D2.
    for (int i = ultima; i > 1; --i) {
        if (archivio[i].Data != archivio[i - 1].Data && ++cambi == n) {
            inizio = i;
            break;
        }
    }
    return {archivio[inizio].testoData(), archivio[ultima].testoData(), QStringLiteral("1"),
            QString::number(MAX_CONCORSO)};
}
