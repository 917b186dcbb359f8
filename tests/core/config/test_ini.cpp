/*
 * Exercises the two INI components: ProfiloIni parses text or a file and answers case-blind
 * lookups with a default and a found flag, and classINI reads and writes single properties in a
 * file on disk. Parser cases cover quoting, duplicates, mixed line ends, encoding and the optional
 * multi-line texts of language files. Writer cases cover file creation, case-blind key
 * replacement, value length on read-back, refused line-breaking input, unwritable targets and
 * preservation of the other sections. Each case uses a fresh profile or a temporary folder.
 */
#include <gtest/gtest.h>

#include "FileProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "ProfiloIni.h"
#include "classINI.h"

namespace {

TEST(ProfiloIni, RegoleDeiProfili)
{
    ProfiloIni p;
    // Mixes CRLF, LF and lone CR line ends, a comment, a repeated key, a line without an equals
    // sign, and final bytes that are not valid UTF-8.
    p.caricaDati("; comment\r\n"
                 "[Impostazioni]\r\n"
                 "Lingua=  italiano  \r\n"
                 "VUOTA=\r\n"
                 "Virgolette=\"  tra virgolette \"\r\n"
                 "Apici='x'\r\n"
                 "Spaiate=\"aperta\r\n"
                 "Doppia=\"\"a\"\"\r\n"
                 "Lingua=seconda\n"
                 "senza uguale\r"
                 "[altra]\n"
                 "K=citt\xe0 \x80\n");
    struct Caso { const char* sezione; const char* chiave; const char* atteso; bool trovato; };
    // One surrounding pair of either quote kind is stripped and inner spaces are kept; an
    // unmatched quote stays; the found flag is false exactly when the default comes back, and an
    // empty value still counts as found.
    const Caso casi[] = {
        {"IMPOSTAZIONI", "LINGUA", "italiano", true},      // case-blind, trimmed, first wins
        {"impostazioni", "vuota", "", true},               // empty, not the default
        {"Impostazioni", "Virgolette", "  tra virgolette ", true},
        {"Impostazioni", "Apici", "x", true},
        {"Impostazioni", "Spaiate", "\"aperta", true},
        {"Impostazioni", "Doppia", "\"a\"", true},         // one pair only
        {"Impostazioni", "manca", "DEF", false},
        {"nessuna", "Lingua", "DEF", false},
        {"Impostazioni", "senza uguale", "DEF", false},
        {"ALTRA", "k", "città €", true},
    };
    for (const Caso& c : casi) {
        bool trovato = false;
        EXPECT_EQ(p.valore(c.sezione, c.chiave, "DEF", &trovato), QString::fromUtf8(c.atteso)) << c.chiave;
        EXPECT_EQ(trovato, c.trovato) << c.chiave;
    }
    // Section lookup is case-blind too.
    EXPECT_TRUE(p.haSezione("altra"));
    EXPECT_FALSE(p.haSezione("Strings"));
}

// Language files: only the program's own text of several lines, closed by
// its FINE_TESTO line, spans lines; any other value that begins with "<<<"
// reads as written, and every key after it keeps its own value.
TEST(ProfiloIni, SoloIlTestoChiusoPrendePiuRighe)
{
    struct Attesa { const char* sezione; const char* chiave; const char* valore; };
    // Quoted values, a bare "<<<", unknown tags and an unclosed FINE_TESTO all read literally. In
    // the closed case the lines up to FINE_TESTO join with \n, lone CR included, and define no
    // sections or keys of their own.
    const struct {
        const char* nome;
        QByteArray testo;
        std::vector<Attesa> attese;
    } casi[] = {
        {"senza tag",
         "[Strings]\r\n0001=<<<\r\n0002=\"due\"\r\n\r\n0003=tre\r\n",
         {{"Strings", "0001", "<<<"}, {"Strings", "0002", "due"}, {"Strings", "0003", "tre"}}},
        {"tag sconosciuto",
         "[Strings]\r\n0001=<<<FINE\r\n0002=due\r\n[frmMAIN]\r\nfrmMAIN.Caption=Principale\r\n",
         {{"Strings", "0001", "<<<FINE"}, {"Strings", "0002", "due"}, {"frmMAIN", "frmMAIN.Caption", "Principale"}}},
        {"FINE_TESTO mai chiuso",
         "[Strings]\r\n0001=  <<<FINE_TESTO  \r\n0002=due\r\n0003=<<<FINE_TESTO",
         {{"Strings", "0001", "<<<FINE_TESTO"}, {"Strings", "0002", "due"}, {"Strings", "0003", "<<<FINE_TESTO"}}},
        {"FINE_TESTO poi sezione e chiavi",
         "[Strings]\r\n0054=<<<FINE_TESTO\r\n0055=cinquantacinque\r\n"
         "[frmMAIN]\r\nfrmMAIN.Caption=\"Principale\"\r\nlbl(1).Caption=Uno\r\n",
         {{"Strings", "0054", "<<<FINE_TESTO"},
          {"Strings", "0055", "cinquantacinque"},
          {"frmMAIN", "frmMAIN.Caption", "Principale"},
          {"frmMAIN", "lbl(1).Caption", "Uno"}}},
        {"tra virgolette",
         "[Strings]\r\n0001=\"<<<FINE_TESTO\"\r\nriga\r\nFINE_TESTO\r\n0002='<<<x'\r\n"
         "0003=<<<\"tra virgolette\"\r\n0004=\"<<<\"\r\n",
         {{"Strings", "0001", "<<<FINE_TESTO"},
          {"Strings", "0002", "<<<x"},
          {"Strings", "0003", "<<<\"tra virgolette\""},
          {"Strings", "0004", "<<<"}}},
        {"testo chiuso",
         "[Strings]\r\n0001=uno\r\n0054=<<<FINE_TESTO\r\nPrima riga\r\n\r\n[non una sezione]\r"
         "chiave=non una chiave\n0002=<<<\r\nFINE_TESTO\r\n0055=dopo\r\n[frmMAIN]\r\nchiave=vera\r\n",
         {{"Strings", "0001", "uno"},
          {"Strings", "0054", "Prima riga\n\n[non una sezione]\nchiave=non una chiave\n0002=<<<"},
          {"Strings", "0055", "dopo"},
          {"Strings", "0002", "DEF"},
          {"non una sezione", "chiave", "DEF"},
          {"frmMAIN", "chiave", "vera"}}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        ProfiloIni p;
        // Multi-line texts must be enabled before the data is loaded.
        p.consentiTestiSuPiuRighe();
        p.caricaDati(c.testo);
        for (const Attesa& a : c.attese)
            EXPECT_EQ(p.valore(a.sezione, a.chiave, "DEF"), QString::fromUtf8(a.valore)) << a.chiave;
    }
}

TEST(classINI, LetturaEScrittura)
{
    QTemporaryDir t;
    classINI ini;
    ini.setFileINI(t.filePath("sotto.ini"));
    // A file that does not exist yet gives the default.
    EXPECT_EQ(ini.getProperty("S", "K", "def"), "def");   // missing file

    // writing creates the file with its section and key
    ASSERT_TRUE(ini.setProperty("IMPOSTAZIONI", "LINGUA", "italiano"));
    EXPECT_EQ(leggi(ini.FileINI()), "[IMPOSTAZIONI]\r\nLINGUA=italiano\r\n");
    EXPECT_EQ(ini.getProperty("impostazioni", "lingua", "def"), "italiano");

    EXPECT_EQ(ini.getProperty("IMPOSTAZIONI", "ASSENTE", "def"), "def");
    ASSERT_TRUE(ini.setProperty("IMPOSTAZIONI", "ASSENTE", ""));
    EXPECT_EQ(ini.getProperty("IMPOSTAZIONI", "ASSENTE", "def"), "");

    const QString lungo(300, u'a');
    ASSERT_TRUE(ini.setProperty("IMPOSTAZIONI", "LUNGO", lungo));
    // 300 characters are written, but the read gives back only the first 254.
    EXPECT_EQ(ini.getProperty("IMPOSTAZIONI", "LUNGO", ""), lungo.left(254));

    // a key written in another case replaces the old one
    ASSERT_TRUE(ini.setProperty("impostazioni", "lingua", "english"));
    EXPECT_EQ(ini.getProperty("IMPOSTAZIONI", "LINGUA", ""), "english");
    // Counting both spellings shows exactly one line is left for the key.
    EXPECT_EQ(leggi(ini.FileINI()).count("LINGUA=") + leggi(ini.FileINI()).count("lingua="), 1);

    // apostrophes in keys, as in "MODALITA' RICALCOLO"
    ASSERT_TRUE(ini.setProperty("IMPOSTAZIONI", "MODALITA' RICALCOLO", "TRUE"));
    EXPECT_EQ(ini.getProperty("IMPOSTAZIONI", "MODALITA' RICALCOLO", ""), "TRUE");
}

TEST(classINI, ScritturaRifiutataLasciaIlFileComEra)
{
    QTemporaryDir t;
    classINI ini;
    ini.setFileINI(t.filePath("a.ini"));
    ASSERT_TRUE(ini.setProperty("S", "K", "v"));
    const QByteArray prima = leggi(ini.FileINI());

    QString errore;
    // Both a value and a key containing a line break are refused, and the file bytes stay as they
    // were.
    EXPECT_FALSE(ini.setProperty("S", "K", "due\r\nrighe", &errore));
    EXPECT_FALSE(errore.isEmpty());
    EXPECT_FALSE(ini.setProperty("S", "K\n[X]", "v"));
    EXPECT_EQ(leggi(ini.FileINI()), prima);

    // a folder that cannot be written: reported, nothing created
    QDir(t.path()).mkdir("ro");
    QFile::setPermissions(t.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
    classINI ro;
    ro.setFileINI(t.filePath("ro/x.ini"));
    // If a probe file can still be created, for example when running as root, the permission bits
    // do not apply and the unwritable-folder check is skipped.
    if (!QFile(t.filePath("ro/probe")).open(QIODevice::WriteOnly)) {   // root writes anywhere
        EXPECT_FALSE(ro.setProperty("S", "K", "v", &errore));
        EXPECT_FALSE(QFile::exists(t.filePath("ro/x.ini")));
    }
    // a path that is a folder
    classINI cartella;
    // A path naming a directory cannot be written as a file.
    cartella.setFileINI(t.path());
    EXPECT_FALSE(cartella.setProperty("S", "K", "v"));
}

TEST(classINI, LeAltreChiaviSopravvivono)
{
    QTemporaryDir t;
    scrivi(t.filePath("c.ini"), "[IMPOSTAZIONI]\r\nPOSX_UNO=12.5\r\nSTAMPANTE=\"HP 1\"\r\n[ALTRO]\r\nX=1\r\n");
    classINI ini;
    ini.setFileINI(t.filePath("c.ini"));
    // Updating one key keeps the other keys and sections; the quoted printer value reads back
    // without its quotes.
    ASSERT_TRUE(ini.setProperty("IMPOSTAZIONI", "POSX_UNO", "13"));
    EXPECT_EQ(ini.getProperty("IMPOSTAZIONI", "STAMPANTE", ""), "HP 1");
    EXPECT_EQ(ini.getProperty("ALTRO", "X", ""), "1");
    EXPECT_EQ(ini.getProperty("IMPOSTAZIONI", "POSX_UNO", ""), "13");
}

}

namespace {
TEST(ProfiloIni, UnDispositivoSenzaFineNonELetto)
{
    ProfiloIni p;
    // /dev/zero never reaches an end and is refused, while /dev/null is empty and loads.
    EXPECT_FALSE(p.carica("/dev/zero"));
    EXPECT_TRUE(p.carica("/dev/null"));
}
}
