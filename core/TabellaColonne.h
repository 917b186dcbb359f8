#pragma once
#include <cstdint>
#include <cstring>

// The column table: 4,000,000 columns by 25 one-byte positions, rows and
// positions indexed from 1 as everywhere in the program. The block is set
// aside once; pages the program never writes are never touched, and a reset
// clears only the rows that were written since the last one.
class TabellaColonne {
public:
    static constexpr int MAX_RIGHE = 4000000;
    static constexpr int MAX_POSIZIONI = 25;

    TabellaColonne();
    ~TabellaColonne();
    TabellaColonne(const TabellaColonne&) = delete;
    TabellaColonne& operator=(const TabellaColonne&) = delete;

    // Row i (1..MAX_RIGHE): element [k-1] is position k.
    uint8_t* riga(int i) { segnaScritte(i); return m_dati + static_cast<size_t>(i - 1) * MAX_POSIZIONI; }
    const uint8_t* riga(int i) const { return m_dati + static_cast<size_t>(i - 1) * MAX_POSIZIONI; }
    uint8_t& operator()(int i, int k) { return riga(i)[k - 1]; }
    uint8_t operator()(int i, int k) const { return riga(i)[k - 1]; }

    // Bulk writers that fill rows through a raw pointer say how far they went.
    uint8_t* dati() { return m_dati; }
    const uint8_t* dati() const { return m_dati; }
    void segnaScritte(int righe) { if (righe > m_toccate) m_toccate = righe; }
    int righeToccate() const { return m_toccate; }

    // Every element 0.
    void azzera();

private:
    uint8_t* m_dati;
    int m_toccate = 0;
};
