/*
 * Paints the 90 numbers as rounded cells on a 10 by 9 grid that scales with the widget, and turns
 * mouse presses and drags into cellaToccata signals carrying the cell index. rettangoloCella is
 * the geometry source: painting, the hit test in cellaAl, tool tip areas and the digit size in
 * carattereCella all derive from it. A cell's look comes from the shared grigliaNumeri entry at
 * its index, read on each paint; this widget never writes that entry, so a change there shows only
 * at the next repaint. Captions and tool tips are kept per index, and indices outside 0..89 are
 * ignored.
 */
#include "GrigliaNumeri.h"

#include <QFontMetrics>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "Corpo.h"

namespace {
constexpr int COLONNE = 10;
constexpr int RIGHE = 9;
const QColor ARANCIO(0xFF, 0x80, 0x00);
}

GrigliaNumeri::GrigliaNumeri(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("grnum"));
    for (int i = 0; i < 90; ++i)
        m_caption[i] = QString::number(i + 1).rightJustified(2, u'0');
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void GrigliaNumeri::impostaCaption(int indice, const QString& testo)
{
    if (indice < 0 || indice >= 90)
        return;
    m_caption[indice] = testo;
    // Only that cell's rectangle is repainted.
    update(rettangoloCella(indice));
}

void GrigliaNumeri::impostaToolTip(int indice, const QString& testo)
{
    if (indice >= 0 && indice < 90)
        m_toolTip[indice] = testo;
}

QString GrigliaNumeri::caption(int indice) const
{
    return (indice >= 0 && indice < 90) ? m_caption[indice] : QString();
}

QRect GrigliaNumeri::rettangoloCella(int indice) const
{
    if (indice < 0 || indice >= 90)
        return {};
    // At the size hint, 460 x 378, the pitch is 46 x 42 and a cell 39.6 x 38.1, so cell 0 starts
    // at about (3.2, 2.0); toAlignedRect grows it to whole pixels and the -1 keeps right and
    // bottom inside it.
    const double passoX = width() / double(COLONNE);
    const double passoY = height() / double(RIGHE);
    // cells of 465 x 435 on a pitch of 540 x 480, as designed
    const double w = passoX * 465.0 / 540.0;
    const double h = passoY * 435.0 / 480.0;
    const double x = (indice % COLONNE) * passoX + (passoX - w) / 2.0;
    const double y = (indice / COLONNE) * passoY + (passoY - h) / 2.0;
    return QRectF(x, y, w, h).toAlignedRect().adjusted(0, 0, -1, -1);
}

int GrigliaNumeri::cellaAl(const QPoint& p) const
{
    if (width() <= 0 || height() <= 0 || p.x() < 0 || p.y() < 0)
        return -1;
    // The column and row come from the proportion of the widget: at width 460 the point x = 100
    // gives column 100 * 10 / 460 = 2.
    const int c = p.x() * COLONNE / width();
    const int r = p.y() * RIGHE / height();
    if (c >= COLONNE || r >= RIGHE)
        return -1;
    const int i = r * COLONNE + c;
    // The slot found may still be a gap between cells, so the point must also fall in the painted
    // cell.
    return rettangoloCella(i).contains(p) ? i : -1;
}

QSize GrigliaNumeri::sizeHint() const
{
    return {COLONNE * 46, RIGHE * 42};
}

QSize GrigliaNumeri::minimumSizeHint() const
{
    return {COLONNE * 28, RIGHE * 24};
}

bool GrigliaNumeri::event(QEvent* e)
{
    // Tool tips are answered per cell, and the event is always consumed so the widget's own tool
    // tip never shows.
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int i = cellaAl(h->pos());
        if (i >= 0 && !m_toolTip[i].isEmpty())
            QToolTip::showText(h->globalPos(), m_toolTip[i], this, rettangoloCella(i));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

QFont GrigliaNumeri::carattereCella(bool grassetto) const
{
    QFont f = font();
    f.setBold(grassetto);
    const QRect cella = rettangoloCella(0);
    // The digits start at 9/20 of the cell height, never under 6 pixels: a 38-pixel cell starts at
    // 17.
    int pixel = std::max(6, cella.height() * 9 / 20);
    f.setPixelSize(pixel);
    // a narrow cell shrinks the digits too: the widest pair stays inside with a margin
    const int spazio = cella.width() * 4 / 5;
    // Shrinks one pixel at a time until "88" fits four fifths of the cell width, stopping at 6.
    while (pixel > 6 && QFontMetrics(f).horizontalAdvance(QStringLiteral("88")) > spazio)
        f.setPixelSize(--pixel);
    return f;
}

void GrigliaNumeri::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFont normale = carattereCella(false);
    const QFont grassetto = carattereCella(true);
    const bool attivo = isEnabled();
    for (int i = 0; i < 90; ++i) {
        const QRect r = rettangoloCella(i);
        // The mark for cell i is the shared grigliaNumeri entry at the same index.
        const bool scelto = grigliaNumeri[i];
        QColor sfondo = scelto ? ARANCIO : QColor(Qt::white);
        QColor testo = scelto ? QColor(Qt::white) : ARANCIO;
        if (!attivo) {
            // a locked forecast stays readable but looks switched off
            sfondo = scelto ? ARANCIO.lighter(125) : QColor(0xF4, 0xF4, 0xF4);
            testo = scelto ? QColor(Qt::white) : QColor(0xC8, 0x90, 0x60);
        }
        // A chosen cell gets a darker orange border; others a light grey one.
        p.setPen(QPen(scelto ? ARANCIO.darker(115) : QColor(0xC0, 0xC0, 0xC0), 1));
        p.setBrush(sfondo);
        const double raggio = std::min(r.width(), r.height()) / 5.0;
        p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), raggio, raggio);
        p.setPen(testo);
        p.setFont(scelto ? grassetto : normale);
        p.drawText(r, Qt::AlignCenter, m_caption[i]);
    }
}

void GrigliaNumeri::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(e);
        return;
    }
    // Dragging starts even on a press in a gap, so cells entered later in the same drag are still
    // reported.
    m_trascina = true;
    m_cellaSotto = cellaAl(e->position().toPoint());
    if (m_cellaSotto >= 0)
        emit cellaToccata(m_cellaSotto);
}

void GrigliaNumeri::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_trascina || !(e->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(e);
        return;
    }
    // a cell toggles each time the pointer enters it, coming back included
    const int c = cellaAl(e->position().toPoint());
    // Moving within one cell reports nothing; passing through a gap sets -1, so coming back into
    // the same cell reports it again.
    if (c == m_cellaSotto)
        return;
    m_cellaSotto = c;
    if (c >= 0)
        emit cellaToccata(c);
}

void GrigliaNumeri::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        m_trascina = false;
        // Cleared so the next press starts a new drag with no cell remembered.
        m_cellaSotto = -1;
    }
    QWidget::mouseReleaseEvent(e);
}
