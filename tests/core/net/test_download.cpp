/*
 * Exercises DownloadFile and IndirizzoServer against a local ServerProva. The fixture starts the
 * server, saves the shared download limits and tightens them to 300 ms idle, 2000 ms in all and
 * 1000 bytes, then puts them back in TearDown so later tests see the old values. Every download
 * goes to one file in a fresh temporary folder. The tests check three things: complete replies
 * land byte for byte; each kind of failure returns false with a message, keeps the previous file
 * and leaves no stray file; and server addresses are built and escaped as expected.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "Download.h"
#include "FileAtomico.h"
#include "ServerProva.h"

namespace {

// A file that cannot be opened reads as the marker "<manca>", so a missing file never compares
// equal to any expected body, not even an empty one.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.avvia());
        // The copy is taken before the edits below. LimitiDownloadAttivi() returns something
        // assignable, so these lines change state seen by every later download until TearDown
        // restores it.
        limitiPrima = LimitiDownloadAttivi();
        LimitiDownloadAttivi().inattivitaMs = 300;
        LimitiDownloadAttivi().totaleMs = 2000;
        // A cap of 1000 makes the 1001-byte bodies served below exactly one byte too many.
        LimitiDownloadAttivi().maxByte = 1000;
        destinazione = QDir(dir.path()).filePath("scaricato.txt");
    }
    void TearDown() override
    {
        // Restored first, so the limits come back even for tests that stopped early on a failed
        // assertion.
        LimitiDownloadAttivi() = limitiPrima;
        server.ferma();
    }
    QString url(const QString& percorso) const { return server.base() + percorso; }

    ServerProva server;
    QTemporaryDir dir;
    QString destinazione;
    LimitiDownload limitiPrima;
};

TEST_F(Download, RispostaCompletaScriveIlFile)
{
    server.servi("/a.txt", "contenuto\r\n");
    QString errore;
    ASSERT_TRUE(DownloadFile(url("/a.txt"), destinazione, &errore)) << errore.toStdString();
    EXPECT_EQ(leggi(destinazione), "contenuto\r\n");
    // The server records each path it was asked for; a single entry means one request per
    // download.
    EXPECT_EQ(server.richieste(), QStringList{"/a.txt"});

    // the end of the body is the end of the link: fine while within the cap
    server.servi("/b.txt", "senza lunghezza", 200, ServerProva::Modo::SenzaLunghezza);
    ASSERT_TRUE(DownloadFile(url("/b.txt"), destinazione));
    EXPECT_EQ(leggi(destinazione), "senza lunghezza");

    // An empty body must still create the file, so the result reads as "" and not as the "<manca>"
    // marker.
    server.servi("/vuoto.txt", "");
    ASSERT_TRUE(DownloadFile(url("/vuoto.txt"), destinazione));
    EXPECT_EQ(leggi(destinazione), "");
}

TEST_F(Download, UnFallimentoLasciaIlFilePrecedente)
{
    // One byte over maxByte, once with a declared length and once without.
    const QByteArray grande(1001, 'x');
    server.servi("/404", "pagina di errore", 404);
    server.servi("/500", "errore", 500);
    server.servi("/302", "", 302);
    server.servi("/blocca", "", 200, ServerProva::Modo::Blocca);
    server.servi("/corto", QByteArray(200, 'c'), 200, ServerProva::Modo::Corto);
    server.servi("/grande", grande);
    server.servi("/grande-senza-lunghezza", grande, 200, ServerProva::Modo::SenzaLunghezza);

    // A server that is started and then stopped yields a base address on which nothing listens,
    // giving a refused connection.
    ServerProva spento;
    ASSERT_TRUE(spento.avvia());
    const QString irraggiungibile = spento.base() + "/ver.asp";
    spento.ferma();

    const QString casi[] = {
        url("/404"), url("/non-servito"), url("/500"), url("/302"), url("/blocca"), url("/corto"),
        url("/grande"), url("/grande-senza-lunghezza"), irraggiungibile,
        "file:///etc/hostname", "ftp://127.0.0.1/x", "non un indirizzo",
    };
    for (const QString& u : casi) {
        // The old content is rewritten for every case, so each failure is checked against the same
        // previous file.
        ASSERT_TRUE(ScriviFileAtomico(destinazione, "vecchio"));
        QString errore;
        EXPECT_FALSE(DownloadFile(u, destinazione, &errore)) << u.toStdString();
        EXPECT_FALSE(errore.isEmpty()) << u.toStdString();
        EXPECT_EQ(leggi(destinazione), "vecchio") << u.toStdString();
    }
    // no temporary file left behind
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"scaricato.txt"});
}

TEST_F(Download, CartellaDiDestinazioneMancante)
{
    server.servi("/a.txt", "x");
    // The missing parent folder is not created, so the download fails.
    EXPECT_FALSE(DownloadFile(url("/a.txt"), QDir(dir.path()).filePath("manca/a.txt")));
}

TEST(IndirizzoServer, BaseDaAmbienteEPercorsoCodificato)
{
    // The base comes from RERIVE_SERVER. Its trailing slash is not doubled, the path is
    // percent-escaped (space to %20, ? to %3F, # to %23), and so are & and = inside query values.
    qputenv("RERIVE_SERVER", "http://127.0.0.1:8080/");
    EXPECT_EQ(IndirizzoServer("/public/10rerive/ver.asp"), "http://127.0.0.1:8080/public/10rerive/ver.asp");
    EXPECT_EQ(IndirizzoServer("/lingue/a b?c#d.txt"), "http://127.0.0.1:8080/lingue/a%20b%3Fc%23d.txt");
    QUrlQuery q;
    q.addQueryItem("file", "A&B=C.MVOR");
    EXPECT_EQ(IndirizzoServer("/x.aspx", q), "http://127.0.0.1:8080/x.aspx?file=A%26B%3DC.MVOR");
    // The variable is cleared so later tests fall back to the built-in https base.
    qunsetenv("RERIVE_SERVER");
    EXPECT_TRUE(IndirizzoServer("/v").startsWith("https://"));
}

}
