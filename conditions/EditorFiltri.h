#pragma once
// The filter-column editor without its widgets: one list (AND, OR or XOR)
// shown one entry at a time as a panel. The window paints what this holds.

#include <array>
#include <cstdint>

#include "Corpo.h"
#include "StatoPannelli.h"

// The list and count edited for a TipoFiltro: ListaDiTipo, ConteggioDiTipo.
#include "FiltriImportati.h"

// Rewrites all MAX_FILTRI entries: the ON ones (attivo non-zero, stored as
// VERO) first, then the OFF ones, each group in list order. Returns the
// number of ON entries.
int CompattaFiltri(ListaFiltri& lista);
// Every entry of the list zeroed.
void AzzeraLista(ListaFiltri& lista);

class EditorFiltri {
public:
    static constexpr int NUMERO_PANNELLI = MAX_FILTRI;
    static constexpr int PASSO_GRANDE = 100;

    explicit EditorFiltri(int tipoFiltro = 0) : m_tipo(tipoFiltro) {}

    int TipoFiltro() const { return m_tipo; }
    void impostaTipoFiltro(int tipoFiltro) { m_tipo = tipoFiltro; }
    ListaFiltri& lista() const { return ListaDiTipo(m_tipo); }

    // The load: panel 1, ON count from the list's count, entry 1 shown.
    void Apri();

    // The shown panel
    int pannello() const { return m_pannello; }
    int contaON() const { return m_stato.contaON; }
    int contaOFF() const { return NUMERO_PANNELLI - m_stato.contaON; }
    int selezionati() const { return m_selezionati; }
    bool numeroSelezionato(int numero) const { return m_numeri[numero]; }   // 1..90
    bool presenzaAccettata(int h) const { return (m_presenze >> h) & 1; }    // 0..25
    bool acceso() const { return m_stato.acceso; }

    // Editing; each returns false when it changed nothing.
    bool InvertiNumero(int numero);       // only numbers of the forecast
    void InvertiPresenza(int h);
    bool PremiStato(int indice);          // 0 ON, 1 OFF: only the option not chosen
    void CancellaPannello();
    void CancellaLista();                 // after the user said yes

    // Paging stores the shown panel first.
    void PannelloPrecedente(int n) { VaiAPannello(m_pannello - n); }
    void PannelloSuccessivo(int n) { VaiAPannello(m_pannello + n); }
    void VaiAPannello(int p);

    // After the import window: panel 1 and the ON count the import left; the
    // shown panel is not stored.
    void RiprendiDopoImportazione();

    // The closing step: panel stored, list compacted, count set.
    void Chiudi();

    ColonnaFiltro LeggiFiltro() const;
    void MostraFiltro(const ColonnaFiltro& filtro);

private:
    void salvaPannello();

    int m_tipo;
    int m_pannello = 1;
    int m_primo = 1;
    int m_selezionati = 0;
    std::array<bool, 91> m_numeri{};      // index 1..90
    int32_t m_presenze = 0;
    StatoPannelli m_stato;
};
