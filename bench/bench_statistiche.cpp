/*
 * Benchmarks the draw statistics over a generated archive of 35,000 draws. A local reference
 * computes the counters and the CSV text the plain way, and CalcolaStatistiche must match both
 * before it is timed. A third benchmark times the full Statistiche call, which also writes the
 * file. The archive is generated once, with a fixed seed, and shared by all three.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <numeric>
#include <random>

#include "Ansi.h"
#include "Statistiche.h"

// The statistics over a five-minute archive of 35,000 draws: the counters
// and the file text built straight into bytes, against the straightforward
// way (a nested loop for the repeats, a QString per line, one encoding at
// the end). The whole run with the file written is measured as well.
namespace {

constexpr int ESTRAZIONI = 35000;

const ArchivioEstrazioni& archivio()
{
    static const ArchivioEstrazioni a = [] {
        std::mt19937_64 g(11);
        std::array<int, 90> tutti{};
        std::iota(tutti.begin(), tutti.end(), 1);
        std::vector<Estrazione> v;
        v.reserve(ESTRAZIONI);
        for (int i = 0; i < ESTRAZIONI; ++i) {
            Estrazione e;
            // Each day holds 288 draws: i / 288 advances the date and i % 288 + 1 numbers the
            // draws 1..288 within it.
            const QByteArray data = QDate(2020, 1, 1).addDays(i / 288).toString("dd/MM/yyyy").toLatin1();
            std::copy(data.begin(), data.end(), e.Data.begin());
            e.Numero = static_cast<int16_t>(i % 288 + 1);
            std::shuffle(tutti.begin(), tutti.end(), g);
            // Only the 20 chosen numbers are sorted, ascending; the consecutive-run count in the
            // reference depends on that order.
            std::sort(tutti.begin(), tutti.begin() + 20);
            for (size_t k = 1; k <= 20; ++k)
                e.Numeri[k] = static_cast<uint8_t>(tutti[k - 1]);
            v.push_back(e);
        }
        return ArchivioEstrazioni(std::move(v));
    }();
    return a;
}

StatisticheEstrazioni riferimento(const ArchivioEstrazioni& a, QByteArray& csv)
{
    StatisticheEstrazioni s;
    QString testo;
    // Walks from the last draw to the first, so the CSV lines come out newest first; draw 1 has no
    // predecessor and gets 0 repeats.
    for (int i = a.conta(); i >= 1; --i) {
        const Estrazione& e = a[i];
        int pari = 0, somma = 0, cons = 1, run = 1, rip = 0;
        for (int k = 1; k <= 20; ++k) {
            const int n = e.Numeri[k];
            if (n % 2 == 0)
                ++pari;
            somma += n;
            ++s.statFrequenza[0][n];
            // Longest run of consecutive numbers: for 5, 6, 7, 9 the run reaches 3 and then resets
            // to 1 at 9.
            if (k > 1 && n == e.Numeri[k - 1] + 1)
                cons = std::max(cons, ++run);
            else if (k > 1)
                run = 1;
            if (i > 1)
                for (int j = 1; j <= 20; ++j)
                    if (a[i - 1].Numeri[j] == n)
                        ++rip;
        }
        ++s.statPari[pari];
        ++s.statDispari[20 - pari];
        // A sum that ClasseSomma maps to 0 is left out of the sum counters.
        if (const int c = ClasseSomma(somma))
            ++s.statSomma[c];
        ++s.statConsecutivi[cons];
        ++s.statRipetuti[rip];
        testo += e.testoData() + u';' + QString::number(e.Numero) + u';';
        for (int k = 1; k <= 20; ++k)
            testo += QStringLiteral("%1").arg(e.Numeri[k], 2, 10, QLatin1Char('0')) + (k < 20 ? ";" : "");
        testo += QStringLiteral(";%1;%2;%3;%4;%5\r\n").arg(rip).arg(pari).arg(20 - pari).arg(cons).arg(somma);
    }
    for (int n = 1; n <= 90; ++n)
        s.statFrequenza[1][n] = n;
    OrdinaFrequenze(s.statFrequenza);
    csv = InAnsi(testo);
    return s;
}

bool uguali(const StatisticheEstrazioni& a, const StatisticheEstrazioni& b)
{
    return a.statConsecutivi == b.statConsecutivi && a.statRipetuti == b.statRipetuti && a.statPari == b.statPari &&
           a.statDispari == b.statDispari && a.statSomma == b.statSomma && a.statFrequenza == b.statFrequenza;
}

void BM_StatisticheRiferimento(benchmark::State& s)
{
    QByteArray csv;
    for (auto _ : s) {
        benchmark::DoNotOptimize(riferimento(archivio(), csv));
        benchmark::DoNotOptimize(csv.size());
    }
    s.SetItemsProcessed(s.iterations() * ESTRAZIONI);
}

void BM_Statistiche(benchmark::State& s)
{
    QByteArray atteso, csv;
    const StatisticheEstrazioni r = riferimento(archivio(), atteso);
    if (!uguali(r, CalcolaStatistiche(archivio(), 1, ESTRAZIONI, ARCHIVIO_5MIN, &csv)) || csv != atteso) {
        s.SkipWithError("results differ from the reference");
        return;
    }
    for (auto _ : s) {
        // Emptied each iteration so every run fills the buffer from nothing.
        csv.clear();
        benchmark::DoNotOptimize(CalcolaStatistiche(archivio(), 1, ESTRAZIONI, ARCHIVIO_5MIN, &csv));
        benchmark::DoNotOptimize(csv.size());
    }
    s.SetItemsProcessed(s.iterations() * ESTRAZIONI);
}

// What the window waits for: the range from the date texts, the counters and the file on disk.
void BM_StatisticheConFile(benchmark::State& s)
{
    QTemporaryDir dir;
    const QString dal = archivio()[1].testoData(), al = archivio()[ESTRAZIONI].testoData();
    // The temporary directory, and the file inside it, go away when dir leaves scope at the end of
    // the benchmark.
    const QString percorso = QDir(dir.path()).filePath("10rerivevor_1.csv");
    for (auto _ : s) {
        const EsitoStatistiche e = Statistiche(archivio(), ARCHIVIO_5MIN, dal, al, "1", "288", percorso);
        if (!e.scritto) {
            s.SkipWithError("file not written");
            return;
        }
        benchmark::DoNotOptimize(e.stat.statPari[10]);
    }
    s.SetItemsProcessed(s.iterations() * ESTRAZIONI);
}

}

BENCHMARK(BM_StatisticheRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistiche)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticheConFile)->Unit(benchmark::kMillisecond);
