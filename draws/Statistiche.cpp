/*
 * Computes statistics over a range of archived draws: parity, sum classes, longest runs, repeats
 * from the previous draw and number frequencies. It can write one CSV line per draw in the same
 * pass. CalcolaStatistiche walks the range once from its end to its start, filling the histograms
 * and appending rows straight into a byte buffer. Statistiche resolves the range, writes the file
 * atomically, then removes older statistics files in the same folder. ColonneGrafico and
 * RigaGrafico share a choice index 0..5 to turn those histograms into labelled bars and captions.
 */
#include "Statistiche.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "Ansi.h"
#include "FileAtomico.h"
#include "IntervalloEstrazioni.h"
#include "MultiLanguage.h"

namespace {

bool numeroValido(unsigned n)
{
    return n >= 1 && n <= 90;
}

std::array<uint64_t, 2> mascheraValidi(const Estrazione& e)
{
    // Two 64-bit words cover 0..127: number n sets bit n & 63 of word n >> 6, so 70 sets bit 6 of
    // word 1.
    std::array<uint64_t, 2> m{};
    for (size_t k = 1; k <= 20; ++k) {
        const unsigned n = e.Numeri[k];
        if (numeroValido(n))
            m[n >> 6] |= uint64_t{1} << (n & 63);
    }
    return m;
}

int ripetutiIn(const Estrazione& e, const std::array<uint64_t, 2>& precedente)
{
    int r = 0;
    // Each position of e whose number is set in the previous draw's mask adds one.
    for (size_t k = 1; k <= 20; ++k) {
        const unsigned n = e.Numeri[k];
        if (numeroValido(n) && (precedente[n >> 6] >> (n & 63) & 1))
            ++r;
    }
    return r;
}

// Plain digits of a non-negative value, at most 10 of them.
char* cifre(char* p, int v)
{
    // Digits come out lowest first into t and are copied back reversed; 12 bytes hold any int's 10
    // digits. No terminator is written, and the returned pointer marks the end. Negative values
    // print as 0.
    char t[12];
    int n = 0;
    unsigned u = static_cast<unsigned>(v < 0 ? 0 : v);
    do {
        t[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    while (n)
        *p++ = t[--n];
    return p;
}

}

int ContaPari(const Estrazione& e)
{
    int pari = 0;
    for (size_t k = 1; k <= 20; ++k)
        if (numeroValido(e.Numeri[k]) && e.Numeri[k] % 2 == 0)
            ++pari;
    return pari;
}

int SommaNumeri(const Estrazione& e)
{
    int somma = 0;
    for (size_t k = 1; k <= 20; ++k)
        if (numeroValido(e.Numeri[k]))
            somma += e.Numeri[k];
    return somma;
}

int MaxConsecutivi(const Estrazione& e)
{
    // Runs follow slot order, not value order: 4, 5, 6 in adjacent slots give 3, while the same
    // numbers in scattered slots give 1. The result is at least 1, even for an empty draw.
    int massimo = 1, corrente = 1;
    for (size_t k = 2; k <= 20; ++k) {
        if (numeroValido(e.Numeri[k]) && numeroValido(e.Numeri[k - 1]) && e.Numeri[k] == e.Numeri[k - 1] + 1)
            massimo = std::max(massimo, ++corrente);
        else
            corrente = 1;
    }
    return massimo;
}

int ContaRipetuti(const Estrazione& e, const Estrazione& precedente)
{
    return ripetutiIn(e, mascheraValidi(precedente));
}

int ClasseSomma(int somma)
{
    // Sums outside 210..1610 get class 0, meaning none. Class 1 spans 210..280, and the rest are
    // 70 wide: 281 gives 280/70 − 2 = 2, 351 gives 3, 1610 gives 20.
    if (somma < 210 || somma > 1610)
        return 0;
    if (somma <= 280)
        return 1;
    return (somma - 1) / 70 - 2;
}

int MinimoClasse(int classe)
{
    // The inverse of ClasseSomma: class 2 is 281..350, class 20 is 1541..1610.
    return classe == 1 ? 210 : 70 * (classe + 2) + 1;
}

int MassimoClasse(int classe)
{
    return 70 * (classe + 3);
}

void OrdinaFrequenze(TabellaFrequenze& f)
{
    // 90 columns: a plain exchange sort is plenty
    for (int i = 1; i <= 90; ++i)
        for (int j = i + 1; j <= 90; ++j) {
            // Row 0 holds counts and row 1 numbers. A higher count comes first, and on a tie the
            // larger row-1 value first. Both rows swap together so each count keeps its number.
            const bool prima = f[0][j] > f[0][i] || (f[0][j] == f[0][i] && f[1][j] > f[1][i]);
            if (prima) {
                std::swap(f[0][i], f[0][j]);
                std::swap(f[1][i], f[1][j]);
            }
        }
}

QString IntestazioneStatistiche(int32_t tipoArchivio)
{
    QString t = GetText(QStringLiteral("0031")) + u';';
    // Five-minute archives carry a draw number, so header and rows gain the n. column.
    if (tipoArchivio == ARCHIVIO_5MIN)
        t += QStringLiteral("n.;");
    t += QStringLiteral("P1;P2;P3;P4;P5;P6;P7;P8;P9;P10;P11;P12;P13;P14;P15;P16;P17;P18;P19;P20;");
    t += GetText(QStringLiteral("0032")) + u';' + GetText(QStringLiteral("0033")) + u';' +
         GetText(QStringLiteral("0034")) + u';' + GetText(QStringLiteral("0035")) + u';' +
         GetText(QStringLiteral("0036"));
    return t;
}

StatisticheEstrazioni CalcolaStatistiche(const ArchivioEstrazioni& archivio, int inizio, int fine,
                                         int32_t tipoArchivio, QByteArray* csv)
{
    StatisticheEstrazioni s;
    // The range is clamped to 1..conta(). An empty range leaves every count at zero.
    inizio = std::max(inizio, 1);
    fine = std::min(fine, archivio.conta());
    // a line is at most 10 + 7 + 20 * 4 + 5 * 5 + 2 bytes
    constexpr qsizetype RIGA_MASSIMA = 160;
    if (csv && fine >= inizio)
        csv->reserve(csv->size() + qsizetype(fine - inizio + 1) * RIGA_MASSIMA);
    const bool conNumero = tipoArchivio == ARCHIVIO_5MIN;

    // Draws are visited from fine down to inizio, so CSV rows come out in that order.
    for (int i = fine; i >= inizio; --i) {
        const Estrazione& e = archivio[i];
        int pari = 0, somma = 0;
        for (size_t k = 1; k <= 20; ++k) {
            const unsigned n = e.Numeri[k];
            if (!numeroValido(n))
                continue;
            pari += (n & 1) == 0;
            somma += static_cast<int>(n);
            ++s.statFrequenza[0][n];
        }
        const int dispari = 20 - pari;
        const int cons = MaxConsecutivi(e);
        // The range's first draw has no predecessor inside it and counts 0 repeats.
        const int rip = i > inizio ? ripetutiIn(e, mascheraValidi(archivio[i - 1])) : 0;
        ++s.statPari[static_cast<size_t>(pari)];
        ++s.statDispari[static_cast<size_t>(dispari)];
        // Class 0 (a sum outside every class) is not counted.
        if (const int c = ClasseSomma(somma))
            ++s.statSomma[static_cast<size_t>(c)];
        ++s.statConsecutivi[static_cast<size_t>(cons)];
        ++s.statRipetuti[static_cast<size_t>(rip)];

        if (!csv)
            continue;
        const qsizetype usati = csv->size();
        // Grows by the largest line, writes straight into the buffer, then trims back to the bytes
        // written. The reserve above keeps these resizes from reallocating.
        csv->resize(usati + RIGA_MASSIMA);
        char* const inizioRiga = csv->data() + usati;
        char* p = inizioRiga;
        std::memcpy(p, e.Data.data(), 10);
        p += 10;
        *p++ = ';';
        if (conNumero) {
            p = cifre(p, e.Numero);
            *p++ = ';';
        }
        bool primo = true;
        for (size_t k = 1; k <= 20; ++k) {
            const unsigned n = e.Numeri[k];
            // Empty slots are skipped, and numbers below 10 get a leading zero: 7 gives "07".
            if (n == 0)
                continue;
            if (!primo)
                *p++ = ';';
            primo = false;
            if (n < 10)
                *p++ = '0';
            p = cifre(p, static_cast<int>(n));
        }
        // Same order as the header's last five columns: repeats, even, odd, longest run, sum.
        for (int v : {rip, pari, dispari, cons, somma}) {
            *p++ = ';';
            p = cifre(p, v);
        }
        *p++ = '\r';
        *p++ = '\n';
        csv->resize(usati + (p - inizioRiga));
    }

    // Numbers fill row 1 just before sorting, so afterwards it tells which number each count
    // belongs to. Index 0 stays unused.
    for (int n = 1; n <= 90; ++n)
        s.statFrequenza[1][static_cast<size_t>(n)] = n;
    OrdinaFrequenze(s.statFrequenza);
    return s;
}

QString NomeFileStatistiche(const QDateTime& momento)
{
    // Uses the prefix RimuoviVecchieStatistiche matches, so each new file clears the earlier ones.
    return QStringLiteral("10rerivevor_") + momento.toString(QStringLiteral("yyyyMMdd_HHmmss")) +
           QStringLiteral(".csv");
}

EsitoStatistiche Statistiche(const ArchivioEstrazioni& archivio, int32_t tipoArchivio, const QString& dal,
                             const QString& al, const QString& concDal, const QString& concAl,
                             const QString& percorso)
{
    EsitoStatistiche esito;
    // An empty archive returns the default result without writing any file.
    if (archivio.vuoto())
        return esito;

    // The header is written even for an invalid range; the file then holds just the header, and
    // the range's error is returned.
    QByteArray csv = InAnsi(IntestazioneStatistiche(tipoArchivio)) + "\r\n";
    const IntervalloEstrazioni intervallo = CalcolaIntervallo(dal, al, concDal, concAl, archivio);
    if (intervallo.valido()) {
        esito.stat = CalcolaStatistiche(archivio, intervallo.inizio, intervallo.fine, tipoArchivio, &csv);
    } else {
        esito.numeroErrore = intervallo.numeroErrore;
        esito.errore = intervallo.errore;
    }

    QString motivo;
    esito.scritto = ScriviFileAtomico(percorso, csv, &motivo);
    if (esito.scritto) {
        RimuoviVecchieStatistiche(QFileInfo(percorso).absolutePath(), percorso);
    } else if (esito.numeroErrore == 0) {
        esito.numeroErrore = 75;
        esito.errore = QDir::toNativeSeparators(percorso) + QStringLiteral(": ") + motivo;
    }
    return esito;
}

void RimuoviVecchieStatistiche(const QString& cartella, const QString& tranne)
{
    const QDir dir(cartella);
    const QString tieni = QFileInfo(tranne).absoluteFilePath();
    // Hidden and system files are listed too. The file to keep is compared by absolute path.
    const QStringList vecchi =
        dir.entryList({QStringLiteral("10rerivevor_*.csv")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nome : vecchi) {
        const QString p = dir.absoluteFilePath(nome);
        if (p != tieni)
            QFile::remove(p);
    }
}

namespace {

QString etichettaGrafico(const QString& testa, int32_t valore)
{
    return testa + QStringLiteral(" -->      ") + QString::number(valore);
}

QString dueCifre(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

QString quattroCifre(int n)
{
    return QString::number(n).rightJustified(4, u'0');
}

}

std::vector<ColonnaGrafico> ColonneGrafico(const StatisticheEstrazioni& s, int scelta)
{
    std::vector<ColonnaGrafico> c;
    auto da0a20 = [&c](const std::array<int32_t, 21>& a) {
        for (int k = 0; k <= 20; ++k)
            c.push_back({etichettaGrafico(dueCifre(k), a[static_cast<size_t>(k)]), a[static_cast<size_t>(k)]});
    };
    switch (scelta) {
    case 0:
        // Runs are never below 1, so choice 0 shows 1..20.
        for (int k = 1; k <= 20; ++k)
            c.push_back({etichettaGrafico(dueCifre(k), s.statConsecutivi[static_cast<size_t>(k)]),
                         s.statConsecutivi[static_cast<size_t>(k)]});
        break;
    case 1: da0a20(s.statRipetuti); break;
    case 2: da0a20(s.statPari); break;
    case 3: da0a20(s.statDispari); break;
    case 4:
        // Sum classes are labelled by their bounds, such as "0210-0280" for class 1.
        for (int k = 1; k <= 20; ++k)
            c.push_back({etichettaGrafico(quattroCifre(MinimoClasse(k)) + u'-' + quattroCifre(MassimoClasse(k)),
                                          s.statSomma[static_cast<size_t>(k)]),
                         s.statSomma[static_cast<size_t>(k)]});
        break;
    case 5:
        // After OrdinaFrequenze the bars come in descending frequency, each labelled by its number
        // from row 1.
        for (size_t k = 1; k <= 90; ++k)
            c.push_back({etichettaGrafico(dueCifre(s.statFrequenza[1][k]), s.statFrequenza[0][k]),
                         s.statFrequenza[0][k]});
        break;
    default: break;
    }
    return c;
}

QString RigaGrafico(int scelta)
{
    static const char* const testi[GRAFICI_STATISTICHE] = {"0035", "0032", "0033", "0034", "0036", "0038"};
    // A choice outside the table gives an empty caption.
    return scelta >= 0 && scelta < GRAFICI_STATISTICHE ? GetText(QLatin1String(testi[scelta])) : QString();
}
