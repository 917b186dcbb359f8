/*
 * Checks VerificaSistema, which scores every probe column against every reference column and fills
 * a RisultatoVerifica. The fixed cases compare the whole text grid built from
 * IntestazioneVerifica, CelleVerifica and CelleTotaliVerifica, once with one thread and once with
 * a thread count of 0. A random test compares the raw counts with riferimento, a plain sequential
 * model, for thread counts 1, 3 and 0. Columns are built with colonna, which fills positions from
 * 1, so index 0 of Numeri is never used here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "VerificaSistemi.h"

namespace {

// Numbers go to positions 1..n in order and Quanti is n. Min starts at 255 so the first number
// replaces it; an empty list gives Quanti 0 with Min left at 255.
ColonnaTxt colonna(const std::vector<int>& numeri)
{
    ColonnaTxt c;
    c.Min = 255;
    for (size_t k = 0; k < numeri.size(); ++k) {
        c.Numeri[k + 1] = static_cast<uint8_t>(numeri[k]);
        c.Min = std::min<uint8_t>(c.Min, static_cast<uint8_t>(numeri[k]));
        c.Max = std::max<uint8_t>(c.Max, static_cast<uint8_t>(numeri[k]));
    }
    c.Quanti = static_cast<uint8_t>(numeri.size());
    return c;
}

// Inclusive range: daA(1, 20) gives the twenty numbers 1..20, and primo greater than ultimo gives
// an empty vector.
std::vector<int> daA(int primo, int ultimo)
{
    std::vector<int> v;
    for (int n = primo; n <= ultimo; ++n)
        v.push_back(n);
    return v;
}

// The grid's rows as text, header and TOT included.
QStringList righe(const std::vector<ColonnaTxt>& rif, const std::vector<ColonnaTxt>& sonde, int thread = 1)
{
    RisultatoVerifica r;
    EXPECT_TRUE(VerificaSistema(rif, sonde, r, thread));
    QStringList t{IntestazioneVerifica(r.lunghezza).join(u'|')};
    // Row i is rendered with sonde[i], so the result must have exactly one row per probe. A failed
    // check is only marked by the EXPECT, and the grid is still built.
    for (int64_t i = 0; i < r.righe; ++i)
        t << CelleVerifica(r, i, sonde[static_cast<size_t>(i)]).join(u'|');
    t << CelleTotaliVerifica(r).join(u'|');
    return t;
}

struct Caso {
    const char* nome;
    std::vector<ColonnaTxt> riferimento, sonde;
    QStringList atteso;
};

TEST(VerificaSistemi, EsempiComeTabella)
{
    // In the first case the probe 1..20 hits the three references 6, 3 and 0 times, giving Max 6,
    // Min 0 and one count each under Pt.6, Pt.3 and Pt.0. The probe 41..60 hits only 50 and 60 of
    // the second reference. TOT sums the counts and takes the largest Max and the smallest Min.
    const Caso casi[] = {
        {"tre colonne di 6 contro due estrazioni",
         {colonna({1, 2, 3, 4, 5, 6}), colonna({1, 2, 3, 40, 50, 60}), colonna({70, 71, 72, 73, 74, 75})},
         {colonna(daA(1, 20)), colonna(daA(41, 60))},
         {"N.|Col |Max|Min|Pt.6|Pt.5|Pt.4|Pt.3|Pt.2|Pt.1|Pt.0",
          "1|01-02-03-04-05-06-07-08-09-10-11-12-13-14-15-16-17-18-19-20|6|0|1|0|0|1|0|0|1",
          "2|41-42-43-44-45-46-47-48-49-50-51-52-53-54-55-56-57-58-59-60|2|0|0|0|0|0|1|0|2",
          "TOT||6|0|1|0|0|1|1|0|3"}},
        // a repeated number counts at each position
        {"numero ripetuto", {colonna({7, 7, 8})}, {colonna({7})},
         {"N.|Col |Max|Min|Pt.3|Pt.2|Pt.1|Pt.0", "1|07|2|2|0|1|0|0", "TOT||2|2|0|1|0|0"}},
        // a shorter reference column misses positions, a longer one counts on its first L
        {"colonna corta", {colonna({1, 2, 3, 4}), colonna({1, 2}), colonna({1, 2, 3, 4, 5, 6})}, {colonna(daA(1, 6))},
         {"N.|Col |Max|Min|Pt.4|Pt.3|Pt.2|Pt.1|Pt.0", "1|01-02-03-04-05-06|4|2|2|0|1|0|0", "TOT||4|2|2|0|1|0|0"}},
        // an empty reference file is one column without numbers
        {"riferimento vuoto", {ColonnaTxt{}}, {colonna({1, 2}), colonna({3})},
         {"N.|Col |Max|Min|Pt.0", "1|01-02|0|0|1", "2|03|0|0|1", "TOT||0|0|2"}},
        // numbers outside 1..90 mark and hit nothing; a bad line read as zeros shows no numbers
        {"numeri fuori intervallo", {colonna({91, 200, 5}), colonna({5, 6, 0})}, {colonna({200, 5, 91}), ColonnaTxt{}},
         {"N.|Col |Max|Min|Pt.3|Pt.2|Pt.1|Pt.0", "1|200-05-91|1|1|0|0|2|0", "2||0|0|0|0|0|2", "TOT||1|0|0|0|2|2"}},
    };
    // Each case must render the same with one thread and with a thread count of 0.
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(righe(c.riferimento, c.sonde), c.atteso);
        EXPECT_EQ(righe(c.riferimento, c.sonde, 0), c.atteso);
    }
}

TEST(VerificaSistemi, FileNonCaricato)
{
    RisultatoVerifica r;
    // Either side empty makes VerificaSistema return false, and the result is left with no rows.
    EXPECT_FALSE(VerificaSistema({colonna({1})}, {}, r));
    EXPECT_FALSE(VerificaSistema({}, {colonna({1})}, r));
    EXPECT_EQ(r.righe, 0);
}

// The comparison as written: 90 flags per probe, every reference position.
RisultatoVerifica riferimento(const std::vector<ColonnaTxt>& rif, const std::vector<ColonnaTxt>& sonde)
{
    // Each probe's row in valori holds L + 3 values: the number of references with 0..L hits, then
    // the fewest hits at L + 1 and the most at L + 2. totali has the same layout: it sums the
    // counts over probes and keeps the overall minimum and maximum. L comes from the first
    // reference only.
    RisultatoVerifica r;
    r.lunghezza = rif[0].Quanti;
    const int L = r.lunghezza;
    r.righe = static_cast<int64_t>(sonde.size());
    r.totali.assign(static_cast<size_t>(L + 3), 0);
    int64_t massimo = 0, minimo = 255;
    for (const ColonnaTxt& x : sonde) {
        // Index 0 and anything outside 1..90 are never marked, so zeros and numbers such as 200
        // cannot hit.
        bool segnato[91] = {};
        for (int k = 1; k <= x.Quanti; ++k)
            if (x.Numeri[static_cast<size_t>(k)] >= 1 && x.Numeri[static_cast<size_t>(k)] <= 90)
                segnato[x.Numeri[static_cast<size_t>(k)]] = true;
        std::vector<uint32_t> v(static_cast<size_t>(L + 3), 0);
        int mn = 255, mx = 0;
        for (const ColonnaTxt& c : rif) {
            int h = 0;
            // Only the first L positions count, so h never exceeds L and always indexes a valid
            // count slot. Positions past a shorter reference's Quanti hit only if they hold a
            // marked number.
            for (int k = 1; k <= L; ++k) {
                const int n = c.Numeri[static_cast<size_t>(k)];
                h += (n >= 1 && n <= 90 && segnato[n]) ? 1 : 0;
            }
            ++v[static_cast<size_t>(h)];
            mn = std::min(mn, h);
            mx = std::max(mx, h);
        }
        v[static_cast<size_t>(L + 1)] = static_cast<uint32_t>(mn);
        v[static_cast<size_t>(L + 2)] = static_cast<uint32_t>(mx);
        for (int h = 0; h <= L; ++h)
            r.totali[static_cast<size_t>(h)] += v[static_cast<size_t>(h)];
        minimo = std::min<int64_t>(minimo, mn);
        massimo = std::max<int64_t>(massimo, mx);
        r.valori.insert(r.valori.end(), v.begin(), v.end());
    }
    r.totali[static_cast<size_t>(L + 1)] = minimo;
    r.totali[static_cast<size_t>(L + 2)] = massimo;
    return r;
}

void confronta(const RisultatoVerifica& a, const RisultatoVerifica& b)
{
    EXPECT_EQ(a.lunghezza, b.lunghezza);
    EXPECT_EQ(a.righe, b.righe);
    EXPECT_EQ(a.valori, b.valori);
    EXPECT_EQ(a.totali, b.totali);
}

TEST(VerificaSistemi, ParallelaComeSequenziale)
{
    // A fixed seed keeps the random columns the same on every run.
    std::mt19937 g(99);
    // many probes and few references, and few probes against enough references to be sliced
    const std::pair<int, int> forme[] = {{200, 3000}, {100000, 3}, {1, 1}, {40000, 70}};
    // Eight rounds go twice through the four shapes, each time with fresh random lengths and
    // numbers.
    for (int giro = 0; giro < 8; ++giro) {
        const auto [nRif, nSonde] = forme[giro % 4];
        const int L = 1 + static_cast<int>(g() % 25);
        auto casuale = [&](int lunghezza) {
            std::vector<int> v;
            for (int k = 0; k < lunghezza; ++k) {
                // With t in 0..99: t 0 repeats the column's first number (never at position 0), t
                // 1 gives 0, t 2 gives a number in 91..255, and the other 97 values give 1..40.
                const unsigned t = g() % 100;
                // mostly 1..40 so hits occur; now and then a repeat, a 0 or a number above 90
                v.push_back(t == 0 && k > 0 ? v[0] : t == 1 ? 0 : t == 2 ? 91 + static_cast<int>(g() % 165)
                                                                  : 1 + static_cast<int>(g() % 40));
            }
            return colonna(v);
        };
        std::vector<ColonnaTxt> rif, sonde;
        for (int i = 0; i < nRif; ++i)
            rif.push_back(casuale(i == 0 ? L : 1 + static_cast<int>(g() % 25)));
        for (int i = 0; i < nSonde; ++i)
            sonde.push_back(casuale(1 + static_cast<int>(g() % 25)));
        SCOPED_TRACE(giro);
        const RisultatoVerifica atteso = riferimento(rif, sonde);
        // Each thread count must produce exactly the model's counts and totals.
        for (int thread : {1, 3, 0}) {
            RisultatoVerifica r;
            ASSERT_TRUE(VerificaSistema(rif, sonde, r, thread));
            confronta(r, atteso);
        }
    }
}

}
