#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

// One draw, as held in Archivio and in the 34-byte records of an archive file.
struct Estrazione {
    std::array<char, 10> Data{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};  // "dd/mm/yyyy", ANSI, space-filled
    int16_t Numero = 0;                      // the draw's number within its day
    std::array<uint8_t, 21> Numeri{};        // index 1..20, in the order drawn
    uint8_t Oro = 0;                         // 0 = none
    uint8_t DoppioOro = 0;                   // 0 = none

    QString testoData() const;
    // The date read day-first; invalid when Data is not a date.
    QDate data() const;
    // Bit i set for each drawn number i (word 0: 0..63, word 1: 64..127).
    std::array<uint64_t, 2> maschera() const;
};

// Size of one record in an archive file.
constexpr int DIMENSIONE_RECORD = 34;

// Little-endian record layout: Data (10), Numero (2), Numeri (20), Oro, DoppioOro.
void ScriviRecord(const Estrazione& e, char* record);
Estrazione LeggiRecord(const char* record);

// Reads "d/m/yyyy" or "dd/mm/yyyy", trailing spaces allowed, day first
// whatever the locale; invalid for anything else.
QDate LeggiDataEstrazione(const char* testo, int lunghezza);

// The 20 numbers are distinct and in 1..90, the gold numbers in 0..90.
bool NumeriValidi(const Estrazione& e);
