/*
 * Lets the user pick a printer, which draws to play and a range of playslips, then prints them to
 * that printer or to a PDF file. While it is open, the main window stays disabled; the form
 * deletes itself on close and gives the main window back. Printing loads the calibration of the
 * printer in the list, checks the range and whether the playslips can be printed, opens the
 * surface, and runs StampaSchede under a modal progress window. A refused range or a failed job is
 * reported in a message.
 */
#include "frmStampa.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "MultiLanguage.h"
#include "StampaSchede.h"
#include "SuperficieStampa.h"
#include "TaraturaStampa.h"
#include "TranslateForm.h"
#include "cCommonDialog.h"
#include "frmPrnInCorso.h"
#include "frmTaratura10rErive.h"
#include "Immagini.h"

namespace {
// seven digits: every column of the largest system can be chosen
const QString MASCHERA_SCHEDA = QStringLiteral("0000000;_");
}

frmStampa::frmStampa(QWidget* principale) : QWidget(nullptr, Qt::Window), m_principale(principale)
{
    // no parent: the main window is disabled, and a child would be too
    setObjectName(QStringLiteral("frmStampa"));
    setWindowTitle(QStringLiteral("Stampa Schedine"));

    auto* l = new QVBoxLayout(this);
    auto* frameStampante = new QGroupBox(QStringLiteral("&Stampante"), this);
    frameStampante->setObjectName(QStringLiteral("frameStampante"));
    auto* fs = new QHBoxLayout(frameStampante);
    cmbStampante = new QComboBox(frameStampante);
    cmbStampante->setObjectName(QStringLiteral("cmbStampante"));
    cmbStampante->setMinimumWidth(220);
    cmdTaratura = new QPushButton(QStringLiteral("&Taratura"), frameStampante);
    cmdTaratura->setObjectName(QStringLiteral("cmdTaratura"));
    fs->addWidget(cmbStampante, 1);
    fs->addWidget(cmdTaratura);
    imgScheda = new QLabel(this);
    imgScheda->setObjectName(QStringLiteral("imgScheda"));
    imgScheda->setPixmap(ImmagineScheda(QSize(36, 60)));
    auto* testa = new QHBoxLayout;
    testa->addWidget(imgScheda, 0, Qt::AlignTop);
    testa->addWidget(frameStampante, 1);
    l->addLayout(testa);

    auto* frameTipo = new QGroupBox(QStringLiteral("Quale Estrazione Vuoi Giocare ?"), this);
    frameTipo->setObjectName(QStringLiteral("frameTipoEstrazione"));
    auto* ft = new QHBoxLayout(frameTipo);
    const QString tipi[3] = {QStringLiteral("5 Min"), QStringLiteral("Serale"), QStringLiteral("Immediata")};
    for (int i = 0; i < 3; ++i) {
        chkTipoEstrazione[i] = new QCheckBox(tipi[i], frameTipo);
        chkTipoEstrazione[i]->setObjectName(QStringLiteral("chkTipoEstrazione"));
        // All three share one object name; the index property tells them apart.
        chkTipoEstrazione[i]->setProperty(PROPRIETA_INDICE, i);
        chkTipoEstrazione[i]->setAutoFillBackground(true);
        ft->addWidget(chkTipoEstrazione[i]);
        connect(chkTipoEstrazione[i], &QCheckBox::toggled, this, &frmStampa::chkTipoEstrazione_Click);
    }
    l->addWidget(frameTipo);

    auto* g = new QGridLayout;
    auto* lblDA = new QLabel(QStringLiteral("Da"), this);
    lblDA->setObjectName(QStringLiteral("lblDA"));
    meDa = new QLineEdit(this);
    meDa->setObjectName(QStringLiteral("meDa"));
    auto* lblA = new QLabel(QStringLiteral("a"), this);
    lblA->setObjectName(QStringLiteral("lblA"));
    meA = new QLineEdit(this);
    meA->setObjectName(QStringLiteral("meA"));
    for (QLineEdit* e : {meDa, meA}) {
        // Every digit of the mask is optional, so a box may be short or empty; ControllaIntervallo
        // judges what was typed.
        e->setInputMask(MASCHERA_SCHEDA);
        CasellaDaInizio(e);
        e->installEventFilter(this);
    }
    auto* lblTOT = new QLabel(QStringLiteral(" Totale schedine"), this);
    lblTOT->setObjectName(QStringLiteral("lblTOT"));
    labSchede = new QLabel(this);
    labSchede->setObjectName(QStringLiteral("labSchede"));
    g->addWidget(lblDA, 0, 0);
    g->addWidget(meDa, 0, 1);
    g->addWidget(lblA, 0, 2);
    g->addWidget(meA, 0, 3);
    g->addWidget(lblTOT, 1, 0, 1, 2);
    g->addWidget(labSchede, 1, 2, 1, 2);
    l->addLayout(g);

    cmdStampa = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdStampa->setObjectName(QStringLiteral("cmdStampa"));
    l->addWidget(cmdStampa);

    connect(cmdTaratura, &QPushButton::clicked, this, &frmStampa::cmdTaratura_Click);
    connect(cmdStampa, &QPushButton::clicked, this, &frmStampa::cmdStampa_Click);
    // Enter moves from Da to a, and from a to the print button, without printing.
    connect(meDa, &QLineEdit::returnPressed, meA, [this] { meA->setFocus(); });
    connect(meA, &QLineEdit::returnPressed, cmdStampa, [this] { cmdStampa->setFocus(); });

    carica();
}

frmStampa* frmStampa::apri(QWidget* principale)
{
    // Disabled until this window closes; closeEvent gives it back.
    if (principale)
        principale->setEnabled(false);
    auto* f = new frmStampa(principale);
    // The window frees itself when closed, so the pointer apri returns must not be used after
    // that.
    f->setAttribute(Qt::WA_DeleteOnClose);
    MostraInPrimoPiano(f);
    return f;
}

void frmStampa::carica()
{
    TranslateForm(this);
    adjustSize();
    CentraForm(this);
    // The range starts as the whole system: from 1 to the number of columns, which is also the
    // total shown.
    m_a = Sistema.NumeroColonne;
    m_da = 1;
    labSchede->setText(QLocale().toString(m_a));
    meDa->setText(QString::number(m_da));
    meA->setText(QString::number(m_a));
    chkTipoEstrazione[0]->setChecked(true);
    // Colours all three boxes even when setChecked changed nothing and so sent no toggled signal.
    chkTipoEstrazione_Click();

    cmbStampante->clear();
    const QStringList installate = QPrinterInfo::availablePrinterNames();
    cmbStampante->addItems(installate);
    const int i = installate.indexOf(Taratura.Stampante);
    // Preselects the calibrated printer when it is installed, otherwise the first one, otherwise
    // nothing (index -1).
    cmbStampante->setCurrentIndex(i >= 0 ? i : (installate.isEmpty() ? -1 : 0));
}

void frmStampa::closeEvent(QCloseEvent* e)
{
    if (m_principale)
        m_principale->setEnabled(true);
    QWidget::closeEvent(e);
}

bool frmStampa::eventFilter(QObject* o, QEvent* e)
{
    // entering a range box selects its whole content
    if (e->type() == QEvent::FocusIn && (o == meDa || o == meA)) {
        auto* campo = static_cast<QLineEdit*>(o);
        // Deferred to the next pass of the event loop, so the focus event and any click that gave
        // focus are handled first and do not turn the selection into a cursor.
        QTimer::singleShot(0, campo, [campo] { campo->selectAll(); });
    }
    // The event is never consumed, so the box still gets its normal focus handling.
    return QWidget::eventFilter(o, e);
}

void frmStampa::chkTipoEstrazione_Click()
{
    for (QCheckBox* c : chkTipoEstrazione)
        ColoraScelta(c, c->isChecked());
}

void frmStampa::cmdTaratura_Click()
{
    frmTaratura10rErive::apri(this, cmbStampante->currentText());
}

void frmStampa::cmdStampa_Click()
{
    // Disabled for the whole job, so the print button cannot start a second one meanwhile.
    setEnabled(false);
    // The calibration is reloaded from the listed printer's file just before printing, so edits
    // saved in the calibration window are used; with an empty list the name maps to the "_" file.
    LeggiTaratura(FileTaratura(cmbStampante->currentText()));
    StampaScheda10rEriveNew();
    setEnabled(true);
}

void frmStampa::errore(const QString& testo)
{
    Domande::Messaggio(this, testo, QStringLiteral(" !!! ERROR !!! "), Domande::Icona::Avviso);
}

void frmStampa::StampaScheda10rEriveNew()
{
    // An empty result means no printer is installed, and Apri will ask for a PDF file.
    const QString stampante = SuperficieStampa::ScegliStampante(cmbStampante->currentText());

    OpzioniStampaSchede o;
    for (int i = 0; i < 3; ++i)
        o.estrazioni[i] = chkTipoEstrazione[i]->isChecked();
    // An empty result means the range is good and o.intervallo is filled; otherwise it is the id
    // of the text to show.
    const QString id = ControllaIntervallo(meDa->text(), meA->text(), m_da, m_a, Sistema.NumeroColonne, &o.intervallo);
    if (!id.isEmpty()) {
        errore(GetText(id));
        return;
    }
    // Both checks run before the surface is opened, so a refused job never asks for a PDF file or
    // reaches the queue.
    const QString rifiuto = ControllaStampabile(Colonne, LunghezzaColonna, o.intervallo);
    if (!rifiuto.isEmpty()) {
        errore(rifiuto);
        return;
    }
    o.intestazione = Impostazioni.Intestazione;
    o.titoloFile = TitoloFile;

    std::unique_ptr<SuperficieStampa> superficie = SuperficieStampa::Apri(
        this, stampante, Taratura.Intensita, QStringLiteral("Stampa Schedine: file PDF"), QStringLiteral("Schedine.pdf"));
    // nullptr only when the PDF dialog was cancelled, so there is nothing to print and nothing to
    // report.
    if (!superficie)
        return;

    // Lives on the stack: termina hides it, and leaving this method destroys it.
    frmPrnInCorso avanzamento;
    avanzamento.avvia();
    // The surface outlives the call; its destructor, at the end of this method, drops any job left
    // unfinished.
    const EsitoStampa esito = StampaSchede(o, Taratura, *superficie, avanzamento);
    avanzamento.termina();
    // Only a failed job shows the message, carrying the reason the job gave.
    if (!esito.riuscita)
        Domande::Messaggio(this,
                           QStringLiteral("Error 482 (%1) in procedure StampaScheda10rEriveNew of Form frmStampa")
                               .arg(esito.errore),
                           Applicazione::titolo());
}
