#pragma once
// Inside the engine: one run of developing or re-filtering (Esecuzione) and
// the bounds of a sorted forecast (Albero), shared by the enumeration
// (Motore.cpp) and the spreading of a run over the cores (Coordinatore.cpp).

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Battito.h"
#include "Corpo.h"
#include "Motore.h"
#include "Riduzione.h"
#include "TestColonna.h"
#include "TestiSistema.h"

using u128 = unsigned __int128;

// The progress steps: step = counter x passi / totale to the nearest whole
// number. The next counter at which the step changes is kept, so the hot
// loop compares instead of dividing.
class Avanzamento {
public:
    Avanzamento(u128 totale, int passi) : m_totale(totale), m_passi(static_cast<unsigned>(passi)) {}

    bool scaduto(u128 contatore) const { return contatore >= m_prossimo; }

    bool cambiato(u128 contatore)
    {
        if (contatore < m_prossimo || m_totale == 0)
            return false;
        const int passo = static_cast<int>((contatore * 2 * m_passi + m_totale) / (2 * m_totale));
        // smallest counter whose step exceeds this one
        const u128 num = m_totale * (2 * static_cast<unsigned>(passo) + 1);
        m_prossimo = (num + 2 * m_passi - 1) / (2 * m_passi);
        if (passo == m_ultimo)
            return false;
        m_ultimo = passo;
        return true;
    }
    int passo() const { return m_ultimo < 0 ? 0 : m_ultimo; }

private:
    u128 m_totale;
    unsigned m_passi;
    int m_ultimo = -1;
    u128 m_prossimo = 0;
};

// One run of developing or re-filtering: the prepared tests, the counters,
// the reductions and the writes into Colonne.
class Esecuzione {
public:
    // The window answers while the tests are prepared: the counters and the
    // clock come first.
    Esecuzione(IProgressoCalcolo& progresso, u128 totale, int passi)
        : progresso(progresso), integrale(totale), battito(progresso, integrale, elaborate, sistema),
          L(LunghezzaColonna), test(L, &battito), avanzamento(totale, passi), m_passi(passi)
    {
    }

    void preparaRiduzioni(const std::vector<uint8_t>& universo, bool letterale)
    {
        if (Condizioni.RidottoAttivo)
            ridotto.emplace(L - static_cast<int>(Condizioni.GaranziaN), L, universo, letterale);
        if (condDistanzaMinima.attivo) {
            const int t = static_cast<uint8_t>(L - condDistanzaMinima.distanza);
            distanza.emplace(t + 1, L, universo, letterale);
        }
    }

    bool riduzioni(const uint8_t* v, const Maschera& m)
    {
        if (ridotto && !ridotto->accetta(v, m, sistema, battito))
            return false;
        if (distanza && !distanza->accetta(v, m, sistema, battito))
            return false;
        return true;
    }

    // v holds MAX_LUNGHEZZA bytes, zero after position L: one fixed-size copy.
    void conserva(const uint8_t* v, const Maschera& m)
    {
        ++sistema;
        std::memcpy(Colonne.riga(sistema), v, MAX_LUNGHEZZA);
        if (ridotto)
            ridotto->aggiungi(m, battito);
        if (distanza)
            distanza->aggiungi(m, battito);
    }

    // The whole chain on one column, then the bookkeeping after a candidate.
    // True when the run must end.
    bool esamina(const uint8_t* v)
    {
        Maschera m;
        const bool pura = MascheraColonna(v, L, m);
        battito.lavoro();
        if (test.accetta(v, m, pura, battito) && riduzioni(v, m))
            conserva(v, m);
        ++elaborate;
        return dopoCandidato();
    }

    int percentuale() const
    {
        return m_passi == 250 ? (avanzamento.passo() * 4 + 5) / 10 : avanzamento.passo();
    }

    void mostra()
    {
        progresso.impostaContatori(integrale, elaborate, sistema);
        progresso.mostraAvanzamento(percentuale());
    }

    // A run spread over the cores while its next output is still being
    // worked on: the window shows how far that task has got too, as the
    // single-thread loop would. Nothing near the limit is shown this way.
    void mostraInCorso(u128 elaborateCompito, int32_t tenuteCompito)
    {
        if (elaborateCompito == 0 || tenuteCompito >= MAX_COLONNE - sistema) {
            battito.lavoro(4096);
            return;
        }
        // the task is only shown: its counts come off again even when the
        // window fails (out of memory) meanwhile
        struct Togli {
            Esecuzione& es;
            u128 elaborate;
            int32_t tenute;
            ~Togli()
            {
                es.elaborate -= elaborate;
                es.sistema -= tenute;
            }
        };
        elaborate += elaborateCompito;
        sistema += tenuteCompito;
        const Togli togli{*this, elaborateCompito, tenuteCompito};
        if (avanzamento.cambiato(elaborate)) {
            mostra();
            battito.eventi();
        } else {
            battito.lavoro(4096);
        }
    }

    // The end of a run, whatever ended it: the window shows the counts it
    // ends with, and not those of the last step it showed.
    void mostraFine()
    {
        avanzamento.cambiato(elaborate);
        mostra();
    }

    // After each candidate (or skipped block): the progress step, the
    // column limit and the stop request. True when the run must end.
    bool dopoCandidato()
    {
        if (!avanzamento.scaduto(elaborate) && sistema < MAX_COLONNE)
            return Interrompi != 0;
        return dopoCandidatoLento();
    }

    // Out of line: the candidate loop keeps only the test above.
    [[gnu::noinline]] bool dopoCandidatoLento()
    {
        if (avanzamento.cambiato(elaborate)) {
            mostra();
            battito.eventi();
        }
        if (sistema >= MAX_COLONNE) {
            // a run that ends exactly at the limit with nothing left is complete
            if (elaborate < integrale) {
                progresso.mostraLimite();
                if (m_passi == 250)
                    mostra();
                progresso.messaggioErrore(MsgLimiteColonneTitolo(), MsgLimiteColonne());
                Interrompi = VERO;
            }
            return true;
        }
        return Interrompi != 0;
    }

    IProgressoCalcolo& progresso;
    u128 integrale = 0, elaborate = 0;
    int32_t sistema = 0;
    Battito battito;
    const int L;
    const TestColonna test;
    std::optional<Riduzione> ridotto, distanza;

private:
    Avanzamento avanzamento;
    int m_passi;
};

// The bounds of a sorted forecast of distinct numbers, shared by the
// enumeration and by the split into ranges.
struct Albero {
    Albero(const TestColonna& t, int n, const uint8_t* a, const u128 binom[91][26])
        : n(n), L(t.L), a(a), binom(binom), bit(n), coda(n + 1), somme(n + 1, 0), fisseCoda(n + 1, 0),
          pariCoda(n + 1, 0), unitaNodo(1 + static_cast<uint32_t>(t.filtriAND.size() >> 3))
    {
        for (int i = 0; i < n; ++i) {
            bit[i].aggiungi(a[i]);
            somme[i + 1] = somme[i] + a[i];
        }
        for (int i = n - 1; i >= 0; --i) {
            coda[i] = coda[i + 1] | bit[i];
            fisseCoda[i] = fisseCoda[i + 1] + t.fisse.contiene(a[i]);
            pariCoda[i] = pariCoda[i + 1] + ((a[i] & 1) == 0);
        }
        for (int x = 0, i = 0; x <= 91; ++x) {
            while (i < n && a[i] < x)
                ++i;
            primo[x] = i;
        }
    }

    static uint32_t intervallo(int lo, int hi)
    {
        // bits lo..hi (lo <= hi <= 25)
        return static_cast<uint32_t>((uint64_t{2} << hi) - (uint64_t{1} << lo));
    }

    // Can some column through number index i at depth d (m, somma, nPari,
    // nFisse counting it) pass the fixed numbers, the sum, the even count and
    // every AND filter? livelloFinito: neither can any later number at depth d.
    [[gnu::always_inline]] bool possibile(const TestColonna& t, int d, int i, const Maschera& m, int somma,
                                          int nPari, int nFisse, bool& livelloFinito) const
    {
        const int r = L - d - 1;
        const int resto = n - i - 1;
        if (t.sommaAttiva) {
            if (somma + somme[i + 1 + r] - somme[i + 1] > t.sommaMax) {
                livelloFinito = true;   // larger numbers only raise the least sum
                return false;
            }
            if (somma + somme[n] - somme[n - r] < t.sommaMin)
                return false;
        }
        if (t.fisseAttive) {
            const int disp = fisseCoda[i + 1];
            if (!(t.nFisse >= nFisse + std::max(0, r - (resto - disp)) && t.nFisse <= nFisse + std::min(r, disp)))
                return false;
        }
        if (t.pariAttivo) {
            const int disp = pariCoda[i + 1];
            if ((t.pariAmmessi & intervallo(nPari + std::max(0, r - (resto - disp)), nPari + std::min(r, disp))) == 0)
                return false;
        }
        if (!t.filtriAND.empty()) {
            auto puoPassare = [&](const FiltroPreparato& fp) {
                const int h = Comuni(m, fp.numeri);
                const int disp = Comuni(coda[i + 1], fp.numeri);
                return (fp.presenze & intervallo(h + std::max(0, r - (resto - disp)), h + std::min(r, disp))) != 0;
            };
            if (!puoPassare(t.filtriAND[t.ultimoScartoAND]))
                return false;
            for (size_t j = 0; j < t.filtriAND.size(); ++j) {
                if (!puoPassare(t.filtriAND[j])) {
                    t.ultimoScartoAND = j;
                    return false;
                }
            }
        }
        return true;
    }

    // Columns that begin with the d numbers of prefisso (indices).
    u128 dimensione(const int* prefisso, int d) const
    {
        return d == 0 ? binom[n][L] : binom[n - prefisso[d - 1] - 1][L - d];
    }

    // The columns before v (L numbers of the forecast, ascending) in
    // lexicographic order: at each depth, those with a smaller number there.
    u128 posizione(const uint8_t* v) const
    {
        u128 pos = 0;
        for (int d = 0, da = 0; d < L; ++d) {
            const int i = primo[v[d]];
            pos += binom[n - da][L - d] - binom[n - i][L - d];
            da = i + 1;
        }
        return pos;
    }

    int n, L;
    const uint8_t* a;
    const u128 (*binom)[26];
    std::vector<Maschera> bit, coda;
    std::vector<int> somme, fisseCoda, pariCoda;
    int primo[92];   // the first index whose number is x or more
    uint32_t unitaNodo;
};

// The columns that begin with the d0 numbers of prefisso (indices), in
// lexicographic order. Defined in Motore.cpp for a run (Esecuzione) and a
// worker's task (Porzione).
template <typename Es>
void sviluppaOrdinato(Es& es, const Albero& al, const int* prefisso, int d0);
