/*
 * Checks that SalvaFile writes the global system state to a file byte for byte as the stored
 * fixtures do, and that ApriFile reads current and older layouts back, keeps or drops the trailing
 * condition block, and on a damaged, missing or unreadable file shows one message and leaves every
 * value as it was. The fixture resets the globals and installs a fake main window whose counters
 * tell how the interface was locked, refreshed and unlocked. statoPiccolo builds the small system
 * the fixtures hold, and istantanea turns everything a read may change into one byte array, so a
 * failed call is judged by comparing two snapshots. Saves that fail must leave the earlier file,
 * the title and the folder untouched.
 */
#include <gtest/gtest.h>

#include "FileProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <functional>
#include <random>
#include <sys/resource.h>

#include "Applicazione.h"
#include "AvvisiFinti.h"
#include "Corpo.h"
#include "FileSistema.h"
#include "GuastoMemoria.h"
#include "Impostazioni.h"
#include "MultiLanguage.h"

namespace {

// Builds the path of a stored fixture under the test data folder given by the RERIVE_TEST_DATA
// macro; the name is taken as Latin-1.
QString fixture(const char* nome)
{
    return QStringLiteral(RERIVE_TEST_DATA "/files/") + QLatin1String(nome);
}

// Both helpers overwrite bytes in place, little-endian, at pos; the array must already hold pos
// plus the value's size, as nothing here grows it. They let a test change one field of a fixture
// without rebuilding the file.
void metti32(QByteArray& b, qsizetype pos, int32_t v) { qToLittleEndian(v, b.data() + pos); }
void metti16(QByteArray& b, qsizetype pos, int16_t v) { qToLittleEndian(v, b.data() + pos); }

class FileSistemaTest : public ::testing::Test {
protected:
    // Each test starts from a cleared system with recalculation off; the tests that expect an
    // unlock for recalculation switch it on themselves. The fake window is installed before any
    // read or save.
    void SetUp() override
    {
        ImpostaFinestraPrincipale(&finestra);
        Impostazioni.RicalcoloAttivo = 0;
        AzzeraSistema(false);
        Sistema.pronostico.fill(0);
        LunghezzaColonna = 10;
        // File names that differ from each fixture's, so the assertions on NomeFile and TitoloFile
        // after a read show that the read set them.
        NomeFile = QStringLiteral("/sistemi/prima.qsf");
        TitoloFile = QStringLiteral("prima.qsf");
        // Every output path below lives in this folder, so a folder that could not be made stops
        // the test at once.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override
    {
        // The fake window is a member and is destroyed with the fixture, so the pointer to it is
        // cleared first.
        ImpostaFinestraPrincipale(nullptr);
        Impostazioni.RicalcoloAttivo = 0;
    }
    QString percorso(const QString& nome) const { return dir.filePath(nome); }

    // The system of the fixtures, set as the windows would set it.
    static void statoPiccolo(bool conBlocco)
    {
        // Rebuilt from scratch so the same state results whatever an earlier case in the same test
        // left; with conBlocco false no condition block is set and the save matches
        // piccolo_v5.qsf.
        AzzeraSistema(false);
        Sistema.pronostico.fill(0);
        LunghezzaColonna = 3;
        // Chosen in the order 42, 5, 17; after a read they are found at grigliaNumeri indices 4,
        // 16 and 41, one below each number.
        for (int n : {42, 5, 17})
            ScegliNumeroGriglia(n);
        // Two columns of three numbers each, six bytes in all, which is why the damaged-file tests
        // put the condition marker at the first column byte plus 6.
        const uint8_t col[2][3] = {{5, 17, 42}, {42, 5, 17}};
        for (int i = 1; i <= 2; ++i)
            for (int k = 1; k <= 3; ++k)
                Colonne(i, k) = col[i - 1][k - 1];
        Sistema.NumeroColonne = 2;
        Sistema.DescrizioneSistema = QStringLiteral("Prova €");
        Condizioni.SommaAttivo = VERO;
        Condizioni.FisseAttive = VERO;
        // Only the even counts 1 and 2 are allowed, the same pair VersioniPrecedenti expects from
        // the version 4 fixture.
        Condizioni.PariAmmessi[1] = Condizioni.PariAmmessi[2] = VERO;
        Condizioni.SommaMinMax = {60, 150};
        Condizioni.Fisse[7] = Condizioni.Fisse[33] = 1;
        Condizioni.nFisse = 2;
        Condizioni.RidottoAttivo = VERO;
        Condizioni.GaranziaN = 2;
        if (!conBlocco)
            return;
        // From here on every part of the condition block is filled. In the file the minimum
        // distance comes before the first AND record, and the gap record follows the four filter
        // records and ten more bytes.
        condDistanzaMinima = {2, VERO};
        // Builds an active filter column marking the given numbers; presenze is stored as given,
        // e.g. 0b110 is 6.
        const auto filtro = [](std::initializer_list<int> numeri, int32_t presenze) {
            ColonnaFiltro c;
            for (int n : numeri)
                c.numeri[n] = 1;
            c.presenze = presenze;
            c.attivo = VERO;
            return c;
        };
        // Two AND columns, one OR and one XOR: four records of 100 bytes, the 4 * 100 in the
        // offsets of the damaged-file tests.
        colonneFiltroAND[1] = filtro({5, 17}, 0b110);
        colonneFiltroAND[2] = filtro({42}, 0b10);
        colonneFiltroAND.segnaScritte(2);
        nColonneFiltroAND = 2;
        colonneFiltroOR[1] = filtro({5, 42}, 0b100);
        colonneFiltroOR.segnaScritte(1);
        nColonneFiltroOR = 1;
        colonneFiltroXOR[1] = filtro({17}, 0b1);
        colonneFiltroXOR.segnaScritte(1);
        nColonneFiltroXOR = 1;
        condConsecutivi = {0b110, VERO};
        // Slot 1 of a 1-based array: positions 1 and 2, two minimum gaps (3 and 12) and one
        // maximum gap (20), with counts matching the flags set.
        FiltroDistanza& d = filtriDistanza[1];
        d.nPosizioni = 2;
        d.posizioni[1] = 1;
        d.posizioni[2] = 2;
        d.nDistMin = 2;
        d.distMin[3] = d.distMin[12] = VERO;
        d.nDistMax = 1;
        d.distMax[20] = VERO;
        d.attivo = VERO;
        nFiltriDistanza = 1;
    }

    // Everything a reader may change, as one comparable value.
    QByteArray istantanea()
    {
        // A save renames the title after the file it wrote (Uscita.QSF gives uscita.qsf), so the
        // title is kept aside and put back and the snapshot leaves it as it found it.
        const QString titolo = TitoloFile;
        AvvisiFinti a;
        const QString p = percorso(QStringLiteral("istantanea.qsf"));
        // A separate AvvisiFinti keeps the snapshot's own save out of the fixture's message list.
        EXPECT_TRUE(SalvaFile(p, a));
        TitoloFile = titolo;
        QByteArray s = leggi(p);
        // The grid flags, NomeFile, TitoloFile and guiBloccata are appended as text, so a read
        // that changed only one of them still makes two snapshots differ.
        for (bool b : grigliaNumeri)
            s.append(b ? '1' : '0');
        return s + NomeFile.toUtf8() + '|' + TitoloFile.toUtf8() + '|' + QByteArray::number(guiBloccata);
    }

    // dir holds every output file of one test; finestra counts lock, refresh and unlock calls;
    // avvisi collects each message's text, title and icon and the attese counters checked after
    // each call.
    QTemporaryDir dir;
    FinestraFinta finestra;
    AvvisiFinti avvisi;
};

// ---------------------------------------------------------------- layout

TEST_F(FileSistemaTest, ScritturaByteEsatta)
{
    // Both fixtures come from statoPiccolo; the output name is mixed case so the lowercased title
    // uscita.qsf can be checked.
    const struct {
        bool conBlocco;
        const char* attesa;
    } casi[] = {{false, "piccolo_v5.qsf"}, {true, "condizioni_v5.qsf"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.attesa);
        statoPiccolo(c.conBlocco);
        const QString p = percorso(QStringLiteral("Uscita.QSF"));
        ASSERT_TRUE(SalvaFile(p, avvisi));
        // Equality with the stored file pins the whole layout: header, description, numbers,
        // columns and, with conBlocco, the condition block.
        EXPECT_EQ(leggi(p), leggi(fixture(c.attesa)));
        EXPECT_EQ(TitoloFile, QStringLiteral("uscita.qsf"));
        EXPECT_TRUE(avvisi.messaggi.isEmpty());
        EXPECT_EQ(avvisi.attese, 0);
    }
}

TEST_F(FileSistemaTest, LetturaConBloccoRimetteTuttoEGliIndicatori)
{
    ASSERT_TRUE(ApriFile(fixture("condizioni_v5.qsf"), avvisi));
    EXPECT_TRUE(avvisi.messaggi.isEmpty());
    EXPECT_EQ(NomeFile, fixture("condizioni_v5.qsf"));
    EXPECT_EQ(TitoloFile, QStringLiteral("condizioni_v5.qsf"));
    EXPECT_EQ(LunghezzaColonna, 3);
    EXPECT_EQ(Sistema.DescrizioneSistema, QStringLiteral("Prova €"));
    EXPECT_EQ(Sistema.nNumeriPronostico, 3);
    EXPECT_EQ(ContaNumeriGriglia(), 3);
    // Numbers 5, 17 and 42 at indices one below their value.
    EXPECT_TRUE(grigliaNumeri[4] && grigliaNumeri[16] && grigliaNumeri[41]);
    EXPECT_EQ(Colonne(2, 1), 42);
    EXPECT_EQ(nColonneFiltroAND, 2);
    EXPECT_EQ(colonneFiltroAND[2].presenze, 0b10);
    EXPECT_EQ(colonneFiltroAND[2].attivo, VERO);
    EXPECT_EQ(nColonneFiltroOR, 1);
    EXPECT_EQ(nColonneFiltroXOR, 1);
    EXPECT_EQ(nFiltriDistanza, 1);
    EXPECT_EQ(filtriDistanza[1].distMin[12], VERO);
    // 12345 is the marker that opens the condition block in the fixture.
    EXPECT_EQ(MarcatoreCondizioni, 12345);
    const MenuCondizioni m = StatoMenuCondizioni();
    // Each menu entry matches a condition set by statoPiccolo(true) except PariDispari, which
    // stays off.
    EXPECT_TRUE(m.Somma && m.Fisse && !m.PariDispari && m.Ridotto && m.DistanzaMinima && m.ColonnaFiltroAND
                && m.ColonnaFiltroOR && m.ColonnaFiltroXOR && m.Consecutivi && m.DistanzaNumeri);
    // Opening a system with columns locks the interface once and does not unlock it; guiBloccata
    // reads -1 afterwards.
    EXPECT_EQ(finestra.lock, 1);
    EXPECT_EQ(guiBloccata, -1);
    EXPECT_GE(finestra.aggiorna, 1);
    EXPECT_EQ(finestra.sblocca, 0);
    EXPECT_EQ(avvisi.attese, 0);

    // saved again it is the same file, byte for byte
    const QString p = percorso(QStringLiteral("di_nuovo.qsf"));
    // Saving right after the read must give the fixture again, so nothing read is lost or altered.
    ASSERT_TRUE(SalvaFile(p, avvisi));
    EXPECT_EQ(leggi(p), leggi(fixture("condizioni_v5.qsf")));

    // a file without lists leaves none of the earlier ones
    ASSERT_TRUE(ApriFile(fixture("piccolo_v5.qsf"), avvisi));
    EXPECT_EQ(nColonneFiltroAND + nColonneFiltroOR + nColonneFiltroXOR + nFiltriDistanza, 0);
    EXPECT_EQ(condConsecutivi.attivo, FALSO);
    EXPECT_EQ(MarcatoreCondizioni, 0);
}

TEST_F(FileSistemaTest, VersioniPrecedenti)
{
    const struct {
        const char* file;
        int lunghezza;
        std::vector<int> pari;   // the even counts allowed
        std::array<uint8_t, 2> ultimaColonna;
    } casi[] = {
        {"vecchio_v4.qsf", 3, {1, 2}, {42, 5}},
        {"vecchio_v3.qsf", 3, {1, 10}, {42, 5}},
        {"vecchio_v2.qsf", 10, {0, 10}, {81, 82}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        // entries the older layout lacks must not keep what was there before
        Condizioni.PariAmmessi.fill(VERO);
        LunghezzaColonna = 7;
        ASSERT_TRUE(ApriFile(fixture(c.file), avvisi));
        EXPECT_TRUE(avvisi.messaggi.isEmpty());
        EXPECT_EQ(LunghezzaColonna, c.lunghezza);
        // Exactly the listed counts must be allowed: for vecchio_v2, entries 0 and 10 are on and
        // the other 24 off.
        for (int e = 0; e <= 25; ++e)
            EXPECT_EQ(Condizioni.PariAmmessi[e] != 0, std::count(c.pari.begin(), c.pari.end(), e) == 1) << e;
        EXPECT_EQ(Sistema.NumeroColonne, 2);
        EXPECT_EQ(Colonne(2, 1), c.ultimaColonna[0]);
        EXPECT_EQ(Colonne(2, 2), c.ultimaColonna[1]);
        EXPECT_EQ(Condizioni.SommaMinMax[1], 150);
        EXPECT_EQ(Condizioni.Fisse[33], 1);
        EXPECT_EQ(Condizioni.GaranziaN, 2);

        // written back as version 5
        const QString p = percorso(QStringLiteral("v5.qsf"));
        ASSERT_TRUE(SalvaFile(p, avvisi));
        const QByteArray v5 = leggi(p);
        // Tag and version fill the first 11 bytes; the column length follows at offset 11, where
        // the damaged-file tests write it.
        EXPECT_TRUE(v5.startsWith("10eqf000005"));
        // 266 fixed bytes plus two columns of lunghezza bytes, e.g. 266 + 2 * 10 = 286 for
        // vecchio_v2; this count leaves no room for a description or a condition block.
        EXPECT_EQ(v5.size(), 266 + 2 * c.lunghezza);
    }
}

TEST_F(FileSistemaTest, AndataERitornoConOgniCondizione)
{
    statoPiccolo(true);
    // A fixed seed makes the 5000 columns and 300 filter columns the same on every run; g() % 90 +
    // 1 keeps each number in 1..90.
    std::mt19937 g(7);
    LunghezzaColonna = 7;
    Sistema.NumeroColonne = 5000;
    for (int i = 1; i <= Sistema.NumeroColonne; ++i)
        for (int k = 1; k <= 7; ++k)
            Colonne(i, k) = static_cast<uint8_t>(g() % 90 + 1);
    for (int e = 0; e <= 25; e += 5)
        Condizioni.PariAmmessi[e] = VERO;
    for (int i = 1; i <= 300; ++i) {
        ColonnaFiltro& c = colonneFiltroXOR[i];
        c.numeri[g() % 90 + 1] = 1;
        // presenze takes the whole 32-bit random value, negative ones included, so the file must
        // carry every bit.
        c.presenze = static_cast<int32_t>(g());
        c.attivo = VERO;
    }
    colonneFiltroXOR.segnaScritte(300);
    nColonneFiltroXOR = 300;
    // Slots 2..25 copy gap filter 1 and differ only in the first position, j - 1, so the 25th
    // holds 24, checked after the read.
    for (int j = 2; j <= 25; ++j) {
        filtriDistanza[j] = filtriDistanza[1];
        filtriDistanza[j].posizioni[1] = static_cast<uint8_t>(j - 1);
    }
    nFiltriDistanza = 25;
    Sistema.DescrizioneSistema = QStringLiteral("Sviluppo completo - ***");

    const QString p1 = percorso(QStringLiteral("a.qsf"));
    ASSERT_TRUE(SalvaFile(p1, avvisi));
    // Comparing this snapshot with one taken after the read checks every part of the state at
    // once.
    const QByteArray prima = istantanea();

    // Clearing first means the read alone must bring back every value the snapshot compares.
    AzzeraSistema(false);
    ASSERT_TRUE(ApriFile(p1, avvisi));
    // The read set the name and title from p1 and locked the interface; these are reset to the
    // values compared against, so only the read data decides the comparison.
    NomeFile = QStringLiteral("/sistemi/prima.qsf");
    TitoloFile = QStringLiteral("a.qsf");
    EXPECT_EQ(guiBloccata, -1);
    guiBloccata = 0;
    EXPECT_EQ(nColonneFiltroXOR, 300);
    EXPECT_EQ(nFiltriDistanza, 25);
    EXPECT_EQ(filtriDistanza[25].posizioni[1], 24);
    EXPECT_EQ(istantanea(), prima);
    EXPECT_TRUE(avvisi.messaggi.isEmpty());
}

TEST_F(FileSistemaTest, FlagNormalizzatiEVirgoletteTolte)
{
    QByteArray b = leggi(fixture("condizioni_v5.qsf"));
    // Offsets after the description shift by its 7 bytes; the values written are not VERO, to see
    // them come back as VERO.
    const qsizetype n = 7;
    metti16(b, 112 + n, 1);    // SommaAttivo written as 1
    metti16(b, 118 + n, 5);    // PariAmmessi(1)
    const QString p = percorso(QStringLiteral("flag.qsf"));
    scrivi(p, b);
    // The path is wrapped in double quotes, which ApriFile strips: NomeFile ends up as the bare
    // path.
    ASSERT_TRUE(ApriFile(QLatin1Char('"') + p + QLatin1Char('"'), avvisi));
    EXPECT_EQ(NomeFile, p);
    EXPECT_EQ(Condizioni.SommaAttivo, VERO);
    EXPECT_EQ(Condizioni.PariAmmessi[1], VERO);
}

TEST_F(FileSistemaTest, SistemaSenzaColonneNonBloccaERicalcolo)
{
    statoPiccolo(false);
    Sistema.NumeroColonne = 0;
    const QString p = percorso(QStringLiteral("vuoto.qsf"));
    ASSERT_TRUE(SalvaFile(p, avvisi));
    // No columns: 266 fixed bytes plus the 7-byte description, and nothing after them.
    EXPECT_EQ(leggi(p).size(), 266 + 7);
    // With recalculation on, opening a system without columns does not lock the window and unlocks
    // it once.
    Impostazioni.RicalcoloAttivo = VERO;
    finestra.azzeraConteggi();
    ASSERT_TRUE(ApriFile(p, avvisi));
    EXPECT_EQ(finestra.lock, 0);
    EXPECT_EQ(finestra.sblocca, 1);

    // an empty path only unlocks for recalculation
    const QByteArray prima = istantanea();
    finestra.azzeraConteggi();
    // ApriFile returns false with one unlock and no refresh, and the snapshot after matches the
    // one before.
    EXPECT_FALSE(ApriFile(QString(), avvisi));
    EXPECT_EQ(finestra.sblocca, 1);
    EXPECT_EQ(finestra.aggiorna, 0);
    EXPECT_EQ(istantanea(), prima);
}

// ---------------------------------------------------------------- damaged files

TEST_F(FileSistemaTest, FileDanneggiatiLascianoIlSistemaComEra)
{
    const QByteArray buono = leggi(fixture("condizioni_v5.qsf"));
    const qsizetype n = 7;                        // description length
    const qsizetype col = 266 + n;                // first column byte
    // col + 6 skips the fixture's two columns of three numbers.
    const qsizetype blocco = col + 6;             // marker
    const qsizetype primoAND = blocco + 4 + 7;    // identifier of the first AND record
    // Past the marker and the 7 bytes before the first AND record come four 100-byte filter
    // records and 10 more bytes.
    const qsizetype distanza = blocco + 4 + 7 + 4 * 100 + 10;   // identifier of the gap record
    using Modifica = std::function<void(QByteArray&)>;
    const struct {
        const char* nome;
        const char* motivo;  // part of what the message says is wrong
        const char* testo;   // message id
        Modifica modifica;
    } casi[] = {
        {"vuoto", "troppo corto", "0058", [](QByteArray& b) { b.clear(); }},
        {"corto", "troppo corto", "0058", [](QByteArray& b) { b.truncate(6); }},
        {"versione successiva", "più recente", "0008", [](QByteArray& b) { b[10] = '6'; }},
        {"tag sconosciuto", "sconosciuto", "0008", [](QByteArray& b) { b.replace(0, 5, "PKZIP"); }},
        {"versione 1", "sconosciuto", "0008", [](QByteArray& b) { b[10] = '1'; }},
        {"intestazione troncata", "intestazione troncata", "0058", [](QByteArray& b) { b.truncate(100); }},
        {"lunghezza 0", "lunghezza delle colonne 0", "0058", [](QByteArray& b) { metti16(b, 11, 0); }},
        {"lunghezza 26", "lunghezza delle colonne 26", "0058", [](QByteArray& b) { metti16(b, 11, 26); }},
        {"pronostico di 91", "91 numeri nel pronostico", "0058", [](QByteArray& b) { b[13] = char(91); }},
        {"colonne negative", "numero di colonne -1", "0058", [](QByteArray& b) { metti32(b, 14, -1); }},
        {"troppe colonne", "numero di colonne 4000001", "0058", [](QByteArray& b) { metti32(b, 14, 4000001); }},
        {"colonne mancanti", "colonne complete invece di 400", "0058", [](QByteArray& b) { metti32(b, 14, 400); }},
        {"descrizione negativa", "descrizione non valida", "0058", [](QByteArray& b) { metti16(b, 18, -2); }},
        {"descrizione oltre la fine", "intestazione troncata", "0058", [](QByteArray& b) { metti16(b, 18, 30000); }},
        {"numero 0 nel pronostico", "numero 0 non valido nel pronostico", "0058", [=](QByteArray& b) { b[20 + n + 1] = 0; }},
        {"numero 91 nel pronostico", "numero 91 non valido nel pronostico", "0058", [=](QByteArray& b) { b[20 + n + 2] = char(91); }},
        {"numero ripetuto nel pronostico", "numero 5 ripetuto", "0058", [=](QByteArray& b) { b[20 + n + 2] = 5; }},
        {"colonne troncate", "1 colonne complete invece di 2", "0058", [=](QByteArray& b) { b.truncate(col + 4); }},
        {"0 in una colonna", "numero 0 non valido nella colonna 1", "0058", [=](QByteArray& b) { b[col + 1] = 0; }},
        {"91 in una colonna", "numero 91 non valido nella colonna 2", "0058", [=](QByteArray& b) { b[col + 5] = char(91); }},
        {"posizione 25 di una distanza", "posizione 25", "0058", [=](QByteArray& b) { b[distanza + 4 + 1] = 25; }},
        {"posizione 0 di una distanza", "posizione 0", "0058", [=](QByteArray& b) { b[distanza + 4 + 2] = 0; }},
        {"26 posizioni di una distanza", "conteggi non validi", "0058", [=](QByteArray& b) { b[distanza + 4] = 26; }},
        {"26 condizioni sulle distanze", "più di 25 condizioni", "0058",
         [=](QByteArray& b) {
             // Copies the 390-byte gap record, drops the 8 closing bytes, appends 25 copies (26
             // gap records in all) and closes again.
             const QByteArray rec = b.mid(distanza, 390);
             b.truncate(b.size() - 8);
             for (int j = 0; j < 25; ++j)
                 b.append(rec);
             b.append(QByteArray::fromHex("6400000000c80000"));   // 100, 200
         }},
        {"150.001 colonne filtro", "più di 150000 colonne filtro AND", "0058",
         [=](QByteArray& b) {
             // Appends 150000 copies of the first AND record after the existing records, so with
             // the two already there the AND count reaches 150002, past the limit; reserve sizes
             // the array once for about 15 MB.
             const QByteArray rec = b.mid(primoAND, 100);
             b.truncate(b.size() - 8);
             b.reserve(b.size() + 150000 * 100 + 8);
             for (int j = 0; j < 150000; ++j)
                 b.append(rec);
             b.append(QByteArray::fromHex("6400000000c80000"));
         }},
    };

    statoPiccolo(true);
    for (int i = 1; i <= 2; ++i)
        Colonne(i, 1) = static_cast<uint8_t>(60 + i);   // not the fixture's system
    // The window is locked before the snapshot; a failing read must not unlock it, so sblocca
    // stays 0.
    finestra.LockGUI();
    const QByteArray prima = istantanea();
    // Recalculation is on so that any unlock during a failing read would be counted.
    Impostazioni.RicalcoloAttivo = VERO;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray b = buono;
        c.modifica(b);
        const QString p = percorso(QStringLiteral("danneggiato.qsf"));
        scrivi(p, b);
        avvisi.messaggi.clear();
        finestra.azzeraConteggi();
        EXPECT_FALSE(ApriFile(p, avvisi));
        // Exactly one message: its text starts with the localised text of the case's id, names the
        // path with native separators and contains the reason; the title is text 0055.
        ASSERT_EQ(avvisi.messaggi.size(), 1);
        const auto& m = avvisi.messaggi.first();
        EXPECT_TRUE(m.testo.startsWith(GetText(QLatin1String(c.testo)))) << m.testo.toStdString() << " / " << c.motivo;
        EXPECT_TRUE(m.testo.contains(QDir::toNativeSeparators(p)));
        EXPECT_TRUE(m.testo.contains(QString::fromUtf8(c.motivo))) << m.testo.toStdString() << " / " << c.motivo;
        EXPECT_EQ(m.titolo, GetText(QStringLiteral("0055")));
        EXPECT_EQ(m.icona, IAvvisiFile::Icona::Critica);
        // The wait counter is back to 0 and was never unbalanced, even though the read stopped
        // early.
        EXPECT_FALSE(avvisi.attesaSbilanciata);
        EXPECT_EQ(avvisi.attese, 0);
        EXPECT_EQ(finestra.sblocca, 0);
        // After every failure the state equals the snapshot taken before the loop.
        EXPECT_EQ(istantanea(), prima);
    }
}

// What follows the columns is read up to the end of the file: bytes without
// the marker are no block, a block without its closing identifiers ends with
// the records read so far, values the writer writes are read back.
TEST_F(FileSistemaTest, DopoLeColonneFinoAllaFineDelFile)
{
    const QByteArray buono = leggi(fixture("condizioni_v5.qsf"));
    // Marker offset: 266 fixed bytes, the 7-byte description and two columns of three numbers.
    const qsizetype blocco = 266 + 7 + 6;
    const qsizetype primoAND = blocco + 4 + 7;
    // The gap record follows two AND, one OR and one XOR record of 100 bytes each, plus 10 bytes.
    const qsizetype distanza = primoAND + 4 * 100 + 10;
    using Modifica = std::function<void(QByteArray&)>;
    // Expected AND, OR, XOR and gap filter counts, whether minimum distance and consecutive
    // conditions are on, and the marker value read.
    struct Atteso { int and_, or_, xor_, distanze; bool minima, consecutivi; int32_t marcatore; };
    const struct {
        const char* nome;
        Modifica modifica;
        Atteso atteso;
    } casi[] = {
        {"marcatore sbagliato", [=](QByteArray& b) { metti32(b, blocco, 12346); }, {0, 0, 0, 0, false, false, 12346}},
        // the whole 32 bits are kept: the bytes "some" are no marker of 16 bits
        {"marcatore oltre 16 bit", [=](QByteArray& b) { b.replace(blocco, 4, "some"); }, {0, 0, 0, 0, false, false, 1701670771}},
        {"marcatore negativo", [=](QByteArray& b) { metti32(b, blocco, -70000); }, {0, 0, 0, 0, false, false, -70000}},
        {"due byte dopo le colonne", [=](QByteArray& b) { b.truncate(blocco + 2); }, {0, 0, 0, 0, false, false, 0}},
        {"solo il marcatore", [=](QByteArray& b) { b.truncate(blocco + 4); }, {0, 0, 0, 0, false, false, 12345}},
        {"blocco troncato in un record", [=](QByteArray& b) { b.truncate(primoAND + 50); }, {0, 0, 0, 0, true, false, 12345}},
        {"blocco finito dopo un record", [=](QByteArray& b) { b.truncate(primoAND + 100); }, {1, 0, 0, 0, true, false, 12345}},
        {"blocco senza chiusura", [](QByteArray& b) { b.truncate(b.size() - 8); }, {2, 1, 1, 1, true, true, 12345}},
        {"chiusura troncata", [](QByteArray& b) { b.truncate(b.size() - 5); }, {2, 1, 1, 1, true, true, 12345}},
        {"90 distanze minime e 200 massime", [=](QByteArray& b) { b[distanza + 4 + 26] = 90; b[distanza + 4 + 26 + 1 + 178] = char(200); },
         {2, 1, 1, 1, true, true, 12345}},
    };
    // Cases run in turn on the same globals; each open must succeed without messages and replace
    // whatever block state the previous case left.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        QByteArray b = buono;
        c.modifica(b);
        const QString p = percorso(QStringLiteral("fine.qsf"));
        scrivi(p, b);
        avvisi.messaggi.clear();
        ASSERT_TRUE(ApriFile(p, avvisi));
        EXPECT_TRUE(avvisi.messaggi.isEmpty());
        // The columns are read whole in every case, whatever follows them.
        EXPECT_EQ(Sistema.NumeroColonne, 2);
        EXPECT_EQ(Colonne(2, 1), 42);
        EXPECT_EQ(nColonneFiltroAND, c.atteso.and_);
        EXPECT_EQ(nColonneFiltroOR, c.atteso.or_);
        EXPECT_EQ(nColonneFiltroXOR, c.atteso.xor_);
        EXPECT_EQ(nFiltriDistanza, c.atteso.distanze);
        EXPECT_EQ(condDistanzaMinima.attivo != 0, c.atteso.minima);
        EXPECT_EQ(condConsecutivi.attivo != 0, c.atteso.consecutivi);
        EXPECT_EQ(MarcatoreCondizioni, c.atteso.marcatore);
    }
    // the gap counts as written come back as they were
    EXPECT_EQ(filtriDistanza[1].nDistMin, 90);
    EXPECT_EQ(filtriDistanza[1].nDistMax, 200);
    const QString p = percorso(QStringLiteral("di_nuovo.qsf"));
    // Saving and reopening shows the writer keeps these counts as well, not only the reader.
    ASSERT_TRUE(SalvaFile(p, avvisi));
    ASSERT_TRUE(ApriFile(p, avvisi));
    EXPECT_EQ(filtriDistanza[1].nDistMin, 90);
    EXPECT_EQ(filtriDistanza[1].nDistMax, 200);
}

// A filter column's number marks are 0 or 1 whatever byte the file holds.
TEST_F(FileSistemaTest, SegniDelleColonneFiltroZeroOUno)
{
    QByteArray b = leggi(fixture("condizioni_v5.qsf"));
    const qsizetype numeriAND = 266 + 7 + 6 + 4 + 7 + 4;   // numbers 1..90 of the first AND record
    // The byte at offset k holds the mark of number k + 1, so +4 is number 5 and +16 number 17.
    b[numeriAND + 4] = 2;            // number 5, a mark
    b[numeriAND + 16] = char(255);   // number 17, a mark
    b[numeriAND + 0] = 7;            // number 1, a mark the fixture does not have
    const QString p = percorso(QStringLiteral("segni.qsf"));
    scrivi(p, b);
    ASSERT_TRUE(ApriFile(p, avvisi));
    for (int n : {1, 5, 17})
        EXPECT_EQ(colonneFiltroAND[1].numeri[n], 1) << n;
    // Numbers left at 0 in the file stay unmarked: 2 was never set, and 42 belongs to the second
    // AND record.
    EXPECT_EQ(colonneFiltroAND[1].numeri[2], 0);
    EXPECT_EQ(colonneFiltroAND[1].numeri[42], 0);
}

TEST_F(FileSistemaTest, IdentificatoreSconosciutoChiudeIlBlocco)
{
    QByteArray b = leggi(fixture("condizioni_v5.qsf"));
    const qsizetype primoAND = 266 + 7 + 6 + 4 + 7;
    // Identifier 999 in place of the second AND record: the open still succeeds with one error,
    // keeping the minimum distance and the first AND record and nothing after it.
    metti32(b, primoAND + 100, 999);   // in place of the second AND record
    const QString p = percorso(QStringLiteral("ignoto.qsf"));
    scrivi(p, b);
    ASSERT_TRUE(ApriFile(p, avvisi));
    ASSERT_EQ(avvisi.messaggi.size(), 1);
    EXPECT_EQ(avvisi.messaggi[0].testo, QStringLiteral("Condizione non riconosciuta\r\nID : 999"));
    EXPECT_EQ(avvisi.messaggi[0].titolo, QStringLiteral("E R R O R E"));
    EXPECT_EQ(condDistanzaMinima.attivo, VERO);
    EXPECT_EQ(nColonneFiltroAND, 1);
    EXPECT_EQ(nColonneFiltroOR + nColonneFiltroXOR + nFiltriDistanza, 0);
    EXPECT_EQ(Sistema.NumeroColonne, 2);
}

TEST_F(FileSistemaTest, FileMancante)
{
    statoPiccolo(false);
    const QByteArray prima = istantanea();
    // A missing file gives one message of the form "Error ... in procedure ApriFile of Modulo
    // corpo" and no change to the state.
    EXPECT_FALSE(ApriFile(percorso(QStringLiteral("non_esiste.qsf")), avvisi));
    ASSERT_EQ(avvisi.messaggi.size(), 1);
    EXPECT_TRUE(avvisi.messaggi[0].testo.startsWith(QStringLiteral("Error ")));
    EXPECT_TRUE(avvisi.messaggi[0].testo.endsWith(QStringLiteral("in procedure ApriFile of Modulo corpo")));
    EXPECT_EQ(istantanea(), prima);
}

// Memory that runs out while a file is read gives the message the checks
// give, with the pointer back, and the system stays as it was.
TEST_F(FileSistemaTest, MemoriaEsauritaInLettura)
{
    statoPiccolo(true);
    const QByteArray prima = istantanea();
    {
        // The inner block ends guasto before the checks build their strings.
        GuastoMemoria guasto;
        EXPECT_FALSE(ApriFile(fixture("condizioni_v5.qsf"), avvisi));
    }
    ASSERT_EQ(avvisi.messaggi.size(), 1);
    EXPECT_EQ(avvisi.messaggi[0].testo, QStringLiteral("Error 7 (Out of memory) in procedure ApriFile of Modulo corpo"));
    // The title is the application's, unlike the 0055 title of the format checks.
    EXPECT_EQ(avvisi.messaggi[0].titolo, Applicazione::titolo());
    EXPECT_FALSE(avvisi.attesaSbilanciata);
    EXPECT_EQ(avvisi.attese, 0);
    EXPECT_EQ(istantanea(), prima);
}

// ---------------------------------------------------------------- failed writes

TEST_F(FileSistemaTest, ScritturaFallitaLasciaIlFileDiPrima)
{
    const QByteArray vecchio("contenuto di prima");
    const QString esistente = percorso(QStringLiteral("esistente.qsf"));
    scrivi(esistente, vecchio);
    const QString cartella = percorso(QStringLiteral("cartella.qsf"));
    ASSERT_TRUE(QDir().mkpath(cartella + QStringLiteral("/dentro")));

    statoPiccolo(true);
    LunghezzaColonna = 10;
    // 500000 columns of 10 bytes make a file of about 5 MB, far past the 100000-byte limit of the
    // device-full case.
    Sistema.NumeroColonne = 500000;   // written in several pieces, the limit below falls in the first
    for (int i = 1; i <= 500000; ++i)
        for (int k = 1; k <= 10; ++k)
            Colonne(i, k) = static_cast<uint8_t>(k);

    const struct {
        const char* nome;
        QString destinazione;
        std::function<void()> prima, dopo;
    } casi[] = {
        // the folder cannot hold the file: its "folder" is a file
        {"cartella rifiutata", esistente + QStringLiteral("/sotto.qsf"), [] {}, [] {}},
        // the rename over the target fails at the very end
        {"destinazione occupata da una cartella", cartella, [] {}, [] {}},
        // the device stops accepting bytes in the middle of the write
        {"dispositivo pieno", esistente,
         [] {
             // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of
             // ending the process; only the soft limit is lowered.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit r{};
             getrlimit(RLIMIT_FSIZE, &r);
             r.rlim_cur = 100000;
             setrlimit(RLIMIT_FSIZE, &r);
         },
         [] {
             // Raises the soft limit to the hard one and restores the default signal action, so
             // later writes are not cut short.
             rlimit r{};
             getrlimit(RLIMIT_FSIZE, &r);
             r.rlim_cur = r.rlim_max;
             setrlimit(RLIMIT_FSIZE, &r);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        avvisi.messaggi.clear();
        // Each case starts with the title prima.qsf, which a failed save must not change.
        TitoloFile = QStringLiteral("prima.qsf");
        c.prima();
        // prima and dopo bracket only the save, so the size limit never reaches the test's own
        // reads.
        const bool ok = SalvaFile(c.destinazione, avvisi);
        c.dopo();
        EXPECT_FALSE(ok);
        ASSERT_EQ(avvisi.messaggi.size(), 1);
        EXPECT_TRUE(avvisi.messaggi[0].testo.endsWith(QStringLiteral("in procedure SalvaFile of Modulo corpo")));
        EXPECT_EQ(avvisi.attese, 0);
        EXPECT_EQ(TitoloFile, QStringLiteral("prima.qsf"));
        // The earlier file keeps its old content and the folder with its subfolder remains,
        // whichever step failed.
        EXPECT_EQ(leggi(esistente), vecchio);
        EXPECT_TRUE(QFileInfo(cartella + QStringLiteral("/dentro")).isDir());
    }
    // no temporary file is left behind
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("esistente.qsf")});
}

} // namespace
