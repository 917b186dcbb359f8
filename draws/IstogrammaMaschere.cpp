#include "IstogrammaMaschere.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Parallelo.h"

namespace {

// 2,048 masks are 32 KB and stay in the first-level cache while a group of
// probes runs over them; the whole set is read from memory once per group.
constexpr int64_t BLOCCO = 2048;
constexpr int64_t GRUPPO = 64;
constexpr int MAX_CELLE = 64;

// Four interleaved copies of the cells keep neighbouring columns from
// waiting on each other's increment.
template <bool ORO>
void conta(const uint64_t* m, int64_t prima, int64_t ultima, const SondaMaschera& s, uint32_t* celle, int nCelle)
{
    uint32_t bin[4][MAX_CELLE];
    std::memset(bin, 0, sizeof bin);
    const uint64_t eLo = s.lo, eHi = s.hi, oLo = s.oroLo, oHi = s.oroHi, dLo = s.doppioLo, dHi = s.doppioHi;
    auto indice = [&](uint64_t lo, uint64_t hi) {
        unsigned i = static_cast<unsigned>(std::popcount(lo & eLo) + std::popcount(hi & eHi));
        // each gold mask holds one bit at most: its popcount is the flag
        if constexpr (ORO)
            i += static_cast<unsigned>(std::popcount((lo & oLo) | (hi & oHi))) * CELLA_ORO
                 + static_cast<unsigned>(std::popcount((lo & dLo) | (hi & dHi))) * CELLA_DOPPIO;
        return i;
    };
    int64_t c = prima;
    for (; c + 4 <= ultima; c += 4) {
        const uint64_t* p = m + 2 * c;
        ++bin[0][indice(p[0], p[1])];
        ++bin[1][indice(p[2], p[3])];
        ++bin[2][indice(p[4], p[5])];
        ++bin[3][indice(p[6], p[7])];
    }
    for (; c < ultima; ++c)
        ++bin[0][indice(m[2 * c], m[2 * c + 1])];
    for (int i = 0; i < nCelle; ++i)
        celle[i] += bin[0][i] + bin[1][i] + bin[2][i] + bin[3][i];
}

}

void ContaIstogrammi(const std::vector<uint64_t>& maschere, const std::vector<SondaMaschera>& sonde, int celle,
                     bool conOro, int thread, IstogrammiMaschere& r,
                     const std::function<void(int64_t, uint32_t*)>& extra, const std::function<void(int)>& attesa)
{
    celle = std::clamp(celle, 1, MAX_CELLE);
    const int64_t nSonde = static_cast<int64_t>(sonde.size());
    const int64_t nMaschere = static_cast<int64_t>(maschere.size() / 2);
    const int lavoratori = ThreadDaUsare(thread);
    const int64_t gruppi = (nSonde + GRUPPO - 1) / GRUPPO;
    // when the groups are too few to keep every core busy, the columns are
    // sliced too (a slice keeps at least 16 blocks)
    int64_t fette = 1;
    if (gruppi > 0 && gruppi < 4 * lavoratori)
        fette = std::min((4 * lavoratori + gruppi - 1) / gruppi, std::max<int64_t>(1, nMaschere / (16 * BLOCCO)));
    const int64_t perFetta = (nMaschere + fette - 1) / fette;

    r.celle = celle;
    r.sonde = nSonde;
    r.fette = fette;
    r.conteggi.assign(static_cast<size_t>(fette * nSonde * celle), 0);

    auto compito = [&](int64_t t) {
        const int64_t gruppo = t / fette, fetta = t % fette;
        const int64_t s0 = gruppo * GRUPPO, s1 = std::min(nSonde, s0 + GRUPPO);
        const int64_t c0 = fetta * perFetta, c1 = std::min(nMaschere, c0 + perFetta);
        uint32_t* mie = r.conteggi.data() + static_cast<size_t>(fetta * nSonde * celle);
        for (int64_t b = c0; b < c1; b += BLOCCO) {
            const int64_t fine = std::min(c1, b + BLOCCO);
            for (int64_t s = s0; s < s1; ++s) {
                const SondaMaschera& sonda = sonde[static_cast<size_t>(s)];
                if (!sonda.attiva)
                    continue;
                uint32_t* sue = mie + static_cast<size_t>(s * celle);
                if (conOro)
                    conta<true>(maschere.data(), b, fine, sonda, sue, celle);
                else
                    conta<false>(maschere.data(), b, fine, sonda, sue, celle);
            }
        }
        if (fetta == 0 && extra)
            for (int64_t s = s0; s < s1; ++s)
                if (sonde[static_cast<size_t>(s)].attiva)
                    extra(s, mie + static_cast<size_t>(s * celle));
    };
    const int64_t compiti = gruppi * fette;
    EseguiInParallelo(compiti, thread, compito, [&](int64_t fatti) {
        if (attesa)
            attesa(static_cast<int>(fatti * 100 / std::max<int64_t>(compiti, 1)));
    });
}
