/*
 * Benchmarks the result grid at 35,000 rows: listing a generated archive, switching one column
 * filter and writing CSV. Each is set beside a plain QTableWidget version or a cell-by-cell one.
 * The archive is built once with 288 draws a day. riempiRisultati fills a DatiGriglia with 2 fixed
 * rows and 20 columns. main sets the offscreen platform unless QT_QPA_PLATFORM is already set, so
 * the widgets run without a display, and creates the QApplication before any benchmark.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>

#include "ArchivioEstrazioni.h"
#include "DatiGriglia.h"
#include "ElencoArchivio.h"
#include "GrigliaRisultati.h"

// The result grid on the sizes the five-minute archive gives (about 35,000
// draws): listing the archive, one filter choice, the CSV export. Each
// against the straightforward way: one widget item per row, hiding rows one
// by one, writing the file cell by cell.

namespace {

constexpr int N = 35000;
constexpr int COLONNE = 20;

const ArchivioEstrazioni& archivio()
{
    static const ArchivioEstrazioni a = [] {
        std::vector<Estrazione> v;
        v.reserve(N);
        for (int i = 0; i < N; ++i) {
            Estrazione e;
            const QByteArray d = QDate(2026, 1, 1).addDays(i / 288).toString("dd/MM/yyyy").toLatin1();
            std::copy(d.begin(), d.end(), e.Data.begin());
            e.Numero = static_cast<int16_t>(i % 288 + 1);
            for (int k = 1; k <= 20; ++k)
                e.Numeri[static_cast<size_t>(k)] = static_cast<uint8_t>((i + k * 4) % 90 + 1);
            e.Oro = static_cast<uint8_t>(i % 91);
            v.push_back(e);
        }
        return ArchivioEstrazioni(std::move(v));
    }();
    return a;
}

// An archive-check-like grid: 2 fixed rows, 20 columns of small numbers.
void riempiRisultati(DatiGriglia& d)
{
    // N+2 rows of which the first 2 are fixed; row 0 holds the headers C0 to C19.
    d.imposta(N + 2, COLONNE, 2);
    for (int c = 0; c < COLONNE; ++c)
        d.impostaTesto(0, c, QStringLiteral("C%1").arg(c));
    for (int r = 1; r < N + 2; ++r)
        for (int c = 0; c < COLONNE; ++c)
            d.impostaTesto(r, c, QString::number((r * (c + 3)) % (c + 2)));
}

void BM_ElencoRiferimento(benchmark::State& s)
{
    for (auto _ : s) {
        QTableWidget t(0, 1);
        const ArchivioEstrazioni& a = archivio();
        t.setRowCount(a.conta());
        int r = 0;
        // Newest first: the last draw goes into row 0.
        for (int i = a.conta(); i >= 1; --i)
            t.setItem(r++, 0, new QTableWidgetItem(RigaArchivio(a[i])));
        t.resizeColumnsToContents();
        benchmark::DoNotOptimize(t.columnWidth(0));
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_ElencoGriglia(benchmark::State& s)
{
    for (auto _ : s) {
        GrigliaRisultati g;
        // the archive window lists in a fixed-pitch font
        g.vista()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        const ElencoArchivio e = ElencaArchivio(archivio());
        DatiGriglia& d = g.dati();
        d.imposta(static_cast<int>(e.righe.size()), 1, 0);
        for (int r = 0; r < e.righe.size(); ++r)
            d.impostaTesto(r, 0, e.righe[r]);
        g.aggiorna();
        benchmark::DoNotOptimize(g.AutoSizeGrid());
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_FiltroRiferimento(benchmark::State& s)
{
    DatiGriglia d;
    riempiRisultati(d);
    QTableWidget t(N + 2, COLONNE);
    for (int r = 0; r < N + 2; ++r)
        for (int c = 0; c < 2; ++c)
            t.setItem(r, c, new QTableWidgetItem(d.testo(r, c)));
    int scelta = 0;
    for (auto _ : s) {
        // The filter alternates between "0" and "1", so every iteration changes which rows are
        // hidden.
        const QString filtro = QString::number(scelta++ % 2);
        for (int r = 2; r < N + 2; ++r)
            t.setRowHidden(r, t.item(r, 1)->text() != filtro);
        QApplication::processEvents();
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_FiltroGriglia(benchmark::State& s)
{
    GrigliaRisultati g;
    g.resize(800, 600);
    riempiRisultati(g.dati());
    g.aggiorna();
    g.show();
    g.setFiltriAttivi(true);
    int scelta = 0;
    for (auto _ : s) {
        // Choices 1 and 2 alternate on column 1's filter, so each iteration changes the selection;
        // choice 0 is never set.
        g.cmbFilter(1)->setCurrentIndex(1 + scelta++ % 2);
        QApplication::processEvents();
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_CsvRiferimento(benchmark::State& s)
{
    DatiGriglia d;
    riempiRisultati(d);
    QTemporaryDir dir;
    for (auto _ : s) {
        QFile f(dir.filePath("r.csv"));
        f.open(QIODevice::WriteOnly);
        for (int r = 0; r < d.righe(); ++r) {
            for (int c = 0; c < d.colonne(); ++c)
                f.write((d.testo(r, c) + u';').toLatin1());
            f.write("\r\n");
        }
        f.close();
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_CsvGriglia(benchmark::State& s)
{
    DatiGriglia d;
    riempiRisultati(d);
    QTemporaryDir dir;
    for (auto _ : s)
        if (!ScriviCsvGriglia(d, dir.filePath("g.csv")))
            s.SkipWithError("scrittura fallita");
    s.SetItemsProcessed(s.iterations() * N);
}

}

BENCHMARK(BM_ElencoRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElencoGriglia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FiltroGriglia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvGriglia)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // The offscreen platform is set only when the variable is empty, so a platform chosen in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
