/*
 * Paints a whole array of cells in one widget and maps between index and position. Cell i sits at
 * row (i-primo)/perRiga and column (i-primo)%perRiga, with a 1-pixel margin around and between
 * cells. Each setter changes one Cella and repaints only its rectangle. A left press starts a drag
 * in which the pressed grid tracks the pointer over any grid in the same window. It sends Entra
 * and Sopra notifications to the grid under the pointer, whose RegolaTrascinamento decides whether
 * to emit inverti. Tool tips come from the cell under the pointer.
 */
#include "GrigliaCelle.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace {
constexpr int MARGINE = 1;
const QColor BIANCO(255, 255, 255);
const QColor NERO(0, 0, 0);
const QColor GRIGIO_FUORI(224, 224, 224);
}

GrigliaCelle::GrigliaCelle(const QString& nome, int primo, int ultimo, int perRiga, QWidget* parent)
    : QWidget(parent), m_primo(primo), m_perRiga(perRiga > 0 ? perRiga : 1)
{
    setObjectName(nome);
    // An inverted range gives no cells; primo 0 and ultimo 89 give 90.
    m_celle.resize(static_cast<size_t>(ultimo >= primo ? ultimo - primo + 1 : 0));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void GrigliaCelle::impostaColoriSelezione(const QColor& sfondo, const QColor& testo)
{
    m_selSfondo = sfondo;
    m_selTesto = testo;
    update();
}

void GrigliaCelle::impostaColoriIniziali(const QColor& sfondo, const QColor& testo)
{
    m_iniSfondo = sfondo;
    m_iniTesto = testo;
    update();
}

void GrigliaCelle::impostaDimensioneCella(const QSize& dim)
{
    m_dimCella = dim;
    updateGeometry();
    update();
}

void GrigliaCelle::impostaSelezionata(int i, bool sel)
{
    if (!valido(i))
        return;
    Cella& c = cella(i);
    c.selezionata = sel;
    // cambiata is set even when sel is unchanged, so the first call of any kind moves the cell
    // from the initial colours to the plain ones.
    c.cambiata = true;
    update(rettangoloCella(i));
}

void GrigliaCelle::impostaVisibile(int i, bool vis)
{
    if (!valido(i))
        return;
    cella(i).visibile = vis;
    // The size hint drops trailing hidden cells, so the layout must be told to ask again.
    updateGeometry();
    update(rettangoloCella(i));
}

void GrigliaCelle::impostaFuoriPronostico(int i, bool fuori)
{
    if (!valido(i))
        return;
    cella(i).fuori = fuori;
    update(rettangoloCella(i));
}

void GrigliaCelle::impostaCaption(int i, const QString& testo)
{
    if (!valido(i))
        return;
    cella(i).caption = testo;
    update(rettangoloCella(i));
}

void GrigliaCelle::impostaToolTip(int i, const QString& testo)
{
    if (valido(i))
        cella(i).toolTip = testo;
}

QColor GrigliaCelle::sfondo(int i) const
{
    const Cella& c = cella(i);
    if (c.selezionata)
        return m_selSfondo;
    // Selected colours win; otherwise white once changed, else the initial background.
    return c.cambiata ? BIANCO : m_iniSfondo;
}

QColor GrigliaCelle::coloreTesto(int i) const
{
    const Cella& c = cella(i);
    if (c.selezionata)
        return m_selTesto;
    // The out-of-forecast grey applies only to unselected cells and takes precedence over the
    // changed or initial text colour.
    if (c.fuori)
        return GRIGIO_FUORI;
    return c.cambiata ? NERO : m_iniTesto;
}

QRect GrigliaCelle::rettangoloCella(int i) const
{
    // Example: primo 1, perRiga 13, cell 15 gives pos 14, row 1, column 1. With 30x24 cells the
    // rectangle starts at (1+31, 1+25) = (32, 26).
    const int pos = i - m_primo;
    const int riga = pos / m_perRiga;
    const int col = pos % m_perRiga;
    return QRect(MARGINE + col * (m_dimCella.width() + MARGINE),
                 MARGINE + riga * (m_dimCella.height() + MARGINE),
                 m_dimCella.width(), m_dimCella.height());
}

int GrigliaCelle::cellaA(const QPoint& p) const
{
    const int passoX = m_dimCella.width() + MARGINE;
    const int passoY = m_dimCella.height() + MARGINE;
    const int x = p.x() - MARGINE;
    const int y = p.y() - MARGINE;
    // Points on a margin give -1. With 30-wide cells the step is 31, so local x 31 gives x 30, and
    // 30 % 31 = 30 is not inside a cell.
    if (x < 0 || y < 0 || x % passoX >= m_dimCella.width() || y % passoY >= m_dimCella.height())
        return -1;
    const int col = x / passoX;
    // Points to the right of the last column are rejected rather than wrapping onto the next row.
    if (col >= m_perRiga)
        return -1;
    const int i = m_primo + (y / passoY) * m_perRiga + col;
    // Hidden cells, and slots past the last cell in a partial row, give -1. They are then neither
    // dragged over nor given a tool tip.
    return valido(i) && cella(i).visibile ? i : -1;
}

QSize GrigliaCelle::sizeHint() const
{
    // rows wholly hidden take no room
    int n = static_cast<int>(m_celle.size());
    // Only trailing hidden cells are trimmed, and at least one always counts. For example, cells
    // 1..25 at 13 per row with 11..25 hidden give n = 10 and one row.
    while (n > 1 && !m_celle[static_cast<size_t>(n - 1)].visibile)
        --n;
    const int tutte = static_cast<int>(m_celle.size());
    // The width counts every column of the first row, even when trailing cells are hidden, so
    // hiding cells never narrows the widget.
    const int colonne = tutte < m_perRiga ? tutte : m_perRiga;
    const int righe = (n + m_perRiga - 1) / m_perRiga;
    return QSize(MARGINE + colonne * (m_dimCella.width() + MARGINE),
                 MARGINE + righe * (m_dimCella.height() + MARGINE));
}

void GrigliaCelle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QFont normale = font();
    QFont corsivo = font();
    corsivo.setItalic(true);
    // the look does not change while the frame is disabled: a locked system
    // still shows its conditions
    for (int i = m_primo; i <= ultimoIndice(); ++i) {
        const Cella& c = cella(i);
        if (!c.visibile)
            continue;
        const QRect r = rettangoloCella(i);
        p.fillRect(r, sfondo(i));
        p.setPen(NERO);
        // The border is shrunk by one pixel so its right and bottom edges stay inside the cell.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setPen(coloreTesto(i));
        p.setFont(c.fuori ? corsivo : normale);
        p.drawText(r, Qt::AlignCenter, c.caption);
    }
}

void GrigliaCelle::notificaTrascinamento(int indice, int stato)
{
    // The drag rule gets the index and the kind of event; only when it says so is inverti emitted,
    // and the window's handler makes the change.
    if (m_regola.notifica(indice, stato))
        emit inverti(indice);
}

void GrigliaCelle::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const int i = cellaA(e->position().toPoint());
    if (i < 0)
        return;
    // The pressed cell is recorded as the one under the pointer, so staying on it reports Sopra
    // rather than entering it again.
    m_trascina = true;
    m_sotto = this;
    m_cellaSotto = i;
    notificaTrascinamento(i, RegolaTrascinamento::Entra);
}

void GrigliaCelle::seguiPuntatore(const QPoint& puntoLocale)
{
    // The hit-test goes through the window because Qt keeps sending moves to the pressed widget.
    // Walking up the parents from the widget at the point finds the grid under it, if any, and
    // stops at the window.
    QWidget* finestra = window();
    const QPoint pf = mapTo(finestra, puntoLocale);
    GrigliaCelle* g = nullptr;
    for (QWidget* w = finestra->childAt(pf); w; w = w->parentWidget()) {
        if ((g = qobject_cast<GrigliaCelle*>(w)))
            break;
        if (w == finestra)
            break;
    }
    int i = -1;
    // Disabled or hidden grids take no part, so a drag started elsewhere cannot flip the cells of
    // a disabled grid.
    if (g && g->isEnabled() && g->isVisible())
        i = g->cellaA(g->mapFrom(finestra, pf));
    // Leaving all cells clears the record, so coming back to the same cell counts as entering it
    // again.
    if (i < 0) {
        m_sotto = nullptr;
        m_cellaSotto = -1;
        return;
    }
    // The same grid and cell reports Sopra; a different grid or cell reports Entra to the new
    // grid.
    if (g == m_sotto && i == m_cellaSotto) {
        g->notificaTrascinamento(i, RegolaTrascinamento::Sopra);
        return;
    }
    m_sotto = g;
    m_cellaSotto = i;
    g->notificaTrascinamento(i, RegolaTrascinamento::Entra);
}

void GrigliaCelle::mouseMoveEvent(QMouseEvent* e)
{
    // Moves count only while a press on a cell of this grid started the drag and the left button
    // is still down.
    if (m_trascina && (e->buttons() & Qt::LeftButton))
        seguiPuntatore(e->position().toPoint());
}

void GrigliaCelle::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        // Only the left button's release ends the drag.
        m_trascina = false;
        m_sotto = nullptr;
        m_cellaSotto = -1;
    }
}

bool GrigliaCelle::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* h = static_cast<QHelpEvent*>(e);
        const int i = cellaA(h->pos());
        if (i >= 0 && !cella(i).toolTip.isEmpty())
            QToolTip::showText(h->globalPos(), cella(i).toolTip, this, rettangoloCella(i));
        else
            QToolTip::hideText();
        // The event is consumed either way, so the base class never shows a tip of its own. The
        // cell rectangle makes the tip go away once the pointer leaves that cell.
        return true;
    }
    return QWidget::event(e);
}
