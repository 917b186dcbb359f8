/*
 * Builds the widgets shared by condition windows: tool buttons with a standard icon, plain centred
 * labels, the paging row and the ID/TOT/ON/OFF counters grid. The builders only create and arrange
 * widgets: each returns a struct of pointers plus a layout that is not yet set on any widget. The
 * caller must place that layout and fill in the value labels and button actions.
 */
#include "ControlliCondizione.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "PassoDaTastiera.h"
#include "TranslateForm.h"

QToolButton* PulsanteCondizione(QWidget* parent, const char* nome, QStyle::StandardPixmap icona,
                                const QString& suggerimento)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(nome));
    // The icon comes from the parent's style, so parent must not be null.
    b->setIcon(parent->style()->standardIcon(icona));
    b->setIconSize(QSize(20, 20));
    b->setToolTip(suggerimento);
    b->setAutoRaise(false);
    return b;
}

QLabel* EtichettaCondizione(QWidget* parent, const char* nome, const QString& testo, bool riquadro)
{
    auto* l = new QLabel(testo, parent);
    l->setObjectName(QLatin1String(nome));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    // Framed labels are the value boxes; PROPRIETA_VALORE marks them apart from the title labels.
    if (riquadro) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setMinimumWidth(64);
        l->setProperty(PROPRIETA_VALORE, true);
    }
    return l;
}

PaginazionePannelli CreaPaginazione(QWidget* finestra)
{
    PaginazionePannelli p;
    p.cmdBOTTOM = PulsanteCondizione(finestra, "cmdBOTTOM", QStyle::SP_MediaSkipBackward, QStringLiteral("Primo Pannello"));
    p.cmdPrev2 = PulsanteCondizione(finestra, "cmdPrev2", QStyle::SP_MediaSeekBackward, QStringLiteral("Indietro di 10 pannelli"));
    p.cmdPrev1 = PulsanteCondizione(finestra, "cmdPrev1", QStyle::SP_ArrowLeft, QStringLiteral("Indietro di 1 pannello"));
    p.cmdNext1 = PulsanteCondizione(finestra, "cmdNext1", QStyle::SP_ArrowRight, QStringLiteral("Avanti di 1 pannello"));
    p.cmdNext2 = PulsanteCondizione(finestra, "cmdNext2", QStyle::SP_MediaSeekForward, QStringLiteral("Avanti di 10 pannelli"));
    p.cmdTOP = PulsanteCondizione(finestra, "cmdTOP", QStyle::SP_MediaSkipForward, QStringLiteral("Ultimo Pannello"));
    // The layout is parented nowhere; the caller has to add it to a layout of its own.
    p.riga = new QHBoxLayout;
    for (QToolButton* b : {p.cmdBOTTOM, p.cmdPrev2, p.cmdPrev1})
        p.riga->addWidget(b);
    // The stretch pushes the backward buttons to the left and the forward ones to the right.
    p.riga->addStretch();
    for (QToolButton* b : {p.cmdNext1, p.cmdNext2, p.cmdTOP})
        p.riga->addWidget(b);
    // Only the four step buttons are passed, not the first- and last-panel buttons.
    new PassoDaTastiera(finestra, {p.cmdPrev2, p.cmdPrev1, p.cmdNext1, p.cmdNext2});
    return p;
}

ContatoriPannelli CreaContatori(QWidget* frame)
{
    ContatoriPannelli c;
    c.lblid = EtichettaCondizione(frame, "lblid", QStringLiteral("ID"), false);
    c.lbltot = EtichettaCondizione(frame, "lbltot", QStringLiteral("TOT"), false);
    c.lblon = EtichettaCondizione(frame, "lblon", QStringLiteral("ON"), false);
    c.lbloff = EtichettaCondizione(frame, "lbloff", QStringLiteral("OFF"), false);
    // The four value labels start empty and framed.
    c.lblnFiltro = EtichettaCondizione(frame, "lblnFiltro", QString(), true);
    c.lblTotFiltri = EtichettaCondizione(frame, "lblTotFiltri", QString(), true);
    c.lblTotFiltriON = EtichettaCondizione(frame, "lblTotFiltriON", QString(), true);
    c.lblTotFiltriOFF = EtichettaCondizione(frame, "lblTotFiltriOFF", QString(), true);
    c.griglia = new QGridLayout;
    QLabel* titoli[] = {c.lblid, c.lbltot, c.lblon, c.lbloff};
    QLabel* valori[] = {c.lblnFiltro, c.lblTotFiltri, c.lblTotFiltriON, c.lblTotFiltriOFF};
    // Row 0 holds the titles and row 1 the values, so each value sits under its title in column i.
    for (int i = 0; i < 4; ++i) {
        c.griglia->addWidget(titoli[i], 0, i);
        c.griglia->addWidget(valori[i], 1, i);
    }
    return c;
}
