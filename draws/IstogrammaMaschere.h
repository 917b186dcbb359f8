#pragma once
// The inner work of the heavy checks: many column masks against many probes
// (draws, or the columns of a second system), each probe getting the count
// of columns per hit count and gold flags. Columns are taken in cache-sized
// blocks against groups of probes, split across every core; every count is
// the one a probe-by-probe loop gives.

#include <cstdint>
#include <functional>
#include <vector>

// One probe: its numbers as a 128-bit mask, and the gold numbers that count
// (each a single bit of the mask, or 0).
struct SondaMaschera {
    uint64_t lo = 0, hi = 0;
    uint64_t oroLo = 0, oroHi = 0;
    uint64_t doppioLo = 0, doppioHi = 0;
    bool attiva = true;   // an inactive probe is skipped and keeps zero counts
};

// The cell of a count: hits + 32 when the column holds the gold number + 16
// when it holds the second one (hits stay below 16 where gold is used).
constexpr int CELLA_ORO = 32;
constexpr int CELLA_DOPPIO = 16;

struct IstogrammiMaschere {
    int celle = 0;                  // cells per probe
    int64_t sonde = 0;
    int64_t fette = 1;              // column slices, each with its own counts
    std::vector<uint32_t> conteggi; // [fetta][sonda][cella]
    // The count of one cell of a probe over every slice.
    int64_t conteggio(int64_t sonda, int cella) const
    {
        int64_t n = 0;
        for (int64_t f = 0; f < fette; ++f)
            n += conteggi[static_cast<size_t>((f * sonde + sonda) * celle + cella)];
        return n;
    }
};

// Masks (lo, hi pairs) against every active probe into `celle` cells each
// (64 with gold flags, else at least the highest hit count + 1). `extra`,
// when given, runs once per active probe on a worker with its first slice's
// cells, for the columns counted by position. `attesa` runs on the calling
// thread about every 50 ms with the share done, 0..100.
void ContaIstogrammi(const std::vector<uint64_t>& maschere, const std::vector<SondaMaschera>& sonde, int celle,
                     bool conOro, int thread, IstogrammiMaschere& risultato,
                     const std::function<void(int64_t sonda, uint32_t* celle)>& extra = {},
                     const std::function<void(int)>& attesa = {});
