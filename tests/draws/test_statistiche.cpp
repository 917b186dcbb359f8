/*
 * Checks the per-draw measures (evens, sum, longest ascending run, numbers shared with another
 * draw), the twenty sum classes, the frequency ranking, and the full Statistiche run that writes a
 * semicolon-separated file and fills the counters behind the charts. Most cases use the two fixed
 * draws PRIMA and SECONDA, whose hand-worked values recur through the tests: 2 and 14 evens, sums
 * 360 and 784, runs of 3 and 6, four shared numbers. Statistiche takes the archive, its type, the
 * date range, two more text bounds and the output path. It reports a written flag, an error code
 * and text, and the counters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "AiutoArchivio.h"
#include "Ansi.h"
#include "IntervalloEstrazioni.h"
#include "MultiLanguage.h"
#include "Statistiche.h"

namespace {

// Builds a draw holding exactly the listed numbers from slot 1 on. Numeri is zeroed first, so slot
// 0 and every unlisted slot hold 0, which the measures treat as no number.
Estrazione conNumeri(const char* data, int numero, std::initializer_list<int> numeri)
{
    Estrazione e = estrazione(data, numero);
    e.Numeri.fill(0);
    size_t k = 1;
    for (int n : numeri)
        e.Numeri[k++] = static_cast<uint8_t>(n);
    return e;
}

// Two draws: the older with the run 5 6 7 at its start, the newer sharing
// 1, 3, 5 and 6 with it.
const Estrazione PRIMA = conNumeri("03/01/2024", 17, {5, 6, 7, 30, 31, 1, 3, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27,
                                                      29, 33, 35});
const Estrazione SECONDA = conNumeri("04/01/2024", 18, {1, 2, 3, 4, 5, 6, 40, 41, 42, 43, 44, 50, 60, 70, 80, 90,
                                                        89, 88, 12, 14});

// Archive order is PRIMA then SECONDA. The written file lists SECONDA first, and its Ripetuti of 4
// is counted against PRIMA.
const ArchivioEstrazioni DUE({PRIMA, SECONDA});

QByteArray leggi(const QString& p) { return leggiByte(p); }

// Expected counter array: the index is the measured value (0..20) and the entry is the number of
// draws having it. Unlisted indices stay 0, so conta({}) is the all-zero counter.
std::array<int32_t, 21> conta(std::initializer_list<std::pair<int, int>> voci)
{
    std::array<int32_t, 21> a{};
    for (auto [i, v] : voci)
        a[static_cast<size_t>(i)] = v;
    return a;
}

}  // namespace

TEST(Statistiche, MisureDiUnaEstrazione)
{
    // The expectations treat estrazione(date, n, first) as the 20 numbers first..first+19. So
    // 1..20 gives 10 evens, sum 210 and one run of 20, and 71..90 gives sum (71+90)*10 = 1610.
    const struct {
        Estrazione e;
        int pari, somma, cons;
    } casi[] = {
        {PRIMA, 2, 360, 3},
        {SECONDA, 14, 784, 6},
        {estrazione("01/01/2024", 1, 1), 10, 210, 20},
        {estrazione("01/01/2024", 1, 71), 10, 1610, 20},
        // the same numbers in another order lose the run
        {conNumeri("01/01/2024", 1, {7, 6, 5, 31, 30, 1, 3, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 33, 35}), 2, 360,
         1},
        // a run broken by a number that is no number
        {conNumeri("01/01/2024", 1, {1, 2, 0, 3, 4, 5, 95, 96}), 2, 15, 3},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.somma);
        // Numbers outside 1..90 count nowhere. In the 1 2 0 3 4 5 95 96 case the evens are 2 and
        // 4, the sum is 1+2+3+4+5 = 15, and the 0 cuts 1 2 off from 3 4 5.
        EXPECT_EQ(ContaPari(c.e), c.pari);
        EXPECT_EQ(SommaNumeri(c.e), c.somma);
        // A run counts only n followed by n+1 in slot order, which is why 7 6 5 gives 1.
        EXPECT_EQ(MaxConsecutivi(c.e), c.cons);
    }
    // Shared numbers are symmetric: PRIMA and SECONDA have 1, 3, 5 and 6 in common either way
    // round, and a draw shares all 20 with itself.
    EXPECT_EQ(ContaRipetuti(SECONDA, PRIMA), 4);
    EXPECT_EQ(ContaRipetuti(PRIMA, SECONDA), 4);
    EXPECT_EQ(ContaRipetuti(PRIMA, PRIMA), 20);
}

TEST(Statistiche, ClassiDiSomma)
{
    // Class 1 is 210..280, and class c > 1 is 211+70(c-1)..280+70(c-1). So 784 falls in 771..840,
    // class 9, and sums below 210 or above 1610 give 0.
    const std::pair<int, int> casi[] = {{0, 0},     {209, 0},   {210, 1},   {280, 1},   {281, 2},  {350, 2},
                                        {351, 3},   {360, 3},   {784, 9},   {1540, 19}, {1541, 20}, {1610, 20},
                                        {1611, 0}};
    for (auto [somma, classe] : casi)
        EXPECT_EQ(ClasseSomma(somma), classe) << somma;
    EXPECT_EQ(MinimoClasse(1), 210);
    EXPECT_EQ(MassimoClasse(1), 280);
    EXPECT_EQ(MinimoClasse(2), 281);
    EXPECT_EQ(MassimoClasse(2), 350);
    EXPECT_EQ(MinimoClasse(20), 1541);
    EXPECT_EQ(MassimoClasse(20), 1610);
}

// Equal counts go by descending number: 12 before 7.
TEST(Statistiche, FrequenzeUgualiPerNumeroDecrescente)
{
    // Row 1 holds the numbers and row 0 their counts, both indexed 1..90. OrdinaFrequenze moves
    // each pair together, by count descending and ties by number descending.
    TabellaFrequenze f{};
    for (int n = 1; n <= 90; ++n)
        f[1][static_cast<size_t>(n)] = n;
    f[0][7] = 5;
    f[0][12] = 5;
    f[0][40] = 9;
    f[0][3] = 1;
    OrdinaFrequenze(f);
    // Traced: 40 (count 9), then 12 and 7 (5 each), then 3 (1), then every zero-count number from
    // 90 down, so number 1 ends at slot 90 with count 0.
    const int attesi[] = {40, 12, 7, 3, 90, 89};
    for (size_t i = 0; i < std::size(attesi); ++i)
        EXPECT_EQ(f[1][i + 1], attesi[i]) << i;
    EXPECT_EQ(f[0][1], 9);
    EXPECT_EQ(f[0][2], 5);
    EXPECT_EQ(f[0][3], 5);
    EXPECT_EQ(f[1][90], 1);
    EXPECT_EQ(f[0][90], 0);
}

// The file of the two draws, byte for byte, for an evening archive and for
// the five-minute archive (which adds the draw number), and the counters.
TEST(Statistiche, FileEContatoriDiDueEstrazioni)
{
    // Rows run newest first with CRLF endings and two-digit zero-padded numbers. Ripetuti, Pari,
    // Dispari (20 minus Pari), Consecutivi and Somma follow. The oldest row in the range has
    // Ripetuti 0.
    const QByteArray righeSerale =
        "Data;P1;P2;P3;P4;P5;P6;P7;P8;P9;P10;P11;P12;P13;P14;P15;P16;P17;P18;P19;P20;Ripetuti;Pari;Dispari;"
        "Consecutivi;Somma\r\n"
        "04/01/2024;01;02;03;04;05;06;40;41;42;43;44;50;60;70;80;90;89;88;12;14;4;14;6;6;784\r\n"
        "03/01/2024;05;06;07;30;31;01;03;09;11;13;15;17;19;21;23;25;27;29;33;35;0;2;18;3;360\r\n";
    const QByteArray righe5min =
        "Data;n.;P1;P2;P3;P4;P5;P6;P7;P8;P9;P10;P11;P12;P13;P14;P15;P16;P17;P18;P19;P20;Ripetuti;Pari;Dispari;"
        "Consecutivi;Somma\r\n"
        "04/01/2024;18;01;02;03;04;05;06;40;41;42;43;44;50;60;70;80;90;89;88;12;14;4;14;6;6;784\r\n"
        "03/01/2024;17;05;06;07;30;31;01;03;09;11;13;15;17;19;21;23;25;27;29;33;35;0;2;18;3;360\r\n";
    // The five-minute layout differs only by the n. column, which holds the draw number after the
    // date.
    for (auto [tipo, atteso] : {std::pair{ARCHIVIO_SERALE, righeSerale}, std::pair{ARCHIVIO_5MIN, righe5min}}) {
        SCOPED_TRACE(tipo);
        QTemporaryDir dir;
        const QString p = dir.filePath("10rerivevor_20240105_120000.csv");
        const EsitoStatistiche e = Statistiche(DUE, tipo, "03/01/2024", "04/01/2024", "1", "288", p);
        EXPECT_TRUE(e.scritto);
        EXPECT_EQ(e.numeroErrore, 0);
        EXPECT_EQ(leggi(p), atteso);

        const StatisticheEstrazioni& s = e.stat;
        // Each counter is indexed by the per-draw value and counts draws. Somma is indexed by sum
        // class, so 360 goes to 3 and 784 to 9.
        EXPECT_EQ(s.statPari, conta({{2, 1}, {14, 1}}));
        EXPECT_EQ(s.statDispari, conta({{18, 1}, {6, 1}}));
        EXPECT_EQ(s.statSomma, conta({{3, 1}, {9, 1}}));
        EXPECT_EQ(s.statConsecutivi, conta({{3, 1}, {6, 1}}));
        EXPECT_EQ(s.statRipetuti, conta({{0, 1}, {4, 1}}));
        // drawn twice: 6 5 3 1; then once, by descending number
        const int primi[] = {6, 5, 3, 1, 90, 89, 88, 80, 70, 60};
        for (size_t i = 0; i < std::size(primi); ++i)
            EXPECT_EQ(s.statFrequenza[1][i + 1], primi[i]) << i;
        // 36 distinct numbers were drawn (20 + 20 - 4 shared). Slots 1..4 hold the twice-drawn
        // ones, 5..36 count 1, and from 37 on the count is 0.
        EXPECT_EQ(s.statFrequenza[0][4], 2);
        EXPECT_EQ(s.statFrequenza[0][5], 1);
        EXPECT_EQ(s.statFrequenza[0][36], 1);
        EXPECT_EQ(s.statFrequenza[0][37], 0);
        EXPECT_EQ(s.statFrequenza[1][90], 8);   // least frequent: the smallest number never drawn
    }
}

// One draw: every counter 1 in one column, and nothing repeated, although a
// draw comes before it in the archive.
TEST(Statistiche, UnaSolaEstrazione)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("10rerivevor_1.csv");
    // With both bounds on SECONDA, its Ripetuti is 0: the comparison stays inside the chosen range
    // although PRIMA precedes it in the archive.
    const EsitoStatistiche e = Statistiche(DUE, ARCHIVIO_SERALE, "04/01/2024", "04/01/2024", "1", "288", p);
    ASSERT_TRUE(e.scritto);
    EXPECT_EQ(e.stat.statRipetuti, conta({{0, 1}}));
    EXPECT_EQ(e.stat.statConsecutivi, conta({{6, 1}}));
    EXPECT_EQ(e.stat.statSomma, conta({{9, 1}}));
    EXPECT_TRUE(leggi(p).endsWith(";0;14;6;6;784\r\n"));
    EXPECT_EQ(leggi(p).count('\n'), 2);
}

TEST(Statistiche, ArchivioVuotoNonScriveNulla)
{
    QTemporaryDir dir;
    ASSERT_TRUE(scriviByte(dir.filePath("10rerivevor_vecchio.csv"), "vecchio"));
    const QString p = dir.filePath("10rerivevor_nuovo.csv");
    // An empty archive writes no new file, so the existing statistics file stays in place.
    const EsitoStatistiche e = Statistiche(ArchivioEstrazioni(), ARCHIVIO_SERALE, "", "", "1", "288", p);
    EXPECT_FALSE(e.scritto);
    EXPECT_EQ(e.numeroErrore, 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"10rerivevor_vecchio.csv"});
    EXPECT_EQ(e.stat.statPari, conta({}));
    EXPECT_EQ(e.stat.statFrequenza, TabellaFrequenze{});   // no ranking: the numbers stay 0
}

// "al" before "dal": the boxes' error, zeros, and a file with the header alone.
TEST(Statistiche, AlPrimaDiDal)
{
    QTemporaryDir dir;
    const QString p = dir.filePath("10rerivevor_1.csv");
    // A reversed range still writes the header, converted with InAnsi, and returns the
    // GetText("0022") error with zeroed counters.
    const EsitoStatistiche e = Statistiche(DUE, ARCHIVIO_SERALE, "04/01/2024", "03/01/2024", "1", "288", p);
    EXPECT_EQ(e.numeroErrore, ERRORE_APPLICAZIONE);
    EXPECT_EQ(e.errore, GetText("0022"));
    EXPECT_TRUE(e.scritto);
    EXPECT_EQ(leggi(p), InAnsi(IntestazioneStatistiche(ARCHIVIO_SERALE)) + "\r\n");
    EXPECT_EQ(e.stat.statPari, conta({}));
    EXPECT_EQ(e.stat.statFrequenza[0], (std::array<int32_t, 91>{}));
}

// Only the statistics files of the folder go, and only after the new one was written.
TEST(Statistiche, DueCalcoliLascianoSoloIlPiuRecente)
{
    QTemporaryDir dir;
    QTemporaryDir altra;
    ASSERT_TRUE(scriviByte(dir.filePath("altro.csv"), "x"));
    ASSERT_TRUE(scriviByte(dir.filePath("10rerivevor_.txt"), "x"));
    ASSERT_TRUE(scriviByte(altra.filePath("10rerivevor_20000101_000000.csv"), "x"));
    // NomeFileStatistiche turns a date-time into the prefixed yyyyMMdd_HHmmss name, so these two
    // runs differ by two seconds.
    const QString primo = dir.filePath(NomeFileStatistiche(QDateTime({2024, 1, 5}, {9, 8, 7})));
    const QString secondo = dir.filePath(NomeFileStatistiche(QDateTime({2024, 1, 5}, {9, 8, 9})));
    EXPECT_TRUE(primo.endsWith("/10rerivevor_20240105_090807.csv"));
    ASSERT_TRUE(Statistiche(DUE, ARCHIVIO_SERALE, "03/01/2024", "04/01/2024", "1", "288", primo).scritto);
    ASSERT_TRUE(Statistiche(DUE, ARCHIVIO_SERALE, "03/01/2024", "04/01/2024", "1", "288", secondo).scritto);
    // After the second run only its own file remains. The earlier same-prefix .csv is removed,
    // while the .txt with that prefix, the other .csv and the file in the other folder are kept.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{"10rerivevor_.txt", "10rerivevor_20240105_090809.csv", "altro.csv"}));
    EXPECT_EQ(QDir(altra.path()).entryList(QDir::Files).size(), 1);
}

// A record read unchecked may carry numbers outside 1..90: they count nowhere.
TEST(Statistiche, NumeriFuoriCampoNonContano)
{
    // Slots 1 and 2 held 5 and 6. Replacing them with 0 and 200 leaves 18 valid numbers, of which
    // only 30 is even, so Pari is 1 and the counts sum to 18.
    Estrazione e = PRIMA;
    e.Numeri[1] = 0;
    e.Numeri[2] = 200;
    const ArchivioEstrazioni a({e});
    QByteArray csv;
    const StatisticheEstrazioni s = CalcolaStatistiche(a, 1, 1, ARCHIVIO_SERALE, &csv);
    EXPECT_EQ(s.statPari, conta({{1, 1}}));
    EXPECT_EQ(s.statFrequenza[0][1], 1);
    int totale = 0;
    for (int c = 1; c <= 90; ++c)
        totale += s.statFrequenza[0][static_cast<size_t>(c)];
    EXPECT_EQ(totale, 18);
}

// Each chart's bars: how many, and the labels at both ends.
TEST(Statistiche, ColonneDeiGrafici)
{
    QTemporaryDir dir;
    const StatisticheEstrazioni s =
        Statistiche(DUE, ARCHIVIO_SERALE, "03/01/2024", "04/01/2024", "1", "288", dir.filePath("s.csv")).stat;
    // Charts 0..5 are Consecutivi (bars 1..20), Ripetuti, Pari and Dispari (0..20), Somma (20
    // classes labelled by their bounds) and Frequenza (90 bars in ranking order). Any other choice
    // gives no bars.
    const struct {
        int scelta;
        size_t colonne;
        const char *prima, *ultima, *riga;
    } casi[] = {
        {0, 20, "01 -->      0", "20 -->      0", "Consecutivi"},
        {1, 21, "00 -->      1", "20 -->      0", "Ripetuti"},
        {2, 21, "00 -->      0", "20 -->      0", "Pari"},
        {3, 21, "00 -->      0", "20 -->      0", "Dispari"},
        {4, 20, "0210-0280 -->      0", "1541-1610 -->      0", "Somma"},
        {5, 90, "06 -->      2", "08 -->      0", "Frequenza"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.scelta);
        const auto colonne = ColonneGrafico(s, c.scelta);
        ASSERT_EQ(colonne.size(), c.colonne);
        EXPECT_EQ(colonne.front().etichetta, c.prima);
        EXPECT_EQ(colonne.back().etichetta, c.ultima);
        EXPECT_EQ(RigaGrafico(c.scelta), c.riga);
    }
    EXPECT_EQ(ColonneGrafico(s, 2)[14].etichetta, "14 -->      1");
    // Somma bars start at class 1, so bar 8 is class 9.
    EXPECT_EQ(ColonneGrafico(s, 4)[8].etichetta, "0771-0840 -->      1");
    EXPECT_EQ(ColonneGrafico(s, 4)[8].valore, 1);
    EXPECT_TRUE(ColonneGrafico(s, 6).empty());
}
