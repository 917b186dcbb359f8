/*
 * Lets the user reorder the forecast numbers held by the dialog's OrdinePronostico.
 * EtichetteOrdine paints the numbers as labels in rows of ten and turns a left-button drag into
 * signals: sopra while moving and rilascia when dropped on a label. The dialog answers a drop with
 * scambia and a repaint, and shows the dragged label in l1 while the pointer is over a label. The
 * order is loaded once at construction and written back in done().
 */
#include "frmOrdinaPronostico.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "Corpo.h"
#include "Finestre.h"

namespace {
QColor rgb(uint32_t c) { return QColor::fromRgb(c); }
}

EtichetteOrdine::EtichetteOrdine(OrdinePronostico& ordine, QWidget* parent)
    : QWidget(parent), m_ordine(ordine)
{
    setObjectName(QStringLiteral("labPronosticoOrdinato"));
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

QSize EtichetteOrdine::sizeHint() const
{
    // Ten cells across and nine rows, each 30×24 with a 2 px gap, gives 320×234, enough for 90
    // labels.
    return {PER_RIGA * (m_cella.width() + 2), 9 * (m_cella.height() + 2)};
}

QRect EtichetteOrdine::rettangoloCella(int i) const
{
    // Cell i sits at column i%10 and row i/10, one pixel in. For example, i 23 lands at (97, 53).
    return {(i % PER_RIGA) * (m_cella.width() + 2) + 1, (i / PER_RIGA) * (m_cella.height() + 2) + 1,
            m_cella.width(), m_cella.height()};
}

int EtichetteOrdine::cellaA(const QPoint& p) const
{
    // Only the shown labels are tested, so a point in a gap or past the last label gives -1.
    for (int i = 0; i < m_ordine.quanti(); ++i)
        if (rettangoloCella(i).contains(p))
            return i;
    return -1;
}

QString EtichetteOrdine::caption(int i) const
{
    // Two digits, zero-padded: 7 is drawn as "07".
    return QStringLiteral("%1").arg(m_ordine.numero(i), 2, 10, QLatin1Char('0'));
}

void EtichetteOrdine::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < m_ordine.quanti(); ++i) {
        const QRect r = rettangoloCella(i);
        p.fillRect(r, rgb(OrdinePronostico::SFONDO));
        p.setPen(rgb(m_ordine.colore(i)));
        p.drawText(r, Qt::AlignCenter, caption(i));
    }
}

void EtichetteOrdine::mousePressEvent(QMouseEvent* e)
{
    // A press of another button, or a press away from a label, leaves no drag in progress.
    m_trascinata = e->button() == Qt::LeftButton ? cellaA(e->position().toPoint()) : -1;
    if (m_trascinata >= 0)
        setCursor(Qt::DragMoveCursor);
}

void EtichetteOrdine::mouseMoveEvent(QMouseEvent* e)
{
    if (m_trascinata >= 0)
        emit sopra(m_trascinata, cellaA(e->position().toPoint()));
}

void EtichetteOrdine::mouseReleaseEvent(QMouseEvent* e)
{
    // A release of another button during a drag is ignored, and the drag goes on.
    if (m_trascinata < 0 || e->button() != Qt::LeftButton)
        return;
    const int da = m_trascinata;
    m_trascinata = -1;
    unsetCursor();
    const int su = cellaA(e->position().toPoint());
    // A drop outside any label swaps nothing. The sopra(da, -1) signal only clears l1.
    if (su >= 0)
        emit rilascia(da, su);
    else
        emit sopra(da, -1);
}

frmOrdinaPronostico::frmOrdinaPronostico(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrdinaPronostico"));
    setWindowTitle(QStringLiteral("Ordine Pronostico"));
    setModal(true);

    titleOrdinePronostico = Etichetta("titleOrdinePronostico", QStringLiteral("Trascina i numeri per cambiargli posto"), this);
    frameOrdinePronostico = new QFrame(this);
    frameOrdinePronostico->setObjectName(QStringLiteral("frameOrdinePronostico"));
    frameOrdinePronostico->setFrameShape(QFrame::StyledPanel);
    labPronosticoOrdinato = new EtichetteOrdine(m_ordine, frameOrdinePronostico);
    auto* lf = new QVBoxLayout(frameOrdinePronostico);
    lf->addWidget(labPronosticoOrdinato);
    l1 = Etichetta("l1", QString(), this);
    l1->setMinimumWidth(30);
    cmdPronosticoRnd = new QPushButton(QStringLiteral("&Rnd"), this);
    cmdPronosticoRnd->setObjectName(QStringLiteral("cmdPronosticoRnd"));
    cmdPronosticoRnd->setToolTip(QStringLiteral("Ordina il pronostico in modo casuale"));
    cmdPronosticoRnd->setAutoDefault(false);
    cmdPronosticoRnd->hide();

    auto* basso = new QHBoxLayout;
    basso->addWidget(l1);
    basso->addStretch();
    basso->addWidget(cmdPronosticoRnd);
    auto* l = new QVBoxLayout(this);
    l->addWidget(titleOrdinePronostico);
    l->addWidget(frameOrdinePronostico);
    l->addLayout(basso);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdPronosticoRnd, &QPushButton::clicked, this, &frmOrdinaPronostico::PronosticoCasuale);
    connect(labPronosticoOrdinato, &EtichetteOrdine::rilascia, this,
            &frmOrdinaPronostico::labPronosticoOrdinato_DragDrop);
    connect(labPronosticoOrdinato, &EtichetteOrdine::sopra, this, [this](int da, int sotto) {
        // While the pointer is over a label, l1 shows the caption of the label being dragged. Over
        // a gap, l1 is empty.
        l1->setText(sotto >= 0 ? labPronosticoOrdinato->caption(da) : QString());
    });

    // the load
    MostraPronostico();
    l1->clear();
    cmdPronosticoRnd->show();
    adjustSize();
    CentraForm(this);
}

void frmOrdinaPronostico::MostraPronostico()
{
    m_ordine.carica();
    // A disabled frame passes no mouse events to the labels, so nothing can be dragged while
    // guiBloccata is nonzero.
    frameOrdinePronostico->setEnabled(guiBloccata == 0);
    labPronosticoOrdinato->update();
}

void frmOrdinaPronostico::labPronosticoOrdinato_DragDrop(int Source, int Index)
{
    // When scambia refuses the swap, l1 keeps its text and nothing is repainted.
    if (m_ordine.scambia(Source, Index)) {
        l1->clear();
        labPronosticoOrdinato->update();
    }
}

void frmOrdinaPronostico::PronosticoCasuale()
{
    m_ordine.casuale();
    labPronosticoOrdinato->update();
}

// Accept, reject and Escape all end in done(), so every exit writes the order.
void frmOrdinaPronostico::done(int r)
{
    // every way out writes the order back
    m_ordine.scrivi();
    QDialog::done(r);
}
