/*
 * Builds the fixed-numbers window: a grid of 90 cells, an ON/OFF pair and a label with the count
 * of picked numbers. Cell i stands for number i+1. While loading, cells outside the forecast grid
 * are marked and the editor's picks are shown as selected. A cell click goes to m_editor, and the
 * cell is repainted only when the editor reports a change. When the editor already holds more
 * picks than allowed, one warning is shown after the window first appears.
 */
#include "frmFisse.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "ControlliCondizione.h"
#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "Domande.h"
#include "GrigliaCelle.h"
#include "TranslateForm.h"

frmFisse::frmFisse(QWidget* parent)
    : FinestraCondizione(QStringLiteral("frmFisse"), QStringLiteral(" Fisse"), parent)
{
    frameFisse = new QFrame(this);
    frameFisse->setObjectName(QStringLiteral("frameFisse"));
    impostaFrameCondizione(frameFisse);

    // Cells are indexed 0 to 89, one below the number each one shows.
    labGriglia = new GrigliaCelle(QStringLiteral("labGriglia"), 0, 89, 10, frameFisse);
    // cells never changed: white with the window text colour
    labGriglia->impostaColoriIniziali(QColor(255, 255, 255), palette().color(QPalette::WindowText));
    optCondFisse = new CoppiaOnOff(QStringLiteral("optCondFisse"), QStringLiteral("Condizione"), frameFisse);
    l1 = EtichettaCondizione(frameFisse, "l1", QStringLiteral("00"), true);
    l1->setFixedWidth(36);

    auto* basso = new QHBoxLayout;
    basso->addWidget(optCondFisse);
    basso->addStretch();
    basso->addWidget(l1, 0, Qt::AlignBottom);
    auto* lf = new QVBoxLayout(frameFisse);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addWidget(labGriglia);
    lf->addLayout(basso);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frameFisse);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(optCondFisse, &CoppiaOnOff::clic, this, &frmFisse::optCondFisse_Click);
    connect(labGriglia, &GrigliaCelle::inverti, this, &frmFisse::labGriglia_Toggle);

    // the load
    TranslateForm(this);
    for (int i = 0; i < 90; ++i) {
        // Cell 0 reads "01" and cell 89 reads "90".
        labGriglia->impostaCaption(i, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
        // A false entry in grigliaNumeri marks number i+1 as outside the forecast.
        labGriglia->impostaFuoriPronostico(i, !grigliaNumeri[static_cast<size_t>(i)]);
    }
    m_editor.Apri();
    for (int i = 0; i < 90; ++i)
        if (m_editor.selezionato(i + 1))
            labGriglia->impostaSelezionata(i, true);
    // Calling the click handler with the stored flag writes it back unchanged and also paints the
    // pair.
    optCondFisse_Click(Condizioni.FisseAttive != 0 ? 0 : 1);
    applicaBlocco();
    l1->setText(QString::number(m_editor.conteggio()));
    // a read-only view cannot drop the surplus, so it does not ask to
    m_avvisaEccesso = m_editor.oltreIlMassimo() && !solaLettura();
    centra();
}

int frmFisse::apri(QWidget* parent)
{
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmFisse f(parent);
    return f.exec();
}

void frmFisse::showEvent(QShowEvent* e)
{
    FinestraCondizione::showEvent(e);
    if (m_avvisaEccesso) {
        // The flag is cleared before the warning is queued, so showing the window again does not
        // warn again.
        m_avvisaEccesso = false;
        // once the window stands, so the message has it as its owner
        QTimer::singleShot(0, this, [this] {
            Domande::Messaggio(this, m_editor.MsgOltreIlMassimo(), Applicazione::titolo(), Domande::Icona::Avviso);
        });
    }
}

void frmFisse::optCondFisse_Click(int Index)
{
    // Index 0 means ON, so FisseAttive is written at the moment of the click, not on closing.
    Condizioni.FisseAttive = comeFlag(Index == 0);
    optCondFisse->mostra(Index);
}

void frmFisse::labGriglia_Toggle(int Index)
{
    // The editor takes the number, 1 to 90, not the cell index. The count label is refreshed on
    // every click, whether or not the pick changed.
    if (m_editor.Inverti(Index + 1))
        labGriglia->impostaSelezionata(Index, m_editor.selezionato(Index + 1));
    l1->setText(QString::number(m_editor.conteggio()));
}

bool frmFisse::Chiusura()
{
    m_editor.Chiudi();
    return true;
}
