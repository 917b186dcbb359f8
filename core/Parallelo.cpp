#include "Parallelo.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

int ThreadDaUsare(int richiesti)
{
    if (richiesti > 0)
        return richiesti;
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(n);
}

void EseguiInParallelo(int64_t compiti, int thread, const std::function<void(int64_t)>& compito,
                       const std::function<void(int64_t)>& attesa)
{
    if (compiti <= 0)
        return;
    const int n = static_cast<int>(std::min<int64_t>(ThreadDaUsare(thread), compiti));
    std::atomic<int64_t> prossimo{0};
    std::atomic<int64_t> fatti{0};
    std::mutex mutex;
    std::condition_variable finito;
    int attivi = n;

    auto lavoratore = [&] {
        for (int64_t i; (i = prossimo.fetch_add(1, std::memory_order_relaxed)) < compiti;) {
            compito(i);
            fatti.fetch_add(1, std::memory_order_relaxed);
        }
        std::lock_guard<std::mutex> blocco(mutex);
        if (--attivi == 0)
            finito.notify_all();
    };

    if (n == 1 && !attesa) {
        lavoratore();
        return;
    }
    std::vector<std::thread> lavoratori;
    lavoratori.reserve(static_cast<size_t>(n));
    for (int t = 0; t < n; ++t)
        lavoratori.emplace_back(lavoratore);
    {
        std::unique_lock<std::mutex> blocco(mutex);
        while (attivi > 0) {
            if (finito.wait_for(blocco, std::chrono::milliseconds(50), [&] { return attivi == 0; }))
                break;
            if (attesa) {
                blocco.unlock();
                attesa(fatti.load(std::memory_order_relaxed));
                blocco.lock();
            }
        }
    }
    for (auto& t : lavoratori)
        t.join();
}
