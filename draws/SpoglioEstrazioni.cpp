/*
 * Checks a snapshot of the system against every draw of a range and turns the results into the
 * grid's texts. FotografaSistema splits the columns once: 128-bit masks for columns whose numbers
 * are distinct, and position arrays for the rest. preparaEstratti turns each draw into a probe
 * plus per-number flags. conta hands both to ContaIstogrammi, which fills per-draw cells keyed by
 * gold flags and hits, with contaPerPosizione adding the position-checked columns. rigaDa reads a
 * draw's cells against the prepared prizes, and SpoglioEstrazioni folds the rows into contatori
 * and totals in range order.
 */
#include "SpoglioEstrazioni.h"

#include <algorithm>
#include <bit>

#include "Corpo.h"
#include "IstogrammaMaschere.h"
#include "Maschera128.h"
#include "MultiLanguage.h"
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
    // An out-of-range length returns with lunghezza 0 and no columns kept, while numeroColonne
    // still holds the count, so the range check still charges the stake for every column.
    if (lunghezza < 0 || lunghezza > LUNGHEZZA_MAX_PREMI)
        return s;
    s.lunghezza = lunghezza;
    // Two words per column, lo then hi. The reserve is an upper bound, since columns that go to
    // perPosizione push nothing here.
    s.maschere.reserve(static_cast<size_t>(s.numeroColonne) * 2);
    for (int c = 1; c <= s.numeroColonne; ++c) {
        const uint8_t* riga = colonne.riga(c);
        uint64_t lo = 0, hi = 0;
        for (int k = 0; k < lunghezza; ++k) {
            lo |= BIT128.lo[riga[k]];
            hi |= BIT128.hi[riga[k]];
        }
        // A repeated number sets its bit only once, so the popcount falls short of the length.
        // With 5, 5, 12 at length 3 the count is 2, and the column goes to perPosizione.
        if (std::popcount(lo) + std::popcount(hi) == lunghezza) {
            s.maschere.push_back(lo);
            s.maschere.push_back(hi);
        } else {
            // Positions past the length stay 0 and are never read, because contaPerPosizione stops
            // at lunghezza.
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
    // Index 14 keeps the lowest Min, so it starts at the top value 10 for std::min to lower.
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

constexpr int CELLE = 64;

// What one draw needs: its probe for the masks and its flags for the columns
// counted by position.
struct Estratti {
    SondaMaschera sonda;
    // Indexed by a byte value, so 256 entries need no bounds check; only 1..90 are ever set.
    std::array<bool, 256> segnato{};
    int oro = 0, doppio = 0;          // only when drawn, else 0
};

Estratti preparaEstratti(const Estrazione& e, int tipoGiocata)
{
    Estratti x;
    // Numeri holds the numbers in slots 1..20. Values outside 1..90, such as 0 for an empty slot,
    // mark nothing.
    for (int i = 1; i <= 20; ++i) {
        const uint8_t n = e.Numeri[static_cast<size_t>(i)];
        if (n >= 1 && n <= 90) {
            x.segnato[n] = true;
            ImpostaBit128(n, x.sonda.lo, x.sonda.hi);
        }
    }
    // A gold play whose gold number was not drawn makes the whole draw invalid. The first gold is
    // tested before the second, and only play type 3 also requires the second.
    if (tipoGiocata >= 2 && e.Oro != 0 && !x.segnato[e.Oro])
        x.sonda.attiva = false;
    else if (tipoGiocata == 3 && e.DoppioOro != 0 && !x.segnato[e.DoppioOro])
        x.sonda.attiva = false;
    // a column holds a gold number only among its drawn numbers
    if (x.segnato[e.Oro]) {
        // An Oro of 0 reads segnato[0], which is never set, so x.oro stays 0 and no column is
        // flagged.
        x.oro = e.Oro;
        ImpostaBit128(e.Oro, x.sonda.oroLo, x.sonda.oroHi);
    }
    if (x.segnato[e.DoppioOro]) {
        x.doppio = e.DoppioOro;
        ImpostaBit128(e.DoppioOro, x.sonda.doppioLo, x.sonda.doppioHi);
    }
    return x;
}

// Fills the same cells the masks fill. Each position holding a drawn number adds a hit, so with 7
// drawn, the column 7, 7, 30 scores 2.
void contaPerPosizione(const SistemaSpoglio& s, const Estratti& x, uint32_t* celle)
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
        ++celle[(oro ? CELLA_ORO : 0) + (doppio ? CELLA_DOPPIO : 0) + h];
    }
}

int baseDi(const SistemaSpoglio& s, const Estratti& x)
{
    // Base is how many forecast numbers were drawn, whatever the columns hold.
    int base = 0;
    for (int i = 0; i < s.nNumeriPronostico; ++i)
        base += x.segnato[s.pronostico[static_cast<size_t>(i)]] ? 1 : 0;
    return base;
}

// The row from the counts of every column by gold flags and hits.
RigaSpoglioEstrazioni rigaDa(const IstogrammiMaschere& ist, int64_t d, const PremiCentesimi& premi, int base)
{
    RigaSpoglioEstrazioni r;
    r.base = base;
    // g runs over the four gold combinations: bit 2 for the gold number, bit 1 for the second,
    // matching premi's first index. Max and min cover every hit count some column reached, winning
    // or not, so a draw with no columns keeps max 0 and min 10.
    for (int g = 0; g < 4; ++g) {
        for (int h = 0; h <= 10; ++h) {
            const int64_t n = ist.conteggio(d, (g & 2 ? CELLA_ORO : 0) + (g & 1 ? CELLA_DOPPIO : 0) + h);
            if (n == 0)
                continue;
            r.max = std::max(r.max, h);
            r.min = std::min(r.min, h);
            r.oro1 |= (g & 2) != 0;
            r.oro2 |= (g & 1) != 0;
            const int64_t premio = premi[static_cast<size_t>(g)][static_cast<size_t>(h)];
            // Cells without a prize add nothing to vincenti or the winnings. For example, 3
            // columns at a 500-cent prize add 3 to vincenti[h] and 1,500 cents.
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

void conta(const SistemaSpoglio& sistema, const std::vector<Estratti>& estratti, int thread,
           IstogrammiMaschere& ist, const std::function<void(int)>& attesa)
{
    // The per-position pass is set up only when some column needs it. It receives the draw index d
    // to find that draw's flags.
    std::vector<SondaMaschera> sonde;
    sonde.reserve(estratti.size());
    for (const Estratti& x : estratti)
        sonde.push_back(x.sonda);
    std::function<void(int64_t, uint32_t*)> extra;
    if (!sistema.perPosizione.empty())
        extra = [&](int64_t d, uint32_t* celle) { contaPerPosizione(sistema, estratti[static_cast<size_t>(d)], celle); };
    ContaIstogrammi(sistema.maschere, sonde, CELLE, true, thread, ist, extra, attesa);
}

}

RigaSpoglioEstrazioni SpoglioEstrazione(const SistemaSpoglio& sistema, const PremiCentesimi& premi,
                                        const Estrazione& estrazione)
{
    // A one-element vector lets a single draw take the same conta path, on one thread with no
    // progress callback.
    const std::vector<Estratti> x{preparaEstratti(estrazione, sistema.tipoGiocata)};
    if (!x[0].sonda.attiva)
        return rigaNonValida();
    IstogrammiMaschere ist;
    conta(sistema, x, 1, ist, {});
    return rigaDa(ist, 0, premi, baseDi(sistema, x[0]));
}

void SpoglioEstrazioni(const SistemaSpoglio& sistema, const TabellePremi& tabelle,
                       const std::vector<Estrazione>& estrazioni, RisultatoSpoglioEstrazioni& risultato, int thread,
                       const std::function<void(int)>& attesa)
{
    risultato.azzera();
    const PremiCentesimi premi = PremiSpoglio(sistema, tabelle);
    std::vector<Estratti> estratti;
    estratti.reserve(estrazioni.size());
    for (const Estrazione& e : estrazioni)
        estratti.push_back(preparaEstratti(e, sistema.tipoGiocata));
    IstogrammiMaschere ist;
    // All draws are counted before any row is built. Rows are then read back by index d, which
    // follows the order of estrazioni.
    conta(sistema, estratti, thread, ist, attesa);

    // rows and totals in the order of the range
    risultato.righe.reserve(estrazioni.size());
    auto& k = risultato.contatori;
    for (size_t d = 0; d < estratti.size(); ++d) {
        const Estratti& x = estratti[d];
        RigaSpoglioEstrazioni r;
        if (x.sonda.attiva) {
            r = rigaDa(ist, static_cast<int64_t>(d), premi, baseDi(sistema, x));
            for (int h = 0; h <= 10; ++h)
                k[static_cast<size_t>(h)] += r.vincenti[static_cast<size_t>(h)];
            // Over valid draws only: the highest base and max and the lowest min. Entries 12 and
            // 11 count draws, not columns.
            k[13] = std::max<int64_t>(k[13], r.base);
            k[14] = std::min<int64_t>(k[14], r.min);
            k[15] = std::max<int64_t>(k[15], r.max);
            k[12] += r.oro1 ? 1 : 0;
            k[11] += r.oro2 ? 1 : 0;
            risultato.totVintoCentesimi += r.vintoCentesimi;
        } else {
            r = rigaNonValida();
            // Post-increment: the first invalid draw finds 0 and records its own index.
            if (risultato.oroMancanti++ == 0)
                risultato.primaOroMancante = static_cast<int>(d);
        }
        risultato.righe.push_back(r);
        // Every draw, valid or not, charges the stake: 100 columns at 50 cents add 5,000 cents.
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
    // Keeps the locale's decimal separator but drops grouping, for the per-draw winnings cell.
    l.setNumberOptions(l.numberOptions() | QLocale::OmitGroupSeparator);
    return l;
}

}

QStringList IntestazioneSpoglioEstrazioni()
{
    QStringList t{QStringLiteral("Date "), QStringLiteral("Estr. "), QStringLiteral("Col "),
                  QStringLiteral("Base"),  QStringLiteral("Max"),    QStringLiteral("Min"),
                  QStringLiteral("Oro1"),  QStringLiteral("Oro2")};
    // Hits run from 10 down to 0, the order the row and totals cells also use. That gives 8 + 11 +
    // 1 = 20 headers.
    for (int h = 10; h >= 0; --h)
        t << QStringLiteral("Pt.") + QString::number(h);
    t << QStringLiteral("Euro");
    return t;
}

QStringList CelleSpoglioEstrazione(const Estrazione& e, const RigaSpoglioEstrazioni& r, const QLocale& locale)
{
    // An invalid row still yields 20 cells, so the grid's width matches the headers.
    if (!r.valida) {
        QStringList vuote;
        for (int i = 0; i < 20; ++i)
            vuote << QString();
        return vuote;
    }
    QStringList numeri;
    // Empty slots (0) are left out of the joined list.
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
    // Cells follow the headers: Base takes 13, Max 15, Min 14. The two gold cells show draw counts
    // instead of the Oro1/Oro2 marks.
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
    // Also empty when the recorded index falls outside the given list of draws.
    if (r.oroMancanti == 0 || r.primaOroMancante < 0
        || r.primaOroMancante >= static_cast<int>(estrazioni.size()))
        return {};
    const Estrazione& e = estrazioni[static_cast<size_t>(r.primaOroMancante)];
    // the same test as the check's: the gold number first, then the second
    bool oroEstratto = false;
    for (int i = 1; i <= 20; ++i)
        oroEstratto |= e.Numeri[static_cast<size_t>(i)] == e.Oro;
    // Uses preparaEstratti's precedence. A missing first gold is named even when the second is
    // missing too; otherwise the second gold is named.
    const bool oro = tipoGiocata >= 2 && e.Oro != 0 && !oroEstratto;
    QString testo = GetText(QStringLiteral("0026"))
                    + (oro ? QStringLiteral(" Numero ORO [%1] del %2") : QStringLiteral(" Doppio ORO [%1] del %2"))
                          .arg(oro ? e.Oro : e.DoppioOro)
                          .arg(e.testoData());
    // With several such draws, only the first is named and the count is added.
    if (r.oroMancanti > 1)
        testo += QStringLiteral("\r\n%1 estrazioni così: le loro righe restano vuote.").arg(r.oroMancanti);
    return testo;
}

QString NomeCsvSistema(const QString& titoloFile)
{
    QString nome = titoloFile;
    // Each occurrence is replaced, wherever it sits in the title.
    nome.replace(QStringLiteral(".qsf"), QStringLiteral(".csv"));
    nome.replace(QStringLiteral(".txt"), QStringLiteral(".csv"));
    static const QString VIETATI = QStringLiteral("/\\:*?\"<>|");
    QString pulito;
    // Drops the listed characters and any control character below 32.
    for (QChar c : nome)
        if (!VIETATI.contains(c) && c.unicode() >= 32)
            pulito += c;
    // Leading dots are stripped: a title of just ".qsf" becomes ".csv" and then "csv". A name left
    // empty becomes "sistema.csv".
    while (pulito.startsWith(u'.'))
        pulito.remove(0, 1);
    return pulito.isEmpty() ? QStringLiteral("sistema.csv") : pulito;
}
