/*
 * Lists the archive's dates and resolves the four range boxes into record positions. Both work on
 * the raw 10 date bytes: a box text, encoded with InAnsi, is found only when it equals a record's
 * full Data bytes, as the texts ElencaDate lists do. CalcolaIntervallo checks the draw numbers,
 * then the dates, then that both dates are present, and only then walks. It finds the first record
 * of the start date, moves on to the requested draw number, and from there finds the end date and
 * its draw number.
 */
#include "IntervalloEstrazioni.h"

#include <QSet>

#include "Ansi.h"
#include "MultiLanguage.h"

// The stored date bytes of a record, compared without decoding each record.
static QByteArrayView dataGrezza(const Estrazione& e)
{
    return QByteArrayView(e.Data.data(), static_cast<qsizetype>(e.Data.size()));
}

ElencoDate ElencaDate(const ArchivioEstrazioni& archivio, int limite)
{
    ElencoDate elenco;
    if (archivio.vuoto()) {
        elenco.date.append(QString());
        return elenco;
    }
    QSet<QByteArray> elencate;
    QByteArray precedente;
    bool primo = true;
    for (const Estrazione& e : archivio.estrazioni()) {
        const QByteArrayView data = dataGrezza(e);
        // Records of the same day are skipped before the set lookup. The set then catches a date
        // that comes back after other dates.
        if (!primo && data == precedente)
            continue;
        primo = false;
        precedente = data.toByteArray();
        if (elencate.contains(precedente))
            continue;
        elencate.insert(precedente);
        elenco.date.append(e.testoData());
        // The item beyond the limit is still appended. With limite 32000 the list holds 32001
        // items when oltreLimite is set.
        if (elenco.date.size() > limite) {
            elenco.oltreLimite = true;
            break;
        }
    }
    return elenco;
}

static bool leggiConcorso(const QString& testo, int* valore, IntervalloEstrazioni* esito)
{
    bool ok = false;
    const QString t = testo.trimmed();
    const qlonglong v = t.toLongLong(&ok);
    if (!ok) {
        esito->numeroErrore = 13;
        esito->errore = QStringLiteral("Type mismatch");
        return false;
    }
    // The bounds are those of int16_t, the type of Numero.
    if (v < -32768 || v > 32767) {
        esito->numeroErrore = 6;
        esito->errore = QStringLiteral("Overflow");
        return false;
    }
    *valore = static_cast<int>(v);
    return true;
}

// From i, the first record of the day `data` whose number reaches `concorso`,
// or the day's last record; the last record when the walk runs off the end.
static int cercaConcorso(const ArchivioEstrazioni& a, const QByteArray& data, int concorso, int i)
{
    const int n = a.conta();
    while (i <= n) {
        // When the day ends before a record reaches concorso, the day's last record is returned.
        // For numbers 1, 2, 3 and concorso 5 that is the third; for concorso 2 it is the second.
        if (dataGrezza(a[i]) != data)
            return i - 1;
        if (a[i].Numero >= concorso)
            return i;
        ++i;
    }
    return n;
}

IntervalloEstrazioni CalcolaIntervallo(const QString& dal, const QString& al, const QString& concDal,
                                       const QString& concAl, const ArchivioEstrazioni& archivio)
{
    IntervalloEstrazioni esito;
    int cDal = 0, cAl = 0;
    if (!leggiConcorso(concDal, &cDal, &esito) || !leggiConcorso(concAl, &cAl, &esito))
        return esito;

    const QByteArray dalAnsi = InAnsi(dal), alAnsi = InAnsi(al);
    const QDate dataDal = LeggiDataEstrazione(dalAnsi.constData(), static_cast<int>(dalAnsi.size()));
    const QDate dataAl = LeggiDataEstrazione(alAnsi.constData(), static_cast<int>(alAnsi.size()));
    if (!dataDal.isValid() || !dataAl.isValid()) {
        esito.numeroErrore = 13;
        esito.errore = QStringLiteral("Type mismatch");
        return esito;
    }
    if (dataAl < dataDal) {
        esito.numeroErrore = ERRORE_APPLICAZIONE;
        esito.errore = GetText(QStringLiteral("0022"));
        return esito;
    }

    const int n = archivio.conta();
    // A date the archive does not carry would make the walks below run to
    // the end and give a range nobody asked for.
    bool trovatoDal = false, trovatoAl = false;
    // The scan stops as soon as both dates have been seen.
    for (int i = 1; i <= n && !(trovatoDal && trovatoAl); ++i) {
        const QByteArrayView d = dataGrezza(archivio[i]);
        trovatoDal = trovatoDal || d == dalAnsi;
        trovatoAl = trovatoAl || d == alAnsi;
    }
    if (!trovatoDal || !trovatoAl) {
        esito.numeroErrore = ERRORE_APPLICAZIONE;
        esito.errore = QStringLiteral("La data %1 non è nell'archivio caricato: sceglierla dall'elenco.")
                           .arg(trovatoDal ? al : dal);
        return esito;
    }

    int i = 1;
    while (i <= n && dataGrezza(archivio[i]) != dalAnsi)
        ++i;
    esito.inizio = cercaConcorso(archivio, dalAnsi, cDal, i);

    // The end date is searched from inizio onward, not from record 1.
    i = esito.inizio;
    while (i <= n && dataGrezza(archivio[i]) != alAnsi)
        ++i;
    // When the end date does not occur after inizio, the walk runs past n. i is brought back to
    // the last record so cercaConcorso indexes a real record.
    if (i > n)
        i = n;
    esito.fine = cercaConcorso(archivio, alAnsi, cAl, i);
    return esito;
}
