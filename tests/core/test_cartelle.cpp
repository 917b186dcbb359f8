/*
 * Tests the data-folder setup and folder creation. PreparaCartellaDati makes the data folder under
 * the root named by RERIVE_APPDATA, plus seven subfolders, sets the global paths derived from it,
 * and returns the folders it could not make. CreaCartella's cases check its return value
 * separately from whether the folder exists afterwards. The last test checks the application
 * title, version and server address, with and without RERIVE_SERVER.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Applicazione.h"
#include "CartellaProva.h"

namespace {

TEST(Cartelle, PrimoAvvioCreaLaCartellaDatiESetteSottocartelle)
{
    QTemporaryDir radice;
    // Two levels of the root do not exist yet, so setup must create all the parents as well.
    qputenv("RERIVE_APPDATA", (radice.path() + "/non/ancora").toUtf8());
    const QStringList mancanti = PreparaCartellaDati();
    EXPECT_TRUE(mancanti.isEmpty()) << mancanti.join(',').toStdString();
    // CartellaDati is a global that PreparaCartellaDati sets; the paths checked below are all
    // derived from it.
    EXPECT_EQ(CartellaDati, radice.path() + "/non/ancora/10rEriveSolvianta");
    for (const char* s : {"temp", "txt", "sistemi", "archivio", "csv", "matrici", "printer"})
        EXPECT_TRUE(QFileInfo(CartellaDati + "/" + s).isDir()) << s;
    EXPECT_EQ(FileDownload, CartellaDati + "/temp/10rerivevor_download2.dat");
    EXPECT_EQ(FileArchivio, CartellaDati + "/archivio/10rerivevor2.dat");
    EXPECT_EQ(FileArchivio5min, CartellaDati + "/archivio/10rerivevor5min2.dat");
    EXPECT_EQ(FileArchivioManuale, CartellaDati + "/archivio/10rerivevormanuale2.dat");
    EXPECT_EQ(GetTempFolder(), CartellaDati + "/temp/");
    // a second start leaves everything as it is
    EXPECT_TRUE(PreparaCartellaDati().isEmpty());
    qunsetenv("RERIVE_APPDATA");
}

TEST(Cartelle, CartellaDatiNonCreabileNominataUnaVolta)
{
    QTemporaryDir radice;
    // A plain file stands where the root folder should be, so nothing below it can be created.
    QFile blocco(radice.path() + "/file");
    ASSERT_TRUE(blocco.open(QIODevice::WriteOnly));
    blocco.close();
    qputenv("RERIVE_APPDATA", (radice.path() + "/file").toUtf8());
    const QStringList mancanti = PreparaCartellaDati();
    // Only the data folder is reported, not each of the seven subfolders that could not be made
    // under it.
    ASSERT_EQ(mancanti.size(), 1);
    EXPECT_TRUE(mancanti[0].endsWith("10rEriveSolvianta"));
    qunsetenv("RERIVE_APPDATA");
}

TEST(Cartelle, CreaCartella)
{
    QTemporaryDir t;
    const QString base = t.path();
    struct Caso { QString percorso; bool atteso; bool esisteDopo; };
    const Caso casi[] = {
        {"senza-separatore", false, false},
        {base + "/a", true, true},
        {base + "/a", false, true},                 // exists already
        {base + "/b/c/d", true, true},              // missing parents made too
        {base + "/e/", false, true},                // trailing separator: made, then "fails"
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(CreaCartella(c.percorso), c.atteso) << c.percorso.toStdString();
        EXPECT_EQ(QFileInfo(c.percorso).isDir(), c.esisteDopo) << c.percorso.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(QDir::current().filePath("senza-separatore")));

    // a file in the way of a parent
    QFile f(base + "/file");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(CreaCartella(base + "/file/sotto"));
}

TEST(Applicazione, TitoloVersioneServer)
{
    EXPECT_EQ(Applicazione::titolo(), "10rEriveSolvianta");
    EXPECT_EQ(Applicazione::versione(), "1.0.0");
    EXPECT_EQ(Applicazione::versioneMajor(), 1);
    qunsetenv("RERIVE_SERVER");
    EXPECT_EQ(Applicazione::indirizzoServer(), "https://server.10rerive.example");
    qputenv("RERIVE_SERVER", "http://127.0.0.1:8080/");
    // The trailing slash of the variable is dropped from the address.
    EXPECT_EQ(Applicazione::indirizzoServer(), "http://127.0.0.1:8080");
    qunsetenv("RERIVE_SERVER");
}

}
