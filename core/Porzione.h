#pragma once
// A worker's side of a task of a run spread over the cores (Coordinatore);
// Motore.cpp instantiates the ordered enumeration for it.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "Battito.h"
#include "Corpo.h"
#include "Esecuzione.h"
#include "LetturaLimitata.h"
#include "Motore.h"
#include "TestColonna.h"

// A worker's side of a development task: the counters of the task and its
// output, in the shape sviluppaOrdinato drives.
class Porzione {
public:
    // `resoconto` hears, every few tens of milliseconds, how far the task has got.
    Porzione(const TestColonna& base, const std::atomic<bool>& ferma, IProgressoCalcolo& resoconto)
        : L(base.L), test(base), battito(resoconto, nessuno, elaborate, tenute), m_ferma(ferma)
    {
    }

    // colonne: where a development's kept columns go (a re-filter keeps
    // its rows itself). Running out of memory here leaves an empty task.
    void inizia(std::vector<uint8_t>* colonne, int32_t tetto)
    {
        m_colonne = colonne;
        m_tetto = tetto;
        m_pieno = false;
        tenute = 0;
        elaborate = 0;
        // the output grows with the task: where tests make memory run out
        ControllaMemoriaLettura();
        if (m_colonne && m_colonne->capacity() - m_colonne->size() < size_t{MAX_LUNGHEZZA})
            m_colonne->reserve(MAX_LUNGHEZZA);
    }
    bool pieno() const { return m_pieno; }
    bool interrotta() const { return m_ferma.load(std::memory_order_relaxed); }

    static constexpr bool ridotto = false, distanza = false;
    bool riduzioni(const uint8_t*, const Maschera&) const { return true; }

    void conserva(const uint8_t* v, const Maschera&)
    {
        // whole rows of the table, zero after L: appended with one copy,
        // into room made before the candidate was counted
        m_colonne->insert(m_colonne->end(), v, v + MAX_LUNGHEZZA);
        m_pieno = ++tenute >= m_tetto;
        if (m_colonne->capacity() - m_colonne->size() < size_t{MAX_LUNGHEZZA} && !m_pieno)
            faiSpazio();
    }

    bool dopoCandidato() const { return m_pieno || m_ferma.load(std::memory_order_relaxed); }

    const int L;
    const TestColonna test;   // its own: the AND order hint changes as it runs
    u128 elaborate = 0;
    int32_t tenute = 0;
    const u128 nessuno = 0;
    Battito battito;

private:
    // The output grows between candidates: when memory runs out, the
    // columns kept are exactly those of the candidates counted.
    [[gnu::noinline, gnu::cold]] void faiSpazio()
    {
        m_colonne->reserve(m_colonne->size() + std::max(m_colonne->size(), size_t{MAX_LUNGHEZZA}));
    }

    const std::atomic<bool>& m_ferma;
    std::vector<uint8_t>* m_colonne = nullptr;
    int32_t m_tetto = 0;
    bool m_pieno = false;
};

extern template void sviluppaOrdinato<Porzione>(Porzione& es, const Albero& al, const int* prefisso, int d0);
