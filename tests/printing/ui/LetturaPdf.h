#pragma once
#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

// Just enough of PDF to find the boxes a page draws: per page, in page
// order, each rectangle path with whether it was filled, in millimetres from
// the top-left corner of the page. Only what the program's own files use.
struct RettangoloPdf {
    QRectF mm;
    bool pieno = false;
};

// Empty when the file does not parse.
QList<QList<RettangoloPdf>> RettangoliPdf(const QByteArray& pdf);

// The lines of text a page shows, in page order, each from the start of its
// first glyph's baseline in millimetres from the top-left corner, top to
// bottom and left to right. Parts of one line in one font that a tab split
// are joined by a tab. Only the fonts Qt writes (two-byte glyphs mapped back
// by their ToUnicode table).
struct TestoPdf {
    QPointF mm;
    QString testo;
    double ultimoMm = 0;   // where the last glyph starts
    double punti = 0;      // the size it is drawn at
};
QList<QList<TestoPdf>> TestiPdf(const QByteArray& pdf);

// Per page, the box of every path it fills or strokes (pictures, boxes,
// rules), a stroke's half width included, in millimetres from the top-left
// corner of the page.
QList<QList<QRectF>> TrattiPdf(const QByteArray& pdf);

// Per page, the size of its paper in millimetres.
QList<QSizeF> FogliPdf(const QByteArray& pdf);
