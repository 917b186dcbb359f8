#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <map>
#include <numeric>
#include <random>

#include "ColonneTxt.h"
#include "Corpo.h"
#include "ProgressoFinto.h"
#include "Ultimate.h"
#include "UltimateRiferimento.h"

// The Ultimate analysis, k = 4 over the 7,773 draws of N = 1: the bitset of
// the ranks of C(90,4) against the straightforward loop (every combination
// tested draw by draw). And the import of 150,000 filter lines.
namespace {

class AvvisiMuti : public IAvvisiFile {
public:
    void messaggio(const QString&, const QString&, Icona) override {}
};

const ArchivioEstrazioni& archivio(int quante)
{
    static std::map<int, ArchivioEstrazioni> fatti;
    auto it = fatti.find(quante);
    if (it != fatti.end())
        return it->second;
    std::mt19937 g(11);
    std::vector<Estrazione> v;
    std::array<uint8_t, 90> n{};
    std::iota(n.begin(), n.end(), uint8_t(1));
    for (int i = 0; i < quante; ++i) {
        Estrazione e;
        const char* data = "01/03/2026";
        std::copy(data, data + 10, e.Data.begin());
        e.Numero = int16_t(i % 288 + 1);
        std::shuffle(n.begin(), n.end(), g);
        std::copy(n.begin(), n.begin() + 20, e.Numeri.begin() + 1);
        v.push_back(e);
    }
    return fatti.emplace(quante, ArchivioEstrazioni(std::move(v))).first->second;
}

void BM_UltimateBitset(benchmark::State& s)
{
    const int k = int(s.range(0)), D = int(s.range(1));
    const ArchivioEstrazioni& a = archivio(D);
    ProgressoFinto p;
    for (auto _ : s) {
        EsitoUltimate r = ElaboraUltimate(k, D, a, p);
        benchmark::DoNotOptimize(r.testo.data());
    }
}

void BM_UltimateDiretto(benchmark::State& s)
{
    const int k = int(s.range(0)), D = int(s.range(1));
    const ArchivioEstrazioni& a = archivio(D);
    for (auto _ : s) {
        QByteArray t = UltimateDiretto(k, D, a);
        benchmark::DoNotOptimize(t.data());
    }
}

// k = 4 on a short archive: about 2.5 million lines of text
void BM_UltimateBitsetCorto(benchmark::State& s)
{
    const ArchivioEstrazioni& a = archivio(20);
    ProgressoFinto p;
    for (auto _ : s) {
        EsitoUltimate r = ElaboraUltimate(4, 7773, a, p);
        benchmark::DoNotOptimize(r.testo.data());
        s.counters["righe"] = r.trovate;
    }
}

void BM_ImportaFiltriTxt(benchmark::State& s)
{
    QTemporaryDir dir;
    const QString percorso = dir.filePath("filtri.txt");
    {
        QFile f(percorso);
        f.open(QIODevice::WriteOnly);
        std::mt19937 g(5);
        QByteArray testo;
        for (int i = 0; i < MAX_FILTRI; ++i) {
            for (int j = 0; j < 10; ++j)
                testo += QByteArray::number(int(g() % 90 + 1)) + (j == 9 ? "\r\n" : " ");
        }
        f.write(testo);
    }
    AvvisiMuti a;
    for (auto _ : s)
        benchmark::DoNotOptimize(loadFileToFilters(0, percorso, 7, a));
}

}  // namespace

// the straightforward loop tests about 1.35e9 pairs at k = 4, D = 7,773: one
// iteration is enough to see the ratio
BENCHMARK(BM_UltimateBitset)->Args({2, 171})->Args({3, 1197})->Args({4, 7773})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UltimateDiretto)->Args({2, 171})->Args({3, 1197})->Args({4, 7773})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UltimateBitsetCorto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaFiltriTxt)->Unit(benchmark::kMillisecond);
