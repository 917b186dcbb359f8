/*
 * Builds the modal about box: the program icon, the title in a larger bold font, the version and
 * edition texts, a link label and an OK button, placed in nested box layouts with a rule above and
 * below the link. OK accepts the dialog, and a click on the link opens the site address. The
 * sizing and centring steps run last, once every widget is in its layout.
 */
#include "frmAbout.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "EtichettaLink.h"
#include "Immagini.h"
#include "Finestre.h"
#include "InfoProgramma.h"
#include "TranslateForm.h"

namespace {
// A sunken horizontal rule. Both rules share the object name Line1 and are told apart only by the
// PROPRIETA_INDICE value passed in, 0 above the link and 1 below it.
QFrame* linea(int indice, QWidget* parent)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QStringLiteral("Line1"));
    f->setProperty(PROPRIETA_INDICE, indice);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    const QString titolo = Applicazione::titolo();
    setWindowTitle(QStringLiteral("Info ") + titolo);

    picIcon = Etichetta("picIcon", QString(), this);
    picIcon->setPixmap(ImmagineIcona(QSize(48, 48)));
    lblTitle = Etichetta("lblTitle", titolo, this);
    QFont grande = lblTitle->font();
    // The title is 1.5 times the label's own size, so a 9-point font becomes 13.5 points.
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    lblTitle->setFont(grande);
    lblVersion = Etichetta("lblVersion", TestoVersione(), this);
    lblDescription = Etichetta("lblDescription", EtichettaEdizione(), this);
    lbURL = new EtichettaLink(QLatin1String(INDIRIZZO_SITO), this);
    lbURL->setObjectName(QStringLiteral("lbURL"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* testa = new QHBoxLayout;
    testa->addWidget(picIcon, 0, Qt::AlignTop);
    auto* testi = new QVBoxLayout;
    testi->addWidget(lblTitle);
    testi->addWidget(lblVersion);
    testi->addWidget(lblDescription);
    testa->addLayout(testi, 1);
    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(testa);
    tutto->addWidget(linea(0, this));
    tutto->addWidget(lbURL);
    tutto->addWidget(linea(1, this));
    tutto->addWidget(cmdOK, 0, Qt::AlignRight);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(lbURL, &EtichettaLink::clicked, this, [] { ApriLink(QLatin1String(INDIRIZZO_SITO)); });
    // The widening for the title comes first, then adjustSize settles the final size, and only
    // then is the window centred, so centring works from the size the dialog will really have.
    AllargaPerIlTitolo(this);
    adjustSize();
    CentraForm(this);
}
