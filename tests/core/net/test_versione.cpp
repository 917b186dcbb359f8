/*
 * Tests the version check. LeggiVersione keeps the first line of a reply only if it is dotted
 * digits; ConfrontaVersioni compares two versions part by part as numbers; NewVersion downloads
 * VER from a ServerProva and compares it with the local version. versioneLocale builds versions as
 * offsets from the application's own, so the cases hold whatever that version is. The server test
 * also checks which outcomes leave the downloaded file in temp, and the exact message for an empty
 * reply.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "Applicazione.h"
#include "CartellaProva.h"
#include "Cartelle.h"
#include "Download.h"
#include "NewVersion.h"
#include "ServerProva.h"

namespace {

const QString VER = "/public/10rerive/ver.asp";

QString versioneLocale(int dMajor, int dMinor, int dRevision)
{
    // Offsets are added part by part: with local 1.0.0, (0, 0, 1) gives "1.0.1" and (1, 0, 0)
    // gives "2.0.0".
    return QStringLiteral("%1.%2.%3")
        .arg(Applicazione::versioneMajor() + dMajor)
        .arg(Applicazione::versioneMinor() + dMinor)
        .arg(Applicazione::versioneRevision() + dRevision);
}

TEST(Versione, LetturaDellaRiga)
{
    struct Caso { QByteArray testo; QString attesa; };
    const Caso casi[] = {
        {"2.3.1", "2.3.1"},
        {"2.3.1\r\naltro testo", "2.3.1"},
        {"\xEF\xBB\xBF  2.10.0 \t\r\n", "2.10.0"},
        {"3\n", "3"},
        {"2.3.1.7", "2.3.1.7"},
        {"", ""},
        {"\r\n2.3.1", ""},
        {"2.3.x", ""},
        {"2..3", ""},
        {"v2.3.1", ""},
        {"2.3.1-beta", ""},
        {"2 .3.1", ""},
        {"<html><body>errore</body></html>", ""},
        {QByteArray(60, '9'), ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LeggiVersione(c.testo), c.attesa) << c.testo.toStdString();
}

TEST(Versione, ConfrontoParteAParteComeNumeri)
{
    struct Caso { QString a, b; int atteso; };
    const Caso casi[] = {
        {"2.10.0", "2.3.1", 1},
        {"2.3.1", "2.3.1", 0},
        {"2.3.2", "2.3.1", 1},
        {"2.2.9", "2.3.1", -1},        // the minor decides before the revision
        {"2.3", "2.3.0", 0},           // a missing part counts 0
        {"2.3.0.1", "2.3.0", 1},
        {"02.003.1", "2.3.1", 0},
        {"99999999999999999999999.0", "99999999999999999999998.9", 1},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(ConfrontaVersioni(c.a, c.b), c.atteso) << c.a.toStdString() << " " << c.b.toStdString();
        // Swapping the arguments must negate the result.
        EXPECT_EQ(ConfrontaVersioni(c.b, c.a), -c.atteso);
    }
}

TEST(Versione, ControlloControIlServer)
{
    CartellaProva cartella;
    ServerProva server;
    ASSERT_TRUE(server.avvia());
    server.usaComeServer();
    // Where NewVersion keeps the downloaded reply; fileResta says whether it should still be there
    // afterwards.
    const QString file = GetTempFolder() + "10esolvvorver.txt";

    struct Caso { QByteArray testo; int stato; EsitoVersione esito; bool fileResta; };
    const Caso casi[] = {
        {versioneLocale(0, 0, 0).toLatin1(), 200, EsitoVersione::NonNuova, false},
        {versioneLocale(0, 0, 0).toLatin1() + ".0\r\n", 200, EsitoVersione::NonNuova, false},
        {"0.0.0", 200, EsitoVersione::NonNuova, false},
        // only the three local parts count: a build number is the same version
        {versioneLocale(0, 0, 0).toLatin1() + ".7", 200, EsitoVersione::NonNuova, false},
        {versioneLocale(0, 0, 0).toLatin1() + ".7.1\r\n", 200, EsitoVersione::NonNuova, false},
        {QByteArray::number(Applicazione::versioneMajor()), 200, EsitoVersione::NonNuova, false},
        {versioneLocale(0, 0, 1).toLatin1() + "\r\nnote", 200, EsitoVersione::Nuova, true},
        {versioneLocale(1, 0, 0).toLatin1(), 200, EsitoVersione::Nuova, true},
        {"\xEF\xBB\xBF" + versioneLocale(0, 1, 0).toLatin1() + " \n", 200, EsitoVersione::Nuova, true},
        {"versione 99", 200, EsitoVersione::Fallita, true},
        {"", 200, EsitoVersione::Fallita, true},
        {"99.0.0", 404, EsitoVersione::Fallita, false},
    };
    for (const Caso& c : casi) {
        // Removed before each call, so its presence afterwards reflects only this call.
        QFile::remove(file);
        server.servi(VER, c.testo, c.stato);
        const ControlloVersione r = NewVersion();
        EXPECT_EQ(r.esito, c.esito) << c.testo.toStdString();
        EXPECT_EQ(QFile::exists(file), c.fileResta) << c.testo.toStdString();
        EXPECT_EQ(r.locale, versioneLocale(0, 0, 0));
        if (c.esito == EsitoVersione::Nuova) {
            EXPECT_EQ(r.remota, LeggiVersione(c.testo));
        }
        // Only an empty 200 reply yields a message; its exact wording is checked right after the
        // loop.
        EXPECT_EQ(r.messaggio.isEmpty(), !c.testo.isEmpty() || c.stato != 200) << c.testo.toStdString();
    }

    server.servi(VER, "", 200);
    EXPECT_EQ(NewVersion().messaggio, "Error 62 (Input past end of file) in procedure NewVersion of Modulo corpo");

    // A newer version in a short body still fails, because the download itself fails.
    server.servi(VER, "99.0.0", 200, ServerProva::Modo::Corto);
    EXPECT_EQ(NewVersion().esito, EsitoVersione::Fallita);

    server.ferma();
    EXPECT_EQ(NewVersion().esito, EsitoVersione::Fallita);
}

}
