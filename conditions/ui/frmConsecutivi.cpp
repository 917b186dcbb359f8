/*
 * Builds the consecutive-numbers window and loads it in the constructor. Cells 1..25 sit 13 to a
 * row, and those past the valid column length are hidden. The stored mask selects cells, the
 * ON/OFF state goes through optCond_Click, and the guide value is shown in l1. Clicks of the pair
 * write condConsecutivi.attivo at once. Drag toggles only change the cells, which Chiusura turns
 * back into condConsecutivi.presenze.
 */
#include "frmConsecutivi.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "CondizioniComuni.h"
#include "ControlliCondizione.h"
#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "GrigliaCelle.h"
#include "RegoleConsecutivi.h"
#include "TranslateForm.h"

frmConsecutivi::frmConsecutivi(QWidget* parent)
    : FinestraCondizione(QStringLiteral("frmConsecutivi"), QStringLiteral("Numeri Consecutivi"), parent)
{
    frameCondizione = new QFrame(this);
    frameCondizione->setObjectName(QStringLiteral("frameCondizione"));
    impostaFrameCondizione(frameCondizione);

    framePresenze = new QGroupBox(QStringLiteral("Consecutivi"), frameCondizione);
    framePresenze->setObjectName(QStringLiteral("framePresenze"));
    lbPresenze = new GrigliaCelle(QStringLiteral("lbPresenze"), 1, 25, 13, framePresenze);
    for (int r = 1; r <= 25; ++r)
        lbPresenze->impostaCaption(r, QStringLiteral("%1").arg(r, 2, 10, QLatin1Char('0')));
    auto* lp = new QVBoxLayout(framePresenze);
    lp->addWidget(lbPresenze);

    optCond = new CoppiaOnOff(QStringLiteral("optCond"), QStringLiteral("Condizione"), frameCondizione);
    lblMax = EtichettaCondizione(frameCondizione, "lblMax", QStringLiteral("Max"), false);
    l1 = EtichettaCondizione(frameCondizione, "l1", QStringLiteral("00"), true);
    l1->setFixedWidth(36);

    auto* basso = new QHBoxLayout;
    basso->addWidget(optCond);
    basso->addStretch();
    basso->addWidget(lblMax, 0, Qt::AlignBottom);
    basso->addWidget(l1, 0, Qt::AlignBottom);
    auto* lf = new QVBoxLayout(frameCondizione);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(framePresenze);
    lf->addLayout(basso);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frameCondizione);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(optCond, &CoppiaOnOff::clic, this, &frmConsecutivi::optCond_Click);
    connect(lbPresenze, &GrigliaCelle::inverti, this, &frmConsecutivi::lbPresenze_Toggle);

    // the load
    TranslateForm(this);
    // A valid column length of 10 hides cells 11..25, and the grid's size hint then drops its
    // whole second row.
    for (int r = LunghezzaColonnaValida() + 1; r <= 25; ++r)
        lbPresenze->impostaVisibile(r, false);
    // This runs before the guide value, which reads ContaNumeriGriglia, is computed; keep that
    // order.
    AggiornaNumeriDaGriglia();
    const int guida = RegoleConsecutivi::SerieGuida(Sistema.pronostico.data(), ContaNumeriGriglia(), LunghezzaColonna);
    // The result is indexed by cell number 1..25. Only selections are set, since new cells start
    // unselected.
    const auto celle = RegoleConsecutivi::CelleDaMaschera(condConsecutivi.presenze);
    for (int r = 1; r <= 25; ++r)
        if (celle[static_cast<size_t>(r)])
            lbPresenze->impostaSelezionata(r, true);
    // The load goes through the click handler, so the stored flag is rewritten from the shown
    // choice each time the window opens.
    optCond_Click(condConsecutivi.attivo != 0 ? 0 : 1);
    // The lock comes after the cells are set; painting ignores the disabled state, so a locked
    // system still shows them.
    applicaBlocco();
    // The guide value is shown padded to two digits, like the captions.
    l1->setText(QStringLiteral("%1").arg(guida, 2, 10, QLatin1Char('0')));
    centra();
}

int frmConsecutivi::apri(QWidget* parent)
{
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmConsecutivi f(parent);
    return f.exec();
}

void frmConsecutivi::optCond_Click(int Index)
{
    condConsecutivi.attivo = comeFlag(Index == 0);
    optCond->mostra(Index);
}

void frmConsecutivi::lbPresenze_Toggle(int Index)
{
    // A plain inversion of the cell; nothing is stored until Chiusura.
    lbPresenze->impostaSelezionata(Index, !lbPresenze->selezionata(Index));
}

bool frmConsecutivi::Chiusura()
{
    // rebuilt whole from the 25 cells, hidden ones included
    std::array<bool, 26> celle{};
    for (int r = 1; r <= 25; ++r)
        celle[static_cast<size_t>(r)] = lbPresenze->selezionata(r);
    condConsecutivi.presenze = RegoleConsecutivi::MascheraDaCelle(celle);
    return true;
}
