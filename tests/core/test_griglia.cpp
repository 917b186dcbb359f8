#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

#include "DatiGriglia.h"

namespace {

// Rows given as tab-separated texts; the first `fisse` are fixed.
DatiGriglia griglia(const QStringList& righe, int colonne, int fisse)
{
    DatiGriglia d;
    d.imposta(static_cast<int>(righe.size()), colonne, fisse);
    for (int r = 0; r < righe.size(); ++r)
        d.impostaRiga(r, righe[r]);
    return d;
}

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
}

}  // namespace

TEST(GrigliaCsv, TestoEsattoConIntestazioneERigheVuote)
{
    const DatiGriglia d = griglia({"N\tVal", "1\ta", "2\t"}, 2, 1);
    EXPECT_EQ(TestoCsv(d), QByteArray("N;Val;\r\n1;a;\r\n2;;\r\n"));
}

TEST(GrigliaCsv, ScriveWindows1252SenzaVirgolette)
{
    const DatiGriglia d = griglia({QStringLiteral("€\t\"x;y\"")}, 2, 0);
    EXPECT_EQ(TestoCsv(d), QByteArray("\x80;\"x;y\";\r\n"));
}

TEST(GrigliaCsv, FileScrittoIntero)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath("sistema.csv");
    const DatiGriglia d = griglia({"N\tVal", "1\ta", "2\t"}, 2, 1);
    QString errore;
    ASSERT_TRUE(ScriviCsvGriglia(d, percorso, &errore)) << errore.toStdString();
    EXPECT_EQ(leggi(percorso), QByteArray("N;Val;\r\n1;a;\r\n2;;\r\n"));
}

TEST(GrigliaCsv, CartellaMancanteNonScriveNullaEDiceErrore)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath("manca/sistema.csv");
    QString errore;
    EXPECT_FALSE(ScriviCsvGriglia(griglia({"a"}, 1, 0), percorso, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(QFile::exists(percorso));
}

TEST(GrigliaCsv, ErroreLasciaIlVecchioFile)
{
    QTemporaryDir dir;
    // A folder where the file should go: the save cannot be committed.
    const QString percorso = dir.filePath("occupato.csv");
    ASSERT_TRUE(QDir(dir.path()).mkdir("occupato.csv"));
    EXPECT_FALSE(ScriviCsvGriglia(griglia({"a"}, 1, 0), percorso));
    EXPECT_TRUE(QFileInfo(percorso).isDir());
}

TEST(GrigliaAppunti, BloccoInOgniVerso)
{
    const DatiGriglia d = griglia({"h0\th1\th2", "a\tb\tc", "d\te\tf", "g\th\ti", "j\tk\tl", "m\tn\to"}, 3, 1);
    struct Caso {
        int r1, c1, r2, c2;
        const char* atteso;
    };
    const Caso casi[] = {
        {5, 0, 2, 2, "d\te\tf\r\ng\th\ti\r\nj\tk\tl\r\nm\tn\to\r\n"},   // bottom up: top to bottom
        {2, 0, 5, 2, "d\te\tf\r\ng\th\ti\r\nj\tk\tl\r\nm\tn\to\r\n"},
        {3, 1, 3, 1, "h\r\n"},                                          // one cell
        {1, 2, 2, 1, "b\tc\r\ne\tf\r\n"},                                // right to left
        {0, 0, 0, 2, "h0\th1\th2\r\n"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoAppunti(d, c.r1, c.c1, c.r2, c.c2), QString::fromLatin1(c.atteso)) << c.r1 << "," << c.r2;
}

TEST(GrigliaFiltri, TestiDistintiIgnoranoLeMaiuscoleENonGliSpazi)
{
    struct Caso {
        QStringList colonna;   // row 0 is the fixed header
        QStringList attesi;
    };
    const Caso casi[] = {
        {{"H", "x", "x", "x"}, {"x"}},
        {{"H", "Roma", "ROMA", "roma", "Bari"}, {"Roma", "Bari"}},
        {{"H", "a", "a ", " a", "b", "a"}, {"a", "a ", " a", "b"}},
        {{"H", "", "1", ""}, {"", "1"}},
        {{"H"}, {}},
        {{"H", "H"}, {"H"}},   // the header itself is not listed, a row with its text is
    };
    for (const Caso& c : casi) {
        const DatiGriglia d = griglia(c.colonna, 1, 1);
        EXPECT_EQ(TestiDistinti(d, 0), c.attesi) << c.colonna.join('|').toStdString();
    }
}

TEST(GrigliaFiltri, RigaPassaSoloSeOgniFiltroCoincideEsattamente)
{
    const DatiGriglia d = griglia({"A\tB", "x\t1", "X\t1", "x \t2", "y\t1"}, 2, 1);
    struct Caso {
        QStringList filtri;
        std::vector<int> visibili;
    };
    const Caso casi[] = {
        {{"*", "*"}, {0, 1, 2, 3, 4}},
        {{}, {0, 1, 2, 3, 4}},
        {{"x", "*"}, {0, 1}},          // case and trailing blank count
        {{"x", "1"}, {0, 1}},
        {{"*", "1"}, {0, 1, 2, 4}},
        {{"x", "2"}, {0}},             // nothing matches: only the fixed row
        {{"x ", "*"}, {0, 3}},
        {{"*", "1", "z"}, {0, 1, 2, 4}},   // a filter beyond the last column is ignored
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RigheVisibili(d, c.filtri), c.visibili) << c.filtri.join('|').toStdString();
}

TEST(GrigliaLarghezze, PiuLargoPiuMargineETotalePiuRiserva)
{
    // Width = 10 per character, to read the results at a glance.
    const auto misura = [](const QString& t) { return 10 * static_cast<int>(t.size()); };
    struct Caso {
        QStringList righe;
        int colonne;
        std::vector<int> larghezze;
        int totale;
    };
    const Caso casi[] = {
        {{"N\tValore", "123\tx"}, 2, {30 + 15, 60 + 15}, 45 + 75 + 20},
        {{"\t", "\t"}, 2, {15, 15}, 50},         // an empty column gets the margin only
        {{"abcd", "ab", "abcd"}, 1, {55}, 75},
    };
    for (const Caso& c : casi) {
        const LarghezzeGriglia l = AdattaLarghezze(griglia(c.righe, c.colonne, 1), misura, 15, 20);
        EXPECT_EQ(l.colonne, c.larghezze);
        EXPECT_EQ(l.totale, c.totale);
    }
}

TEST(GrigliaLarghezze, OgniTestoMisuratoUnaVolta)
{
    QStringList righe{"H"};
    for (int i = 0; i < 1000; ++i)
        righe.append(i % 2 ? "uguale" : "altro");
    int misure = 0;
    AdattaLarghezze(griglia(righe, 1, 1), [&](const QString&) { return ++misure; }, 0, 0);
    EXPECT_EQ(misure, 3);
}

TEST(GrigliaLarghezze, TestiTroppoCortiNonSiMisurano)
{
    // 10 per character, widest character 12: "abcd" (40) cannot beat "abcdefgh" (80).
    const QStringList righe{"H", "abcdefgh", "abcd", "xyzxyzxyz", "a"};
    QStringList misurati;
    const auto misura = [&](const QString& t) {
        misurati << t;
        return 10 * static_cast<int>(t.size());
    };
    const LarghezzeGriglia con = AdattaLarghezze(griglia(righe, 1, 1), misura, 15, 20, 12);
    EXPECT_EQ(misurati, (QStringList{"H", "abcdefgh", "xyzxyzxyz"}));
    misurati.clear();
    const LarghezzeGriglia senza = AdattaLarghezze(griglia(righe, 1, 1), misura, 15, 20);
    EXPECT_EQ(misurati.size(), 5);
    EXPECT_EQ(con.colonne, senza.colonne);
    EXPECT_EQ(con.totale, senza.totale);
}

TEST(GrigliaLarghezze, LimitePerCarattereLarghezzeEsatte)
{
    // A font whose widest glyph ('W', 22) is three times a digit (7): the
    // bound from the characters present skips the lines that cannot widen
    // the column, and the widths are those of measuring every text.
    struct Caso {
        const char* nome;
        QStringList righe;         // one column, the first row fixed
        QHash<QChar, double> avanzi;   // characters not listed: 7
        int misurati;              // texts actually measured
    };
    QStringList archivio{"Data"};
    for (int i = 0; i < 2000; ++i)
        archivio << QString::asprintf("  %02d/01/2026   |   %03d   |   %02d   %02d", i % 28 + 1, i % 288 + 1,
                                      i % 90 + 1, (i + 7) % 90 + 1);
    QStringList lunghe = archivio;
    lunghe << archivio.last() + "1";   // one character longer, at the end
    const Caso casi[] = {
        {"righe d'archivio: una sola misurata", archivio, {}, 2},
        {"la riga piu lunga arriva per ultima", lunghe, {}, 3},
        {"lettere larghe", {"N", "0000", "WWW", "MMMM", "11", "W1", "MW"}, {{u'W', 22}, {u'M', 18}}, 4},
        {"misto", {"N", "W1", "111", "1W", "WW", "1111111"}, {{u'W', 22}}, 4},
        // fractional advances: ten digits 74, eleven 81.4; rounding each
        // character to 7 would wrongly skip the longer text
        {"avanzi frazionari", {"N", "1111111111", "WWWW", "11111111111"}, {{u'1', 7.4}, {u'W', 20.1}}, 4},
        {"mezzi pixel", {"N", "11", "1", "111"}, {{u'1', 7.5}}, 3},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto avanzo = [&](QChar ch) { return c.avanzi.value(ch, 7.0); };
        QStringList misurati;
        const auto misura = [&](const QString& t) {
            misurati << t;
            double w = 0;
            for (QChar ch : t)
                w += avanzo(ch);
            return static_cast<int>(std::floor(w + 0.5));
        };
        const DatiGriglia d = griglia(c.righe, 1, 1);
        const LarghezzeGriglia tutti = AdattaLarghezze(d, misura, 15, 20);
        misurati.clear();
        int chiesti = 0;
        const LarghezzeGriglia con = AdattaLarghezze(d, misura, 15, 20, [&](char16_t ch) {
            ++chiesti;
            return avanzo(QChar(ch));
        });
        EXPECT_EQ(con.colonne, tutti.colonne);
        EXPECT_EQ(con.totale, tutti.totale);
        EXPECT_EQ(misurati.size(), c.misurati) << misurati.join('|').toStdString();
        EXPECT_LE(chiesti, 20);   // each character once
    }
}
