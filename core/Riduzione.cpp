/*
 * Decides, for each candidate of a run, whether some column kept earlier shares at least m numbers
 * with it, and aggiungi records each kept one after it is stored. The constructor builds a
 * saturated binomial table and each number's rank in the universe. accetta then uses one of three
 * paths: a position-by-position scan of Colonne for literal runs, a newest-first scan of kept
 * masks, or the m-subset bitmap, which aggiungi builds once the kept count reaches m_soglia.
 */
#include "Riduzione.h"

#include <algorithm>

#include "Battito.h"

// Cap of the binomial table: the sum of two capped entries stays below 2^63, so no addition
// overflows.
static constexpr uint64_t SATURO = uint64_t{1} << 62;

Riduzione::Riduzione(int m, int lunghezza, const std::vector<uint8_t>& universo, bool letterale)
    : m_m(m), m_L(lunghezza), m_letterale(letterale)
{
    // Pascal's rule with only C(0,0) = 1 in row 0, e.g. C(4,2) = C(3,1) + C(3,2) = 3 + 3 = 6.
    for (int n = 0; n <= 90; ++n) {
        m_binomiale[n][0] = 1;
        for (int k = 1; k <= 25; ++k) {
            const uint64_t a = n > 0 ? m_binomiale[n - 1][k - 1] : 0;
            const uint64_t b = n > 0 ? m_binomiale[n - 1][k] : 0;
            m_binomiale[n][k] = std::min(SATURO, a + b);
        }
    }
    for (size_t i = 0; i < universo.size(); ++i)
        m_rango[universo[i]] = static_cast<uint8_t>(i);

    const int u = static_cast<int>(universo.size());
    if (!m_letterale && m_m >= 1 && m_m <= m_L && m_L <= 25 && u <= 90) {
        const uint64_t bit = m_binomiale[u][m_m];
        const uint64_t perCandidato = m_binomiale[m_L][m_m];
        // The threshold is 4*C(L,m)*m + 64. With L = 6 and m = 3, C(6,3) = 20 gives 304 kept
        // columns.
        if (bit <= MAX_BIT && perCandidato < SATURO / 16) {
            m_bitmapPossibile = true;
            // a scanned row costs about an eighth of a subset lookup
            m_soglia = 8 * perCandidato * static_cast<uint64_t>(m_m) / 2 + 64;
            m_unitaSottoinsiemi = static_cast<uint32_t>(std::min<uint64_t>(perCandidato, 1u << 20));
        }
    }
}

void Riduzione::ranghi(const Maschera& m, uint8_t* r) const
{
    int k = 0;
    for (int w = 0; w < 2; ++w) {
        uint64_t x = m.p[w];
        while (x) {
            const int v = w * 64 + __builtin_ctzll(x);
            r[k++] = m_rango[v];
            x &= x - 1;
        }
    }
}

// Walks the m-subsets of the ranks in increasing order. Each subset's index is the sum of C(rank,
// position) over its members, which is unique below C(u, m); ranks 2 and 3 with m = 2 give C(2,1)
// + C(3,2) = 5. The loop bound leaves enough ranks for the positions still to fill.
bool Riduzione::cerca(const uint8_t* r, int k, int inizio, uint64_t indice) const
{
    if (k == m_m)
        return (m_bit[indice >> 6] >> (indice & 63)) & 1;
    for (int j = inizio; j <= m_L - (m_m - k); ++j)
        if (cerca(r, k + 1, j + 1, indice + m_binomiale[r[j]][k + 1]))
            return true;
    return false;
}

void Riduzione::segna(const uint8_t* r, int k, int inizio, uint64_t indice)
{
    if (k == m_m) {
        m_bit[indice >> 6] |= uint64_t{1} << (indice & 63);
        return;
    }
    for (int j = inizio; j <= m_L - (m_m - k); ++j)
        segna(r, k + 1, j + 1, indice + m_binomiale[r[j]][k + 1]);
}

void Riduzione::costruisciBitmap(Battito& battito)
{
    // u is one past the highest rank; numbers outside the universe keep rank 0 and do not raise
    // it.
    int u = 0;
    for (int v = 1; v <= 90; ++v)
        u = std::max(u, m_rango[v] + 1);
    const uint64_t bit = m_binomiale[u][m_m];
    m_bit.assign(static_cast<size_t>((bit + 63) / 64), 0);
    uint8_t r[25];
    for (const Maschera& c : m_conservate) {
        ranghi(c, r);
        segna(r, 0, 0, 0);
        battito.lavoro(m_unitaSottoinsiemi);
    }
    // From here the bitmap alone holds the kept columns.
    m_conservate.clear();
    m_conservate.shrink_to_fit();
}

bool Riduzione::accettaScansione(const Maschera& m, Battito& battito) const
{
    const Maschera* base = m_conservate.data();
    size_t i = m_conservate.size();
    while (i > 0) {
        const size_t fine = i > 65536 ? i - 65536 : 0;
        for (; i > fine; --i)
            if (Comuni(base[i - 1], m) >= m_m)
                return false;
        battito.lavoro(2048);
    }
    return true;
}

bool Riduzione::accettaLetterale(const uint8_t* v, int conservate, Battito& battito) const
{
    // A value repeated in a kept row counts once per position.
    bool segni[256] = {};
    // only numbers 1..90 carry a mark
    for (int k = 0; k < m_L; ++k)
        if (v[k] >= 1 && v[k] <= 90)
            segni[v[k]] = true;
    for (int i = conservate; i >= 1; --i) {
        const uint8_t* riga = Colonne.riga(i);
        int comuni = 0;
        for (int k = 0; k < m_L; ++k)
            comuni += segni[riga[k]];
        if (comuni >= m_m)
            return false;
        if ((i & 16383) == 0)
            battito.lavoro(16384);
    }
    return true;
}

bool Riduzione::accetta(const uint8_t* v, const Maschera& m, int conservate, Battito& battito)
{
    // Order matters. With m <= 0 the first column still passes, because conservate is tested
    // first, and every later one is rejected.
    if (m_m > m_L || conservate == 0)
        return true;
    if (m_m <= 0)
        return false;
    if (m_letterale)
        return accettaLetterale(v, conservate, battito);
    if (!m_bit.empty()) {
        uint8_t r[25];
        ranghi(m, r);
        battito.lavoro(m_unitaSottoinsiemi);
        return !cerca(r, 0, 0, 0);
    }
    return accettaScansione(m, battito);
}

void Riduzione::aggiungi(const Maschera& m, Battito& battito)
{
    // These cases never consult what is recorded: literal runs read Colonne itself.
    if (m_m > m_L || m_m <= 0 || m_letterale)
        return;
    if (!m_bit.empty()) {
        uint8_t r[25];
        ranghi(m, r);
        segna(r, 0, 0, 0);
        battito.lavoro(m_unitaSottoinsiemi);
        return;
    }
    m_conservate.push_back(m);
    // Reaching the threshold converts every kept mask at once; later columns go straight into the
    // bitmap.
    if (m_bitmapPossibile && m_conservate.size() >= m_soglia)
        costruisciBitmap(battito);
}
