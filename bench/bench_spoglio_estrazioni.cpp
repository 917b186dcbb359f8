#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <thread>

#include "Corpo.h"
#include "DatiBench.h"
#include "SpoglioEstrazioni.h"
#include "TabellaPremi.h"

// The archive check: column-draw pairs per second of the blocked masks
// (one core, then every core) against the straightforward loop over the
// positions with a table of 90 drawn flags, in the same binary. Compare the
// items_per_second of the three.
namespace {

constexpr int L = 10;

const TabellePremi& tabelle()
{
    return TabelleBench<L>();
}

// A system of `righe` columns drawn from the 30 numbers of a forecast, so
// many hits occur.
SistemaSpoglio sistema(int righe)
{
    ColonneDalPronostico(righe, L);
    std::array<uint8_t, 90> pron{};
    for (int n = 0; n < 30; ++n)
        pron[static_cast<size_t>(n)] = static_cast<uint8_t>(n + 1);
    return FotografaSistema(Colonne, righe, L, 3, 100, 300, pron, 30);
}

std::vector<Estrazione> estrazioni(int quante)
{
    std::mt19937_64 g(11);
    std::vector<Estrazione> v;
    std::array<int, 90> tutti{};
    std::iota(tutti.begin(), tutti.end(), 1);
    for (int d = 0; d < quante; ++d) {
        std::shuffle(tutti.begin(), tutti.end(), g);
        Estrazione e;
        for (int k = 1; k <= 20; ++k)
            e.Numeri[static_cast<size_t>(k)] = static_cast<uint8_t>(tutti[static_cast<size_t>(k - 1)]);
        e.Oro = e.Numeri[1];
        e.DoppioOro = e.Numeri[2];
        v.push_back(e);
    }
    return v;
}

// The straightforward check: every draw, every column, every position.
int64_t riferimento(int righe, const std::vector<Estrazione>& estr)
{
    int64_t vinto = 0;
    for (const Estrazione& e : estr) {
        bool segnato[256] = {};
        for (int k = 1; k <= 20; ++k)
            segnato[e.Numeri[static_cast<size_t>(k)]] = true;
        for (int c = 1; c <= righe; ++c) {
            int h = 0;
            bool oro = false, doppio = false;
            for (int k = 1; k <= L; ++k) {
                const uint8_t n = Colonne(c, k);
                if (segnato[n]) {
                    ++h;
                    oro |= n == e.Oro;
                    doppio |= n == e.DoppioOro;
                }
            }
            vinto += int64_t(PremioUnitario(tabelle(), 3, L, h, oro, doppio)) * 100;
        }
    }
    return vinto;
}

void BM_Riferimento(benchmark::State& s)
{
    const int righe = static_cast<int>(s.range(0));
    sistema(righe);
    const auto estr = estrazioni(static_cast<int>(s.range(1)));
    for (auto _ : s)
        benchmark::DoNotOptimize(riferimento(righe, estr));
    s.SetItemsProcessed(s.iterations() * righe * static_cast<int64_t>(estr.size()));
}

void BM_Spoglio(benchmark::State& s)
{
    const int righe = static_cast<int>(s.range(0));
    const SistemaSpoglio sis = sistema(righe);
    const auto estr = estrazioni(static_cast<int>(s.range(1)));
    const int thread = static_cast<int>(s.range(2));
    RisultatoSpoglioEstrazioni r;
    // the totals must be the reference's on a few draws
    const std::vector<Estrazione> prova(estr.begin(), estr.begin() + std::min<size_t>(estr.size(), 3));
    SpoglioEstrazioni(sis, tabelle(), prova, r, thread);
    if (r.totVintoCentesimi != riferimento(righe, prova)) {
        s.SkipWithError("results differ from the reference");
        return;
    }
    for (auto _ : s) {
        SpoglioEstrazioni(sis, tabelle(), estr, r, thread);
        benchmark::DoNotOptimize(r.totVintoCentesimi);
    }
    s.SetItemsProcessed(s.iterations() * righe * static_cast<int64_t>(estr.size()));
    s.counters["thread"] = thread == 0 ? std::thread::hardware_concurrency() : thread;
}

}

// 4,000,000 columns of 10: the reference on 20 draws (its rate does not
// depend on how many), the blocked check on 1,000.
BENCHMARK(BM_Riferimento)->Args({4000000, 20})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Spoglio)->Args({4000000, 1000, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Spoglio)->Args({4000000, 1000, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
// The five-minute archive: 35,000 draws against 100,000 columns, every core.
BENCHMARK(BM_Spoglio)->Args({100000, 3500, 1})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Spoglio)->Args({100000, 7000, 2})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Spoglio)->Args({100000, 14000, 4})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Spoglio)->Args({100000, 35000, 0})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
