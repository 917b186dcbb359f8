#include "ColonneTxt.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <string>

#include "Ansi.h"
#include "Applicazione.h"
#include "Battito.h"
#include "Corpo.h"
#include "FileAtomico.h"
#include "FileSistema.h"
#include "Impostazioni.h"

namespace {

constexpr int RIGHE_PER_BATTITO = 1 << 15;
constexpr qint64 BLOCCO_LETTURA = 8 << 20;
// Far above 4,000,000 lines of 25 numbers; refused before it fills memory.
constexpr qint64 DIMENSIONE_MASSIMA = 1LL << 30;
// Error numbers of the old runtime, kept in the messages.
constexpr int ERRORE_TIPO = 13;
constexpr int ERRORE_OVERFLOW = 6;
constexpr int ERRORE_INDICE = 9;
constexpr int ERRORE_SCRITTURA = 75;
constexpr int MAX_RIGHE_IN_AVVISO = 10;

QString erroreProcedura(int numero, const QString& descrizione, const QString& procedura)
{
    return QStringLiteral("Error %1 (%2) in procedure %3").arg(numero).arg(descrizione, procedura);
}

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
        v = std::min(v * 10 + (c - '0'), 256);
    }
    return v;
}

// PulisciStringa for one line of bytes without line ends.
void pulisciRiga(const char* a, const char* b, std::string& out)
{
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

// Calls f(index, begin, length) for each piece between single spaces; the
// number of pieces.
template <typename F>
int perToken(const std::string& riga, F&& f)
{
    int k = 0;
    size_t inizio = 0;
    for (;;) {
        const size_t fine = riga.find(' ', inizio);
        const size_t n = (fine == std::string::npos ? riga.size() : fine) - inizio;
        if (!f(k, riga.data() + inizio, qsizetype(n)))
            return k + 1;
        ++k;
        if (fine == std::string::npos)
            return k;
        inizio = fine + 1;
    }
}

// Walks the lines of a buffer (ends CR LF, CR or LF); f(number, begin, end)
// returns false to stop.
template <typename F>
void perRiga(const QByteArray& dati, F&& f)
{
    const char* p = dati.constData();
    const char* fine = p + dati.size();
    qint64 numero = 0;
    while (p < fine) {
        const char* e = p;
        while (e < fine && *e != '\r' && *e != '\n')
            ++e;
        if (!f(++numero, p, e))
            return;
        if (e < fine && *e == '\r' && e + 1 < fine && e[1] == '\n')
            ++e;
        p = e + 1;
    }
}

struct LetturaFile {
    QByteArray dati;
    bool ok = false;
    QString errore;
    int numero = 0;
};

LetturaFile leggiFile(const QString& percorso, Battito& battito)
{
    LetturaFile r;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        r.numero = f.error();
        r.errore = f.errorString();
        return r;
    }
    const qint64 dimensione = f.size();
    if (dimensione > DIMENSIONE_MASSIMA) {
        r.numero = ERRORE_OVERFLOW;
        r.errore = QStringLiteral("file troppo grande");
        return r;
    }
    r.dati.resize(dimensione);
    qint64 letti = 0;
    while (letti < dimensione) {
        const qint64 n = f.read(r.dati.data() + letti, std::min(BLOCCO_LETTURA, dimensione - letti));
        if (n < 0) {
            r.numero = f.error();
            r.errore = f.errorString();
            return r;
        }
        if (n == 0)
            break;
        letti += n;
        battito.batti(letti, dimensione);
    }
    r.dati.resize(letti);
    r.ok = true;
    return r;
}

void sbloccaSeRicalcolo()
{
    if (Impostazioni.RicalcoloAttivo != 0)
        FinestraPrincipale().Sblocca_x_Ricalcolo();
}

QString testoRiga(const std::string& riga)
{
    return DaAnsi(QByteArray(riga.data(), qsizetype(riga.size())));
}

} // namespace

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

ColonnaTxt StringToArrayColonna(QString& riga, QString* errore)
{
    for (QChar& c : riga)
        if (separatore(c.unicode(), true))
            c = u' ';
    const QStringList token = riga.split(u' ');
    ColonnaTxt r;
    r.Min = 255;
    QString motivo;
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

bool SalvaColonneTxt(const QString& percorso, IAvvisiFile& avvisi)
{
    avvisi.attesa(true);
    Battito battito(avvisi);
    const int L = LunghezzaColonna;
    const int C = Sistema.NumeroColonne;
    QByteArray dati;
    dati.resize(qsizetype(C) * (1 + 4 * L + 2));   // room for three-digit numbers too
    char* q = dati.data();
    const TabellaColonne& tabella = Colonne;
    for (int i = 1; i <= C; ++i) {
        const uint8_t* riga = tabella.riga(i);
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
        if ((i & (RIGHE_PER_BATTITO - 1)) == 0)
            battito.batti(i, C);
    }
    dati.resize(q - dati.constData());

    QString errore;
    const bool ok = ScriviFileAtomico(percorso, dati, &errore);
    avvisi.attesa(false);
    if (!ok)
        avvisi.messaggio(erroreProcedura(ERRORE_SCRITTURA, errore, QStringLiteral("SalvaColonneTxt of Modulo corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
    return ok;
}

bool ImportaColonneTxt(const QString& percorso, IAvvisiFile& avvisi)
{
    if (percorso.isEmpty()) {
        FinestraPrincipale().AggiornaDaStato();
        sbloccaSeRicalcolo();
        return false;
    }

    avvisi.attesa(true);
    Battito battito(avvisi);
    const QString procedura = QStringLiteral("ImportaColonneTxt of Modulo corpo ");
    const LetturaFile file = leggiFile(percorso, battito);
    if (!file.ok) {
        avvisi.attesa(false);
        avvisi.messaggio(erroreProcedura(file.numero, file.errore, procedura), Applicazione::titolo(),
                         IAvvisiFile::Icona::Nessuna);
        return false;
    }

    // staging copy: L bytes per row, packed
    std::vector<uint8_t> colonne;
    colonne.reserve(std::min<size_t>(size_t(file.dati.size()) / 2 + MAX_LUNGHEZZA,
                                     size_t(MAX_COLONNE) * MAX_LUNGHEZZA));
    std::array<bool, 91> visto{};
    int righe = 0;
    int L = 0;
    std::string riga;
    int numeroErrore = 0;
    QString descrizione;
    const qint64 totale = file.dati.size();
    const char* inizioDati = file.dati.constData();

    perRiga(file.dati, [&](qint64 numero, const char* a, const char* b) {
        pulisciRiga(a, b, riga);
        if (riga.empty())
            return true;
        const auto errore = [&](int n, const QString& d) {
            numeroErrore = n;
            descrizione = QStringLiteral("riga %1 del file: %2").arg(numero).arg(d);
            return false;
        };
        if (righe == MAX_COLONNE)
            return errore(ERRORE_INDICE, QStringLiteral("più di %1 colonne").arg(QLocale().toString(MAX_COLONNE)));
        ++righe;
        separatoriInSpazi(riga, false);
        if (righe == 1) {
            L = perToken(riga, [](int, const char*, qsizetype) { return true; });
            if (L > MAX_LUNGHEZZA)
                return errore(ERRORE_INDICE, QStringLiteral("%1 numeri nella prima riga (al massimo 25)").arg(L));
        }
        const size_t base = colonne.size();
        colonne.resize(base + L);
        int presi = 0;
        QString motivo;
        perToken(riga, [&](int k, const char* p, qsizetype n) {
            if (k >= L)
                return false;
            const int v = valoreToken(p, n);
            if (v < 0) {
                numeroErrore = ERRORE_TIPO;
                motivo = n == 0 ? QStringLiteral("numero mancante")
                                : QStringLiteral("\"%1\" non è un numero").arg(DaAnsi(QByteArray(p, n)));
                return false;
            }
            if (v < 1 || v > 90) {
                numeroErrore = ERRORE_OVERFLOW;
                motivo = QStringLiteral("numero %1 fuori da 1..90").arg(DaAnsi(QByteArray(p, n)));
                return false;
            }
            colonne[base + k] = static_cast<uint8_t>(v);
            visto[v] = true;
            ++presi;
            return true;
        });
        if (!motivo.isEmpty())
            return errore(numeroErrore, motivo);
        if (presi < L)
            return errore(ERRORE_INDICE, QStringLiteral("%1 numeri invece di %2").arg(presi).arg(L));
        if ((righe & (RIGHE_PER_BATTITO - 1)) == 0)
            battito.batti(b - inizioDati, totale);
        return true;
    });

    if (!descrizione.isEmpty()) {
        avvisi.attesa(false);
        avvisi.messaggio(erroreProcedura(numeroErrore, descrizione, procedura) + QStringLiteral("\r\nRiga [")
                             + testoRiga(riga) + QStringLiteral("]"),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return false;
    }

    NomeFile = percorso;
    AzzeraSistema(false);
    if (righe > 0)
        LunghezzaColonna = static_cast<int16_t>(L);
    uint8_t* dst = Colonne.dati();
    for (int i = 0; i < righe; ++i) {
        std::memcpy(dst + qsizetype(i) * MAX_LUNGHEZZA, colonne.data() + qsizetype(i) * L, L);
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
    if (righe > 0)
        f.LockGUI();
    TitoloFile = TitoloFileMinuscolo(NomeFile);
    f.ViewStatusBar();
    avvisi.attesa(false);
    sbloccaSeRicalcolo();
    return true;
}

std::vector<ColonnaTxt> LoadTxtToColonneArray(const QString& percorso, IAvvisiFile& avvisi)
{
    avvisi.attesa(true);
    Battito battito(avvisi);
    const LetturaFile file = leggiFile(percorso, battito);
    std::vector<ColonnaTxt> elenco;
    if (!file.ok) {
        avvisi.attesa(false);
        avvisi.messaggio(erroreProcedura(file.numero, file.errore,
                                         QStringLiteral("LoadTxtToColonneArray of Module Corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return elenco;
    }

    elenco.reserve(1000);
    std::string riga;
    int cattive = 0;
    QStringList elencoCattive;
    const qint64 totale = file.dati.size();
    const char* inizioDati = file.dati.constData();
    perRiga(file.dati, [&](qint64 numero, const char* a, const char* b) {
        pulisciRiga(a, b, riga);
        if (riga.empty())
            return true;
        separatoriInSpazi(riga, true);
        ColonnaTxt r;
        r.Min = 255;
        QString motivo;
        const int quanti = perToken(riga, [&](int k, const char* p, qsizetype n) {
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
            r.Min = std::min<uint8_t>(r.Min, v);
            r.Max = std::max<uint8_t>(r.Max, v);
            return true;
        });
        if (motivo.isEmpty()) {
            r.Quanti = static_cast<uint8_t>(quanti);
        } else {
            r = ColonnaTxt{};
            if (++cattive <= MAX_RIGHE_IN_AVVISO)
                elencoCattive << QStringLiteral("Riga %1 [%2]: %3").arg(numero).arg(testoRiga(riga), motivo);
        }
        elenco.push_back(r);
        if ((elenco.size() & (RIGHE_PER_BATTITO - 1)) == 0)
            battito.batti(b - inizioDati, totale);
        return true;
    });
    if (elenco.empty())
        elenco.push_back(ColonnaTxt{});
    avvisi.attesa(false);

    if (cattive > 0) {
        QString testo = QStringLiteral("File %1\r\n%2 righe non valide, lette come colonne vuote:\r\n")
                            .arg(QDir::toNativeSeparators(percorso))
                            .arg(cattive)
                        + elencoCattive.join(QStringLiteral("\r\n"));
        if (cattive > MAX_RIGHE_IN_AVVISO)
            testo += QStringLiteral("\r\n...");
        avvisi.messaggio(testo, Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
    }
    return elenco;
}
