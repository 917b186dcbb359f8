#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// Text in the program's files is "ANSI": Windows-1252.
QString DaAnsi(const QByteArray& bytes);
QByteArray InAnsi(const QString& testo);

// Splits text into lines ending at CR LF, CR or LF. A last line without an
// end is kept; the empty piece after a final line end is not a line.
QList<QByteArray> DividiRighe(const QByteArray& dati);
QStringList DividiRighe(const QString& testo);
