#pragma once
// Numbers as 128-bit masks (bit n = number n, word 0 for 0..63, word 1 for
// 64..127), shared by the checks so hit counts are popcounts.

#include <array>
#include <cstdint>

struct Bit128 {
    // Bit of n in each word; 0 for anything outside 1..90, so such a number
    // never counts as drawn and makes its column take the by-position path.
    std::array<uint64_t, 256> lo{}, hi{};
    constexpr Bit128()
    {
        for (int n = 1; n <= 90; ++n) {
            if (n < 64)
                lo[n] = uint64_t(1) << n;
            else
                hi[n] = uint64_t(1) << (n - 64);
        }
    }
};
inline constexpr Bit128 BIT128;

inline void ImpostaBit128(int n, uint64_t& lo, uint64_t& hi)
{
    if (n >= 0 && n < 256) {
        lo |= BIT128.lo[n];
        hi |= BIT128.hi[n];
    }
}
