#pragma once
#include <QByteArray>
#include <QList>
#include <QRectF>

// Just enough of PDF to find the boxes a page draws: per page, in page
// order, each rectangle path with whether it was filled, in millimetres from
// the top-left corner of the page. Only what the program's own files use.
struct RettangoloPdf {
    QRectF mm;
    bool pieno = false;
};

// Empty when the file does not parse.
QList<QList<RettangoloPdf>> RettangoliPdf(const QByteArray& pdf);
