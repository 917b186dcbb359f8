/*
 * Lays out a binary matrix record byte by byte, with an optional CRC32 trailer, so tests can feed
 * exact files, valid or malformed, to the matrix reader.
 */
#pragma once
// Matrix files built in memory from the record layout, for table tests.
#include <QByteArray>
#include <QString>
#include <ostream>
#include <QtEndian>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "cCRC32.h"

struct CampiMatrice {
    int V = 4, K = 3, T = 2, M = 3, F = 0;
    int C = -1;   // -1: the count of the columns given
    QByteArray tag = "matricevorv0001";
};

inline QByteArray BytesMatrice(const CampiMatrice& c, const std::vector<std::vector<int>>& colonne,
                               bool conCrc = true)
{
    QByteArray b;
    b.append(char(c.V)).append(char(c.K)).append(char(c.T)).append(char(c.M)).append(char(c.F));
    // A C of 0 or more is written as given, so a header can disagree with the columns that follow
    // it.
    const int32_t C = c.C >= 0 ? c.C : int32_t(colonne.size());
    char n[8];
    qToLittleEndian<int32_t>(C, n);
    b.append(n, 4);
    b.append(QByteArray("10%").leftJustified(10, ' '));
    b.append(QByteArray("Autore").leftJustified(30, ' '));
    b.append(QByteArray("Prova").leftJustified(60, ' '));
    for (double d : {45000.5, 45365.0}) {
        uint64_t bit;
        std::memcpy(&bit, &d, 8);
        qToLittleEndian<uint64_t>(bit, n);
        b.append(n, 8);
    }
    b.append(2, '\0');
    b.append(c.tag.leftJustified(15, ' ', true));
    // Numbers are written position by position: columns {1,2,4} and {4,3,2} give bytes
    // 1,4,2,3,4,2. Every column is read to the first column's length.
    if (!colonne.empty())
        for (size_t p = 0; p < colonne[0].size(); ++p)
            for (const auto& col : colonne)
                b.append(char(col[p]));
    // The checksum covers every byte before it and is appended little-endian.
    if (conCrc) {
        qToLittleEndian<uint32_t>(cCRC32::GetByteArrayCrc32(b), n);
        b.append(n, 4);
    }
    return b;
}

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
