/*
 * Keeps the gap window's shown panel in its own cells and moves it to and from the shared
 * filtriDistanza list. Paging and closing each store the shown panel back before anything else.
 * Closing then compacts the list ON first and writes the count to nFiltriDistanza.
 */
#include "EditorDistanze.h"

#include <algorithm>

int CompattaFiltriDistanza(std::array<FiltroDistanza, 26>& lista)
{
    // The copy is read throughout: compacting in place would overwrite entries not yet moved.
    // Index 0 is left as it was; e.g. ON at 2 and 5 puts them at 1 and 2, then OFF 1, 3, 4, 6
    // onward.
    const std::array<FiltroDistanza, 26> copia = lista;
    int k = 1;
    for (int j = 1; j <= MAX_FILTRI_DISTANZA; ++j)
        if (copia[static_cast<size_t>(j)].attivo != 0) {
            lista[static_cast<size_t>(k)] = copia[static_cast<size_t>(j)];
            lista[static_cast<size_t>(k)].attivo = VERO;
            ++k;
        }
    const int accesi = k - 1;
    for (int j = 1; j <= MAX_FILTRI_DISTANZA; ++j)
        if (copia[static_cast<size_t>(j)].attivo == 0)
            lista[static_cast<size_t>(k++)] = copia[static_cast<size_t>(j)];
    return accesi;
}

// Example with p {3,10,20,40} and L 3: minimo is 7 (3 to 10). The pair 3..40 has no number outside
// it for the third position, so it is skipped. 3..20 (one above) gives 17 and 10..40 (one below)
// gives 30, so massimo is 30.
LimitiDistanza CalcolaLimitiDistanza(const uint8_t* p, int n, int L)
{
    LimitiDistanza d;
    if (L < 2 || n < L)
        return d;
    // two chosen numbers are neighbours in some column when the L - 2 other
    // positions can be filled from the numbers below the first and above
    // the second
    d.minimo = 90;
    // With n >= L >= 2 there is at least one pair, so minimo always drops from 90.
    for (int i = 0; i + 1 < n; ++i)
        d.minimo = std::min(d.minimo, p[i + 1] - p[i]);
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (i + (n - 1 - j) >= L - 2)
                d.massimo = std::max(d.massimo, p[j] - p[i]);
    return d;
}

void EditorDistanze::Apri()
{
    m_pannello = 1;
    m_stato.contaON = nFiltriDistanza;
    MostraFiltroDistanza(filtriDistanza[1]);
}

FiltroDistanza EditorDistanze::LeggiFiltroDistanza() const
{
    FiltroDistanza f;
    // Chosen pairs are packed ascending from posizioni[1], with nPosizioni counting them.
    for (int p = 1; p <= 24; ++p)
        if (m_coppie[static_cast<size_t>(p)])
            f.posizioni[++f.nPosizioni] = static_cast<uint8_t>(p);
    for (int g = 1; g <= 89; ++g) {
        const auto i = static_cast<size_t>(g);
        if (m_min[i]) {
            ++f.nDistMin;
            f.distMin[i] = VERO;
        }
        if (m_max[i]) {
            ++f.nDistMax;
            f.distMax[i] = VERO;
        }
    }
    f.attivo = comeFlag(m_stato.acceso);
    return f;
}

void EditorDistanze::MostraFiltroDistanza(const FiltroDistanza& f)
{
    m_coppie.fill(false);
    // every entry is read, whatever nPosizioni says; a pair outside 1..24
    // has no cell
    for (int i = 1; i <= 25; ++i) {
        const int p = f.posizioni[static_cast<size_t>(i)];
        if (p >= 1 && p <= 24)
            m_coppie[static_cast<size_t>(p)] = true;
    }
    for (int g = 1; g <= 89; ++g) {
        const auto i = static_cast<size_t>(g);
        m_min[i] = f.distMin[i] != 0;
        m_max[i] = f.distMax[i] != 0;
    }
    m_stato.acceso = f.attivo != 0;
}

void EditorDistanze::InvertiCoppia(int p)
{
    if (p >= 1 && p <= 24)
        m_coppie[static_cast<size_t>(p)] = !m_coppie[static_cast<size_t>(p)];
}

void EditorDistanze::InvertiDistanzaMin(int g)
{
    if (g >= 1 && g <= 89)
        m_min[static_cast<size_t>(g)] = !m_min[static_cast<size_t>(g)];
}

void EditorDistanze::InvertiDistanzaMax(int g)
{
    if (g >= 1 && g <= 89)
        m_max[static_cast<size_t>(g)] = !m_max[static_cast<size_t>(g)];
}

bool EditorDistanze::PremiStato(int indice)
{
    return m_stato.premi(indice);
}

void EditorDistanze::CancellaPannello()
{
    // The ON count is adjusted first, while acceso still describes the panel being cleared.
    m_stato.cancella();
    MostraFiltroDistanza(FiltroDistanza{});
}

void EditorDistanze::VaiAPannello(int p)
{
    // Skipping the store would lose the edits of the panel being left.
    filtriDistanza[static_cast<size_t>(m_pannello)] = LeggiFiltroDistanza();
    // Steps past either end stop at panel 1 or the last panel.
    m_pannello = std::clamp(p, 1, NUMERO_PANNELLI);
    MostraFiltroDistanza(filtriDistanza[static_cast<size_t>(m_pannello)]);
}

void EditorDistanze::Chiudi()
{
    filtriDistanza[static_cast<size_t>(m_pannello)] = LeggiFiltroDistanza();
    // Storing the shown panel must come first, or it is compacted with its old content.
    m_stato.contaON = CompattaFiltriDistanza(filtriDistanza);
    nFiltriDistanza = static_cast<uint8_t>(m_stato.contaON);
}
