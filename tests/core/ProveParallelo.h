#pragma once
// Shapes and checks shared by the tests of runs spread over the cores.

#include <gtest/gtest.h>

#include <vector>

#include "Corpo.h"
#include "ProgressoFinto.h"

// A window that fails the test when a count it is given goes back.
class ProgressoCheNonTornaIndietro : public ProgressoFinto {
public:
    void impostaContatori(unsigned __int128 i, unsigned __int128 e, int32_t s) override
    {
        if (e < elaborate || s < sistema) {
            ADD_FAILURE() << "elaborate " << static_cast<double>(elaborate) << " -> " << static_cast<double>(e)
                          << ", sistema " << sistema << " -> " << s;
        }
        ProgressoFinto::impostaContatori(i, e, s);
    }
};

// Number 1 required: the bounds rule out every prefix after the columns
// with 1.
inline void soloUno(int)
{
    Condizioni.FisseAttive = VERO;
    Condizioni.Fisse[1] = 1;
    Condizioni.nFisse = 1;
}

// Number 1 required, and 3,000 AND filter columns every column passes:
// after the columns with 1 the bounds rule out every prefix.
inline void unoFisso(int L)
{
    for (int j = 1; j <= 3000; ++j) {
        colonneFiltroAND[j].numeri[static_cast<size_t>(j % 90 + 1)] = 1;
        colonneFiltroAND[j].presenze = (1 << (L + 1)) - 1;
    }
    colonneFiltroAND.segnaScritte(3000);
    nColonneFiltroAND = 3000;
    soloUno(L);
}

// Row K + 1 is empty, when the table has a row past K.
inline void vuotaDopo(int32_t K)
{
    if (K < MAX_COLONNE) {
        EXPECT_EQ(Colonne(K + 1, 1), 0) << "riga " << K + 1;
    }
}

// Rows 1..K are the first K columns of the development of 1..n, in order,
// and row K + 1, when there is one, is empty.
inline void primeInOrdine(int32_t K, int n, int L)
{
    std::vector<int> idx(static_cast<size_t>(L));
    for (int k = 0; k < L; ++k)
        idx[static_cast<size_t>(k)] = k + 1;
    for (int32_t r = 1; r <= K; ++r) {
        for (int k = 0; k < L; ++k)
            ASSERT_EQ(Colonne(r, k + 1), idx[static_cast<size_t>(k)]) << "riga " << r;
        int k = L - 1;
        while (k >= 0 && idx[static_cast<size_t>(k)] == n - L + k + 1)
            --k;
        if (k < 0)
            break;
        ++idx[static_cast<size_t>(k)];
        for (int j = k + 1; j < L; ++j)
            idx[static_cast<size_t>(j)] = idx[static_cast<size_t>(j - 1)] + 1;
    }
    vuotaDopo(K);
}
