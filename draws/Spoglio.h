#pragma once
#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "TabellaPremi.h"

class TabellaColonne;

// The check of the current system against one draw, apart from its window:
// the reading and validation of the typed draw, the captions of the hit
// counts, and the count of hits and winnings over a range of columns.

// The value of a box's text: its leading digits after any blanks, 0 when it
// has none (an empty box reads 0). Saturates instead of overflowing.
int64_t ValoreCasella(const QString& testo);

// Sorts the texts of the 20 draw boxes ascending by value (for i, for j > i,
// swap when i's value is greater): the boxes show this order from then on.
void OrdinaCaselle(std::array<QString, 20>& testi);

// What a validation found wrong; `idTesto` is the message's language id,
// followed by "[" valore "]" when `conValore` is set.
struct EsitoVerifica {
    enum class Campo { Nessuno, Estrazione, Intervallo, NumeroOro, DoppioOro };
    Campo campo = Campo::Nessuno;
    int casella = -1;          // the draw box to focus, 0..19
    QString idTesto;
    bool conValore = false;
    int64_t valore = 0;
    bool ok() const { return campo == Campo::Nessuno; }
};

// The sorted values of the 20 boxes: neighbours equal give "0025" (two empty
// boxes included), then a value of 0 or above 90 gives "0026".
EsitoVerifica VerificaEstrazione(const std::array<int64_t, 20>& valori);
// The column range typed in "DA" and "A" against the system's column count.
EsitoVerifica VerificaIntervallo(int64_t da, int64_t a, int numeroColonne);
// The gold numbers must be drawn when the play type uses them (0 = none).
EsitoVerifica VerificaOro(int tipoGiocata, const std::array<uint8_t, 20>& estratti, int numeroOro,
                          int doppioOro);

// Which hit counts 0..10 have a prize category for the play type and length:
// Classico only where its table pays, the gold plays every count up to the
// length.
std::array<bool, 11> CategorieAttive(int tipoGiocata, int lunghezza, const TabellePremi& tabelle);

struct ParametriSpoglio {
    std::array<uint8_t, 20> estratti{};
    uint8_t numeroOro = 0;    // 0 = none
    uint8_t doppioOro = 0;
    int tipoGiocata = 1;
    int lunghezza = 0;        // 1..10
    int64_t importoCentesimi = 0;
    int numeroColonne = 0;
    int prima = 1, ultima = 0;
};

struct RisultatoSpoglio {
    std::array<std::vector<int32_t>, 11> vincenti;   // winning column numbers per hit count, ascending
    std::array<int64_t, 11> colonnePerPunti{};        // every examined column, by hit count
    int maxPunti = 0;
    int minPunti = 10;
    int64_t totaleCentesimi = 0;                      // exact: prize x stake summed in cents
    void azzera();
};

// Examines the columns prima..ultima (within 1..numeroColonne) of the table.
// Hits come from 128-bit masks when a column's numbers are distinct, by
// position otherwise, so a repeated drawn number counts twice. `ogniMille`
// runs at every examined column whose number is a multiple of 1,000.
// False (nothing examined) for a length outside 1..10.
bool EseguiSpoglio(const TabellaColonne& colonne, const TabellePremi& tabelle, const ParametriSpoglio& p,
                   RisultatoSpoglio& r, const std::function<void()>& ogniMille = {});

// The stake per column in cents (1.5 euro = 150).
int64_t ImportoInCentesimi(float importo);

// The total as "1.234.567,50" in the locale's separators, cents always shown.
QString FormattaTotale(int64_t centesimi, const QLocale& locale = QLocale());
