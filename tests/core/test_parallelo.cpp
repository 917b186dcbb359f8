#include <gtest/gtest.h>

#include <atomic>
#include <new>
#include <numeric>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "Parallelo.h"

namespace {

// From the worker `dal` on, the system refuses to start a thread.
class ThreadRifiutati : public ::testing::Test {
protected:
    void rifiutaDa(int dal)
    {
        AvvioLavoratoreParallelo = [dal](int k) {
            if (k >= dal)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        };
    }
    void TearDown() override { AvvioLavoratoreParallelo = nullptr; }
};

// Each task writes its own slot: the square of its index.
std::vector<int64_t> quadrati(int64_t compiti, int thread, bool conAttesa, int64_t* ultimaAttesa = nullptr)
{
    std::vector<int64_t> r(static_cast<size_t>(compiti), -1);
    std::function<void(int64_t)> attesa;
    if (conAttesa)
        attesa = [ultimaAttesa](int64_t fatti) {
            if (ultimaAttesa)
                *ultimaAttesa = fatti;
        };
    EseguiInParallelo(compiti, thread, [&r](int64_t i) { r[static_cast<size_t>(i)] = i * i; }, attesa);
    return r;
}

}  // namespace

TEST_F(ThreadRifiutati, IlLavoroSiFaConIThreadAvviati)
{
    std::vector<int64_t> atteso(1000);
    for (int64_t i = 0; i < 1000; ++i)
        atteso[static_cast<size_t>(i)] = i * i;
    const struct {
        int rifiutoDa;   // the first worker refused
        int thread;
        bool conAttesa;
    } casi[] = {
        {0, 4, true}, {0, 4, false}, {0, 1, true}, {1, 4, true}, {2, 8, false}, {3, 4, true}, {100, 4, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "rifiuto da " << c.rifiutoDa << ", thread " << c.thread);
        rifiutaDa(c.rifiutoDa);
        EXPECT_EQ(quadrati(1000, c.thread, c.conAttesa), atteso);
    }
}

TEST(EseguiInParallelo, LaPrimaEccezioneDiUnCompitoArrivaAlChiamanteUnaVolta)
{
    for (int thread : {1, 4}) {
        SCOPED_TRACE(thread);
        std::atomic<int> eseguiti{0};
        int ricevute = 0;
        try {
            EseguiInParallelo(
                10000, thread,
                [&eseguiti](int64_t i) {
                    eseguiti.fetch_add(1);
                    if (i % 100 == 7)
                        throw std::bad_alloc();
                },
                [](int64_t) {});
        } catch (const std::bad_alloc&) {
            ++ricevute;
        }
        EXPECT_EQ(ricevute, 1);
        // the tasks not yet begun are skipped
        EXPECT_LT(eseguiti.load(), 10000);
    }
}

TEST(EseguiInParallelo, UnaAttesaCheFallisceAttendeILavoratori)
{
    std::atomic<bool> fermo{false};
    std::atomic<int> inCorso{0};
    EXPECT_THROW(EseguiInParallelo(
                     1000000, 4,
                     [&](int64_t) {
                         inCorso.fetch_add(1);
                         for (volatile int k = 0; k < 2000; ++k) {
                         }
                         inCorso.fetch_sub(1);
                     },
                     [&](int64_t) {
                         fermo = true;
                         throw std::runtime_error("finestra");
                     }),
                 std::runtime_error);
    EXPECT_TRUE(fermo.load());
    EXPECT_EQ(inCorso.load(), 0);
}
