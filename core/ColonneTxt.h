#pragma once
// Column text files: one column per line, numbers separated by spaces, tabs,
// "-", ",", ";" or "."; lines end at CR LF, CR or LF.

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "IAvvisiFile.h"

// One text line read for the comparison of two systems.
struct ColonnaTxt {
    std::array<uint8_t, 26> Numeri{};   // index 1..25, the line's numbers in order, the rest 0
    uint8_t Min = 0;                    // smallest number (255 while none is seen)
    uint8_t Max = 0;                    // largest number
    uint8_t Quanti = 0;                 // count of numbers on the line
};

// The shared cleaning of a text line: every tab and CR LF pair becomes a
// space, runs of spaces become one, leading and trailing spaces go. Rewrites
// the text it is given and returns it.
QString PulisciStringa(QString& testo);

// One comparison line (already cleaned) into a record: "-", ",", ";", ".",
// "|" and tabs become spaces (the line is rewritten so), the line is split at
// single spaces and every token must be a number 0..255. A bad line (an empty
// or non-numeric token, a number above 255, more than 25 numbers) gives a
// record of zeros and, when errore is given, says why; it shows no message.
ColonnaTxt StringToArrayColonna(QString& riga, QString* errore = nullptr);

// Exports columns 1..NumeroColonne (menuEsportaColonne, with the path chosen
// in the save dialog): per column a space, then every non-zero number as two
// digits and a space, then CR LF. Written atomically; on failure the old file
// stays, a message says why and the result is false.
bool SalvaColonneTxt(const QString& percorso, IAvvisiFile& avvisi);

// Replaces the current system by the columns of a text file
// (menuImportaColonne, with the path chosen in the open dialog). The first
// non-empty line fixes the column length; longer lines keep their first
// numbers. The whole file is checked first: an empty or non-numeric token, a
// number outside 1..90, a line shorter than the first, a first line of more
// than 25 numbers or more than 4,000,000 lines give one message naming the
// line, and the current system, NomeFile and TitoloFile stay as they were.
// A valid file: AzzeraSistema, the columns in the file's order, the numbers
// that occur become the forecast, DescrizioneSistema "FILE TXT", LockGUI when
// there are columns, TitoloFile and the status bar; then, also for an empty
// path, the window re-reads the state (AggiornaDaStato) and
// Sblocca_x_Ricalcolo runs when the recalculation mode is on. True when
// columns were imported (an empty file imports an empty system).
bool ImportaColonneTxt(const QString& percorso, IAvvisiFile& avvisi);

// The lines of a text file for the comparison window: one record per
// non-empty line, record i at index i-1; an empty file gives one record of
// zeros. Bad lines become records of zeros and are reported in one message.
// A file that cannot be read, or of more than 4,000,000 columns, is reported
// and gives an empty list.
std::vector<ColonnaTxt> LoadTxtToColonneArray(const QString& percorso, IAvvisiFile& avvisi);
