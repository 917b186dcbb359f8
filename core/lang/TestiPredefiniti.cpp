/*
 * Holds the built-in Italian message texts, keyed by four-digit id, and builds a language file
 * from them. TestoPredefinito and IdPredefiniti both read one static table. FileLinguaPredefinito
 * writes every id, in sorted order, into a "Strings" section through riga, then one section for
 * each window given. Each text is encoded with InAnsi, and any line the reader could not give back
 * unchanged is dropped, so that key falls back to the built-in text. ScriviLinguaPredefinita
 * writes the result as Italiano.lng in CartellaDati through ScriviFileAtomico, and only when
 * ElencoLingue returns an empty list.
 */
#include "TestiPredefiniti.h"

#include <QDir>
#include <QHash>

#include "Ansi.h"
#include "Configurazione.h"
#include "Corpo.h"
#include "FileAtomico.h"
#include "ProfiloIni.h"

namespace {
// The table is a function-local static, built once on the first call. Its ids are not contiguous
// ("0010" and "0011" are absent, among others), so lookups of those ids get no text.
const QHash<QString, QString>& testiPredefiniti()
{
    static const QHash<QString, QString> testi = {
        {QStringLiteral("0001"), QStringLiteral("Colonne Integrali")},
        {QStringLiteral("0002"), QStringLiteral("Colonne Elaborate")},
        {QStringLiteral("0003"), QStringLiteral("Colonne Sistema")},
        {QStringLiteral("0004"), QStringLiteral("Vuoi interrompere l'elaborazione?")},
        {QStringLiteral("0005"), QStringLiteral("La riduzione per distanza minima è attiva: la riduzione con garanzia è stata disattivata.")},
        {QStringLiteral("0006"), QStringLiteral("Tutte le colonne filtro attuali verranno cancellate.")},
        {QStringLiteral("0007"), QStringLiteral("Vuoi continuare?")},
        {QStringLiteral("0008"), QStringLiteral("File non compatibile")},
        {QStringLiteral("0009"), QStringLiteral("File danneggiato (CRC errato)")},
        {QStringLiteral("0012"), QStringLiteral("Raggiunto il limite massimo di colonne")},
        {QStringLiteral("0013"), QStringLiteral("Impossibile applicare la matrice.")},
        {QStringLiteral("0014"), QStringLiteral("Confermi i seguenti numeri fissi?")},
        {QStringLiteral("0015"), QStringLiteral("Numero fisso")},        // followed by " <i> ?"
        {QStringLiteral("0016"), QStringLiteral("Numeri fissi della matrice")},
        {QStringLiteral("0017"), QStringLiteral("Sistema da Matrice")},
        {QStringLiteral("0018"), QStringLiteral("Ridotto Garanzia")},    // followed by " N-x"
        {QStringLiteral("0019"), QStringLiteral("Elenco matrici")},      // followed by " (count)"
        {QStringLiteral("0020"), QStringLiteral("Vuoi interrompere la stampa?")},
        {QStringLiteral("0021"), QStringLiteral("La riduzione con garanzia è attiva: la riduzione per distanza minima è stata disattivata.")},
        {QStringLiteral("0022"), QStringLiteral("Il valore iniziale è maggiore del valore finale.")},
        {QStringLiteral("0023"), QStringLiteral("Il valore iniziale è inferiore al minimo consentito.")},
        {QStringLiteral("0024"), QStringLiteral("Il valore finale è superiore al massimo consentito.")},
        {QStringLiteral("0025"), QStringLiteral("Numeri dell'estrazione ripetuti o mancanti.")},
        {QStringLiteral("0026"), QStringLiteral("Numero non valido ")},  // followed by "[n]"
        {QStringLiteral("0029"), QStringLiteral("Elaborazione in corso")},
        {QStringLiteral("0030"), QStringLiteral("Schedina")},            // followed by " n.00001"
        {QStringLiteral("0031"), QStringLiteral("Data")},
        {QStringLiteral("0032"), QStringLiteral("Ripetuti")},
        {QStringLiteral("0033"), QStringLiteral("Pari")},
        {QStringLiteral("0034"), QStringLiteral("Dispari")},
        {QStringLiteral("0035"), QStringLiteral("Consecutivi")},
        {QStringLiteral("0036"), QStringLiteral("Somma")},
        {QStringLiteral("0038"), QStringLiteral("Frequenza")},
        {QStringLiteral("0039"), QStringLiteral("Seleziona almeno una sezione da stampare (Pronostico o Colonne).")},
        {QStringLiteral("0040"), QStringLiteral("Sistema:")},
        {QStringLiteral("0041"), QStringLiteral("Costo totale:")},
        {QStringLiteral("0042"), QStringLiteral("Numeri scelti")},
        {QStringLiteral("0043"), QStringLiteral("Descrizione")},
        {QStringLiteral("0044"), QStringLiteral("Pronostico")},
        {QStringLiteral("0045"), QStringLiteral("Condizioni")},
        {QStringLiteral("0046"), QStringLiteral("Fisse")},
        {QStringLiteral("0048"), QStringLiteral("Nessuna stampante installata.")},
        {QStringLiteral("0049"), QStringLiteral("Impossibile scaricare l'archivio delle estrazioni.")},
        {QStringLiteral("0050"), QStringLiteral("Estrazione selezionata:")},
        {QStringLiteral("0051"), QStringLiteral("(caricata come pronostico)")},
        {QStringLiteral("0052"), QStringLiteral("(caricata per lo spoglio)")},
        {QStringLiteral("0053"), QStringLiteral("Vuoi uscire dal programma?")},
        {QStringLiteral("0054"), QStringLiteral("Le colonne del sistema verranno cancellate.\nVuoi modificare il sistema?")},
        {QStringLiteral("0055"), QStringLiteral("Errore")},
        {QStringLiteral("0058"), QStringLiteral("File incompleto o danneggiato.")},
        // part of the system description; the shuffle question shares the id
        {QStringLiteral("0060"), QStringLiteral("Condizionato")},
        {QStringLiteral("0061"), QStringLiteral("Distanza Minima")},     // followed by " [d]"
        {QStringLiteral("0062"), QStringLiteral("Integrale")},
        // hit-count caption of the check window, "Punti k"; the column-limit
        // message, which once shared the id, has a text of its own
        {QStringLiteral("0064"), QStringLiteral("Punti")},
    };
    return testi;
}
}

QString TestoPredefinito(const QString& id)
{
    // QHash::value gives a default-constructed, empty QString for an id not in the table, which is
    // the "" the header promises.
    return testiPredefiniti().value(id);
}

QStringList IdPredefiniti()
{
    // keys() comes in hash order, which is unspecified. Sorting makes the generated file the same
    // on every run. Since every id has four digits, string order equals numeric order, so "0009"
    // comes before "0012".
    QStringList id = testiPredefiniti().keys();
    id.sort();
    return id;
}

namespace {
// The terminator the reader looks for after "<<<". Taking it from ProfiloIni keeps the writer and
// the reader on the same word.
const QByteArray FINE_TESTO = ProfiloIni::FINE_TESTO;

// One "key=value" line as the language reader gives the text back, or ""
// when it cannot.
QByteArray riga(const QString& chiave, const QString& testo)
{
    // The text and key must survive a round trip through InAnsi and DaAnsi. A character outside
    // the ANSI code page comes back different, so the line is refused. A key with '=' would be
    // split at the wrong place, a key with a line break would break the line, and the 511 limit
    // matches the reader's cap.
    const QByteArray k = InAnsi(chiave), t = InAnsi(testo);
    if (DaAnsi(t) != testo || DaAnsi(k) != chiave || chiave.contains(u'=') || chiave.contains(u'\n') ||
        chiave.contains(u'\r') || testo.size() > 511)
        return QByteArray();
    // A single-line text is written between one pair of quotes, which the reader strips again. So
    // the trailing space of "0026" stays inside the quotes.
    if (!testo.contains(u'\n') && !testo.contains(u'\r'))
        return k + "=\"" + t + "\"\r\n";
    // the reader trims a text of several lines and keeps LF alone between them
    if (testo.contains(u'\r') || testo != testo.trimmed())
        return QByteArray();
    // CR has already been excluded, so each piece is one line. For "0054", with one LF, the output
    // is the key and "=<<<" plus the terminator, then the two lines, then the terminator, each
    // ending in CRLF.
    const QList<QByteArray> righe = t.split('\n');
    // A line equal to the terminator would end the text early when read back.
    if (righe.contains(FINE_TESTO))
        return QByteArray();
    return k + "=<<<" + FINE_TESTO + "\r\n" + righe.join("\r\n") + "\r\n" + FINE_TESTO + "\r\n";
}
}

QByteArray FileLinguaPredefinito(const QList<TestiFinestra>& finestre)
{
    // The reader treats a file as a language file only when it has this section (EFileLingua).
    QByteArray b = "[Strings]\r\n";
    for (const QString& id : IdPredefiniti())
        b += riga(id, TestoPredefinito(id));
    for (const TestiFinestra& f : finestre) {
        // A window section is skipped when its name is empty, holds ']' (which would close the
        // header early), is another "Strings" in any case (sections are matched without regard to
        // case, so it would mix with the messages), or does not survive ANSI.
        if (f.sezione.isEmpty() || f.sezione.contains(u']') || f.sezione.compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0 ||
            DaAnsi(InAnsi(f.sezione)) != f.sezione)
            continue;
        b += "[" + InAnsi(f.sezione) + "]\r\n";
        // Keys follow the window's list order. A refused text adds an empty line-less result, so
        // only that key is missing and the section header is still written.
        for (const auto& [chiave, testo] : f.testi)
            b += riga(chiave, testo);
    }
    return b;
}

QString FileLinguaPredefinita()
{
    return QDir(CartellaDati).filePath(QStringLiteral("Italiano.lng"));
}

bool ScriviLinguaPredefinita(QString* errore, const QList<TestiFinestra>& finestre)
{
    // Whenever any language file exists, it returns true without writing. So an installed or
    // downloaded language is never overwritten by the built-in one.
    if (!ElencoLingue().isEmpty())
        return true;
    // On failure, ScriviFileAtomico fills errore and the result is false.
    return ScriviFileAtomico(FileLinguaPredefinita(), FileLinguaPredefinito(finestre), errore);
}
