/*
 * Runs numbered tasks on a set of threads that take indices from one shared atomic counter. The
 * calling thread either waits and calls attesa, or, when no worker starts, runs the tasks itself.
 * esegui wraps each task: a failure keeps the first exception and pushes the counter past the end.
 * Each worker empties the counter, then counts itself out under the mutex. The caller waits on the
 * condition variable, then joins the workers and throws the kept exception again.
 */
#include "Parallelo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

std::function<void(int)> AvvioLavoratoreParallelo;

int ThreadDaUsare(int richiesti)
{
    if (richiesti > 0)
        return richiesti;
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the core count is unknown; one thread is used then.
    return n == 0 ? 1 : static_cast<int>(n);
}

void EseguiInParallelo(int64_t compiti, int thread, const std::function<void(int64_t)>& compito,
                       const std::function<void(int64_t)>& attesa)
{
    if (compiti <= 0)
        return;
    // Never more threads than tasks: 3 tasks on 8 cores start 3 workers.
    const int n = static_cast<int>(std::min<int64_t>(ThreadDaUsare(thread), compiti));
    std::atomic<int64_t> prossimo{0};
    std::atomic<int64_t> fatti{0};
    std::mutex mutex;
    std::condition_variable finito;
    int attivi = 0;
    std::exception_ptr guasto;

    auto esegui = [&](int64_t i) {
        try {
            compito(i);
        } catch (...) {
            // the tasks not begun are skipped; the first failure is the one reported
            prossimo.store(compiti, std::memory_order_relaxed);
            std::lock_guard<std::mutex> blocco(mutex);
            if (!guasto)
                guasto = std::current_exception();
        }
        // Counted even when the task threw, so the number passed to attesa is the tasks that
        // ended.
        fatti.fetch_add(1, std::memory_order_relaxed);
    };
    auto lavoratore = [&] {
        for (int64_t i; (i = prossimo.fetch_add(1, std::memory_order_relaxed)) < compiti;)
            esegui(i);
        std::lock_guard<std::mutex> blocco(mutex);
        if (--attivi == 0)
            finito.notify_all();
    };
    const auto rilancia = [&] {
        if (guasto)
            std::rethrow_exception(guasto);
    };

    std::vector<std::thread> lavoratori;
    // With attesa set, even a single task goes to a worker, so the calling thread stays free to
    // call attesa. With n of 1 and no attesa, the loop below runs everything here.
    if (n > 1 || attesa) {
        lavoratori.reserve(static_cast<size_t>(n));
        for (int t = 0; t < n; ++t) {
            {
                // attivi is raised before the thread exists, so each worker's decrement always
                // follows its own increment.
                std::lock_guard<std::mutex> blocco(mutex);
                ++attivi;
            }
            bool avviato = false;
            try {
                if (AvvioLavoratoreParallelo)
                    AvvioLavoratoreParallelo(t);
                lavoratori.emplace_back(lavoratore);
                avviato = true;
            } catch (const std::system_error&) {
                // a process limit
            } catch (const std::bad_alloc&) {
                // no memory for the thread's state
            }
            if (!avviato) {
                // the started workers share the work
                std::lock_guard<std::mutex> blocco(mutex);
                --attivi;
                break;
            }
        }
    }
    if (lavoratori.empty()) {
        // in order on this thread, the window still answering between tasks
        auto ultima = std::chrono::steady_clock::now();
        for (int64_t i; (i = prossimo.fetch_add(1, std::memory_order_relaxed)) < compiti;) {
            esegui(i);
            if (attesa && std::chrono::steady_clock::now() - ultima >= std::chrono::milliseconds(50)) {
                attesa(fatti.load(std::memory_order_relaxed));
                ultima = std::chrono::steady_clock::now();
            }
        }
        rilancia();
        return;
    }
    try {
        std::unique_lock<std::mutex> blocco(mutex);
        while (attivi > 0) {
            // wait_for with a predicate returns true once attivi reaches 0. Otherwise, every 50 ms
            // the lock is dropped while attesa runs, so workers that are finishing can take the
            // mutex.
            if (finito.wait_for(blocco, std::chrono::milliseconds(50), [&] { return attivi == 0; }))
                break;
            if (attesa) {
                blocco.unlock();
                attesa(fatti.load(std::memory_order_relaxed));
                blocco.lock();
            }
        }
    } catch (...) {
        // the window failed meanwhile: the workers stop before it is reported
        prossimo.store(compiti, std::memory_order_relaxed);
        for (auto& t : lavoratori)
            t.join();
        throw;
    }
    // Joined before the rethrow, because the workers refer to these locals by reference.
    for (auto& t : lavoratori)
        t.join();
    rilancia();
}
