#include "SpoglioEstrazioni.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "Corpo.h"
#include "Maschera128.h"
#include "MultiLanguage.h"
#include "Parallelo.h"
#include "Spoglio.h"
#include "TabellaColonne.h"
#include "Utilita.h"

// ---------------------------------------------------------------- the snapshot

SistemaSpoglio FotografaSistema(const TabellaColonne& colonne, int numeroColonne, int lunghezza, int tipoGiocata,
                                int64_t importoCentesimi, int64_t costoColonnaCentesimi,
                                const std::array<uint8_t, 90>& pronostico, int nNumeriPronostico)
{
    SistemaSpoglio s;
    s.tipoGiocata = tipoGiocata;
    s.importoCentesimi = importoCentesimi;
    s.costoColonnaCentesimi = costoColonnaCentesimi;
    s.pronostico = pronostico;
    s.nNumeriPronostico = std::clamp(nNumeriPronostico, 0, 90);
    s.numeroColonne = std::clamp(numeroColonne, 0, TabellaColonne::MAX_RIGHE);
    if (lunghezza < 0 || lunghezza > LUNGHEZZA_MAX_PREMI)
        return s;
    s.lunghezza = lunghezza;
    s.maschere.reserve(static_cast<size_t>(s.numeroColonne) * 2);
    for (int c = 1; c <= s.numeroColonne; ++c) {
        const uint8_t* riga = colonne.riga(c);
        uint64_t lo = 0, hi = 0;
        for (int k = 0; k < lunghezza; ++k) {
            lo |= BIT128.lo[riga[k]];
            hi |= BIT128.hi[riga[k]];
        }
        if (std::popcount(lo) + std::popcount(hi) == lunghezza) {
            s.maschere.push_back(lo);
            s.maschere.push_back(hi);
        } else {
            std::array<uint8_t, 10> p{};
            std::copy(riga, riga + lunghezza, p.begin());
            s.perPosizione.push_back(p);
        }
    }
    return s;
}

SistemaSpoglio FotografaSistemaCorrente()
{
    return FotografaSistema(Colonne, Sistema.NumeroColonne, LunghezzaColonna, TipoGiocata,
                            ImportoInCentesimi(Importo), CostoColonnaCentesimi(), Sistema.pronostico,
                            Sistema.nNumeriPronostico);
}

void RisultatoSpoglioEstrazioni::azzera()
{
    righe.clear();
    contatori.fill(0);
    contatori[14] = 10;
    totGiocatoCentesimi = totVintoCentesimi = nEstrazioni = 0;
    oroMancanti = 0;
    primaOroMancante = -1;
}

PremiCentesimi PremiSpoglio(const SistemaSpoglio& sistema, const TabellePremi& tabelle)
{
    return PreparaPremi(tabelle, sistema.tipoGiocata, sistema.lunghezza, sistema.importoCentesimi);
}

// ---------------------------------------------------------------- the kernel

namespace {

// Columns per block: 2,048 masks are 32 KB and stay in the first-level cache
// while a group of draws runs over them.
constexpr int64_t BLOCCO = 2048;
// Draws per group: the whole set of masks is read from memory once per group.
constexpr int64_t GRUPPO = 64;

// Bins of one draw: gold flags (2 x gold + second gold) x 16 + hits.
constexpr int CELLE = 64;
using Conteggi = std::array<int64_t, CELLE>;

// What one draw needs in the inner loop.
struct Estratti {
    uint64_t lo = 0, hi = 0;          // drawn numbers
    uint64_t oroLo = 0, oroHi = 0;    // the gold number, when drawn
    uint64_t doppioLo = 0, doppioHi = 0;
    std::array<bool, 256> segnato{};
    int oro = 0, doppio = 0;          // only when drawn, else 0
    bool valida = true;
};

Estratti preparaEstratti(const Estrazione& e, int tipoGiocata)
{
    Estratti x;
    for (int i = 1; i <= 20; ++i) {
        const uint8_t n = e.Numeri[static_cast<size_t>(i)];
        if (n >= 1 && n <= 90) {
            x.segnato[n] = true;
            ImpostaBit128(n, x.lo, x.hi);
        }
    }
    if (tipoGiocata >= 2 && e.Oro != 0 && !x.segnato[e.Oro])
        x.valida = false;
    else if (tipoGiocata == 3 && e.DoppioOro != 0 && !x.segnato[e.DoppioOro])
        x.valida = false;
    // a column holds a gold number only among its drawn numbers
    if (x.segnato[e.Oro]) {
        x.oro = e.Oro;
        ImpostaBit128(e.Oro, x.oroLo, x.oroHi);
    }
    if (x.segnato[e.DoppioOro]) {
        x.doppio = e.DoppioOro;
        ImpostaBit128(e.DoppioOro, x.doppioLo, x.doppioHi);
    }
    return x;
}

// Masks [prima, ultima) against one draw into its bins. Four interleaved
// copies of the bins keep neighbouring columns from waiting on each other.
void contaMaschere(const uint64_t* m, int64_t prima, int64_t ultima, const Estratti& x, Conteggi& conteggi)
{
    uint32_t bin[4][CELLE];
    std::memset(bin, 0, sizeof bin);
    const uint64_t eLo = x.lo, eHi = x.hi, oLo = x.oroLo, oHi = x.oroHi, dLo = x.doppioLo, dHi = x.doppioHi;
    auto indice = [&](uint64_t lo, uint64_t hi) {
        const unsigned h = static_cast<unsigned>(std::popcount(lo & eLo) + std::popcount(hi & eHi));
        const unsigned g = (((lo & oLo) | (hi & oHi)) != 0 ? 32u : 0u) + (((lo & dLo) | (hi & dHi)) != 0 ? 16u : 0u);
        return g + h;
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
    for (int i = 0; i < CELLE; ++i)
        conteggi[i] += int64_t(bin[0][i]) + bin[1][i] + bin[2][i] + bin[3][i];
}

void contaPerPosizione(const SistemaSpoglio& s, const Estratti& x, Conteggi& conteggi)
{
    for (const auto& col : s.perPosizione) {
        int h = 0;
        bool oro = false, doppio = false;
        for (int k = 0; k < s.lunghezza; ++k) {
            const uint8_t n = col[static_cast<size_t>(k)];
            h += x.segnato[n] ? 1 : 0;
            oro |= x.oro != 0 && n == x.oro;
            doppio |= x.doppio != 0 && n == x.doppio;
        }
        ++conteggi[(oro ? 32 : 0) + (doppio ? 16 : 0) + h];
    }
}

int baseDi(const SistemaSpoglio& s, const Estratti& x)
{
    int base = 0;
    for (int i = 0; i < s.nNumeriPronostico; ++i)
        base += x.segnato[s.pronostico[static_cast<size_t>(i)]] ? 1 : 0;
    return base;
}

// The row from the bins of every column.
RigaSpoglioEstrazioni rigaDa(const Conteggi& conteggi, const PremiCentesimi& premi, int base)
{
    RigaSpoglioEstrazioni r;
    r.base = base;
    for (int g = 0; g < 4; ++g) {
        for (int h = 0; h <= 10; ++h) {
            const int64_t n = conteggi[static_cast<size_t>(g * 16 + h)];
            if (n == 0)
                continue;
            r.max = std::max(r.max, h);
            r.min = std::min(r.min, h);
            r.oro1 |= (g & 2) != 0;
            r.oro2 |= (g & 1) != 0;
            const int64_t premio = premi[static_cast<size_t>(g)][static_cast<size_t>(h)];
            if (premio != 0) {
                r.vincenti[static_cast<size_t>(h)] += n;
                r.vintoCentesimi += n * premio;
            }
        }
    }
    return r;
}

RigaSpoglioEstrazioni rigaNonValida()
{
    RigaSpoglioEstrazioni r;
    r.valida = false;
    return r;
}

}

RigaSpoglioEstrazioni SpoglioEstrazione(const SistemaSpoglio& sistema, const PremiCentesimi& premi,
                                        const Estrazione& estrazione)
{
    const Estratti x = preparaEstratti(estrazione, sistema.tipoGiocata);
    if (!x.valida)
        return rigaNonValida();
    Conteggi conteggi{};
    contaMaschere(sistema.maschere.data(), 0, static_cast<int64_t>(sistema.maschere.size() / 2), x, conteggi);
    contaPerPosizione(sistema, x, conteggi);
    return rigaDa(conteggi, premi, baseDi(sistema, x));
}

void SpoglioEstrazioni(const SistemaSpoglio& sistema, const TabellePremi& tabelle,
                       const std::vector<Estrazione>& estrazioni, RisultatoSpoglioEstrazioni& risultato, int thread,
                       const std::function<void(int)>& attesa)
{
    risultato.azzera();
    const PremiCentesimi premi = PremiSpoglio(sistema, tabelle);
    const int64_t nEstr = static_cast<int64_t>(estrazioni.size());
    const int64_t nMaschere = static_cast<int64_t>(sistema.maschere.size() / 2);

    std::vector<Estratti> estratti;
    estratti.reserve(estrazioni.size());
    for (const Estrazione& e : estrazioni)
        estratti.push_back(preparaEstratti(e, sistema.tipoGiocata));

    // Groups of draws, and, when they are too few to keep every core busy,
    // slices of the columns; each task adds into its own bins.
    const int lavoratori = ThreadDaUsare(thread);
    const int64_t gruppi = (nEstr + GRUPPO - 1) / GRUPPO;
    int64_t fette = 1;
    if (gruppi > 0 && gruppi < 4 * lavoratori) {
        // a slice keeps at least 16 blocks
        const int64_t massimo = std::max<int64_t>(1, nMaschere / (16 * BLOCCO));
        fette = std::min((4 * lavoratori + gruppi - 1) / gruppi, massimo);
    }
    const int64_t perFetta = (nMaschere + fette - 1) / fette;
    std::vector<Conteggi> conteggi(static_cast<size_t>(nEstr * fette));

    auto compito = [&](int64_t t) {
        const int64_t gruppo = t / fette, fetta = t % fette;
        const int64_t d0 = gruppo * GRUPPO, d1 = std::min(nEstr, d0 + GRUPPO);
        const int64_t c0 = fetta * perFetta, c1 = std::min(nMaschere, c0 + perFetta);
        Conteggi* mie = conteggi.data() + static_cast<size_t>(fetta * nEstr);
        for (int64_t b = c0; b < c1; b += BLOCCO) {
            const int64_t fine = std::min(c1, b + BLOCCO);
            for (int64_t d = d0; d < d1; ++d)
                if (estratti[static_cast<size_t>(d)].valida)
                    contaMaschere(sistema.maschere.data(), b, fine, estratti[static_cast<size_t>(d)],
                                  mie[d]);
        }
        if (fetta == 0)
            for (int64_t d = d0; d < d1; ++d)
                if (estratti[static_cast<size_t>(d)].valida)
                    contaPerPosizione(sistema, estratti[static_cast<size_t>(d)], mie[d]);
    };
    const int64_t compiti = gruppi * fette;
    EseguiInParallelo(compiti, thread, compito, [&](int64_t fatti) {
        if (attesa)
            attesa(static_cast<int>(fatti * 100 / std::max<int64_t>(compiti, 1)));
    });

    // Rows and totals in the order of the range.
    risultato.righe.reserve(estrazioni.size());
    auto& k = risultato.contatori;
    for (int64_t d = 0; d < nEstr; ++d) {
        const Estratti& x = estratti[static_cast<size_t>(d)];
        RigaSpoglioEstrazioni r;
        if (x.valida) {
            Conteggi somma{};
            for (int64_t f = 0; f < fette; ++f) {
                const Conteggi& c = conteggi[static_cast<size_t>(f * nEstr + d)];
                for (int i = 0; i < CELLE; ++i)
                    somma[static_cast<size_t>(i)] += c[static_cast<size_t>(i)];
            }
            r = rigaDa(somma, premi, baseDi(sistema, x));
            for (int h = 0; h <= 10; ++h)
                k[static_cast<size_t>(h)] += r.vincenti[static_cast<size_t>(h)];
            k[13] = std::max<int64_t>(k[13], r.base);
            k[14] = std::min<int64_t>(k[14], r.min);
            k[15] = std::max<int64_t>(k[15], r.max);
            k[12] += r.oro1 ? 1 : 0;
            k[11] += r.oro2 ? 1 : 0;
            risultato.totVintoCentesimi += r.vintoCentesimi;
        } else {
            r = rigaNonValida();
            if (risultato.oroMancanti++ == 0)
                risultato.primaOroMancante = static_cast<int>(d);
        }
        risultato.righe.push_back(r);
        risultato.totGiocatoCentesimi += sistema.numeroColonne * sistema.costoColonnaCentesimi;
        ++risultato.nEstrazioni;
    }
    if (attesa)
        attesa(100);
}

// ---------------------------------------------------------------- the texts

namespace {

QString cifre(int64_t v)
{
    return QString::number(v);
}

QLocale senzaGruppi(const QLocale& locale)
{
    QLocale l = locale;
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

}

QStringList IntestazioneSpoglioEstrazioni()
{
    QStringList t{QStringLiteral("Date "), QStringLiteral("Estr. "), QStringLiteral("Col "),
                  QStringLiteral("Base"),  QStringLiteral("Max"),    QStringLiteral("Min"),
                  QStringLiteral("Oro1"),  QStringLiteral("Oro2")};
    for (int h = 10; h >= 0; --h)
        t << QStringLiteral("Pt.") + QString::number(h);
    t << QStringLiteral("Euro");
    return t;
}

QStringList CelleSpoglioEstrazione(const Estrazione& e, const RigaSpoglioEstrazioni& r, const QLocale& locale)
{
    if (!r.valida) {
        QStringList vuote;
        for (int i = 0; i < 20; ++i)
            vuote << QString();
        return vuote;
    }
    QStringList numeri;
    for (int i = 1; i <= 20; ++i)
        if (e.Numeri[static_cast<size_t>(i)] != 0)
            numeri << DueCifre(e.Numeri[static_cast<size_t>(i)]);
    QStringList t{e.testoData(), e.Numero == 0 ? QString() : cifre(e.Numero), numeri.join(u'.'),
                  cifre(r.base), cifre(r.max), cifre(r.min),
                  r.oro1 ? QStringLiteral("Oro1") : QStringLiteral("-"),
                  r.oro2 ? QStringLiteral("Oro2") : QStringLiteral("-")};
    for (int h = 10; h >= 0; --h)
        t << cifre(r.vincenti[static_cast<size_t>(h)]);
    t << FormattaCentesimi(r.vintoCentesimi, senzaGruppi(locale));
    return t;
}

QStringList CelleTotaliSpoglioEstrazioni(const RisultatoSpoglioEstrazioni& r, const QLocale& locale)
{
    const auto& k = r.contatori;
    QStringList t{QStringLiteral("TOTALE"), QString(), QString(), cifre(k[13]), cifre(k[15]), cifre(k[14]),
                  cifre(k[12]), cifre(k[11])};
    for (int h = 10; h >= 0; --h)
        t << cifre(k[static_cast<size_t>(h)]);
    t << FormattaCentesimi(r.totVintoCentesimi, locale);
    return t;
}

QString MessaggioOroMancante(const RisultatoSpoglioEstrazioni& r, const std::vector<Estrazione>& estrazioni,
                             int tipoGiocata)
{
    if (r.oroMancanti == 0 || r.primaOroMancante < 0
        || r.primaOroMancante >= static_cast<int>(estrazioni.size()))
        return {};
    const Estrazione& e = estrazioni[static_cast<size_t>(r.primaOroMancante)];
    // the same test as the check's: the gold number first, then the second
    bool oroEstratto = false;
    for (int i = 1; i <= 20; ++i)
        oroEstratto |= e.Numeri[static_cast<size_t>(i)] == e.Oro;
    const bool oro = tipoGiocata >= 2 && e.Oro != 0 && !oroEstratto;
    QString testo = GetText(QStringLiteral("0026"))
                    + (oro ? QStringLiteral(" Numero ORO [%1] del %2") : QStringLiteral(" Doppio ORO [%1] del %2"))
                          .arg(oro ? e.Oro : e.DoppioOro)
                          .arg(e.testoData());
    if (r.oroMancanti > 1)
        testo += QStringLiteral("\r\n%1 estrazioni in tutto, senza vincite.").arg(r.oroMancanti);
    return testo;
}

QString NomeCsvSistema(const QString& titoloFile)
{
    QString nome = titoloFile;
    nome.replace(QStringLiteral(".qsf"), QStringLiteral(".csv"));
    nome.replace(QStringLiteral(".txt"), QStringLiteral(".csv"));
    static const QString VIETATI = QStringLiteral("/\\:*?\"<>|");
    QString pulito;
    for (QChar c : nome)
        if (!VIETATI.contains(c) && c.unicode() >= 32)
            pulito += c;
    while (pulito.startsWith(u'.'))
        pulito.remove(0, 1);
    return pulito.isEmpty() ? QStringLiteral("sistema.csv") : pulito;
}
