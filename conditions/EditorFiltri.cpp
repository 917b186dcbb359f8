#include "EditorFiltri.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int32_t MASCHERA_PRESENZE = (int32_t(1) << 26) - 1;   // hit counts 0..25

bool inPronostico(int numero)
{
    return numero >= 1 && numero <= 90 && grigliaNumeri[numero - 1];
}

bool uguali(const ColonnaFiltro& a, const ColonnaFiltro& b)
{
    return a.presenze == b.presenze && a.attivo == b.attivo && a.numeri == b.numeri;
}

}

int CompattaFiltri(ListaFiltri& lista)
{
    // ON entries only move towards the front and OFF ones only towards the
    // back, so holding the ON ones aside lets the OFF ones move in place from
    // the end. Entries are written only where they change, and read through
    // the read-only view (the writable one records a write), so the reset
    // that follows clears no more than was written.
    const ListaFiltri& letta = lista;
    std::vector<ColonnaFiltro> accese;
    for (int j = 1; j <= MAX_FILTRI; ++j)
        if (letta[j].attivo != 0)
            accese.push_back(letta[j]);

    auto scrivi = [&](int k, const ColonnaFiltro& e) {
        if (!uguali(letta[k], e))
            lista[k] = e;
    };
    int k = MAX_FILTRI;
    for (int j = MAX_FILTRI; j >= 1; --j)
        if (letta[j].attivo == 0)
            scrivi(k--, letta[j]);
    int i = 1;
    for (ColonnaFiltro e : accese) {
        e.attivo = VERO;
        scrivi(i++, e);
    }
    return static_cast<int>(accese.size());
}

void AzzeraLista(ListaFiltri& lista)
{
    const ColonnaFiltro zero{};
    const ListaFiltri& letta = lista;
    for (int j = 1; j <= MAX_FILTRI; ++j)
        if (!uguali(letta[j], zero))
            lista[j] = zero;
}

void EditorFiltri::Apri()
{
    m_pannello = 1;
    m_primo = 1;
    m_stato.contaON = ConteggioDiTipo(m_tipo);
    MostraFiltro(lista()[m_pannello]);
}

ColonnaFiltro EditorFiltri::LeggiFiltro() const
{
    ColonnaFiltro f;
    for (int n = 1; n <= 90; ++n)
        f.numeri[n] = m_numeri[n] ? 1 : 0;
    f.presenze = m_presenze;
    f.attivo = comeFlag(m_stato.acceso);
    return f;
}

void EditorFiltri::MostraFiltro(const ColonnaFiltro& filtro)
{
    m_selezionati = 0;
    for (int n = 1; n <= 90; ++n) {
        // a member outside the forecast cannot be shown, so it is not kept
        m_numeri[n] = inPronostico(n) && filtro.numeri[n] != 0;
        m_selezionati += m_numeri[n] ? 1 : 0;
    }
    m_presenze = filtro.presenze & MASCHERA_PRESENZE;
    m_stato.acceso = filtro.attivo != 0;
}

bool EditorFiltri::InvertiNumero(int numero)
{
    if (!inPronostico(numero))
        return false;
    if (m_numeri[numero]) {
        m_numeri[numero] = false;
        --m_selezionati;
    } else {
        if (m_selezionati >= 90)
            return false;
        m_numeri[numero] = true;
        ++m_selezionati;
    }
    return true;
}

void EditorFiltri::InvertiPresenza(int h)
{
    if (h >= 0 && h <= 25)
        m_presenze ^= int32_t(1) << h;
}

bool EditorFiltri::PremiStato(int indice)
{
    return m_stato.premi(indice);
}

void EditorFiltri::CancellaPannello()
{
    m_stato.cancella();
    MostraFiltro(ColonnaFiltro{});
}

void EditorFiltri::CancellaLista()
{
    AzzeraLista(lista());
    m_pannello = 1;
    m_stato.contaON = 0;
    MostraFiltro(lista()[m_pannello]);
}

void EditorFiltri::salvaPannello()
{
    lista()[m_pannello] = LeggiFiltro();
}

void EditorFiltri::VaiAPannello(int p)
{
    salvaPannello();
    m_pannello = std::clamp(p, m_primo, NUMERO_PANNELLI);
    MostraFiltro(lista()[m_pannello]);
}

void EditorFiltri::RiprendiDopoImportazione()
{
    m_pannello = 1;
    m_stato.contaON = ConteggioDiTipo(m_tipo);
    MostraFiltro(lista()[m_pannello]);
}

void EditorFiltri::Chiudi()
{
    salvaPannello();
    m_stato.contaON = CompattaFiltri(lista());
    ConteggioDiTipo(m_tipo) = m_stato.contaON;
}
