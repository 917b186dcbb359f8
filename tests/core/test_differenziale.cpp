#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <new>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "GuastoMemoria.h"
#include "Parallelo.h"
#include "ProgressoFinto.h"
#include "ProveParallelo.h"
#include "RiferimentoLetterale.h"
#include "StatoProva.h"
#include "Utilita.h"

// The engine against the literal loop on random small systems: every
// condition alone and together, both reductions, developing and
// re-filtering, unsorted and repeated imported columns.

namespace {

using Rng = std::mt19937;

int tra(Rng& g, int a, int b) { return std::uniform_int_distribution<int>(a, b)(g); }
bool caso(Rng& g, int percento) { return tra(g, 1, 100) <= percento; }

void filtroCasuale(Rng& g, ColonnaFiltro& f, const std::vector<uint8_t>& pool, int L)
{
    f = ColonnaFiltro{};
    for (uint8_t v : pool)
        if (caso(g, 40))
            f.numeri[v] = 1;
    // a stray number outside the forecast now and then
    f.numeri[tra(g, 1, 90)] = 1;
    for (int h = 0; h <= L; ++h)
        if (caso(g, 55))
            f.presenze |= 1 << h;
    if (caso(g, 10))
        f.presenze = 0;
}

void lista(Rng& g, ListaFiltri& l, int32_t& n, const std::vector<uint8_t>& pool, int L)
{
    n = tra(g, 1, 4);
    for (int j = 1; j <= n; ++j)
        filtroCasuale(g, l[j], pool, L);
    l.segnaScritte(n);
}

// Random conditions; `tutte` turns each on with a fair chance, otherwise
// only one kind is set.
void condizioniCasuali(Rng& g, const std::vector<uint8_t>& pool, int L)
{
    const int sola = tra(g, 0, 10);
    const bool tutte = caso(g, 40);
    auto usa = [&](int quale) { return tutte ? caso(g, 35) : quale == sola; };

    if (usa(0)) {
        Condizioni.FisseAttive = VERO;
        for (uint8_t v : pool)
            if (caso(g, 25))
                Condizioni.Fisse[v] = 1;
        Condizioni.nFisse = static_cast<uint8_t>(tra(g, 0, std::min(L, 4)));
    }
    if (usa(1)) {
        Condizioni.SommaAttivo = VERO;
        int somma = 0;
        for (uint8_t v : pool)
            somma += v;
        const int media = pool.empty() ? 0 : somma * L / static_cast<int>(pool.size());
        const int lo = media - tra(g, 0, 60);
        Condizioni.SommaMinMax = {static_cast<int16_t>(lo), static_cast<int16_t>(lo + tra(g, 0, 120))};
    }
    if (usa(2)) {
        Condizioni.PariAttivo = VERO;
        for (int e = 0; e <= L; ++e)
            Condizioni.PariAmmessi[e] = comeFlag(caso(g, 50));
    }
    if (usa(3))
        lista(g, colonneFiltroAND, nColonneFiltroAND, pool, L);
    if (usa(4))
        lista(g, colonneFiltroOR, nColonneFiltroOR, pool, L);
    if (usa(5))
        lista(g, colonneFiltroXOR, nColonneFiltroXOR, pool, L);
    if (usa(6)) {
        condConsecutivi.attivo = VERO;
        for (int r = 1; r <= L; ++r)
            if (caso(g, 60))
                condConsecutivi.presenze |= 1 << r;
    }
    if (usa(7)) {
        nFiltriDistanza = static_cast<uint8_t>(tra(g, 1, 3));
        for (int j = 1; j <= nFiltriDistanza; ++j) {
            FiltroDistanza& d = filtriDistanza[j];
            d.nPosizioni = static_cast<uint8_t>(tra(g, 0, 3));
            for (int q = 1; q <= d.nPosizioni; ++q)
                d.posizioni[q] = static_cast<uint8_t>(tra(g, 1, L + 1));
            if (caso(g, 70))
                for (int x = 1; x <= 89; ++x)
                    if (caso(g, 30))
                        d.distMin[x] = VERO, ++d.nDistMin;
            if (caso(g, 70))
                for (int x = 1; x <= 89; ++x)
                    if (caso(g, 30))
                        d.distMax[x] = VERO, ++d.nDistMax;
        }
    }
    if (usa(8) || usa(10)) {
        Condizioni.RidottoAttivo = VERO;
        Condizioni.GaranziaN = static_cast<uint8_t>(tra(g, 0, L + 1));
    }
    if (usa(9) || (usa(10) && caso(g, 30))) {
        condDistanzaMinima.attivo = VERO;
        condDistanzaMinima.distanza = static_cast<uint8_t>(tra(g, 0, L + 2));
    }
}

struct Esito {
    std::vector<std::vector<int>> righe;
    int32_t numero;
    QString descrizione;
    Flag interrotto;
    unsigned __int128 integrale, elaborate;
    int32_t sistema;
    int percentuale;
    QStringList messaggi;
};

Esito esito(const ProgressoFinto& p, int righe)
{
    return {RigheColonne(righe, MAX_LUNGHEZZA), Sistema.NumeroColonne, Sistema.DescrizioneSistema, Interrompi,
            p.integrale, p.elaborate, p.sistema, p.percentuale, p.messaggi};
}

void confronta(const Esito& a, const Esito& b, int prova)
{
    SCOPED_TRACE(prova);
    ASSERT_EQ(a.numero, b.numero);
    for (size_t i = 0; i < a.righe.size(); ++i)
        ASSERT_EQ(a.righe[i], b.righe[i]) << "riga " << i + 1;
    EXPECT_EQ(a.descrizione, b.descrizione);
    EXPECT_EQ(a.interrotto, b.interrotto);
    EXPECT_TRUE(a.integrale == b.integrale);
    EXPECT_TRUE(a.elaborate == b.elaborate);
    EXPECT_EQ(a.sistema, b.sistema);
    EXPECT_EQ(a.percentuale, b.percentuale);
    EXPECT_EQ(a.messaggi.size(), b.messaggi.size());
}

TEST(Differenziale, SviluppoEFiltroComeIlCicloLetterale)
{
    Rng g(20261214);
    int filtri = 0, riduzioni = 0, impuri = 0;
    for (int prova = 0; prova < 400; ++prova) {
        const int L = tra(g, 1, 7);
        StatoPulito(L);

        std::vector<uint8_t> tutti(90);
        for (int i = 0; i < 90; ++i)
            tutti[i] = static_cast<uint8_t>(i + 1);
        std::shuffle(tutti.begin(), tutti.end(), g);
        // few numbers, often close together so runs and gaps matter
        const int n = tra(g, L, std::min(L + 8, 15));
        const int base = tra(g, 1, 90 - 20);
        std::vector<uint8_t> pool;
        for (int i = 0; i < n; ++i)
            pool.push_back(caso(g, 70) ? static_cast<uint8_t>(base + tra(g, 0, 19)) : tutti[i]);
        std::sort(pool.begin(), pool.end());
        pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
        for (int i = 89; static_cast<int>(pool.size()) < L; --i) {
            if (!std::binary_search(pool.begin(), pool.end(), tutti[i])) {
                pool.push_back(tutti[i]);
                std::sort(pool.begin(), pool.end());
            }
        }
        condizioniCasuali(g, pool, L);
        filtri += nColonneFiltroAND + nColonneFiltroOR + nColonneFiltroXOR > 0;
        riduzioni += Condizioni.RidottoAttivo || condDistanzaMinima.attivo;

        const bool filtro = caso(g, 40);
        std::vector<std::vector<int>> ingresso;
        if (filtro) {
            const int N = tra(g, 0, 300);
            const bool sporche = caso(g, 40);
            impuri += sporche;
            for (int i = 0; i < N; ++i) {
                std::vector<int> r;
                std::sample(pool.begin(), pool.end(), std::back_inserter(r), L, g);
                if (sporche && caso(g, 30))
                    std::shuffle(r.begin(), r.end(), g);
                if (sporche && L > 1 && caso(g, 15))
                    r[tra(g, 1, L - 1)] = r[0];
                ingresso.push_back(r);
            }
        } else if (caso(g, 10)) {
            std::shuffle(pool.begin(), pool.end(), g);   // a forecast out of order
        }
        const int righe = std::max<int>(static_cast<int>(ingresso.size()), 5000) + 2;

        ProgressoFinto pr;
        Esito rif;
        if (filtro) {
            ScriviColonne(ingresso);
            RiferimentoFiltra(pr);
        } else {
            RiferimentoElabora(pr, static_cast<int>(pool.size()), pool.data());
        }
        rif = esito(pr, righe);
        // the single-thread loop, then the workers on ranges of a few dozen
        // candidates so that even these small systems are cut in many
        for (const int thread : {1, tra(g, 2, 5)}) {
            ImpostaParallelismoMotore(thread, static_cast<uint64_t>(tra(g, 1, 40)));
            ProgressoFinto pm;
            if (filtro) {
                Colonne.azzera();
                ScriviColonne(ingresso);
                FiltraSistema(pm);
            } else {
                ElaboraSistema(pm, static_cast<int>(pool.size()), pool.data());
            }
            confronta(rif, esito(pm, righe), prova * 10 + thread);
            if (HasFatalFailure())
                return;
        }
    }
    // the random mix must have reached every kind of case
    EXPECT_GT(filtri, 50);
    EXPECT_GT(riduzioni, 50);
    EXPECT_GT(impuri, 20);
}

// Larger systems where the reductions switch to the m-subset bitmap.
TEST(Differenziale, RiduzioniConMolteColonne)
{
    struct Caso { int n, L, garanzia, distanza; bool filtro; };
    const Caso casi[] = {
        {16, 6, 1, 0, false}, {18, 5, 1, 0, false}, {16, 6, 0, 2, false},
        {20, 4, 1, 0, false}, {16, 6, 1, 0, true},  {15, 7, 0, 2, true},
    };
    for (const Caso& c : casi) {
        StatoPulito(c.L);
        if (c.garanzia) {
            Condizioni.RidottoAttivo = VERO;
            Condizioni.GaranziaN = static_cast<uint8_t>(c.garanzia);
        } else {
            condDistanzaMinima.attivo = VERO;
            condDistanzaMinima.distanza = static_cast<uint8_t>(c.distanza);
        }
        std::vector<uint8_t> pool;
        for (int i = 0; i < c.n; ++i)
            pool.push_back(static_cast<uint8_t>(3 + i * 4));
        ProgressoFinto pr, pm;
        std::vector<std::vector<int>> ingresso;
        if (c.filtro) {
            // a shuffled integral as the system to re-filter
            const bool ridotto = Condizioni.RidottoAttivo;
            Condizioni.RidottoAttivo = FALSO;
            const uint8_t dm = condDistanzaMinima.attivo;
            condDistanzaMinima.attivo = FALSO;
            ElaboraSistema(pr, c.n, pool.data());
            std::mt19937_64 g(7);
            MescolaColonne(g);
            ingresso = RigheColonne(Sistema.NumeroColonne, c.L);
            Condizioni.RidottoAttivo = comeFlag(ridotto);
            condDistanzaMinima.attivo = dm;
            RiferimentoFiltra(pr);
        } else {
            RiferimentoElabora(pr, c.n, pool.data());
        }
        const auto attesa = RigheColonne(Sistema.NumeroColonne, c.L);
        if (c.filtro) {
            ScriviColonne(ingresso);
            FiltraSistema(pm);
        } else {
            ElaboraSistema(pm, c.n, pool.data());
        }
        EXPECT_GT(attesa.size(), 100u);
        EXPECT_EQ(RigheColonne(Sistema.NumeroColonne, c.L), attesa) << c.n << " " << c.L;
    }
}

// The position of a column of the forecast `a` (ascending) in the
// lexicographic order of the development.
unsigned __int128 posizione(const std::vector<int>& colonna, const std::vector<uint8_t>& a)
{
    const int n = static_cast<int>(a.size()), L = static_cast<int>(colonna.size());
    unsigned __int128 pos = 0;
    int da = 0;
    for (int d = 0; d < L; ++d) {
        const int i = static_cast<int>(std::find(a.begin(), a.end(), colonna[d]) - a.begin());
        for (int j = da; j < i; ++j)
            pos += CombinazioniEsatte(n - j - 1, L - d - 1);
        da = i + 1;
    }
    return pos;
}

// A stop spread over the cores keeps a prefix of the single-thread result
// and the examined count that goes with it: every kept column lies among
// the first `elaborate` candidates (rows) and the next one does not.
TEST(Differenziale, StopSuTuttiICoriTieneUnPrefisso)
{
    Rng g(1214);
    int fermati = 0;
    for (int prova = 0; prova < 60; ++prova) {
        const int L = tra(g, 2, 6);
        StatoPulito(L);
        std::vector<uint8_t> pool;
        const int n = tra(g, L + 8, 22);
        for (int x = tra(g, 1, 20); static_cast<int>(pool.size()) < n; x += tra(g, 1, 3))
            pool.push_back(static_cast<uint8_t>(x));
        condizioniCasuali(g, pool, L);
        Condizioni.RidottoAttivo = FALSO;
        condDistanzaMinima.attivo = FALSO;
        const bool filtro = caso(g, 40);
        std::vector<std::vector<int>> ingresso;
        if (filtro) {
            for (int i = tra(g, 2000, 20000); i > 0; --i) {
                std::vector<int> r;
                std::sample(pool.begin(), pool.end(), std::back_inserter(r), L, g);
                ingresso.push_back(r);
            }
            ScriviColonne(ingresso);
        }
        auto esegui = [&](ProgressoFinto& p) {
            if (filtro)
                FiltraSistema(p);
            else
                ElaboraSistema(p, n, pool.data());
        };

        ImpostaParallelismoMotore(1);
        ProgressoFinto s;
        esegui(s);
        const auto tutte = RigheColonne(Sistema.NumeroColonne, L);

        if (filtro) {
            Colonne.azzera();
            ScriviColonne(ingresso);
        }
        ImpostaParallelismoMotore(tra(g, 2, 4), static_cast<uint64_t>(tra(g, 20, 400)));
        ProgressoFinto p;
        const int evento = tra(g, 1, 6);
        p.suEvento = [evento](int k) { if (k == evento) Interrompi = VERO; };
        esegui(p);
        SCOPED_TRACE(prova);
        const int32_t K = Sistema.NumeroColonne;
        const auto tenute = RigheColonne(K, L);
        ASSERT_LE(tenute.size(), tutte.size());
        ASSERT_TRUE(std::equal(tenute.begin(), tenute.end(), tutte.begin()));
        EXPECT_EQ(p.sistema, K);
        vuotaDopo(K);
        if (!Interrompi) {
            EXPECT_EQ(tenute.size(), tutte.size());
            EXPECT_TRUE(p.elaborate == s.elaborate);
            continue;
        }
        ++fermati;
        EXPECT_TRUE(Sistema.DescrizioneSistema.endsWith(" - ***"));
        EXPECT_TRUE(p.elaborate <= s.elaborate);
        if (filtro) {
            // the survivors among the rows examined are exactly those kept
            const std::vector<std::vector<int>> esaminate(ingresso.begin(),
                                                          ingresso.begin() + static_cast<long>(p.elaborate));
            Colonne.azzera();
            ScriviColonne(esaminate);
            ImpostaParallelismoMotore(1);
            ProgressoFinto q;
            FiltraSistema(q);
            EXPECT_EQ(RigheColonne(Sistema.NumeroColonne, L), tenute);
        } else {
            if (K > 0) {
                EXPECT_TRUE(posizione(tenute.back(), pool) < p.elaborate);
            }
            if (K < static_cast<int32_t>(tutte.size())) {
                EXPECT_TRUE(posizione(tutte[static_cast<size_t>(K)], pool) >= p.elaborate);
            }
        }
    }
    EXPECT_GT(fermati, 30);
}

uint64_t impronta()
{
    uint64_t h = 1469598103934665603ULL;
    const uint8_t* d = Colonne.dati();
    for (size_t i = 0; i < static_cast<size_t>(MAX_COLONNE) * MAX_LUNGHEZZA; i += 8) {
        uint64_t x;
        std::memcpy(&x, d + i, 8);
        h = (h ^ x) * 1099511628211ULL;
    }
    return h;
}

// The 4,000,000-column limit spread over the cores: reached with candidates
// left (the message, the examined count at the last column kept), and a
// re-filter that keeps exactly 4,000,000 with none left (complete, no
// message).
TEST(Differenziale, LimiteDiColonneSuTuttiICori)
{
    struct Caso { const char* nome; bool filtro; int thread; uint64_t porzione; };
    const Caso casi[] = {
        {"sviluppo, porzioni grandi", false, 4, 0},
        {"sviluppo, porzioni piccole", false, 3, 500},
        {"filtro esatto", true, 4, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const int L = c.filtro ? 2 : 6;
        const auto numeri = [] {
            std::vector<uint8_t> v;
            for (int x = 1; x <= 42; ++x)
                v.push_back(static_cast<uint8_t>(x));
            return v;
        }();
        auto prepara = [&] {
            StatoPulito(L);
            if (c.filtro) {
                TabellaPiena();
            } else {
                // C(42, 6) = 5,245,786 candidates, some rejected along the way
                ++nColonneFiltroOR;
                for (int x = 1; x <= 40; ++x)
                    colonneFiltroOR[1].numeri[x] = 1;
                colonneFiltroOR[1].presenze = (1 << 5) | (1 << 6);
                colonneFiltroOR.segnaScritte(1);
            }
        };
        auto esegui = [&](ProgressoFinto& p) {
            if (c.filtro)
                FiltraSistema(p);
            else
                ElaboraSistema(p, 42, numeri.data());
        };
        prepara();
        ImpostaParallelismoMotore(1);
        ProgressoFinto s;
        esegui(s);
        const uint64_t attesa = impronta();
        const QString descrizione = Sistema.DescrizioneSistema;
        const Flag interrotto = Interrompi;
        ASSERT_EQ(Sistema.NumeroColonne, MAX_COLONNE);

        prepara();
        ImpostaParallelismoMotore(c.thread, c.porzione);
        ProgressoFinto p;
        esegui(p);
        EXPECT_EQ(Sistema.NumeroColonne, MAX_COLONNE);
        EXPECT_EQ(impronta(), attesa);
        EXPECT_EQ(Sistema.DescrizioneSistema, descrizione);
        EXPECT_EQ(Interrompi, interrotto);
        EXPECT_EQ(Interrompi, c.filtro ? FALSO : VERO);
        EXPECT_TRUE(p.elaborate == s.elaborate);
        EXPECT_EQ(p.sistema, s.sistema);
        EXPECT_EQ(p.percentuale, s.percentuale);
        EXPECT_EQ(p.limite, s.limite);
        EXPECT_EQ(p.testoErrore, s.testoErrore);
        EXPECT_EQ(p.messaggi.size(), s.messaggi.size());
    }
}

// A run where every column passes: the candidates examined are the columns
// kept, and those are the first rows of `ingresso` (a re-filter) or the
// first columns of the development of `numeri`.
void tenuteLePrime(const ProgressoFinto& p, int L, bool filtro, const std::vector<std::vector<int>>& ingresso,
                   const std::vector<uint8_t>& numeri)
{
    const int32_t K = Sistema.NumeroColonne;
    EXPECT_TRUE(p.elaborate == static_cast<unsigned __int128>(K));
    EXPECT_EQ(p.sistema, K);
    vuotaDopo(K);
    const auto tenute = RigheColonne(K, L);
    if (filtro) {
        EXPECT_TRUE(std::equal(tenute.begin(), tenute.end(), ingresso.begin()));
    } else {
        for (int32_t i = 0; i < K; ++i)
            ASSERT_TRUE(posizione(tenute[static_cast<size_t>(i)], numeri) == static_cast<unsigned>(i)) << i;
    }
}

// A run spread over the cores shows how far its first task has got while
// that task is still running, and a stop keeps at least what was shown. One
// task of many seconds (and a last one of one candidate); the window stops
// it as soon as the count, or the bar, has moved.
TEST(Differenziale, AvanzamentoDentroUnCompito)
{
    struct Caso { const char* nome; bool filtro, barra; };
    const Caso casi[] = {
        {"sviluppo, conteggio", false, false},
        {"sviluppo, barra", false, true},
        {"filtro, conteggio", true, false},
        {"filtro, barra", true, true},
    };
    const int L = 8, n = 30, N = 400000;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StatoPulito(L);
        // filter columns every column passes: only their cost counts
        for (int j = 1; j <= 3000; ++j) {
            colonneFiltroAND[j].numeri[static_cast<size_t>(j % 90 + 1)] = 1;
            colonneFiltroAND[j].presenze = (1 << (L + 1)) - 1;
        }
        colonneFiltroAND.segnaScritte(3000);
        nColonneFiltroAND = 3000;
        std::vector<uint8_t> numeri;
        for (int x = 1; x <= n; ++x)
            numeri.push_back(static_cast<uint8_t>(x));
        std::vector<std::vector<int>> ingresso;
        if (c.filtro) {
            Rng g(77);
            const std::vector<int> tutti(numeri.begin(), numeri.end());
            for (int i = 0; i < N; ++i) {
                std::vector<int> r;
                std::sample(tutti.begin(), tutti.end(), std::back_inserter(r), L, g);
                ingresso.push_back(r);
            }
            ScriviColonne(ingresso);
        }
        const unsigned __int128 totale = c.filtro ? N : CombinazioniEsatte(n, L);
        ImpostaParallelismoMotore(2, static_cast<uint64_t>(totale - 1));

        ProgressoFinto p;
        unsigned __int128 mostrate = 0;
        p.suEvento = [&](int k) {
            const bool mosso = c.barra ? p.percentuale > 0 : p.elaborate > 0;
            if (Interrompi || !(mosso || k >= 200))
                return;
            mostrate = p.elaborate;
            Interrompi = VERO;
        };
        if (c.filtro)
            FiltraSistema(p);
        else
            ElaboraSistema(p, n, numeri.data());

        ASSERT_TRUE(Interrompi);
        EXPECT_TRUE(mostrate > 0 && mostrate < totale - 1) << static_cast<double>(mostrate);
        EXPECT_TRUE(p.elaborate >= mostrate && p.elaborate < totale);
        tenuteLePrime(p, L, c.filtro, ingresso, numeri);
    }
}

// Every column passes the OR filter columns, at the first that accepts it:
// one with 1 at the first, one with 2 or 4..28 at the 41st, any other only
// at the last of 800. Of the columns that begin with 1, 2 or 3 the last
// kind are those that begin 3, 29 or later, just after the 4,000,000th.
void costoCheCresceDopoIlLimite(int L)
{
    const int quanti = 800;
    for (int j = 1; j <= quanti; ++j) {
        colonneFiltroOR[j].numeri[1] = 1;
        colonneFiltroOR[j].presenze = 1 << 1;
    }
    ColonnaFiltro& medio = colonneFiltroOR[41];
    medio = ColonnaFiltro{};
    medio.numeri[2] = 1;
    for (int x = 4; x <= 28; ++x)
        medio.numeri[static_cast<size_t>(x)] = 1;
    medio.presenze = (1 << (L + 1)) - 2;
    colonneFiltroOR[quanti].presenze = 1;
    colonneFiltroOR.segnaScritte(quanti);
    nColonneFiltroOR = quanti;
}

// Developments on two threads where every candidate before the end is
// kept, so the examined count at the end is the kept count:
// - a stop at the first event, in a task whose last range is followed only
//   by prefixes the bounds rule out;
// - the column limit inside the second of two tasks that begin together:
//   the first (the columns with 1, fast) is appended while the second is
//   shown as it goes, and it goes on, slower still, past the limit's last
//   column;
// - the same stopped while the second is shown, the stop question answered
//   only once it has gone past the limit.
// No count the window is given may go back meanwhile.
TEST(Differenziale, ConteggioAllaFineComeLeColonneTenute)
{
    struct Caso {
        const char* nome;
        int n, L;
        uint64_t porzione;   // 0: one task
        void (*condizioni)(int L);
        int64_t fermaDa;     // the examined count shown at which to stop; -1: never
        int rispostaMs;      // how long the stop question waits for its answer
    };
    // the columns that begin with 1, then those that begin with 2 or 3
    const auto dueCompiti = static_cast<uint64_t>(CombinazioniEsatte(79, 4));
    const Caso casi[] = {
        {"1 fisso, fermato", 30, 8, 0, unoFisso, 0, 0},
        {"limite di colonne", 80, 5, dueCompiti, costoCheCresceDopoIlLimite, -1, 0},
        {"limite di colonne, fermato", 80, 5, dueCompiti, costoCheCresceDopoIlLimite, 3600000, 300},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const int L = c.L;
        StatoPulito(L);
        c.condizioni(L);
        std::vector<uint8_t> numeri;
        for (int x = 1; x <= c.n; ++x)
            numeri.push_back(static_cast<uint8_t>(x));
        const unsigned __int128 totale = CombinazioniEsatte(c.n, L);
        ImpostaParallelismoMotore(2, c.porzione > 0 ? c.porzione : static_cast<uint64_t>(totale - 1));

        ProgressoCheNonTornaIndietro p;
        if (c.fermaDa >= 0) {
            p.suEvento = [&](int) {
                if (Interrompi || p.elaborate < static_cast<unsigned __int128>(c.fermaDa))
                    return;
                std::this_thread::sleep_for(std::chrono::milliseconds(c.rispostaMs));
                Interrompi = VERO;
            };
        }
        ElaboraSistema(p, c.n, numeri.data());

        ASSERT_TRUE(Interrompi);
        const int32_t K = Sistema.NumeroColonne;
        EXPECT_EQ(p.sistema, K);
        EXPECT_TRUE(p.elaborate == static_cast<unsigned __int128>(K))
            << static_cast<double>(p.elaborate) << " esaminate, " << K << " tenute";
        if (c.fermaDa < 0) {
            EXPECT_EQ(K, MAX_COLONNE);
        }
    }
}

// Out of memory in a run spread over the cores: in a worker once the first
// outputs are appended, for the state of the first thread or of a later
// one, or on the window's thread while the outputs are merged. The run ends
// as a stop does, with the columns appended so far, and says "Error 7" once
// every worker has joined.
TEST(Differenziale, MemoriaEsauritaSuTuttiICori)
{
    enum class Dove { Lavoratore, PrimoThread, SecondoThread, Finestra };
    struct Caso {
        const char* nome;
        bool filtro;
        Dove dove;
    };
    const Caso casi[] = {
        {"sviluppo, lavoratore", false, Dove::Lavoratore},
        {"sviluppo, primo thread", false, Dove::PrimoThread},
        {"sviluppo, secondo thread", false, Dove::SecondoThread},
        {"sviluppo, finestra", false, Dove::Finestra},
        {"filtro, lavoratore", true, Dove::Lavoratore},
        {"filtro, primo thread", true, Dove::PrimoThread},
        {"filtro, secondo thread", true, Dove::SecondoThread},
        {"filtro, finestra", true, Dove::Finestra},
    };
    struct SenzaRifiuti {
        ~SenzaRifiuti() { AvvioLavoratoreParallelo = nullptr; }
    };
    const int L = 6, n = 30;
    std::vector<uint8_t> numeri;
    for (int x = 1; x <= n; ++x)
        numeri.push_back(static_cast<uint8_t>(x));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        StatoPulito(L);
        std::vector<std::vector<int>> ingresso;
        if (c.filtro) {
            ImpostaParallelismoMotore(1);
            ProgressoFinto s;
            ElaboraSistema(s, n, numeri.data());
            ingresso = RigheColonne(Sistema.NumeroColonne, L);
        }
        ImpostaParallelismoMotore(2, 1000);

        ProgressoFinto p;
        SenzaRifiuti senzaRifiuti;
        std::optional<GuastoMemoria> memoria;
        switch (c.dove) {
        case Dove::Lavoratore:
            // once the first outputs are appended
            p.suEvento = [&memoria](int) {
                if (!memoria)
                    memoria.emplace();
            };
            break;
        case Dove::PrimoThread:
            AvvioLavoratoreParallelo = [](int) { throw std::bad_alloc(); };
            break;
        case Dove::SecondoThread:
            AvvioLavoratoreParallelo = [](int k) {
                if (k == 1)
                    throw std::bad_alloc();
            };
            break;
        case Dove::Finestra:
            p.suEvento = [](int) { throw std::bad_alloc(); };
            break;
        }
        if (c.filtro)
            FiltraSistema(p);
        else
            ElaboraSistema(p, n, numeri.data());
        memoria.reset();

        const QString procedura = c.filtro ? QStringLiteral("FiltraSistema") : QStringLiteral("ElaboraSistema");
        EXPECT_EQ(p.messaggi, QStringList{"Error 7 (Out of memory) in procedure " + procedura + " of Modulo corpo"});
        EXPECT_TRUE(Interrompi);
        EXPECT_TRUE(Sistema.DescrizioneSistema.endsWith(" - ***"));
        tenuteLePrime(p, L, c.filtro, ingresso, numeri);
    }
}

// A window that can fail, or make memory run out, at chosen points.
class ProgressoConGuasti : public ProgressoCheNonTornaIndietro {
public:
    std::function<void()> suAvanzamento, suErrore;

    void mostraAvanzamento(int p) override
    {
        ProgressoCheNonTornaIndietro::mostraAvanzamento(p);
        if (suAvanzamento)
            suAvanzamento();
    }
    void messaggioErrore(const QString& titolo, const QString& testo) override
    {
        ProgressoCheNonTornaIndietro::messaggioErrore(titolo, testo);
        if (suErrore)
            suErrore();
    }
};

// Out of memory in a run spread over two threads leaves what a stop would:
// the columns written and counted, the examined count that goes with them
// (the kept ones are the survivors of the candidates examined), and no
// count the window showed going back.
// - the window fails as it shows how far the one task has got, on a
//   development and a re-filter;
// - the window has shown how far the next task has got, and a worker fails
//   as it begins another;
// - the same with one task that reaches the column limit (the examined
//   count at its last column is looked for once it is handed in);
// - memory runs out while the limit's message is up: by then the workers
//   have stopped, and nothing fails.
TEST(Differenziale, MemoriaEsauritaComeUnoStop)
{
    enum class Guasto { FinestraMostraIlCompito, LavoratoreDopoIlCompitoMostrato, DuranteIlMessaggioDelLimite };
    struct Caso {
        const char* nome;
        bool filtro;
        int n, L;
        uint64_t porzione;            // 0: one task (and, re-filtering, one of the last row)
        void (*condizioni)(int L);    // only columns with 1 pass; none: every column
        Guasto guasto;
        bool limite;                  // reaches the column limit
        bool errore;                  // ends with "Error 7"
    };
    const Caso casi[] = {
        {"sviluppo, la finestra", false, 30, 7, 0, unoFisso, Guasto::FinestraMostraIlCompito, false, true},
        {"filtro, la finestra", true, 30, 7, 0, unoFisso, Guasto::FinestraMostraIlCompito, false, true},
        {"sviluppo, un lavoratore", false, 30, 7, 8000, unoFisso, Guasto::LavoratoreDopoIlCompitoMostrato, false,
         true},
        {"sviluppo al limite, un lavoratore", false, 60, 6, 0, soloUno, Guasto::LavoratoreDopoIlCompitoMostrato, true,
         false},
        {"sviluppo al limite, il messaggio", false, 42, 6, 1, nullptr, Guasto::DuranteIlMessaggioDelLimite, true,
         false},
    };
    const int N = 200000;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const int L = c.L;
        StatoPulito(L);
        if (c.condizioni)
            c.condizioni(L);
        std::vector<std::vector<int>> ingresso;
        if (c.filtro) {
            Rng g(35);
            std::vector<int> tutti;
            for (int x = 1; x <= c.n; ++x)
                tutti.push_back(x);
            for (int i = 0; i < N; ++i) {
                std::vector<int> r;
                std::sample(tutti.begin(), tutti.end(), std::back_inserter(r), L, g);
                ingresso.push_back(r);
            }
            ScriviColonne(ingresso);
        }
        std::vector<uint8_t> numeri;
        for (int x = 1; x <= c.n; ++x)
            numeri.push_back(static_cast<uint8_t>(x));
        const unsigned __int128 totale = c.filtro ? N : CombinazioniEsatte(c.n, L);
        ImpostaParallelismoMotore(2, c.porzione > 0 ? c.porzione : static_cast<uint64_t>(totale - 1));

        ProgressoConGuasti p;
        std::optional<GuastoMemoria> memoria;
        switch (c.guasto) {
        case Guasto::FinestraMostraIlCompito:
            p.suAvanzamento = [&p, fallita = false]() mutable {
                if (p.elaborate >= 20000 && !fallita) {
                    fallita = true;
                    throw std::bad_alloc();
                }
            };
            break;
        case Guasto::LavoratoreDopoIlCompitoMostrato:
            // while this thread waits, a worker ends its task
            p.suEvento = [&](int) {
                if (p.elaborate > 0 && !memoria) {
                    memoria.emplace();
                    std::this_thread::sleep_for(std::chrono::milliseconds(300));
                }
            };
            break;
        case Guasto::DuranteIlMessaggioDelLimite:
            p.suErrore = [&] {
                memoria.emplace();
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            };
            break;
        }
        if (c.filtro)
            FiltraSistema(p);
        else
            ElaboraSistema(p, c.n, numeri.data());
        memoria.reset();

        ASSERT_TRUE(Interrompi);
        ASSERT_EQ(p.messaggi.size(), 1);
        EXPECT_EQ(p.messaggi[0].startsWith("Error 7 "), c.errore) << p.messaggi[0].toStdString();
        const int32_t K = Sistema.NumeroColonne;
        EXPECT_EQ(p.sistema, K);
        if (c.limite) {
            EXPECT_EQ(K, MAX_COLONNE);
        }
        if (c.filtro) {
            std::vector<std::vector<int>> attese;
            for (size_t i = 0; i < static_cast<size_t>(p.elaborate) && i < ingresso.size(); ++i)
                if (std::find(ingresso[i].begin(), ingresso[i].end(), 1) != ingresso[i].end())
                    attese.push_back(ingresso[i]);
            EXPECT_EQ(RigheColonne(K, L), attese);
            vuotaDopo(K);
        } else {
            // the columns with 1 come first
            const unsigned __int128 passanti = c.condizioni ? CombinazioniEsatte(c.n - 1, L - 1) : totale;
            EXPECT_TRUE(static_cast<unsigned __int128>(K) == std::min(p.elaborate, passanti))
                << static_cast<double>(p.elaborate) << " esaminate, " << K << " tenute";
            primeInOrdine(K, c.n, L);
        }
    }
}

} // namespace
