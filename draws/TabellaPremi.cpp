/*
 * Fills three fixed prize tables, chooses which of them pays a column, and turns a per-euro prize
 * into cents. CaricaTabellePremi must run before PremioUnitario or PreparaPremi read the tables;
 * until then every cell is zero and nothing pays. TabellaPerColonna picks the table from the play
 * type and the gold flags. Tabella returns that table, which PremioUnitario indexes by length and
 * hits. PreparaPremi repeats this for all four gold-flag combinations and every hit count.
 */
#include "TabellaPremi.h"

namespace {

using Riga = std::array<int32_t, 11>;
using Valori = std::array<Riga, 11>;   // row 0 unused here: counted on filling

// Row l is the column length and index h the hit count. Row 0 is left empty because riempi starts
// at row 1 and computes row 0 itself.
constexpr Valori CLASSICO = {{
    {},
    {0, 3},
    {0, 0, 14},
    {0, 0, 2, 45},
    {0, 0, 1, 10, 90},
    {0, 0, 1, 4, 15, 140},
    {0, 0, 0, 2, 10, 100, 1000},
    {1, 0, 0, 0, 4, 40, 400, 1600},
    {1, 0, 0, 0, 0, 20, 200, 800, 10000},
    {2, 0, 0, 0, 0, 10, 40, 400, 2000, 100000},
    {2, 0, 0, 0, 0, 5, 15, 150, 1000, 20000, 1000000},
}};

constexpr Valori ORO = {{
    {},
    {0, 63},
    {0, 25, 70},
    {0, 15, 25, 130},
    {0, 10, 15, 40, 300},
    {0, 10, 14, 20, 30, 300},
    {0, 10, 10, 10, 20, 200, 2500},
    {0, 10, 7, 7, 10, 75, 750, 5000},
    {0, 8, 3, 5, 10, 45, 450, 2000, 30000},
    {0, 5, 3, 5, 10, 25, 80, 800, 5000, 250000},
    {0, 10, 3, 3, 5, 20, 25, 250, 2500, 50000, 2500000},
}};

constexpr Valori DOPPIO_ORO = {{
    {},
    {},
    {0, 0, 250},
    {0, 0, 75, 300},
    {0, 0, 40, 80, 800},
    {0, 0, 25, 40, 100, 1000},
    {0, 0, 20, 25, 50, 500, 6000},
    {0, 0, 15, 25, 40, 150, 1500, 15000},
    {0, 0, 10, 15, 25, 100, 1000, 5000, 100000},
    {0, 0, 10, 15, 25, 50, 200, 2000, 20000, 500000},
    {0, 0, 10, 15, 20, 30, 70, 500, 5000, 100000, 5000000},
}};

// Copies rows 1..10 whole, so reloading gives the same result. It stores in celle[0][l] the count
// of nonzero cells of row l. Example: CLASSICO row 4 {0,0,1,10,90} gives 3. Row 7 gives 5, because
// its hit-0 cell counts too.
void riempi(TabellaPremi& t, const Valori& v)
{
    for (int l = 1; l <= LUNGHEZZA_MAX_PREMI; ++l) {
        int categorie = 0;
        for (int h = 0; h <= 10; ++h) {
            t.celle[l][h] = v[l][h];
            categorie += v[l][h] != 0 ? 1 : 0;
        }
        t.celle[0][l] = categorie;
    }
    t.celle[0][0] = 0;
}

}

bool CaricaTabellePremi(int lunghezzaColonna, TabellePremi& tabelle)
{
    // The length only gates the load: when it passes, every length's row is written whatever its
    // value.
    if (lunghezzaColonna > LUNGHEZZA_MAX_PREMI)
        return false;
    riempi(tabelle.tabClassico, CLASSICO);
    riempi(tabelle.tabOro, ORO);
    riempi(tabelle.tabDoppioOro, DOPPIO_ORO);
    return true;
}

// Example: type 3 with just one of the two gold numbers uses Oro, with both DoppioOro, and with
// neither Classico. Type 2 ignores haDoppioOro. Type 1 and any unknown type always use Classico.
TipoTabella TabellaPerColonna(int tipoGiocata, bool haOro, bool haDoppioOro)
{
    switch (tipoGiocata) {
    case 2:
        return haOro ? TipoTabella::Oro : TipoTabella::Classico;
    case 3:
        if (haOro && haDoppioOro)
            return TipoTabella::DoppioOro;
        return (haOro || haDoppioOro) ? TipoTabella::Oro : TipoTabella::Classico;
    default:
        return TipoTabella::Classico;
    }
}

const TabellaPremi& Tabella(const TabellePremi& tabelle, TipoTabella tipo)
{
    // An enum value outside the three named ones falls back to the Classico table.
    switch (tipo) {
    case TipoTabella::Oro:
        return tabelle.tabOro;
    case TipoTabella::DoppioOro:
        return tabelle.tabDoppioOro;
    default:
        return tabelle.tabClassico;
    }
}

int32_t PremioUnitario(const TabellePremi& tabelle, int tipoGiocata, int lunghezza, int punti,
                       bool haOro, bool haDoppioOro)
{
    // The guard keeps operator() inside the 11x11 array. punti 0 still reads column 0, which is
    // nonzero in some rows (CLASSICO row 7 has 1 there).
    if (lunghezza < 1 || lunghezza > LUNGHEZZA_MAX_PREMI || punti < 0 || punti > 10)
        return 0;
    return Tabella(tabelle, TabellaPerColonna(tipoGiocata, haOro, haDoppioOro))(lunghezza, punti);
}

PremiCentesimi PreparaPremi(const TabellePremi& tabelle, int tipoGiocata, int lunghezza, int64_t importoCentesimi)
{
    PremiCentesimi premi{};
    // f holds the flags as 2 x NumeroOro + DoppioOro: f >= 2 is the NumeroOro bit and f & 1 the
    // DoppioOro bit. The product is taken in 64 bits. Example: Classico, length 2, 2 hits, stake
    // 100 cents gives 14 x 100 = 1400 cents.
    for (int f = 0; f < 4; ++f)
        for (int h = 0; h <= 10; ++h)
            premi[f][h] = int64_t(PremioUnitario(tabelle, tipoGiocata, lunghezza, h, f >= 2, (f & 1) != 0))
                          * importoCentesimi;
    return premi;
}
