/*
 * Benchmarks applying a matrix of 4,000,000 ten-number columns over a 20-number forecast.
 * ApplicaMatrice with a silent dialog is set against a loop that builds and sorts a small vector
 * for every column. The matrix is built once: each column is the first 10 of a seeded shuffle of
 * positions 1..20. prepara sets the forecast both benchmarks read. Each runs exactly 3 iterations.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "ApplicaMatrice.h"
#include "Corpo.h"
#include "Matrice.h"

// Applying a matrix of 4,000,000 columns of length 10 to 20 numbers: the
// whole apply (checks, reset, columns) against the straightforward way, one
// small vector and a full sort per column.
namespace {

constexpr int V = 20, K = 10, C = 4000000;

const Matrice& matrice()
{
    static const Matrice m = [] {
        Matrice r;
        r.testata.NUMBERS_OF_MATRIX_V = V;
        r.testata.LENGTH_OF_COLUMN_K = K;
        r.testata.GARANTY_T = K;
        r.testata.COLUMNS_OF_MATRIX_C = C;
        r.colonne.resize(size_t(C) * K);
        std::mt19937 g(7);
        std::array<uint8_t, V> numeri;
        for (int i = 0; i < V; ++i)
            numeri[size_t(i)] = uint8_t(i + 1);
        for (int c = 0; c < C; ++c) {
            std::shuffle(numeri.begin(), numeri.end(), g);
            std::copy(numeri.begin(), numeri.begin() + K, r.colonne.begin() + ptrdiff_t(c) * K);
        }
        return r;
    }();
    return m;
}

void prepara()
{
    LunghezzaColonna = K;
    Sistema.nNumeriPronostico = V;
    // The forecast is 90, 87, ... down to 33, descending, so each column's numbers must be sorted
    // to come out ascending.
    for (int i = 0; i < V; ++i)
        Sistema.pronostico[size_t(i)] = uint8_t(90 - 3 * i);
}

class Muto : public IDialogoMatrice {
public:
    // Declines every fixed-number question and confirms everything, so the apply runs without
    // stopping.
    bool chiediFissa(const QString&, const QString&, QString&) override { return false; }
    bool conferma(const QString&) override { return true; }
    void errore(const QString&) override {}
};

void BM_ApplicaRiferimento(benchmark::State& s)
{
    const Matrice& m = matrice();
    prepara();
    for (auto _ : s) {
        AzzeraSistema(true);
        for (int c = 1; c <= C; ++c) {
            std::vector<uint8_t> col;
            for (int p = 1; p <= K; ++p)
                col.push_back(Sistema.pronostico[size_t(m.colonna(c, p) - 1)]);
            std::sort(col.begin(), col.end());
            for (int p = 1; p <= K; ++p)
                Colonne(c, p) = col[size_t(p - 1)];
        }
        Sistema.NumeroColonne = C;
        benchmark::DoNotOptimize(Colonne(C, 1));
    }
}

void BM_ApplicaMatrice(benchmark::State& s)
{
    const Matrice& m = matrice();
    prepara();
    Muto muto;
    std::vector<uint8_t> fisse;
    for (auto _ : s)
        benchmark::DoNotOptimize(ApplicaMatrice(m, muto, fisse));
}

} // namespace

BENCHMARK(BM_ApplicaRiferimento)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ApplicaMatrice)->Unit(benchmark::kMillisecond)->Iterations(3);
