#pragma once
// The two reductions share one test: a column kept earlier in the run
// rejects a candidate that shares m or more numbers with it. Kept columns
// are held as masks and scanned newest first; once the kept count makes
// that slower than looking up the candidate's own m-subsets, a bitmap of
// the m-subsets of every kept column takes over (when it fits in memory),
// so the cost no longer grows with the kept count.

#include <cstdint>
#include <vector>

#include "TestColonna.h"

class Battito;

class Riduzione {
public:
    // At most this many bits for the m-subset bitmap.
    static constexpr uint64_t MAX_BIT = uint64_t{1} << 30;

    // universo: the numbers the columns of the run can hold, ascending.
    // letterale: some column of the run is not a set of distinct numbers
    // 1..90; shared counts are then taken position by position from the
    // kept rows of Colonne, as defined.
    Riduzione(int m, int lunghezza, const std::vector<uint8_t>& universo, bool letterale);

    // `conservate` columns are kept so far (rows 1..conservate of Colonne).
    bool accetta(const uint8_t* v, const Maschera& m, int conservate, Battito& battito);
    // The candidate just stored as the newest kept row.
    void aggiungi(const Maschera& m, Battito& battito);

    bool usaBitmap() const { return !m_bit.empty(); }

private:
    bool accettaScansione(const Maschera& m, Battito& battito) const;
    bool accettaLetterale(const uint8_t* v, int conservate, Battito& battito) const;
    void ranghi(const Maschera& m, uint8_t* r) const;
    bool cerca(const uint8_t* r, int k, int inizio, uint64_t indice) const;
    void segna(const uint8_t* r, int k, int inizio, uint64_t indice);
    void costruisciBitmap(Battito& battito);

    int m_m;
    int m_L;
    bool m_letterale;
    bool m_bitmapPossibile = false;
    uint64_t m_soglia = 0;                  // kept count from which the bitmap pays
    uint32_t m_unitaSottoinsiemi = 1;       // work of one walk over a column's m-subsets
    uint8_t m_rango[91] = {};
    std::vector<Maschera> m_conservate;
    std::vector<uint64_t> m_bit;
    uint64_t m_binomiale[91][26] = {};      // saturated; exact below MAX_BIT
};
