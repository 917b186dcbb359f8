#include "Coordinatore.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "Parallelo.h"
#include "Porzione.h"

namespace {

int threadRichiesti = 0;
uint64_t porzioneMinima = 0;

} // namespace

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

namespace {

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
        elaborate = 0;
        pronta = false;
        consegnata = false;
        elaborateInCorso = 0;
        tenuteInCorso = 0;
    }
    size_t capacita() const
    {
        return colonne.capacity() + righe.capacity() * sizeof(int32_t);
    }
    void scambia(Uscita& altra)
    {
        colonne.swap(altra.colonne);
        righe.swap(altra.righe);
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
    // Allocates nothing: it runs on the way out of a run, also when memory
    // has run out.
    static void rendi(std::vector<Uscita>& uscite)
    {
        std::sort(uscite.begin(), uscite.end(),
                  [](const Uscita& a, const Uscita& b) { return a.capacita() > b.capacita(); });
        size_t byte = 0, tenute = 0;
        for (Uscita& u : uscite) {
            if (u.capacita() == 0 || byte + u.capacita() > MAX_BYTE)
                continue;
            byte += u.capacita();
            u.azzera();
            if (&u != &uscite[tenute])
                std::swap(u, uscite[tenute]);
            ++tenute;
        }
        uscite.erase(uscite.begin() + static_cast<std::ptrdiff_t>(tenute), uscite.end());
        std::lock_guard lk(mx());
        libere() = std::move(uscite);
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
        // Room for every output to come back to, now: they come back on the
        // way out of the run, maybe because memory ran out. The free ones
        // never outnumber those kept from the last run or the tasks out at
        // once.
        m_libere.reserve(m_libere.size() + 2 * m_finestra);
    }
    // once the workers are gone
    ~Coordinatore()
    {
        for (Uscita& u : m_uscite)
            if (m_libere.size() < m_libere.capacity())
                m_libere.emplace_back().scambia(u);
        RiservaUscite::rendi(m_libere);
    }

    size_t finestra() const { return m_finestra; }

    // The stop for the workers: on its own cache line, read after every
    // candidate while the lock beside it is taken and released.
    alignas(64) std::atomic<bool> ferma{false};
    std::atomic<bool> guasto{false};

    // The run's first failure, a worker's or the UI thread's: everything
    // stops, and it is thrown again once every worker has joined.
    void fallisci(std::exception_ptr e)
    {
        {
            std::lock_guard lk(m_mx);
            if (!m_eccezione)
                m_eccezione = std::move(e);
            guasto.store(true);
            ferma.store(true);
        }
        m_cvLavoro.notify_all();
    }
    void rilancia()
    {
        std::lock_guard lk(m_mx);
        if (m_eccezione)
            std::rethrow_exception(m_eccezione);
    }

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

    // The next of those given by attendi is appended; `sistema` columns
    // are kept now.
    void unita(Uscita& u, int32_t sistema)
    {
        {
            std::lock_guard lk(m_mx);
            u.pronta = false;
            m_byteInAttesa -= u.byte();
            if (m_libere.size() < m_libere.capacity())
                m_libere.emplace_back().scambia(u);
            ++m_unito;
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
    std::exception_ptr m_eccezione;
};

// Starts the workers, appends their outputs in order on this thread with
// `unisci` and keeps the window answering meanwhile.
// False when no thread could be started: nothing is done then. A failure
// here or in a worker (out of memory) ends the run as a stop does, and is
// thrown once every worker has joined, with the columns appended in place.
template <typename Lavoratore, typename Unisci>
bool eseguiInParallelo(Esecuzione& es, Coordinatore& co, int nThread, Lavoratore lavoratore, Unisci unisci)
{
    auto protetto = [&] {
        try {
            lavoratore();
        } catch (...) {
            co.fallisci(std::current_exception());
        }
        co.uscito();
    };
    std::vector<std::thread> thread;
    thread.reserve(static_cast<size_t>(nThread));
    std::vector<Uscita*> pronte;
    pronte.reserve(co.finestra());   // waiting for outputs allocates nothing
    // however this function is left, the workers stop and join first
    struct Unione {
        Coordinatore& co;
        std::vector<std::thread>& thread;
        ~Unione()
        {
            co.fermaTutti();
            for (std::thread& t : thread)
                if (t.joinable())
                    t.join();
        }
    } unione{co, thread};
    // How far the next task had got when the window last showed it. Near
    // the limit its worker may be past the run's last column, whose examined
    // count is not known yet: the window goes on showing what it showed.
    u128 elaborateMostrate = 0;
    int32_t tenuteMostrate = 0;
    try {
        try {
            for (int k = 0; k < nThread; ++k) {
                co.entrato();
                try {
                    if (AvvioLavoratoreParallelo)
                        AvvioLavoratoreParallelo(k);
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
                // appended and handed back at once: whatever fails later
                // finds the run and the tasks in step
                Uscita& u = *pronte[unite++];
                unisci(u);
                co.unita(u, es.sistema);
                // at the limit the workers stop before its message
                fine = es.sistema >= MAX_COLONNE || es.dopoCandidato();
                es.battito.lavoro(4096);   // reads the clock: events at least every 50 ms
            }
            if (unite == 0) {
                fine = finito || Interrompi;
                if (tenuteInCorso < MAX_COLONNE - es.sistema) {
                    elaborateMostrate = elaborateInCorso;
                    tenuteMostrate = tenuteInCorso;
                }
                es.mostraInCorso(elaborateMostrate, tenuteMostrate);
            } else {
                elaborateMostrate = 0;
                tenuteMostrate = 0;
            }
        }
    } catch (...) {
        // the window's thread ran out of memory: as a worker that did
        co.fallisci(std::current_exception());
    }
    co.fermaTutti();
    // each worker ends after the candidate in hand, once it gets a core
    try {
        while (!co.usciti(std::chrono::milliseconds(10)))
            es.mostraInCorso(elaborateMostrate, tenuteMostrate);
    } catch (...) {
        co.fallisci(std::current_exception());
    }
    for (std::thread& t : thread)
        t.join();
    // A stop or a failure keeps what the next task had got through, as the
    // window showed it (a worker that failed hands in what it had done):
    // still a prefix of the single-thread run. A task that went past the
    // limit's last column meanwhile ends the run there, as the loop does.
    if (es.sistema < MAX_COLONNE) {
        if (const Uscita* u = co.prossimaConsegnata())
            unisci(*u);
    }
    // the limit's message, with no worker left running behind it
    if (es.sistema >= MAX_COLONNE)
        es.dopoCandidato();
    co.rilancia();
    return true;
}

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

} // namespace

bool sviluppaInParallelo(Esecuzione& es, const Albero& al, int nThread)
{
    const int L = es.L;
    Coordinatore co(nThread);
    // the workers copy es.test as they start, the split too
    Ripartizione fonte(al, es.test, dimensionePorzione(al.binom[al.n][L], nThread, u128{1} << 18), co.ferma);
    auto lavoratore = [&] {
        Resoconto resoconto(co);
        Porzione po(es.test, co.ferma, resoconto);
        Compito c;
        Uscita* u = nullptr;
        int32_t tetto = 0;
        while (co.prendi(fonte, c, u, tetto)) {
            resoconto.uscita = u;
            // the task ends right after its tetto-th kept column
            try {
                po.inizia(&u->colonne, tetto);
                int k = 0;
                for (; k < c.quanti && !po.pieno() && !po.interrotta(); ++k) {
                    const Intervallo& r = c.intervalli[k];
                    po.elaborate += r.prima;
                    sviluppaOrdinato(po, al, r.prefisso, r.d0);
                }
                // a stop may have cut the last range short: what follows it was not reached
                if (k == c.quanti && !po.pieno() && !po.interrotta())
                    po.elaborate += c.dopo;
            } catch (...) {
                // out of memory: the run stops, and what the task got
                // through goes in as after a stop
                co.fallisci(std::current_exception());
            }
            u->elaborate = po.elaborate;
            co.consegna(u);
        }
    };
    auto unisci = [&](const Uscita& u) noexcept {
        const int32_t tenute = static_cast<int32_t>(u.colonne.size() / MAX_LUNGHEZZA);
        const int32_t k = std::min(tenute, MAX_COLONNE - es.sistema);
        if (k > 0) {
            Colonne.segnaScritte(es.sistema + k);
            std::memcpy(Colonne.dati() + static_cast<size_t>(es.sistema) * MAX_LUNGHEZZA, u.colonne.data(),
                        static_cast<size_t>(k) * MAX_LUNGHEZZA);
        }
        if (k > 0 && es.sistema + k >= MAX_COLONNE) {
            // at the limit the loop stops right after its last column: the
            // candidates examined by then are it and those before it
            es.elaborate = al.posizione(u.colonne.data() + static_cast<size_t>(k - 1) * MAX_LUNGHEZZA) + 1;
        } else {
            es.elaborate += u.elaborate;
        }
        es.sistema += k;
    };
    return eseguiInParallelo(es, co, nThread, lavoratore, unisci);
}

namespace {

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

} // namespace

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
            int32_t i = b.inizio;
            try {
                po.inizia(nullptr, tetto);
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
            } catch (...) {
                // out of memory with row i in hand: the rows before it go
                // in as after a stop
                co.fallisci(std::current_exception());
            }
            u->elaborate = static_cast<u128>(i - b.inizio);
            co.consegna(u);
        }
    };
    auto unisci = [&](const Uscita& u) noexcept {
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

void ImpostaParallelismoMotore(int thread, uint64_t porzione)
{
    threadRichiesti = std::max(0, thread);
    porzioneMinima = porzione;
}
