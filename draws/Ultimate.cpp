/*
 * Finds every k-combination of 1..90 (k 2..4) that none of the chosen draws contains. Each draw is
 * reduced to its sorted distinct numbers. Every k-subset of every draw is ranked lexicographically
 * and marked in a bitset. All ranks are then walked in order, writing the unmarked ones as text.
 * EstrazioniUltimate must supply the draws, because marcaEstrazioni expects numbers that
 * numeriOrdinati accepted. The global Interrompi is cleared at the start and polled at every rank.
 * The file also provides cCombinazioni, a lexicographic iterator over combinations, and the
 * formula linking the wanted count N to the number of draws D.
 */
#include "Ultimate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfenv>
#include <cmath>

#include "Corpo.h"
#include "IntervalloEstrazioni.h"

namespace {

// An empty range (lo > hi) yields 1, so combinazioni(n, 0) is 1 / 1.
double prodotto(int lo, int hi)
{
    double p = 1;
    for (int i = lo; i <= hi; ++i)
        p *= i;
    return p;
}

// Exact in integers: before step i, r equals C(n-k+i-1, i-1), so r * (n-k+i) is divisible by i.
// Example n=5, k=2: step 1 gives 4, step 2 gives 4*5/2 = 10. k outside 0..n gives 0.
uint64_t binomiale(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * uint64_t(n - k + i) / uint64_t(i);
    return r;
}

// In doubles: (n-k+1)...n divided by 2...k. Example: C(90,2) = 89*90/2 = 4005.
double combinazioni(int n, int k)
{
    return prodotto(n - k + 1, n) / prodotto(2, k);
}

// The distinct numbers 1..90 of a draw, ascending; false for a draw that is
// not one.
bool numeriOrdinati(const Estrazione& e, std::array<uint8_t, 20>& out)
{
    for (int i = 0; i < 20; ++i) {
        const uint8_t n = e.Numeri[static_cast<size_t>(i + 1)];
        if (n < 1 || n > 90)
            return false;
        out[static_cast<size_t>(i)] = n;
    }
    std::sort(out.begin(), out.end());
    // After sorting, any repeated number sits next to its twin, so adjacent_find catches
    // duplicates. On an early false, out may be only partly written.
    return std::adjacent_find(out.begin(), out.end()) == out.end();
}

// Lexicographic ranks of the k-subsets of 1..90: rank = sum over positions i
// of peso[i][c_i] - peso[i][c_(i-1) + 1], peso[i][v] counting the subsets
// whose i-th member is below v.
struct Ranghi {
    int k;
    // Rows 1..4 serve positions up to k = 4. Columns run to 91 so that peso[i][c+1] stays in range
    // for c = 90. Example k=2: {1,2} has rank 0, {1,3} rank 1, and {2,3} rank 89, after the 89
    // pairs that start with 1. C(90,4) is 2555190, which fits in uint32.
    std::array<std::array<uint32_t, 92>, 5> peso{};
    explicit Ranghi(int k_) : k(k_)
    {
        for (int i = 1; i <= k; ++i) {
            uint32_t s = 0;
            for (int v = 1; v <= 91; ++v) {
                peso[size_t(i)][size_t(v)] = s;
                if (v <= 90)
                    s += static_cast<uint32_t>(binomiale(90 - v, k - i));
            }
        }
    }
};

// Marks every k-subset of each draw in a bitset over the ranks of C(90,k).
std::vector<uint64_t> marcaEstrazioni(int k, const std::vector<const Estrazione*>& estrazioni, uint32_t totale)
{
    // One bit per rank, rounded up to whole 64-bit words. Bits past totale stay zero.
    std::vector<uint64_t> bit((totale + 63) / 64, 0);
    const Ranghi r(k);
    const auto marca = [&bit](uint32_t rango) { bit[rango >> 6] |= uint64_t(1) << (rango & 63); };
    std::array<uint8_t, 20> x{};
    for (const Estrazione* e : estrazioni) {
        // The result is ignored because the draws come from EstrazioniUltimate, which kept only
        // those numeriOrdinati accepted.
        numeriOrdinati(*e, x);
        const auto& p = r.peso;
        for (int a = 0; a < 20; ++a) {
            // The rank is built one position at a time. Each loop adds the term for its position,
            // and continue stops the nesting at depth k. Each draw marks C(20,k) subsets: 190,
            // 1140 or 4845.
            const uint32_t ra = p[1][x[a]] - p[1][1];
            for (int b = a + 1; b < 20; ++b) {
                const uint32_t rb = ra + p[2][x[b]] - p[2][x[a] + 1];
                if (k == 2) {
                    marca(rb);
                    continue;
                }
                for (int c = b + 1; c < 20; ++c) {
                    const uint32_t rc = rb + p[3][x[c]] - p[3][x[b] + 1];
                    if (k == 3) {
                        marca(rc);
                        continue;
                    }
                    for (int d = c + 1; d < 20; ++d)
                        marca(rc + p[4][x[d]] - p[4][x[c] + 1]);
                }
            }
        }
    }
    return bit;
}

// Writes at most two digits, since numbers are at most 90, with no leading zero and one trailing
// space. Example: 7 gives "7 ". This bound of 3 chars per number is what the text size in
// ElaboraUltimate relies on.
char* scriviNumero(char* q, unsigned n)
{
    if (n >= 10)
        *q++ = static_cast<char>('0' + n / 10);
    *q++ = static_cast<char>('0' + n % 10);
    *q++ = ' ';
    return q;
}

}

// ---------------------------------------------------------------- cCombinazioni

bool cCombinazioni::create(int n, int k)
{
    m_n = n;
    m_k = k;
    m_numeroErrore = 0;
    m_errore.clear();
    // With k > n the total is 0, so hasNext is false and getNext does nothing. m_comb still gets
    // at least one slot.
    if (k > n) {
        m_numeroErrore = ERRORE_APPLICAZIONE;
        m_errore = QStringLiteral("k [%1] > n [%2]").arg(k).arg(n);
        m_totale = 0;
        m_indice = 0;
        m_comb.assign(size_t(std::max(k, 0)) + 1, 0);
        return false;
    }
    clear();
    return true;
}

void cCombinazioni::clear()
{
    m_indice = 0;
    // Resets to before the first combination. Until getNext runs, toString shows zeros.
    m_totale = combinazioni(m_n, m_k);
    m_comb.assign(size_t(m_k) + 1, 0);
}

int32_t cCombinazioni::Index() const
{
    return static_cast<int32_t>(std::nearbyint(m_indice));
}

void cCombinazioni::getNext()
{
    // The first call produces 1..k. Later calls find the rightmost position below its maximum
    // n-k+i, raise it, and make the following positions consecutive. Example n=5, k=3: [1,4,5]
    // becomes [2,3,4]. Once m_indice reaches the total, calls change nothing.
    if (m_indice == 0) {
        if (m_totale < 1)
            return;
        m_indice = 1;
        for (int i = 1; i <= m_k; ++i)
            m_comb[size_t(i)] = static_cast<uint8_t>(i);
        return;
    }
    if (m_indice >= m_totale)
        return;
    m_indice += 1;
    int i = m_k;
    while (i >= 1 && m_comb[size_t(i)] >= m_n - m_k + i)
        --i;
    if (i < 1)
        return;
    ++m_comb[size_t(i)];
    for (int j = i + 1; j <= m_k; ++j)
        m_comb[size_t(j)] = static_cast<uint8_t>(m_comb[size_t(j - 1)] + 1);
}

QString cCombinazioni::toString() const
{
    QString s = QStringLiteral("[");
    for (int i = 1; i <= m_k; ++i) {
        if (i > 1)
            s += u',';
        s += QString::number(m_comb[size_t(i)]);
    }
    return s + u']';
}

std::vector<uint8_t> cCombinazioni::toByteArray() const
{
    return std::vector<uint8_t>(m_comb.begin() + 1, m_comb.end());
}

// ---------------------------------------------------------------- D

Decadimento CalcolaDecadimento(int k, int N)
{
    Decadimento d;
    d.comb90 = combinazioni(90, k);
    d.comb20 = combinazioni(20, k);
    // q = (C(90,k) - C(20,k)) / C(90,k) is the share of k-subsets that a 20-number draw does not
    // contain. Example k=2: 3815 / 4005.
    d.decadimento = std::log((d.comb90 - d.comb20) / d.comb90);
    d.estrazioniValutate = CalcolaEstrazioniUltimate(k, N);
    return d;
}

int32_t CalcolaEstrazioniUltimate(int k, int N)
{
    const double a = combinazioni(90, k), b = combinazioni(20, k);
    const double q = (a - b) / a;
    // nearbyint honours the rounding mode: to nearest, halves to even
    const int modo = std::fegetround();
    std::fesetround(FE_TONEAREST);
    // D = ln(N / C(90,k)) / ln(q). Both logarithms are negative when N < C(90,k). Example: k=2,
    // N=1 gives 8.2953 / 0.0486, about 170.7, so 171. The caller's rounding mode is restored
    // afterwards.
    const double d = std::nearbyint(std::log(N / a) / std::log(q));
    std::fesetround(modo);
    return static_cast<int32_t>(d);
}

// ---------------------------------------------------------------- the analysis

std::vector<const Estrazione*> EstrazioniUltimate(const ArchivioEstrazioni& archivio, int D)
{
    std::vector<const Estrazione*> scelte;
    if (archivio.vuoto() || D <= 0)
        return scelte;
    std::array<uint8_t, 20> x{};
    // Walks from the last record, the newest, toward record 1. Bad draws are skipped without
    // counting, so up to D good draws are collected.
    for (int i = archivio.conta(); i >= 1 && int(scelte.size()) < D; --i)
        if (numeriOrdinati(archivio[i], x))
            scelte.push_back(&archivio[i]);
    return scelte;
}

EsitoUltimate ElaboraUltimate(int k, int D, const ArchivioEstrazioni& archivio, IProgressoCalcolo& progresso)
{
    EsitoUltimate esito;
    k = std::clamp(k, 2, 4);
    const std::vector<const Estrazione*> estrazioni = EstrazioniUltimate(archivio, D);
    esito.estrazioni = static_cast<int32_t>(estrazioni.size());
    const uint32_t totale = static_cast<uint32_t>(binomiale(90, k));

    progresso.impostaContatori(totale, 0, 0);
    progresso.mostraAvanzamento(0);
    // Clearing the stop flag first keeps a stop from an earlier run from ending this one at once.
    Interrompi = FALSO;

    const std::vector<uint64_t> marcate = marcaEstrazioni(k, estrazioni, totale);
    uint64_t libere = 0;
    for (size_t w = 0; w < marcate.size(); ++w)
        libere += uint64_t(std::popcount(~marcate[w]));
    // Example k=2: 4005 ranks fill 63 words, or 4032 bits. Inverted, the 27 zero padding bits
    // would count as free, so they are subtracted.
    libere -= uint64_t(marcate.size()) * 64 - totale;   // the padding bits of the last word
    // exact size: no copy of the text while it grows
    esito.testo.resize(qsizetype(libere * uint64_t(3 * k + 2)));
    char* const inizio = esito.testo.data();
    char* q = inizio;

    // Progress is reported each time the rounded esaminate / passo changes, about 75 times. The
    // percentage shown is that step times 100 / 75.
    const double passo = double(totale) / 75.0;
    long long ultimoPasso = 0;
    // c[1..k] starts at {1..k}, the combination of rank 0. Because rango < totale, a successor
    // always exists and i never drops below 1.
    std::array<unsigned, 5> c{0, 1, 2, 3, 4};
    uint32_t esaminate = 0, trovate = 0;
    for (uint32_t rango = 0; rango < totale; ++rango) {
        if (Interrompi != FALSO) {
            esito.interrotta = true;
            break;
        }
        if (rango > 0) {
            // next combination in lexicographic order
            int i = k;
            while (c[size_t(i)] >= unsigned(90 - k + i))
                --i;
            ++c[size_t(i)];
            for (int j = i + 1; j <= k; ++j)
                c[size_t(j)] = c[size_t(j - 1)] + 1;
        }
        // The combinations are generated in the same lexicographic order that Ranghi ranks, so
        // rango is also the bit of c.
        if (!(marcate[rango >> 6] >> (rango & 63) & 1)) {
            for (int i = 1; i <= k; ++i)
                q = scriviNumero(q, c[size_t(i)]);
            *q++ = '\r';
            *q++ = '\n';
            ++trovate;
        }
        ++esaminate;
        const long long ora = std::llround(esaminate / passo);
        if (ora != ultimoPasso) {
            ultimoPasso = ora;
            progresso.impostaContatori(totale, esaminate, static_cast<int32_t>(trovate));
            progresso.mostraAvanzamento(static_cast<int>(std::llround(double(ora) * 100.0 / 75.0)));
            progresso.elaboraEventi();
        }
    }
    // Trims the space reserved for two-digit numbers when one-digit numbers wrote fewer
    // characters. After a stop, it also trims the combinations never reached.
    esito.testo.truncate(q - inizio);
    esito.trovate = static_cast<int32_t>(trovate);
    esito.esaminate = static_cast<int32_t>(esaminate);
    return esito;
}

EsitoUltimate ElaboraUltimate(int k, int D, IProgressoCalcolo& progresso, IMessaggiArchivio& messaggi)
{
    // Each call reads the file again into its own copy.
    const ArchivioEstrazioni locale = LoadArchivioDAT(FileArchivio5min, messaggi);
    return ElaboraUltimate(k, D, locale, progresso);
}
