#pragma once
// System files (".qsf"): one whole system, its columns and its conditions, in
// a packed little-endian record file. Written always as version 5; versions 2
// to 5 are read.

#include <QString>
#include <cstdint>

#include "IAvvisiFile.h"

// Tags of the versions this program knows, the first 11 bytes of a file.
inline constexpr char TAG_SISTEMA_V2[] = "10eqf000002";
inline constexpr char TAG_SISTEMA_V3[] = "10eqf000003";
inline constexpr char TAG_SISTEMA_V4[] = "10eqf000004";
inline constexpr char TAG_SISTEMA_V5[] = "10eqf000005";
// Marker that opens the block of list conditions and the identifiers of its records.
inline constexpr int32_t MARCATORE_BLOCCO = 12345;
enum IdCondizione : int32_t {
    ID_FILTRO_AND = 1,
    ID_CONSECUTIVI = 2,
    ID_DISTANZA_MINIMA = 8,
    ID_FILTRO_OR = 16,
    ID_FILTRO_DISTANZA = 32,
    ID_FILTRO_XOR = 64,
    ID_FINE_BLOCCO = 100,
    ID_FINE_FILE = 200,
};

// Writes the current system to `percorso` (menuSalva and menuSalvaConNome
// set NomeFile to the target first and pass it). The forecast is first
// rebuilt from the grid (AggiornaNumeriDaGriglia). The file is replaced
// atomically: on failure the old file stays as it was, a message says why
// ("Error n (...) in procedure SalvaFile of Modulo corpo") and the result is
// false. On success TitoloFile becomes the file's name in lower case and the
// status bar is refreshed. An empty path does nothing and returns false.
bool SalvaFile(const QString& percorso, IAvvisiFile& avvisi);

// Opens a system file (menuApri with the dialog's path; start-up with the
// command line, whose double quotes are dropped here). The whole file is
// checked before anything changes: a newer or unknown format gives text
// "0008", a damaged one "0058" (title "0055", naming the file and the fault),
// and the current system, NomeFile and TitoloFile stay as they were. A valid
// file replaces the system: NomeFile = the path, the forecast goes back on the
// grid, the window re-reads the state (AggiornaDaStato), LockGUI when it has
// columns, TitoloFile and the status bar follow. An unknown condition
// identifier is reported once and ends the condition block; what was read
// before it is kept. Finally, also for an empty path, Sblocca_x_Ricalcolo when
// the recalculation mode is on (never after a refusal). True when a system
// was loaded.
bool ApriFile(const QString& percorso, IAvvisiFile& avvisi);

// The file title the status bar shows and exports are named after: the name
// of the path without its folders, in lower case.
QString TitoloFileMinuscolo(const QString& percorso);
