/*
 * Checks the print calibration helpers: how a printer name becomes a calibration file path, how
 * millimetre values are parsed and printed whatever the locale, how reading falls back to defaults
 * for a missing file or bad hand-edited values, and how writing produces a fixed byte layout,
 * keeps unrelated content and reports failures. Tests that build paths from the data folder create
 * a CartellaProva first.
 */
#include <gtest/gtest.h>

#include "FileProva.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include "CartellaProva.h"
#include "TaraturaStampa.h"

namespace {

// Exact bytes expected when the default calibration is written under an Italian locale: one
// section, CRLF line ends, keys in this order, a dot as decimal mark and whole values with no
// fraction, as 26 rather than 26.0.
const QByteArray FILE_PREDEFINITO =
    "[IMPOSTAZIONI]\r\n"
    "POSX_UNO=10.8\r\nPOSY_UNO=26\r\nDISX_UNO=7.8\r\nDISY_UNO=7.8\r\n"
    "POSX_IMPORTI=10.8\r\nPOSY_IMPORTI=100\r\nPOSX_ESTRAZIONI=10.8\r\nPOSY_ESTRAZIONI=112\r\n"
    "POSX_OPZIONIGIOCO=14.8\r\nPOSY_OPZIONIGIOCO=142\r\nPOSX_INTESTAZIONE=3\r\nPOSY_INTESTAZIONE=183\r\n"
    "STAMPANTE=NESSUNA\r\nINTENSITA_STAMPA=1111\r\n";

TEST(Taratura, NomeDelFileDallaStampante)
{
    struct Caso { QString stampante, file; };
    // Slashes, backslashes, parentheses and the marks : * ? " < > | each become "_", while spaces,
    // accented letters, digits, hyphens, dots and underscores stay; an empty name gives "_" and
    // names made only of dots are replaced dot by dot.
    const Caso casi[] = {
        {"HP LaserJet 4000 (PCL6)", "HP LaserJet 4000 _PCL6_"},
        {"\\\\server\\Epson", "__server_Epson"},
        {"../../etc/passwd", ".._.._etc_passwd"},
        {"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h"},
        {"Stampante è-1_v2.0", "Stampante è-1_v2.0"},
        {"", "_"},
        {".", "_"},
        {"..", "__"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomeFileStampante(c.stampante), c.file) << c.stampante.toStdString();

    CartellaProva dati;
    // The sanitised name gets the .prn extension inside the printer subfolder of CartellaDati, so
    // "a/b" becomes printer/a_b.prn.
    EXPECT_EQ(FileTaratura("a/b"), QDir(CartellaDati).filePath("printer/a_b.prn"));
}

TEST(Taratura, ValoriInMillimetri)
{
    struct Caso { const char* testo; bool ok; float valore; };
    // Accepted: a dot or comma as decimal mark, surrounding spaces, one leading plus, a missing
    // integer or fractional part, and values from 0 to 300 inclusive; exponents, grouping, nan,
    // inf and hex are refused.
    const Caso casi[] = {
        {"10.8", true, 10.8f}, {"10,8", true, 10.8f}, {" 7 ", true, 7.0f}, {"0", true, 0.0f},
        {"300", true, 300.0f}, {",5", true, 0.5f}, {"12.", true, 12.0f},
        {"+12", true, 12.0f}, {" +10,8", true, 10.8f}, {"+,5", true, 0.5f}, {"++1", false, 0}, {"+", false, 0},
        {"", false, 0}, {"sette", false, 0}, {"-1", false, 0}, {"300.1", false, 0}, {"1e2", false, 0},
        {"1.234,5", false, 0}, {"nan", false, 0}, {"inf", false, 0}, {"0x10", false, 0},
    };
    for (const Caso& c : casi) {
        // Starting from -99 makes a success that leaves v unwritten fail the comparison, even
        // where 0 is expected.
        float v = -99;
        EXPECT_EQ(LeggiMm(c.testo, &v), c.ok) << c.testo;
        if (c.ok) {
            EXPECT_FLOAT_EQ(v, c.valore) << c.testo;
        }
    }
    // the shortest text that reads back, whatever the user's locale
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // Italian uses a comma as decimal mark, so these results show FormattaMm ignores the default
    // locale.
    EXPECT_EQ(FormattaMm(10.8f), "10.8");
    EXPECT_EQ(FormattaMm(0.1f), "0.1");
    EXPECT_EQ(FormattaMm(183.0f), "183");
    EXPECT_EQ(FormattaMm(10.25f), "10.25");
    EXPECT_EQ(FormattaMm(299.9f), "299.9");
    QLocale::setDefault(QLocale::c());
}

TEST(Taratura, SenzaFileValgonoIPredefiniti)
{
    CartellaProva dati;
    const TaraturaStampa t = LeggiTaraturaDa(FileTaratura("mai tarata"));
    const TaraturaStampa p = TaraturaStampa::predefinita();
    // Every field listed by CampiTaratura is compared through its member pointer, so a field added
    // to that list is covered here too.
    for (const CampoTaratura& c : CampiTaratura())
        EXPECT_EQ(t.*c.campo, p.*c.campo) << c.chiave;
    EXPECT_EQ(t.POSX_UNO, 10.8f);
    EXPECT_EQ(t.POSY_INTESTAZIONE, 183.0f);
    EXPECT_EQ(t.Stampante, "NESSUNA");
    EXPECT_EQ(t.Intensita, INTENSITA_BASSA);
}

TEST(Taratura, FileModificatoAMano)
{
    // Rejected or missing values fall back to their defaults; the trailing comments name what each
    // fixture line holds.
    const TaraturaStampa t = LeggiTaraturaDa(RERIVE_TEST_DATA "/printing/mano.prn");
    EXPECT_EQ(t.POSX_UNO, 12.5f);            // "," accepted, key case ignored
    EXPECT_EQ(t.POSY_UNO, 26.0f);            // empty
    EXPECT_EQ(t.DISX_UNO, 7.8f);             // not a number
    EXPECT_EQ(t.DISY_UNO, 7.8f);             // negative
    EXPECT_EQ(t.POSX_IMPORTI, 10.8f);        // beyond 300
    EXPECT_EQ(t.POSY_IMPORTI, 99.5f);        // quoted
    EXPECT_EQ(t.POSX_ESTRAZIONI, 10.8f);     // exponent form
    EXPECT_EQ(t.POSY_ESTRAZIONI, 112.0f);    // grouped
    EXPECT_EQ(t.POSX_OPZIONIGIOCO, 0.5f);
    EXPECT_EQ(t.POSY_OPZIONIGIOCO, 300.0f);
    EXPECT_EQ(t.POSX_INTESTAZIONE, 10.25f);
    EXPECT_EQ(t.POSY_INTESTAZIONE, 183.0f);  // missing
    EXPECT_EQ(t.Stampante, "HP \\\\server\\laser");
    EXPECT_EQ(t.Intensita, 5);

    // LeggiTaratura stores its result in the shared Taratura object instead of returning it.
    LeggiTaratura(RERIVE_TEST_DATA "/printing/mano.prn");
    EXPECT_EQ(Taratura.POSX_UNO, 12.5f);
}

TEST(Taratura, ScritturaConIlPuntoEInUnSoloPasso)
{
    CartellaProva dati;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString file = FileTaratura("Laser");
    ASSERT_TRUE(ScriviTaratura(file, TaraturaStampa::predefinita()));
    EXPECT_EQ(leggi(file), FILE_PREDEFINITO);
    QLocale::setDefault(QLocale::c());

    // other keys stay; the real name is kept inside
    scrivi(file, "[ALTRO]\r\nK=v\r\n[IMPOSTAZIONI]\r\nEXTRA=1\r\nPOSX_UNO=1\r\n");
    TaraturaStampa t = TaraturaStampa::predefinita();
    t.POSX_UNO = 12.3f;
    t.Stampante = "\\\\srv\\Laser/2";
    t.Intensita = INTENSITA_NORMALE;
    ASSERT_TRUE(ScriviTaratura(file, t));
    const QByteArray b = leggi(file);
    EXPECT_TRUE(b.startsWith("[ALTRO]\r\nK=v\r\n")) << b.constData();
    EXPECT_TRUE(b.contains("EXTRA=1\r\n"));
    const TaraturaStampa r = LeggiTaraturaDa(file);
    EXPECT_EQ(r.POSX_UNO, 12.3f);
    EXPECT_EQ(r.Stampante, t.Stampante);
    EXPECT_EQ(r.Intensita, INTENSITA_NORMALE);
}

TEST(Taratura, ScritturaFallitaSegnalata)
{
    CartellaProva dati;
    // the parent "folder" is a file: nothing can be written beneath it
    const QString ostacolo = QDir(CartellaDati).filePath("printer/ostacolo");
    scrivi(ostacolo, "x");
    QString errore;
    EXPECT_FALSE(ScriviTaratura(ostacolo + "/Laser.prn", TaraturaStampa::predefinita(), &errore));
    EXPECT_FALSE(errore.isEmpty());

    // a line end in the name would split the file: refused, the old file stays
    const QString file = FileTaratura("Laser");
    ASSERT_TRUE(ScriviTaratura(file, TaraturaStampa::predefinita()));
    TaraturaStampa t = TaraturaStampa::predefinita();
    t.Stampante = "Laser\r\nINTENSITA_STAMPA=9999";
    EXPECT_FALSE(ScriviTaratura(file, t, &errore));
    // The refused write leaves the earlier file byte for byte as the default layout.
    EXPECT_EQ(leggi(file), FILE_PREDEFINITO);
}

}
