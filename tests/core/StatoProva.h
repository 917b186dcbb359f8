#pragma once
// Puts the shared state back to an empty system before each engine test.

#include "Corpo.h"
#include "Motore.h"
#include "MultiLanguage.h"

inline void StatoPulito(int lunghezza)
{
    InizializzaStato();
    ImpostaFinestraPrincipale(nullptr);
    AzzeraSistema(false);
    LinguaAttiva.clear();
    LunghezzaColonna = static_cast<int16_t>(lunghezza);
    Interrompi = FALSO;
    ImpostaParallelismoMotore(0);
}

// Rows 1..n of the column table, each as its L numbers.
inline std::vector<std::vector<int>> RigheColonne(int n, int lunghezza)
{
    std::vector<std::vector<int>> out;
    for (int i = 1; i <= n; ++i) {
        std::vector<int> r;
        for (int k = 1; k <= lunghezza; ++k)
            r.push_back(Colonne(i, k));
        out.push_back(r);
    }
    return out;
}

inline void ScriviColonne(const std::vector<std::vector<int>>& righe)
{
    for (size_t i = 0; i < righe.size(); ++i)
        for (size_t k = 0; k < righe[i].size(); ++k)
            Colonne(static_cast<int>(i) + 1, static_cast<int>(k) + 1) = static_cast<uint8_t>(righe[i][k]);
    Sistema.NumeroColonne = static_cast<int32_t>(righe.size());
}

// A full column table: 4,000,000 columns of length 2, for re-filters at the
// limit.
inline void TabellaPiena()
{
    uint8_t* d = Colonne.dati();
    for (int i = 0; i < MAX_COLONNE; ++i) {
        d[static_cast<size_t>(i) * MAX_LUNGHEZZA] = static_cast<uint8_t>(1 + i % 89);
        d[static_cast<size_t>(i) * MAX_LUNGHEZZA + 1] = 90;
    }
    Colonne.segnaScritte(MAX_COLONNE);
    Sistema.NumeroColonne = MAX_COLONNE;
}
