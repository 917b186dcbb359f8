/*
 * Checks the matrix file format end to end: the CRC-32 routine, reading a sample file into a
 * Matrice, the separate header, version, CRC and content verdicts of AnalizzaMatrice, and the
 * global list that CaricaElencoMatrici builds from the data folder. Most cases are synthetic files
 * from BytesMatrice, which always carry a matching tag and CRC, so only the content checks vary. A
 * few damaged files come from the test data folder. The list tests change the globals
 * LunghezzaColonna and ElencoMatrici, so the Elenco fixture sets the length before each test, then
 * restores it and empties the list afterwards. The last tests pin the fixed-width text of each
 * list row.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "CartellaProva.h"
#include "Corpo.h"
#include "ElencoMatrici.h"
#include "FileProva.h"
#include "Matrice.h"
#include "MatriciProva.h"
#include "cCRC32.h"

namespace {

// Builds the path of a sample file under the matrici folder of the test data directory that the
// build passes in.
QString fixture(const char* nome) { return QStringLiteral(RERIVE_TEST_DATA "/matrici/") + QLatin1String(nome); }

TEST(CRC32, ValoriNoti)
{
    // Empty input gives zero and the nine ASCII digits give the usual CRC-32 check value, so a
    // change to the table or the routine shows up here first.
    EXPECT_EQ(cCRC32::GetByteArrayCrc32(QByteArray()), 0u);
    EXPECT_EQ(cCRC32::GetByteArrayCrc32("123456789"), 0xCBF43926u);
}

TEST(FileMatrice, EsempioLetto)
{
    const QByteArray dati = leggi(fixture("esempio.mvor"));
    // The size is checked first, so a changed sample fails here rather than in the field checks
    // below.
    ASSERT_EQ(dati.size(), 152);
    EXPECT_TRUE(ControllaCrcMatrice(fixture("esempio.mvor")));

    Matrice m;
    QString errore;
    ASSERT_TRUE(LeggiMatrice(fixture("esempio.mvor"), m, &errore)) << errore.toStdString();
    const TestataMatrice& t = m.testata;
    EXPECT_EQ(t.NUMBERS_OF_MATRIX_V, 4);
    EXPECT_EQ(t.LENGTH_OF_COLUMN_K, 3);
    EXPECT_EQ(t.GARANTY_T, 2);
    EXPECT_EQ(t.PICK_UP_NUMBERS_M, 3);
    EXPECT_EQ(t.FIXED_NUMBERS_OF_MATRIX_F, 0);
    EXPECT_EQ(t.COLUMNS_OF_MATRIX_C, 2);
    // Unlike AUTHOR and DESCRIPTION, which TestoMatrice trims, the cover keeps its trailing spaces
    // to the full ten characters.
    EXPECT_EQ(t.PERCENTAGE_COVER, QStringLiteral("75.5%     "));   // full width kept
    EXPECT_EQ(TestoMatrice(t.AUTHOR), QStringLiteral("Autore"));
    EXPECT_EQ(TestoMatrice(t.DESCRIPTION), QStringLiteral("Matrice di prova"));
    EXPECT_EQ(t.VALID_FROM, QDateTime(QDate(2023, 3, 15), QTime(12, 0)));
    EXPECT_EQ(t.VALID_TO, QDateTime(QDate(2024, 3, 14), QTime(0, 0)));
    EXPECT_EQ(t.VERSION_TAG, QStringLiteral("matricevorv0001"));
    // the file holds position by position: column 1 is 1 2 4, column 2 is 2 3 4
    const std::vector<uint8_t> attese = {1, 2, 4, 2, 3, 4};
    EXPECT_EQ(m.colonne, attese);
    EXPECT_EQ(m.colonna(2, 1), 2);
}

TEST(FileMatrice, FileDanneggiati)
{
    struct Caso {
        const char* file;
        bool testata, versione, crc, sano;
    };
    // Each row gives the expected verdict of each check. A header too short stops all the others,
    // while a wrong tag or CRC leaves the content check running, so the damaged-content files fail
    // only that one.
    const Caso casi[] = {
        {"esempio.mvor", true, true, true, true},
        {"tag_errato.mvor", true, false, true, true},
        {"crc_errato.mvor", true, true, false, true},
        {"intestazione_corta.mvor", false, false, false, false},
        {"blocco_corto.mvor", true, true, true, false},
        {"numero_fuori.mvor", true, true, true, false},
        {"numero_ripetuto.mvor", true, true, true, false},
        {"fisse_troppe.mvor", true, true, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file);
        const LetturaMatrice l = AnalizzaMatrice(leggi(fixture(c.file)));
        EXPECT_EQ(l.testataLetta, c.testata);
        EXPECT_EQ(l.versioneOK, c.versione);
        EXPECT_EQ(l.crcOK, c.crc);
        EXPECT_EQ(l.difetto.isEmpty(), c.sano) << l.difetto.toStdString();
        Matrice m;
        // LeggiMatrice accepts a file only when all four checks pass.
        EXPECT_EQ(LeggiMatrice(fixture(c.file), m), c.testata && c.versione && c.crc && c.sano);
    }
    Matrice m;
    QString errore;
    // A missing file fails both readers, and LeggiMatrice leaves a message in the error string.
    EXPECT_FALSE(LeggiMatrice(fixture("manca.mvor"), m, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(ControllaCrcMatrice(fixture("manca.mvor")));
}

TEST(FileMatrice, ControlliDellaTestata)
{
    struct Caso {
        CampiMatrice campi;
        std::vector<std::vector<int>> colonne;
        bool sano;
    };
    // As the cases expect: V runs from 1 to 90, K from 1 to 25, T may not exceed K, F must stay
    // below K, C is at most 4000000 and must match the bytes present, and each picked number lies
    // between 1 and V with none repeated.
    const Caso casi[] = {
        {{}, {{1, 2, 4}}, true},
        {{.V = 0}, {{1, 2, 4}}, false},
        {{.V = 91}, {{1, 2, 4}}, false},
        {{.V = 90, .K = 25, .T = 25, .F = 24}, {}, true},   // no columns
        {{.K = 0, .T = 0}, {}, false},
        {{.K = 26}, {}, false},
        {{.T = 4}, {{1, 2, 4}}, false},
        {{.F = 2}, {{1, 2, 4}}, true},
        {{.F = 3}, {{1, 2, 4}}, false},
        {{.C = 4000001}, {}, false},
        {{.C = 2}, {{1, 2, 4}}, false},          // fewer bytes than it declares
        {{}, {{1, 2, 0}}, false},                // 0 picks no number
        {{}, {{4, 1, 4}}, false},
    };
    for (size_t i = 0; i < std::size(casi); ++i) {
        SCOPED_TRACE(i);
        // BytesMatrice writes a matching tag and CRC, so only the content verdict varies across
        // the cases.
        const LetturaMatrice l = AnalizzaMatrice(BytesMatrice(casi[i].campi, casi[i].colonne));
        EXPECT_TRUE(l.crcOK && l.versioneOK);
        EXPECT_EQ(l.difetto.isEmpty(), casi[i].sano) << l.difetto.toStdString();
    }
    // a negative count: the header is refused before any size is computed
    CampiMatrice negativo;
    // The same value is then written again, little-endian, over the four bytes at offset 5, where
    // the test expects the column count. The bytes therefore hold a negative count whatever
    // BytesMatrice does with it.
    negativo.C = -1000;
    QByteArray b = BytesMatrice(negativo, {});
    char n[4];
    qToLittleEndian<int32_t>(-1000, n);
    b.replace(5, 4, n, 4);
    EXPECT_FALSE(AnalizzaMatrice(b).difetto.isEmpty());
}

// ---------------------------------------------------------------- the list

class Elenco : public ::testing::Test {
protected:
    // Matches the fixtures' columns of three numbers. TearDown puts back 10 and empties the global
    // list, which otherwise outlives the test.
    void SetUp() override { LunghezzaColonna = 3; }
    void TearDown() override
    {
        LunghezzaColonna = 10;
        ElencoMatrici.clear();
    }
    // Writes into the matrici folder under CartellaDati, the folder the listing reads.
    void metti(const QString& nome, const QByteArray& dati) { scrivi(CartellaDati + "/matrici/" + nome, dati); }
    QStringList nomi() const
    {
        QStringList n;
        for (const VoceMatrice& v : ElencoMatrici)
            n << v.nomeFile;
        return n;
    }
    CartellaProva cartella;
};

TEST_F(Elenco, CartellaVuota)
{
    // With 0 the list holds only the files found, so an empty folder gives an empty list. With a V
    // filter the CUSTOM entry comes first even when no file qualifies.
    CaricaElencoMatrici(0);
    EXPECT_TRUE(ElencoMatrici.isEmpty());
    CaricaElencoMatrici(4);
    ASSERT_EQ(nomi(), QStringList{"CUSTOM"});
    const VoceMatrice& c = ElencoMatrici[0];
    EXPECT_TRUE(c.versioneOK && c.crcOK);
    EXPECT_EQ(c.testata.NUMBERS_OF_MATRIX_V, 0);
    // DESCRIPTION is a fixed 60-character field, padded after the text that TestoMatrice returns.
    EXPECT_EQ(c.testata.DESCRIPTION.size(), 60);
    EXPECT_EQ(TestoMatrice(c.testata.DESCRIPTION), QStringLiteral("Premi il pulsante File TXT e carica la tua matrice"));
    EXPECT_EQ(TestoMatrice(c.testata.AUTHOR), QStringLiteral("UTENTE"));
    EXPECT_TRUE(c.testata.VALID_FROM.isValid());
}

TEST_F(Elenco, OrdineDiScambioEModi)
{
    // written out of name order: the listing orders them A, B, C first
    metti("c.mvor", BytesMatrice({}, {{1, 2, 3}}));
    metti("A.MVOR", BytesMatrice({}, {{1, 2, 4}}));
    metti("b.Mvor", BytesMatrice({}, {{2, 3, 4}}));
    metti("altra_k.mvor", BytesMatrice({.K = 2, .T = 2}, {{1, 2}}));
    metti("altro_v.mvor", BytesMatrice({.V = 5}, {{1, 2, 5}}));
    metti("corta.mvor", QByteArray(100, 'x'));    // no header: left out
    metti("non_matrice.txt", BytesMatrice({}, {{1, 2, 3}}));

    CaricaElencoMatrici(4);
    // With filter 4 and length 3 the list keeps CUSTOM and the files with V 4 and K 3. altra_k has
    // K 2, altro_v has V 5, corta has no header and the .txt file has another extension. A.MVOR
    // and b.Mvor show that the extension matches in any case.
    EXPECT_EQ(nomi(), (QStringList{"CUSTOM", "b.Mvor", "c.mvor", "A.MVOR"}));

    // every V 4 file, then the V 5 one; ties follow the exchange sort
    CaricaElencoMatrici(0);
    EXPECT_EQ(nomi(), (QStringList{"A.MVOR", "altra_k.mvor", "b.Mvor", "c.mvor", "altro_v.mvor"}));

    LunghezzaColonna = 2;
    // With length 2 only the K 2 file qualifies.
    CaricaElencoMatrici(4);
    EXPECT_EQ(nomi(), (QStringList{"CUSTOM", "altra_k.mvor"}));
}

// Only regular files are opened: a FIFO waits for a writer when opened and
// a device never ends, so neither is listed, not even through a link.
TEST_F(Elenco, SoloFileRegolari)
{
    const QString m = CartellaDati + "/matrici/";
    metti("buona.mvor", BytesMatrice({}, {{1, 2, 3}}));
    ASSERT_EQ(mkfifo(QFile::encodeName(m + "tubo.mvor").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(m + "tubo.mvor", m + "link_tubo.mvor"));
    ASSERT_TRUE(QFile::link("/dev/zero", m + "zero.mvor"));
    ASSERT_TRUE(QFile::link(m + "buona.mvor", m + "link_buona.mvor"));
    ASSERT_TRUE(QDir().mkpath(m + "cartella.mvor"));
    // ElencoFile keeps the regular file and the link to it. It leaves out the FIFO, the link to
    // the FIFO, the link to a device and the directory.
    EXPECT_EQ(ElencoFile(m, ".mvor"), (QStringList{"buona.mvor", "link_buona.mvor"}));
    CaricaElencoMatrici(0);
    EXPECT_EQ(nomi(), (QStringList{"buona.mvor", "link_buona.mvor"}));
}

TEST_F(Elenco, OrdinaPerV)
{
    auto voce = [](const char* nome, int V) {
        VoceMatrice v;
        v.nomeFile = nome;
        v.testata.NUMBERS_OF_MATRIX_V = uint8_t(V);
        return v;
    };
    QList<VoceMatrice> e = {voce("a", 30), voce("b", 10), voce("c", 20)};
    // The list ends ascending by V.
    OrdinaElencoMatrici(e);
    EXPECT_EQ(e[0].nomeFile + e[1].nomeFile + e[2].nomeFile, QStringLiteral("bca"));

    e = {voce("a", 5), voce("b", 5), voce("c", 5), voce("d", 0)};
    OrdinaElencoMatrici(e);
    // Equal V values do not keep their input order: a, b and c, all at 5, come out as b, c, a
    // after d.
    EXPECT_EQ(e[0].nomeFile + e[1].nomeFile + e[2].nomeFile + e[3].nomeFile, QStringLiteral("dbca"));

    e = {voce("a", 2), voce("b", 1), voce("c", 2), voce("d", 1)};
    OrdinaElencoMatrici(e);
    // Here b and d, both at V 1, keep their input order, while c comes before a at V 2. The
    // expected orders pin the exact tie rule of OrdinaElencoMatrici.
    EXPECT_EQ(e[0].nomeFile + e[1].nomeFile + e[2].nomeFile + e[3].nomeFile, QStringLiteral("bdca"));
}

TEST_F(Elenco, StatoDeiFileDifettosi)
{
    for (const char* f : {"esempio.mvor", "tag_errato.mvor", "crc_errato.mvor", "numero_ripetuto.mvor",
                          "intestazione_corta.mvor"})
        metti(QLatin1String(f), leggi(fixture(f)));
    CaricaElencoMatrici(0);
    // The file with a short header is left out, so five files written give four entries. The
    // damaged ones are still listed, with their flags.
    ASSERT_EQ(ElencoMatrici.size(), 4);
    for (const VoceMatrice& v : ElencoMatrici) {
        SCOPED_TRACE(v.nomeFile.toStdString());
        EXPECT_EQ(v.versioneOK, v.nomeFile != "tag_errato.mvor");
        EXPECT_EQ(v.crcOK, v.nomeFile != "crc_errato.mvor");
        EXPECT_EQ(v.difetto.isEmpty(), v.nomeFile != "numero_ripetuto.mvor");
        // applicabile holds only when version, CRC and content are all good.
        EXPECT_EQ(v.applicabile(), v.nomeFile == "esempio.mvor");
    }
}

TEST(FormattaCampo, NumeriETesti)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    struct Caso {
        qint64 valore;
        int larghezza;
        const char* atteso;
    };
    // Numbers are right-aligned to the width with Italian thousands dots. A value wider than the
    // field is kept whole rather than cut: 4000000 at width 6 gives nine characters.
    const Caso casi[] = {
        {7, 2, " 7"}, {12, 2, "12"}, {123, 2, "123"}, {1234, 6, " 1.234"}, {0, 6, "     0"},
        {1234, 3, "1234"}, {4000000, 6, "4.000.000"}, {999, 4, " 999"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FormattaCampo(c.valore, c.larghezza, it), QLatin1String(c.atteso)) << c.valore;
    // Text is padded on the right and likewise never cut.
    EXPECT_EQ(FormattaCampo(QStringLiteral("ab"), 6), QStringLiteral("ab    "));
    EXPECT_EQ(FormattaCampo(QStringLiteral("abcdefg"), 6), QStringLiteral("abcdefg"));
}

TEST(FormattaCampo, RigaDellElenco)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    VoceMatrice v;
    v.nomeFile = "esempio.mvor";
    Matrice m;
    ASSERT_TRUE(LeggiMatrice(fixture("esempio.mvor"), m));
    v.testata = m.testata;
    v.testata.COLUMNS_OF_MATRIX_C = 12345;
    // Each of the five small fields is three wide, C is six wide with grouping, and the cover's
    // ten characters come last, all joined by " | ".
    EXPECT_EQ(RigaElencoMatrici(v, it), QStringLiteral("  4 |  3 |  2 |  3 |  0 | 12.345 | 75.5%     "));
    // the custom entry: zeros and a cover never read
    VoceMatrice c;
    // A default VoceMatrice has zeros and an empty cover, which pads to ten spaces.
    EXPECT_EQ(RigaElencoMatrici(c, it), QStringLiteral("  0 |  0 |  0 |  0 |  0 |      0 |           "));
}

} // namespace
