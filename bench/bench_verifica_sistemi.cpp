/*
 * Times two ways of counting, for every probe column, how many reference columns share each number
 * of hits with it, and reports column pairs per second. colonne builds fixed-seed test columns and
 * riferimento is the plain per-pair loop. somma reduces a RisultatoVerifica to the same checksum,
 * and BM_Verifica checks VerificaSistema against riferimento before timing it.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <thread>

#include "VerificaSistemi.h"

// The comparison of two text systems: column pairs per second of the blocked
// masks (one core, then every core) against the straightforward loop over
// the reference's positions with 90 flags per probe, in the same binary.
// Compare the items_per_second.
namespace {

// Only the first 40 slots of tutti are ever shuffled, so they stay a permutation of 1..40 and each
// column gets distinct numbers from 1..40 in Numeri[1..lunghezza], which needs lunghezza <= 40. A
// fixed seed gives fixed columns, so both benchmarks' probes start with the same 1,000.
std::vector<ColonnaTxt> colonne(int quante, int lunghezza, uint64_t seme)
{
    std::mt19937_64 g(seme);
    std::array<int, 90> tutti{};
    std::iota(tutti.begin(), tutti.end(), 1);
    std::vector<ColonnaTxt> v(static_cast<size_t>(quante));
    for (auto& c : v) {
        std::shuffle(tutti.begin(), tutti.begin() + 40, g);
        for (int k = 1; k <= lunghezza; ++k)
            c.Numeri[static_cast<size_t>(k)] = static_cast<uint8_t>(tutti[static_cast<size_t>(k - 1)]);
        c.Quanti = static_cast<uint8_t>(lunghezza);
    }
    return v;
}

// The result is the sum over hit counts h of h times the reference columns with h hits, i.e. the
// shared numbers over all pairs. L comes from rif[0], so rif must be non-empty and all its columns
// one length.
int64_t riferimento(const std::vector<ColonnaTxt>& rif, const std::vector<ColonnaTxt>& sonde)
{
    const int L = rif[0].Quanti;
    int64_t somma = 0;
    for (const ColonnaTxt& x : sonde) {
        bool segnato[256] = {};
        for (int k = 1; k <= x.Quanti; ++k)
            segnato[x.Numeri[static_cast<size_t>(k)]] = true;
        std::array<int64_t, 26> perPunti{};
        for (const ColonnaTxt& c : rif) {
            int h = 0;
            for (int k = 1; k <= L; ++k)
                h += segnato[c.Numeri[static_cast<size_t>(k)]] ? 1 : 0;
            ++perPunti[static_cast<size_t>(h)];
        }
        for (int h = 0; h <= L; ++h)
            somma += perPunti[static_cast<size_t>(h)] * h;
    }
    return somma;
}

int64_t somma(const RisultatoVerifica& r)
{
    int64_t s = 0;
    for (int h = 0; h <= r.lunghezza; ++h)
        s += r.totali[static_cast<size_t>(h)] * h;
    return s;
}

void BM_Riferimento(benchmark::State& s)
{
    const auto rif = colonne(static_cast<int>(s.range(0)), 10, 1);
    const auto sonde = colonne(static_cast<int>(s.range(1)), 20, 2);
    for (auto _ : s)
        benchmark::DoNotOptimize(riferimento(rif, sonde));
    s.SetItemsProcessed(s.iterations() * static_cast<int64_t>(rif.size() * sonde.size()));
}

void BM_Verifica(benchmark::State& s)
{
    const auto rif = colonne(static_cast<int>(s.range(0)), 10, 1);
    const auto sonde = colonne(static_cast<int>(s.range(1)), 20, 2);
    const int thread = static_cast<int>(s.range(2));
    RisultatoVerifica r;
    // The match is checked on 50 probes only, keeping it cheap; sonde needs at least 50 columns.
    const std::vector<ColonnaTxt> prova(sonde.begin(), sonde.begin() + 50);
    VerificaSistema(rif, prova, r, thread);
    if (somma(r) != riferimento(rif, prova)) {
        s.SkipWithError("results differ from the reference");
        return;
    }
    for (auto _ : s) {
        VerificaSistema(rif, sonde, r, thread);
        benchmark::DoNotOptimize(r.totali.data());
    }
    s.SetItemsProcessed(s.iterations() * static_cast<int64_t>(rif.size() * sonde.size()));
    // With 0 the counter shows hardware_concurrency instead of 0.
    s.counters["thread"] = thread == 0 ? std::thread::hardware_concurrency() : thread;
}

}

// 100,000 reference columns of 10 against 35,000 probes of 20 (3.5e9 pairs);
// the reference loop on 1,000 probes (its rate does not depend on how many).
BENCHMARK(BM_Riferimento)->Args({100000, 1000})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Verifica)->Args({100000, 35000, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Verifica)->Args({100000, 35000, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
