/*
 * Pages a system's columns ten to a panel, keeps the current panel between 1 and the last, and
 * builds the text of one panel line from the column table.
 */
#include "Pannelli.h"

#include <algorithm>

#include "TabellaColonne.h"
#include "Utilita.h"

// The last panel is the column count divided by ten and rounded up, at least 1: 25 columns give 3
// panels, and 0 columns give 1.
Pannelli::Pannelli(int numeroColonne)
    : m_ultimo(std::max(1, numeroColonne / 10 + (numeroColonne % 10 != 0 ? 1 : 0)))
{
}

void Pannelli::successivo(int n)
{
    m_corrente = std::min(m_corrente + n, m_ultimo);
}

void Pannelli::precedente(int n)
{
    m_corrente = std::max(m_corrente - n, 1);
}

QString Pannelli::TestoRiga(const TabellaColonne& colonne, int numeroColonne, int lunghezza, int p, int r)
{
    QString testo = QStringLiteral("  ");
    const int c = 10 * p - 9 + r;
    // rows past the count may hold columns a re-filter dropped
    if (c < 1 || c > numeroColonne || c > TabellaColonne::MAX_RIGHE)
        return testo;
    lunghezza = std::clamp(lunghezza, 1, TabellaColonne::MAX_POSIZIONI);
    const uint8_t* riga = colonne.riga(c);
    for (int k = 1; k < lunghezza; ++k)
        if (riga[k - 1] != 0)
            testo += DueCifre(riga[k - 1]) + u'-';
    if (riga[lunghezza - 1] != 0)
        testo += DueCifre(riga[lunghezza - 1]);
    return testo;
}
