/*
 * Checks that EseguiInParallelo, which runs a count of indexed tasks over several threads with an
 * optional progress callback, finishes all the work when the system refuses to start some workers.
 * It also checks that the first exception from a task reaches the caller once, and that a failing
 * callback does not return while workers still run. Refusals come through the
 * AvvioLavoratoreParallelo hook, which the fixture sets per case and clears after each test so
 * later tests start threads normally.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "Parallelo.h"

namespace {

// From the worker `dal` on, the system refuses to start a thread: a process
// limit, or no memory for the thread's state.
class ThreadRifiutati : public ::testing::Test {
protected:
    // The hook receives each worker's index k: workers below dal start, and the others throw
    // bad_alloc when memoria is set, otherwise a system_error with resource_unavailable_try_again.
    // With dal 0 not one worker starts.
    void rifiutaDa(int dal, bool memoria)
    {
        AvvioLavoratoreParallelo = [dal, memoria](int k) {
            if (k < dal)
                return;
            if (memoria)
                throw std::bad_alloc();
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
    // Each index writes only its own slot, so no lock is needed and a skipped index shows as -1.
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
        bool memoria;
    } casi[] = {
        {0, 4, true, false}, {0, 4, false, false}, {0, 1, true, false}, {1, 4, true, false}, {2, 8, false, false},
        {3, 4, true, false}, {100, 4, true, false}, {0, 4, true, true}, {2, 4, true, true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(testing::Message() << "rifiuto da " << c.rifiutoDa << ", thread " << c.thread << ", memoria "
                                        << c.memoria);
        rifiutaDa(c.rifiutoDa, c.memoria);
        // All 1000 squares must come back whatever is refused, both with {0, 4}, where no worker
        // starts, and with {100, 4}, where none is refused.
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
                    // Indices 7, 107, 207 and so on throw, up to 100 of them, yet exactly one
                    // exception may reach the caller.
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
    std::atomic<int> inCorso{0};
    EXPECT_THROW(EseguiInParallelo(
                     1000000, 4,
                     [&](int64_t) {
                         inCorso.fetch_add(1);
                         std::this_thread::sleep_for(std::chrono::microseconds(50));
                         inCorso.fetch_sub(1);
                     },
                     [](int64_t) { throw std::runtime_error("finestra"); }),
                 std::runtime_error);
    // The callback throws on its first call while four workers are busy with a million tasks of 50
    // microseconds each; zero here means every worker had left its task before the exception
    // reached the caller.
    EXPECT_EQ(inCorso.load(), 0);
}
