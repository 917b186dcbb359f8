#pragma once
// The statistics of a range of draws: five measures of every draw (even and
// odd counts, sum class, longest run, numbers repeated from the draw before),
// how often each number was drawn, and the statistics file with one line per
// draw, newest first.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "ArchivioEstrazioni.h"

// Row 0: counts, row 1: the numbers; columns 1..90 (column 0 unused).
using TabellaFrequenze = std::array<std::array<int32_t, 91>, 2>;

struct StatisticheEstrazioni {
    std::array<int32_t, 21> statConsecutivi{};   // 1..20: longest run
    std::array<int32_t, 21> statRipetuti{};      // 0..20: repeated from the draw before
    std::array<int32_t, 21> statPari{};          // 0..20: even numbers
    std::array<int32_t, 21> statDispari{};       // 0..20: odd numbers
    std::array<int32_t, 21> statSomma{};         // 1..20: sum class
    TabellaFrequenze statFrequenza{};            // after OrdinaFrequenze: most frequent first
};

// Measures of one draw over its numbers in 1..90 (anything else is no number).
int ContaPari(const Estrazione& e);
int SommaNumeri(const Estrazione& e);
// The longest run, in stored order, of numbers each one more than the one
// before; 1 when there is none.
int MaxConsecutivi(const Estrazione& e);
// How many of the numbers occur among those of `precedente`.
int ContaRipetuti(const Estrazione& e, const Estrazione& precedente);

// Sum classes: 1 = 210..280, c = 2..20 = 70(c+2)+1 .. 70(c+3); 0 = no class.
int ClasseSomma(int somma);
int MinimoClasse(int classe);
int MassimoClasse(int classe);

// Counts descending; equal counts by descending number. Count and number move together.
void OrdinaFrequenze(TabellaFrequenze& f);

// The header line of the statistics file, without its line end.
QString IntestazioneStatistiche(int32_t tipoArchivio);

// The counters over records inizio..fine of the archive (1-based, both
// included, clamped to the archive), and, when csv is given, one line per
// record appended to it (newest first, Windows-1252, CR LF). The frequency
// table comes back sorted.
StatisticheEstrazioni CalcolaStatistiche(const ArchivioEstrazioni& archivio, int inizio, int fine,
                                         int32_t tipoArchivio, QByteArray* csv);

// "10rerivevor_yyyymmdd_hhmmss.csv"
QString NomeFileStatistiche(const QDateTime& momento);

struct EsitoStatistiche {
    StatisticheEstrazioni stat;
    bool scritto = false;   // the file was written whole
    // A failure: the range (the boxes' error) or the write (75, the file and the system's reason).
    int numeroErrore = 0;
    QString errore;
};

// The statistics of the range the four boxes name, written to `percorso`.
// An empty archive gives zeros and writes nothing. A refused range gives
// zeros and a file with the header alone. Only after the file was written
// are the other statistics files of its folder removed; a failed write
// leaves the folder as it was.
EsitoStatistiche Statistiche(const ArchivioEstrazioni& archivio, int32_t tipoArchivio, const QString& dal,
                             const QString& al, const QString& concDal, const QString& concAl,
                             const QString& percorso);

// Removes every "10rerivevor_*.csv" of `cartella` except `tranne`.
void RimuoviVecchieStatistiche(const QString& cartella, const QString& tranne);

// The six charts: 0 runs, 1 repeats, 2 even, 3 odd, 4 sum classes, 5 frequencies.
constexpr int GRAFICI_STATISTICHE = 6;
struct ColonnaGrafico {
    QString etichetta;   // "03 -->      7"
    int32_t valore = 0;
};
// The bars of chart `scelta` in order (20, 21, 21, 21, 20 or 90 of them;
// none for another choice). The frequencies go from the most to the least
// frequent number.
std::vector<ColonnaGrafico> ColonneGrafico(const StatisticheEstrazioni& s, int scelta);
// The language text that names the chart's row.
QString RigaGrafico(int scelta);
