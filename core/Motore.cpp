#include "Motore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

#include "Battito.h"
#include "Corpo.h"
#include "MultiLanguage.h"
#include "Parallelo.h"
#include "Riduzione.h"
#include "TestColonna.h"
#include "Utilita.h"

namespace {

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
        elaborate += elaborateCompito;
        sistema += tenuteCompito;
        if (avanzamento.cambiato(elaborate)) {
            mostra();
            battito.eventi();
        } else {
            battito.lavoro(4096);
        }
        elaborate -= elaborateCompito;
        sistema -= tenuteCompito;
    }

    // After each candidate (or skipped block): the progress step, the
    // column limit and the stop request. True when the run must end.
    bool dopoCandidato()
    {
        if (!avanzamento.scaduto(elaborate) && sistema < MAX_COLONNE)
            return Interrompi != 0;
        return dopoCandidatoLento();
    }

    bool dopoCandidatoLento()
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

    int n, L;
    const uint8_t* a;
    const u128 (*binom)[26];
    std::vector<Maschera> bit, coda;
    std::vector<int> somme, fisseCoda, pariCoda;
    int primo[92];   // the first index whose number is x or more
    uint32_t unitaNodo;
};

// Combinations of the forecast in lexicographic order, depth first: those
// that begin with the d0 numbers of prefisso (indices; all of them when d0
// is 0). A subtree none of whose columns can pass the fixed numbers, the
// sum, the even count or an AND filter (bounds from the prefix and the
// numbers still available) is skipped whole and its size added to the
// examined count.
template <typename Es>
void sviluppaOrdinato(Es& es, const Albero& al, const int* prefisso, int d0)
{
    const int L = es.L;
    const int n = al.n;
    const uint8_t* a = al.a;
    const auto binom = al.binom;
    const TestColonna& t = es.test;
    const bool dopoCatena = !t.filtriOR.empty() || !t.filtriXOR.empty() || t.consecutiviAttivo
        || !t.distanze.empty() || es.ridotto || es.distanza;

    int idx[26], s[26] = {}, e[26] = {}, f[26] = {};
    Maschera mk[26];
    uint8_t v[MAX_LUNGHEZZA] = {};

    // the prefix: a node the bounds rule out rules out the whole range
    for (int d = 0; d < d0; ++d) {
        const int i = prefisso[d];
        const Maschera m = mk[d] | al.bit[i];
        const int somma = s[d] + a[i];
        const int nPari = e[d] + ((a[i] & 1) == 0);
        const int nFisse = f[d] + t.fisse.contiene(a[i]);
        es.battito.lavoro(al.unitaNodo);
        bool livelloFinito = false;
        if (!al.possibile(t, d, i, m, somma, nPari, nFisse, livelloFinito)) {
            es.elaborate += al.dimensione(prefisso, d0);
            es.dopoCandidato();
            return;
        }
        v[d] = a[i];
        mk[d + 1] = m;
        s[d + 1] = somma;
        e[d + 1] = nPari;
        f[d + 1] = nFisse;
    }

    int d = d0;
    idx[d0] = d0 == 0 ? 0 : prefisso[d0 - 1] + 1;
    bool nuovoLivello = true;
    for (;;) {
        const int i = idx[d];
        if (i > n - (L - d)) {
            if (d == d0)
                break;
            --d;
            ++idx[d];
            nuovoLivello = false;
            continue;
        }
        if (nuovoLivello && t.sommaAttiva) {
            // numbers too small to reach the least sum even with the largest
            // ones after them: jump past them in one go
            nuovoLivello = false;
            const int r = L - d - 1;
            const int serve = t.sommaMin - s[d] - (al.somme[n] - al.somme[n - r]);
            const int j = serve <= a[i] ? i : (serve > 90 ? n : al.primo[serve]);
            if (j > i) {
                es.elaborate += binom[n - i][L - d] - (n - j >= 0 ? binom[n - j][L - d] : 0);
                idx[d] = j;
                if (es.dopoCandidato())
                    return;
                continue;
            }
        }
        nuovoLivello = false;
        const int r = L - d - 1;
        const int resto = n - i - 1;
        const Maschera m = mk[d] | al.bit[i];
        const int somma = s[d] + a[i];
        const int nPari = e[d] + ((a[i] & 1) == 0);
        const int nFisse = f[d] + t.fisse.contiene(a[i]);
        es.battito.lavoro(al.unitaNodo);

        bool livelloFinito = false;
        if (!al.possibile(t, d, i, m, somma, nPari, nFisse, livelloFinito)) {
            if (livelloFinito) {
                es.elaborate += binom[n - i][L - d];
                idx[d] = n;
            } else {
                es.elaborate += binom[resto][r];
                ++idx[d];
            }
            if (es.dopoCandidato())
                return;
            continue;
        }
        v[d] = a[i];
        if (r > 0) {
            mk[d + 1] = m;
            s[d + 1] = somma;
            e[d + 1] = nPari;
            f[d + 1] = nFisse;
            idx[d + 1] = i + 1;
            ++d;
            nuovoLivello = true;
            continue;
        }
        // a whole column: what the bounds settled is exact here
        ++es.elaborate;
        bool accettato = true;
        if (dopoCatena) {
            if (!t.filtriOR.empty() && !t.verificaOR(v, m, true, es.battito))
                accettato = false;
            else if (!t.filtriXOR.empty() && !t.verificaXOR(v, m, true, es.battito))
                accettato = false;
            else if (t.consecutiviAttivo && !t.verificaConsecutivi(v))
                accettato = false;
            else if (!t.distanze.empty() && !t.verificaDistanze(v))
                accettato = false;
            else
                accettato = es.riduzioni(v, m);
        }
        if (accettato)
            es.conserva(v, m);
        ++idx[d];
        if (es.dopoCandidato())
            return;
    }
}

// Any forecast (unsorted or with repeats): the successor of the index vector
// and the whole chain on each candidate.
void sviluppaGenerico(Esecuzione& es, int n, const uint8_t* a)
{
    const int L = es.L;
    int idx[26];
    uint8_t v[MAX_LUNGHEZZA] = {};
    for (int k = 1; k <= L; ++k)
        idx[k] = k;
    for (bool primo = true;; primo = false) {
        if (!primo) {
            int k = L;
            while (k >= 1 && idx[k] >= n - L + k)
                --k;
            if (k < 1)
                break;
            ++idx[k];
            for (int j = k + 1; j <= L; ++j)
                idx[j] = idx[j - 1] + 1;
        }
        for (int k = 1; k <= L; ++k)
            v[k - 1] = a[idx[k] - 1];
        if (es.esamina(v))
            break;
    }
}

// ---- Spreading a run without reductions over the cores ----
//
// The candidates are cut into ranges of their order (a development: the
// columns that begin with a given prefix; a re-filter: blocks of rows).
// Worker threads run the same chain on a range each, with their own copy of
// the prepared tests, and write only into the output of their range; the UI
// thread appends the outputs in order, so the kept columns, the examined
// count at a stop or at the column limit and what the window shows are those
// of the loop above stopped at that point.

int threadRichiesti = 0;
uint64_t porzioneMinima = 0;

int threadDaUsare()
{
    return threadRichiesti > 0 ? threadRichiesti : std::min(ThreadDaUsare(0), 256);
}

// Ranges small enough that a stop or the column limit wastes little work
// and outputs stay small, large enough that handing them out costs nothing.
u128 dimensionePorzione(u128 totale, int nThread, u128 massima)
{
    const u128 minima = porzioneMinima > 0 ? porzioneMinima : 16384;
    return std::max(minima, std::min(totale / (static_cast<u128>(nThread) * 64), massima));
}

// The window's events alone, for work on the UI thread whose counts are
// not the run's.
class SoloEventi : public IProgressoCalcolo {
public:
    explicit SoloEventi(IProgressoCalcolo& finestra) : m_finestra(finestra) {}
    void impostaContatori(u128, u128, int32_t) override {}
    void mostraAvanzamento(int) override {}
    void mostraLimite() override {}
    void elaboraEventi() override { m_finestra.elaboraEventi(); }
    void messaggio(const QString&) override {}

private:
    IProgressoCalcolo& m_finestra;
};

// The columns of a development that begin with a prefix (indices), after
// `prima` candidates of prefixes the bounds ruled out, counted as examined.
struct Intervallo {
    u128 prima = 0;
    int d0 = 0;
    int prefisso[MAX_LUNGHEZZA] = {};
};

// What one task (a few consecutive ranges) gave.
struct Uscita {
    std::vector<uint8_t> colonne;    // a development: the row of each kept column
    std::vector<int32_t> righe;      // a re-filter: the row of each kept column
    std::vector<Intervallo> compito; // a development: the task, for a second pass at the column limit
    u128 esclusiDopo = 0;            // a development: ruled out after the task's last prefix
    u128 elaborate = 0;              // candidates of the task examined
    bool pronta = false;
    bool consegnata = false;         // its worker is done with it, a stop or not
    // how far the worker has got, for the window while the task runs
    u128 elaborateInCorso = 0;
    int32_t tenuteInCorso = 0;

    size_t byte() const
    {
        return colonne.size() + righe.size() * sizeof(int32_t);
    }
    int32_t tenute() const
    {
        return static_cast<int32_t>(colonne.size() / MAX_LUNGHEZZA + righe.size());
    }
    void azzera()
    {
        colonne.clear();
        righe.clear();
        compito.clear();
        esclusiDopo = 0;
        elaborate = 0;
        pronta = false;
        consegnata = false;
        elaborateInCorso = 0;
        tenuteInCorso = 0;
    }
    size_t capacita() const
    {
        return colonne.capacity() + righe.capacity() * sizeof(int32_t) + compito.capacity() * sizeof(Intervallo);
    }
    void scambia(Uscita& altra)
    {
        colonne.swap(altra.colonne);
        righe.swap(altra.righe);
        compito.swap(altra.compito);
    }
};

// Output memory kept from one run to the next, up to a bound: fresh pages
// for every output cost more than a quick run itself.
class RiservaUscite {
public:
    static constexpr size_t MAX_BYTE = size_t{48} << 20;

    static std::vector<Uscita> prendi()
    {
        std::lock_guard lk(mx());
        return std::move(libere());
    }
    static void rendi(std::vector<Uscita>& uscite)
    {
        std::sort(uscite.begin(), uscite.end(),
                  [](const Uscita& a, const Uscita& b) { return a.capacita() > b.capacita(); });
        std::vector<Uscita> tenute;
        size_t byte = 0;
        for (Uscita& u : uscite) {
            if (u.capacita() == 0 || byte + u.capacita() > MAX_BYTE)
                continue;
            byte += u.capacita();
            u.azzera();
            tenute.emplace_back().scambia(u);
        }
        std::lock_guard lk(mx());
        libere() = std::move(tenute);
    }

private:
    static std::mutex& mx()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<Uscita>& libere()
    {
        static std::vector<Uscita> l;
        return l;
    }
};

// Hands the tasks out in order and gives their outputs back in order. The
// tasks out at once are bounded in number and the outputs waiting for an
// earlier task in size; a worker slowed down (the machine is busy with
// other work) holds the others back only once those bounds are reached.
class Coordinatore {
public:
    static constexpr size_t MAX_BYTE_IN_ATTESA = size_t{32} << 20;

    explicit Coordinatore(int nThread)
        : m_finestra(64 * static_cast<uint64_t>(nThread)), m_uscite(m_finestra), m_libere(RiservaUscite::prendi())
    {
    }
    // once the workers are gone
    ~Coordinatore()
    {
        for (Uscita& u : m_uscite)
            m_libere.emplace_back().scambia(u);
        RiservaUscite::rendi(m_libere);
    }

    // The stop for the workers: on its own cache line, read after every
    // candidate while the lock beside it is taken and released.
    alignas(64) std::atomic<bool> ferma{false};
    std::atomic<bool> guasto{false};

    // A worker's next task: false when none is left or the run stops.
    // tetto: kept columns after which the task can end (the limit is then
    // reached inside it).
    template <typename Fonte, typename Compito>
    bool prendi(Fonte& fonte, Compito& c, Uscita*& u, int32_t& tetto)
    {
        // One worker at a time cuts the next task, outside the lock the UI
        // thread takes: with long filter lists a cut can take a while.
        std::lock_guard taglio(m_mxFonte);
        {
            std::unique_lock lk(m_mx);
            for (;;) {
                if (ferma.load() || m_esaurito)
                    return false;
                if (m_prossimo < m_unito + m_finestra && m_byteInAttesa <= MAX_BYTE_IN_ATTESA)
                    break;
                m_cvLavoro.wait(lk);
            }
        }
        const bool altro = fonte.prossima(c);
        std::lock_guard lk(m_mx);
        if (ferma.load())
            return false;   // the cut may have been left halfway
        if (!altro) {
            m_esaurito = true;
            m_cvUI.notify_one();
            return false;
        }
        u = &m_uscite[m_prossimo % m_finestra];
        // the memory of an output already appended serves again: no
        // growing a fresh one page by page
        if (!m_libere.empty()) {
            u->scambia(m_libere.back());
            m_libere.pop_back();
        }
        u->azzera();
        tetto = MAX_COLONNE - m_sistema;
        ++m_prossimo;
        return true;
    }

    void consegna(Uscita* u)
    {
        {
            std::lock_guard lk(m_mx);
            u->pronta = !ferma.load();
            u->consegnata = true;
            m_byteInAttesa += u->byte();
        }
        m_cvUI.notify_one();
    }

    // A worker: how far it has got with the task of u.
    void avanza(Uscita& u, u128 elaborate, int32_t tenute)
    {
        std::lock_guard lk(m_mx);
        u.elaborateInCorso = elaborate;
        u.tenuteInCorso = tenute;
    }

    // The UI thread: the outputs ready in order (waiting a little when there
    // are none); `finito` once every task is appended. With none ready,
    // elaborate and tenute say how far the next one has got.
    void attendi(std::chrono::milliseconds attesa, std::vector<Uscita*>& pronte, bool& finito, u128& elaborate,
                 int32_t& tenute)
    {
        std::unique_lock lk(m_mx);
        auto pronto = [&] { return m_uscite[m_unito % m_finestra].pronta || (m_esaurito && m_unito == m_prossimo); };
        if (!pronto())
            m_cvUI.wait_for(lk, attesa, pronto);
        pronte.clear();
        for (uint64_t k = m_unito; k < m_prossimo && m_uscite[k % m_finestra].pronta; ++k)
            pronte.push_back(&m_uscite[k % m_finestra]);
        finito = m_esaurito && m_unito == m_prossimo;
        elaborate = 0;
        tenute = 0;
        if (pronte.empty() && m_unito < m_prossimo) {
            elaborate = m_uscite[m_unito % m_finestra].elaborateInCorso;
            tenute = m_uscite[m_unito % m_finestra].tenuteInCorso;
        }
    }

    // Once the workers are gone: the output next in order if its worker got
    // to hand it in (after a stop, a prefix of its task).
    const Uscita* prossimaConsegnata()
    {
        std::lock_guard lk(m_mx);
        if (m_unito == m_prossimo || !m_uscite[m_unito % m_finestra].consegnata)
            return nullptr;
        return &m_uscite[m_unito % m_finestra];
    }

    // The first `quante` of those given by attendi are appended.
    void unite(const std::vector<Uscita*>& pronte, size_t quante, int32_t sistema)
    {
        {
            std::lock_guard lk(m_mx);
            for (size_t k = 0; k < quante; ++k) {
                pronte[k]->pronta = false;
                m_byteInAttesa -= pronte[k]->byte();
                m_libere.emplace_back().scambia(*pronte[k]);
            }
            m_unito += quante;
            m_sistema = sistema;
        }
        m_cvLavoro.notify_all();
    }

    // The workers running, so that the UI thread can wait for them to end
    // while the window keeps answering.
    void entrato()
    {
        std::lock_guard lk(m_mx);
        ++m_vivi;
    }
    void uscito()
    {
        {
            std::lock_guard lk(m_mx);
            --m_vivi;
        }
        m_cvUI.notify_one();
    }
    bool usciti(std::chrono::milliseconds attesa)
    {
        std::unique_lock lk(m_mx);
        return m_cvUI.wait_for(lk, attesa, [&] { return m_vivi == 0; });
    }

    void fermaTutti()
    {
        {
            std::lock_guard lk(m_mx);
            ferma.store(true);
        }
        m_cvLavoro.notify_all();
    }

private:
    alignas(64) std::mutex m_mx;
    std::mutex m_mxFonte;
    std::condition_variable m_cvLavoro, m_cvUI;
    const uint64_t m_finestra;
    std::vector<Uscita> m_uscite, m_libere;
    uint64_t m_prossimo = 0, m_unito = 0;
    size_t m_byteInAttesa = 0;
    int32_t m_sistema = 0;
    int m_vivi = 0;
    bool m_esaurito = false;
};

// Starts the workers, appends their outputs in order on this thread with
// `unisci` and keeps the window answering meanwhile.
// False when no thread could be started: nothing is done then.
template <typename Lavoratore, typename Unisci>
bool eseguiInParallelo(Esecuzione& es, Coordinatore& co, int nThread, Lavoratore lavoratore, Unisci unisci)
{
    auto protetto = [&] {
        try {
            lavoratore();
        } catch (...) {
            // out of memory for an output: the run stops as if asked to,
            // with the columns appended so far
            co.guasto.store(true);
            co.fermaTutti();
        }
        co.uscito();
    };
    std::vector<std::thread> thread;
    thread.reserve(static_cast<size_t>(nThread));
    try {
        for (int k = 0; k < nThread; ++k) {
            co.entrato();
            try {
                thread.emplace_back(protetto);
            } catch (...) {
                co.uscito();
                throw;
            }
            es.battito.lavoro(4096);   // starting a thread is slow on a busy machine
        }
    } catch (const std::system_error&) {
        if (thread.empty())
            return false;
    }
    std::vector<Uscita*> pronte;
    for (bool fine = false; !fine;) {
        if (co.guasto.load()) {
            Interrompi = VERO;
            break;
        }
        bool finito = false;
        u128 elaborateInCorso = 0;
        int32_t tenuteInCorso = 0;
        co.attendi(std::chrono::milliseconds(10), pronte, finito, elaborateInCorso, tenuteInCorso);
        size_t unite = 0;
        while (unite < pronte.size() && !fine) {
            unisci(*pronte[unite++]);
            fine = es.dopoCandidato();
            es.battito.lavoro(4096);   // reads the clock: events at least every 50 ms
        }
        co.unite(pronte, unite, es.sistema);
        if (unite == 0) {
            fine = finito || Interrompi;
            es.mostraInCorso(elaborateInCorso, tenuteInCorso);
        }
    }
    co.fermaTutti();
    // each worker ends after the candidate in hand, once it gets a core
    while (!co.usciti(std::chrono::milliseconds(10)))
        es.battito.lavoro(4096);
    for (std::thread& t : thread)
        t.join();
    // A stop keeps what the next task had got through, as the window showed
    // it: still a prefix of the single-thread run.
    if (Interrompi && !co.guasto.load() && es.sistema < MAX_COLONNE) {
        const Uscita* u = co.prossimaConsegnata();
        if (u && u->tenute() < MAX_COLONNE - es.sistema)
            unisci(*u);
    }
    return true;
}

// A worker's side of a development task: the counters of the task and its
// output, in the shape sviluppaOrdinato drives.
class Porzione {
public:
    // `resoconto` hears, every few tens of milliseconds, how far the task has got.
    Porzione(const TestColonna& base, const std::atomic<bool>& ferma, IProgressoCalcolo& resoconto)
        : L(base.L), test(base), battito(resoconto, nessuno, elaborate, tenute), m_ferma(ferma)
    {
    }

    void inizia(Uscita* u, int32_t tetto)
    {
        m_uscita = u;
        m_tetto = tetto;
        m_pieno = false;
        tenute = 0;
        elaborate = 0;
    }
    bool pieno() const { return m_pieno; }
    bool interrotta() const { return m_ferma.load(std::memory_order_relaxed); }

    static constexpr bool ridotto = false, distanza = false;
    bool riduzioni(const uint8_t*, const Maschera&) const { return true; }

    void conserva(const uint8_t* v, const Maschera&)
    {
        // whole rows of the table, zero after L: appended with one copy
        m_uscita->colonne.insert(m_uscita->colonne.end(), v, v + MAX_LUNGHEZZA);
        m_pieno = ++tenute >= m_tetto;
    }

    bool dopoCandidato() const { return m_pieno || m_ferma.load(std::memory_order_relaxed); }

    const int L;
    const TestColonna test;   // its own: the AND order hint changes as it runs
    u128 elaborate = 0;
    int32_t tenute = 0;
    const u128 nessuno = 0;
    Battito battito;

private:
    const std::atomic<bool>& m_ferma;
    Uscita* m_uscita = nullptr;
    int32_t m_tetto = 0;
    bool m_pieno = false;
};

// A worker's stand-in for the progress window, which is the UI thread's
// alone: how far its task has got goes to the task's output.
class Resoconto : public IProgressoCalcolo {
public:
    explicit Resoconto(Coordinatore& co) : m_co(co) {}
    void impostaContatori(u128, u128 elaborate, int32_t tenute) override
    {
        if (uscita)
            m_co.avanza(*uscita, elaborate, tenute);
    }
    void mostraAvanzamento(int) override {}
    void mostraLimite() override {}
    void elaboraEventi() override {}
    void messaggio(const QString&) override {}

    Uscita* uscita = nullptr;

private:
    Coordinatore& m_co;
};

// Consecutive prefixes handed out together, about `massima` columns to
// develop in all. The prefixes the bounds rule out are settled by the split
// itself and reach the worker only as counts (`prima`, `dopo`): with heavy
// pruning they are most of the prefixes, and one task each would cost more
// in handing out and walking the prefix again than the work they stand for.
struct Compito {
    static constexpr int MAX_INTERVALLI = 64;
    static constexpr int MAX_ESCLUSI = 4096;
    int quanti = 0;
    u128 dopo = 0;   // ruled out after the last prefix
    Intervallo intervalli[MAX_INTERVALLI];
};

// The prefixes of a development in lexicographic order, each covering at
// most `massima` columns (or L - 1 numbers long); a prefix the bounds rule
// out is handed out whole and not split.
class Ripartizione {
public:
    // base: the run's tests; the split has a copy of its own (the AND order
    // hint changes as it runs), made by the first worker to cut and not by
    // the UI thread. A stop (ferma) leaves the task being cut halfway.
    Ripartizione(const Albero& al, const TestColonna& base, u128 massima, const std::atomic<bool>& ferma)
        : m_al(al), m_base(base), m_massima(massima), m_ferma(ferma)
    {
    }

    bool prossima(Compito& c)
    {
        if (!m_t)
            m_t.emplace(m_base);
        c.quanti = 0;
        u128 lavoro = 0, esclusi = 0;
        int nEsclusi = 0;
        while (c.quanti < Compito::MAX_INTERVALLI && nEsclusi < Compito::MAX_ESCLUSI && lavoro < m_massima
               && !m_ferma.load(std::memory_order_relaxed)) {
            Intervallo& r = c.intervalli[c.quanti];
            bool possibile = false;
            if (!prossimo(r, possibile))
                break;
            if (!possibile) {
                esclusi += m_al.dimensione(r.prefisso, r.d0);
                ++nEsclusi;
                continue;
            }
            r.prima = esclusi;
            esclusi = 0;
            lavoro += m_al.dimensione(r.prefisso, r.d0);
            ++c.quanti;
        }
        c.dopo = esclusi;
        return c.quanti > 0 || nEsclusi > 0;
    }

private:
    bool prossimo(Intervallo& r, bool& possibile)
    {
        const int n = m_al.n, L = m_al.L;
        if (m_finito)
            return false;
        if (m_inizio) {
            m_inizio = false;
            if (L <= 1 || m_al.binom[n][L] <= m_massima) {
                r.d0 = 0;
                possibile = true;
                m_finito = true;
                return true;
            }
            m_d = 1;
            m_p[0] = 0;
        }
        for (;;) {
            const int k = m_d - 1;
            const int i = m_p[k];
            if (i > n - (L - k)) {
                if (--m_d == 0) {
                    m_finito = true;
                    return false;
                }
                ++m_p[m_d - 1];
                continue;
            }
            const Maschera m = m_mk[k] | m_al.bit[i];
            const int somma = m_s[k] + m_al.a[i];
            const int nPari = m_e[k] + ((m_al.a[i] & 1) == 0);
            const int nFisse = m_f[k] + m_t->fisse.contiene(m_al.a[i]);
            bool livelloFinito = false;
            possibile = m_al.possibile(*m_t, k, i, m, somma, nPari, nFisse, livelloFinito);
            if (!possibile || m_d >= L - 1 || m_al.dimensione(m_p, m_d) <= m_massima) {
                r.d0 = m_d;
                std::copy(m_p, m_p + m_d, r.prefisso);
                ++m_p[k];
                return true;
            }
            m_mk[m_d] = m;
            m_s[m_d] = somma;
            m_e[m_d] = nPari;
            m_f[m_d] = nFisse;
            m_p[m_d] = i + 1;
            ++m_d;
        }
    }

    const Albero& m_al;
    const TestColonna& m_base;
    std::optional<TestColonna> m_t;
    const u128 m_massima;
    const std::atomic<bool>& m_ferma;
    bool m_inizio = true, m_finito = false;
    int m_d = 0;
    int m_p[MAX_LUNGHEZZA] = {};
    int m_s[MAX_LUNGHEZZA] = {}, m_e[MAX_LUNGHEZZA] = {}, m_f[MAX_LUNGHEZZA] = {};
    Maschera m_mk[MAX_LUNGHEZZA];
};

bool sviluppaInParallelo(Esecuzione& es, const Albero& al, int nThread)
{
    const int L = es.L;
    Coordinatore co(nThread);
    // the workers copy es.test as they start, the split too
    Ripartizione fonte(al, es.test, dimensionePorzione(al.binom[al.n][L], nThread, u128{1} << 18), co.ferma);
    // Develops the task kept in u; stops right after its tetto-th kept column.
    auto sviluppa = [&](Porzione& po, const Uscita& compito, Uscita& u, int32_t tetto) {
        po.inizia(&u, tetto);
        const size_t quanti = compito.compito.size();
        size_t k = 0;
        for (; k < quanti && !po.pieno() && !po.interrotta(); ++k) {
            const Intervallo& r = compito.compito[k];
            po.elaborate += r.prima;
            sviluppaOrdinato(po, al, r.prefisso, r.d0);
        }
        if (k == quanti && !po.pieno())
            po.elaborate += compito.esclusiDopo;
        u.elaborate = po.elaborate;
    };
    auto lavoratore = [&] {
        Resoconto resoconto(co);
        Porzione po(es.test, co.ferma, resoconto);
        Compito c;
        Uscita* u = nullptr;
        int32_t tetto = 0;
        while (co.prendi(fonte, c, u, tetto)) {
            resoconto.uscita = u;
            u->compito.assign(c.intervalli, c.intervalli + c.quanti);
            u->esclusiDopo = c.dopo;
            sviluppa(po, *u, *u, tetto);
            co.consegna(u);
        }
    };
    auto unisci = [&](const Uscita& u) {
        const int32_t tenute = static_cast<int32_t>(u.colonne.size() / MAX_LUNGHEZZA);
        const int32_t k = std::min(tenute, MAX_COLONNE - es.sistema);
        if (k > 0) {
            Colonne.segnaScritte(es.sistema + k);
            std::memcpy(Colonne.dati() + static_cast<size_t>(es.sistema) * MAX_LUNGHEZZA, u.colonne.data(),
                        static_cast<size_t>(k) * MAX_LUNGHEZZA);
        }
        es.sistema += k;
        if (es.sistema >= MAX_COLONNE && k > 0) {
            // at the limit the loop stops right after its last column: the
            // task once more up to it, for the candidates examined by then
            // (once a run; no count kept for every column meanwhile)
            const std::atomic<bool> mai{false};
            SoloEventi eventi(es.progresso);
            Porzione po(es.test, mai, eventi);
            Uscita prova;
            sviluppa(po, u, prova, k);
            es.elaborate += prova.elaborate;
        } else {
            es.elaborate += u.elaborate;
        }
    };
    return eseguiInParallelo(es, co, nThread, lavoratore, unisci);
}

// A block of rows of a re-filter.
struct Blocco {
    int32_t inizio = 0, fine = 0;
};

class Blocchi {
public:
    Blocchi(int32_t righe, int32_t dimensione) : m_righe(righe), m_dimensione(dimensione) {}
    bool prossima(Blocco& b)
    {
        if (m_prossima > m_righe)
            return false;
        b.inizio = m_prossima;
        b.fine = static_cast<int32_t>(std::min<int64_t>(int64_t{m_prossima} + m_dimensione - 1, m_righe));
        m_prossima = b.fine + 1;
        return true;
    }

private:
    int32_t m_righe, m_dimensione;
    int32_t m_prossima = 1;
};

bool filtraInParallelo(Esecuzione& es, int32_t N, int nThread)
{
    const int L = es.L;
    Coordinatore co(nThread);
    Blocchi fonte(N, static_cast<int32_t>(dimensionePorzione(static_cast<u128>(N), nThread, 65536)));
    const TabellaColonne& tabella = Colonne;
    uint8_t maschera[MAX_LUNGHEZZA] = {};
    std::memset(maschera, 0xFF, static_cast<size_t>(L));
    auto lavoratore = [&] {
        Resoconto resoconto(co);
        Porzione po(es.test, co.ferma, resoconto);
        Blocco b;
        Uscita* u = nullptr;
        int32_t tetto = 0;
        while (co.prendi(fonte, b, u, tetto)) {
            resoconto.uscita = u;
            po.inizia(u, tetto);
            int32_t i = b.inizio;
            for (; i <= b.fine && !po.interrotta(); ++i) {
                po.elaborate = static_cast<u128>(i - b.inizio);
                const uint8_t* v = tabella.riga(i);
                Maschera m;
                const bool pura = MascheraColonna(v, L, m);
                po.battito.lavoro();
                if (po.test.accetta(v, m, pura, po.battito)) {
                    u->righe.push_back(i);
                    po.tenute = static_cast<int32_t>(u->righe.size());
                    if (po.tenute >= tetto) {
                        ++i;
                        break;
                    }
                }
            }
            u->elaborate = static_cast<u128>(i - b.inizio);
            co.consegna(u);
        }
    };
    auto unisci = [&](const Uscita& u) {
        const int32_t tenute = static_cast<int32_t>(u.righe.size());
        const int32_t k = std::min(tenute, MAX_COLONNE - es.sistema);
        // rows are only ever moved up, over rows already read; whole rows
        // through a mask keep every copy the same size
        for (int32_t j = 0; j < k; ++j) {
            uint8_t r[MAX_LUNGHEZZA];
            std::memcpy(r, tabella.riga(u.righe[static_cast<size_t>(j)]), MAX_LUNGHEZZA);
            for (int p = 0; p < MAX_LUNGHEZZA; ++p)
                r[p] &= maschera[p];
            std::memcpy(Colonne.riga(++es.sistema), r, MAX_LUNGHEZZA);
        }
        es.elaborate = es.sistema >= MAX_COLONNE && k > 0 ? u128(u.righe[static_cast<size_t>(k - 1)])
                                                          : es.elaborate + u.elaborate;
    };
    return eseguiInParallelo(es, co, nThread, lavoratore, unisci);
}

const u128 (*tabellaBinomiale())[26]
{
    static u128 c[91][26];
    static bool pronta = false;
    if (!pronta) {
        for (int n = 0; n <= 90; ++n)
            for (int k = 0; k <= 25; ++k)
                c[n][k] = CombinazioniEsatte(n, k);
        pronta = true;
    }
    return c;
}

QString descrizioneFinale()
{
    QString d = CreaDescrizioneSistema();
    if (Interrompi)
        d += QStringLiteral(" - ***");
    return d;
}

} // namespace

void ElaboraSistema(IProgressoCalcolo& progresso, int n, const uint8_t* numeri)
{
    const int L = LunghezzaColonna;
    n = std::clamp(n, 0, 90);
    Interrompi = FALSO;
    const u128 totale = (L >= 1 && L <= MAX_LUNGHEZZA) ? CombinazioniEsatte(n, L) : 0;
    Esecuzione es(progresso, totale, 250);
    es.mostra();
    Colonne.azzera();
    TempoInizio = QDateTime::currentDateTime();

    bool ordinato = true, distinti = true;
    bool visti[256] = {};
    for (int i = 0; i < n; ++i) {
        if (numeri[i] < 1 || numeri[i] > 90 || visti[numeri[i]])
            distinti = false;
        visti[numeri[i]] = true;
        if (i > 0 && numeri[i] <= numeri[i - 1])
            ordinato = false;
    }
    std::vector<uint8_t> universo;
    for (int x = 1; x <= 90; ++x)
        if (visti[x])
            universo.push_back(static_cast<uint8_t>(x));
    es.preparaRiduzioni(universo, !distinti);

    if (totale > 0) {
        const int nThread = threadDaUsare();
        if (ordinato && distinti) {
            const Albero al(es.test, n, numeri, tabellaBinomiale());
            // the reductions look at every column kept before: one thread
            const bool spartito = nThread > 1 && !es.ridotto && !es.distanza
                && totale > dimensionePorzione(totale, nThread, u128{1} << 18) && sviluppaInParallelo(es, al, nThread);
            if (!spartito)
                sviluppaOrdinato(es, al, nullptr, 0);
        } else {
            sviluppaGenerico(es, n, numeri);
        }
    }

    // the window's counters follow every candidate, not only the steps
    progresso.impostaContatori(es.integrale, es.elaborate, es.sistema);
    Sistema.DescrizioneSistema = descrizioneFinale();
    Sistema.NumeroColonne = es.sistema;
    progresso.messaggio(FormatDurata(TempoInizio, QDateTime::currentDateTime(), QStringLiteral("D HH:MM:SS")));
}

void FiltraSistema(IProgressoCalcolo& progresso)
{
    const int L = LunghezzaColonna;
    if (L < 1 || L > MAX_LUNGHEZZA)
        return;   // no length to read the columns with: leave them be
    Interrompi = FALSO;
    const int N = std::clamp(Sistema.NumeroColonne, 0, MAX_COLONNE);
    Esecuzione es(progresso, static_cast<u128>(N), 100);
    progresso.impostaContatori(es.integrale, 0, 0);
    const TabellaColonne& tabella = Colonne;

    // Kept rows are written from row 1 on and never overtake the row being
    // read, so the survivors are packed in place without a second table.
    // the numbers in use matter only to the reductions: no pass over the
    // table without them
    bool tuttePure = true;
    std::vector<uint8_t> universo;
    if (Condizioni.RidottoAttivo || condDistanzaMinima.attivo) {
        Maschera unione;
        for (int i = 1; i <= N; ++i) {
            Maschera m;
            tuttePure &= MascheraColonna(tabella.riga(i), L, m);
            unione = unione | m;
            es.battito.lavoro();
        }
        for (int x = 1; x <= 90; ++x)
            if (unione.contiene(x))
                universo.push_back(static_cast<uint8_t>(x));
    }
    es.preparaRiduzioni(universo, !tuttePure);

    const int nThread = threadDaUsare();
    const bool spartito = nThread > 1 && !es.ridotto && !es.distanza
        && static_cast<u128>(N) > dimensionePorzione(static_cast<u128>(N), nThread, 65536)
        && filtraInParallelo(es, N, nThread);
    if (!spartito) {
        uint8_t v[MAX_LUNGHEZZA] = {};
        for (int i = 1; i <= N; ++i) {
            std::memcpy(v, tabella.riga(i), static_cast<size_t>(L));
            if (es.esamina(v))
                break;
        }
    }
    // the rows not kept, examined or not, are gone
    const int fine = std::max(N, Colonne.righeToccate());
    if (fine > es.sistema)
        std::memset(Colonne.dati() + static_cast<size_t>(es.sistema) * MAX_LUNGHEZZA, 0,
                    static_cast<size_t>(fine - es.sistema) * MAX_LUNGHEZZA);

    progresso.impostaContatori(es.integrale, es.elaborate, es.sistema);
    Sistema.DescrizioneSistema = descrizioneFinale();
    Sistema.NumeroColonne = es.sistema;
}

void ImpostaParallelismoMotore(int thread, uint64_t porzione)
{
    threadRichiesti = std::max(0, thread);
    porzioneMinima = porzione;
}

unsigned __int128 CombinazioniEsatte(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    unsigned __int128 c = 1;
    for (int i = 0; i < k; ++i)
        c = c * static_cast<unsigned>(n - i) / static_cast<unsigned>(i + 1);
    return c;
}

double Combinazioni(int n, int k)
{
    return static_cast<double>(CombinazioniEsatte(n, k));
}

QString CreaDescrizioneSistema()
{
    const bool altre = nColonneFiltroAND >= 1 || nColonneFiltroOR >= 1 || nColonneFiltroXOR >= 1
        || condConsecutivi.attivo || nFiltriDistanza != 0 || Condizioni.FisseAttive
        || Condizioni.PariAttivo || Condizioni.SommaAttivo;
    const QString condizionato = GetText(QStringLiteral("0060"));
    if (Condizioni.RidottoAttivo) {
        QString d = GetText(QStringLiteral("0018")) + QStringLiteral(" N-") + QString::number(Condizioni.GaranziaN);
        return altre ? d + QLatin1Char(' ') + condizionato : d;
    }
    if (condDistanzaMinima.attivo) {
        QString d = GetText(QStringLiteral("0061")) + QStringLiteral(" [")
            + QString::number(condDistanzaMinima.distanza) + QLatin1Char(']');
        return altre ? d + QStringLiteral(" - ") + condizionato : d;
    }
    return altre ? condizionato : GetText(QStringLiteral("0062"));
}

QString MsgLimiteColonne()
{
    // "0064" is the hit-count caption ("Punti k") of the check window: the
    // count here has a text of its own
    return GetText(QStringLiteral("0012")) + QStringLiteral("\r\n") + QStringLiteral("Colonne:")
        + QLatin1Char(' ') + FormattaConteggio(MAX_COLONNE);
}

QString MsgLimiteColonneTitolo()
{
    return GetText(QStringLiteral("0055"));
}

QString FormatDurata(const QDateTime& inizio, const QDateTime& fine, const QString& formato)
{
    // whole seconds; a reversed pair counts as no time at all
    const int64_t s = std::max<int64_t>(0, inizio.secsTo(fine));
    const int64_t minutiArr = (s + 29) / 60;        // to the minute, 30 s round down
    const int64_t oreArr = (s / 60 + 29) / 60;      // to the hour, 30 min round down

    auto parola = [](int64_t x, const char* uno, const char* molti) {
        return QString::number(x) + QLatin1Char(' ') + QLatin1String(x == 1 ? uno : molti);
    };
    auto giorni = [&](int64_t g) { return parola(g, "Day", "Days"); };
    auto ore = [&](int64_t h) { return parola(h, "Hour", "Hours"); };
    auto minuti = [&](int64_t mi) { return parola(mi, "Minute", "Minutes"); };
    auto secondi = [&](int64_t x) { return parola(x, "Second", "Seconds"); };
    auto due = [](int64_t x) { return DueCifre(static_cast<int>(x)); };

    const int64_t D = s / 86400, H = s % 86400 / 3600, Mi = s % 3600 / 60, S = s % 60;
    const int64_t Dm = minutiArr / 1440, Hm = minutiArr % 1440 / 60, Mm = minutiArr % 60;
    const QChar sp(' '), dp(':');

    if (formato == QLatin1String("D H"))
        return giorni(oreArr / 24) + sp + ore(oreArr % 24);
    if (formato == QLatin1String("D H M"))
        return giorni(Dm) + sp + ore(Hm) + sp + minuti(Mm);
    if (formato == QLatin1String("D H M S"))
        return giorni(D) + sp + ore(H) + sp + minuti(Mi) + sp + secondi(S);
    if (formato == QLatin1String("D H:MM"))
        return giorni(Dm) + sp + QString::number(Hm) + dp + due(Mm);
    if (formato == QLatin1String("D HH:MM"))
        return giorni(Dm) + sp + due(Hm) + dp + due(Mm);
    if (formato == QLatin1String("D HH:MM:SS"))
        return giorni(D) + sp + due(H) + dp + due(Mi) + dp + due(S);
    if (formato == QLatin1String("H M"))
        return ore(minutiArr / 60) + sp + minuti(Mm);
    if (formato == QLatin1String("H:MM"))
        return QString::number(minutiArr / 60) + dp + due(Mm);
    if (formato == QLatin1String("H:MM:SS"))
        return QString::number(s / 3600) + dp + due(Mi) + dp + due(S);
    if (formato == QLatin1String("M S"))
        return minuti(s / 60) + sp + secondi(S);
    if (formato == QLatin1String("M:SS"))
        return QString::number(s / 60) + dp + due(S);
    return QString();
}
