/*
 * Keeps one splash window in a guarded pointer. Mostra builds the window when none exists, shows
 * it and forces a paint, so it appears before start-up goes on. Chiudi closes it, and because of
 * WA_DeleteOnClose closing deletes it. The pointer then turns null, so Attivo returns nullptr and
 * the next Mostra builds a fresh window. The window holds centred labels in a boxed frame.
 */
#include "frmSplash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "Finestre.h"
#include "Immagini.h"
#include "InfoProgramma.h"

namespace {
// QPointer becomes null by itself when the window is deleted, so a closed splash is never used
// again.
QPointer<frmSplash> attivo;

QLabel* etichetta(const char* nome, const QString& testo, QWidget* parent)
{
    QLabel* l = Etichetta(nome, testo, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}

frmSplash::frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    // Closing deletes the widget. This is what lets Chiudi followed by Mostra build a new window
    // rather than reuse a dead one.
    setAttribute(Qt::WA_DeleteOnClose);
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);

    Image1 = etichetta("Image1", QString(), Frame1);
    Image1->setPixmap(ImmagineIcona(QSize(64, 64)));
    lblProductName = etichetta("lblProductName", Applicazione::titolo(), Frame1);
    QFont grande = lblProductName->font();
    // The product name is drawn at twice the label's default point size, in bold.
    grande.setPointSizeF(grande.pointSizeF() * 2);
    grande.setBold(true);
    lblProductName->setFont(grande);
    lblVersion = etichetta("lblVersion", TestoVersione(), Frame1);
    lbVersion = etichetta("lbVersion", EtichettaEdizione(), Frame1);
    lblPlatform = etichetta("lblPlatform", QStringLiteral("Linux"), Frame1);
    auto* credito1 = etichetta("lblCompany", QStringLiteral("Sistemista per il 10rErive"), Frame1);
    auto* credito2 = etichetta("lblCopyright", QStringLiteral("Copyright 10rEriveSolvianta"), Frame1);

    auto* interno = new QVBoxLayout(Frame1);
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(lblProductName),
                       static_cast<QWidget*>(lblVersion), static_cast<QWidget*>(lbVersion),
                       static_cast<QWidget*>(lblPlatform), static_cast<QWidget*>(credito1),
                       static_cast<QWidget*>(credito2)})
        interno->addWidget(w);
    auto* esterno = new QVBoxLayout(this);
    esterno->addWidget(Frame1);
    adjustSize();
    CentraForm(this);
}

void frmSplash::Mostra()
{
    // The window is created without a parent, so it is a top-level window.
    if (!attivo)
        attivo = new frmSplash;
    attivo->show();
    // repaint paints the window at once, and processEvents lets the window system show it while
    // start-up still holds the event loop.
    attivo->repaint();
    QCoreApplication::processEvents();
}

void frmSplash::Chiudi()
{
    if (attivo)
        attivo->close();
}

frmSplash* frmSplash::Attivo() { return attivo; }
