/*
 * Tests SpoglioEstrazioni, which checks a snapshot of the column table against a list of draws and
 * gives one result row per draw plus running totals and counters. It also covers the helpers that
 * turn rows into table cells, a CSV name and a gold-number message. fotografa writes a test system
 * into the global Colonne table and snapshots it with FotografaSistema, then spoglia runs the
 * check with a chosen thread count. The last test compares runs with 1, 5 and 0 threads against
 * riferimento, a direct per-draw reimplementation, over seeded random systems and draws.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <algorithm>
#include <random>
#include <vector>

#include "Corpo.h"
#include "SpoglioEstrazioni.h"
#include "TabellaPremi.h"

namespace {

// Copies at most 10 date characters and puts the numbers in Numeri from index 1. Numbers past the
// 20th are dropped, and gold numbers default to 0, meaning none.
Estrazione estrazione(const char* data, int numero, std::vector<int> numeri, int oro = 0, int doppio = 0)
{
    Estrazione e;
    for (int i = 0; i < 10 && data[i]; ++i)
        e.Data[static_cast<size_t>(i)] = data[i];
    e.Numero = static_cast<int16_t>(numero);
    for (size_t k = 0; k < numeri.size() && k < 20; ++k)
        e.Numeri[k + 1] = static_cast<uint8_t>(numeri[k]);
    e.Oro = static_cast<uint8_t>(oro);
    e.DoppioOro = static_cast<uint8_t>(doppio);
    return e;
}

std::vector<int> daA(int primo, int ultimo)
{
    std::vector<int> v;
    for (int n = primo; n <= ultimo; ++n)
        v.push_back(n);
    return v;
}

// A system as the tests describe it: columns, length, play type, stake in cents and forecast
// numbers.
struct Sistema_ {
    std::vector<std::vector<int>> colonne;
    int lunghezza = 0;
    int tipo = 1;
    int64_t importo = 100;
    std::vector<int> pronostico;
};

// Overwrites the global Colonne with the columns of s before taking the snapshot. The same amount
// is passed for both stake arguments, and the forecast goes into a zero-filled 90-slot array along
// with its count.
SistemaSpoglio fotografa(const Sistema_& s)
{
    Colonne.azzera();
    int i = 0;
    for (const auto& c : s.colonne) {
        ++i;
        for (size_t k = 0; k < c.size(); ++k)
            Colonne(i, static_cast<int>(k) + 1) = static_cast<uint8_t>(c[k]);
    }
    std::array<uint8_t, 90> pron{};
    for (size_t k = 0; k < s.pronostico.size(); ++k)
        pron[k] = static_cast<uint8_t>(s.pronostico[k]);
    return FotografaSistema(Colonne, i, s.lunghezza, s.tipo, s.importo, s.importo,
                            pron, static_cast<int>(s.pronostico.size()));
}

// Every L-combination of the numbers, in order.
std::vector<std::vector<int>> integrale(const std::vector<int>& numeri, int l)
{
    std::vector<std::vector<int>> tutte;
    std::vector<int> idx(static_cast<size_t>(l));
    for (int k = 0; k < l; ++k)
        idx[static_cast<size_t>(k)] = k;
    const int n = static_cast<int>(numeri.size());
    while (true) {
        std::vector<int> c;
        for (int k : idx)
            c.push_back(numeri[static_cast<size_t>(k)]);
        tutte.push_back(c);
        int i = l - 1;
        while (i >= 0 && idx[static_cast<size_t>(i)] == n - l + i)
            --i;
        if (i < 0)
            break;
        ++idx[static_cast<size_t>(i)];
        for (int j = i + 1; j < l; ++j)
            idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j - 1)] + 1;
    }
    return tutte;
}

TabellePremi tabelle()
{
    TabellePremi t;
    CaricaTabellePremi(10, t);
    return t;
}

// thread is passed through unchanged; the tests use 1, 5 and 0.
RisultatoSpoglioEstrazioni spoglia(const SistemaSpoglio& s, const std::vector<Estrazione>& e, int thread = 1)
{
    RisultatoSpoglioEstrazioni r;
    SpoglioEstrazioni(s, tabelle(), e, r, thread);
    return r;
}

const QLocale IT(QLocale::Italian, QLocale::Italy);

// The check's examples, one draw each.
struct CasoRiga {
    const char* nome;
    Sistema_ sistema;
    Estrazione estrazione;
    RigaSpoglioEstrazioni atteso;
};

TEST(SpoglioEstrazioni, RigheDegliEsempi)
{
    // Builds an expected row; vinc pairs a hit count with its number of winning columns.
    auto riga = [](int base, int max, int min, bool o1, bool o2, std::vector<std::pair<int, int64_t>> vinc,
                   int64_t vinto) {
        RigaSpoglioEstrazioni r;
        r.base = base, r.max = max, r.min = min, r.oro1 = o1, r.oro2 = o2, r.vintoCentesimi = vinto;
        for (auto [h, n] : vinc)
            r.vincenti[static_cast<size_t>(h)] = n;
        return r;
    };
    const CasoRiga casi[] = {
        // forecast 1 2 3 4 50 by twos: 6 pairs of drawn numbers (one both gold: 250,
        // four one gold: 70 each, one none: 14), 4 pairs with 50 (two with a gold: 25 each)
        {"doppio oro", {integrale({1, 2, 3, 4, 50}, 2), 2, 3, 100, {1, 2, 3, 4, 50}},
         estrazione("01/02/2020", 1, daA(1, 20), 1, 2), riga(4, 2, 1, true, true, {{2, 6}, {1, 2}}, 59400)},
        // the same in a Classico play: only the gold flags remain
        {"classico", {integrale({1, 2, 3, 4, 50}, 2), 2, 1, 100, {1, 2, 3, 4, 50}},
         estrazione("01/02/2020", 1, daA(1, 20), 1, 2), riga(4, 2, 1, true, true, {{2, 6}}, 6 * 1400)},
        // three columns paying 1 per unit at 1.50: exactly 4.50
        {"importo 1,50", {{{1, 2, 30, 31}, {3, 4, 32, 33}, {5, 6, 34, 35}}, 4, 1, 150, {}},
         estrazione("01/02/2020", 0, daA(1, 20)), riga(0, 2, 2, false, false, {{2, 3}}, 450)},
        // a repeated number counts at each position
        {"numero ripetuto", {{{7, 7}, {7, 30}}, 2, 1, 100, {}}, estrazione("01/02/2020", 0, daA(1, 20)),
         riga(0, 2, 1, false, false, {{2, 1}}, 1400)},
        // a second gold number alone pays from the Numero ORO table
        {"solo doppio oro", {{{2, 50}}, 2, 3, 100, {}}, estrazione("01/02/2020", 0, daA(1, 20), 1, 2),
         riga(0, 1, 1, false, true, {{1, 1}}, 2500)},
        // no columns: Max 0, Min 10, nothing won
        {"nessuna colonna", {{}, 5, 1, 100, {3, 99}}, estrazione("01/02/2020", 0, daA(1, 20)),
         riga(1, 0, 10, false, false, {}, 0)},
    };
    // Each case is checked twice: with SpoglioEstrazione on the single draw, and with
    // SpoglioEstrazioni on a one-draw list, which must give the same row.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto s = fotografa(c.sistema);
        // base counts the forecast numbers drawn: 1, 2, 3 and 4 in the first cases, and only 3 of
        // {3, 99}.
        EXPECT_EQ(SpoglioEstrazione(s, PremiSpoglio(s, tabelle()), c.estrazione), c.atteso);
        const auto r = spoglia(s, {c.estrazione});
        ASSERT_EQ(r.righe.size(), 1u);
        EXPECT_EQ(r.righe[0], c.atteso);
    }
}

TEST(SpoglioEstrazioni, CelleDellaRigaEDeiTotali)
{
    // Forecast 1, 2, 3, 4, 50 by twos in a type 3 play at 100 cents, checked against 1..20 with
    // gold 1 and 2, then against 3..22 with gold 3 and 4.
    const auto s = fotografa({integrale({1, 2, 3, 4, 50}, 2), 2, 3, 100, {1, 2, 3, 4, 50}});
    const std::vector<Estrazione> e{estrazione("01/02/2020", 7, daA(1, 20), 1, 2),
                                    estrazione("02/02/2020", 0, daA(3, 22), 3, 4)};
    const auto r = spoglia(s, e);
    EXPECT_EQ(IntestazioneSpoglioEstrazioni().join(u'|'),
              "Date |Estr. |Col |Base|Max|Min|Oro1|Oro2|Pt.10|Pt.9|Pt.8|Pt.7|Pt.6|Pt.5|Pt.4|Pt.3|Pt.2|Pt.1|Pt.0|Euro");
    // A row lists the date, the draw number, the 20 numbers zero-padded and joined by dots, then
    // base, max and min, the gold labels, winning counts from 10 hits down to 0, and the amount in
    // euro.
    EXPECT_EQ(CelleSpoglioEstrazione(e[0], r.righe[0], IT).join(u'|'),
              "01/02/2020|7|01.02.03.04.05.06.07.08.09.10.11.12.13.14.15.16.17.18.19.20|4|2|1|Oro1|Oro2"
              "|0|0|0|0|0|0|0|0|6|2|0|594,00");
    // the second draw: 3 and 4 drawn and gold, 1 and 2 not: {3,4} both gold 250,
    // {1,3} {1,4} {2,3} {2,4} one gold with one hit 25 each, {3,50} {4,50} 25 each
    EXPECT_EQ(r.righe[1].vintoCentesimi, 25000 + 6 * 2500);
    // Base and max are the largest seen (4 and 2), and min the smallest, 0 from {1, 2} on the
    // second draw. Oro1 and Oro2 count rows; 2 hits total 6 + 1 = 7, 1 hit 2 + 6 = 8, and the
    // amount is 594 + 400 = 994 euro.
    EXPECT_EQ(CelleTotaliSpoglioEstrazioni(r, IT).join(u'|'),
              "TOTALE|||4|2|0|2|2|0|0|0|0|0|0|0|0|7|8|0|994,00");
    // Played counts every column in every draw: 2 x 10 x 100 cents.
    EXPECT_EQ(r.totGiocatoCentesimi, 2 * 10 * 100);
    EXPECT_EQ(r.nEstrazioni, 2);
}

TEST(SpoglioEstrazioni, SommeEsatteInCentesimi)
{
    // stake 1.50, Classico, 3 columns, 3 draws: 13.50 played, not a running rounded sum
    const auto s = fotografa({{{1, 2, 30, 31}, {3, 4, 32, 33}, {5, 6, 34, 35}}, 4, 1, 150, {}});
    // Each column hits 2 of 4 and pays 1 unit, so won equals played: 3 draws x 3 columns x 150.
    const std::vector<Estrazione> e(3, estrazione("01/02/2020", 0, daA(1, 20)));
    const auto r = spoglia(s, e);
    EXPECT_EQ(r.totGiocatoCentesimi, 1350);
    EXPECT_EQ(r.totVintoCentesimi, 1350);

    // C(20,10) columns all hit 10 on two draws: 2 x 184,756 x 1,000,000 euro, beyond 32 bits
    const auto grande = fotografa({integrale(daA(1, 20), 10), 10, 1, 100, {}});
    // Thread count 0 on 184,756 columns; totals are compared with 64-bit products.
    const auto g = spoglia(grande, std::vector<Estrazione>(2, estrazione("01/02/2020", 0, daA(1, 20))), 0);
    EXPECT_EQ(g.contatori[10], 2 * 184756);
    EXPECT_EQ(g.righe[0].vintoCentesimi, int64_t(184756) * 1000000 * 100);
    EXPECT_EQ(g.totVintoCentesimi, int64_t(2) * 184756 * 1000000 * 100);
    EXPECT_EQ(g.totGiocatoCentesimi, int64_t(2) * 184756 * 100);
    EXPECT_EQ(CelleTotaliSpoglioEstrazioni(g, IT).last(), "369.512.000.000,00");
}

TEST(SpoglioEstrazioni, IntervalloVuoto)
{
    const auto s = fotografa({{{1, 2}}, 2, 1, 100, {}});
    const auto r = spoglia(s, {});
    EXPECT_TRUE(r.righe.empty());
    EXPECT_EQ(r.nEstrazioni, 0);
    EXPECT_EQ(r.totGiocatoCentesimi, 0);
    // With no draws, the totals row keeps min at its starting 10 and every count at 0.
    EXPECT_EQ(CelleTotaliSpoglioEstrazioni(r, IT).join(u'|'), "TOTALE|||0|0|10|0|0|0|0|0|0|0|0|0|0|0|0|0|0,00");
}

TEST(SpoglioEstrazioni, OroNonEstrattoLasciaLaRigaVuota)
{
    // Type 2, with gold 1, then 45 and 46, the last two not among the drawn 1..20.
    const auto s = fotografa({{{1, 2}, {45, 3}}, 2, 2, 100, {1}});
    const std::vector<Estrazione> e{estrazione("01/02/2020", 0, daA(1, 20), 1),
                                    estrazione("02/02/2020", 0, daA(1, 20), 45),
                                    estrazione("03/02/2020", 0, daA(1, 20), 46)};
    // Rows with an undrawn gold number are marked invalid and add no winnings, yet still count as
    // draws played. primaOroMancante is the 0-based index of the first one, here 1.
    const auto r = spoglia(s, e);
    EXPECT_TRUE(r.righe[0].valida);
    EXPECT_FALSE(r.righe[1].valida);
    EXPECT_FALSE(r.righe[2].valida);
    // An invalid row yields only empty cells.
    EXPECT_EQ(CelleSpoglioEstrazione(e[1], r.righe[1], IT).join(QString()), QString());
    EXPECT_EQ(r.nEstrazioni, 3);
    EXPECT_EQ(r.totGiocatoCentesimi, 3 * 2 * 100);
    EXPECT_EQ(r.totVintoCentesimi, r.righe[0].vintoCentesimi);
    EXPECT_EQ(r.oroMancanti, 2);
    EXPECT_EQ(r.primaOroMancante, 1);
    // The message quotes the gold number and date of the first such draw, and how many there were.
    const QString m = MessaggioOroMancante(r, e, 2);
    EXPECT_TRUE(m.contains("Numero ORO [45] del 02/02/2020")) << m.toStdString();
    EXPECT_TRUE(m.contains("2 estrazioni così")) << m.toStdString();
    // a Classico play never tests the gold numbers
    const auto c = fotografa({{{1, 2}}, 2, 1, 100, {}});
    EXPECT_EQ(spoglia(c, e).oroMancanti, 0);
    EXPECT_EQ(MessaggioOroMancante(spoglia(c, e), e, 1), QString());
}

TEST(SpoglioEstrazioni, NomeDelFileCsv)
{
    // The title keeps its base name with the extension replaced by .csv, so '../a/b\\c.qsf'
    // becomes abc.csv; an empty title falls back to sistema.csv.
    const std::pair<QString, QString> casi[] = {
        {"prova.qsf", "prova.csv"}, {"colonne.txt", "colonne.csv"}, {"../a/b\\c.qsf", "abc.csv"}, {"", "sistema.csv"}};
    for (const auto& [titolo, atteso] : casi)
        EXPECT_EQ(NomeCsvSistema(titolo), atteso) << titolo.toStdString();
}

// ---------------------------------------------------------------- differential

// The check as written for one draw at a time: 90 flags, every position.
RisultatoSpoglioEstrazioni riferimento(const Sistema_& s, const std::vector<Estrazione>& estrazioni)
{
    const TabellePremi t = tabelle();
    RisultatoSpoglioEstrazioni r;
    r.azzera();
    // Each draw is checked on its own: mark its numbers, decide validity, then score every column
    // position by position.
    for (size_t d = 0; d < estrazioni.size(); ++d) {
        const Estrazione& e = estrazioni[d];
        // 256 flags, so any uint8_t number, gold or column value indexes inside the array; numbers
        // outside 1..90 are never marked.
        bool segnato[256] = {};
        for (int i = 1; i <= 20; ++i)
            if (e.Numeri[static_cast<size_t>(i)] >= 1 && e.Numeri[static_cast<size_t>(i)] <= 90)
                segnato[e.Numeri[static_cast<size_t>(i)]] = true;
        RigaSpoglioEstrazioni riga;
        // A nonzero ORO number not drawn voids the row for types 2 and 3; a nonzero second gold
        // number not drawn voids it for type 3 only.
        if ((s.tipo >= 2 && e.Oro != 0 && !segnato[e.Oro]) || (s.tipo == 3 && e.DoppioOro != 0 && !segnato[e.DoppioOro])) {
            riga.valida = false;
            if (r.oroMancanti++ == 0)
                r.primaOroMancante = static_cast<int>(d);
        } else {
            for (int n : s.pronostico)
                riga.base += segnato[n] ? 1 : 0;
            for (const auto& c : s.colonne) {
                int h = 0;
                bool oro = false, doppio = false;
                // Hits are counted per position up to lunghezza, so a repeated drawn number counts
                // each time, while holding gold is a flag.
                for (int k = 0; k < s.lunghezza; ++k) {
                    const int n = c[static_cast<size_t>(k)];
                    if (segnato[n]) {
                        ++h;
                        oro |= n == e.Oro;
                        doppio |= n == e.DoppioOro;
                    }
                }
                riga.oro1 |= oro;
                riga.oro2 |= doppio;
                // Only paying columns are counted in vincenti and add premio x stake, but max and
                // min follow every column.
                const int64_t premio = PremioUnitario(t, s.tipo, s.lunghezza, h, oro, doppio);
                if (premio != 0) {
                    ++riga.vincenti[static_cast<size_t>(h)];
                    riga.vintoCentesimi += premio * s.importo;
                }
                riga.max = std::max(riga.max, h);
                riga.min = std::min(riga.min, h);
            }
            for (int h = 0; h <= 10; ++h)
                r.contatori[static_cast<size_t>(h)] += riga.vincenti[static_cast<size_t>(h)];
            // Counters 0..10 sum the winning columns, 11 and 12 count rows holding the second and
            // first gold, 13 and 15 keep the largest base and max, and 14 the smallest min.
            r.contatori[13] = std::max<int64_t>(r.contatori[13], riga.base);
            r.contatori[14] = std::min<int64_t>(r.contatori[14], riga.min);
            r.contatori[15] = std::max<int64_t>(r.contatori[15], riga.max);
            r.contatori[12] += riga.oro1;
            r.contatori[11] += riga.oro2;
            r.totVintoCentesimi += riga.vintoCentesimi;
        }
        r.righe.push_back(riga);
        // Played is added for every draw, valid or not.
        r.totGiocatoCentesimi += static_cast<int64_t>(s.colonne.size()) * s.importo;
        ++r.nEstrazioni;
    }
    return r;
}

TEST(SpoglioEstrazioni, ParalleloComeSequenziale)
{
    // A fixed seed, so every run builds the same systems and draws.
    std::mt19937 g(2024);
    // many draws and few columns, and few draws against enough columns to be sliced
    const std::pair<int, int> forme[] = {{300, 500}, {3, 100000}, {70, 20000}, {1, 1}};
    for (int giro = 0; giro < 12; ++giro) {
        const auto [nEstr, nCol] = forme[giro % 4];
        Sistema_ s;
        s.lunghezza = 1 + static_cast<int>(g() % 10);
        s.tipo = 1 + static_cast<int>(g() % 3);
        s.importo = (giro % 2) ? 150 : 100;
        for (int n = 1; n <= 30; ++n)
            s.pronostico.push_back(n);
        for (int c = 0; c < nCol; ++c) {
            std::vector<int> col;
            for (int k = 0; k < s.lunghezza; ++k)
                // drawn mostly from 1..30 so many hits occur; now and then a repeat
                col.push_back(g() % 50 == 0 && k > 0 ? col[0] : 1 + static_cast<int>(g() % 30));
            // Two thirds of the columns are sorted, deduplicated and topped up with 31, 32, ...
            // back to the length; the rest keep their order and any repeats.
            if (g() % 3 != 0) {
                std::sort(col.begin(), col.end());
                col.erase(std::unique(col.begin(), col.end()), col.end());
                for (int n = 31; static_cast<int>(col.size()) < s.lunghezza; ++n)
                    col.push_back(n);
            }
            s.colonne.push_back(col);
        }
        std::vector<Estrazione> estr;
        for (int d = 0; d < nEstr; ++d) {
            // Shuffling only the first 40 and keeping 20 makes the drawn numbers come from 1..40.
            std::vector<int> tutti = daA(1, 90);
            std::shuffle(tutti.begin(), tutti.begin() + 40, g);
            tutti.resize(20);
            // One draw in ten gets a gold number from 80..89, never drawn, which voids the row for
            // types 2 and 3. One in ten has no second gold number.
            const int oro = g() % 10 == 0 ? 80 + static_cast<int>(g() % 10) : tutti[g() % 20];
            const int doppio = g() % 10 == 0 ? 0 : tutti[g() % 20];
            estr.push_back(estrazione("01/01/2021", d + 1, tutti, oro, doppio));
        }
        SCOPED_TRACE(giro);
        const auto atteso = riferimento(s, estr);
        const auto foto = fotografa(s);
        // The result must match the reference exactly for 1, 5 and 0 threads.
        EXPECT_EQ(spoglia(foto, estr, 1), atteso);
        EXPECT_EQ(spoglia(foto, estr, 5), atteso);
        EXPECT_EQ(spoglia(foto, estr, 0), atteso);
    }
}

}
