#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "DatiGriglia.h"
#include "GlifiLiberi.h"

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
        QHash<QString, double> crenature = {};   // pairs the font widens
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
        // kerning: "-J" is one pixel wider than its characters, so a text
        // holding '-' has no bound and "-J-J" (30) is measured after "JJ--" (28)
        {"crenatura", {"N", "JJ--", "-J-J", "JJJ"}, {}, 3, {{"-J", 1}}},
        // 28.6 and 29.8: rounded alike without the kerning
        {"crenatura frazionaria", {"N", "JJ--", "-J-J", "JJJ"}, {{u'J', 7.3}}, 3, {{"-J", 0.6}}},
        // the second character of a pair keeps its bound
        {"crenatura in testa", {"-J", "JJ"}, {}, 1, {{"-J", 3}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto avanzo = [&](QChar ch) { return c.avanzi.value(ch, 7.0); };
        QStringList misurati;
        const auto misura = [&](const QString& t) {
            misurati << t;
            double w = 0;
            for (qsizetype i = 0; i < t.size(); ++i)
                w += avanzo(t[i]) + (i > 0 ? c.crenature.value(t.mid(i - 1, 2)) : 0.0);
            return static_cast<int>(std::floor(w + 0.5));
        };
        QString senzaLimite;   // the characters a kerned pair starts with
        for (auto k = c.crenature.cbegin(); k != c.crenature.cend(); ++k)
            senzaLimite += k.key().front();
        const DatiGriglia d = griglia(c.righe, 1, 1);
        const LarghezzeGriglia tutti = AdattaLarghezze(d, misura, 15, 20);
        misurati.clear();
        int chiesti = 0;
        const LarghezzeGriglia con = AdattaLarghezze(d, misura, 15, 20, [&](char16_t ch) {
            ++chiesti;
            return senzaLimite.contains(QChar(ch)) ? std::numeric_limits<double>::infinity() : avanzo(QChar(ch));
        });
        EXPECT_EQ(con.colonne, tutti.colonne);
        EXPECT_EQ(con.totale, tutti.totale);
        EXPECT_EQ(misurati.size(), c.misurati) << misurati.join('|').toStdString();
        EXPECT_LE(chiesti, 20);   // each character once
    }
}

namespace {

QByteArray u16(std::initializer_list<int> valori)
{
    QByteArray b;
    for (int v : valori)
        b.append(char(v >> 8 & 0xFF)).append(char(v & 0xFF));
    return b;
}

QByteArray copertura(std::initializer_list<int> glifi)
{
    QByteArray b = u16({1, static_cast<int>(glifi.size())});
    for (int g : glifi)
        b += u16({g});
    return b;
}

// A GSUB or GPOS table holding one lookup of one subtable, in a feature of
// that tag; when obbligatoria, the feature the default script requires.
QByteArray layout(int tipo, const QByteArray& sottotabella, const char* tag = "kern", bool obbligatoria = false)
{
    const QByteArray scritture = obbligatoria ? u16({1}) + "DFLT" + u16({8, 4, 0, 0, 0, 0}) : QByteArray();
    const QByteArray caratteristiche = u16({1}) + QByteArray(tag, 4) + u16({8, 0, 1, 0});
    const int elenco = 10 + static_cast<int>(scritture.size() + caratteristiche.size());
    return u16({1, 0, obbligatoria ? 10 : 0, 10 + static_cast<int>(scritture.size()), elenco}) + scritture
           + caratteristiche + u16({1, 4}) + u16({tipo, 0, 1, 8}) + sottotabella;
}

// A GSUB table without lookups whose scripts all point at one script, whose
// languages all point at one language system.
QByteArray scrittureCondivise(int scritture, int lingue)
{
    QByteArray s = u16({scritture});
    for (int i = 0; i < scritture; ++i)
        s += "latn" + u16({2 + 6 * scritture});
    s += u16({0, lingue});
    for (int i = 0; i < lingue; ++i)
        s += "ITA " + u16({4 + 6 * lingue});
    s += u16({0, 0xFFFF, 0});
    return u16({1, 0, 14, 10, 12}) + u16({0, 0}) + s;
}

// A GSUB table without lookups whose features all point at one feature.
QByteArray caratteristicheCondivise(int caratteristiche, int regole)
{
    QByteArray f = u16({caratteristiche});
    for (int i = 0; i < caratteristiche; ++i)
        f += "liga" + u16({2 + 6 * caratteristiche});
    f += u16({0, regole}) + QByteArray(2 * regole, '\0');
    return u16({1, 0, 0, 12, 10}) + u16({0}) + f;
}

}  // namespace

TEST(GrigliaLarghezze, GlifiCheNessunaRegolaToccaSonoLiberi)
{
    // The glyphs a text may hold are 0..63 and the last eight. A glyph is
    // not free where a rule the shaper applies starts at it; the glyphs a
    // contextual rule looks at around its input, the second glyph of a
    // kerned pair and the base a mark attaches to stay free, and so does a
    // glyph whose rules need a glyph no text holds.
    struct Caso {
        const char* nome;
        QHash<QByteArray, QByteArray> tabelle;
        std::optional<QList<int>> regolati;   // nothing: the tables cannot be read and no glyph is free
    };
    const QByteArray coppie2 = u16({2, 8, 0, 0}) + u16({2, 2, 10, 12, 0, 65530, 65535, 3});
    const auto catena3 = [](int dopo) {
        return u16({3, 1, 16, 1, 22, 1, 28, 0}) + copertura({20}) + copertura({21}) + copertura({dopo});
    };
    const QByteArray accentoBase = u16({1, 12, 18, 0, 0, 0}) + copertura({30}) + copertura({31});
    const QByteArray estensione = u16({1, 2, 0, 8}) + u16({1, 4}) + copertura({15});
    const auto legatura = [](int seconda) {
        return u16({1, 8, 1, 14}) + copertura({50}) + u16({1, 4, 99, 2, seconda});
    };
    const QByteArray semplice = u16({1, 6, 0}) + copertura({5, 9});
    const QByteArray kern = u16({0, 1}) + u16({0, 20, 0x0001, 1, 6, 0, 0}) + u16({40, 41, 0xFFFE});
    const Caso casi[] = {
        {"nessuna tabella", {}, QList<int>{}},
        {"sostituzione semplice", {{"GSUB", layout(1, semplice, "ccmp")}}, QList<int>{5, 9}},
        {"caratteristica chiesta dal testo", {{"GSUB", layout(1, semplice, "salt")}}, QList<int>{}},
        {"caratteristica obbligatoria", {{"GSUB", layout(1, semplice, "salt", true)}}, QList<int>{5, 9}},
        {"coppie per classi, fino all'ultimo glifo", {{"GPOS", layout(2, coppie2)}},
         QList<int>{10, 11, 12, 65530, 65531, 65532, 65533, 65534, 65535}},
        {"contesto a catena", {{"GSUB", layout(6, catena3(22), "calt")}}, QList<int>{21}},
        {"contesto a catena su un glifo che nessun testo ha", {{"GSUB", layout(6, catena3(30000), "calt")}},
         QList<int>{}},
        {"legatura", {{"GSUB", layout(4, legatura(51), "liga")}}, QList<int>{50}},
        {"legatura con un glifo che nessun testo ha", {{"GSUB", layout(4, legatura(30000), "liga")}}, QList<int>{}},
        {"accento su base", {{"GPOS", layout(4, accentoBase, "mark")}}, QList<int>{30}},
        {"estensione", {{"GPOS", layout(9, estensione)}}, QList<int>{15}},
        {"vecchia tabella kern", {{"kern", kern}}, QList<int>{40}},
        {"tutte insieme",
         {{"GSUB", layout(6, catena3(22), "calt")}, {"GPOS", layout(4, accentoBase, "mark")}, {"kern", kern}},
         QList<int>{21, 30, 40}},
        {"tipo sconosciuto", {{"GSUB", layout(9, semplice)}}, std::nullopt},
        {"copertura fuori dalla tabella", {{"GSUB", layout(1, u16({1, 60, 0}))}}, std::nullopt},
        {"copertura troncata", {{"GSUB", layout(1, u16({1, 6, 0, 1, 3, 5}))}}, std::nullopt},
        {"versione sconosciuta", {{"GPOS", u16({2, 0, 0, 0, 0})}}, std::nullopt},
        {"tabelle Apple", {{"morx", u16({2, 0})}}, std::nullopt},
        // records shared over and over: the reading stops, proportional to the table's size
        {"scritture che condividono una scrittura", {{"GSUB", scrittureCondivise(10000, 10000)}}, std::nullopt},
        {"caratteristiche che condividono una caratteristica", {{"GSUB", caratteristicheCondivise(10000, 30000)}},
         std::nullopt},
        {"poche scritture condivise", {{"GSUB", scrittureCondivise(50, 50)}}, QList<int>{}},
    };
    std::vector<bool> possibili(65536);
    QList<int> sonde;
    for (int g = 0; g < 64; ++g)
        sonde << g;
    for (int g = 65528; g < 65536; ++g)
        sonde << g;
    for (int g : sonde)
        possibili[static_cast<size_t>(g)] = true;
    sonde << 64 << 30000;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::vector<bool> liberi = GlifiLiberi([&](const char* tag) { return c.tabelle.value(tag); }, possibili);
        ASSERT_EQ(liberi.size(), 65536u);
        for (int g : sonde)
            EXPECT_EQ(liberi[static_cast<size_t>(g)],
                      c.regolati && possibili[static_cast<size_t>(g)] && !c.regolati->contains(g))
                << g;
    }
}

TEST(GrigliaLarghezze, CaratteriLiberi)
{
    // Glyph = the character's code, 0 (missing) for 'é'; a kerning pair starts at '-'.
    const QHash<QByteArray, QByteArray> tabelle{{"GPOS", layout(2, u16({1, 4}) + copertura({'-'}))}};
    const auto glifi = [](const QString& t) {
        QList<quint32> g;
        for (QChar c : t)
            g << (c == u'\u00e9' ? 0u : c.unicode());
        return g;
    };
    const std::vector<bool> liberi = CaratteriLiberi([&](const char* tag) { return tabelle.value(tag); }, glifi);
    const struct {
        char16_t carattere;
        bool libero;
    } casi[] = {
        {u'J', true},       {u'0', true},      {u' ', true},      {u'(', true},       {u'\u20ac', true},
        {u'\u00a0', true},  {u'-', false},     {u'\u00e9', false}, {u'\t', false},     {u'\u009c', false},
        {u'\u00ad', false}, {u'\u0301', false}, {u'\u05d0', false}, {u'\u0661', false}, {u'\u0627', false},
        {u'\u2028', false}, {u'\u2044', false}, {u'\u2215', false}, {u'\ufffc', false}, {u'\u4e00', false},
        {char16_t(0xD800), false}, {u'\ue000', false},
    };
    ASSERT_EQ(liberi.size(), 65536u);
    for (const auto& c : casi)
        EXPECT_EQ(liberi[c.carattere], c.libero) << std::hex << int(c.carattere);
}
