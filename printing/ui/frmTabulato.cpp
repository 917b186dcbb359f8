/*
 * Builds the modal listing dialog and runs its print. The dialog gathers the options: colour or
 * black-and-white pictures, forecast, columns and a copy count. It passes them in an
 * OpzioniTabulato, with a print surface and a progress window, to the free function
 * StampaTabulato. cmdStampa_Click chooses the picture resources and keeps the dialog disabled
 * during the print. The member StampaTabulato checks the choice, opens the surface, fits the
 * options to the paper and reports a failure as error 482. The settings button opens the settings
 * window and rereads the configuration when it closes.
 */
#include "frmTabulato.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "Configurazione.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "MultiLanguage.h"
#include "StampaTabulato.h"
#include "SuperficieStampa.h"
#include "TaraturaStampa.h"
#include "TranslateForm.h"
#include "Utilita.h"
#include "frmImpostazioni.h"
#include "frmPrnInCorso.h"

namespace {

// Resource paths of the two picture pairs; cmdStampa_Click takes one of each pair, depending on
// chkColor.
const QString LOGO_COLORE = QStringLiteral(":/tabulato/logoColor.svg");
const QString LOGO_BN = QStringLiteral(":/tabulato/logoBW.svg");
const QString VIETATO_COLORE = QStringLiteral(":/tabulato/vietatoColor.svg");
const QString VIETATO_BN = QStringLiteral(":/tabulato/vietatoBW.svg");

// The box is owned by padre, and its object name lets it be found by name, for example with
// findChild.
QCheckBox* casella(const char* nome, const QString& testo, QWidget* padre)
{
    auto* c = new QCheckBox(testo, padre);
    c->setObjectName(QLatin1String(nome));
    return c;
}

}

// The pictures live in a static library: its resources must be registered.
// (Outside any namespace, as the resource registration needs.)
static void caricaImmagini()
{
    // Runs on every construction, before any of the picture paths above is used.
    Q_INIT_RESOURCE(tabulato);
}

// Prefers Consolas when it is installed, matching the family name case-insensitively; otherwise it
// falls back to the system's fixed-pitch family.
QString frmTabulato::CarattereTabulato()
{
    const QString consolas = QStringLiteral("Consolas");
    if (QFontDatabase::families().contains(consolas, Qt::CaseInsensitive))
        return consolas;
    return QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

frmTabulato::frmTabulato(QWidget* parent) : QDialog(parent)
{
    caricaImmagini();
    setObjectName(QStringLiteral("frmTabulato"));
    setWindowTitle(QStringLiteral("Stampa Tabulato"));
    setModal(true);

    auto* l = new QHBoxLayout(this);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* g = new QGridLayout(Frame1);
    chkColor = casella("chkColor", QStringLiteral("A colori"), Frame1);
    chkProno = casella("chkProno", QStringLiteral("&Pronostico"), Frame1);
    chkCol = casella("chkCol", QStringLiteral("C&olonne"), Frame1);
    g->addWidget(chkColor, 0, 0);
    g->addWidget(chkProno, 1, 0);
    g->addWidget(chkCol, 2, 0);
    VsCopie = new QScrollBar(Qt::Vertical, Frame1);
    VsCopie->setObjectName(QStringLiteral("VsCopie"));
    // One to twenty copies, one per step; the print clamps the count to the same bounds again.
    VsCopie->setRange(1, 20);
    VsCopie->setPageStep(1);
    lblCopie = new QLabel(QStringLiteral("Copie"), Frame1);
    lblCopie->setObjectName(QStringLiteral("lblCopie"));
    labCopie = new QLabel(QStringLiteral("1"), Frame1);
    labCopie->setObjectName(QStringLiteral("labCopie"));
    labCopie->setAlignment(Qt::AlignCenter);
    g->addWidget(lblCopie, 0, 1, Qt::AlignCenter);
    g->addWidget(labCopie, 1, 1, Qt::AlignCenter);
    // The scroll bar spans all three rows, beside the two labels.
    g->addWidget(VsCopie, 0, 2, 3, 1);
    l->addWidget(Frame1);

    auto* pulsanti = new QVBoxLayout;
    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    cmdImpostazioni = new QPushButton(QStringLiteral("&Impostazioni"), this);
    cmdImpostazioni->setObjectName(QStringLiteral("cmdImpostazioni"));
    // With auto-default off, pressing Enter in the dialog does not press whichever of these
    // buttons has focus.
    for (QPushButton* b : {cmdStampa, cmdImpostazioni}) {
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    pulsanti->addStretch();
    l->addLayout(pulsanti);

    // The label mirrors the scroll bar, and the print reads the count from the label's text, not
    // from the bar.
    connect(VsCopie, &QScrollBar::valueChanged, labCopie, [this](int v) { labCopie->setText(QString::number(v)); });
    connect(cmdImpostazioni, &QPushButton::clicked, this, &frmTabulato::cmdImpostazioni_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmTabulato::cmdStampa_Click);

    // Translation and sizing come before centring, so the window is centred at its final size.
    TranslateForm(this);
    adjustSize();
    CentraForm(this);
    VsCopie->setValue(1);
    chkCol->setChecked(true);
    chkColor->setChecked(true);
    chkProno->setChecked(true);
}

void frmTabulato::cmdImpostazioni_Click()
{
    frmImpostazioni d(this);
    d.exec();
    // The configuration is reread however the settings window was closed.
    ReadConfiguration();
}

void frmTabulato::cmdStampa_Click()
{
    // While the dialog is disabled a second click cannot start another print; StampaTabulato
    // always returns here, so the dialog is enabled again even after an early return.
    setEnabled(false);
    const bool colore = chkColor->isChecked();
    m_logo = colore ? LOGO_COLORE : LOGO_BN;
    m_vietato = colore ? VIETATO_COLORE : VIETATO_BN;
    StampaTabulato();
    setEnabled(true);
}

void frmTabulato::StampaTabulato()
{
    const QString stampante = SuperficieStampa::ScegliStampante(Impostazioni.StampanteTabulato);
    // Unless forecast or columns is checked, message 0039 is shown and nothing is printed.
    if (!chkCol->isChecked() && !chkProno->isChecked()) {
        Domande::Messaggio(this, GetText(QStringLiteral("0039")), Applicazione::titolo(), Domande::Icona::Avviso);
        return;
    }
    OpzioniTabulato o;
    o.pronostico = chkProno->isChecked();
    o.colonne = chkCol->isChecked();
    // Text that is not a number converts to 0 and is clamped to 1.
    o.copie = qBound(1, labCopie->text().toInt(), 20);
    o.intestazione = Impostazioni.Intestazione;
    o.titoloFile = TitoloFile;
    o.carattere = CarattereTabulato();
    o.logo = m_logo;
    o.vietato = m_vietato;
    o.locale = QLocale();

    std::unique_ptr<SuperficieStampa> superficie = SuperficieStampa::Apri(
        this, stampante, INTENSITA_NORMALE, QStringLiteral("Stampa Tabulato: file PDF"), QStringLiteral("Tabulato.pdf"));
    // A surface that could not be opened ends the print without a message.
    if (!superficie)
        return;
    superficie->nomeLavoro(QStringLiteral("Tabulato"));
    AdattaTabulatoAllaCarta(o, *superficie);

    frmPrnInCorso avanzamento;
    avanzamento.avvia();
    // The scope operator calls the free function, not this member of the same name.
    const EsitoStampa esito = ::StampaTabulato(o, *superficie, avanzamento);
    avanzamento.termina();
    // A failed print is reported with procedure error 482 and the reason the print returned.
    if (!esito.riuscita)
        Domande::Messaggio(this, ErroreProcedura(482, esito.errore, QStringLiteral("Stampa Tabulato")),
                           Applicazione::titolo());
}
