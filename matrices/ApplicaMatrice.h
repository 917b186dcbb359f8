#pragma once
// Applying a matrix to the chosen numbers: entry m of the matrix becomes the
// m-th number of pronostico, in the order the user gave.

#include <QString>
#include <cstdint>
#include <vector>

#include "Matrice.h"

// What the apply needs of the windows: the input box of a fixed number, the
// OK/Cancel confirmation, the error box and the events. Tests fake it.
class IDialogoMatrice {
public:
    virtual ~IDialogoMatrice() = default;
    // False on Cancel.
    virtual bool chiediFissa(const QString& domanda, const QString& titolo, QString& risposta) = 0;
    // True on OK.
    virtual bool conferma(const QString& testo) = 0;
    // "Error n (description)", OK only.
    virtual void errore(const QString& testo) = 0;
    virtual void elaboraEventi() {}
};

// Validates one answer for fixed number i (0-based): a whole number 1..90
// (halves to the even one) found in pronostico from position i on (numbers
// before i are already fixed); it is swapped to position i.
bool ControllaFissa(const QString& risposta, int i);

// Why the matrix cannot be applied to the current forecast ("" when it
// can): its shape and entries, K = LunghezzaColonna, V = nNumeriPronostico,
// F < K, C <= 4,000,000.
QString ControllaApplicazione(const Matrice& m);

// The message of an apply error, "Error n (description)".
QString MessaggioErroreMatrice(const QString& descrizione);

// Checks the matrix, asks its fixed numbers and the confirmation, then
// resets the system (forecast kept) and writes the columns. False, with the
// system untouched, on a bad matrix or a Cancel. fisseDigitate receives the
// fixed numbers in the order typed.
bool ApplicaMatrice(const Matrice& m, IDialogoMatrice& dialogo, std::vector<uint8_t>& fisseDigitate);

// Only the writing of the columns (the system already reset): no per-column
// allocation, events at most every 50 ms.
void ScriviColonneMatrice(const Matrice& m, IDialogoMatrice* dialogo);

// After a matrix file was applied: the description, and the fixed-number and
// reduction conditions its header carries. A text matrix only sets the
// description (daFile false).
void ImpostaSistemaDaMatrice(const Matrice& m, const std::vector<uint8_t>& fisseDigitate, bool daFile);

// The end of either apply command, applied or not: the main window locked
// when there are columns, its status bar and check marks refreshed, and
// unlocked for recalculation when that mode is on.
void ConcludiApplicazione(bool applicata);
