/*
 * Builds the even-count condition window: a grid of cells 0 to 25 in a group box, with an on/off
 * pair under it. The constructor loads the state in order. It first sets the pair from
 * Condizioni.PariAttivo, then hides the cells past the valid column length, then selects the cells
 * whose PariAmmessi flag is set. After that, each click on the pair and each toggle of a cell
 * writes straight into Condizioni, so the state is already up to date when the window closes. apri
 * runs the window modally only when PuoAprire allows it.
 */
#include "frmPari.h"

#include <QFrame>
#include <QGroupBox>
#include <QVBoxLayout>

#include "CondizioniComuni.h"
#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "GrigliaCelle.h"
#include "TranslateForm.h"

frmPari::frmPari(QWidget* parent)
    : FinestraCondizione(QStringLiteral("frmPari"), QStringLiteral("Pari e Dispari"), parent)
{
    framePariDispari = new QFrame(this);
    framePariDispari->setObjectName(QStringLiteral("framePariDispari"));
    impostaFrameCondizione(framePariDispari);

    lblPari = new QGroupBox(QStringLiteral("PARI"), framePariDispari);
    lblPari->setObjectName(QStringLiteral("lblPari"));
    labPariDispari = new GrigliaCelle(QStringLiteral("labPariDispari"), 0, 25, 13, lblPari);
    // Captions are two-digit, zero-padded numbers, so cell 5 reads "05".
    for (int k = 0; k <= 25; ++k)
        labPariDispari->impostaCaption(k, QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')));
    // cells never changed show the window colours
    labPariDispari->impostaColoriIniziali(palette().color(QPalette::Base), palette().color(QPalette::Text));
    auto* lp = new QVBoxLayout(lblPari);
    lp->addWidget(labPariDispari);

    optCondizione = new CoppiaOnOff(QStringLiteral("optCondizione"), QStringLiteral("Condizione    "), framePariDispari);

    auto* lf = new QVBoxLayout(framePariDispari);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(lblPari);
    lf->addWidget(optCondizione, 0, Qt::AlignHCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(framePariDispari);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(optCondizione, &CoppiaOnOff::clic, this, &frmPari::optCondizione_Click);
    connect(labPariDispari, &GrigliaCelle::inverti, this, &frmPari::labPariDispari_Toggle);

    // the load
    TranslateForm(this);
    // Index 0 means on and 1 means off. Calling the click handler both keeps the stored flag as it
    // was and shows the pair in the matching position.
    optCondizione_Click(Condizioni.PariAttivo != 0 ? 0 : 1);
    applicaBlocco();
    // Only cells up to the valid column length can be chosen; for example, a length of 10 hides
    // cells 11 to 25.
    for (int k = LunghezzaColonnaValida() + 1; k <= 25; ++k)
        labPariDispari->impostaVisibile(k, false);
    // This reuses the toggle handler, which inverts the cell and then writes the flag from its new
    // state. A set flag therefore stays set only when its cell starts unselected.
    for (int k = 0; k <= 25; ++k)
        if (Condizioni.PariAmmessi[k] != 0)
            labPariDispari_Toggle(k);
    centra();
}

int frmPari::apri(QWidget* parent)
{
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmPari f(parent);
    return f.exec();
}

void frmPari::optCondizione_Click(int Index)
{
    Condizioni.PariAttivo = comeFlag(Index == 0);
    optCondizione->mostra(Index);
}

void frmPari::labPariDispari_Toggle(int Index)
{
    // The flag follows the cell's new state, so a second toggle on the same cell clears it again.
    const bool sel = !labPariDispari->selezionata(Index);
    labPariDispari->impostaSelezionata(Index, sel);
    Condizioni.PariAmmessi[Index] = comeFlag(sel);
}
