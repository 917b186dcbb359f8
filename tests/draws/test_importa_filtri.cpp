/*
 * Tests the import of filter columns from a text file and from a range of the draw archive into
 * the three global filter lists, along with the helpers that parse one line or one draw and those
 * that preset the date and draw-number boxes. The lists are reached through ListaDiTipo and
 * ConteggioDiTipo, and read back through colonneFiltroAND, colonneFiltroOR and colonneFiltroXOR
 * for types 0, 1 and 2. Each failing import is checked against a marker list set up by
 * preparaLista, so a refused file or range must leave the list exactly as it was. Messages go to
 * an AvvisiFinti object, whose recorded messages and counters the tests inspect afterwards.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "AiutoArchivio.h"
#include "ColonneTxt.h"
#include "FiltriDaArchivio.h"
#include "IntervalloEstrazioni.h"
#include "AvvisiFinti.h"

namespace {

// Lists the numbers 1..90 whose flag is set, in ascending order. Slot 0 of numeri is never read,
// so comparisons hold whatever nonzero value marks a member.
std::vector<int> membri(const ColonnaFiltro& f)
{
    std::vector<int> m;
    for (int n = 1; n <= 90; ++n)
        if (f.numeri[size_t(n)])
            m.push_back(n);
    return m;
}

// The list of tipo holds one marker entry and count 1 before each import.
void preparaLista(int tipo)
{
    // Clears the whole list first so that slot 2 is empty, which listaIntatta checks. Without
    // this, an entry left by an earlier import in the same test would survive.
    ListaDiTipo(tipo).azzera();
    ColonnaFiltro f;
    // The list is indexed from 1, as the checks on colonneFiltro*[1] show. The member 77 and
    // presenze 8 are the distinctive values listaIntatta looks for.
    f.numeri[77] = 1;
    f.presenze = 8;
    f.attivo = VERO;
    ListaDiTipo(tipo)[1] = f;
    ConteggioDiTipo(tipo) = 1;
}

// True only when the count is still 1, slot 1 still holds just 77 with presenze 8, and slot 2 is
// still empty. So a refused import has neither added, replaced nor partly written an entry.
bool listaIntatta(int tipo)
{
    const ListaFiltri& l = ListaDiTipo(tipo);
    return ConteggioDiTipo(tipo) == 1 && membri(l[1]) == std::vector<int>{77} && l[1].presenze == 8
           && membri(l[2]).empty();
}

// Each test gets its own temporary directory, deleted with the fixture. scrivi always writes
// filtri.txt there, so each call replaces the file written by the previous one.
class ImportaFiltri : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString scrivi(const QByteArray& testo)
    {
        const QString p = dir.filePath("filtri.txt");
        EXPECT_TRUE(scriviByte(p, testo));
        return p;
    }
    // The filter lists are global, so all three types are cleared after each test; otherwise
    // counts and entries would carry over into the next test.
    void TearDown() override
    {
        for (int t = 0; t < 3; ++t) {
            ListaDiTipo(t).azzera();
            ConteggioDiTipo(t) = 0;
        }
    }
};

// One date of a test archive and how many draws to generate on it.
struct Giorno {
    const char* data;
    int estrazioni;
};

// Builds draws numbered 1..estrazioni for each day, in the order given. primo steps 1, 2, ..., 70
// and then wraps to 1 (70 % 70 + 1) across the whole archive, so neighbouring draws are built from
// different third arguments.
ArchivioEstrazioni archivio(std::initializer_list<Giorno> giorni)
{
    std::vector<Estrazione> v;
    int primo = 1;
    for (const Giorno& g : giorni)
        for (int n = 1; n <= g.estrazioni; ++n, primo = primo % 70 + 1)
            v.push_back(estrazione(g.data, n, primo));
    return ArchivioEstrazioni(std::move(v));
}

}  // namespace

// Numbers may be split by single spaces, tabs, hyphens, semicolons, commas or dots in any mix, and
// surrounding blanks are ignored. A repeat collapses ('9 9 1' gives {1, 9}). Two separators in a
// row ('1, 2'), a trailing comma, a leading minus, 0, 91, a word or an empty line refuse the line.
TEST(TxtToFiltro, Separatori)
{
    const struct {
        const char* riga;
        std::vector<int> membri;   // empty: refused
    } casi[] = {
        {"03 17-45;90", {3, 17, 45, 90}},
        {"1,2,3", {1, 2, 3}},
        {"  5\t6.7  ", {5, 6, 7}},
        {"9 9 1", {1, 9}},
        {"1, 2", {}},
        {"1,", {}},
        {"-1", {}},
        {"0 5", {}},
        {"91", {}},
        {"4 x", {}},
        {"", {}},
    };
    for (const auto& c : casi) {
        int numero = 0;
        QString errore;
        // The two pointers receive the error number and text; 6 becomes the presenze of an
        // accepted column.
        const ColonnaFiltro f = TxtToFiltro(QString::fromLatin1(c.riga), 6, &numero, &errore);
        EXPECT_EQ(membri(f), c.membri) << c.riga;
        // A refused line still returns a column, but with no members and attivo 0, alongside a
        // nonzero error number and a message.
        if (c.membri.empty()) {
            EXPECT_NE(numero, 0) << c.riga;
            EXPECT_FALSE(errore.isEmpty()) << c.riga;
            EXPECT_EQ(f.attivo, 0);
        } else {
            EXPECT_EQ(f.presenze, 6);
            EXPECT_EQ(f.attivo, VERO);
        }
    }
}

// Duplicates in the array collapse to one member, so 45 twice gives three members, and the third
// argument becomes presenze.
TEST(ArrayToFiltro, MembriEdErrore)
{
    const uint8_t numeri[] = {1, 90, 45, 45};
    bool valido = false;
    const ColonnaFiltro f = ArrayToFiltro(numeri, 4, 3, &valido);
    EXPECT_TRUE(valido);
    EXPECT_EQ(membri(f), (std::vector<int>{1, 45, 90}));
    EXPECT_EQ(f.presenze, 3);
    EXPECT_EQ(f.attivo, VERO);
    // Only the validity flag is checked here: 0 and 91 both lie outside 1..90.
    const uint8_t fuori[] = {0, 91};
    ArrayToFiltro(fuori, 2, 3, &valido);
    EXPECT_FALSE(valido);
}

// Type 1 fills the OR list; the marker left by preparaLista must be replaced, not kept.
TEST_F(ImportaFiltri, DaFile)
{
    AvvisiFinti a;
    preparaLista(1);
    // The text mixes CRLF, LF and a final lone CR, with an empty line and a blank-only line
    // between entries. The two unusable lines are skipped, so three numbered lines give three
    // columns in file order.
    const int n = loadFileToFilters(1, scrivi("03 17-45;90\r\n\r\n   \r\n1,2,3\n7\r"), 5, a);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(nColonneFiltroOR, 3);
    EXPECT_EQ(membri(colonneFiltroOR[1]), (std::vector<int>{3, 17, 45, 90}));
    EXPECT_EQ(membri(colonneFiltroOR[2]), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(membri(colonneFiltroOR[3]), std::vector<int>{7});
    EXPECT_EQ(colonneFiltroOR[3].presenze, 5);
    EXPECT_EQ(colonneFiltroOR[3].attivo, VERO);
    // Slot 4 stays empty and slot 1 no longer holds the marker, so the import rewrote the list
    // from slot 1 rather than appending.
    EXPECT_TRUE(membri(colonneFiltroOR[4]).empty());
    EXPECT_TRUE(a.messaggi.isEmpty());
    EXPECT_FALSE(a.attesaSbilanciata);
    EXPECT_EQ(a.attese, 0);

    // only empty lines: an empty list
    preparaLista(2);
    // A file with no usable line is a success: it returns 0 and empties the list, rather than
    // being an error.
    EXPECT_EQ(loadFileToFilters(2, scrivi("\r\n  \r\n"), 5, a), 0);
    EXPECT_EQ(nColonneFiltroXOR, 0);
    EXPECT_TRUE(membri(colonneFiltroXOR[1]).empty());
}

TEST_F(ImportaFiltri, FileErratoNonCambiaNulla)
{
    const struct {
        QByteArray testo;
        const char* nelMessaggio;
    } casi[] = {
        {"1 2 3\r\n1, 2\r\n", "riga 2"},
        {"1 2 3\r\n4 95\r\n", "95"},
        {"1 2 3\r\n4 a\r\n", "\"a\""},
    };
    for (const auto& c : casi) {
        AvvisiFinti a;
        preparaLista(0);
        EXPECT_EQ(loadFileToFilters(0, scrivi(c.testo), 5, a), -1);
        EXPECT_TRUE(listaIntatta(0)) << c.testo.constData();
        ASSERT_EQ(a.messaggi.size(), 1);
        EXPECT_TRUE(a.messaggi[0].testo.startsWith("Error ")) << a.messaggi[0].testo.toStdString();
        EXPECT_TRUE(a.messaggi[0].testo.contains(c.nelMessaggio)) << a.messaggi[0].testo.toStdString();
        EXPECT_TRUE(a.messaggi[0].testo.contains("in procedure loadFileToFilters of Form frmImportFiltri"));
        EXPECT_FALSE(a.attesaSbilanciata);
    }
    AvvisiFinti a;
    preparaLista(0);
    // A missing file fails the same way, with one message and the list untouched.
    EXPECT_EQ(loadFileToFilters(0, dir.filePath("manca.txt"), 5, a), -1);
    EXPECT_TRUE(listaIntatta(0));
    EXPECT_EQ(a.messaggi.size(), 1);
}

// Runs once with exactly MAX_FILTRI lines and once with one more. Both stop at MAX_FILTRI with the
// same warning, so the warning comes on reaching the limit, and the extra line, which would not
// parse, is never read.
TEST_F(ImportaFiltri, LimiteDiCentocinquantamila)
{
    for (int extra : {0, 1}) {
        QByteArray testo;
        // Each line is at most eight bytes ('90 2-3' plus CRLF), so twelve per line leaves room.
        testo.reserve((MAX_FILTRI + 1) * 12);
        for (int i = 0; i < MAX_FILTRI; ++i)
            testo += QByteArray::number(i % 90 + 1) + " 2-3\r\n";
        if (extra)
            testo += "ultima riga mai letta\r\n";
        AvvisiFinti a;
        EXPECT_EQ(loadFileToFilters(0, scrivi(testo), 1, a), MAX_FILTRI) << extra;
        EXPECT_EQ(nColonneFiltroAND, MAX_FILTRI);
        // The last line has i = MAX_FILTRI - 1. With 150000, as the warning text reads, 149999 %
        // 90 + 1 is 60, so the last column is {2, 3, 60}.
        EXPECT_EQ(membri(colonneFiltroAND[MAX_FILTRI]), (std::vector<int>{2, 3, (MAX_FILTRI - 1) % 90 + 1}));
        ASSERT_EQ(a.messaggi.size(), 1);
        EXPECT_EQ(a.messaggi[0].testo, "Raggiunto il limite di 150000 colonne filtro");
        EXPECT_EQ(a.messaggi[0].titolo, "Warning");
        EXPECT_EQ(a.messaggi[0].icona, IAvvisiFile::Icona::Esclamazione);
    }
}

TEST_F(ImportaFiltri, Preimpostazioni)
{
    // The days hold 4, 3 and 5 draws, 12 in all. The last 7 draws are the 5 of 03/03 plus draws 2
    // and 3 of 02/03, hence 02/03 from 2 to 03/03 up to 5. Asking for 157 draws or 10 dates clamps
    // to the whole archive, and date presets span 1 to 288.
    const ArchivioEstrazioni a = archivio({{"01/03/2026", 4}, {"02/03/2026", 3}, {"03/03/2026", 5}});
    const struct {
        TestiIntervallo t;
        const char *dal, *al, *concDal, *concAl;
    } casi[] = {
        {UltimeEstrazioni(a, 7), "02/03/2026", "03/03/2026", "2", "5"},
        {UltimeEstrazioni(a, 157), "01/03/2026", "03/03/2026", "1", "5"},
        {UltimeDate(a, 1), "03/03/2026", "03/03/2026", "1", "288"},
        {UltimeDate(a, 2), "02/03/2026", "03/03/2026", "1", "288"},
        {UltimeDate(a, 3), "01/03/2026", "03/03/2026", "1", "288"},
        {UltimeDate(a, 10), "01/03/2026", "03/03/2026", "1", "288"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(c.t.dal, c.dal);
        EXPECT_EQ(c.t.al, c.al);
        EXPECT_EQ(c.t.concDal, c.concDal);
        EXPECT_EQ(c.t.concAl, c.concAl);
    }
    // the last 2 dates cover exactly their draws
    const TestiIntervallo t = UltimeDate(a, 2);
    const FiltriImportati f = LeggiFiltriArchivio(t.dal, t.al, t.concDal, t.concAl, 1, a);
    ASSERT_TRUE(f.valido());
    // 02/03 and 03/03 hold 3 + 5 draws, so there are 8 columns. The first is a[5], the first draw
    // after the 4 of 01/03, since the archive counts from 1 and Numeri holds the 20 numbers from
    // index 1.
    EXPECT_EQ(f.colonne.size(), 8u);
    EXPECT_EQ(membri(f.colonne[0]), membri(ArrayToFiltro(a[5].Numeri.data() + 1, 20, 1)));
}

TEST_F(ImportaFiltri, DaArchivio)
{
    const ArchivioEstrazioni a = archivio({{"01/03/2026", 4}, {"02/03/2026", 3}});
    AvvisiFinti av;
    preparaLista(0);
    // the untouched boxes take the whole archive
    EXPECT_EQ(loadArchiveToFilters(0, "01/03/2026", "02/03/2026", "1", "288", 12, a, av), 7);
    // All 7 draws become columns; the presenze 12 passed to the call lands on the last column,
    // which matches draw a[7].
    EXPECT_EQ(nColonneFiltroAND, 7);
    EXPECT_EQ(membri(colonneFiltroAND[7]), membri(ArrayToFiltro(a[7].Numeri.data() + 1, 20, 0)));
    EXPECT_EQ(colonneFiltroAND[7].presenze, 12);
    EXPECT_TRUE(av.messaggi.isEmpty());

    // A second import on the same list replaces the 7 columns. Draws 2 and 3 of 01/03 give 2
    // columns starting with a[2], and slot 3 is left empty.
    EXPECT_EQ(loadArchiveToFilters(0, "01/03/2026", "01/03/2026", "2", "3", 12, a, av), 2);
    EXPECT_EQ(membri(colonneFiltroAND[1]), membri(ArrayToFiltro(a[2].Numeri.data() + 1, 20, 0)));
    EXPECT_TRUE(membri(colonneFiltroAND[3]).empty());
}

// Every case must return -1, leave the type 2 marker list untouched and give one message ending
// with the procedure name; descrizione is the text that message must contain.
TEST_F(ImportaFiltri, ArchivioErratoNonCambiaNulla)
{
    std::vector<Estrazione> v{estrazione("01/03/2026", 1), estrazione("02/03/2026", 1)};
    // A 0 among the numbers of the second draw makes the whole range refused with the 'fuori da
    // 1..90' message, although the first draw is fine.
    v[1].Numeri[3] = 0;
    const ArchivioEstrazioni guasto(std::move(v));
    const ArchivioEstrazioni a = archivio({{"01/03/2026", 4}, {"02/03/2026", 3}});
    const struct {
        const char *dal, *al, *concDal, *concAl;
        const ArchivioEstrazioni& arch;
        const char* descrizione;
    } casi[] = {
        {"02/03/2026", "01/03/2026", "1", "288", a, "(Data DAL > Data AL)"},
        {"", "01/03/2026", "1", "288", a, "Data mancante"},
        {"01/03/2026", "02/03/2026", "1x", "288", a, "Error 13 "},
        {"01/03/2026", "02/03/2026", "1", "2.5", a, "Error 13 "},
        {"01/03/2026", "05/03/2026", "1", "288", a, "05/03/2026"},
        {"01/03/2026", "02/03/2026", "1", "288", guasto, "fuori da 1..90"},
        {"", "", "1", "288", ArchivioEstrazioni(), "Data mancante"},
    };
    for (const auto& c : casi) {
        AvvisiFinti av;
        preparaLista(2);
        EXPECT_EQ(loadArchiveToFilters(2, c.dal, c.al, c.concDal, c.concAl, 1, c.arch, av), -1) << c.descrizione;
        EXPECT_TRUE(listaIntatta(2)) << c.descrizione;
        ASSERT_EQ(av.messaggi.size(), 1);
        EXPECT_TRUE(av.messaggi[0].testo.contains(c.descrizione)) << av.messaggi[0].testo.toStdString();
        EXPECT_TRUE(av.messaggi[0].testo.endsWith("in procedure loadArchiveToFilters of Modulo corpo"));
    }
}

// The archive has MAX_FILTRI + 10 draws, 288 per day, and the range spans all of them. Only the
// first MAX_FILTRI become columns, the last being draw a[MAX_FILTRI], followed by the same limit
// warning as the file import.
TEST_F(ImportaFiltri, ArchivioOltreIlLimite)
{
    std::vector<Estrazione> v;
    QDate d(2000, 1, 1);
    for (int i = 0; i < MAX_FILTRI + 10; ++i) {
        // Moves to the next day every 288 draws, skipping i = 0, so i % 288 + 1 numbers each day's
        // draws 1..288.
        if (i % 288 == 0 && i > 0)
            d = d.addDays(1);
        v.push_back(estrazione(d.toString("dd/MM/yyyy").toLatin1().constData(), i % 288 + 1, i % 70 + 1));
    }
    const ArchivioEstrazioni a(std::move(v));
    AvvisiFinti av;
    EXPECT_EQ(loadArchiveToFilters(0, a[1].testoData(), a.ultima().testoData(), "1", "288", 1, a, av), MAX_FILTRI);
    EXPECT_EQ(membri(colonneFiltroAND[MAX_FILTRI]), membri(ArrayToFiltro(a[MAX_FILTRI].Numeri.data() + 1, 20, 0)));
    ASSERT_EQ(av.messaggi.size(), 1);
    EXPECT_EQ(av.messaggi[0].testo, "Raggiunto il limite di 150000 colonne filtro");
}

// Unlike ElencaDate, one entry comes per run of consecutive draws sharing a date, so a date that
// returns later appears again. Two runs of the same date next to each other merge, so the third
// case gives three entries. A nine-character date comes back with a trailing space.
TEST(ElencoDateImportazione, UnaVocePerGruppoSenzaLimite)
{
    const struct {
        ArchivioEstrazioni archivio;
        QStringList date;
    } casi[] = {
        {archivio({{"01/03/2026", 3}, {"02/03/2026", 2}}), {"01/03/2026", "02/03/2026"}},
        {archivio({{"01/03/2026", 4}, {"02/03/2026", 4}, {"03/03/2026", 4}, {"01/03/2026", 4}}),
         {"01/03/2026", "02/03/2026", "03/03/2026", "01/03/2026"}},
        {archivio({{"01/03/2026", 1}, {"01/03/2026", 2}, {"02/03/2026", 1}, {"01/03/2026", 1}}),
         {"01/03/2026", "02/03/2026", "01/03/2026"}},
        {archivio({{"3/03/2026", 2}, {"4/03/2026", 1}}), {"3/03/2026 ", "4/03/2026 "}},
    };
    for (const auto& c : casi) {
        const ElencoDate e = ElencaDateImportazione(c.archivio);
        EXPECT_EQ(e.date, c.date);
        EXPECT_FALSE(e.oltreLimite);
    }
    // An empty archive gives a single empty entry, not an empty list.
    EXPECT_EQ(ElencaDateImportazione(ArchivioEstrazioni()).date, QStringList{QString()});

    std::vector<Estrazione> v;
    QDate d(1900, 1, 1);
    // With more than MAX_DATE_ELENCO dates the list is still complete and oltreLimite stays false.
    // After the loop d is one day past the last date, hence addDays(-1).
    for (int i = 0; i < MAX_DATE_ELENCO + 5; ++i, d = d.addDays(1))
        v.push_back(estrazione(d.toString("dd/MM/yyyy").toLatin1().constData(), 1));
    const ElencoDate molte = ElencaDateImportazione(ArchivioEstrazioni(std::move(v)));
    EXPECT_FALSE(molte.oltreLimite);
    ASSERT_EQ(molte.date.size(), MAX_DATE_ELENCO + 5);
    EXPECT_EQ(molte.date.back(), d.addDays(-1).toString("dd/MM/yyyy"));
}

TEST(ElencoDateImportazione, LeCaselleIntatteNelLoroIntervallo)
{
    // the last item is the date of the last group: untouched boxes take the
    // first group of that day, not every draw up to the last date in the list
    const ArchivioEstrazioni a = archivio({{"01/03/2026", 4}, {"02/03/2026", 4}, {"03/03/2026", 4}, {"01/03/2026", 4}});
    const ElencoDate e = ElencaDateImportazione(a);
    const FiltriImportati f = LeggiFiltriArchivio(e.date.front(), e.date.back(), "1", "288", 1, a);
    ASSERT_TRUE(f.valido());
    ASSERT_EQ(f.colonne.size(), 4u);
    // colonne counts from 0 and the archive from 1, so the fourth column is draw a[4], the last of
    // the first 01/03 run. Draws 13..16 of the later 01/03 run are left out.
    EXPECT_EQ(membri(f.colonne[3]), membri(ArrayToFiltro(a[4].Numeri.data() + 1, 20, 1)));
}
