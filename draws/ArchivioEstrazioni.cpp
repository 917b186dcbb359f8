/*
 * Holds the global Archivio and TipoArchivio, loads archive files made of fixed-size records, and
 * rebuilds them from draw text. LoadArchivioDAT reads the whole file up to a size limit, cuts it
 * into DIMENSIONE_RECORD chunks, and keeps the records that LeggiRecord decodes into valid draws.
 * ConvertArchivioTmpToDat reads the text up to its own limit and splits it into lines.
 * Convertitore then breaks each line into 24 fields and writes each valid draw with ScriviRecord
 * into one buffer. The buffer replaces the archive file only when it holds at least one draw.
 */
#include "ArchivioEstrazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Ansi.h"
#include "Corpo.h"
#include "FileAtomico.h"
#include "LetturaLimitata.h"
#include "Utilita.h"

ArchivioEstrazioni Archivio;
int32_t TipoArchivio = ARCHIVIO_SERALE;

// The default archive is one record built by Estrazione's default constructor.
ArchivioEstrazioni::ArchivioEstrazioni() : m_estrazioni(1) {}

ArchivioEstrazioni::ArchivioEstrazioni(std::vector<Estrazione> estrazioni) : m_estrazioni(std::move(estrazioni))
{
    // An empty vector becomes one default record, so ultima() and operator[](1) always have a
    // record to return.
    if (m_estrazioni.empty())
        m_estrazioni.resize(1);
}

bool ArchivioEstrazioni::vuoto() const
{
    // True only for a single record with an invalid date. LoadArchivioDAT drops invalid-date
    // records, so a loaded file gives this only when it has no valid record.
    return m_estrazioni.size() == 1 && !m_estrazioni.front().data().isValid();
}

QString FileDiArchivio(int32_t tipo)
{
    switch (tipo) {
    case ARCHIVIO_5MIN: return FileArchivio5min;
    case ARCHIVIO_MANUALE: return FileArchivioManuale;
    // Every other value, ARCHIVIO_SERALE included, maps to FileArchivio.
    default: return FileArchivio;
    }
}

static QString nativo(const QString& p) { return QDir::toNativeSeparators(p); }

// Two million draws; anything larger is no archive of ours.
constexpr qint64 DIMENSIONE_MASSIMA_ARCHIVIO = 2'000'000LL * DIMENSIONE_RECORD;

// ---------------------------------------------------------------- load

static void erroreCaricamento(IMessaggiArchivio& m, int numero, const QString& descrizione, const QString& percorso)
{
    m.messaggio(ErroreProcedura(numero, descrizione + QStringLiteral(" --> ") + nativo(percorso),
                                QStringLiteral("LoadArchivioDAT of Form frmUpdate")),
                IMessaggiArchivio::Icona::Nessuna);
}

ArchivioEstrazioni LoadArchivioDAT(const QString& percorso, IMessaggiArchivio& messaggi)
{
    const QString cartella = QFileInfo(percorso).absolutePath();
    // A missing folder is created. If mkpath fails, error 76 is reported.
    if (!QFileInfo(cartella).isDir() && !QDir().mkpath(cartella)) {
        erroreCaricamento(messaggi, 76, QStringLiteral("Path not found"), percorso);
        return {};
    }
    // A missing file is created empty, so the open below succeeds and the load ends with the
    // default single-record archive.
    if (!QFileInfo::exists(percorso)) {
        QString errore;
        if (!ScriviFileAtomico(percorso, QByteArray(), &errore)) {
            erroreCaricamento(messaggi, 75, errore, percorso);
            return {};
        }
    }

    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        erroreCaricamento(messaggi, 75, f.errorString(), percorso);
        return {};
    }
    QByteArray dati;
    // A file larger than DIMENSIONE_MASSIMA_ARCHIVIO is refused with error 7 and is not read.
    switch (LeggiFinoAlLimite(f, DIMENSIONE_MASSIMA_ARCHIVIO, dati)) {
    case LetturaLimitata::Letta:
        break;
    case LetturaLimitata::TroppoGrande:
        erroreCaricamento(messaggi, 7, QStringLiteral("file troppo grande"), percorso);
        return {};
    case LetturaLimitata::Errore:
        erroreCaricamento(messaggi, 75, f.errorString(), percorso);
        return {};
    }

    // A file of two whole records plus a few extra bytes gives n = 2, and the extra bytes are
    // ignored.
    const qsizetype n = dati.size() / DIMENSIONE_RECORD;   // a trailing partial record is not read
    std::vector<Estrazione> estrazioni;
    estrazioni.reserve(static_cast<size_t>(n));
    int scartate = 0;
    const char* p = dati.constData();
    for (qsizetype i = 0; i < n; ++i, p += DIMENSIONE_RECORD) {
        // A record whose date is not valid is skipped without being counted in scartate.
        if (!LeggiDataEstrazione(p, 10).isValid())
            continue;
        Estrazione e = LeggiRecord(p);
        if (!NumeriValidi(e)) {
            ++scartate;
            continue;
        }
        estrazioni.push_back(e);
    }
    // All discarded records are reported in a single message for the file.
    if (scartate > 0)
        messaggi.messaggio(QStringLiteral("%1: estrazioni scartate (numeri fuori da 1..90 o ripetuti, numeri oro oltre 90): %2.")
                               .arg(nativo(percorso), QString::number(scartate)),
                           IMessaggiArchivio::Icona::Esclamazione);
    return ArchivioEstrazioni(std::move(estrazioni));
}

// ---------------------------------------------------------------- conversion

namespace {

// The 24 fields are the date, Numero, the 20 numbers, Oro and DoppioOro.
constexpr int CAMPI = 24;

bool separatore(char c)
{
    // Each separator ends a field, so two separators in a row make an empty field. The date field
    // cannot contain any of these characters, because each one would start a new field.
    return c == ' ' || c == '\t' || c == '-' || c == ',' || c == ';' || c == '.' || c == '|';
}

struct Campo {
    const char* p;
    int n;
};

// A leading "+" is read as the number conversion reads it: "+17" is 17.
int segno(const Campo& c)
{
    // Returns 1 when the field starts with a plus sign, so the digit loops start past it.
    return c.n > 0 && c.p[0] == '+' ? 1 : 0;
}

// An integer made only of decimal digits, at most `massimo`.
bool leggiIntero(const Campo& c, int massimo, int& valore)
{
    const int inizio = segno(c);
    // An empty field, or a field that is only a plus sign, fails.
    if (c.n == inizio)
        return false;
    int v = 0;
    for (int i = inizio; i < c.n; ++i) {
        const char ch = c.p[i];
        if (ch < '0' || ch > '9')
            return false;
        v = v * 10 + (ch - '0');
        // The check runs after every digit, so v never goes above massimo*10+9 and cannot
        // overflow. With massimo 255, the field "999" fails at its third digit.
        if (v > massimo)
            return false;
    }
    valore = v;
    return true;
}

// The number of the field's leading digits, 0 when there are none.
bool leggiCifreIniziali(const Campo& c, int massimo, int& valore)
{
    int v = 0;
    // Parsing stops at the first non-digit. "7x" gives 7, while "" and "x" both give 0 and
    // succeed. The function fails only when the digits exceed massimo.
    for (int i = segno(c); i < c.n && c.p[i] >= '0' && c.p[i] <= '9'; ++i) {
        v = v * 10 + (c.p[i] - '0');
        if (v > massimo)
            return false;
    }
    valore = v;
    return true;
}

class Convertitore {
public:
    // One line without its end. A line of 24 fields that is no valid draw,
    // whatever is wrong in it, is skipped and counted: one bad line in a
    // server answer must not stop every later update of the archive.
    void riga(const char* p, qsizetype n)
    {
        Campo campi[CAMPI];
        int conta = 0;
        qsizetype inizio = 0;
        // Using i == n closes the last field at the end of the line. An empty line gives one empty
        // field and is skipped uncounted.
        for (qsizetype i = 0; i <= n; ++i) {
            if (i == n || separatore(p[i])) {
                // Returning before the 25th write keeps campi in bounds. Lines with too many
                // fields are not counted in scartate.
                if (conta == CAMPI)
                    return;   // too many fields: not a draw
                campi[conta++] = Campo{p + inizio, static_cast<int>(i - inizio)};
                inizio = i + 1;
            }
        }
        if (conta != CAMPI)
            return;

        Estrazione e;
        // Only lines with exactly 24 fields that fail parsing, the date check or NumeriValidi are
        // counted as discarded.
        if (!leggi(campi, e) || !e.data().isValid() || !NumeriValidi(e)) {
            ++m_esito.scartate;
            return;
        }
        // Grows the buffer by one record and encodes the draw into the new space at its end.
        const qsizetype pos = m_uscita.size();
        m_uscita.resize(pos + DIMENSIONE_RECORD);
        ScriviRecord(e, m_uscita.data() + pos);
        ++m_esito.estrazioni;
    }

    EsitoArchivio& esito() { return m_esito; }
    const QByteArray& uscita() const { return m_uscita; }

private:
    static bool leggi(const Campo* campi, Estrazione& e)
    {
        const Campo& d = campi[0];
        // Copies at most 10 characters. A shorter date field leaves the rest of Data as
        // Estrazione's constructor set it.
        for (int i = 0; i < 10 && i < d.n; ++i)
            e.Data[static_cast<size_t>(i)] = d.p[i];
        int v = 0;
        if (!leggiIntero(campi[1], 32767, v))
            return false;
        e.Numero = static_cast<int16_t>(v);
        // Fields 2 to 21 go into Numeri[1] to Numeri[20], and Numeri[0] is not set here. The 255
        // limit only makes the value fit uint8_t, and NumeriValidi checks the real range
        // afterwards.
        for (int k = 1; k <= 20; ++k) {
            if (!leggiIntero(campi[k + 1], 255, v))
                return false;
            e.Numeri[static_cast<size_t>(k)] = static_cast<uint8_t>(v);
        }
        // Oro and DoppioOro accept trailing non-digits, and an empty field reads as 0.
        if (!leggiCifreIniziali(campi[22], 255, v))
            return false;
        e.Oro = static_cast<uint8_t>(v);
        if (!leggiCifreIniziali(campi[23], 255, v))
            return false;
        e.DoppioOro = static_cast<uint8_t>(v);
        return true;
    }

    EsitoArchivio m_esito;
    QByteArray m_uscita;
};

} // namespace

EsitoArchivio ConvertArchivioTmpToDat(const QString& percorsoTesto, const QString& percorsoArchivio)
{
    EsitoArchivio esito;
    QFile f(percorsoTesto);
    if (!f.open(QIODevice::ReadOnly)) {
        esito.stato = EsitoArchivio::Errore;
        // Error 75 when the file exists but cannot be opened, and 53 when it is missing.
        esito.numeroErrore = f.exists() ? 75 : 53;
        esito.errore = QStringLiteral("%1: %2").arg(nativo(percorsoTesto), f.errorString());
        return esito;
    }

    // a draw line is under 100 bytes: a million draws fit well inside this
    constexpr qint64 DIMENSIONE_MASSIMA_TESTO = 256LL * 1024 * 1024;
    QByteArray testo;
    switch (LeggiFinoAlLimite(f, DIMENSIONE_MASSIMA_TESTO, testo)) {
    case LetturaLimitata::Letta:
        break;
    case LetturaLimitata::TroppoGrande:
        esito.stato = EsitoArchivio::Errore;
        esito.numeroErrore = 7;
        esito.errore = QStringLiteral("%1: file troppo grande").arg(nativo(percorsoTesto));
        return esito;
    case LetturaLimitata::Errore:
        esito.stato = EsitoArchivio::Errore;
        esito.numeroErrore = 75;
        esito.errore = QStringLiteral("%1: %2").arg(nativo(percorsoTesto), f.errorString());
        return esito;
    }
    // The file is closed before parsing because the whole text is already in memory.
    f.close();

    // the lines are read where they lie: a copy of each would double the text
    Convertitore conv;
    const char* const fine = testo.constData() + testo.size();
    const char* inizio = testo.constData();
    // Lines may end in \r, \n or \r\n, and \r\n counts as one ending. For example, "a\r\nb" gives
    // the lines "a" and "b", while "\n\n" adds an empty line.
    for (const char* p = inizio; p < fine; ++p) {
        if (*p != '\r' && *p != '\n')
            continue;
        conv.riga(inizio, p - inizio);
        if (*p == '\r' && p + 1 < fine && p[1] == '\n')
            ++p;
        inizio = p + 1;
    }
    // A last line with no line ending is still converted.
    if (inizio < fine)
        conv.riga(inizio, fine - inizio);

    esito = conv.esito();
    // With no draws the archive file is left untouched, even though scartate still reports the
    // lines that were discarded.
    if (esito.estrazioni == 0) {
        esito.stato = EsitoArchivio::Invariato;
        return esito;
    }
    QDir().mkpath(QFileInfo(percorsoArchivio).absolutePath());
    QString errore;
    // If the write fails the result is Errore 75, naming the archive path.
    if (!ScriviFileAtomico(percorsoArchivio, conv.uscita(), &errore)) {
        esito.stato = EsitoArchivio::Errore;
        esito.numeroErrore = 75;
        esito.errore = QStringLiteral("%1: %2").arg(nativo(percorsoArchivio), errore);
        return esito;
    }
    esito.stato = EsitoArchivio::Aggiornato;
    return esito;
}
