/*
 * Checks the range boxes and the current system before printing, then prints one playslip page for
 * each column in the range. A job is begun only with the first page drawn, and each later page
 * ejects the one before. A stop or a failure ends the job through the same surface calls.
 */
#include "StampaSchede.h"

#include "Corpo.h"
#include "GeometriaScheda.h"

// Leading spaces are skipped, then digits are read up to the first non-digit. "  12a" gives 12.
// "abc" and "-3" give 0, because a sign is not read.
qint64 ValoreIntervallo(const QString& testo)
{
    qint64 v = 0;
    qsizetype i = 0;
    while (i < testo.size() && testo[i].isSpace())
        ++i;
    for (; i < testo.size() && testo[i] >= u'0' && testo[i] <= u'9'; ++i) {
        v = v * 10 + (testo[i].unicode() - u'0');
        if (v > INT32_MAX)
            return INT32_MAX;   // beyond any range: fails the checks
    }
    return v;
}

QString ControllaIntervallo(const QString& testoDa, const QString& testoA, int mDa, int mA, int numeroColonne,
                            IntervalloSchede* intervallo)
{
    // The first failing check decides the message. For example, da = 5 and a = 3 gives "0022" even
    // if 5 is below mDa.
    const qint64 da = ValoreIntervallo(testoDa), a = ValoreIntervallo(testoA);
    if (da > a)
        return QStringLiteral("0022");
    if (da < mDa)
        return QStringLiteral("0023");
    if (a > mA)
        return QStringLiteral("0024");
    intervallo->da = static_cast<int>(da);
    // Only the end is lowered, and only after the checks. With mA = 1000 and 40 columns, a = 100
    // passes and becomes 40. A da above 40 then leaves da > a, and no playslip is printed.
    intervallo->a = static_cast<int>(qMin<qint64>(a, numeroColonne));
    return QString();
}

QString ControllaStampabile(const TabellaColonne& colonne, int lunghezza, const IntervalloSchede& intervallo)
{
    // Comparing the value with its truncation rejects a fractional stake index, such as 2.5.
    if (IndiceImporto < 0 || IndiceImporto >= GeometriaScheda::IMPORTI
        || IndiceImporto != static_cast<float>(static_cast<int>(IndiceImporto)))
        return QStringLiteral("L'importo scelto non ha una casella sulla schedina.");
    if (TipoGiocata < 1 || TipoGiocata > 3)
        return QStringLiteral("Il tipo di giocata scelto non ha una casella sulla schedina.");
    // The same clamps as StampaSchede apply, so exactly the columns that would be printed are the
    // ones checked.
    const int l = qBound(0, lunghezza, MAX_LUNGHEZZA);
    for (int i = qMax(1, intervallo.da); i <= qMin(intervallo.a, MAX_COLONNE); ++i) {
        const uint8_t* r = colonne.riga(i);
        // Only values above 90 stop the print. A 0 passes, and scheda leaves it unmarked.
        for (int k = 0; k < l; ++k)
            if (r[k] > GeometriaScheda::NUMERI)
                return QStringLiteral("La colonna %1 contiene il numero %2, che non è sulla schedina: "
                                      "nessuna schedina stampata.")
                    .arg(i)
                    .arg(r[k]);
    }
    return QString();
}

EsitoStampa StampaSchede(const OpzioniStampaSchede& o, const TaraturaStampa& t, ISuperficieStampa& superficie,
                         IAvanzamentoStampa& avanzamento)
{
    EsitoStampa esito;
    // The error is read before the cancel, so it describes the call that failed.
    auto fallita = [&] {
        esito.riuscita = false;
        esito.errore = superficie.errore();
        superficie.annullaLavoro();
        return esito;
    };
    DatiScheda d;
    d.indiceImporto = static_cast<int>(IndiceImporto);
    d.estrazioni = o.estrazioni;
    d.tipoGiocata = TipoGiocata;
    d.costoColonnaCentesimi = CostoColonnaCentesimi();
    d.intestazione = o.intestazione;
    d.titoloFile = o.titoloFile;
    d.locale = o.locale;
    const int lunghezza = qBound(0, static_cast<int>(LunghezzaColonna), MAX_LUNGHEZZA);
    for (int n = qMax(1, o.intervallo.da); n <= qMin(o.intervallo.a, MAX_COLONNE); ++n) {
        // Events run before each page so that the stop button can set StampaInterrotta. A stop
        // before the first page leaves pagine at 0, and the job is cancelled below.
        avanzamento.elaboraEventi();
        if (StampaInterrotta) {
            esito.interrotta = true;
            break;
        }
        d.numero = n;
        d.numeri.clear();
        const uint8_t* r = Colonne.riga(n);
        for (int k = 0; k < lunghezza; ++k)
            d.numeri.append(r[k]);
        // The surface is passed as the measurer, so the line heights come from the device that
        // prints.
        const PaginaScheda pagina = PaginaScheda::scheda(t, d, superficie);
        avanzamento.mostraScheda(n);
        const bool pronta = esito.pagine == 0 ? superficie.iniziaLavoro() : superficie.nuovaPagina();
        if (!pronta || !superficie.disegna(pagina))
            return fallita();
        ++esito.pagine;
    }
    if (esito.pagine == 0)
        superficie.annullaLavoro();
    else if (!superficie.terminaLavoro())
        return fallita();
    return esito;
}
