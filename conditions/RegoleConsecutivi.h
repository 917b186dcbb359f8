#pragma once
// The consecutive-runs window without its widgets.

#include <array>
#include <cstdint>

class RegoleConsecutivi {
public:
    // The longest run among the chosen numbers (ascending), held at the
    // column length: no column can show a longer one. 1 with fewer than two
    // numbers.
    static int SerieGuida(const uint8_t* pronostico, int n, int L);

    // Cells 1..25 of the mask (bit r: a longest run of r accepted); bits
    // outside 1..25 mean nothing and are neither shown nor kept.
    static std::array<bool, 26> CelleDaMaschera(int32_t presenze);
    static int32_t MascheraDaCelle(const std::array<bool, 26>& celle);
};
