#include <gtest/gtest.h>

#include "FileProva.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>

#include "CartellaProva.h"
#include "Configurazione.h"
#include "MultiLanguage.h"
#include "TestiPredefiniti.h"

namespace {

class Lingua : public ::testing::Test {
protected:
    void SetUp() override { LinguaAttiva.clear(); }
    void TearDown() override { LinguaAttiva.clear(); }
    CartellaProva cartella;
};

TEST_F(Lingua, LinguaDalFileImpostazioniEChiaviPerSezione)
{
    scrivi(CartellaDati + "/10rerivevor.ini", "[IMPOSTAZIONI]\r\nLINGUA=Deutsch\r\n");
    // the file's name differs in case from the setting
    scrivi(CartellaDati + "/DEUTSCH.lng",
           "[frmMAIN]\r\n0012=falsch\r\n"
           "[Strings]\r\n0012=\"Hallo Welt\"\r\n0013=ohne\r\n0014=\r\n");
    EXPECT_EQ(GetText("0012"), "Hallo Welt");
    // reading a text leaves the choice of the active language to the settings
    EXPECT_EQ(LinguaAttiva, "");
    EXPECT_EQ(GetText("0013"), "ohne");
    // missing or empty: the built-in Italian text
    EXPECT_EQ(GetText("0014"), TestoPredefinito("0014"));
    EXPECT_EQ(GetText("0099"), "");
}

// Only regular files are languages: a FIFO waits for a writer when opened
// and a device never ends, so neither is listed, not even through a link.
TEST_F(Lingua, SoloFileRegolari)
{
    const QString d = CartellaDati + "/";
    scrivi(d + "English.lng", "[Strings]\r\n0012=\"Hello\"\r\n");
    ASSERT_EQ(mkfifo(QFile::encodeName(d + "Tubo.lng").constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(d + "Tubo.lng", d + "Collegato.lng"));
    ASSERT_TRUE(QFile::link("/dev/zero", d + "Zero.lng"));
    EXPECT_EQ(ElencoLingue(), QStringList{"ENGLISH"});
    // the name in another case is looked up among regular files only
    EXPECT_EQ(FileLingua("COLLEGATO"), d + "COLLEGATO.lng");
    EXPECT_EQ(FileLingua("ENGLISH"), d + "English.lng");
}

TEST_F(Lingua, FileGrandeLettoComeQuelliPiccoli)
{
    QByteArray b = "[frmMAIN]\r\n0012=\"di altra sezione\"\r\n[Strings]\r\n";
    for (int i = 0; i < 4000; ++i)
        b += "riempitivo" + QByteArray::number(i) + "=\"" + QByteArray(10, 'x') + "\"\r\n";
    b += "0012=\"dodici\"\r\n0013=senza virgolette\r\n";
    ASSERT_GT(b.size(), 64000);
    scrivi(CartellaDati + "/grande.lng", b);
    LinguaAttiva = "grande";
    EXPECT_EQ(GetText("0012"), "dodici");
    EXPECT_EQ(GetText("0013"), "senza virgolette");
}

TEST_F(Lingua, ReadIniStringRilegeIlFileCambiato)
{
    const QString f = CartellaDati + "/l.lng";
    scrivi(f, "[Strings]\r\n0001=uno\r\n");
    EXPECT_EQ(ReadIniString(f, "strings", "0001"), "uno");
    scrivi(f, "[Strings]\r\n0001=un altro testo\r\n");
    EXPECT_EQ(ReadIniString(f, "Strings", "0001"), "un altro testo");
    EXPECT_EQ(ReadIniString(CartellaDati + "/manca.lng", "Strings", "0001"), "");
    scrivi(f, "[Strings]\r\n0001=" + QByteArray(600, 'v') + "\r\n");
    EXPECT_EQ(ReadIniString(f, "Strings", "0001").size(), 511);
    EXPECT_TRUE(EFileLingua(f));
    scrivi(CartellaDati + "/no.lng", "<html>not found</html>");
    EXPECT_FALSE(EFileLingua(CartellaDati + "/no.lng"));
}

// The program's own language file gives every built-in text back.
TEST_F(Lingua, FileDeiTestiIncorporati)
{
    ASSERT_TRUE(ScriviLinguaPredefinita());
    const QString file = CartellaDati + "/Italiano.lng";
    ASSERT_TRUE(EFileLingua(file));
    EXPECT_GE(IdPredefiniti().size(), 50);
    // a text of several lines comes back whole
    EXPECT_TRUE(TestoPredefinito("0054").contains(u'\n'));
    for (const QString& id : IdPredefiniti())
        EXPECT_EQ(ReadIniString(file, "Strings", id), TestoPredefinito(id)) << id.toStdString();
    LinguaAttiva = "ITALIANO";
    for (const QString& id : IdPredefiniti())
        EXPECT_EQ(GetText(id), TestoPredefinito(id)) << id.toStdString();
}

// The window texts as the file keeps them: what the reader cannot give back
// whole is left out, so the window keeps its own text.
TEST_F(Lingua, TestiDelleFinestreNelFileProprio)
{
    const struct {
        QString chiave, testo, letto;
    } casi[] = {
        {"frmProva.Caption", "Finestra", "Finestra"},
        {"cmdUno.ToolTipText", "  con spazi  ", "  con spazi  "},
        {"lbl(3).Caption", "Detto \"così\"", "Detto \"così\""},
        {"lblDue.Caption", "Prima\nSeconda\nTerza", "Prima\nSeconda\nTerza"},
        {"lblTre.Caption", "Prima\r\nSeconda", ""},
        {"lblQuattro.Caption", " Prima\nSeconda", ""},
        {"lblCinque.Caption", "Prima\nFINE_TESTO\nSeconda", ""},
        {"lblSei.Caption", QString(QChar(0x25B2)), ""},
        {"frmProva.TabCaption(1)", "Scheda", "Scheda"},
    };
    TestiFinestra finestra{"frmProva", {}};
    for (const auto& c : casi)
        finestra.testi.append({c.chiave, c.testo});
    const QString file = CartellaDati + "/prova.lng";
    scrivi(file, FileLinguaPredefinito({finestra, TestiFinestra{"Strings", {{"0001", "altro"}}}}));
    for (const auto& c : casi)
        EXPECT_EQ(ReadIniString(file, "frmProva", c.chiave), c.letto) << c.chiave.toStdString();
    // the messages are not overwritten by a window of that name
    EXPECT_EQ(ReadIniString(file, "Strings", "0001"), TestoPredefinito("0001"));
    // the key after a text of several lines is read as usual
    EXPECT_EQ(ReadIniString(file, "frmProva", "lblTre.Caption"), "");
    EXPECT_TRUE(EFileLingua(file));
}

TEST_F(Lingua, SenzaLinguaTestiItalianiIncorporati)
{
    EXPECT_EQ(GetText("0053"), TestoPredefinito("0053"));
    EXPECT_FALSE(TestoPredefinito("0053").isEmpty());
    EXPECT_TRUE(LinguaAttiva.isEmpty());

    // a setting that is no plain name never becomes the language file's path
    QDir(CartellaDati).mkdir("sotto");
    scrivi(CartellaDati + "/sotto/x.lng", "[Strings]\r\n0053=fuori\r\n");
    scrivi(CartellaDati + "/10rerivevor.ini", "[IMPOSTAZIONI]\r\nLINGUA=sotto/x\r\n");
    EXPECT_EQ(GetText("0053"), TestoPredefinito("0053"));
    EXPECT_TRUE(LinguaAttiva.isEmpty());

    // a stored language without its file: the next start must still ask
    scrivi(CartellaDati + "/10rerivevor.ini", "[IMPOSTAZIONI]\r\nLINGUA=ENGLISH\r\n");
    EXPECT_EQ(GetText("0053"), TestoPredefinito("0053"));
    EXPECT_TRUE(LinguaAttiva.isEmpty());
}

}
