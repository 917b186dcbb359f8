#pragma once
// Data the check benchmarks build alike: the prize tables of one column
// length and a table of columns that hit often.

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "Corpo.h"
#include "TabellaPremi.h"

// The prize tables of columns of length `L`, read once.
template <int L>
const TabellePremi& TabelleBench()
{
    static const TabellePremi t = [] {
        TabellePremi x;
        CaricaTabellePremi(L, x);
        return x;
    }();
    return t;
}

// Colonne rows 1..righe, each of L numbers drawn from the 30 of a forecast
// 1..30, so many hits occur. The same rows on every run.
inline void ColonneDalPronostico(int righe, int L)
{
    std::mt19937_64 g(7);
    std::array<int, 90> tutti{};
    std::iota(tutti.begin(), tutti.end(), 1);
    for (int i = 1; i <= righe; ++i) {
        std::shuffle(tutti.begin(), tutti.begin() + 30, g);
        for (int k = 1; k <= L; ++k)
            Colonne(i, k) = static_cast<uint8_t>(tutti[k - 1]);
    }
}
