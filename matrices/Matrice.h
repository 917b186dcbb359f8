#pragma once
// Matrix files (".mvor", folder "matrici" of the data folder): a packed
// little-endian header of 142 bytes, the column block position by position
// and a CRC-32 of every byte before it. The program only reads them.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

constexpr int DIM_TESTATA_MATRICE = 142;
constexpr int DIM_CRC_MATRICE = 4;
constexpr int MAX_COLONNE_MATRICE = 4000000;
inline const char TAG_MATRICE[] = "matricevorv0001";
// The application-error number of the matrix messages (the old runtime's
// object-error base plus 10000).
constexpr int ERRORE_MATRICE = -2147221504 + 10000;

struct TestataMatrice {
    uint8_t NUMBERS_OF_MATRIX_V = 0;
    uint8_t LENGTH_OF_COLUMN_K = 0;
    uint8_t GARANTY_T = 0;
    uint8_t PICK_UP_NUMBERS_M = 0;
    uint8_t FIXED_NUMBERS_OF_MATRIX_F = 0;
    int32_t COLUMNS_OF_MATRIX_C = 0;
    // Fixed-width texts keep their full width; never read = NUL characters.
    QString PERCENTAGE_COVER = QString(10, QChar(0));
    QString AUTHOR = QString(30, QChar(0));
    QString DESCRIPTION = QString(60, QChar(0));
    QDateTime VALID_FROM;
    QDateTime VALID_TO;
    int16_t importata = 0;
    QString VERSION_TAG = QString(15, QChar(0));
};

struct Matrice {
    TestataMatrice testata;
    // Column c (1..C), position p (1..K) at [(c - 1) * K + (p - 1)].
    std::vector<uint8_t> colonne;
    uint8_t colonna(int c, int p) const
    {
        return colonne[size_t(c - 1) * testata.LENGTH_OF_COLUMN_K + size_t(p - 1)];
    }
};

// The 142 header bytes into a header (dates decoded, texts from ANSI).
TestataMatrice DecodificaTestata(const char* byte);
// A text for display: trimmed, NULs as blanks.
QString TestoMatrice(const QString& campo);
// An OLE Automation date (days since 30/12/1899, fraction = time of day);
// an invalid date-time for values no calendar holds.
QDateTime DaDataOle(double giorni);

// The shape of a header: V 1..90, K 1..25, T <= K, F < K, C 0..4,000,000.
// Empty when sound, else what is wrong.
QString ControllaTestata(const TestataMatrice& t);
// The entries of a column block (C x K, column by column): every entry 1..V
// and none repeated within a column. Empty when sound, else what is wrong.
QString ControllaColonne(const TestataMatrice& t, const uint8_t* colonne);

// A whole matrix file read from its bytes, with every check done.
struct LetturaMatrice {
    bool testataLetta = false;   // at least the 142 header bytes were there
    Matrice matrice;
    bool versioneOK = false;     // the tag is exactly "matricevorv0001"
    bool crcOK = false;          // the last 4 bytes are the CRC-32 of the rest
    QString difetto;             // a fault of shape, size or entries; "" = sound
    bool valida() const { return testataLetta && versioneOK && crcOK && difetto.isEmpty(); }
};
// Decodes and checks the bytes of a matrix file. With colonne false the
// column block is checked but not kept.
LetturaMatrice AnalizzaMatrice(const QByteArray& dati, bool colonne = true);

// Reads only the header; false when the file cannot be opened or is shorter
// than its header.
bool LeggiTestataMatrice(const QString& percorso, TestataMatrice& testata, QString* errore = nullptr);
// Reads and checks the whole file (one read). errore says why it cannot be
// used: unreadable, wrong tag, wrong CRC or a fault of shape.
bool LeggiMatrice(const QString& percorso, Matrice& matrice, QString* errore = nullptr);
// True when the last 4 bytes are the CRC-32 of every byte before them.
bool ControllaCrcMatrice(const QString& percorso);
// The largest sound file: a header, 25 x 4,000,000 entries and the CRC.
constexpr qint64 DIM_MASSIMA_MATRICE = DIM_TESTATA_MATRICE + 25LL * MAX_COLONNE_MATRICE + DIM_CRC_MATRICE;
