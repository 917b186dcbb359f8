/*
 * Tests the language update. ScaricaLingue fetches a list from the LINGUE path, checks each name,
 * downloads each valid one through the temp folder and installs it as a .lng file in the data
 * folder. It reports installed paths, rejected names and any write error in EsitoLingue. Each test
 * gets a fresh CartellaProva and a ServerProva that SetUp makes the program's server. istantanea
 * compares the whole data tree before and after, so any stray or altered file fails a test. The
 * last test covers ScaricaRingraziamenti, which turns a thanks file into display text.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>

#include "AggiornamentoLingue.h"
#include "CartellaProva.h"
#include "Configurazione.h"
#include "FileAtomico.h"
#include "ServerProva.h"

namespace {

const QString LINGUE = "/public/10rerive/lingue/";
// The smallest body the tests treat as an installable language file; the HTML page served as
// nonlingua.txt is the counterexample.
const QByteArray LINGUA_BUONA = "[Strings]\r\n0001=\"testo\"\r\n[frmMAIN]\r\nfrmMAIN.Caption=\"X\"\r\n";

QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

// Every file under the root with its content, the temp folder left out.
QMap<QString, QByteArray> istantanea(const QString& radice)
{
    QMap<QString, QByteArray> m;
    // Hidden files are included, so a leftover dot-file also shows up in the comparison.
    QDirIterator it(radice, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        // The temp folder is left out because the downloaded list stays there by design.
        if (!p.contains("/temp/"))
            m.insert(p, leggi(p));
    }
    return m;
}

class Lingue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.avvia());
        // Points the code under test at this server, so the paths built from LINGUE are answered
        // here.
        server.usaComeServer();
    }
    QString dati(const QString& nome) const { return QDir(CartellaDati).filePath(nome); }
    CartellaProva cartella;
    ServerProva server;
};

TEST_F(Lingue, NomiDellaLista)
{
    // Accepted names are plain ASCII letters, digits, underscore and hyphen, with a .txt extension
    // in any case.
    for (const char* n : {"English.txt", "PORTUGUES_BR.txt", "x-1.TXT"})
        EXPECT_TRUE(NomeFileLinguaValido(n)) << n;
    // Rejected: empty stems, traversal, either separator, drive prefixes, spaces, percent escapes,
    // any other extension and non-ASCII letters.
    for (const char* n : {"", ".txt", "../evil.txt", "..\\evil.txt", "/etc/x.txt", "a/b.txt", "C:x.txt",
                          "a b.txt", "%2e%2e.txt", "x.exe", "x.txt.exe", "x.lng", "è.txt"})
        EXPECT_FALSE(NomeFileLinguaValido(n)) << n;
}

TEST_F(Lingue, ScaricaInstallaESaltaINomiOstili)
{
    const QString fuori = QDir(cartella.radice()).filePath("evil.lng");
    // The list mixes a leading UTF-8 byte-order mark, CR LF, bare LF and lone CR line ends, a
    // blank line, and padding spaces that must be trimmed.
    server.servi(LINGUE + "lista.txt",
                 "\xEF\xBB\xBF" "English.txt\r\n"
                 "../evil.txt\r\n..\\evil.txt\r\n/tmp/evil.txt\r\nsub/evil.txt\r\n%2e%2e%2fevil.txt\r\n"
                 "evil.exe\r\n\r\n"
                 "  Deutsch.txt  \n"
                 "nonlingua.txt\r"
                 "mancante.txt\r\n");
    server.servi(LINGUE + "English.txt", LINGUA_BUONA);
    server.servi(LINGUE + "Deutsch.txt", LINGUA_BUONA + "[x]\r\n");
    server.servi(LINGUE + "nonlingua.txt", "<html>non trovato</html>");
    // Hostile paths are served too, so a name that slipped through would really download; the
    // check on requested paths below proves none was asked for.
    server.servi(LINGUE + "../evil.txt", LINGUA_BUONA);
    server.servi(LINGUE + "evil.txt", LINGUA_BUONA);
    // An older nonlingua.lng must survive, because the HTML reply is not accepted as a language
    // file.
    ASSERT_TRUE(ScriviFileAtomico(dati("nonlingua.lng"), "vecchio"));
    const auto prima = istantanea(cartella.radice());

    const EsitoLingue e = ScaricaLingue();
    EXPECT_TRUE(e.listaScaricata);
    // The installed name keeps the list's spelling with .txt swapped for .lng, e.g. "English.txt"
    // becomes English.lng.
    EXPECT_EQ(e.installate, (QStringList{dati("English.lng"), dati("Deutsch.lng")}));
    // Eight rejected: the six hostile names, nonlingua.txt (not a language file) and mancante.txt
    // (never served). The blank line is not counted.
    EXPECT_EQ(e.scartate.size(), 8);
    EXPECT_TRUE(e.erroreScrittura.isEmpty());

    // only the two new files, named as the list names them and moved out of
    // the temp folder; the one that failed to parse keeps its old content
    auto dopo = istantanea(cartella.radice());
    EXPECT_EQ(dopo.take(dati("English.lng")), LINGUA_BUONA);
    EXPECT_EQ(dopo.take(dati("Deutsch.lng")), LINGUA_BUONA + "[x]\r\n");
    // GetTempFolder ends in a separator, so plain concatenation gives the file path.
    EXPECT_FALSE(QFile::exists(GetTempFolder() + "English.txt"));
    EXPECT_FALSE(QFile::exists(GetTempFolder() + "Deutsch.txt"));
    EXPECT_EQ(dopo, prima);
    EXPECT_FALSE(QFile::exists(fuori));
    for (const QString& r : server.richieste())
        EXPECT_FALSE(r.contains("evil")) << r.toStdString();
    // The list is upper-cased, sorted and built from the folder, so the older NONLINGUA is still
    // listed.
    EXPECT_EQ(ElencoLingue(), (QStringList{"DEUTSCH", "ENGLISH", "NONLINGUA"}));
}

TEST_F(Lingue, UnDownloadFallitoLasciaIlFilePrecedente)
{
    // Lower-case older copies; after a failed update they must be byte-identical.
    ASSERT_TRUE(ScriviFileAtomico(dati("english.lng"), "[Strings]\r\n0001=\"vecchio\"\r\n"));
    ASSERT_TRUE(ScriviFileAtomico(dati("deutsch.lng"), "[Strings]\r\n0001=\"alt\"\r\n"));
    server.servi(LINGUE + "lista.txt", "English.txt\r\nDeutsch.txt\r\n");
    // One download gets a 500 and the other a short body; neither may replace a file.
    server.servi(LINGUE + "English.txt", LINGUA_BUONA, 500);
    server.servi(LINGUE + "Deutsch.txt", LINGUA_BUONA, 200, ServerProva::Modo::Corto);
    const auto prima = istantanea(cartella.radice());
    const EsitoLingue e = ScaricaLingue();
    EXPECT_TRUE(e.installate.isEmpty());
    EXPECT_EQ(istantanea(cartella.radice()), prima);

    // no list: nothing at all is fetched
    server.rimuovi(LINGUE + "lista.txt");
    // Without the list, listaScaricata is false and no language is attempted.
    EXPECT_FALSE(ScaricaLingue().listaScaricata);
    EXPECT_EQ(istantanea(cartella.radice()), prima);
}

// A language file that cannot be installed stops the update with its error;
// the files installed before it stay, an older copy of another case goes.
TEST_F(Lingue, FileNonInstallabile)
{
    ASSERT_TRUE(ScriviFileAtomico(dati("english.lng"), "[Strings]\r\n0001=\"vecchio\"\r\n"));
    // A folder with the target's name makes the atomic write of Deutsch.lng fail.
    ASSERT_TRUE(QDir(CartellaDati).mkdir("Deutsch.lng"));   // a folder where the file should go
    server.servi(LINGUE + "lista.txt", "English.txt\r\nDeutsch.txt\r\nFrancais.txt\r\n");
    for (const char* n : {"English.txt", "Deutsch.txt", "Francais.txt"})
        server.servi(LINGUE + n, LINGUA_BUONA);
    const EsitoLingue e = ScaricaLingue();
    EXPECT_EQ(e.installate, QStringList{dati("English.lng")});
    EXPECT_TRUE(e.erroreScrittura.contains("Deutsch.lng")) << e.erroreScrittura.toStdString();
    // English.lng replaced the lower-case english.lng rather than sitting beside it.
    EXPECT_FALSE(QFile::exists(dati("english.lng")));
    EXPECT_FALSE(QFile::exists(dati("Francais.lng")));
    EXPECT_EQ(ElencoLingue(), QStringList{"ENGLISH"});
}

// A downloaded language file leaves the temp folder whatever becomes of it;
// only the list stays there.
TEST_F(Lingue, IlFileScaricatoNonRestaInTemp)
{
    // cartellaAlPosto puts a folder where English.lng would go, forcing the install to fail.
    struct Caso { const char* nome; QByteArray risposta; int stato; bool cartellaAlPosto; };
    const Caso casi[] = {
        {"installato", LINGUA_BUONA, 200, false},
        {"non è un file di lingua", "<html>non trovato</html>", 200, false},
        {"installazione fallita", LINGUA_BUONA, 200, true},
        {"download fallito", LINGUA_BUONA, 500, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own CartellaProva, so the folder made in the third case goes away
        // with it.
        CartellaProva propria;
        server.servi(LINGUE + "lista.txt", "English.txt\r\n");
        server.servi(LINGUE + "English.txt", c.risposta, c.stato);
        if (c.cartellaAlPosto)
            ASSERT_TRUE(QDir(CartellaDati).mkdir("English.lng"));
        const EsitoLingue e = ScaricaLingue();
        EXPECT_TRUE(e.listaScaricata);
        EXPECT_EQ(e.erroreScrittura.isEmpty(), !c.cartellaAlPosto);
        // Only the list, saved as 10rerivelingue.txt, may remain in temp after any outcome.
        EXPECT_EQ(QDir(GetTempFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"10rerivelingue.txt"});
    }
}

TEST_F(Lingue, Ringraziamenti)
{
    QString testo;
    // Before the thanks file is served, the call fails.
    EXPECT_FALSE(ScaricaRingraziamenti(&testo));
    server.servi(LINGUE + "thankstolingue.txt", "Mario: Italiano\r\nJohn: English\n\x80");
    ASSERT_TRUE(ScaricaRingraziamenti(&testo));
    // The text gains a leading CR LF and bare LF becomes CR LF. Byte 0x80 must come back as
    // U+20AC, so the bytes are decoded neither as Latin-1 nor as UTF-8.
    EXPECT_EQ(testo, QString("\r\nMario: Italiano\r\nJohn: English\r\n") + QChar(0x20AC));
    server.servi(LINGUE + "thankstolingue.txt", QByteArray(10000, 'a'));
    ASSERT_TRUE(ScaricaRingraziamenti(&testo));
    // A 10000-byte file is cut to 4000 characters in all.
    EXPECT_EQ(testo.size(), 4000);
}

}
