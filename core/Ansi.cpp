/*
 * Converts between Windows-1252 bytes and QString, and splits text into lines with one template
 * that serves both byte arrays and strings.
 */
#include "Ansi.h"

#include <QStringDecoder>
#include <QStringEncoder>

QString DaAnsi(const QByteArray& bytes)
{
    QStringDecoder d("windows-1252");
    return d.decode(bytes);
}

QByteArray InAnsi(const QString& testo)
{
    QStringEncoder e("windows-1252", QStringConverter::Flag::Default);
    return e.encode(testo);
}

// Each CR, LF or CR LF ends a line. For example, "a\r\nb\n" gives "a" and "b", while "a\n\nb"
// gives "a", "" and "b", because two line ends in a row leave an empty line between them.
template <typename S>
static QList<S> dividi(const S& t)
{
    QList<S> righe;
    qsizetype inizio = 0;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = t.at(i);
        if (c == '\r' || c == '\n') {
            righe.append(t.mid(inizio, i - inizio));
            // A CR followed by LF is one line end, so the LF is skipped instead of closing an
            // empty line.
            if (c == '\r' && i + 1 < n && t.at(i + 1) == '\n')
                ++i;
            inizio = i + 1;
        }
    }
    if (inizio < n)
        righe.append(t.mid(inizio));
    return righe;
}

QList<QByteArray> DividiRighe(const QByteArray& dati) { return dividi(dati); }
QStringList DividiRighe(const QString& testo) { return dividi(testo); }
