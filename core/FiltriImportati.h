#pragma once
// Filter columns built whole from outside input (a text line, a draw) and the
// replacement of a filter list by a fully read import.

#include <QString>
#include <cstdint>
#include <vector>

#include "Corpo.h"
#include "IAvvisiFile.h"

// The list and count of a TipoFiltro: 0 AND, 1 OR, 2 XOR (anything else AND).
ListaFiltri& ListaDiTipo(int tipo);
int32_t& ConteggioDiTipo(int tipo);

// A filter column, ON, whose members are the given numbers and whose
// accepted hit counts are `presenze`. A number outside 1..90 is no member:
// `valido` (when given) then turns false and the record must not be used.
ColonnaFiltro ArrayToFiltro(const uint8_t* numeri, int quanti, int32_t presenze, bool* valido = nullptr);

// What an import read before anything is replaced.
struct FiltriImportati {
    std::vector<ColonnaFiltro> colonne;   // entry i -> list entry i + 1
    bool limite = false;                  // MAX_FILTRI reached: the limit warning is due
    int numeroErrore = 0;                 // 0: the whole source was good
    QString errore;
    bool valido() const { return numeroErrore == 0; }
};

// The limit warning of both imports: "Raggiunto il limite di 150000 colonne filtro".
QString MsgLimiteFiltri();

// Replaces list `tipo` by `colonne` (at most MAX_FILTRI): entries 1..n
// written, every later entry zeroed, the count n.
void SostituisciFiltri(int tipo, const std::vector<ColonnaFiltro>& colonne);

// The end of both imports, the wait state on: a failed read is reported once,
// naming `procedura`, and leaves the list alone; a good one replaces list
// `tipo` and gives the limit warning when due. Returns the new count, or -1.
int ApplicaFiltriImportati(int tipo, const FiltriImportati& letti, const QString& procedura, IAvvisiFile& avvisi);
