/*
 * Builds the reduction window's layout from the Nomi table: a scroll bar with its bordered value
 * label inside frameValore, and the ON/OFF pair below it. Both sit in the condition frame, so the
 * lock disables them together. The subclass constructor reads its stored state and calls carica.
 * Clicks of the pair go through clicCoppia to the subclass's scriviStato.
 */
#include "FinestraRiduzione.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ControlliCondizione.h"
#include "CoppiaOnOff.h"
#include "TranslateForm.h"

FinestraRiduzione::FinestraRiduzione(const Nomi& n, QWidget* parent)
    : FinestraCondizione(QLatin1String(n.finestra), QString::fromUtf8(n.titolo), parent)
{
    frameCondizione = new QFrame(this);
    frameCondizione->setObjectName(QStringLiteral("frameCondizione"));
    impostaFrameCondizione(frameCondizione);

    frameValore = new QGroupBox(QString::fromUtf8(n.titoloValore), frameCondizione);
    frameValore->setObjectName(QLatin1String(n.frameValore));
    barra = new QScrollBar(Qt::Horizontal, frameValore);
    barra->setObjectName(QLatin1String(n.barra));
    // One page step, so a click in the trough moves the value by one, as the arrows do.
    barra->setPageStep(1);
    barra->setMinimumWidth(180);
    etichetta = EtichettaCondizione(frameValore, n.etichetta, QString(), true);
    etichetta->setFixedWidth(36);
    auto* lv = new QHBoxLayout(frameValore);
    lv->addWidget(barra);
    lv->addWidget(etichetta);

    coppia = new CoppiaOnOff(QLatin1String(n.coppia), QString::fromUtf8(n.titoloCoppia), frameCondizione);
    auto* lf = new QVBoxLayout(frameCondizione);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(frameValore);
    lf->addWidget(coppia, 0, Qt::AlignHCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frameCondizione);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // The label follows every change of the value, whether from dragging, the arrows or setValue.
    connect(barra, &QScrollBar::valueChanged, etichetta, [this](int v) { etichetta->setText(QString::number(v)); });
    connect(coppia, &CoppiaOnOff::clic, this, &FinestraRiduzione::clicCoppia);
}

void FinestraRiduzione::carica(int minimo, int massimo, int valore, bool acceso)
{
    TranslateForm(this);
    barra->setRange(minimo, massimo);
    barra->setValue(valore);
    // Set here because setValue emits nothing when the value does not change, and setRange may
    // already have clamped it. For example, range 1..6 with valore 9 shows 6.
    etichetta->setText(QString::number(barra->value()));
    // through the click, so the flag becomes exactly ON or OFF, unless the
    // locked system is only shown
    if (solaLettura())
        coppia->mostra(acceso ? 0 : 1);
    else
        clicCoppia(acceso ? 0 : 1);
    // The lock comes after the pair is set. centra comes last, after TranslateForm has set the
    // title it widens for.
    applicaBlocco();
    centra();
}

void FinestraRiduzione::clicCoppia(int Index)
{
    // In a locked system the stored flag is left as it was. The look is not changed either, so the
    // pair keeps showing the stored state.
    if (solaLettura())
        return;
    scriviStato(Index == 0);
    coppia->mostra(Index);
}
