/*
 * Benchmarks saving and opening a system file and column text with 4,000,000 columns of length 10.
 * Each library call is set against a column-by-column loop that calls elaboraEventi for every
 * column. riempi refills the shared table and picks 20 grid numbers before each benchmark. The
 * open and import benchmarks save the file first, so they read what the library wrote. AvvisiMuti
 * counts messages and event calls, and the eventi counter gives event calls per iteration.
 */
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTextStream>

#include "ColonneTxt.h"
#include "Corpo.h"
#include "FileSistema.h"

// Saving and opening a full system of 4,000,000 columns of length 10, as a
// system file and as text, against the straightforward column-by-column way
// (one file call per column and the events processed for each).

namespace {

constexpr int COLONNE = 4000000;
constexpr int LUNGHEZZA = 10;

// Processes events for real, as the main window does.
class AvvisiMuti : public IAvvisiFile {
public:
    // The first AvvisiMuti creates one QCoreApplication kept for the program's life, so
    // processEvents has an application to work on; argc and argv are static because
    // QCoreApplication keeps referring to them.
    AvvisiMuti()
    {
        static int argc = 1;
        static char nome[] = "bench_file";
        static char* argv[] = {nome, nullptr};
        static QCoreApplication app(argc, argv);
    }
    void messaggio(const QString&, const QString&, Icona) override { ++errori; }
    void elaboraEventi() override
    {
        QCoreApplication::processEvents();
        ++eventi;
    }
    int errori = 0;
    long eventi = 0;
};

QTemporaryDir& cartella()
{
    static QTemporaryDir d;
    return d;
}

void riempi()
{
    // Resets the system before the length and count are set, so no earlier benchmark's state
    // carries over.
    AzzeraSistema(false);
    LunghezzaColonna = LUNGHEZZA;
    Sistema.NumeroColonne = COLONNE;
    for (int i = 1; i <= COLONNE; ++i)
        for (int k = 1; k <= LUNGHEZZA; ++k)
            Colonne(i, k) = static_cast<uint8_t>((i + 7 * k) % 90 + 1);
    // Picks grid numbers 1 to 20, so the system also holds a 20-number forecast.
    for (int n = 1; n <= 20; ++n)
        ScegliNumeroGriglia(n);
}

QString file(const char* nome) { return cartella().filePath(QLatin1String(nome)); }

// ---------------------------------------------------------------- system file

void BM_SalvaFileRiferimento(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    for (auto _ : s) {
        QFile f(file("rif.qsf"));
        f.open(QIODevice::WriteOnly);
        // Writes 266 zero bytes ahead of the columns, the same count ApriFileRiferimento skips.
        f.write(QByteArray(266, '\0'));
        for (int i = 1; i <= COLONNE; ++i) {
            a.elaboraEventi();
            f.write(reinterpret_cast<const char*>(Colonne.riga(i)), LUNGHEZZA);
        }
    }
    s.SetItemsProcessed(s.iterations() * COLONNE);
}

void BM_SalvaFile(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    for (auto _ : s)
        SalvaFile(file("sistema.qsf"), a);
    s.SetItemsProcessed(s.iterations() * COLONNE);
    s.counters["eventi"] = double(a.eventi) / double(s.iterations());
}

void BM_ApriFileRiferimento(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    SalvaFile(file("sistema.qsf"), a);
    for (auto _ : s) {
        QFile f(file("sistema.qsf"));
        f.open(QIODevice::ReadOnly);
        // Skips the 266 bytes ahead of the columns, then reads each column straight into its table
        // row.
        f.read(266);
        for (int i = 1; i <= COLONNE; ++i) {
            a.elaboraEventi();
            f.read(reinterpret_cast<char*>(Colonne.riga(i)), LUNGHEZZA);
        }
    }
    s.SetItemsProcessed(s.iterations() * COLONNE);
}

void BM_ApriFile(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    SalvaFile(file("sistema.qsf"), a);
    // Clears the count so the save's event calls are left out of the per-iteration figure.
    a.eventi = 0;
    for (auto _ : s)
        if (!ApriFile(file("sistema.qsf"), a))
            s.SkipWithError("file refused");
    s.SetItemsProcessed(s.iterations() * COLONNE);
    s.counters["eventi"] = double(a.eventi) / double(s.iterations());
}

// ---------------------------------------------------------------- column text

void BM_SalvaColonneTxtRiferimento(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    for (auto _ : s) {
        QFile f(file("rif.txt"));
        f.open(QIODevice::WriteOnly);
        QTextStream t(&f);
        for (int i = 1; i <= COLONNE; ++i) {
            a.elaboraEventi();
            // Each line is a blank, then ten two-digit zero-padded numbers each followed by a
            // blank, then CRLF, as in " 09 16 23 ".
            t << ' ';
            for (int k = 1; k <= LUNGHEZZA; ++k)
                t << QStringLiteral("%1 ").arg(Colonne(i, k), 2, 10, QLatin1Char('0'));
            t << "\r\n";
        }
    }
    s.SetItemsProcessed(s.iterations() * COLONNE);
}

void BM_SalvaColonneTxt(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    for (auto _ : s)
        SalvaColonneTxt(file("colonne.txt"), a);
    s.SetItemsProcessed(s.iterations() * COLONNE);
}

void BM_ImportaColonneTxtRiferimento(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    SalvaColonneTxt(file("colonne.txt"), a);
    for (auto _ : s) {
        QFile f(file("colonne.txt"));
        f.open(QIODevice::ReadOnly);
        QTextStream t(&f);
        int riga = 0;
        while (!t.atEnd()) {
            a.elaboraEventi();
            QString r = t.readLine();
            PulisciStringa(r);
            // Lines left empty after cleaning are skipped and do not advance riga; the first
            // LUNGHEZZA tokens fill row riga.
            if (r.isEmpty())
                continue;
            ++riga;
            const QStringList token = r.split(QLatin1Char(' '));
            for (int k = 0; k < LUNGHEZZA; ++k)
                Colonne(riga, k + 1) = static_cast<uint8_t>(token[k].toInt());
        }
    }
    s.SetItemsProcessed(s.iterations() * COLONNE);
}

void BM_ImportaColonneTxt(benchmark::State& s)
{
    riempi();
    AvvisiMuti a;
    SalvaColonneTxt(file("colonne.txt"), a);
    for (auto _ : s)
        if (!ImportaColonneTxt(file("colonne.txt"), a))
            s.SkipWithError("file refused");
    s.SetItemsProcessed(s.iterations() * COLONNE);
}

} // namespace

BENCHMARK(BM_SalvaFileRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriFileRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApriFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaColonneTxtRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalvaColonneTxt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaColonneTxtRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportaColonneTxt)->Unit(benchmark::kMillisecond);
