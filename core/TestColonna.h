#pragma once
// The per-column condition tests, prepared once per run from the shared
// state: numbers as 128-bit masks (bit v = number v) so that every hit count
// is a popcount. Columns that are not sets of distinct numbers 1..90 (text
// imports can hold anything the reader let through) are counted position by
// position instead, as the counts are defined.

#include <cstdint>
#include <vector>

#include "Corpo.h"

class Battito;

struct Maschera {
    uint64_t p[2] = {0, 0};

    void aggiungi(int v) { p[v >> 6] |= uint64_t{1} << (v & 63); }
    bool contiene(int v) const { return (p[v >> 6] >> (v & 63)) & 1; }
    bool vuota() const { return (p[0] | p[1]) == 0; }
    friend Maschera operator|(Maschera a, const Maschera& b) { a.p[0] |= b.p[0]; a.p[1] |= b.p[1]; return a; }
    friend Maschera operator&(Maschera a, const Maschera& b) { a.p[0] &= b.p[0]; a.p[1] &= b.p[1]; return a; }
    friend bool operator==(const Maschera&, const Maschera&) = default;
};

inline int Conta(const Maschera& a)
{
    return __builtin_popcountll(a.p[0]) + __builtin_popcountll(a.p[1]);
}

inline int Comuni(const Maschera& a, const Maschera& b)
{
    return __builtin_popcountll(a.p[0] & b.p[0]) + __builtin_popcountll(a.p[1] & b.p[1]);
}

// The even numbers 2..90.
Maschera MascheraPari();

// The mask of the L numbers; false when the column is not L distinct
// numbers 1..90 (the mask then holds the distinct ones in range).
bool MascheraColonna(const uint8_t* v, int L, Maschera& m);

struct FiltroPreparato {
    Maschera numeri;
    uint32_t presenze = 0;
    const ColonnaFiltro* record = nullptr;

    bool ammette(int h) const { return (presenze >> h) & 1; }
};

struct DistanzaPreparata {
    std::vector<uint8_t> coppie;    // p of each listed pair inside the column (p < L)
    bool testMin = false, testMax = false;
    bool min[256] = {}, max[256] = {};  // only gaps 1..89 can be allowed
};

class TestColonna {
public:
    // Reads the conditions of the shared state for columns of length L.
    // Filter lists can run to many thousands of columns: with `battito` the
    // window keeps answering while they are read.
    explicit TestColonna(int lunghezza, Battito* battito = nullptr);

    int L;

    bool fisseAttive = false;
    Maschera fisse;
    int nFisse = 0;

    bool sommaAttiva = false;
    int sommaMin = 0, sommaMax = 0;

    bool pariAttivo = false;
    uint32_t pariAmmessi = 0;          // bit e: e even numbers allowed

    bool consecutiviAttivo = false;
    uint32_t consecutiviAmmessi = 0;   // bit r, r = 1..L

    std::vector<FiltroPreparato> filtriAND, filtriOR, filtriXOR;
    // The AND filter that rejected last is tried first: neighbouring
    // columns tend to fail on the same one. The outcome does not depend on
    // the order of a conjunction.
    mutable size_t ultimoScartoAND = 0;
    std::vector<DistanzaPreparata> distanze;

    // The tests before the reductions, in the chain's order; false at the
    // first that rejects. `pura` as MascheraColonna said.
    bool accetta(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const;

    // The pieces of the chain (the enumeration calls those it has not
    // already settled itself).
    bool verificaFisse(const uint8_t* v, const Maschera& m, bool pura) const;
    bool verificaSomma(int somma) const { return somma >= sommaMin && somma <= sommaMax; }
    bool verificaPari(int pari) const { return (pariAmmessi >> pari) & 1; }
    bool verificaAND(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const;
    bool verificaOR(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const;
    bool verificaXOR(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const;
    bool verificaConsecutivi(const uint8_t* v) const { return (consecutiviAmmessi >> SerieMassima(v, L)) & 1; }
    bool verificaDistanze(const uint8_t* v) const;

    // Hits of one filter column, by position when the column is not pure.
    int colpi(const FiltroPreparato& f, const uint8_t* v, const Maschera& m, bool pura) const;

    static int Somma(const uint8_t* v, int L);
    static int Pari(const uint8_t* v, int L);
    static int SerieMassima(const uint8_t* v, int L);
    static bool VerificaDistanza(const DistanzaPreparata& d, const uint8_t* v);
};
