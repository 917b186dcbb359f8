/*
 * Edits the fixed numbers as a local selection capped at the column length minus one, then writes
 * it back to Condizioni.Fisse and nFisse.
 */
#include "EditorFisse.h"

#include "CondizioniComuni.h"
#include "Corpo.h"

namespace {
bool inPronostico(int numero)
{
    return numero >= 1 && numero <= 90 && grigliaNumeri[static_cast<size_t>(numero - 1)];
}
}

void EditorFisse::Apri()
{
    // Example: length 6 allows 5 fixed numbers; a length of 0 or 1 allows none.
    m_massimo = LunghezzaColonnaValida() - 1;
    if (m_massimo < 0)
        m_massimo = 0;
    m_conteggio = 0;
    m_sel.fill(false);
    for (int n = 1; n <= 90; ++n) {
        // Stored numbers no longer in the forecast are dropped here.
        if (Condizioni.Fisse[static_cast<size_t>(n)] == 1 && inPronostico(n)) {
            m_sel[static_cast<size_t>(n)] = true;
            ++m_conteggio;
        }
    }
    Condizioni.nFisse = static_cast<uint8_t>(m_conteggio);
}

QString EditorFisse::MsgOltreIlMassimo() const
{
    return QStringLiteral("I numeri fissi scelti sono %1, ma con colonne di %2 numeri se ne possono fissare al "
                          "massimo %3.\r\nTogli i numeri in più prima di sviluppare il sistema.")
        .arg(m_conteggio)
        .arg(m_massimo + 1)
        .arg(m_massimo);
}

bool EditorFisse::Inverti(int numero)
{
    if (!inPronostico(numero))
        return false;
    bool& s = m_sel[static_cast<size_t>(numero)];
    // Unselecting is always allowed, even above the most, so an over-limit selection can be
    // reduced.
    if (s) {
        s = false;
        --m_conteggio;
        return true;
    }
    if (m_conteggio >= m_massimo)
        return false;
    s = true;
    ++m_conteggio;
    return true;
}

void EditorFisse::Chiudi() const
{
    int n = 0;
    for (int k = 1; k <= 90; ++k) {
        // All 90 flags are rewritten, clearing any not selected.
        Condizioni.Fisse[static_cast<size_t>(k)] = m_sel[static_cast<size_t>(k)] ? 1 : 0;
        n += m_sel[static_cast<size_t>(k)] ? 1 : 0;
    }
    Condizioni.nFisse = static_cast<uint8_t>(n);
}
