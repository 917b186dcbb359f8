#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <time.h>
#include <vector>

#include "Corpo.h"
#include "Motore.h"
#include "MultiLanguage.h"
#include "ProgressoFinto.h"
#include "RiferimentoLetterale.h"

// The engine against the literal loop (positions, byte marks, linear scans)
// on four systems:
//   a: 30 numbers, length 10, sum and even count;
//   b: a guarantee reduction over 36 numbers, length 8;
//   c: 90 numbers, length 10, five fixed numbers required and a sum range
//      (the literal loop would examine 5.7 million million columns: not run);
//   d: re-filtering 4,000,000 columns through 1,000 AND filter columns;
//   e: 40 numbers, length 10, OR and XOR filters that prune nothing
//      (847,660,528 candidates; the literal loop is not run);
//   f: 40 numbers, length 10, 150,000 AND filter columns (one per draw of
//      a large archive), stopped after a few seconds: not its speed but the
//      gaps between event processing and how often the examined count moves,
//      on every core and on one thread, with the cores idle and all busy.
// After the runs a table gives the engine / reference ratios, and a second
// one the engine on every core against the same engine on one thread (a, c,
// d and e run both ways).

namespace {

struct Misura {
    double secondi = 0;
    int volte = 0;
    double candidati = 0;
    int32_t colonne = 0;
};
std::map<std::string, Misura> misure;

void pulisci(int lunghezza)
{
    InizializzaStato();
    AzzeraSistema(false);
    LinguaAttiva.clear();
    LunghezzaColonna = static_cast<int16_t>(lunghezza);
}

std::vector<uint8_t> daA(int da, int a)
{
    std::vector<uint8_t> v;
    for (int x = da; x <= a; ++x)
        v.push_back(static_cast<uint8_t>(x));
    return v;
}

void casoA()
{
    pulisci(10);
    Condizioni.SommaAttivo = VERO;
    Condizioni.SommaMinMax = {150, 160};
    Condizioni.PariAttivo = VERO;
    Condizioni.PariAmmessi[5] = VERO;
}

void casoB()
{
    pulisci(8);
    Condizioni.RidottoAttivo = VERO;
    Condizioni.GaranziaN = 2;
}

void casoC()
{
    pulisci(10);
    Condizioni.FisseAttive = VERO;
    for (int v : {7, 21, 38, 55, 83})
        Condizioni.Fisse[v] = 1;
    Condizioni.nFisse = 5;
    Condizioni.SommaAttivo = VERO;
    Condizioni.SommaMinMax = {450, 455};
}

std::vector<uint8_t> tabellaD;

void casoD()
{
    pulisci(10);
    std::mt19937 g(4);
    for (int j = 1; j <= 1000; ++j) {
        ColonnaFiltro& f = colonneFiltroAND[j];
        std::vector<int> tutti;
        for (int v = 1; v <= 90; ++v)
            tutti.push_back(v);
        std::shuffle(tutti.begin(), tutti.end(), g);
        for (int k = 0; k < 45; ++k)
            f.numeri[tutti[k]] = 1;
        f.presenze = 0;
        for (int h = 1; h <= 9; ++h)
            f.presenze |= 1 << h;
    }
    colonneFiltroAND.segnaScritte(1000);
    nColonneFiltroAND = 1000;
    if (tabellaD.empty()) {
        tabellaD.assign(static_cast<size_t>(MAX_COLONNE) * MAX_LUNGHEZZA, 0);
        std::vector<uint8_t> tutti = daA(1, 90);
        for (int i = 0; i < MAX_COLONNE; ++i) {
            uint8_t* r = tabellaD.data() + static_cast<size_t>(i) * MAX_LUNGHEZZA;
            std::sample(tutti.begin(), tutti.end(), r, 10, g);
        }
    }
}

void casoE()
{
    pulisci(10);
    // OR: the hits in 1..20 and in 21..40 add up to 10, so one of them is
    // always 5 or less: every candidate passes, after both tests
    for (int j = 1; j <= 2; ++j) {
        ColonnaFiltro& f = colonneFiltroOR[j];
        for (int v = 1; v <= 20; ++v)
            f.numeri[v + (j - 1) * 20] = 1;
        f.presenze = 0b111111;
    }
    colonneFiltroOR.segnaScritte(2);
    nColonneFiltroOR = 2;
    // XOR: four random halves of the forecast, each accepting all or none
    // of its numbers; about 0.1% of the candidates pass
    std::mt19937 g(5);
    for (int j = 1; j <= 4; ++j) {
        ColonnaFiltro& f = colonneFiltroXOR[j];
        std::vector<int> tutti = {};
        for (int v = 1; v <= 40; ++v)
            tutti.push_back(v);
        std::shuffle(tutti.begin(), tutti.end(), g);
        for (int k = 0; k < 20; ++k)
            f.numeri[tutti[k]] = 1;
        f.presenze = 1 | (1 << 10);
    }
    colonneFiltroXOR.segnaScritte(4);
    nColonneFiltroXOR = 4;
}

void caricaD()
{
    std::memcpy(Colonne.dati(), tabellaD.data(), tabellaD.size());
    Colonne.segnaScritte(MAX_COLONNE);
    Sistema.NumeroColonne = MAX_COLONNE;
}

template <typename Esegui>
void misura(benchmark::State& s, const std::string& nome, Esegui esegui, bool filtro)
{
    Misura& m = misure[nome];
    for (auto _ : s) {
        if (filtro) {
            s.PauseTiming();
            caricaD();
            s.ResumeTiming();
        }
        ProgressoFinto p;
        const auto t0 = std::chrono::steady_clock::now();
        esegui(p);
        const auto t1 = std::chrono::steady_clock::now();
        m.secondi += std::chrono::duration<double>(t1 - t0).count();
        ++m.volte;
        m.candidati = static_cast<double>(p.elaborate);
        m.colonne = Sistema.NumeroColonne;
    }
    s.counters["colonne"] = m.colonne;
    s.counters["candidati/s"] = benchmark::Counter(m.candidati * m.volte, benchmark::Counter::kIsRate);
}

void BM_A_Riferimento(benchmark::State& s)
{
    casoA();
    const auto n = daA(1, 30);
    misura(s, "a rif", [&](ProgressoFinto& p) { RiferimentoElabora(p, 30, n.data()); }, false);
}
void BM_A_Motore(benchmark::State& s)
{
    casoA();
    const auto n = daA(1, 30);
    misura(s, "a", [&](ProgressoFinto& p) { ElaboraSistema(p, 30, n.data()); }, false);
}
void BM_A_UnThread(benchmark::State& s)
{
    casoA();
    const auto n = daA(1, 30);
    ImpostaParallelismoMotore(1);
    misura(s, "a 1t", [&](ProgressoFinto& p) { ElaboraSistema(p, 30, n.data()); }, false);
    ImpostaParallelismoMotore(0);
}
void BM_B_Riferimento(benchmark::State& s)
{
    casoB();
    const auto n = daA(1, 36);
    misura(s, "b rif", [&](ProgressoFinto& p) { RiferimentoElabora(p, 36, n.data()); }, false);
}
void BM_B_Motore(benchmark::State& s)
{
    casoB();
    const auto n = daA(1, 36);
    misura(s, "b", [&](ProgressoFinto& p) { ElaboraSistema(p, 36, n.data()); }, false);
}
void BM_C_Motore(benchmark::State& s)
{
    casoC();
    const auto n = daA(1, 90);
    misura(s, "c", [&](ProgressoFinto& p) { ElaboraSistema(p, 90, n.data()); }, false);
}
void BM_C_UnThread(benchmark::State& s)
{
    casoC();
    const auto n = daA(1, 90);
    ImpostaParallelismoMotore(1);
    misura(s, "c 1t", [&](ProgressoFinto& p) { ElaboraSistema(p, 90, n.data()); }, false);
    ImpostaParallelismoMotore(0);
}
void BM_D_Riferimento(benchmark::State& s)
{
    casoD();
    misura(s, "d rif", [](ProgressoFinto& p) { RiferimentoFiltra(p); }, true);
}
void BM_D_Motore(benchmark::State& s)
{
    casoD();
    misura(s, "d", [](ProgressoFinto& p) { FiltraSistema(p); }, true);
}
void BM_D_UnThread(benchmark::State& s)
{
    casoD();
    ImpostaParallelismoMotore(1);
    misura(s, "d 1t", [](ProgressoFinto& p) { FiltraSistema(p); }, true);
    ImpostaParallelismoMotore(0);
}
void BM_E_Motore(benchmark::State& s)
{
    casoE();
    const auto n = daA(1, 40);
    misura(s, "e", [&](ProgressoFinto& p) { ElaboraSistema(p, 40, n.data()); }, false);
}
void BM_E_UnThread(benchmark::State& s)
{
    casoE();
    const auto n = daA(1, 40);
    ImpostaParallelismoMotore(1);
    misura(s, "e 1t", [&](ProgressoFinto& p) { ElaboraSistema(p, 40, n.data()); }, false);
    ImpostaParallelismoMotore(0);
}

// Case f: draws of 20 numbers as AND filters, each allowing at most 7 hits:
// most columns pass them all, so a range takes seconds.
void casoF()
{
    pulisci(10);
    std::mt19937 g(6);
    std::vector<int> tutti;
    for (int v = 1; v <= 90; ++v)
        tutti.push_back(v);
    for (int j = 1; j <= MAX_FILTRI; ++j) {
        ColonnaFiltro& f = colonneFiltroAND[j];
        std::shuffle(tutti.begin(), tutti.end(), g);
        for (int k = 0; k < 20; ++k)
            f.numeri[tutti[k]] = 1;
        f.presenze = 0xFF;
    }
    colonneFiltroAND.segnaScritte(MAX_FILTRI);
    nColonneFiltroAND = MAX_FILTRI;
}

struct Intervalli {
    double massimo = 0;         // ms, the longest time without event processing
    double cpu = 0;             // ms, the most CPU time of this thread between two events
    double primo = 0;           // ms from the call to the first event
    double dopoStop = 0;        // ms from the stop to the return
    double primoConteggio = 0;  // ms from the call to the first examined count above 0
    double fermo = 0;           // ms, the longest time the examined count stood still after that
    double elaborateA3s = 0;    // the examined count shown 3 s in
    int eventi = 0;
};
std::map<std::string, Intervalli> intervalli;

// Runs case f for `secondi`, then stops it as the stop button would.
Intervalli misuraIntervalli(double secondi)
{
    using Orologio = std::chrono::steady_clock;
    auto ms = [](Orologio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    Intervalli r;
    ProgressoFinto p;
    const auto n = daA(1, 40);
    const auto t0 = Orologio::now();
    auto ultimo = t0, mosso = t0;
    auto cpuOra = [] {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    };
    double cpuUltimo = cpuOra();
    auto stop = t0;
    unsigned __int128 visto = 0;
    p.suEvento = [&](int) {
        const auto t = Orologio::now();
        r.massimo = std::max(r.massimo, ms(t - ultimo));
        const double c = cpuOra();
        r.cpu = std::max(r.cpu, c - cpuUltimo);
        cpuUltimo = c;
        if (r.eventi++ == 0)
            r.primo = ms(t - t0);
        ultimo = t;
        if (p.elaborate != visto) {
            if (visto == 0)
                r.primoConteggio = ms(t - t0);
            visto = p.elaborate;
            mosso = t;
        }
        if (!Interrompi) {
            if (visto != 0)
                r.fermo = std::max(r.fermo, ms(t - mosso));
            if (ms(t - t0) <= 3000)
                r.elaborateA3s = static_cast<double>(p.elaborate);
            if (ms(t - t0) >= secondi * 1000) {
                Interrompi = VERO;
                stop = t;
            }
        }
    };
    ElaboraSistema(p, 40, n.data());
    const auto fine = Orologio::now();
    r.massimo = std::max(r.massimo, ms(fine - ultimo));
    r.cpu = std::max(r.cpu, cpuOra() - cpuUltimo);
    r.dopoStop = Interrompi ? ms(fine - stop) : 0;
    return r;
}

// Busy loops on every core for the length of a measurement.
class CoriOccupati {
public:
    CoriOccupati()
    {
        for (unsigned k = 0, n = std::max(1u, std::thread::hardware_concurrency()); k < n; ++k)
            m_thread.emplace_back([this] {
                volatile uint64_t x = 0;
                while (!m_fine.load(std::memory_order_relaxed))
                    x = x + 1;
            });
    }
    ~CoriOccupati()
    {
        m_fine = true;
        for (std::thread& t : m_thread)
            t.join();
    }

private:
    std::atomic<bool> m_fine{false};
    std::vector<std::thread> m_thread;
};

void BM_F_Intervalli(benchmark::State& s)
{
    const bool occupati = s.range(0) != 0;
    const int thread = static_cast<int>(s.range(1));
    casoF();
    ImpostaParallelismoMotore(thread);
    for (auto _ : s) {
        std::optional<CoriOccupati> carico;
        if (occupati)
            carico.emplace();
        const Intervalli r = misuraIntervalli(5);
        intervalli[std::string(occupati ? "occupati" : "liberi") + (thread == 1 ? ", 1 thread" : ", cori")] = r;
        s.counters["gap max ms"] = r.massimo;
        s.counters["fermo max ms"] = r.fermo;
    }
    ImpostaParallelismoMotore(0);
}

} // namespace

BENCHMARK(BM_A_Riferimento)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_A_Motore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_A_UnThread)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_B_Riferimento)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_B_Motore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_C_Motore)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_C_UnThread)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_D_Riferimento)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_D_Motore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_D_UnThread)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_E_Motore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_E_UnThread)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_F_Intervalli)->Unit(benchmark::kMillisecond)->Iterations(1)->Args({0, 0})->Args({0, 1})->Args({1, 0})->Args({1, 1});

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // the column table's pages touched once up front: otherwise whichever
    // engine runs first pays their first touch alone
    std::memset(Colonne.dati(), 0, static_cast<size_t>(MAX_COLONNE) * MAX_LUNGHEZZA);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\n%-5s %12s %12s %10s %16s %10s\n", "caso", "motore s", "rif s", "rapporto", "candidati/s", "colonne");
    for (const char* c : {"a", "b", "c", "d", "e"}) {
        const auto it = misure.find(c);
        if (it == misure.end() || it->second.volte == 0)
            continue;
        const Misura& m = it->second;
        const double t = m.secondi / m.volte;
        const auto r = misure.find(std::string(c) + " rif");
        const bool conRif = r != misure.end() && r->second.volte > 0;
        const double tr = conRif ? r->second.secondi / r->second.volte : 0;
        if (conRif)
            std::printf("%-5s %12.3f %12.3f %9.1fx %16.3g %10d\n", c, t, tr, tr / t, m.candidati / t, m.colonne);
        else
            std::printf("%-5s %12.3f %12s %10s %16.3g %10d\n", c, t, "-", "-", m.candidati / t, m.colonne);
    }
    const unsigned cori = std::max(1u, std::thread::hardware_concurrency());
    // what the machine gives right now: the same busy loop on one thread and
    // on every core (other work on the machine lowers it)
    auto giri = [](int nThread) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::thread> t;
        for (int k = 0; k < nThread; ++k)
            t.emplace_back([] {
                volatile uint64_t x = 0;
                for (uint64_t i = 0; i < 300000000; ++i)
                    x = x + i;
            });
        for (std::thread& th : t)
            th.join();
        return nThread / std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    };
    const double uno = giri(1);
    std::printf("\ncores free now (a busy loop on %u threads against one): %.1f\n", cori,
                giri(static_cast<int>(cori)) / uno);
    std::printf("\n%u cores: every core against one thread (target: at least %.1fx on d and e)\n", cori, 0.7 * cori);
    std::printf("%-5s %12s %12s %10s %16s\n", "caso", "cori s", "1 thread s", "rapporto", "rapporto/cori");
    for (const char* c : {"a", "c", "d", "e"}) {
        const auto it = misure.find(c), u = misure.find(std::string(c) + " 1t");
        if (it == misure.end() || it->second.volte == 0 || u == misure.end() || u->second.volte == 0)
            continue;
        const double t = it->second.secondi / it->second.volte, t1 = u->second.secondi / u->second.volte;
        if (it->second.colonne != u->second.colonne)
            std::printf("%-5s different results: %d and %d columns\n", c, it->second.colonne, u->second.colonne);
        std::printf("%-5s %12.3f %12.3f %9.2fx %16.2f\n", c, t, t1, t1 / t, t1 / t / cori);
    }
    std::printf("\ncase f, 150,000 AND filter columns, 5 s then a stop (target: no gap over 100 ms,\n"
                "the examined count moving at least every 1000 ms)\n");
    std::printf("(cpu: the most CPU time this thread spent between two events; a gap well above it is the\n"
                "thread waiting for a core)\n");
    std::printf("%-20s %10s %10s %10s %10s %12s %12s %16s %8s\n", "", "gap max", "cpu", "1st event", "stop",
                "1st count", "count still", "examined at 3 s", "events");
    for (const auto& [nome, r] : intervalli)
        std::printf("%-20s %8.1fms %8.1fms %8.1fms %8.1fms %10.1fms %10.1fms %16.0f %8d\n", nome.c_str(), r.massimo,
                    r.cpu, r.primo, r.dopoStop, r.primoConteggio, r.fermo, r.elaborateA3s, r.eventi);
    return 0;
}
