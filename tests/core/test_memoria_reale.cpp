// Runs that really run out of memory: once a run has begun, every operator
// new from a given size on fails, as under an address-space limit. A
// program of its own, so that no other test has its allocations replaced.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Parallelo.h"
#include "ProveParallelo.h"
#include "StatoProva.h"

namespace {
std::atomic<size_t> minimoCheFallisce{0};   // 0: none fails
}

void* operator new(std::size_t n)
{
    const size_t minimo = minimoCheFallisce.load(std::memory_order_relaxed);
    if (minimo != 0 && n >= minimo)
        throw std::bad_alloc();
    if (void* p = std::malloc(n > 0 ? n : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

// A development spread over the cores where every column before the end
// passes, memory failing from `minimo` bytes on as the first worker is
// about to start:
// - 32 KiB on 8 threads: the workers' outputs, and whatever the way out of
//   the run would allocate;
// - 1 MiB on 2 threads, one task: its output cannot grow past 32,768
//   columns, once the window has shown how far it has got.
// The run ends as a stop does, with "Error 7": the columns written and
// counted, the examined count with them, no count shown going back.
TEST(MemoriaReale, SviluppoSuTuttiICori)
{
    struct Caso {
        const char* nome;
        int thread;
        size_t minimo;
        int n, L;
        void (*condizioni)(int L);   // only columns with 1 pass; none: every column
        bool unCompito;
    };
    const Caso casi[] = {
        {"8 thread, 32 KiB", 8, size_t{32} << 10, 30, 6, nullptr, false},
        {"2 thread, 1 MiB, il compito mostrato", 2, size_t{1} << 20, 30, 7, unoFisso, true},
    };
    struct Disarma {
        ~Disarma()
        {
            minimoCheFallisce = 0;
            AvvioLavoratoreParallelo = nullptr;
        }
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StatoPulito(c.L);
        if (c.condizioni)
            c.condizioni(c.L);
        std::vector<uint8_t> numeri;
        for (int x = 1; x <= c.n; ++x)
            numeri.push_back(static_cast<uint8_t>(x));
        const unsigned __int128 totale = CombinazioniEsatte(c.n, c.L);
        ImpostaParallelismoMotore(c.thread, c.unCompito ? static_cast<uint64_t>(totale - 1) : 0);

        ProgressoCheNonTornaIndietro p;
        {
            const Disarma disarma;
            const size_t minimo = c.minimo;
            AvvioLavoratoreParallelo = [minimo](int k) {
                if (k == 0)
                    minimoCheFallisce = minimo;
            };
            ElaboraSistema(p, c.n, numeri.data());
        }

        EXPECT_EQ(p.messaggi, QStringList{"Error 7 (Out of memory) in procedure ElaboraSistema of Modulo corpo"});
        EXPECT_TRUE(Interrompi);
        const int32_t K = Sistema.NumeroColonne;
        EXPECT_EQ(p.sistema, K);
        EXPECT_TRUE(p.elaborate == static_cast<unsigned __int128>(K))
            << static_cast<double>(p.elaborate) << " esaminate, " << K << " tenute";
        primeInOrdine(K, c.n, c.L);
    }
}

} // namespace
