/*
 * Test helpers that build valid draws and turn them into the byte forms the archive code reads: a
 * fixed-size record through ScriviRecord, or one line of draw text. The file helpers report
 * failure through their return value instead of asserting.
 */
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>

#include "Estrazione.h"

inline bool scriviByte(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    // A short write counts as failure, as a failed open does.
    return f.open(QIODevice::WriteOnly) && f.write(dati) == dati.size();
}

inline QByteArray leggiByte(const QString& percorso)
{
    QFile f(percorso);
    // A missing file reads as the marker text, so it never compares equal to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<mancante>");
}

// A valid draw: date, draw number, numbers primo..primo+19, gold numbers.
inline Estrazione estrazione(const char* data, int numero, int primo = 1, int oro = 0, int doppio = 0)
{
    Estrazione e;
    // At most 10 characters are copied, stopping at the terminator; the rest of Data keeps its
    // default.
    for (int i = 0; i < 10 && data[i]; ++i)
        e.Data[static_cast<size_t>(i)] = data[i];
    e.Numero = static_cast<int16_t>(numero);
    // Numeri is filled from index 1: primo 5 gives 5, 6, … 24.
    for (int k = 1; k <= 20; ++k)
        e.Numeri[static_cast<size_t>(k)] = static_cast<uint8_t>(primo + k - 1);
    e.Oro = static_cast<uint8_t>(oro);
    e.DoppioOro = static_cast<uint8_t>(doppio);
    return e;
}

inline QByteArray record(const Estrazione& e)
{
    QByteArray r(DIMENSIONE_RECORD, '\0');
    ScriviRecord(e, r.data());
    return r;
}

// The draw as a line of draw text with one separator throughout.
inline QByteArray riga(const Estrazione& e, char sep = ';')
{
    // Whitespace around the 10 date characters is trimmed before the fields are appended.
    QByteArray s = QByteArray(e.Data.data(), 10).trimmed();
    s += sep + QByteArray::number(e.Numero);
    for (int k = 1; k <= 20; ++k)
        s += sep + QByteArray::number(e.Numeri[static_cast<size_t>(k)]);
    s += sep + QByteArray::number(e.Oro) + sep + QByteArray::number(e.DoppioOro);
    return s;
}
