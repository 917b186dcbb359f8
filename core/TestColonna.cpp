/*
 * Turns the shared conditions into a TestColonna once per run and applies them to each candidate.
 * The order is fixed numbers, sum, even count, AND, OR and XOR filter lists, longest run, then
 * distance filters, stopping at the first rejection. A pure column is tested through popcounts of
 * its mask; any other through its positions, so repeated and out-of-range values count as they
 * stand.
 */
#include "TestColonna.h"

#include "Battito.h"

Maschera MascheraPari()
{
    Maschera m;
    for (int v = 2; v <= 90; v += 2)
        m.aggiungi(v);
    return m;
}

bool MascheraColonna(const uint8_t* v, int L, Maschera& m)
{
    // An out-of-range or repeated value makes the column impure, but the remaining values still
    // enter the mask: {3, 3, 95} gives the mask {3} and false.
    m = Maschera{};
    bool pura = true;
    for (int k = 0; k < L; ++k) {
        const int n = v[k];
        if (n < 1 || n > 90 || m.contiene(n))
            pura = false;
        else
            m.aggiungi(n);
    }
    return pura;
}

static std::vector<FiltroPreparato> prepara(const ListaFiltri& lista, int n, Battito* battito)
{
    // filled as it grows: the first touch of its pages is spread between
    // the events too
    std::vector<FiltroPreparato> out;
    out.reserve(n > 0 ? static_cast<size_t>(n) : 0);
    for (int j = 1; j <= n; ++j) {
        if (battito)
            battito->lavoro(16);
        FiltroPreparato& f = out.emplace_back();
        f.record = &lista[j];
        f.presenze = static_cast<uint32_t>(lista[j].presenze);
        // no branch per number: the members of a draw fall at random
        const auto& numeri = lista[j].numeri;
        for (int v = 1; v <= 90; ++v)
            f.numeri.p[v >> 6] |= uint64_t{numeri[static_cast<size_t>(v)] == 1} << (v & 63);
    }
    return out;
}

TestColonna::TestColonna(int lunghezza, Battito* battito)
    : L(lunghezza)
{
    fisseAttive = Condizioni.FisseAttive != 0;
    nFisse = Condizioni.nFisse;
    for (int v = 1; v <= 90; ++v)
        if (Condizioni.Fisse[v] == 1)
            fisse.aggiungi(v);

    sommaAttiva = Condizioni.SommaAttivo != 0;
    sommaMin = Condizioni.SommaMinMax[0];
    sommaMax = Condizioni.SommaMinMax[1];

    pariAttivo = Condizioni.PariAttivo != 0;
    // Bit e allows exactly e even numbers, for e = 0..25.
    for (int e = 0; e <= 25; ++e)
        if (Condizioni.PariAmmessi[e] != 0)
            pariAmmessi |= uint32_t{1} << e;

    consecutiviAttivo = condConsecutivi.attivo != 0;
    // Only run lengths 1..min(L, 25) are copied; any other bit of presenze is ignored.
    for (int r = 1; r <= L && r <= 25; ++r)
        if ((static_cast<uint32_t>(condConsecutivi.presenze) >> r) & 1)
            consecutiviAmmessi |= uint32_t{1} << r;

    filtriAND = prepara(colonneFiltroAND, nColonneFiltroAND, battito);
    filtriOR = prepara(colonneFiltroOR, nColonneFiltroOR, battito);
    filtriXOR = prepara(colonneFiltroXOR, nColonneFiltroXOR, battito);

    for (int j = 1; j <= nFiltriDistanza && j <= 25; ++j) {
        const FiltroDistanza& r = filtriDistanza[j];
        DistanzaPreparata d;
        for (int q = 1; q <= r.nPosizioni && q <= 25; ++q)
            if (r.posizioni[q] >= 1 && r.posizioni[q] < L)
                d.coppie.push_back(r.posizioni[q]);
        d.testMin = r.nDistMin != 0;
        d.testMax = r.nDistMax != 0;
        for (int g = 1; g <= 89; ++g) {
            d.min[g] = r.distMin[g] != 0;
            d.max[g] = r.distMax[g] != 0;
        }
        distanze.push_back(std::move(d));
    }
}

int TestColonna::Somma(const uint8_t* v, int L)
{
    int s = 0;
    for (int k = 0; k < L; ++k)
        s += v[k];
    return s;
}

int TestColonna::Pari(const uint8_t* v, int L)
{
    int e = 0;
    // By position, every even value counts, 0 included, whatever its range.
    for (int k = 0; k < L; ++k)
        e += (v[k] & 1) == 0;
    return e;
}

int TestColonna::SerieMassima(const uint8_t* v, int L)
{
    // The longest stretch of positions in which each value is one above the previous: {4, 5, 6, 9}
    // gives 3, and an L of 0 or 1 gives 1.
    int serie = 1, migliore = 1;
    for (int k = 0; k + 1 < L; ++k) {
        if (v[k + 1] == v[k] + 1) {
            ++serie;
            if (serie > migliore)
                migliore = serie;
        } else {
            serie = 1;
        }
    }
    return migliore;
}

bool TestColonna::VerificaDistanza(const DistanzaPreparata& d, const uint8_t* v)
{
    // With no pairs, the minimum stays 89 and the maximum stays 0.
    int minima = 89, massima = 0;
    for (uint8_t p : d.coppie) {
        // Taken modulo 256, so a descending pair such as 5 then 3 gives 254, past every table
        // entry.
        const int gap = static_cast<uint8_t>(v[p] - v[p - 1]);
        if (gap < minima)
            minima = gap;
        if (gap > massima)
            massima = gap;
    }
    // a gap with no entry in the tables (0, or above 89) never accepts
    return (!d.testMin || d.min[minima]) && (!d.testMax || d.max[massima]);
}

bool TestColonna::verificaDistanze(const uint8_t* v) const
{
    // The distance filters are alternatives: one that accepts is enough.
    for (const DistanzaPreparata& d : distanze)
        if (VerificaDistanza(d, v))
            return true;
    return false;
}

bool TestColonna::verificaFisse(const uint8_t* v, const Maschera& m, bool pura) const
{
    int h = 0;
    if (pura) {
        h = Comuni(m, fisse);
    } else {
        for (int k = 0; k < L; ++k)
            h += v[k] >= 1 && v[k] <= 90 && fisse.contiene(v[k]);
    }
    // Exactly nFisse fixed numbers, not at least that many. In an impure column, a fixed number
    // that is repeated counts at each position.
    return h == nFisse;
}

// Inlined into the filter loops: a call per filter column costs more than
// the count itself.
[[gnu::always_inline]] inline int TestColonna::colpi(const FiltroPreparato& f, const uint8_t* v, const Maschera& m,
                                                    bool pura) const
{
    if (pura)
        return Comuni(m, f.numeri);
    int h = 0;
    for (int k = 0; k < L; ++k)
        h += v[k] >= 1 && v[k] <= 90 && f.numeri.contiene(v[k]);
    return h;
}

bool TestColonna::verificaAND(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const
{
    // Precondition: filtriAND is not empty, because the remembered index is read unchecked;
    // accetta checks this before calling.
    battito.lavoro(static_cast<uint32_t>(filtriAND.size() >> 3));
    if (!filtriAND[ultimoScartoAND].ammette(colpi(filtriAND[ultimoScartoAND], v, m, pura)))
        return false;
    // The full pass tests the remembered filter again and remembers the first index that rejects.
    for (size_t j = 0; j < filtriAND.size(); ++j) {
        if (!filtriAND[j].ammette(colpi(filtriAND[j], v, m, pura))) {
            ultimoScartoAND = j;
            return false;
        }
    }
    return true;
}

bool TestColonna::verificaOR(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const
{
    battito.lavoro(static_cast<uint32_t>(filtriOR.size() >> 3));
    for (const FiltroPreparato& f : filtriOR)
        if (f.ammette(colpi(f, v, m, pura)))
            return true;
    return false;
}

bool TestColonna::verificaXOR(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const
{
    battito.lavoro(static_cast<uint32_t>(filtriXOR.size() >> 3));
    int accettano = 0;
    for (const FiltroPreparato& f : filtriXOR) {
        // Exactly one must accept: a second acceptance rejects at once, and none rejects at the
        // end.
        if (f.ammette(colpi(f, v, m, pura)) && ++accettano == 2)
            return false;
    }
    return accettano == 1;
}

bool TestColonna::accetta(const uint8_t* v, const Maschera& m, bool pura, Battito& battito) const
{
    // The outcome does not depend on this order; the per-column tests run before the filter lists,
    // whose work grows with the number of filter columns.
    if (fisseAttive && !verificaFisse(v, m, pura))
        return false;
    if (sommaAttiva && !verificaSomma(Somma(v, L)))
        return false;
    if (pariAttivo) {
        // Built once, on the first call with the even test on.
        static const Maschera pari = MascheraPari();
        if (!verificaPari(pura ? Comuni(m, pari) : Pari(v, L)))
            return false;
    }
    if (!filtriAND.empty() && !verificaAND(v, m, pura, battito))
        return false;
    if (!filtriOR.empty() && !verificaOR(v, m, pura, battito))
        return false;
    if (!filtriXOR.empty() && !verificaXOR(v, m, pura, battito))
        return false;
    if (consecutiviAttivo && !verificaConsecutivi(v))
        return false;
    if (!distanze.empty() && !verificaDistanze(v))
        return false;
    return true;
}
