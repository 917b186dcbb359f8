/*
 * Dialog that shows the columns of the current system as ten text rows per panel, with six buttons
 * to move between panels. m_pannelli is built from Sistema.NumeroColonne and holds the current
 * panel number. Every move first changes m_pannelli and then calls MostraPannello. MostraPannello
 * refills all ten rows through Pannelli::TestoRiga from Colonne, LunghezzaColonna and the panel
 * number, and shows that number in labNscheda.
 */
#include "frmVisualizza.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Corpo.h"
#include "Finestre.h"
#include "PassoDaTastiera.h"
#include "TranslateForm.h"

frmVisualizza::frmVisualizza(QWidget* parent)
    : QDialog(parent)
    , m_pannelli(Sistema.NumeroColonne)
{
    setObjectName(QStringLiteral("frmVisualizza"));
    setWindowTitle(QStringLiteral(" Visualizza"));
    // Removes the context-help button from the title bar.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // A fixed-width font makes every character the same width, so characters at the same position
    // in different rows line up.
    QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fisso.setPointSizeF(fisso.pointSizeF() * 1.15);
    auto* righe = new QVBoxLayout;
    righe->setSpacing(3);
    for (int r = 0; r < 10; ++r) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("labVisualizza"));
        // Each row label stores its row index, 0 to 9, in the PROPRIETA_INDICE property.
        l->setProperty(PROPRIETA_INDICE, r);
        l->setTextFormat(Qt::PlainText);
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(fisso);
        // The minimum height is one line of the fixed font plus 8 pixels for the sunken frame.
        l->setMinimumHeight(QFontMetrics(fisso).height() + 8);
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        labVisualizza[r] = l;
        righe->addWidget(l);
    }

    lblPannello = new QLabel(QStringLiteral("* Pannello n."), this);
    lblPannello->setObjectName(QStringLiteral("lblPannello"));
    labNscheda = new QLabel(this);
    labNscheda->setObjectName(QStringLiteral("labNscheda"));
    labNscheda->setAlignment(Qt::AlignCenter);
    labNscheda->setFrameShape(QFrame::StyledPanel);
    labNscheda->setFrameShadow(QFrame::Sunken);
    labNscheda->setAutoFillBackground(true);
    labNscheda->setStyleSheet(QStringLiteral("background: white;"));
    // The minimum width is the width of seven zeros in the dialog font, so panel numbers of up to
    // seven digits fit.
    labNscheda->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    lblInfo = new QLabel(QStringLiteral("* 1 Pannello = 10 Colonne"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setStyleSheet(QStringLiteral("color: #0000FF;"));
    for (QLabel* l : {lblPannello, labNscheda, lblInfo})
        l->setTextFormat(Qt::PlainText);

    auto pulsante = [this](const char* nome, const char* testo) {
        auto* b = new QPushButton(QString::fromUtf8(testo), this);
        b->setObjectName(QLatin1String(nome));
        // With autoDefault off, pressing Enter does not trigger whichever button has focus.
        b->setAutoDefault(false);
        return b;
    };
    cmdBOTTOM = pulsante("cmdBOTTOM", "Primo Pannello");
    cmdPrev2 = pulsante("cmdPrev2", "Indietro di 10 pannelli");
    cmdPrev1 = pulsante("cmdPrev1", "Indietro di 1 pannello");
    cmdNext1 = pulsante("cmdNext1", "Avanti di 1 pannello");
    cmdNext2 = pulsante("cmdNext2", "Avanti di 10 pannelli");
    cmdTOP = pulsante("cmdTOP", "Ultimo Pannello");
    connect(cmdNext1, &QPushButton::clicked, this, [this] { PannelloSuccessivo(1); });
    connect(cmdNext2, &QPushButton::clicked, this, [this] { PannelloSuccessivo(10); });
    connect(cmdPrev1, &QPushButton::clicked, this, [this] { PannelloPrecedente(1); });
    connect(cmdPrev2, &QPushButton::clicked, this, [this] { PannelloPrecedente(10); });
    connect(cmdBOTTOM, &QPushButton::clicked, this, [this] {
        m_pannelli.vaiAlPrimo();
        MostraPannello(m_pannelli.corrente());
    });
    connect(cmdTOP, &QPushButton::clicked, this, [this] {
        m_pannelli.vaiAllUltimo();
        MostraPannello(m_pannelli.corrente());
    });
    // Only the four step buttons are passed, in order back 10, back 1, forward 1, forward 10. The
    // first-panel and last-panel buttons are left out.
    new PassoDaTastiera(this, {cmdPrev2, cmdPrev1, cmdNext1, cmdNext2});

    auto* numero = new QHBoxLayout;
    numero->addWidget(lblPannello);
    numero->addWidget(labNscheda);
    numero->addStretch();
    numero->addWidget(lblInfo);

    // The top row holds the buttons that go backwards and the bottom row the buttons that go
    // forwards.
    auto* comandi = new QGridLayout;
    comandi->addWidget(cmdBOTTOM, 0, 0);
    comandi->addWidget(cmdPrev2, 0, 1);
    comandi->addWidget(cmdPrev1, 0, 2);
    comandi->addWidget(cmdNext1, 1, 0);
    comandi->addWidget(cmdNext2, 1, 1);
    comandi->addWidget(cmdTOP, 1, 2);

    auto* v = new QVBoxLayout(this);
    // The stretch factor of 1 gives the ten rows all of the extra height when the dialog grows.
    v->addLayout(righe, 1);
    v->addLayout(numero);
    v->addLayout(comandi);
    resize(560, 520);

    // Centring follows resize, so the 560 by 520 size is the one that gets centred.
    CentraForm(this);
    TranslateForm(this);
    MostraPannello(m_pannelli.corrente());
}

// Moves n panels forward through m_pannelli, then redraws whatever panel it reports as current.
void frmVisualizza::PannelloSuccessivo(int n)
{
    m_pannelli.successivo(n);
    MostraPannello(m_pannelli.corrente());
}

void frmVisualizza::PannelloPrecedente(int n)
{
    m_pannelli.precedente(n);
    MostraPannello(m_pannelli.corrente());
}

// Rows 0 to 9 of panel p are each rendered on their own, so all ten labels are rewritten on every
// move.
void frmVisualizza::MostraPannello(int p)
{
    for (int r = 0; r < 10; ++r)
        labVisualizza[r]->setText(Pannelli::TestoRiga(Colonne, Sistema.NumeroColonne, LunghezzaColonna, p, r));
    labNscheda->setText(QString::number(p));
}
