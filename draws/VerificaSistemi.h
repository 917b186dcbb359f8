#pragma once
// The comparison of two column text systems apart from its window: every
// column of the second file is checked like a draw against every column of
// the first, the reference.

#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

#include "ColonneTxt.h"

struct RisultatoVerifica {
    int lunghezza = 0;   // L: the count of the reference's first column
    int64_t righe = 0;   // columns of the second file
    // per row: L + 1 counts (hits 0..L), then Min, then Max
    std::vector<uint32_t> valori;
    // the TOT row: the sums of the counts, the lowest Min, the highest Max
    std::vector<int64_t> totali;

    int valoriPerRiga() const { return lunghezza + 3; }
    // Index k of row i (0-based): 0..L counts, L + 1 Min, L + 2 Max.
    uint32_t valore(int64_t i, int k) const { return valori[static_cast<size_t>(i * valoriPerRiga() + k)]; }
};

// The comparison. False, with nothing compared, when either list is empty
// (that file was never loaded). Reference columns count on their first L
// positions (a missing number is no hit, a repeated one counts at each
// position); a probe marks all its numbers; numbers outside 1..90 mark and
// hit nothing. Probes are split across `thread` workers (0 = every core);
// `attesa` runs on the calling thread about every 50 ms with the share done.
bool VerificaSistema(const std::vector<ColonnaTxt>& riferimento, const std::vector<ColonnaTxt>& sonde,
                     RisultatoVerifica& risultato, int thread = 0, const std::function<void(int)>& attesa = {});

// The grid's texts: the header, the row of probe i (0-based, shown as i + 1)
// and the TOT row.
QStringList IntestazioneVerifica(int lunghezza);
QStringList CelleVerifica(const RisultatoVerifica& r, int64_t i, const ColonnaTxt& sonda);
QStringList CelleTotaliVerifica(const RisultatoVerifica& r);
