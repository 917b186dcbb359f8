#pragma once
// Text matrices: a matrix written by the user as text, one column per line,
// numbers separated by spaces or tabs, lines ending at CR LF, CR or LF.

#include <QString>

#include "Matrice.h"

class IAvvisiFile;

constexpr int MAX_RIGHE_MATRICE_TXT = 100000;

// Reads at most 100,000 non-empty lines. Every item must be a whole number
// 1..90, the first line holds at most 25, every line as many as the first,
// and the numbers used must be exactly 1..V. On failure the result is an
// empty matrix, numero and errore say why (the caller shows them). Events
// are processed through avvisi while reading.
bool ImportaMatriceTXT(const QString& percorso, Matrice& matrice, int* numero, QString* errore,
                       IAvvisiFile* avvisi = nullptr);
