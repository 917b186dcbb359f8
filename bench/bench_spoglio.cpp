/*
 * Benchmarks the single-draw check of one table of 4,000,000 ten-number columns, timing the
 * engine's EseguiSpoglio against a local position-by-position loop. Both share one parameter set,
 * built once on first use, which also fills the global column table. The engine's result is
 * compared with the loop's before it is timed, so a mismatch skips the benchmark instead of
 * reporting a speed.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>

#include "Corpo.h"
#include "DatiBench.h"
#include "Spoglio.h"
#include "TabellaPremi.h"

// The single-draw check over a full table of 4,000,000 columns of 10:
// 128-bit masks and popcount against the straightforward loop over the
// positions with a table of 90 drawn flags.
namespace {

constexpr int RIGHE = 4000000;
constexpr int L = 10;

const ParametriSpoglio& parametri()
{
    // Built once in a function-local static, so the 4,000,000-row table is filled only on the
    // first call, whichever benchmark runs first.
    static const ParametriSpoglio p = [] {
        ColonneDalPronostico(RIGHE, L);
        LunghezzaColonna = L;
        Sistema.NumeroColonne = RIGHE;
        ParametriSpoglio q;
        for (int i = 0; i < 20; ++i)
            q.estratti[i] = static_cast<uint8_t>(1 + i * 3);   // 10 of them in the forecast 1..30
        // Both special numbers are among the drawn ones (4 = 1 + 1·3, 10 = 1 + 3·3), so the oro
        // and doppio paths are exercised on columns that also score a hit.
        q.numeroOro = 4;
        q.doppioOro = 10;
        q.tipoGiocata = 3;
        q.lunghezza = L;
        q.importoCentesimi = 150;
        q.numeroColonne = RIGHE;
        q.prima = 1;
        q.ultima = RIGHE;
        return q;
    }();
    return p;
}

const TabellePremi& tabelle()
{
    return TabelleBench<L>();
}

void riferimento(const ParametriSpoglio& p, RisultatoSpoglio& r)
{
    r.azzera();
    bool estratto[91] = {};
    for (uint8_t n : p.estratti)
        estratto[n] = true;
    for (int c = p.prima; c <= p.ultima; ++c) {
        int h = 0;
        bool oro = false, doppio = false;
        for (int k = 1; k <= p.lunghezza; ++k) {
            const uint8_t n = Colonne(c, k);
            // The bound keeps the index inside the 91-entry flag table for any byte a column might
            // hold.
            if (n <= 90 && estratto[n])
                ++h;
            if (p.numeroOro != 0 && n == p.numeroOro)
                oro = true;
            if (p.doppioOro != 0 && n == p.doppioOro)
                doppio = true;
        }
        const int32_t premio = PremioUnitario(tabelle(), p.tipoGiocata, p.lunghezza, h, oro, doppio);
        if (premio != 0) {
            // Only columns with a non-zero prize are listed; every column, winning or not, is
            // counted by its hit count below.
            r.vincenti[h].push_back(c);
            r.totaleCentesimi += int64_t(premio) * p.importoCentesimi;
        }
        ++r.colonnePerPunti[h];
        r.maxPunti = std::max(r.maxPunti, h);
        r.minPunti = std::min(r.minPunti, h);
    }
}

bool uguali(const RisultatoSpoglio& a, const RisultatoSpoglio& b)
{
    return a.vincenti == b.vincenti && a.colonnePerPunti == b.colonnePerPunti && a.maxPunti == b.maxPunti
           && a.minPunti == b.minPunti && a.totaleCentesimi == b.totaleCentesimi;
}

void BM_SpoglioRiferimento(benchmark::State& s)
{
    const ParametriSpoglio& p = parametri();
    RisultatoSpoglio r;
    for (auto _ : s) {
        riferimento(p, r);
        benchmark::DoNotOptimize(r.totaleCentesimi);
    }
    s.SetItemsProcessed(s.iterations() * RIGHE);
}

void BM_Spoglio(benchmark::State& s)
{
    const ParametriSpoglio& p = parametri();
    RisultatoSpoglio atteso, r;
    riferimento(p, atteso);
    EseguiSpoglio(Colonne, tabelle(), p, r);
    // Checked once, outside the timed loop: a differing winner list, count, extreme or total stops
    // the run with an error.
    if (!uguali(atteso, r)) {
        s.SkipWithError("results differ from the reference");
        return;
    }
    // the window's event hook runs at every thousandth column
    int eventi = 0;
    for (auto _ : s) {
        EseguiSpoglio(Colonne, tabelle(), p, r, [&] { ++eventi; });
        benchmark::DoNotOptimize(r.totaleCentesimi);
    }
    benchmark::DoNotOptimize(eventi);
    s.SetItemsProcessed(s.iterations() * RIGHE);
}

}

BENCHMARK(BM_SpoglioRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spoglio)->Unit(benchmark::kMillisecond);
