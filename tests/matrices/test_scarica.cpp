/*
 * Tests fetching matrices from a server: first the name check applied to the downloaded list, then
 * ScaricaMatrici run against a local ServerProva that answers fixed paths. Each list line must
 * pass NomeMatriceValido before it is requested. A name that passes is asked for in upper case
 * and, if the file passes the checks, saved with the .mvor extension in the matrici folder. The
 * fixture shortens the download time limits so a stalled request ends quickly, and it restores
 * those limits and empties the global list afterwards.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include "CartellaProva.h"
#include "Corpo.h"
#include "Download.h"
#include "ElencoMatrici.h"
#include "FileProva.h"
#include "MatriciProva.h"
#include "ScaricaMatrici.h"
#include "ServerProva.h"

namespace {

const QString LISTA = QStringLiteral("/public/10rerive/lista.asp");
QString scarica(const QString& nome) { return QStringLiteral("/public/10rerive/matrici/download.aspx?file=") + nome; }

TEST(NomeMatrice, SoloNomiSemplici)
{
    struct Caso {
        const char* nome;
        bool valido;
    };
    // A valid name is one plain ASCII stem, with no spaces or separators, and a single .DAT
    // extension in any case. The stem may be up to 60 characters.
    const Caso casi[] = {
        {"M90_10-6.DAT", true}, {"a.dat", true}, {"../X.DAT", false}, {"/etc/X.DAT", false},
        {"C:\\X.DAT", false},   {"", false},     {".DAT", false},     {"X.MVOR", false},
        {"X.DAT.DAT", false},   {"X Y.DAT", false}, {"X", false},     {"à.DAT", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomeMatriceValido(QString::fromUtf8(c.nome)), c.valido) << c.nome;
    EXPECT_TRUE(NomeMatriceValido(QString(60, 'A') + ".DAT"));
    EXPECT_FALSE(NomeMatriceValido(QString(61, 'A') + ".DAT"));
}

class Scarica : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.avvia());
        server.usaComeServer();
        limitiPrima = LimitiDownloadAttivi();
        // One second of silence, or three seconds in all, ends a download, so an unanswered
        // request can't hang the test.
        LimitiDownloadAttivi().inattivitaMs = 1000;
        LimitiDownloadAttivi().totaleMs = 3000;
    }
    void TearDown() override
    {
        LimitiDownloadAttivi() = limitiPrima;
        server.ferma();
        ElencoMatrici.clear();
    }
    // every file under the temporary root, relative to it
    QStringList tuttiIFile() const
    {
        QStringList r;
        QDirIterator it(cartella.radice(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            r << QDir(cartella.radice()).relativeFilePath(it.next());
        r.sort();
        return r;
    }
    CartellaProva cartella;
    ServerProva server;
    LimitiDownload limitiPrima;
};

TEST_F(Scarica, InstallaSoloMatriciSaneConNomiSemplici)
{
    const QByteArray buona = BytesMatrice({}, {{1, 2, 4}});
    QByteArray guasta = buona;
    // Flipping one bit keeps the size, so only the checks on the content can reject the file.
    guasta[145] = char(guasta[145] ^ 1);
    const QString matrici = CartellaDati + "/matrici/";
    scrivi(matrici + "Prima.mvor", "vecchia");     // same name in other case: replaced
    scrivi(matrici + "ROTTA.mvor", "resta");        // a bad download replaces nothing

    // The list mixes CRLF, LF and bare CR endings with a blank line, and each ending must split
    // the text into separate names.
    server.servi(LISTA, "prima.dat\r\n../X.DAT\r\n\r\n/tmp/ASSOLUTO.DAT\nC:\\Y.DAT\rROTTA.DAT\nMANCA.DAT\nseconda.DAT");
    server.servi(scarica("PRIMA.DAT"), buona);
    server.servi(scarica("SECONDA.DAT"), buona);
    server.servi(scarica("ROTTA.DAT"), guasta);
    // the hostile names are served too: they must never be asked for nor written
    for (const char* n : {"../X.DAT", "/tmp/ASSOLUTO.DAT", "C:\\Y.DAT"})
        server.servi(scarica(QString::fromLatin1(n)), buona);

    const EsitoScaricamento e = ScaricaMatrici();
    EXPECT_TRUE(e.elencoScaricato);
    EXPECT_EQ(e.installate, 2);
    EXPECT_TRUE(e.errori.isEmpty());
    EXPECT_EQ(e.scartate.size(), 4);   // three hostile names and the bad file

    // Only three matrices and the saved list remain. Prima.mvor gave way to PRIMA.mvor, and
    // nothing hostile was written anywhere under the root.
    EXPECT_EQ(tuttiIFile(), (QStringList{"10rEriveSolvianta/matrici/PRIMA.mvor", "10rEriveSolvianta/matrici/ROTTA.mvor",
                                         "10rEriveSolvianta/matrici/SECONDA.mvor",
                                         "10rEriveSolvianta/temp/10rerivematrici.txt"}));
    EXPECT_EQ(leggi(matrici + "PRIMA.mvor"), buona);
    EXPECT_EQ(leggi(matrici + "ROTTA.mvor"), "resta");
    for (const QString& r : server.richieste())
        EXPECT_FALSE(r.contains("..") || r.contains("ASSOLUTO") || r.contains("Y.DAT")) << r.toStdString();
    EXPECT_TRUE(server.richieste().contains(scarica("PRIMA.DAT")));
}

TEST_F(Scarica, ElencoMancante)
{
    const EsitoScaricamento e = ScaricaMatrici();
    EXPECT_FALSE(e.elencoScaricato);
    EXPECT_EQ(e.installate, 0);
    // Without a list, no matrix file is requested.
    EXPECT_EQ(server.richieste(), QStringList{LISTA});
}

} // namespace
