#pragma once
// The order of the chosen numbers before a matrix is applied: entry m of a
// matrix stands for the m-th number of this order. The number-order window
// shows and changes it; the rules live here.

#include <array>
#include <cstdint>
#include <random>

class OrdinePronostico {
public:
    // Colours as 0xRRGGBB.
    static constexpr uint32_t SFONDO = 0x0000C0;      // dark blue
    static constexpr uint32_t BIANCO = 0xFFFFFF;
    static constexpr uint32_t GIALLO = 0xFFFF00;
    // The colours of the random orders, taken in turn.
    static constexpr std::array<uint32_t, 5> CICLO = {0xFFFF00, 0x80FF80, 0xFF80FF, 0x80FFFF, 0xFF8000};

    // The forecast rebuilt from the main grid: the chosen numbers ascending,
    // white on blue.
    void carica();
    int quanti() const { return m_quanti; }
    uint8_t numero(int i) const { return m_numeri[size_t(i)]; }
    uint32_t colore(int i) const { return m_colori[size_t(i)]; }

    // The drop of label `da` on label `su`: two different shown labels swap
    // their numbers and turn yellow. False when nothing changed.
    bool scambia(int da, int su);
    // n x 10 random swaps in the next colour of the cycle; nothing with
    // fewer than two numbers.
    void casuale(std::mt19937& generatore);
    void casuale();

    // Writes the shown order into pronostico.
    void scrivi() const;

    // The colour of the last random order, for the whole run.
    static int indiceColore;

private:
    int m_quanti = 0;
    std::array<uint8_t, 90> m_numeri{};
    std::array<uint32_t, 90> m_colori{};
};
