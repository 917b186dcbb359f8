#pragma once
// The heavy checks split their work into numbered tasks run on every core.
// Each task writes only its own slot of the result, so the merged result is
// the sequential one whatever the order the tasks ran in.

#include <cstdint>
#include <functional>

// How many worker threads to use: `richiesti` when above 0, else every core.
int ThreadDaUsare(int richiesti);

// Runs compito(0) .. compito(compiti - 1) on `thread` workers (0 = every
// core; 1 runs them in order on the calling thread). Meanwhile the calling
// thread calls attesa(tasks done) about every 50 ms, so a window can process
// its events and show the progress; it returns only when every task ended.
void EseguiInParallelo(int64_t compiti, int thread, const std::function<void(int64_t)>& compito,
                       const std::function<void(int64_t)>& attesa = {});
