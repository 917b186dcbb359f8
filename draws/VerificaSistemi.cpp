/*
 * Compares each probe column with every reference column. For each probe it counts how many
 * reference columns it hits h times, for h = 0..L, then records the lowest and highest h that
 * occurred. It also builds a TOT row. Reference columns whose numbers are distinct become a lo/hi
 * mask pair pushed side by side for ContaIstogrammi. The others are counted position by position
 * through the extra callback. The three text functions lay out the grid as Max, Min, then hits L
 * down to 0.
 */
#include "VerificaSistemi.h"

#include <algorithm>
#include <bit>

#include "IstogrammaMaschere.h"
#include "Maschera128.h"
#include "Utilita.h"

bool VerificaSistema(const std::vector<ColonnaTxt>& riferimento, const std::vector<ColonnaTxt>& sonde,
                     RisultatoVerifica& r, int thread, const std::function<void(int)>& attesa)
{
    r = RisultatoVerifica{};
    if (riferimento.empty() || sonde.empty())
        return false;
    // L comes from the first reference column, capped at 25, and every reference column is read on
    // its first L positions.
    const int L = std::min<int>(riferimento[0].Quanti, 25);
    r.lunghezza = L;
    r.righe = static_cast<int64_t>(sonde.size());

    // reference columns as masks where their numbers are distinct
    std::vector<uint64_t> maschere;
    maschere.reserve(riferimento.size() * 2);
    std::vector<const ColonnaTxt*> perPosizione;
    for (const ColonnaTxt& c : riferimento) {
        uint64_t lo = 0, hi = 0;
        int numeri = 0;
        for (int k = 1; k <= L; ++k) {
            const uint8_t n = c.Numeri[static_cast<size_t>(k)];
            lo |= BIT128.lo[n];
            hi |= BIT128.hi[n];
            numeri += (n >= 1 && n <= 90) ? 1 : 0;
        }
        // The popcount equals the count of numbers in 1..90 only when those numbers set distinct
        // bits. Example: {5,5,7} gives 3 numbers but 2 bits, so the column is counted by position,
        // where 5 counts twice.
        if (std::popcount(lo) + std::popcount(hi) == numeri) {
            maschere.push_back(lo);
            maschere.push_back(hi);
        } else {
            perPosizione.push_back(&c);
        }
    }

    std::vector<SondaMaschera> maschereSonde(sonde.size());
    for (size_t i = 0; i < sonde.size(); ++i)
        for (int k = 1; k <= sonde[i].Quanti && k <= 25; ++k)
            ImpostaBit128(sonde[i].Numeri[static_cast<size_t>(k)], maschereSonde[i].lo, maschereSonde[i].hi);

    std::function<void(int64_t, uint32_t*)> extra;
    if (!perPosizione.empty())
        extra = [&](int64_t s, uint32_t* celle) {
            const SondaMaschera& m = maschereSonde[static_cast<size_t>(s)];
            for (const ColonnaTxt* c : perPosizione) {
                int h = 0;
                for (int k = 1; k <= L; ++k) {
                    const uint8_t n = c->Numeri[static_cast<size_t>(k)];
                    h += ((m.lo & BIT128.lo[n]) | (m.hi & BIT128.hi[n])) != 0 ? 1 : 0;
                }
                ++celle[h];
            }
        };
    IstogrammiMaschere ist;
    ContaIstogrammi(maschere, maschereSonde, L + 1, false, thread, ist, extra, attesa);

    const int per = r.valoriPerRiga();
    r.valori.assign(static_cast<size_t>(r.righe * per), 0);
    r.totali.assign(static_cast<size_t>(per), 0);
    // Min and Max of a row are the lowest and highest h with a nonzero count. Example: counts 3,
    // 5, 0, 1 for h = 0..3 give Min 0 and Max 3. The totals take the lowest Min and the highest
    // Max over all rows.
    int64_t massimo = 0, minimo = 255;
    for (int64_t i = 0; i < r.righe; ++i) {
        uint32_t* v = r.valori.data() + static_cast<size_t>(i * per);
        int mn = 255, mx = 0;
        for (int h = 0; h <= L; ++h) {
            const int64_t n = ist.conteggio(i, h);
            v[h] = static_cast<uint32_t>(n);
            r.totali[static_cast<size_t>(h)] += n;
            if (n != 0) {
                mn = std::min(mn, h);
                mx = std::max(mx, h);
            }
        }
        v[L + 1] = static_cast<uint32_t>(mn);
        v[L + 2] = static_cast<uint32_t>(mx);
        minimo = std::min<int64_t>(minimo, mn);
        massimo = std::max<int64_t>(massimo, mx);
    }
    r.totali[static_cast<size_t>(L + 1)] = minimo;
    r.totali[static_cast<size_t>(L + 2)] = massimo;
    // A last call with 100 marks the end after the tables are filled.
    if (attesa)
        attesa(100);
    return true;
}

QStringList IntestazioneVerifica(int lunghezza)
{
    QStringList t{QStringLiteral("N."), QStringLiteral("Col "), QStringLiteral("Max"), QStringLiteral("Min")};
    // The hit columns descend from Pt.L to Pt.0, matching the order that CelleVerifica writes its
    // values.
    for (int h = lunghezza; h >= 0; --h)
        t << QStringLiteral("Pt.") + QString::number(h);
    return t;
}

QStringList CelleVerifica(const RisultatoVerifica& r, int64_t i, const ColonnaTxt& sonda)
{
    QStringList numeri;
    // Numbers are joined as two-digit texts such as "03-17", and zero slots are left out. The
    // first cell is the 1-based row number.
    for (int k = 1; k <= sonda.Quanti && k <= 25; ++k)
        if (sonda.Numeri[static_cast<size_t>(k)] != 0)
            numeri << DueCifre(sonda.Numeri[static_cast<size_t>(k)]);
    QStringList t{QString::number(i + 1), numeri.join(u'-')};
    for (int k = r.lunghezza + 2; k >= 0; --k)
        t << QString::number(r.valore(i, k));
    return t;
}

QStringList CelleTotaliVerifica(const RisultatoVerifica& r)
{
    // The empty second cell lines up with the numbers column of the probe rows.
    QStringList t{QStringLiteral("TOT"), QString()};
    for (int k = r.lunghezza + 2; k >= 0; --k)
        t << QString::number(r.totali[static_cast<size_t>(k)]);
    return t;
}
