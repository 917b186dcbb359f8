#pragma once
// The number-gap window without its widgets: the 25 gap records shown one
// at a time as a panel, paged, and compacted ON first on closing.

#include <array>
#include <cstdint>

#include "Corpo.h"
#include "StatoPannelli.h"

// Rewrites the list with the ON records (attivo non-zero, stored as VERO)
// first, then the OFF ones, each group in list order. Returns the ON count.
int CompattaFiltriDistanza(std::array<FiltroDistanza, 26>& lista);

// The gap cells a column of length L can use with these chosen numbers
// (ascending): the smallest gap two adjacent chosen numbers show, and the
// largest gap two adjacent positions of a column can hold. With L 1 there
// is no pair: both are 0 and no gap cell is usable.
struct LimitiDistanza {
    int minimo = 0;
    int massimo = 0;
    bool usabile(int g) const { return g >= minimo && g <= massimo && minimo > 0; }
};
LimitiDistanza CalcolaLimitiDistanza(const uint8_t* pronostico, int n, int L);

class EditorDistanze {
public:
    static constexpr int NUMERO_PANNELLI = MAX_FILTRI_DISTANZA;
    static constexpr int PASSO_GRANDE = 5;

    // The load: panel 1, ON count from nFiltriDistanza, record 1 shown.
    void Apri();

    int pannello() const { return m_pannello; }
    int contaON() const { return m_stato.contaON; }
    int contaOFF() const { return NUMERO_PANNELLI - m_stato.contaON; }
    bool coppia(int p) const { return m_coppie[static_cast<size_t>(p)]; }          // 1..24
    bool distanzaMin(int g) const { return m_min[static_cast<size_t>(g)]; }        // 1..89
    bool distanzaMax(int g) const { return m_max[static_cast<size_t>(g)]; }
    bool acceso() const { return m_stato.acceso; }

    void InvertiCoppia(int p);
    void InvertiDistanzaMin(int g);
    void InvertiDistanzaMax(int g);
    bool PremiStato(int indice);          // 0 ON, 1 OFF: only the option not chosen
    void CancellaPannello();

    // Paging stores the shown panel first.
    void PannelloPrecedente(int n) { VaiAPannello(m_pannello - n); }
    void PannelloSuccessivo(int n) { VaiAPannello(m_pannello + n); }
    void VaiAPannello(int p);

    // The closing step: panel stored, list compacted, nFiltriDistanza set.
    void Chiudi();

    FiltroDistanza LeggiFiltroDistanza() const;
    void MostraFiltroDistanza(const FiltroDistanza& f);

private:
    int m_pannello = 1;
    std::array<bool, 25> m_coppie{};     // index 1..24
    std::array<bool, 90> m_min{}, m_max{};   // index 1..89
    StatoPannelli m_stato;
};
