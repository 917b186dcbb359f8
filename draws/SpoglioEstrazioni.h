#pragma once
// The archive check apart from its window: the current system against every
// draw of a range, draw by draw, with the totals over the range.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "Estrazione.h"
#include "TabellaPremi.h"

class TabellaColonne;

// The system as the check reads it, taken once when the check starts so the
// workers never touch the shared state.
struct SistemaSpoglio {
    int lunghezza = 0;                 // 0..10
    int tipoGiocata = 1;
    int64_t importoCentesimi = 0;      // the stake a prize multiplies
    int64_t costoColonnaCentesimi = 0; // what one column costs per draw
    int64_t numeroColonne = 0;
    // lo, hi of every column whose numbers are distinct and in 1..90
    std::vector<uint64_t> maschere;
    // the other columns, checked by position (a repeated number counts twice)
    std::vector<std::array<uint8_t, 10>> perPosizione;
    std::array<uint8_t, 90> pronostico{};
    int nNumeriPronostico = 0;
};

// Columns 1..numeroColonne of the table, on their first `lunghezza`
// positions (a length above 10 keeps nothing: the check refuses it).
SistemaSpoglio FotografaSistema(const TabellaColonne& colonne, int numeroColonne, int lunghezza, int tipoGiocata,
                                int64_t importoCentesimi, int64_t costoColonnaCentesimi,
                                const std::array<uint8_t, 90>& pronostico, int nNumeriPronostico);
// The same from the current system.
SistemaSpoglio FotografaSistemaCorrente();

// One draw's row.
struct RigaSpoglioEstrazioni {
    // false: a gold number of the play is not among the draw's numbers; the
    // row stays empty and counts nothing but its stake
    bool valida = true;
    int base = 0;
    int max = 0;
    int min = 10;
    bool oro1 = false;   // some column holds the drawn gold number
    bool oro2 = false;   // some column holds the drawn second gold number
    std::array<int64_t, 11> vincenti{};   // winning columns by hits
    int64_t vintoCentesimi = 0;
    bool operator==(const RigaSpoglioEstrazioni&) const = default;
};

struct RisultatoSpoglioEstrazioni {
    std::vector<RigaSpoglioEstrazioni> righe;
    // 0..10 winning columns by hits, 11 draws with a second gold hit, 12 with a
    // gold hit, 13 highest Base, 14 lowest Min, 15 highest Max
    std::array<int64_t, 16> contatori{};
    int64_t totGiocatoCentesimi = 0;
    int64_t totVintoCentesimi = 0;
    int64_t nEstrazioni = 0;
    // draws whose gold number was not drawn: how many, and the first of them
    int64_t oroMancanti = 0;
    int primaOroMancante = -1;   // index into the range
    void azzera();
    bool operator==(const RisultatoSpoglioEstrazioni&) const = default;
};

// The prizes of one check, prepared once: the shared prize rule of both checks.
PremiCentesimi PremiSpoglio(const SistemaSpoglio& sistema, const TabellePremi& tabelle);

// One draw against every column, in order on the calling thread.
RigaSpoglioEstrazioni SpoglioEstrazione(const SistemaSpoglio& sistema, const PremiCentesimi& premi,
                                        const Estrazione& estrazione);

// Every draw of the range. Columns are taken in cache-sized blocks against
// groups of draws, split across `thread` workers (0 = every core); the
// result is the sequential one. `attesa` runs on the calling thread about
// every 50 ms with the share done, 0..100.
void SpoglioEstrazioni(const SistemaSpoglio& sistema, const TabellePremi& tabelle,
                       const std::vector<Estrazione>& estrazioni, RisultatoSpoglioEstrazioni& risultato,
                       int thread = 0, const std::function<void(int)>& attesa = {});

// The grid's texts: the 20 headers, a draw's row, the totals row. Money shows
// its cents; only the totals row's winnings are grouped.
QStringList IntestazioneSpoglioEstrazioni();
QStringList CelleSpoglioEstrazione(const Estrazione& estrazione, const RigaSpoglioEstrazioni& riga,
                                   const QLocale& locale = QLocale());
QStringList CelleTotaliSpoglioEstrazioni(const RisultatoSpoglioEstrazioni& risultato,
                                         const QLocale& locale = QLocale());

// The one message for the draws whose gold number is not among their
// numbers; empty when there were none.
QString MessaggioOroMancante(const RisultatoSpoglioEstrazioni& risultato, const std::vector<Estrazione>& estrazioni,
                             int tipoGiocata);

// The CSV name for a system title: ".qsf" then ".txt" become ".csv", path
// separators and characters no file name can hold are dropped.
QString NomeCsvSistema(const QString& titoloFile);
