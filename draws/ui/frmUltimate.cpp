/*
 * A window that, for a chosen bet (Ambo, Terno or Quaterna, kept as sorte 2 to 4) and a quantity
 * from 1 to 10, shows a decay value and the number of draws to evaluate, runs the evaluation over
 * the 5-minute archive and lists its text, and can update that archive. Every change of bet or
 * quantity recomputes the decay from those two values and refreshes the labels. m_occupato shuts
 * out a second command and any close while a calculation or download is running. One instance is
 * held by a guarded pointer; it is deleted on close, so the next Mostra builds a fresh one with
 * the default choices.
 */
#include "frmUltimate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "Corpo.h"
#include "Domande.h"
#include "Download5min.h"
#include "Finestre.h"
#include "MessaggiFinestra.h"
#include "MultiLanguage.h"
#include "Utilita.h"
#include "VistaRighe.h"
#include "frmCalcolo.h"

namespace {

// WA_DeleteOnClose destroys the window on close and this pointer then turns null, which is how
// Istanza and Mostra tell that no window exists.
QPointer<frmUltimate> istanza;

// With riquadro the label becomes a sunken, right-aligned value box at least 120 wide; plain text
// keeps any text from being read as rich text.
QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo, bool riquadro = false)
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    l->setTextFormat(Qt::PlainText);
    if (riquadro) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(120);
    }
    return l;
}

}

frmUltimate* frmUltimate::Istanza()
{
    return istanza.data();
}

frmUltimate* frmUltimate::Mostra()
{
    if (!istanza)
        istanza = new frmUltimate();
    MostraInPrimoPiano(istanza);
    return istanza.data();
}

frmUltimate::frmUltimate()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmUltimate"));
    setWindowTitle(QStringLiteral("Ultimate 5 minuti"));
    setAttribute(Qt::WA_DeleteOnClose);

    frameTipoGiocata = new QGroupBox(QStringLiteral("Giocata"), this);
    frameTipoGiocata->setObjectName(QStringLiteral("frameTipoGiocata"));
    auto* lg = new QVBoxLayout(frameTipoGiocata);
    const char* testi[] = {"Ambo", "Terno", "Quaterna"};
    // Button i sets sorte i + 2 in optTipoGiocata_Click, so Ambo gives 2, Terno 3 and Quaterna 4.
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QLatin1String(testi[i]), frameTipoGiocata);
        b->setObjectName(QStringLiteral("optTipoGiocata(%1)").arg(i));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { optTipoGiocata_Click(i); });
        lg->addWidget(b);
        optTipoGiocata[size_t(i)] = b;
    }

    vsQta = new QScrollBar(Qt::Vertical, this);
    vsQta->setObjectName(QStringLiteral("vsQta"));
    // Quantity from 1 to 10, one step per page click as well; every change reaches vsQta_Change.
    vsQta->setRange(1, 10);
    vsQta->setValue(1);
    vsQta->setPageStep(1);
    connect(vsQta, &QScrollBar::valueChanged, this, &frmUltimate::vsQta_Change);
    lbQta = etichetta(this, "lbQta", QStringLiteral("1"), true);
    // Narrower than the 120 that etichetta sets for value boxes, since it only holds 1 to 10.
    lbQta->setMinimumWidth(40);

    lbDecadimento = etichetta(this, "lbDecadimento", QStringLiteral("Decadimento"));
    lbNumDecadimento = etichetta(this, "lbNumDecadimento", QString(), true);
    lbEstrazioni = etichetta(this, "lbEstrazioni", QStringLiteral("Estrazioni valutate"));
    lbNumEstrazioni = etichetta(this, "lbNumEstrazioni", QString(), true);

    cmdCalcolo = new QToolButton(this);
    cmdCalcolo->setObjectName(QStringLiteral("cmdCalcolo"));
    cmdCalcolo->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    cmdCalcolo->setIconSize(QSize(24, 24));
    cmdCalcolo->setToolTip(QStringLiteral("Elabora Sistema"));
    connect(cmdCalcolo, &QToolButton::clicked, this, &frmUltimate::cmdCalcolo_Click);
    cmdUpdate = new QToolButton(this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmdUpdate->setIconSize(QSize(24, 24));
    cmdUpdate->setToolTip(QStringLiteral("Click per iniziare l'aggiornamento"));
    connect(cmdUpdate, &QToolButton::clicked, this, &frmUltimate::cmdUpdate_Click);

    lbResult = new VistaRighe(this);
    lbResult->setObjectName(QStringLiteral("lbResult"));
    lbResult->setMinimumSize(220, 320);

    lbElaborazione = etichetta(this, "lbElaborazione", GetText(QStringLiteral("0029")) + QStringLiteral("\r\n..."));
    lbElaborazione->setAlignment(Qt::AlignCenter);
    // Shown only while cmdCalcolo_Click is running.
    lbElaborazione->hide();
    lbAvviso = etichetta(this, "lbAvviso", QString());
    lbAvviso->setWordWrap(true);

    auto* qta = new QHBoxLayout;
    qta->addWidget(vsQta);
    qta->addWidget(lbQta, 0, Qt::AlignVCenter);
    auto* valori = new QGridLayout;
    valori->addWidget(lbDecadimento, 0, 0);
    valori->addWidget(lbNumDecadimento, 1, 0);
    valori->addWidget(lbEstrazioni, 2, 0);
    valori->addWidget(lbNumEstrazioni, 3, 0);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(cmdCalcolo);
    comandi->addWidget(cmdUpdate);
    comandi->addStretch();
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(frameTipoGiocata);
    sinistra->addLayout(qta);
    sinistra->addLayout(valori);
    sinistra->addLayout(comandi);
    sinistra->addWidget(lbElaborazione);
    sinistra->addWidget(lbAvviso);
    sinistra->addStretch();
    auto* l = new QHBoxLayout(this);
    l->addLayout(sinistra);
    l->addWidget(lbResult, 1);

    // Called last because it fills the labels, which must exist by then; it starts the window on
    // Ambo with its decay shown.
    optTipoGiocata_Click(0);
}

void frmUltimate::CalcolaDecadimento()
{
    // The result depends only on m_sorte and m_quantita, so both change handlers call this before
    // mostraValori.
    m_dec = ::CalcolaDecadimento(m_sorte, m_quantita);
}

void frmUltimate::mostraValori()
{
    const QLocale locale;
    lbQta->setText(QString::number(m_quantita));
    lbNumDecadimento->setText(locale.toString(m_dec.decadimento, 'f', 11));
    lbNumEstrazioni->setText(locale.toString(m_dec.estrazioniValutate));
}

void frmUltimate::optTipoGiocata_Click(int Index)
{
    // Only the chosen button gets the selected style; the other two are reset.
    for (int i = 0; i < 3; ++i)
        optTipoGiocata[size_t(i)]->setStyleSheet(StileScelta(i == Index));
    m_sorte = Index + 2;
    CalcolaDecadimento();
    mostraValori();
}

void frmUltimate::vsQta_Change()
{
    m_quantita = vsQta->value();
    CalcolaDecadimento();
    mostraValori();
}

void frmUltimate::cmdCalcolo_Click()
{
    // processEvents below can deliver another click during the run; this flag turns it away.
    if (m_occupato)
        return;
    m_occupato = true;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lbResult->setEnabled(false);
    lbElaborazione->show();
    lbAvviso->clear();
    repaint();
    // Lets the disabled state and the "in progress" caption paint before the long computation
    // starts.
    QCoreApplication::processEvents();

    const int D = CalcolaEstrazioniUltimate(m_sorte, m_quantita);
    {
        // The progress window and message sink live only for this block, so they are gone before
        // the result is shown.
        frmCalcolo progresso(this);
        MessaggiFinestra messaggi(this);
        m_esito = ElaboraUltimate(m_sorte, D, progresso, messaggi);
    }
    // set once; the view draws only the lines in sight
    lbResult->impostaTesto(m_esito.testo);
    // When the archive holds fewer draws than needed, all of them were used: for example 800 of D
    // = 1000 shows the notice with both numbers.
    if (m_esito.estrazioni < D)
        lbAvviso->setText(QStringLiteral("L'archivio 5 minuti contiene %1 estrazioni delle %2 da valutare: "
                                         "sono state usate tutte.")
                              .arg(QLocale().toString(m_esito.estrazioni), QLocale().toString(D)));

    lbElaborazione->hide();
    setEnabled(true);
    lbResult->setEnabled(true);
    QApplication::restoreOverrideCursor();
    repaint();
    QCoreApplication::processEvents();
    m_occupato = false;
}

void frmUltimate::cmdUpdate_Click()
{
    if (m_occupato)
        return;
    m_occupato = true;
    cmdUpdate->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MessaggiFinestra messaggi(this);
    const EsitoArchivio esito = DownloadArchivio5min(-30, messaggi, scaricatore);
    QApplication::restoreOverrideCursor();
    // Only Aggiornato runs the follow-up after the download and only Errore shows a message; any
    // other state just re-enables the button.
    if (esito.stato == EsitoArchivio::Aggiornato)
        DopoDownload5min();
    else if (esito.stato == EsitoArchivio::Errore)
        Domande::Messaggio(this,
                           QStringLiteral("Error %1 (%2) \r\nlast DLL ( 0 ) source ( %3 ) \r\nin procedure cmdUpdate_Click of Form frmUltimate")
                               .arg(QString::number(esito.numeroErrore), esito.errore, Applicazione::titolo()),
                           Applicazione::titolo());
    // Re-enabled whatever the outcome, so a failed download can be retried.
    cmdUpdate->setEnabled(true);
    m_occupato = false;
}

void frmUltimate::closeEvent(QCloseEvent* e)
{
    // the download runs inside its handler: the window must outlive it
    if (m_occupato) {
        // Closing while busy is refused, because deleting the window would pull it out from under
        // the running handler.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}
