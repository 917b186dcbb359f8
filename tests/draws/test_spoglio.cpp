/*
 * Tests the check of a column table against one draw. This covers parsing and sorting the 20
 * number boxes; validating the draw, the column range and the gold numbers; which hit counts pay;
 * and EseguiSpoglio, which counts columns by hits and sums winnings in cents. Columns live in the
 * global Colonne table, addressed as Colonne(row, position) from 1, which each test fills before
 * calling EseguiSpoglio with ParametriSpoglio and a TabellePremi from CaricaTabellePremi. Play
 * type 1 is Classico and type 2 Numero ORO, as the comments name them; type 3 also tests the
 * second gold number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <numeric>
#include <vector>

#include "Corpo.h"
#include "Spoglio.h"

namespace {

// Binomial coefficient, 0 when k is negative or above n. The tests rely on that for impossible
// splits, such as C(h - 2, j - 2) with j below 2.
int64_t C(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    int64_t r = 1;
    // After step i, r equals C(n - k + i, i), so each division is exact: C(13, 2) goes 12, then 12
    // * 13 / 2 = 78.
    for (int i = 1; i <= k; ++i)
        r = r * (n - k + i) / i;
    return r;
}

// Writes every L-combination of `numeri` in lexicographic order from row 1.
int sviluppaIntegrale(const std::vector<int>& numeri, int l)
{
    // idx holds positions into numeri, starting at 0..l-1; each pass writes one row, then advances
    // like an odometer. The caller clears Colonne first, and l stays within numeri.size().
    std::vector<int> idx(l);
    std::iota(idx.begin(), idx.end(), 0);
    const int n = static_cast<int>(numeri.size());
    int righe = 0;
    while (true) {
        ++righe;
        for (int k = 0; k < l; ++k)
            Colonne(righe, k + 1) = static_cast<uint8_t>(numeri[idx[k]]);
        // Finds the rightmost index still below its highest value, n - l + i. For n = 4 and l = 2,
        // after {2, 3} both indexes are at their highest, so the loop ends.
        int i = l - 1;
        while (i >= 0 && idx[i] == n - l + i)
            --i;
        if (i < 0)
            break;
        // Bumps that index and restarts the ones to its right just after it, keeping them
        // increasing: {0, 3} becomes {1, 2}.
        ++idx[i];
        for (int j = i + 1; j < l; ++j)
            idx[j] = idx[j - 1] + 1;
    }
    return righe;
}

// Clears the table, then writes each column from row 1; short columns leave their trailing
// positions at 0.
void scriviColonne(const std::vector<std::vector<int>>& colonne)
{
    Colonne.azzera();
    int i = 0;
    for (const auto& c : colonne) {
        ++i;
        for (size_t k = 0; k < c.size(); ++k)
            Colonne(i, static_cast<int>(k) + 1) = static_cast<uint8_t>(c[k]);
    }
}

// Numbers are added from 90 downwards, skipping any already present, so {5, 7} becomes 5, 7 and
// 90..73.
std::array<uint8_t, 20> estrazione(std::vector<int> numeri)
{
    // fill up to 20 with numbers the tests never put in a column
    for (int n = 90; numeri.size() < 20; --n)
        if (std::find(numeri.begin(), numeri.end(), n) == numeri.end())
            numeri.push_back(n);
    std::array<uint8_t, 20> e{};
    for (int i = 0; i < 20; ++i)
        e[i] = static_cast<uint8_t>(numeri[i]);
    return e;
}

TabellePremi tabelle()
{
    TabellePremi t;
    CaricaTabellePremi(10, t);
    return t;
}

// ---------------------------------------------------------------- the boxes

TEST(Spoglio, ValoreDelleCaselle)
{
    struct Caso { QString testo; int64_t valore; };
    // Parsing skips a leading space, reads digits up to the first non-digit, gives 0 when no digit
    // comes first, and does not cap at 90. So '12a' is 12, 'x1' is 0 and '95' is 95.
    const Caso casi[] = {{"", 0}, {"5", 5}, {"05", 5}, {"45", 45}, {"95", 95}, {" 7", 7},
                         {"1234567", 1234567}, {"12a", 12}, {"x1", 0}};
    for (const Caso& c : casi)
        EXPECT_EQ(ValoreCasella(c.testo), c.valore) << c.testo.toStdString();
    // Forty nines give a value above INT32_MAX, so a long box never passes as a small number.
    EXPECT_GT(ValoreCasella(QString(40, u'9')), int64_t(INT32_MAX));
}

TEST(Spoglio, OrdinamentoEVerificaDellEstrazione)
{
    struct Caso {
        std::vector<QString> caselle;   // the rest of the 20 boxes hold 21..
        QString id;
        int casella;
        int64_t valore;
    };
    // Boxes after the given ones hold 21 + index. With two 40s the sorted values are 23..39 in
    // boxes 0..16 and three 40s from box 17, so the duplicate is reported at 17. A single 95 sorts
    // last, into box 19; one empty box is reported as out of range, but two are reported as a
    // duplicate.
    const Caso casi[] = {
        {{"05", "03", "03"}, "0025", 0, 0},            // the two 3s become neighbours, first of them
        {{""}, "0026", 0, 0},                          // one empty box sorts first
        {{"", ""}, "0025", 0, 0},
        {{"95"}, "0026", 19, 95},
        {{"90", "01"}, "", -1, 0},
        {{"40", "40"}, "0025", 17, 0},
    };
    for (const Caso& c : casi) {
        std::array<QString, 20> t;
        for (int i = 0; i < 20; ++i)
            t[i] = i < static_cast<int>(c.caselle.size()) ? c.caselle[i] : QString::number(21 + i);
        // Sorting goes by value, so an empty box, worth 0, comes first; the loop below checks the
        // order.
        OrdinaCaselle(t);
        std::array<int64_t, 20> v{};
        for (int i = 0; i < 20; ++i) {
            v[i] = ValoreCasella(t[i]);
            if (i > 0) {
                EXPECT_LE(v[i - 1], v[i]);
            }
        }
        // conValore is set exactly when the problem is an out-of-range value (text 0026), never
        // for a duplicate.
        const EsitoVerifica e = VerificaEstrazione(v);
        EXPECT_EQ(e.idTesto, c.id) << c.caselle.front().toStdString();
        EXPECT_EQ(e.casella, c.casella) << c.caselle.front().toStdString();
        EXPECT_EQ(e.valore, c.valore);
        EXPECT_EQ(e.conValore, c.id == "0026");
    }
}

TEST(Spoglio, VerificaIntervalloEOro)
{
    struct Intervallo { int64_t da, a; int colonne; QString id; };
    // The start must not exceed the end (0022) and must be at least 1 (0023), and the end must not
    // exceed the column count (0024). Equal ends, as in 10..10, pass.
    const Intervallo intervalli[] = {
        {5, 3, 10, "0022"}, {0, 3, 10, "0023"}, {1, 11, 10, "0024"}, {1, 10, 10, ""},
        {1, 1500000, 1500000, ""}, {1, 0, 0, "0022"}, {0, 0, 0, "0023"}, {10, 10, 10, ""},
    };
    for (const Intervallo& i : intervalli)
        EXPECT_EQ(VerificaIntervallo(i.da, i.a, i.colonne).idTesto, i.id) << i.da << ".." << i.a;

    // The drawn numbers are 45, 7 and 90..73.
    const auto estratti = estrazione({45, 7});
    struct Oro { int tipo, oro, doppio; EsitoVerifica::Campo campo; int64_t valore; };
    using K = EsitoVerifica::Campo;
    // Type 1 never tests gold. Type 2 reports a nonzero ORO number that was not drawn (33) and
    // ignores the second one; type 3 also reports an undrawn second number (34). A 0 skips the
    // test, and two equal drawn gold numbers pass.
    const Oro ori[] = {
        {1, 33, 34, K::Nessuno, 0}, {2, 33, 0, K::NumeroOro, 33}, {2, 0, 0, K::Nessuno, 0},
        {2, 45, 34, K::Nessuno, 0},     // Numero ORO play: the second gold number is not tested
        {3, 45, 34, K::DoppioOro, 34}, {3, 95, 7, K::NumeroOro, 95}, {3, 45, 45, K::Nessuno, 0},
        {3, 0, 7, K::Nessuno, 0},
    };
    for (const Oro& o : ori) {
        const EsitoVerifica e = VerificaOro(o.tipo, estratti, o.oro, o.doppio);
        EXPECT_EQ(e.campo, o.campo) << o.tipo << " " << o.oro << " " << o.doppio;
        EXPECT_EQ(e.valore, o.valore);
        EXPECT_EQ(e.idTesto, e.ok() ? QString() : QString("0026"));
    }
}

TEST(Spoglio, CategorieAttive)
{
    const TabellePremi t = tabelle();
    // Bit k set means a column with k hits pays.
    auto maschera = [](const std::array<bool, 11>& a) {
        int m = 0;
        for (int k = 0; k <= 10; ++k)
            m |= a[k] ? 1 << k : 0;
        return m;
    };
    // Type 1 with 10 numbers pays 0 and 5..10 hits; with 6 numbers, 3..6; with 1, one hit. Type 2
    // with 3 pays 0..3, type 3 with 10 pays every count, and a length of 11 pays none.
    EXPECT_EQ(maschera(CategorieAttive(1, 10, t)), 0b11111100001);
    EXPECT_EQ(maschera(CategorieAttive(1, 6, t)), 0b1111000);
    EXPECT_EQ(maschera(CategorieAttive(1, 1, t)), 0b10);
    EXPECT_EQ(maschera(CategorieAttive(2, 3, t)), 0b1111);
    EXPECT_EQ(maschera(CategorieAttive(3, 10, t)), 0b11111111111);
    EXPECT_EQ(maschera(CategorieAttive(3, 11, t)), 0);
}

// ---------------------------------------------------------------- the check

// An integral system of n numbers, h of them drawn: for every hit count j
// exactly C(h,j) x C(n-h,L-j) columns, and the winnings those counts give.
TEST(Spoglio, SistemaIntegraleControAllEstrazione)
{
    const TabellePremi t = tabelle();
    // 13 forecast numbers, 6 of them drawn, including both gold numbers, 24 and 69.
    const std::vector<int> pronostico = {3, 11, 17, 24, 30, 38, 41, 45, 52, 57, 60, 66, 69};
    const int n = static_cast<int>(pronostico.size());
    const std::vector<int> presi = {11, 24, 38, 52, 60, 69};   // drawn forecast numbers
    const int h = static_cast<int>(presi.size());
    ParametriSpoglio p;
    p.estratti = estrazione(presi);
    p.numeroOro = 24;
    p.doppioOro = 69;
    p.importoCentesimi = 250;

    for (int tipo = 1; tipo <= 3; ++tipo) {
        for (int l = 1; l <= 10; ++l) {
            Colonne.azzera();
            // Every L from 1 to 10 is run for each type, and the row count must be C(13, L).
            const int righe = sviluppaIntegrale(pronostico, l);
            ASSERT_EQ(righe, C(n, l));
            p.tipoGiocata = tipo;
            p.lunghezza = l;
            p.numeroColonne = righe;
            p.prima = 1;
            p.ultima = righe;
            RisultatoSpoglio r;
            ASSERT_TRUE(EseguiSpoglio(Colonne, t, p, r));

            int64_t totale = 0;
            int jMin = 10, jMax = 0;
            for (int j = 0; j <= 10; ++j) {
                // A column with j hits picks j of the 6 drawn numbers and L - j of the 7 not
                // drawn.
                const int64_t altri = C(n - h, l - j);
                EXPECT_EQ(r.colonnePerPunti[j], C(h, j) * altri) << "tipo " << tipo << " L " << l << " j " << j;
                // split by the gold numbers held: none, ORO only, Doppio only, both
                const int64_t perOro[4] = {C(h - 2, j) * altri, C(h - 2, j - 1) * altri, C(h - 2, j - 1) * altri,
                                           C(h - 2, j - 2) * altri};
                // The j hits hold 0, 1 or 2 of the gold numbers, the rest coming from the other 4
                // drawn. For L = 2 and j = 2 the split is 6, 4, 4 and 1, totalling C(6, 2) = 15.
                int64_t vincenti = 0;
                for (int o = 0; o < 4; ++o) {
                    // Bit 0 of o marks the ORO number held, bit 1 the second gold number held.
                    const int32_t premio = PremioUnitario(t, tipo, l, j, (o & 1) != 0, (o & 2) != 0);
                    vincenti += premio != 0 ? perOro[o] : 0;
                    totale += perOro[o] * premio * p.importoCentesimi;
                }
                EXPECT_EQ(static_cast<int64_t>(r.vincenti[j].size()), vincenti)
                    << "tipo " << tipo << " L " << l << " j " << j;
                // Winning columns are listed by ascending row number.
                EXPECT_TRUE(std::is_sorted(r.vincenti[j].begin(), r.vincenti[j].end()));
                // minPunti and maxPunti follow the hit counts that occur, whether they pay or not.
                if (C(h, j) * altri > 0) {
                    jMin = std::min(jMin, j);
                    jMax = std::max(jMax, j);
                }
            }
            EXPECT_EQ(r.totaleCentesimi, totale) << "tipo " << tipo << " L " << l;
            EXPECT_EQ(r.minPunti, jMin);
            EXPECT_EQ(r.maxPunti, jMax);
        }
    }
}

TEST(Spoglio, NumeriRipetutiContanoPerPosizione)
{
    const TabellePremi t = tabelle();
    // Type 1 at 100 cents pays 45 units for 3 hits and 2 for 2 hits, per the expected total.
    // Column 3 has one hit and column 5 none.
    scriviColonne({
        {5, 5, 7},    // both 5s count: 3 hits
        {5, 5, 9},    // 2 hits, holds the gold number twice
        {9, 0, 7},    // an empty position never hits
        {7, 9, 5},    // unsorted, distinct: 2 hits
        {9, 12, 14},
    });
    ParametriSpoglio p;
    p.estratti = estrazione({5, 7});
    p.numeroOro = 5;
    p.lunghezza = 3;
    p.importoCentesimi = 100;
    p.numeroColonne = 5;
    p.ultima = 5;
    RisultatoSpoglio r;

    p.tipoGiocata = 1;
    ASSERT_TRUE(EseguiSpoglio(Colonne, t, p, r));
    EXPECT_EQ(r.vincenti[3], (std::vector<int32_t>{1}));
    EXPECT_EQ(r.vincenti[2], (std::vector<int32_t>{2, 4}));
    EXPECT_EQ(r.colonnePerPunti[1], 1);
    EXPECT_EQ(r.colonnePerPunti[0], 1);
    EXPECT_EQ(r.totaleCentesimi, (45 + 2 + 2) * 100);
    EXPECT_EQ(r.maxPunti, 3);
    EXPECT_EQ(r.minPunti, 0);

    p.tipoGiocata = 2;   // columns 1, 2 and 4 hold the gold number: Numero ORO table
    // The same result object is reused, and the second run starts from fresh counts: vincenti[3]
    // holds one row, not two.
    ASSERT_TRUE(EseguiSpoglio(Colonne, t, p, r));
    EXPECT_EQ(r.vincenti[3], (std::vector<int32_t>{1}));
    EXPECT_EQ(r.vincenti[2], (std::vector<int32_t>{2, 4}));
    EXPECT_TRUE(r.vincenti[1].empty());   // column 3 holds no gold: Classico pays nothing for 1 of 3
    // With the gold number held, 3 hits pay 130 and 2 hits 25. Column 2, holding the gold twice,
    // is paid like column 4, so holding gold works as a flag, not a count.
    EXPECT_EQ(r.totaleCentesimi, (130 + 25 + 25) * 100);
}

TEST(Spoglio, IntervalloEdEventiOgniMille)
{
    const TabellePremi t = tabelle();
    // 3200 identical columns {1, 2}, each a 2-hit win paying 14 units.
    Colonne.azzera();
    for (int i = 1; i <= 3200; ++i)
        for (int k = 1; k <= 2; ++k)
            Colonne(i, k) = static_cast<uint8_t>(k);
    ParametriSpoglio p;
    p.estratti = estrazione({1, 2});
    p.lunghezza = 2;
    p.tipoGiocata = 1;
    p.importoCentesimi = 100;
    p.numeroColonne = 3200;

    struct Caso { int prima, ultima; int chiamate; int64_t esaminate; };
    // The callback runs once for each row that is a multiple of 1000 inside prima..ultima: 1..2500
    // meets 1000 and 2000, and 1500..3200 meets 2000 and 3000. An ultima beyond numeroColonne
    // stops at 3200, so 3000..9000 examines 201 columns.
    const Caso casi[] = {{1, 999, 0, 999}, {1, 2500, 2, 2500}, {1500, 3200, 2, 1701}, {3, 4, 0, 2},
                         {1000, 1000, 1, 1}, {3000, 9000, 1, 201}};
    for (const Caso& c : casi) {
        p.prima = c.prima;
        p.ultima = c.ultima;
        int chiamate = 0;
        RisultatoSpoglio r;
        ASSERT_TRUE(EseguiSpoglio(Colonne, t, p, r, [&] { ++chiamate; }));
        EXPECT_EQ(chiamate, c.chiamate) << c.prima << ".." << c.ultima;
        EXPECT_EQ(r.colonnePerPunti[2], c.esaminate);
        ASSERT_FALSE(r.vincenti[2].empty());
        EXPECT_EQ(r.vincenti[2].front(), c.prima);
        EXPECT_EQ(r.vincenti[2].back(), std::min(c.ultima, 3200));
        EXPECT_EQ(r.totaleCentesimi, c.esaminate * 14 * 100);
    }

    // A length of 11 makes EseguiSpoglio return false before counting anything.
    p.lunghezza = 11;
    RisultatoSpoglio r;
    EXPECT_FALSE(EseguiSpoglio(Colonne, t, p, r));
    EXPECT_EQ(r.colonnePerPunti[2], 0);
}

// Each column keeps its cents: three wins of 1.5 euro make 4.50, and a big
// system's total goes far past 32 bits.
TEST(Spoglio, ImportiEsattiInCentesimi)
{
    const TabellePremi t = tabelle();
    // Amounts become whole cents, so sums stay exact integers.
    EXPECT_EQ(ImportoInCentesimi(1.5f), 150);
    EXPECT_EQ(ImportoInCentesimi(2.5f), 250);
    EXPECT_EQ(ImportoInCentesimi(200.0f), 20000);

    // No column holds 70, and the padding 90..72 avoids 60..65, so all three columns have 0 hits.
    // That pays 1 unit for 7 numbers: 3 x 150 = 450.
    scriviColonne({{1, 60, 61, 62, 63, 64, 65}, {2, 60, 61, 62, 63, 64, 65}, {3, 60, 61, 62, 63, 64, 65}});
    ParametriSpoglio p;
    p.estratti = estrazione({70});
    p.lunghezza = 7;
    p.tipoGiocata = 1;
    p.importoCentesimi = ImportoInCentesimi(1.5f);
    p.numeroColonne = 3;
    p.ultima = 3;
    RisultatoSpoglio r;
    ASSERT_TRUE(EseguiSpoglio(Colonne, t, p, r));
    EXPECT_EQ(r.vincenti[0].size(), 3u);
    EXPECT_EQ(r.totaleCentesimi, 450);

    Colonne.azzera();
    std::vector<int> dieci = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    // 20 identical columns of 1..10 all hit 10. At 1,000,000 units and 20000 cents each, the total
    // is 4 x 10^11 cents.
    for (int i = 1; i <= 20; ++i)
        for (int k = 1; k <= 10; ++k)
            Colonne(i, k) = static_cast<uint8_t>(k);
    p.estratti = estrazione(dieci);
    p.lunghezza = 10;
    p.importoCentesimi = ImportoInCentesimi(200.0f);
    p.numeroColonne = p.ultima = 20;
    ASSERT_TRUE(EseguiSpoglio(Colonne, t, p, r));
    EXPECT_EQ(r.vincenti[10].size(), 20u);
    EXPECT_EQ(r.totaleCentesimi, int64_t(20) * 1000000 * 20000);
    EXPECT_GT(r.totaleCentesimi, int64_t(INT32_MAX) * 100);
}

TEST(Spoglio, FormatoDelTotale)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    struct Caso { int64_t centesimi; QString testo; };
    // Cents are shown with two decimals and locale grouping; 400000000000 checks that a 64-bit
    // total formats in full.
    const Caso casi[] = {{0, "0,00"}, {5, "0,05"}, {450, "4,50"}, {123456789, "1.234.567,89"},
                         {int64_t(400000000000), "4.000.000.000,00"}};
    for (const Caso& c : casi)
        EXPECT_EQ(FormattaTotale(c.centesimi, it), c.testo);
    EXPECT_EQ(FormattaTotale(123456, QLocale(QLocale::English, QLocale::UnitedStates)), "1,234.56");
}

}
