/*
 * Times shuffling 4,000,000 columns of length 10 in the shared column table: MescolaColonne
 * against a loop that swaps each row with a uniformly drawn row. Both fill the table once and seed
 * the generator with 1. Later iterations start from the previous iteration's order.
 */
#include <benchmark/benchmark.h>

#include <random>

#include "Corpo.h"
#include "Utilita.h"

// Shuffling a full table: Fisher-Yates against the swap-with-any-position
// loop, the straightforward way of writing it.
static void riempi(int n, int l)
{
    // Sets the length and the count that the shuffle reads; row i, position k gets (i+k)%90+1, so
    // row 1 starts 3, 4, 5.
    LunghezzaColonna = static_cast<int16_t>(l);
    Sistema.NumeroColonne = n;
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= l; ++k)
            Colonne(i, k) = static_cast<uint8_t>((i + k) % 90 + 1);
}

static void BM_MescolaRiferimento(benchmark::State& s)
{
    const int n = static_cast<int>(s.range(0));
    riempi(n, 10);
    std::mt19937_64 g(1);
    for (auto _ : s) {
        for (int i = 1; i <= n; ++i) {
            // j is drawn over all n rows on every step, and may equal i.
            const int j = std::uniform_int_distribution<int>(1, n)(g);
            std::swap_ranges(Colonne.riga(i), Colonne.riga(i) + 10, Colonne.riga(j));
        }
    }
    s.SetItemsProcessed(s.iterations() * n);
}

static void BM_Mescola(benchmark::State& s)
{
    const int n = static_cast<int>(s.range(0));
    riempi(n, 10);
    std::mt19937_64 g(1);
    for (auto _ : s)
        MescolaColonne(g);
    s.SetItemsProcessed(s.iterations() * n);
}

BENCHMARK(BM_MescolaRiferimento)->Arg(4000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mescola)->Arg(4000000)->Unit(benchmark::kMillisecond);
