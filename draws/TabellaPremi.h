#pragma once
#include <array>
#include <cstdint>

// Prize per euro of stake by column length (rows 1..10) and hit count
// (0..10); 0 = no prize. Row 0 holds, at index L, how many prize categories
// length L has.
struct TabellaPremi {
    std::array<std::array<int32_t, 11>, 11> celle{};
    int32_t operator()(int lunghezza, int punti) const { return celle[lunghezza][punti]; }
};

// The three tables a checking window keeps.
struct TabellePremi {
    TabellaPremi tabClassico;
    TabellaPremi tabOro;
    TabellaPremi tabDoppioOro;
};

enum class TipoTabella { Classico, Oro, DoppioOro };

constexpr int LUNGHEZZA_MAX_PREMI = 10;

// Writes the game's values into the three tables. A length above 10 has no
// prizes: nothing is written and the result is false.
bool CaricaTabellePremi(int lunghezzaColonna, TabellePremi& tabelle);

// Which table pays a column, by play type (1 Classico, 2 Numero ORO,
// 3 Doppio ORO) and whether the column holds each gold number.
TipoTabella TabellaPerColonna(int tipoGiocata, bool haOro, bool haDoppioOro);

const TabellaPremi& Tabella(const TabellePremi& tabelle, TipoTabella tipo);

// The prize per euro of stake of one column of length 1..10 with `punti`
// hits (0 = no win).
int32_t PremioUnitario(const TabellePremi& tabelle, int tipoGiocata, int lunghezza, int punti,
                       bool haOro, bool haDoppioOro);

// The prize in cents of one column for one check, by its gold flags
// (2 x holds NumeroOro + holds DoppioOro) and hit count: the rule above times
// the stake, prepared once per check and shared by both checks.
using PremiCentesimi = std::array<std::array<int64_t, 11>, 4>;
PremiCentesimi PreparaPremi(const TabellePremi& tabelle, int tipoGiocata, int lunghezza, int64_t importoCentesimi);
