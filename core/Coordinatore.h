#pragma once
// Spreading a development or re-filter without reductions over the cores.
// The candidates are cut into ranges of their order (a development: the
// columns that begin with a given prefix; a re-filter: blocks of rows).
// Worker threads run the same chain on a range each, with their own copy of
// the prepared tests, and write only into the output of their range; the UI
// thread appends the outputs in order, so the kept columns, the examined
// count at a stop or at the column limit and what the window shows are those
// of the single-thread loop stopped at that point.

#include <cstdint>

#include "Esecuzione.h"

// The worker threads a run is spread over (ImpostaParallelismoMotore).
int threadDaUsare();
// The most candidates in one range of a run of `totale`.
u128 dimensionePorzione(u128 totale, int nThread, u128 massima);
// The run on nThread workers. False when no thread could be started:
// nothing is done then.
bool sviluppaInParallelo(Esecuzione& es, const Albero& al, int nThread);
bool filtraInParallelo(Esecuzione& es, int32_t N, int nThread);
