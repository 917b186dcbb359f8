/*
 * Reads and writes columns as plain text lines of numbers. LettoreRighe streams a file in 8 MiB
 * pieces and hands out each line as a byte range. perToken splits a line into tokens the same way
 * cleaning, converting separators and splitting at spaces would, and valoreToken turns each token
 * into a value. ImportaColonneTxt parses everything into a staging buffer and changes the global
 * Colonne, Sistema and grid only once the whole file has passed. LoadTxtToColonneArray keeps bad
 * lines as empty columns. The filter readers stop at the first bad line. SalvaColonneTxt writes
 * Colonne back through ScritturaAtomica. Progress goes through BattitoFile and IAvvisiFile.
 */
#include "ColonneTxt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "Ansi.h"
#include "Applicazione.h"
#include "BattitoFile.h"
#include "Corpo.h"
#include "FileSistema.h"
#include "Impostazioni.h"
#include "LetturaLimitata.h"
#include "ScritturaAtomica.h"
#include "Utilita.h"

namespace {

// A power of two, so that (i & (RIGHE_PER_BATTITO - 1)) == 0 picks every 32768th row with one
// mask.
constexpr int RIGHE_PER_BATTITO = 1 << 15;
constexpr qint64 BLOCCO_LETTURA = 8 << 20;
// Far above 4,000,000 lines of 25 numbers; refused before it fills memory.
constexpr qint64 DIMENSIONE_MASSIMA = 1LL << 30;
// Far above 90 numbers with their separators: a longer line is no column, and
// a line that never ends (a device, a pipe) is refused once it passes this.
constexpr qsizetype LUNGHEZZA_MASSIMA_RIGA = 64 << 10;
// Error numbers of the old runtime, kept in the messages.
constexpr int ERRORE_TIPO = 13;
constexpr int ERRORE_OVERFLOW = 6;
constexpr int ERRORE_INDICE = 9;
constexpr int ERRORE_SCRITTURA = 75;
constexpr int ERRORE_MEMORIA = 7;
constexpr int MAX_RIGHE_IN_AVVISO = 10;

// '|' is a separator only when conBarra is true. StringToArrayColonna and LoadTxtToColonneArray
// pass true; the import and the filter readers pass false.
template <typename C>
bool separatore(C c, bool conBarra)
{
    return c == '\t' || c == '-' || c == ',' || c == ';' || c == '.' || (conBarra && c == '|');
}

// A token as the old runtime read it into a byte, kept to plain decimal
// digits: -1 empty or not a number, else the value (capped at 256 = too big).
template <typename C>
int valoreToken(const C* p, qsizetype n)
{
    if (n == 0)
        return -1;
    int v = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const C c = p[i];
        if (c < '0' || c > '9')
            return -1;
        // The cap keeps long digit runs from overflowing; "99999" gives 256, which callers report
        // as too big.
        v = std::min(v * 10 + (c - '0'), 256);
    }
    return v;
}

// PulisciStringa for one line of bytes without line ends.
void pulisciRiga(const char* a, const char* b, std::string& out)
{
    // Tabs become spaces, runs of spaces collapse to one, and leading and trailing spaces go. For
    // example, "\t1  2 " becomes "1 2".
    out.clear();
    for (; a < b; ++a) {
        char c = *a;
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out.push_back(c);
    }
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
}

void separatoriInSpazi(std::string& riga, bool conBarra)
{
    for (char& c : riga)
        if (separatore(c, conBarra))
            c = ' ';
}

// The tokens of one raw line (no line ends) exactly as cleaning it
// (PulisciStringa), turning the separators into spaces and splitting at
// single spaces would give them, in one pass: a run of blanks inside the line
// is one split, every separator another, so "1, 2" has an empty middle token.
// Calls f(index, begin, length) until it returns false; the number of tokens
// seen, 0 for a line that is empty once cleaned.
template <typename F>
int perToken(const char* a, const char* b, bool conBarra, F&& f)
{
    // Trace of "1, 2": the ',' closes token 0, "1"; the space right after it closes token 1, which
    // is empty; the end closes token 2, "2"; so it returns 3. "1  2" gives just 2, because a run
    // of blanks is a single split.
    const auto bianco = [](char c) { return c == ' ' || c == '\t'; };
    while (a < b && bianco(*a))
        ++a;
    while (b > a && bianco(b[-1]))
        --b;
    if (a == b)
        return 0;
    int k = 0;
    const char* t = a;
    for (const char* p = a; p < b;) {
        const char c = *p;
        if (bianco(c)) {
            if (!f(k++, t, qsizetype(p - t)))
                return k;
            // Trailing blanks were trimmed before the loop, so the last character is never blank
            // and this run always stops before b.
            while (bianco(*p))
                ++p;
            t = p;
        } else if (separatore(c, conBarra)) {
            if (!f(k++, t, qsizetype(p - t)))
                return k;
            t = ++p;
        } else {
            ++p;
        }
    }
    // The last token is counted even when f refuses it.
    f(k++, t, qsizetype(b - t));
    return k;
}

// The line as the messages show it: cleaned, separators turned into spaces.
QString testoRiga(const char* a, const char* b, bool conBarra)
{
    std::string riga;
    pulisciRiga(a, b, riga);
    separatoriInSpazi(riga, conBarra);
    return DaAnsi(QByteArray(riga.data(), qsizetype(riga.size())));
}

// Reads a text file in large pieces and hands out its lines (ends CR LF, CR
// or LF), so no buffer of the whole file is needed.
class LettoreRighe {
public:
    LettoreRighe(const QString& percorso, BattitoFile& battito)
        : m_percorso(percorso), m_file(percorso), m_battito(battito) {}

    bool apri()
    {
        if (!m_file.open(QIODevice::ReadOnly)) {
            m_numero = m_file.error();
            m_errore = m_file.errorString();
            return false;
        }
        // A device or pipe reports size 0 and passes this check; its limit is enforced while
        // reading instead.
        if (m_file.size() > DIMENSIONE_MASSIMA) {
            m_numero = ERRORE_OVERFLOW;
            m_errore = QStringLiteral("file troppo grande");
            return false;
        }
        return true;
    }
    int numeroErrore() const { return m_numero; }
    QString errore() const { return m_errore; }

    // f(line number, begin, end) for each line until it returns false. False
    // only when reading failed: a read error, a line too long, or memory that
    // ran out here or in f (the caller's staging copy) with nothing changed yet.
    template <typename F>
    bool perRiga(F&& f)
    {
        try {
            return perRigaInMemoria(f);
        } catch (const std::bad_alloc&) {
            m_numero = ERRORE_MEMORIA;
            m_errore = QStringLiteral("Out of memory");
            return false;
        }
    }

private:
    template <typename F>
    bool perRigaInMemoria(F& f)
    {
        ControllaMemoriaLettura();
        std::vector<char> buf(BLOCCO_LETTURA);
        // inizio is where the pending line begins, fine is the end of the bytes read, and cerca is
        // where the search for a line end resumes, so bytes already scanned are not scanned again.
        qsizetype inizio = 0, fine = 0, cerca = 0;
        qint64 numero = 0, letti = 0;
        const qint64 totale = m_file.size();
        bool finito = false, saltaLF = false;
        for (;;) {
            qsizetype e = cerca;
            while (e < fine && buf[e] != '\r' && buf[e] != '\n')
                ++e;
            // The length is checked before looking for a line end, so an overlong line fails
            // whether or not its end has been read yet.
            if (e - inizio > LUNGHEZZA_MASSIMA_RIGA) {
                m_numero = ERRORE_OVERFLOW;
                m_errore = QStringLiteral("%1: riga %2 troppo lunga")
                               .arg(QDir::toNativeSeparators(m_percorso)).arg(numero + 1);
                return false;
            }
            if (e < fine) {
                // f returning false ends reading early and still counts as success.
                if (!f(++numero, buf.data() + inizio, buf.data() + e))
                    return true;
                if (buf[e] == '\r') {
                    if (e + 1 < fine && buf[e + 1] == '\n')
                        ++e;
                    else if (e + 1 == fine)
                        saltaLF = true;   // the LF may open the next piece
                }
                inizio = cerca = e + 1;
                continue;
            }
            // At end of file a last line without a line end is handed over, with f's result
            // ignored; an empty rest produces no line.
            if (finito) {
                if (inizio < fine)
                    f(++numero, buf.data() + inizio, buf.data() + fine);
                return true;
            }
            // keep the unfinished line and read on
            std::memmove(buf.data(), buf.data() + inizio, size_t(fine - inizio));
            fine -= inizio;
            cerca = fine;
            inizio = 0;
            if (fine == qsizetype(buf.size()))
                buf.resize(buf.size() * 2);
            const qint64 n = m_file.read(buf.data() + fine, qint64(buf.size()) - fine);
            if (n < 0) {
                m_numero = m_file.error();
                m_errore = m_file.errorString();
                return false;
            }
            finito = n == 0;
            // When a CR was the last byte of the previous piece, inizio equalled fine, so nothing
            // is pending and fine is 0 here. A leading LF is then the second half of CR LF and is
            // skipped.
            if (saltaLF && n > 0 && buf[fine] == '\n')
                inizio = cerca = fine + 1;   // nothing was pending before it
            saltaLF = false;
            fine += n;
            letti += n;
            // a device or a pipe has no size to check beforehand
            if (letti > DIMENSIONE_MASSIMA) {
                m_numero = ERRORE_OVERFLOW;
                m_errore = QStringLiteral("file troppo grande");
                return false;
            }
            // Progress is the percentage of the file's size read so far.
            m_battito.batti(letti, totale);
        }
    }

    QString m_percorso;
    QFile m_file;
    BattitoFile& m_battito;
    int m_numero = 0;
    QString m_errore;
};

void sbloccaSeRicalcolo()
{
    if (Impostazioni.RicalcoloAttivo != 0)
        FinestraPrincipale().Sblocca_x_Ricalcolo();
}

} // namespace

// Changes the argument in place and also returns the result. CR LF becomes one space, but a lone
// CR or LF stays. For example, "a\t\tb\r\n" becomes "a b".
QString PulisciStringa(QString& testo)
{
    testo.replace(u'\t', u' ');
    testo.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    QString pulito;
    pulito.reserve(testo.size());
    for (QChar c : std::as_const(testo)) {
        if (c == u' ' && (pulito.isEmpty() || pulito.back() == u' '))
            continue;
        pulito.append(c);
    }
    if (pulito.endsWith(u' '))
        pulito.chop(1);
    testo = pulito;
    return testo;
}

// Changes riga: every separator, '|' included, becomes a space. Splitting at single spaces means a
// double space gives an empty token, reported as "numero mancante". An empty riga gives one empty
// token and fails the same way. Values 0 to 255 are accepted and stored from Numeri[1]. Any
// failure returns a default ColonnaTxt with the reason in errore.
ColonnaTxt StringToArrayColonna(QString& riga, QString* errore)
{
    for (QChar& c : riga)
        if (separatore(c.unicode(), true))
            c = u' ';
    const QStringList token = riga.split(u' ');
    ColonnaTxt r;
    r.Min = 255;
    QString motivo;
    // A line with too many tokens is refused before any token is parsed.
    if (token.size() > MAX_LUNGHEZZA)
        motivo = QStringLiteral("%1 numeri (al massimo 25)").arg(token.size());
    for (int i = 0; motivo.isEmpty() && i < token.size(); ++i) {
        const int v = valoreToken(token[i].utf16(), token[i].size());
        if (v < 0)
            motivo = token[i].isEmpty() ? QStringLiteral("numero mancante")
                                        : QStringLiteral("\"%1\" non è un numero").arg(token[i]);
        else if (v > 255)
            motivo = QStringLiteral("numero %1 troppo grande").arg(token[i]);
        else {
            const uint8_t n = static_cast<uint8_t>(v);
            r.Numeri[i + 1] = n;
            r.Min = std::min(r.Min, n);
            r.Max = std::max(r.Max, n);
        }
    }
    if (!motivo.isEmpty()) {
        if (errore)
            *errore = motivo;
        return ColonnaTxt{};
    }
    r.Quanti = static_cast<uint8_t>(token.size());
    return r;
}

// Writes rows 1 to Sistema.NumeroColonne of Colonne, each with LunghezzaColonna slots. A row
// starts with a space; each non-zero number is written with at least two digits followed by a
// space, zeros are skipped, and the row ends with CR LF. For example, the slots 5, 12, 0 give " 05
// 12 \r\n". When apri fails, the loop is skipped and concludi reports the error.
bool SalvaColonneTxt(const QString& percorso, IAvvisiFile& avvisi)
{
    avvisi.attesa(true);
    BattitoFile battito(avvisi);
    const int L = LunghezzaColonna;
    const int C = Sistema.NumeroColonne;
    const TabellaColonne& tabella = Colonne;
    ScritturaAtomica file(percorso);
    if (file.apri()) {
        for (int i = 1; i <= C; ++i) {
            const uint8_t* riga = tabella.riga(i);
            // One leading space, up to four characters per number, and CR LF.
            char* const inizio = file.spazio(1 + 4 * L + 2);   // room for three-digit numbers too
            char* q = inizio;
            *q++ = ' ';
            for (int k = 0; k < L; ++k) {
                const unsigned n = riga[k];
                if (n == 0)
                    continue;
                if (n >= 100)
                    *q++ = static_cast<char>('0' + n / 100);
                *q++ = static_cast<char>('0' + n / 10 % 10);
                *q++ = static_cast<char>('0' + n % 10);
                *q++ = ' ';
            }
            *q++ = '\r';
            *q++ = '\n';
            file.scritti(q - inizio);
            if ((i & (RIGHE_PER_BATTITO - 1)) == 0)
                battito.batti(i, C);
        }
    }
    const bool ok = file.concludi();
    avvisi.attesa(false);
    if (!ok)
        avvisi.messaggio(ErroreProcedura(ERRORE_SCRITTURA, file.errore(), QStringLiteral("SalvaColonneTxt of Modulo corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
    return ok;
}

bool ImportaColonneTxt(const QString& percorso, IAvvisiFile& avvisi)
{
    // An empty path changes nothing; it only refreshes the main window and releases it for
    // recalculation.
    if (percorso.isEmpty()) {
        FinestraPrincipale().AggiornaDaStato();
        sbloccaSeRicalcolo();
        return false;
    }

    avvisi.attesa(true);
    BattitoFile battito(avvisi);
    const QString procedura = QStringLiteral("ImportaColonneTxt of Modulo corpo ");
    LettoreRighe file(percorso, battito);

    // staging copy: L bytes per row, packed; sized once the first line is known
    std::unique_ptr<uint8_t[]> colonne;
    qsizetype capacita = 0, usati = 0;
    const qint64 dimensione = QFileInfo(percorso).size();
    // Marks each number from 1 to 90 that appears anywhere, so that the grid can select it after
    // the import.
    std::array<bool, 91> visto{};
    int righe = 0;
    int L = 0;
    int numeroErrore = 0;
    QString descrizione, testoErrato;

    const bool letto = file.apri() && file.perRiga([&](qint64 numero, const char* a, const char* b) {
        const auto errore = [&](int n, const QString& d) {
            numeroErrore = n;
            descrizione = QStringLiteral("riga %1 del file: %2").arg(numero).arg(d);
            testoErrato = testoRiga(a, b, false);
            return false;
        };
        if (righe == 0) {
            // The first non-empty line fixes L, the number of numbers that every row must have.
            L = perToken(a, b, false, [](int, const char*, qsizetype) { return true; });
            if (L == 0)
                return true;
            if (L > MAX_LUNGHEZZA)
                return errore(ERRORE_INDICE, QStringLiteral("%1 numeri nella prima riga (al massimo 25)").arg(L));
            // a line holds at least one digit and one end
            capacita = std::min<qint64>(dimensione / 2 + 1, MAX_COLONNE) * L;
            colonne.reset(new uint8_t[size_t(capacita)]);
        }
        uint8_t* riga = colonne.get() + usati;
        int presi = 0;
        QString motivo;
        const int n = perToken(a, b, false, [&](int k, const char* p, qsizetype lung) {
            if (k >= L)
                return false;
            if (usati + L > capacita)   // only when the file grew while being read
                return false;
            const int v = valoreToken(p, lung);
            if (v < 0) {
                numeroErrore = ERRORE_TIPO;
                motivo = lung == 0 ? QStringLiteral("numero mancante")
                                   : QStringLiteral("\"%1\" non è un numero").arg(DaAnsi(QByteArray(p, lung)));
                return false;
            }
            if (v < 1 || v > 90) {
                numeroErrore = ERRORE_OVERFLOW;
                motivo = QStringLiteral("numero %1 fuori da 1..90").arg(DaAnsi(QByteArray(p, lung)));
                return false;
            }
            riga[k] = static_cast<uint8_t>(v);
            visto[v] = true;
            ++presi;
            return true;
        });
        // Lines that are empty once cleaned are skipped and are not counted as rows.
        if (n == 0)
            return true;
        // Refused only when one more non-empty row arrives after MAX_COLONNE rows, so exactly
        // MAX_COLONNE rows are accepted.
        if (righe == MAX_COLONNE)
            return errore(ERRORE_INDICE, QStringLiteral("più di %1 colonne").arg(QLocale().toString(MAX_COLONNE)));
        if (!motivo.isEmpty())
            return errore(numeroErrore, motivo);
        if (usati + L > capacita)
            return errore(ERRORE_INDICE, QStringLiteral("file modificato durante la lettura"));
        // A row with fewer numbers than the first line is refused.
        if (presi < L)
            return errore(ERRORE_INDICE, QStringLiteral("%1 numeri invece di %2").arg(presi).arg(L));
        ++righe;
        usati += L;
        return true;
    });

    // Until this point only the staging buffer has changed, so a read failure or a bad line leaves
    // the loaded system as it was.
    if (!letto || !descrizione.isEmpty()) {
        avvisi.attesa(false);
        const QString testo = !letto ? ErroreProcedura(file.numeroErrore(), file.errore(), procedura)
                                     : ErroreProcedura(numeroErrore, descrizione, procedura)
                                           + QStringLiteral("\r\nRiga [") + testoErrato + QStringLiteral("]");
        avvisi.messaggio(testo, Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return false;
    }

    NomeFile = percorso;
    AzzeraSistema(false);
    // With no rows, L stays 0 and LunghezzaColonna is left as AzzeraSistema set it.
    if (righe > 0)
        LunghezzaColonna = static_cast<int16_t>(L);
    uint8_t* dst = Colonne.dati();
    for (int i = 0; i < righe; ++i) {
        // The staging buffer packs L bytes per row, while each row of the table is MAX_LUNGHEZZA
        // wide.
        std::memcpy(dst + qsizetype(i) * MAX_LUNGHEZZA, colonne.get() + qsizetype(i) * L, L);
        if ((i & (RIGHE_PER_BATTITO - 1)) == 0)
            battito.batti(i, righe);
    }
    Colonne.segnaScritte(righe);
    for (int n = 1; n <= 90; ++n)
        if (visto[n])
            ScegliNumeroGriglia(n);
    AggiornaNumeriDaGriglia();
    Sistema.DescrizioneSistema = QStringLiteral("FILE TXT");
    Sistema.NumeroColonne = righe;

    IFinestraPrincipale& f = FinestraPrincipale();
    f.AggiornaDaStato();
    // The interface is locked only when some columns were loaded.
    if (righe > 0)
        f.LockGUI();
    TitoloFile = TitoloFileMinuscolo(NomeFile);
    f.ViewStatusBar();
    avvisi.attesa(false);
    sbloccaSeRicalcolo();
    return true;
}

// Returns one entry per non-empty line, in file order. A bad line becomes an empty ColonnaTxt, so
// positions are kept, and up to MAX_RIGHE_IN_AVVISO bad lines are listed in a single message. A
// read failure, or more than MAX_COLONNE entries, gives an empty list.
std::vector<ColonnaTxt> LoadTxtToColonneArray(const QString& percorso, IAvvisiFile& avvisi)
{
    avvisi.attesa(true);
    BattitoFile battito(avvisi);
    LettoreRighe file(percorso, battito);
    std::vector<ColonnaTxt> elenco;
    elenco.reserve(1000);
    int cattive = 0;
    QStringList elencoCattive;
    bool troppe = false;
    const bool letto = file.apri() && file.perRiga([&](qint64 numero, const char* a, const char* b) {
        ColonnaTxt r;
        r.Min = 255;
        QString motivo;
        // '|' also separates here, and values 0 to 255 are accepted, with no 1 to 90 limit.
        const int quanti = perToken(a, b, true, [&](int k, const char* p, qsizetype n) {
            if (k >= MAX_LUNGHEZZA) {
                motivo = QStringLiteral("più di 25 numeri");
                return false;
            }
            const int v = valoreToken(p, n);
            if (v < 0 || v > 255) {
                motivo = v < 0 ? QStringLiteral("valore non numerico") : QStringLiteral("numero troppo grande");
                return false;
            }
            r.Numeri[k + 1] = static_cast<uint8_t>(v);
            r.Min = std::min<uint8_t>(r.Min, static_cast<uint8_t>(v));
            r.Max = std::max<uint8_t>(r.Max, static_cast<uint8_t>(v));
            return true;
        });
        if (quanti == 0)
            return true;
        // the import's limit: beyond it the list would only fill memory
        if (elenco.size() == static_cast<size_t>(MAX_COLONNE)) {
            troppe = true;
            return false;
        }
        if (motivo.isEmpty()) {
            r.Quanti = static_cast<uint8_t>(quanti);
        } else {
            // Numbers parsed before the bad token are discarded along with it.
            r = ColonnaTxt{};
            if (++cattive <= MAX_RIGHE_IN_AVVISO)
                elencoCattive << QStringLiteral("Riga %1 [%2]: %3").arg(numero).arg(testoRiga(a, b, true), motivo);
        }
        elenco.push_back(r);
        return true;
    });
    avvisi.attesa(false);
    if (!letto) {
        avvisi.messaggio(ErroreProcedura(file.numeroErrore(), file.errore(),
                                         QStringLiteral("LoadTxtToColonneArray of Module Corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return {};
    }
    if (troppe) {
        avvisi.messaggio(ErroreProcedura(ERRORE_INDICE,
                                         QStringLiteral("%1: più di %2 colonne")
                                             .arg(QDir::toNativeSeparators(percorso), QLocale().toString(MAX_COLONNE)),
                                         QStringLiteral("LoadTxtToColonneArray of Module Corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return {};
    }
    // A successful load always returns at least one entry, even for a file with no numbers.
    if (elenco.empty())
        elenco.push_back(ColonnaTxt{});

    if (cattive > 0) {
        QString testo = QStringLiteral("File %1\r\n%2 righe non valide, lette come colonne vuote:\r\n")
                            .arg(QDir::toNativeSeparators(percorso), QString::number(cattive))
                        + elencoCattive.join(QStringLiteral("\r\n"));
        if (cattive > MAX_RIGHE_IN_AVVISO)
            testo += QStringLiteral("\r\n...");
        avvisi.messaggio(testo, Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
    }
    return elenco;
}

// ---------------------------------------------------------------- filter columns

namespace {

// The tokens of one raw line into `f`; 0 for a line empty once cleaned, -1
// for a bad piece (numero and motivo set), else the count of pieces.
int filtroDaRiga(const char* a, const char* b, ColonnaFiltro& f, int& numero, QString& motivo)
{
    bool ok = true;
    const int n = perToken(a, b, false, [&](int, const char* p, qsizetype lung) {
        const int v = valoreToken(p, lung);
        if (v < 0) {
            numero = ERRORE_TIPO;
            motivo = lung == 0 ? QStringLiteral("numero mancante")
                               : QStringLiteral("\"%1\" non è un numero").arg(DaAnsi(QByteArray(p, lung)));
            return ok = false;
        }
        if (v < 1 || v > 90) {
            numero = ERRORE_INDICE;
            motivo = QStringLiteral("numero %1 fuori da 1..90").arg(DaAnsi(QByteArray(p, lung)));
            return ok = false;
        }
        f.numeri[static_cast<size_t>(v)] = 1;
        return true;
    });
    return ok ? n : -1;
}

} // namespace

ColonnaFiltro TxtToFiltro(const QString& riga, int32_t presenze, int* numeroErrore, QString* errore)
{
    // The line goes through Windows-1252 so that it can use the same byte tokenizer as the file
    // readers.
    const QByteArray ansi = InAnsi(riga);
    ColonnaFiltro f;
    int numero = 0;
    QString motivo;
    const int n = filtroDaRiga(ansi.constData(), ansi.constData() + ansi.size(), f, numero, motivo);
    // A line with no tokens is also refused, with ERRORE_TIPO and "riga vuota"; any failure
    // returns a default ColonnaFiltro.
    if (n <= 0) {
        if (n == 0) {
            numero = ERRORE_TIPO;
            motivo = QStringLiteral("riga vuota");
        }
        if (numeroErrore)
            *numeroErrore = numero;
        if (errore)
            *errore = motivo;
        return ColonnaFiltro{};
    }
    f.presenze = presenze;
    f.attivo = VERO;
    return f;
}

// Reads one filter per non-empty line and stops at the first bad line, keeping the filters read
// before it. Unlike the other readers, it does not switch the waiting state itself.
FiltriImportati LeggiFiltriTxt(const QString& percorso, int32_t presenze, IAvvisiFile& avvisi)
{
    FiltriImportati esito;
    BattitoFile battito(avvisi);
    LettoreRighe file(percorso, battito);
    // a line holds at least one digit and its end
    esito.colonne.reserve(size_t(std::clamp<qint64>(QFileInfo(percorso).size() / 2 + 1, 1, MAX_FILTRI)));
    const bool letto = file.apri() && file.perRiga([&](qint64 numero, const char* a, const char* b) {
        // Once MAX_FILTRI filters are held, any further line, even a blank one, stops the read and
        // sets limite.
        if (esito.colonne.size() == size_t(MAX_FILTRI)) {
            esito.limite = true;
            return false;
        }
        ColonnaFiltro f;
        QString motivo;
        const int n = filtroDaRiga(a, b, f, esito.numeroErrore, motivo);
        if (n == 0)
            return true;
        if (n < 0) {
            esito.errore = QStringLiteral("riga %1 del file: %2 [%3]").arg(numero).arg(motivo, testoRiga(a, b, false));
            return false;
        }
        f.presenze = presenze;
        f.attivo = VERO;
        esito.colonne.push_back(f);
        return true;
    });
    if (!letto) {
        esito.numeroErrore = file.numeroErrore();
        esito.errore = file.errore();
        // A failed read always carries a non-zero error number, even when the file reported none.
        if (esito.numeroErrore == 0)
            esito.numeroErrore = ERRORE_SCRITTURA;
    }
    if (esito.colonne.size() == size_t(MAX_FILTRI))
        esito.limite = true;   // exactly the limit warns too
    return esito;
}

int loadFileToFilters(int tipo, const QString& percorso, int32_t presenze, IAvvisiFile& avvisi)
{
    avvisi.attesa(true);
    // Reading and applying are separate, so the same result can go to ApplicaFiltriImportati along
    // with the filter type and this procedure's name for its messages.
    const FiltriImportati letti = LeggiFiltriTxt(percorso, presenze, avvisi);
    return ApplicaFiltriImportati(tipo, letti, QStringLiteral("loadFileToFilters of Form frmImportFiltri"), avvisi);
}
