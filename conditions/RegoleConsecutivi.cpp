/*
 * Finds the longest run of consecutive chosen numbers, capped at the column length, and converts
 * run masks to cells and back.
 */
#include "RegoleConsecutivi.h"

#include <cstddef>

int RegoleConsecutivi::SerieGuida(const uint8_t* pronostico, int n, int L)
{
    int migliore = 1;
    int serie = 1;
    for (int i = 0; i + 1 < n; ++i) {
        // Example: {4,5,6,9,10} with L 2 gives 2, the run 4..6 held at 2; with L 5 it gives 3.
        if (pronostico[i] + 1 == pronostico[i + 1]) {
            if (++serie >= L)
                serie = L;
            if (serie >= migliore)
                migliore = serie;
        } else {
            serie = 1;
        }
    }
    return migliore;
}

std::array<bool, 26> RegoleConsecutivi::CelleDaMaschera(int32_t presenze)
{
    std::array<bool, 26> c{};
    for (int r = 1; r <= 25; ++r)
        c[static_cast<std::size_t>(r)] = (presenze >> r) & 1;
    return c;
}

int32_t RegoleConsecutivi::MascheraDaCelle(const std::array<bool, 26>& celle)
{
    int32_t m = 0;
    for (int r = 1; r <= 25; ++r)
        if (celle[static_cast<std::size_t>(r)])
            m |= int32_t(1) << r;
    return m;
}
