/*
 * Checks the boxes of a draw check and runs the check itself. Each column of a TabellaColonne in
 * the chosen range is scored against the drawn and gold numbers, its prize is looked up in the
 * table PreparaPremi builds, and the winners, the counts per hit and the total are gathered in
 * RisultatoSpoglio. EseguiSpoglio builds a Contesto of masks once and clears the result.
 * scegliCiclo then picks the ciclo built for the column length, so the inner loops have a fixed
 * trip count.
 */
#include "Spoglio.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>

#include "Maschera128.h"
#include "TabellaColonne.h"
#include "Utilita.h"

// ---------------------------------------------------------------- the boxes

int64_t ValoreCasella(const QString& testo)
{
    // Reads the leading digits after blanks and stops at the first other character. "12ab" gives
    // 12 and "" gives 0. Past 2^40 the value is capped, so a long digit run cannot overflow.
    constexpr int64_t LIMITE = int64_t(1) << 40;
    int i = 0;
    while (i < testo.size() && (testo[i] == u' ' || testo[i] == u'\t'))
        ++i;
    int64_t v = 0;
    for (; i < testo.size() && testo[i] >= u'0' && testo[i] <= u'9'; ++i) {
        v = v * 10 + (testo[i].unicode() - u'0');
        if (v > LIMITE)
            return LIMITE;
    }
    return v;
}

void OrdinaCaselle(std::array<QString, 20>& testi)
{
    // The texts are sorted by their numeric values. The texts themselves move, so each box keeps
    // the text as typed.
    for (int i = 0; i < 19; ++i)
        for (int j = i + 1; j < 20; ++j)
            if (ValoreCasella(testi[i]) > ValoreCasella(testi[j]))
                std::swap(testi[i], testi[j]);
}

EsitoVerifica VerificaEstrazione(const std::array<int64_t, 20>& valori)
{
    EsitoVerifica e;
    // Repeats are seen only between neighbours, so the values are expected in order. A repeat is
    // reported ("0025") before any range error.
    for (int i = 0; i < 19; ++i) {
        if (valori[i] == valori[i + 1]) {
            e.campo = EsitoVerifica::Campo::Estrazione;
            e.casella = i;
            e.idTesto = QStringLiteral("0025");
            return e;
        }
    }
    for (int i = 0; i < 20; ++i) {
        if (valori[i] == 0 || valori[i] > 90) {
            e.campo = EsitoVerifica::Campo::Estrazione;
            e.casella = i;
            e.idTesto = QStringLiteral("0026");
            e.conValore = true;
            e.valore = valori[i];
            return e;
        }
    }
    return e;
}

EsitoVerifica VerificaIntervallo(int64_t da, int64_t a, int numeroColonne)
{
    EsitoVerifica e;
    // Only the first failing rule is reported: from > to, then from < 1, then to beyond the column
    // count.
    if (da > a)
        e.idTesto = QStringLiteral("0022");
    else if (da < 1)
        e.idTesto = QStringLiteral("0023");
    else if (a > numeroColonne)
        e.idTesto = QStringLiteral("0024");
    if (!e.idTesto.isEmpty())
        e.campo = EsitoVerifica::Campo::Intervallo;
    return e;
}

EsitoVerifica VerificaOro(int tipoGiocata, const std::array<uint8_t, 20>& estratti, int numeroOro,
                          int doppioOro)
{
    auto estratto = [&](int n) { return std::find(estratti.begin(), estratti.end(), n) != estratti.end(); };
    EsitoVerifica e;
    // Play types 2 and 3 check the gold number, and type 3 also the double gold. A nonzero gold
    // that is not among the drawn is refused with its value.
    if ((tipoGiocata == 2 || tipoGiocata == 3) && numeroOro != 0 && !estratto(numeroOro)) {
        e.campo = EsitoVerifica::Campo::NumeroOro;
        e.valore = numeroOro;
    } else if (tipoGiocata == 3 && doppioOro != 0 && !estratto(doppioOro)) {
        e.campo = EsitoVerifica::Campo::DoppioOro;
        e.valore = doppioOro;
    }
    if (!e.ok()) {
        e.idTesto = QStringLiteral("0026");
        e.conValore = true;
    }
    return e;
}

std::array<bool, 11> CategorieAttive(int tipoGiocata, int lunghezza, const TabellePremi& tabelle)
{
    std::array<bool, 11> attive{};
    if (lunghezza < 1 || lunghezza > LUNGHEZZA_MAX_PREMI)
        return attive;
    for (int k = 0; k <= 10; ++k)
        attive[k] = tipoGiocata == 1 ? tabelle.tabClassico(lunghezza, k) != 0 : k <= lunghezza;
    return attive;
}

// ---------------------------------------------------------------- the check

namespace {

constexpr const Bit128& BIT = BIT128;

struct Contesto {
    const uint8_t* dati;
    uint64_t estrLo = 0, estrHi = 0;
    uint64_t oroLo = 0, oroHi = 0, doppioLo = 0, doppioHi = 0;
    std::array<bool, 256> estratto{};
    int numeroOro = 0, doppioOro = 0;
    PremiCentesimi premio{};
};

template <int L>
void ciclo(const Contesto& x, int prima, int ultima, RisultatoSpoglio& r, const std::function<void()>& ogniMille)
{
    // kept in locals: the vectors' stores would otherwise force them through memory
    std::array<int64_t, 11> perPunti{};
    // winners as column << 4 | hits, written without a branch and sorted out at the end
    const std::unique_ptr<uint32_t[]> vinte(new uint32_t[static_cast<size_t>(std::max(ultima - prima + 1, 1))]);
    size_t nVinte = 0;
    int64_t totale = 0;
    int maxPunti = r.maxPunti, minPunti = r.minPunti;
    // This is the first multiple of 1000 at or after prima. Prima 1 gives 1000, and 2500 gives
    // 3000.
    int prossimoEvento = (prima + 999) / 1000 * 1000;
    for (int c = prima; c <= ultima; ++c) {
        const uint8_t* riga = x.dati + static_cast<size_t>(c - 1) * TabellaColonne::MAX_POSIZIONI;
        uint64_t lo = 0, hi = 0;
#pragma GCC unroll 25
        for (int k = 0; k < L; ++k) {
            lo |= BIT.lo[riga[k]];
            hi |= BIT.hi[riga[k]];
        }
        int h;
        int oro;
        // The popcount equals L only when the L numbers are distinct and in 1..90, since BIT maps
        // any other value to 0. In that case the hits are the popcount of the intersection.
        if (std::popcount(lo) + std::popcount(hi) == L) {
            h = std::popcount(lo & x.estrLo) + std::popcount(hi & x.estrHi);
            // The prize row is 2 for the gold number, plus 1 for the double gold.
            oro = (((lo & x.oroLo) | (hi & x.oroHi)) != 0 ? 2 : 0)
                  + (((lo & x.doppioLo) | (hi & x.doppioHi)) != 0 ? 1 : 0);
        } else {
            // a repeated or out-of-range number: each position counts by itself
            h = 0;
            bool o = false, d = false;
            for (int k = 0; k < L; ++k) {
                h += x.estratto[riga[k]] ? 1 : 0;
                o |= x.numeroOro != 0 && riga[k] == x.numeroOro;
                d |= x.doppioOro != 0 && riga[k] == x.doppioOro;
            }
            oro = (o ? 2 : 0) + (d ? 1 : 0);
        }
        if (c == prossimoEvento) {
            prossimoEvento += 1000;
            if (ogniMille)
                ogniMille();
        }
        const int64_t premio = x.premio[oro][h];
        vinte[nVinte] = static_cast<uint32_t>(c) << 4 | static_cast<uint32_t>(h);
        nVinte += premio != 0 ? 1 : 0;
        totale += premio;
        ++perPunti[h];
        maxPunti = std::max(maxPunti, h);
        minPunti = std::min(minPunti, h);
    }
    // Winners are counted per hit first so each vector is reserved once. Column order is kept
    // within each hit count.
    std::array<size_t, 11> perVinte{};
    for (size_t i = 0; i < nVinte; ++i)
        ++perVinte[vinte[i] & 15];
    for (int h = 0; h <= 10; ++h) {
        r.vincenti[h].reserve(r.vincenti[h].size() + perVinte[h]);
        r.colonnePerPunti[h] += perPunti[h];
    }
    for (size_t i = 0; i < nVinte; ++i)
        r.vincenti[vinte[i] & 15].push_back(static_cast<int32_t>(vinte[i] >> 4));
    r.totaleCentesimi += totale;
    r.maxPunti = maxPunti;
    r.minPunti = minPunti;
}

template <int... L>
void scegliCiclo(int lunghezza, std::integer_sequence<int, L...>, const Contesto& x, int prima, int ultima,
                 RisultatoSpoglio& r, const std::function<void()>& ogniMille)
{
    ((lunghezza == L + 1 ? ciclo<L + 1>(x, prima, ultima, r, ogniMille) : void()), ...);
}

}

void RisultatoSpoglio::azzera()
{
    for (auto& v : vincenti)
        v.clear();
    colonnePerPunti.fill(0);
    maxPunti = 0;
    // The bounds start inverted so the first column sets both. With no columns they stay 0 and 10.
    minPunti = 10;
    totaleCentesimi = 0;
}

bool EseguiSpoglio(const TabellaColonne& colonne, const TabellePremi& tabelle, const ParametriSpoglio& p,
                   RisultatoSpoglio& r, const std::function<void()>& ogniMille)
{
    r.azzera();
    if (p.lunghezza < 1 || p.lunghezza > LUNGHEZZA_MAX_PREMI)
        return false;

    Contesto x;
    x.dati = colonne.dati();
    // ImpostaBit128 adds no bit for a number outside 1..90, and the estratto table marks only
    // 1..90.
    for (uint8_t n : p.estratti) {
        ImpostaBit128(n, x.estrLo, x.estrHi);
        if (n >= 1 && n <= 90)
            x.estratto[n] = true;
    }
    x.numeroOro = p.numeroOro;
    x.doppioOro = p.doppioOro;
    ImpostaBit128(p.numeroOro, x.oroLo, x.oroHi);
    ImpostaBit128(p.doppioOro, x.doppioLo, x.doppioHi);
    x.premio = PreparaPremi(tabelle, p.tipoGiocata, p.lunghezza, p.importoCentesimi);

    const int prima = std::max(p.prima, 1);
    // The end is clamped to the column count and to MAX_RIGHE. When prima > ultima no column is
    // checked and the result stays cleared.
    const int ultima = std::min({p.ultima, p.numeroColonne, TabellaColonne::MAX_RIGHE});
    scegliCiclo(p.lunghezza, std::make_integer_sequence<int, LUNGHEZZA_MAX_PREMI>{}, x, prima, ultima, r,
                ogniMille);
    return true;
}

int64_t ImportoInCentesimi(float importo)
{
    // The float is widened before scaling and rounded to the nearest cent, so 2.5 gives 250.
    return std::llround(static_cast<double>(importo) * 100.0);
}

QString FormattaTotale(int64_t centesimi, const QLocale& locale)
{
    return FormattaCentesimi(centesimi, locale);
}
