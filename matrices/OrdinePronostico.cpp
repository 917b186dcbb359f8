/*
 * Keeps a working copy of the forecast order. carica copies Sistema.pronostico after
 * AggiornaNumeriDaGriglia, scambia and casuale permute the copy and colour the positions they
 * move, and scrivi writes the copy back. Sistema is untouched until scrivi, so a changed order can
 * be dropped without effect.
 */
#include "OrdinePronostico.h"

#include <QTime>

#include "Corpo.h"

int OrdinePronostico::indiceColore = 0;

void OrdinePronostico::carica()
{
    AggiornaNumeriDaGriglia();
    m_quanti = Sistema.nNumeriPronostico;
    m_numeri.fill(0);
    for (int i = 0; i < m_quanti; ++i)
        m_numeri[size_t(i)] = Sistema.pronostico[size_t(i)];
    m_colori.fill(BIANCO);
}

bool OrdinePronostico::scambia(int da, int su)
{
    if (da == su || da < 0 || su < 0 || da >= m_quanti || su >= m_quanti)
        return false;
    std::swap(m_numeri[size_t(da)], m_numeri[size_t(su)]);
    m_colori[size_t(da)] = m_colori[size_t(su)] = GIALLO;
    return true;
}

void OrdinePronostico::casuale(std::mt19937& generatore)
{
    // The colour advances before the size check, so a call with fewer than two numbers still uses
    // up one colour of the cycle.
    indiceColore = (indiceColore + 1) % int(CICLO.size());
    const int n = m_quanti;
    if (n < 2)
        return;
    const uint32_t colore = CICLO[size_t(indiceColore)];
    std::uniform_int_distribution<int> caso(0, n - 1);
    // Each swap uses two different positions, so every swap moves something; 6 numbers get 60
    // swaps.
    for (int k = 0; k < n * 10; ++k) {
        const int a = caso(generatore);
        int b;
        do
            b = caso(generatore);
        while (b == a);
        std::swap(m_numeri[size_t(a)], m_numeri[size_t(b)]);
        m_colori[size_t(a)] = m_colori[size_t(b)] = colore;
    }
}

void OrdinePronostico::casuale()
{
    // seeded from the clock, as every shuffle of the order has been
    static std::mt19937 generatore(static_cast<uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
    casuale(generatore);
}

void OrdinePronostico::scrivi() const
{
    // Only the first m_quanti places of pronostico are written.
    for (int i = 0; i < m_quanti; ++i)
        Sistema.pronostico[size_t(i)] = m_numeri[size_t(i)];
}
