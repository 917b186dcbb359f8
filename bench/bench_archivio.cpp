/*
 * Benchmarks reading and building the binary draw archive from 100,000 generated draws. One lazily
 * built Dati writes a semicolon-separated text file into a temporary folder and converts it once,
 * so every benchmark shares the same text and .dat files. Each library call is set against a
 * hand-written loop doing the same job. The two library benchmarks check the draw count, and a
 * wrong count marks the run as failed.
 */
#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <vector>

#include "ArchivioEstrazioni.h"

// Loading and converting 100,000 draws, against the straightforward way:
// one read call per record, and a text stream with string splitting.

namespace {

constexpr int N = 100000;

// Drops every archive message so nothing waits on a user during timing.
class Silenzio : public IMessaggiArchivio {
public:
    void messaggio(const QString&, Icona) override {}
};

struct Dati {
    QTemporaryDir dir;
    // These paths need dir to be declared first, since members are initialised in declaration
    // order.
    QString testo = dir.filePath("estrazioni.txt");
    QString archivio = dir.filePath("archivio.dat");
    Dati()
    {
        QByteArray t;
        t.reserve(N * 80);
        for (int i = 0; i < N; ++i) {
            // Draw i falls on day i/288 with number i%288+1, so each day holds 288 draws; i = 300
            // gives the second day, draw 13.
            const QDate d = QDate(2000, 1, 1).addDays(i / 288);
            t += d.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + ';' + QByteArray::number(i % 288 + 1);
            // The 20 numbers run up from primo, which lies in 1..71, so the last is at most 90; i
            // = 70 gives 71 to 90.
            const int primo = i % 71 + 1;
            for (int k = 0; k < 20; ++k)
                t += ';' + QByteArray::number(primo + k);
            // Oro is i%91, so it lies in 0..90, and DoppioOro is always 0; each line ends in CRLF.
            t += ';' + QByteArray::number(i % 91) + ";0\r\n";
        }
        QFile f(testo);
        f.open(QIODevice::WriteOnly);
        f.write(t);
        f.close();
        ConvertArchivioTmpToDat(testo, archivio);
    }
};

Dati& dati()
{
    // Built on the first call and shared by all four benchmarks.
    static Dati d;
    return d;
}

void BM_CaricaRiferimento(benchmark::State& s)
{
    for (auto _ : s) {
        QFile f(dati().archivio);
        f.open(QIODevice::ReadOnly);
        std::vector<Estrazione> v;
        char r[DIMENSIONE_RECORD];
        // Reads one fixed-size record per call and keeps it only when its first 10 bytes, trimmed,
        // parse as a valid dd/MM/yyyy date.
        while (f.read(r, DIMENSIONE_RECORD) == DIMENSIONE_RECORD) {
            const QString data = QString::fromLatin1(r, 10).trimmed();
            if (QDate::fromString(data, QStringLiteral("dd/MM/yyyy")).isValid())
                v.push_back(LeggiRecord(r));
        }
        benchmark::DoNotOptimize(v.data());
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_LoadArchivioDAT(benchmark::State& s)
{
    Silenzio m;
    for (auto _ : s) {
        ArchivioEstrazioni a = LoadArchivioDAT(dati().archivio, m);
        // Any count other than N marks the benchmark as failed.
        if (a.conta() != N)
            s.SkipWithError("conteggio errato");
        benchmark::DoNotOptimize(&a);
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_ConvertiRiferimento(benchmark::State& s)
{
    const QString uscita = dati().dir.filePath("rif.dat");
    for (auto _ : s) {
        QFile in(dati().testo);
        in.open(QIODevice::ReadOnly);
        QTextStream ts(&in);
        QByteArray out;
        QString riga;
        while (ts.readLineInto(&riga)) {
            // Every separator becomes a blank, so a good line splits into 24 fields: date, number,
            // 20 numbers, Oro and DoppioOro; a line with any other count is skipped.
            for (QChar sep : {u'\t', u'-', u',', u';', u'.', u'|'})
                riga.replace(sep, u' ');
            const QStringList campi = riga.split(u' ');
            if (campi.size() != 24)
                continue;
            Estrazione e;
            const QByteArray d = campi[0].left(10).toLatin1();
            // At most the first 10 characters of the date field are copied into the record's date.
            std::copy(d.begin(), d.end(), e.Data.begin());
            e.Numero = static_cast<int16_t>(campi[1].toInt());
            for (int k = 1; k <= 20; ++k)
                e.Numeri[k] = static_cast<uint8_t>(campi[k + 1].toInt());
            e.Oro = static_cast<uint8_t>(campi[22].toInt());
            e.DoppioOro = static_cast<uint8_t>(campi[23].toInt());
            char r[DIMENSIONE_RECORD];
            ScriviRecord(e, r);
            out.append(r, DIMENSIONE_RECORD);
        }
        QFile f(uscita);
        f.open(QIODevice::WriteOnly);
        f.write(out);
    }
    s.SetItemsProcessed(s.iterations() * N);
}

void BM_ConvertArchivioTmpToDat(benchmark::State& s)
{
    const QString uscita = dati().dir.filePath("conv.dat");
    for (auto _ : s) {
        const EsitoArchivio e = ConvertArchivioTmpToDat(dati().testo, uscita);
        if (e.estrazioni != N)
            s.SkipWithError("conteggio errato");
    }
    s.SetItemsProcessed(s.iterations() * N);
}

} // namespace

BENCHMARK(BM_CaricaRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadArchivioDAT)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertiRiferimento)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertArchivioTmpToDat)->Unit(benchmark::kMillisecond);
