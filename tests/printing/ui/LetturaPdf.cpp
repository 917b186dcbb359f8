/*
 * Reads back PDF files for tests: it cuts the file into numbered objects with plain text searches,
 * takes the pages of the first page tree it finds and inflates their content streams, then walks
 * the content operators word by word. One walk collects rectangles and painted path boxes, another
 * collects text runs decoded through each font's ToUnicode map and joins them into lines; page
 * sizes come from the MediaBox. Positions come out per page in millimetres from the top-left
 * corner, and every public function returns an empty list when a page has no contents.
 */
#include "LetturaPdf.h"

#include <cmath>
#include <utility>

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStack>
#include <QTransform>

namespace {

// Raw bytes of one object: the dictionary is what lies between the header and "stream" (or
// "endobj"), the stream is the data after it.
struct Oggetto {
    QByteArray dizionario;
    QByteArray flusso;
};

// fromLatin1 gives one QChar per byte, so match offsets in the string are also byte offsets in
// pdf. Only generation 0 headers are found, a later object with the same number replaces the
// earlier one, and scanning stops at the first header with no endobj after it.
QMap<int, Oggetto> oggetti(const QByteArray& pdf)
{
    QMap<int, Oggetto> r;
    static const QRegularExpression inizio(QStringLiteral("(\\d+) 0 obj"));
    const QString testo = QString::fromLatin1(pdf);
    auto it = inizio.globalMatch(testo);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype da = m.capturedEnd();
        const qsizetype fine = pdf.indexOf("endobj", da);
        if (fine < 0)
            break;
        Oggetto o;
        const qsizetype s = pdf.indexOf("stream", da);
        if (s >= 0 && s < fine) {
            o.dizionario = pdf.mid(da, s - da);
            // Skips the word "stream" and then one optional CR and one optional LF that end its
            // line.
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

// Stored bytes are returned untouched unless the dictionary names /FlateDecode.
QByteArray decomprimi(const Oggetto& o)
{
    if (!o.dizionario.contains("/FlateDecode"))
        return o.flusso;
    // qUncompress wants the size up front; it grows the buffer when short
    QByteArray z("\x00\x10\x00\x00", 4);
    z += o.flusso;
    return qUncompress(z);
}

// Object numbers of every "N 0 R" reference, in order of appearance, duplicates kept.
QList<int> riferimenti(const QByteArray& testo)
{
    QList<int> r;
    static const QRegularExpression rif(QStringLiteral("(\\d+) 0 R"));
    auto it = rif.globalMatch(QString::fromLatin1(testo));
    while (it.hasNext())
        r << it.next().captured(1).toInt();
    return r;
}

// One page of the first page tree: its dictionary, its size in points
// (its own MediaBox, else the tree's) and its decompressed contents.
struct Pagina {
    QString dizionario;
    double larghezza;
    double altezza;
    QByteArray contenuto;
};

// The pages in order; false when a page has no contents.
bool pagineDi(const QMap<int, Oggetto>& tutti, QList<Pagina>& pagine)
{
    static const QRegularExpression kids(QStringLiteral("/Kids\\s*\\[([^\\]]*)\\]"));
    // Only a single indirect /Contents reference is recognised; an array of contents gives no
    // match, and the whole call then fails.
    static const QRegularExpression contenuti(QStringLiteral("/Contents\\s+(\\d+) 0 R"));
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox\\s*\\[\\s*([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)\\s+([-\\d.]+)"));
    // Objects are visited in ascending object number, and the first Pages node with a Kids array
    // decides the pages; the break below ignores any other.
    for (const Oggetto& o : tutti) {
        const QString d = QString::fromLatin1(o.dizionario);
        if (!d.contains(QLatin1String("/Type /Pages")) && !d.contains(QLatin1String("/Type/Pages")))
            continue;
        const auto mk = kids.match(d);
        if (!mk.hasMatch())
            continue;
        // Each kid is taken as a page, so a kid that is itself a Pages node has no /Contents and
        // makes the call fail.
        for (int pagina : riferimenti(mk.captured(1).toLatin1())) {
            const QString dp = QString::fromLatin1(tutti.value(pagina).dizionario);
            auto mb = mediaBox.match(dp);
            if (!mb.hasMatch())
                mb = mediaBox.match(d);
            const auto mc = contenuti.match(dp);
            // Pages appended so far stay in the list; perPagina discards it on false.
            if (!mc.hasMatch())
                return false;
            // Width and height are the box's third and fourth numbers, the upper-right corner;
            // with no MediaBox on page or tree, fixed values in points are used.
            pagine.append({dp, mb.hasMatch() ? mb.captured(3).toDouble() : 595.28,
                           mb.hasMatch() ? mb.captured(4).toDouble() : 841.89,
                           decomprimi(tutti.value(mc.captured(1).toInt()))});
        }
        break;
    }
    // True also when no page tree was found, with pagine left empty.
    return true;
}

// What a page paints besides text: the rectangle paths with whether they
// were filled, and the box of every path painted, stroked ones widened by
// half the line's width.
struct Disegni {
    QList<RettangoloPdf> rettangoli;
    QList<QRectF> tratti;
};

// Numbers pile up as operands and any other word acts on them and then clears them. q and Q save
// and restore the CTM and line width together; re queues its mapped rectangle and extends the path
// box, m, l and curves extend the box, and a painting operator turns both into page millimetres,
// while n drops them.
Disegni disegni(const QByteArray& contenuto, double altezzaPunti)
{
    Disegni r;
    QList<QRectF> inAttesa;
    QRectF tracciato;   // the path under way, on the page
    bool vuoto = true;
    double linea = 1;
    QStack<double> pilaLinea;
    QList<double> operandi;
    QTransform ctm;
    QStack<QTransform> pila;
    const double mm = 25.4 / 72.0;
    // Flips y and scales to mm: on a page 720 points high, the rectangle 72 648 144 72 has bottom
    // 720, giving x 25.4, y 0, width 50.8, height 25.4.
    const auto suPagina = [&](const QRectF& q) {
        const QRectF n = q.normalized();
        return QRectF(n.left() * mm, (altezzaPunti - n.bottom()) * mm, n.width() * mm, n.height() * mm);
    };
    const auto punto = [&](double x, double y) {
        const QPointF p = ctm.map(QPointF(x, y));
        // The box of every point mapped since the last painting operator.
        tracciato = vuoto ? QRectF(p, p) : QRectF(QPointF(std::min(tracciato.left(), p.x()), std::min(tracciato.top(), p.y())),
                                                  QPointF(std::max(tracciato.right(), p.x()), std::max(tracciato.bottom(), p.y())));
        vuoto = false;
    };
    // simplified() collapses runs of whitespace, so words are split at any space or line break.
    const auto parole = contenuto.simplified().split(' ');
    for (const QByteArray& p : parole) {
        bool numero = false;
        const double v = p.toDouble(&numero);
        if (numero) {
            operandi << v;
            continue;
        }
        if (p == "q") {
            pila.push(ctm);
            pilaLinea.push(linea);
        } else if (p == "Q") {
            if (!pila.isEmpty())
                ctm = pila.pop();
            if (!pilaLinea.isEmpty())
                linea = pilaLinea.pop();
        } else if (p == "cm" && operandi.size() >= 6) {
            const auto o = operandi.mid(operandi.size() - 6);
            // QTransform's six arguments follow PDF's a b c d e f order, and the new matrix
            // premultiplies the CTM as PDF concatenation does.
            ctm = QTransform(o[0], o[1], o[2], o[3], o[4], o[5]) * ctm;
        } else if (p == "w" && !operandi.isEmpty()) {
            linea = operandi.last();
        } else if (p == "re" && operandi.size() >= 4) {
            const auto o = operandi.mid(operandi.size() - 4);
            // mapRect yields the bounding box of the mapped rectangle, so a rotated one is queued
            // axis-aligned.
            inAttesa << ctm.mapRect(QRectF(o[0], o[1], o[2], o[3]));
            punto(o[0], o[1]);
            punto(o[0] + o[2], o[1] + o[3]);
        } else if ((p == "m" || p == "l") && operandi.size() >= 2) {
            punto(operandi[operandi.size() - 2], operandi.last());
        } else if ((p == "c" || p == "v" || p == "y") && operandi.size() >= 4) {
            // Starting at size % 2 skips a leading odd operand; every control point counts, so the
            // box may be wider than the curve itself.
            for (qsizetype i = operandi.size() % 2; i + 1 < operandi.size(); i += 2)
                punto(operandi[i], operandi[i + 1]);
        } else if (p == "f" || p == "f*" || p == "B" || p == "B*" || p == "S" || p == "n") {
            if (p != "n") {
                for (const QRectF& q : inAttesa)
                    r.rettangoli.append({suPagina(q), p != "S"});
                if (!vuoto) {
                    // the stroke's half width, in the page's units
                    const double meta = p == "f" || p == "f*" ? 0 : linea / 2 * std::sqrt(std::abs(ctm.determinant()));
                    r.tratti << suPagina(tracciato.adjusted(-meta, -meta, meta, meta));
                }
            }
            // Any painting operator, n included, ends the path and its queued rectangles.
            inAttesa.clear();
            vuoto = true;
        }
        if (!numero)
            operandi.clear();
    }
    return r;
}

// `leggi` of every page, in order; empty when the file does not parse.
template <typename F>
auto perPagina(const QByteArray& pdf, F leggi) -> QList<decltype(leggi(std::declval<const Pagina&>()))>
{
    QList<Pagina> lette;
    // The object table is rebuilt on each call, so every public function parses the whole file
    // again.
    if (!pagineDi(oggetti(pdf), lette))
        return {};
    QList<decltype(leggi(std::declval<const Pagina&>()))> pagine;
    for (const Pagina& p : lette)
        pagine << leggi(p);
    return pagine;
}

}

QList<QList<RettangoloPdf>> RettangoliPdf(const QByteArray& pdf)
{
    return perPagina(pdf, [](const Pagina& p) { return disegni(p.contenuto, p.altezza).rettangoli; });
}

QList<QList<QRectF>> TrattiPdf(const QByteArray& pdf)
{
    return perPagina(pdf, [](const Pagina& p) { return disegni(p.contenuto, p.altezza).tratti; });
}

// Points become millimetres: a 72-point side is 25.4 mm.
QList<QSizeF> FogliPdf(const QByteArray& pdf)
{
    return perPagina(pdf, [](const Pagina& p) { return QSizeF(p.larghezza, p.altezza) * (25.4 / 72.0); });
}

namespace {

// glyph code -> text, from a ToUnicode CMap
using MappaGlifi = QHash<int, QString>;

// Each group of four hex digits is one UTF-16 code unit, so "0041" gives one character; a trailing
// group shorter than four is ignored.
QString daEsadecimale(const QByteArray& h)
{
    QString s;
    for (qsizetype i = 0; i + 4 <= h.size(); i += 4)
        s += QChar(static_cast<char16_t>(h.mid(i, 4).toInt(nullptr, 16)));
    return s;
}

// Walks the CMap's hex strings, brackets and bfchar/bfrange keywords with a small state machine;
// hex values outside those sections are ignored.
MappaGlifi leggiCMap(const QByteArray& cmap)
{
    MappaGlifi m;
    static const QRegularExpression esa(QStringLiteral("<([0-9A-Fa-f]+)>|\\[|\\]|beginbfchar|endbfchar|beginbfrange|endbfrange"));
    enum { Fuori, Car, Intervallo } stato = Fuori;
    QList<QByteArray> parti;
    bool inLista = false;
    QList<QByteArray> lista;
    auto it = esa.globalMatch(QString::fromLatin1(cmap));
    while (it.hasNext()) {
        const auto mt = it.next();
        const QString t = mt.captured(0);
        if (t == QLatin1String("beginbfchar")) { stato = Car; parti.clear(); continue; }
        if (t == QLatin1String("beginbfrange")) { stato = Intervallo; parti.clear(); continue; }
        if (t.startsWith(QLatin1String("end"))) { stato = Fuori; continue; }
        if (stato == Fuori)
            continue;
        if (t == QLatin1String("[")) { inLista = true; lista.clear(); continue; }
        if (t == QLatin1String("]")) {
            inLista = false;
            // In the array form the range start is parti[0]; the first element maps to it, the
            // next to start plus one, and so on, the range end being unused.
            const int da = parti.value(0).toInt(nullptr, 16);
            for (qsizetype i = 0; i < lista.size(); ++i)
                m.insert(da + static_cast<int>(i), daEsadecimale(lista[i]));
            parti.clear();
            continue;
        }
        const QByteArray h = mt.captured(1).toLatin1();
        if (inLista) { lista << h; continue; }
        parti << h;
        // A bfchar pair maps one code to the decoded text of the second string.
        if (stato == Car && parti.size() == 2) {
            m.insert(parti[0].toInt(nullptr, 16), daEsadecimale(parti[1]));
            parti.clear();
        } else if (stato == Intervallo && parti.size() == 3) {
            const int da = parti[0].toInt(nullptr, 16), a = parti[1].toInt(nullptr, 16);
            const int base = parti[2].toInt(nullptr, 16);
            for (int g = da; g <= a; ++g)
                m.insert(g, QString(QChar(static_cast<char16_t>(base + g - da))));
            parti.clear();
        }
    }
    return m;
}

struct Segmento {
    QPointF punto;   // PDF user space, y up
    // x, in user space, where the last Tj of the segment started.
    double ultimo = 0;
    QString font;
    double corpo = 0;
    // Size from Tf, before the text and current matrices scale it.
    double punti = 0;   // the size drawn, in points
    QString testo;
};

// One segment per BT..ET block; hex strings and names are remembered until an operator uses them
// and do not clear the operands, so "/F1 12 Tf" reaches Tf with both.
QList<Segmento> segmenti(const QByteArray& contenuto, const QHash<QString, MappaGlifi>& fonts)
{
    QList<Segmento> r;
    QList<double> operandi;
    QByteArray esa;
    QString nome, font;
    double corpo = 0;
    QTransform ctm, tlm;
    QStack<QTransform> pila;
    Segmento corrente;
    bool inTesto = false;
    const auto parole = contenuto.simplified().split(' ');
    for (const QByteArray& p : parole) {
        bool numero = false;
        const double v = p.toDouble(&numero);
        if (numero) {
            operandi << v;
            continue;
        }
        // "<<" opens a dictionary rather than a hex string; only the last hex string is kept.
        if (p.startsWith('<') && p.endsWith('>') && !p.startsWith("<<")) {
            esa = p.mid(1, p.size() - 2);
            continue;
        }
        if (p.startsWith('/')) {
            nome = QString::fromLatin1(p.mid(1));
            continue;
        }
        if (p == "q") {
            pila.push(ctm);
        } else if (p == "Q") {
            if (!pila.isEmpty())
                ctm = pila.pop();
        } else if (p == "cm" && operandi.size() >= 6) {
            const auto o = operandi.mid(operandi.size() - 6);
            ctm = QTransform(o[0], o[1], o[2], o[3], o[4], o[5]) * ctm;
        } else if (p == "BT") {
            inTesto = true;
            tlm = QTransform();
            corrente = Segmento();
        } else if (p == "ET") {
            // An empty block adds nothing, and a BT without ET never adds its segment.
            if (!corrente.testo.isEmpty())
                r << corrente;
            inTesto = false;
        } else if (p == "Tf" && !operandi.isEmpty()) {
            font = nome;
            corpo = operandi.last();
        } else if (p == "Tm" && operandi.size() >= 6) {
            const auto o = operandi.mid(operandi.size() - 6);
            tlm = QTransform(o[0], o[1], o[2], o[3], o[4], o[5]);
        } else if (p == "Td" && operandi.size() >= 2) {
            // Td moves the text matrix by premultiplying a translation.
            tlm = QTransform::fromTranslate(operandi[operandi.size() - 2], operandi.last()) * tlm;
        } else if (p == "Tj" && inTesto) {
            const MappaGlifi& m = fonts.value(font);
            QString t;
            // Codes are read two bytes at a time; a code missing from the map, or a font with no
            // map at all, gives "?".
            for (qsizetype i = 0; i + 4 <= esa.size(); i += 4)
                t += m.value(esa.mid(i, 4).toInt(nullptr, 16), QStringLiteral("?"));
            // Updated on every Tj to where that run starts, since glyph advances are not tracked.
            corrente.ultimo = (tlm * ctm).map(QPointF(0, 0)).x();
            t.replace(u'\t', u' ');   // a tab and a space share the blank glyph
            // Only the first run of the block fixes position, font and sizes.
            if (corrente.testo.isEmpty()) {
                corrente.punto = (tlm * ctm).map(QPointF(0, 0));
                corrente.font = font;
                corrente.corpo = corpo;
                // Tf size 1 under Tm 10 0 0 10 gives determinant 100, root 10, so 10 points drawn.
                corrente.punti = corpo * std::sqrt(std::abs((tlm * ctm).determinant()));
            }
            corrente.testo += t;
        }
        operandi.clear();
    }
    return r;
}

}

// For each page, collects the fonts' ToUnicode maps, decodes its text segments, orders them top to
// bottom and left to right, and joins those on one baseline with the same font and size into a
// single tab-separated line.
QList<QList<TestoPdf>> TestiPdf(const QByteArray& pdf)
{
    QList<QList<TestoPdf>> pagine;
    const QMap<int, Oggetto> tutti = oggetti(pdf);
    static const QRegularExpression risorse(QStringLiteral("/Resources\\s+(\\d+) 0 R"));
    // Only a Font dictionary written inline and with no nested dictionary is matched.
    static const QRegularExpression fontDiz(QStringLiteral("/Font\\s*<<([^>]*)>>"));
    static const QRegularExpression voceFont(QStringLiteral("/(\\S+)\\s+(\\d+) 0 R"));
    static const QRegularExpression toUnicode(QStringLiteral("/ToUnicode\\s+(\\d+) 0 R"));
    QList<Pagina> lette;
    if (!pagineDi(tutti, lette))
        return {};
    for (const Pagina& pg : lette) {
        const QString& dp = pg.dizionario;
        const double altezza = pg.altezza;
        QHash<QString, MappaGlifi> fonts;
        const auto mr = risorse.match(dp);
        // An indirect Resources object is used when referenced; otherwise the fonts are sought in
        // the page dictionary itself.
        const QString dr = mr.hasMatch() ? QString::fromLatin1(tutti.value(mr.captured(1).toInt()).dizionario) : dp;
        const auto mf = fontDiz.match(dr);
        if (mf.hasMatch()) {
            auto it = voceFont.globalMatch(mf.captured(1));
            while (it.hasNext()) {
                const auto v = it.next();
                const QString df = QString::fromLatin1(tutti.value(v.captured(2).toInt()).dizionario);
                const auto mu = toUnicode.match(df);
                // Fonts without a ToUnicode map stay out of the hash.
                if (mu.hasMatch())
                    fonts.insert(v.captured(1), leggiCMap(decomprimi(tutti.value(mu.captured(1).toInt()))));
            }
        }
        QList<Segmento> s = segmenti(pg.contenuto, fonts);
        // Baselines within 0.01 point count as the same, higher y first since PDF's y grows
        // upward; stable_sort keeps drawing order for equal keys.
        std::stable_sort(s.begin(), s.end(), [](const Segmento& a, const Segmento& b) {
            if (qAbs(a.punto.y() - b.punto.y()) > 0.01)
                return a.punto.y() > b.punto.y();
            return a.punto.x() < b.punto.x();
        });
        QList<TestoPdf> righe;
        const Segmento* prima = nullptr;
        for (const Segmento& g : s) {
            // Two segments at y 700 with x 100 and x 50 in the same font become one line, text at
            // x 50 first, the two joined by a tab.
            if (prima && qAbs(prima->punto.y() - g.punto.y()) <= 0.01 && prima->font == g.font
                && prima->corpo == g.corpo) {
                righe.last().testo += u'\t' + g.testo;
                // The joined line keeps the first segment's position; only the last run's x
                // changes.
                righe.last().ultimoMm = g.ultimo * 25.4 / 72.0;
            } else {
                const double mm = 25.4 / 72.0;
                righe.append({QPointF(g.punto.x() * mm, (altezza - g.punto.y()) * mm), g.testo, g.ultimo * mm, g.punti});
            }
            prima = &g;
        }
        pagine << righe;
    }
    return pagine;
}
