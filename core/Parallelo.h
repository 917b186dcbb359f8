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
// A worker the system refuses to start leaves its share to the others (to
// the calling thread when none starts). The first exception of a task stops
// the tasks not yet begun and is thrown again here once every worker ended.
void EseguiInParallelo(int64_t compiti, int thread, const std::function<void(int64_t)>& compito,
                       const std::function<void(int64_t)>& attesa = {});

// Tests only: called with the worker's index before each worker thread is
// created, here and by the engine; throwing std::system_error stands for a
// thread the system refuses, std::bad_alloc for no memory for its state.
extern std::function<void(int)> AvvioLavoratoreParallelo;
