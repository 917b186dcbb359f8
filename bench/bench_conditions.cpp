/*
 * Times compacting the AND filter list so that switched-on entries come first. It sets
 * CompattaFiltri against a reference that copies all MAX_FILTRI entries and writes them back in
 * two passes. prepara refills the shared list before each iteration with timing paused, because a
 * compaction rearranges it. Each runs with 50 and with 20,000 switched-on entries.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Corpo.h"
#include "EditorFiltri.h"

// Closing the filter editor: the compaction in place against the full copy
// written back entry by entry, the straightforward way.
static void prepara(ListaFiltri& l, int accesi)
{
    AzzeraLista(l);
    for (int j = 1; j <= accesi; ++j) {
        // Entries 1..accesi each get one number set, a presence of 4 and are switched on.
        l[j].numeri[j % 90 + 1] = 1;
        l[j].presenze = 4;
        l[j].attivo = VERO;
    }
    // The entry at accesi+400 leaves a gap that compaction must close, and segnaScritte records
    // that far index.
    l[accesi + 400].attivo = VERO;   // one panel far beyond the count
    l.segnaScritte(accesi + 400);
}

// Returns how many entries are on, keeping the order inside each group; with 50 on plus the one at
// 450 it returns 51, and entry 450 lands at 51.
static int compattaRiferimento(ListaFiltri& l)
{
    std::vector<ColonnaFiltro> copia(&l[1], &l[1] + MAX_FILTRI);
    int k = 0;
    for (const ColonnaFiltro& e : copia)
        if (e.attivo == VERO)
            l[++k] = e;
    const int accesi = k;
    for (const ColonnaFiltro& e : copia)
        if (e.attivo != VERO)
            l[++k] = e;
    return accesi;
}

static void BM_CompattaRiferimento(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        prepara(colonneFiltroAND, static_cast<int>(s.range(0)));
        s.ResumeTiming();
        benchmark::DoNotOptimize(compattaRiferimento(colonneFiltroAND));
    }
}

static void BM_Compatta(benchmark::State& s)
{
    for (auto _ : s) {
        s.PauseTiming();
        prepara(colonneFiltroAND, static_cast<int>(s.range(0)));
        s.ResumeTiming();
        benchmark::DoNotOptimize(CompattaFiltri(colonneFiltroAND));
    }
}

BENCHMARK(BM_CompattaRiferimento)->Arg(50)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compatta)->Arg(50)->Arg(20000)->Unit(benchmark::kMillisecond);
