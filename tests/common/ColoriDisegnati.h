#pragma once
// What an option or check box really shows once the running style has
// painted it: a palette that the style ignores must not pass for a mark.
#include <QAbstractButton>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

// The colour most of the painted pixels have: the background.
inline QColor sfondoDisegnato(QAbstractButton* b)
{
    const QImage img = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> conta;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            ++conta[img.pixel(x, y)];
    QRgb meglio = 0;
    int volte = -1;
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        if (it.value() > volte) {
            meglio = it.key();
            volte = it.value();
        }
    return QColor(meglio);
}

// The darkest pixel of the caption (right of the indicator of an option or
// check box; a push button has none): the text colour where the glyphs are
// solid.
inline QColor testoDisegnato(QAbstractButton* b)
{
    QStyleOptionButton opzione;
    opzione.initFrom(b);
    int inizio = 0;
    if (qobject_cast<QCheckBox*>(b))
        inizio = b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opzione, b).right() + 2;
    else if (qobject_cast<QRadioButton*>(b))
        inizio = b->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opzione, b).right() + 2;
    const QImage img = b->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QColor piuScuro(Qt::white);
    // the edges hold the border and the focus frame
    constexpr int BORDO = 3;
    for (int y = BORDO; y < img.height() - BORDO; ++y)
        for (int x = std::max(inizio, BORDO); x < img.width() - BORDO; ++x) {
            const QColor c(img.pixel(x, y));
            if (c.lightness() < piuScuro.lightness())
                piuScuro = c;
        }
    return piuScuro;
}
