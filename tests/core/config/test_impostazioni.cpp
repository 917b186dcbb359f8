/*
 * Checks reading and writing of the program's settings file: defaults when it is absent, how each
 * key's value is parsed, when a stored language becomes active, and the fixed key order on write.
 * The fixture clears the active language around each test and owns a CartellaProva, which gives
 * each test its own data folder. scrivi replaces the whole settings file atomically before each
 * read, and lingua drops a minimal language file into that folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "CartellaProva.h"
#include "Configurazione.h"
#include "FileAtomico.h"
#include "FileImpostazioni.h"
#include "MultiLanguage.h"

namespace {

// A file that cannot be opened yields the marker text instead of empty bytes, so comparisons
// against expected contents fail visibly.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

class FileImpostazioniTest : public ::testing::Test {
protected:
    void SetUp() override { LinguaAttiva.clear(); }
    void TearDown() override { LinguaAttiva.clear(); }
    // A failed ASSERT here only returns from this helper, and the calling test carries on.
    void scrivi(const QByteArray& contenuto) { ASSERT_TRUE(ScriviFileAtomico(PercorsoImpostazioni(), contenuto)); }
    void lingua(const QString& nome) { ASSERT_TRUE(ScriviFileAtomico(QDir(CartellaDati).filePath(nome), "[Strings]\r\n")); }
    CartellaProva cartella;
};

TEST_F(FileImpostazioniTest, SenzaFileIPredefiniti)
{
    ReadConfiguration();
    EXPECT_EQ(Impostazioni.Intestazione, "RICEVITORIA XXXX - CAMBIA LE IMPOSTAZIONI DAL MENU FILE");
    EXPECT_EQ(Impostazioni.Intestazione.size(), 55);
    EXPECT_EQ(Impostazioni.StampanteTabulato, "NESSUNA");
    EXPECT_EQ(Impostazioni.RicalcoloAttivo, FALSO);
    EXPECT_EQ(Impostazioni.SorgenteRicalcolo, 1);
    EXPECT_EQ(Impostazioni.Lingua, "");
    EXPECT_EQ(LinguaAttiva, "");
}

TEST_F(FileImpostazioniTest, RegoleDiLettura)
{
    struct Caso { QByteArray riga; ImpostazioniProgramma atteso; };
    // base comes from whatever the fresh folder holds, which here is the defaults; each case then
    // states only the field its line changes.
    ImpostazioniProgramma base = LeggiImpostazioni(PercorsoImpostazioni());
    auto con = [&](auto f) { ImpostazioniProgramma v = base; f(v); return v; };
    // Expected rules: leading spaces are dropped and the heading keeps just the 50 A's; only the
    // exact text TRUE turns recalculation on; any source other than 1, empty included, reads as 2.
    const Caso casi[] = {
        {"INTESTAZIONE=  " + QByteArray(50, 'A') + "     " + QByteArray(5, 'B'),
         con([](auto& v) { v.Intestazione = QString(50, 'A'); })},
        {"INTESTAZIONE=", con([](auto& v) { v.Intestazione = ""; })},
        {"STAMPANTE TABULATO=", con([](auto& v) { v.StampanteTabulato = ""; })},
        {"STAMPANTE TABULATO=HP LaserJet", con([](auto& v) { v.StampanteTabulato = "HP LaserJet"; })},
        {"MODALITA' RICALCOLO=TRUE", con([](auto& v) { v.RicalcoloAttivo = VERO; })},
        {"MODALITA' RICALCOLO=true", base},
        {"MODALITA' RICALCOLO=", base},
        {"SORGENTE RICALCOLO=2", con([](auto& v) { v.SorgenteRicalcolo = 2; })},
        {"SORGENTE RICALCOLO=3", con([](auto& v) { v.SorgenteRicalcolo = 2; })},
        {"SORGENTE RICALCOLO=", con([](auto& v) { v.SorgenteRicalcolo = 2; })},
        {"SORGENTE RICALCOLO=1", base},
        {"LINGUA=ENGLISH", con([](auto& v) { v.Lingua = "ENGLISH"; })},
    };
    for (const Caso& c : casi) {
        // Each case rewrites the file with only its own line, so no case sees another's value.
        scrivi("[IMPOSTAZIONI]\r\n" + c.riga + "\r\n");
        const ImpostazioniProgramma v = LeggiImpostazioni(PercorsoImpostazioni());
        EXPECT_EQ(v.Intestazione, c.atteso.Intestazione) << c.riga.toStdString();
        EXPECT_EQ(v.StampanteTabulato, c.atteso.StampanteTabulato) << c.riga.toStdString();
        EXPECT_EQ(v.RicalcoloAttivo, c.atteso.RicalcoloAttivo) << c.riga.toStdString();
        EXPECT_EQ(v.SorgenteRicalcolo, c.atteso.SorgenteRicalcolo) << c.riga.toStdString();
        EXPECT_EQ(v.Lingua, c.atteso.Lingua) << c.riga.toStdString();
    }
}

// A language becomes active only when a matching .lng file exists in the data folder, matched
// case-blind on either side; LinguaAttiva keeps the setting's own spelling. A path-like or empty
// name activates nothing.
TEST_F(FileImpostazioniTest, LinguaAttivaSoloConIlSuoFile)
{
    struct Caso { QString lingua; QString file; QString attiva; };
    const Caso casi[] = {
        {"ITALIANO", "italiano.lng", "ITALIANO"},
        {"ITALIANO", "Italiano.lng", "ITALIANO"},   // found whatever the case on disk
        {"english", "ENGLISH.LNG", "english"},
        {"ITALIANO", "english.lng", ""},
        {"../italiano", "italiano.lng", ""},
        {"", "italiano.lng", ""},
    };
    for (const Caso& c : casi) {
        // Removes every language file so that only this case's file can match.
        for (const QString& f : QDir(CartellaDati).entryList({"*.lng", "*.LNG"}, QDir::Files))
            QFile::remove(QDir(CartellaDati).filePath(f));
        LinguaAttiva.clear();
        lingua(c.file);
        scrivi("[IMPOSTAZIONI]\r\nLINGUA=" + c.lingua.toUtf8() + "\r\n");
        ReadConfiguration();
        EXPECT_EQ(LinguaAttiva, c.attiva) << c.lingua.toStdString() << " " << c.file.toStdString();
    }
    // a stored language without its file leaves the active one as it was
    LinguaAttiva = "ALTRA";
    scrivi("[IMPOSTAZIONI]\r\nLINGUA=MANCANTE\r\n");
    ReadConfiguration();
    EXPECT_EQ(LinguaAttiva, "ALTRA");
}

TEST_F(FileImpostazioniTest, ScritturaNellOrdineDelleChiaviERilettura)
{
    ImpostazioniProgramma v;
    v.Intestazione = "TABACCHERIA ROSSI";
    v.StampanteTabulato = "";
    v.RicalcoloAttivo = VERO;
    v.SorgenteRicalcolo = 2;
    v.Lingua = "ENGLISH";
    ASSERT_TRUE(ScriviImpostazioni(PercorsoImpostazioni(), v));
    // Keys are written in a fixed order with CRLF line ends, booleans as TRUE or FALSE, and an
    // empty printer still gets its key line.
    EXPECT_EQ(leggi(PercorsoImpostazioni()),
              "[IMPOSTAZIONI]\r\n"
              "INTESTAZIONE=TABACCHERIA ROSSI\r\n"
              "STAMPANTE TABULATO=\r\n"
              "MODALITA' RICALCOLO=TRUE\r\n"
              "SORGENTE RICALCOLO=2\r\n"
              "LINGUA=ENGLISH\r\n");
    const ImpostazioniProgramma r = LeggiImpostazioni(PercorsoImpostazioni());
    EXPECT_EQ(r.Intestazione, v.Intestazione);
    EXPECT_EQ(r.StampanteTabulato, "");
    EXPECT_EQ(r.RicalcoloAttivo, VERO);
    EXPECT_EQ(r.SorgenteRicalcolo, 2);
    EXPECT_EQ(r.Lingua, "ENGLISH");

    // other sections and keys survive a rewrite
    scrivi("[ALTRO]\r\nX=1\r\n[IMPOSTAZIONI]\r\nLINGUA=ITALIANO\r\nEXTRA=y\r\n");
    v.RicalcoloAttivo = FALSO;
    v.SorgenteRicalcolo = 1;
    ASSERT_TRUE(ScriviImpostazioni(PercorsoImpostazioni(), v));
    const QByteArray dopo = leggi(PercorsoImpostazioni());
    EXPECT_TRUE(dopo.contains("[ALTRO]\r\nX=1\r\n"));
    EXPECT_TRUE(dopo.contains("EXTRA=y\r\n"));
    EXPECT_TRUE(dopo.contains("MODALITA' RICALCOLO=FALSE\r\nSORGENTE RICALCOLO=1\r\n"));
    EXPECT_EQ(LeggiImpostazioni(PercorsoImpostazioni()).Lingua, "ENGLISH");

    // a value that would split the line is refused and the file stays
    v.Intestazione = "DUE\r\nRIGHE";
    QString errore;
    EXPECT_FALSE(ScriviImpostazioni(PercorsoImpostazioni(), v, &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_EQ(leggi(PercorsoImpostazioni()), dopo);
}

}
