/*
 * Pulls the rectangles a PDF's pages draw out of the raw bytes, so tests can compare them with the
 * expected layout. oggetti splits the file into numbered objects, each with its dictionary text
 * and its raw stream. RettangoliPdf takes the first object whose dictionary says /Type /Pages,
 * follows its /Kids references to each page, and reads the page height from /MediaBox (the page's,
 * else the parent's, else 841.89 points). It then inflates the page's /Contents stream with
 * decomprimi and hands it to rettangoli. rettangoli runs a small operand-stack interpreter over
 * the content, tracking the current transform through q, Q and cm, and emits each re path in
 * millimetres from the top-left when a paint operator closes it.
 */
#include "LetturaPdf.h"

#include <QMap>
#include <QRegularExpression>
#include <QStack>
#include <QTransform>

namespace {

// dizionario is the text between "obj" and "stream", or up to endobj when there is no stream;
// flusso is the bytes between the end of the stream line and endstream.
struct Oggetto {
    QByteArray dizionario;
    QByteArray flusso;
};

QMap<int, Oggetto> oggetti(const QByteArray& pdf)
{
    QMap<int, Oggetto> r;
    // Only generation-0 objects match; if an object number appears twice, QMap::insert keeps the
    // later one.
    static const QRegularExpression inizio(QStringLiteral("(\\d+) 0 obj"));
    const QString testo = QString::fromLatin1(pdf);
    auto it = inizio.globalMatch(testo);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype da = m.capturedEnd();
        // Without an endobj after the header, parsing stops, and objects further on are never
        // read.
        const qsizetype fine = pdf.indexOf("endobj", da);
        if (fine < 0)
            break;
        Oggetto o;
        const qsizetype s = pdf.indexOf("stream", da);
        // A "stream" keyword counts only if it lies before this object's endobj; otherwise it
        // belongs to a later object.
        if (s >= 0 && s < fine) {
            o.dizionario = pdf.mid(da, s - da);
            // Skips the 6 letters of "stream" and one CR, LF or CRLF line end, so flusso starts at
            // the first data byte.
            qsizetype d = s + 6;
            if (pdf.at(d) == '\r')
                ++d;
            if (pdf.at(d) == '\n')
                ++d;
            const qsizetype e = pdf.indexOf("endstream", d);
            o.flusso = pdf.mid(d, e - d);
        } else {
            o.dizionario = pdf.mid(da, fine - da);
        }
        r.insert(m.captured(1).toInt(), o);
    }
    return r;
}

QByteArray decomprimi(const Oggetto& o)
{
    if (!o.dizionario.contains("/FlateDecode"))
        return o.flusso;
    // qUncompress wants the size up front; it grows the buffer when short
    QByteArray z("\x00\x10\x00\x00", 4);
    z += o.flusso;
    return qUncompress(z);
}

QList<int> riferimenti(const QByteArray& testo)
{
    QList<int> r;
    // Object numbers from every "N 0 R" in order, duplicates kept.
    static const QRegularExpression rif(QStringLiteral("(\\d+) 0 R"));
    auto it = rif.globalMatch(QString::fromLatin1(testo));
    while (it.hasNext())
        r << it.next().captured(1).toInt();
    return r;
}

QList<RettangoloPdf> rettangoli(const QByteArray& contenuto, double altezzaPunti)
{
    QList<RettangoloPdf> r;
    QList<QRectF> inAttesa;
    QList<double> operandi;
    QTransform ctm;
    QStack<QTransform> pila;
    // simplified() collapses all whitespace, so splitting on single spaces yields the operators
    // and operands as words.
    const auto parole = contenuto.simplified().split(' ');
    for (const QByteArray& p : parole) {
        bool numero = false;
        const double v = p.toDouble(&numero);
        // Numbers pile up as operands for the next operator; any non-number clears them
        // afterwards, even an unknown operator.
        if (numero) {
            operandi << v;
            continue;
        }
        if (p == "q") {
            pila.push(ctm);
        } else if (p == "Q") {
            if (!pila.isEmpty())
                ctm = pila.pop();
        } else if (p == "cm" && operandi.size() >= 6) {
            const auto o = operandi.mid(operandi.size() - 6);
            // As PDF requires, the new matrix applies before the current one: in Qt's row-vector
            // convention that is new * ctm.
            ctm = QTransform(o[0], o[1], o[2], o[3], o[4], o[5]) * ctm;
        } else if (p == "re" && operandi.size() >= 4) {
            const auto o = operandi.mid(operandi.size() - 4);
            // The rectangle is mapped with the transform in force when the path is built, not when
            // it is painted; mapRect gives its bounding box.
            inAttesa << ctm.mapRect(QRectF(o[0], o[1], o[2], o[3]));
        } else if (p == "f" || p == "f*" || p == "B" || p == "B*" || p == "S" || p == "n") {
            // n ends the path without painting, so its rectangles are dropped; S strokes (pieno
            // false), and f, f*, B, B* fill.
            if (p != "n")
                for (const QRectF& q : inAttesa) {
                    const double mm = 25.4 / 72.0;
                    const QRectF n = q.normalized();
                    // PDF y grows upwards, so the rectangle's higher edge, n.bottom() after
                    // normalizing, is subtracted from the page height. For example, a
                    // 72-point-high box at y 0 on an 841.89-point page starts (841.89 − 72) × 25.4
                    // / 72 ≈ 271.6 mm from the top and is 25.4 mm tall.
                    r.append({QRectF(n.left() * mm, (altezzaPunti - n.bottom()) * mm, n.width() * mm, n.height() * mm),
                              p != "S"});
                }
            inAttesa.clear();
        }
        if (!numero)
            operandi.clear();
    }
    return r;
}

}

// Uses only the first Pages node in ascending object number; each of its kids is read as a page,
// in /Kids order.
QList<QList<RettangoloPdf>> RettangoliPdf(const QByteArray& pdf)
{
    QList<QList<RettangoloPdf>> pagine;
    const QMap<int, Oggetto> tutti = oggetti(pdf);
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    static const QRegularExpression contenuti(QStringLiteral("/Contents\\s+(\\d+) 0 R"));
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    for (const Oggetto& o : tutti) {
        const QString d = QString::fromLatin1(o.dizionario);
        if (!d.contains(QLatin1String("/Type /Pages")) && !d.contains(QLatin1String("/Type/Pages")))
            continue;
        const auto mk = kids.match(d);
        if (!mk.hasMatch())
            continue;
        for (int pagina : riferimenti(mk.captured(1).toLatin1())) {
            const QString dp = QString::fromLatin1(tutti.value(pagina).dizionario);
            auto mb = mediaBox.match(dp);
            if (!mb.hasMatch())
                mb = mediaBox.match(d);
            const double altezza = mb.hasMatch() ? mb.captured(4).toDouble() : 841.89;
            const auto mc = contenuti.match(dp);
            // One page without a /Contents reference discards every page, giving the empty result
            // the header promises.
            if (!mc.hasMatch())
                return {};
            pagine << rettangoli(decomprimi(tutti.value(mc.captured(1).toInt())), altezza);
        }
        break;
    }
    return pagine;
}
