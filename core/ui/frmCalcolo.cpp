/*
 * Implements the progress window that a computation drives through the IProgressoCalcolo
 * interface. The engine stores the three counters with impostaContatori; mostraAvanzamento then
 * moves the bar, copies the counters into their labels and repaints at once; elaboraEventi lets
 * queued input through. The cancel button, Escape and the close box all lead to
 * cmdSvilAnnulla_Click, whose Yes answer only raises the Interrompi flag for the engine to see.
 * The caption texts come from TranslateForm and the message texts, and the constructor shows the
 * window itself.
 */
#include "frmCalcolo.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"
#include "Utilita.h"

namespace {
// A left-aligned plain-text label, so a caption from a language file is never read as markup.
QLabel* etichetta(QWidget* padre, const char* nome, const QString& testo, Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(QLatin1String(nome));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(a);
    return l;
}

// " #,###,###,###,##0"
QString conteggio(unsigned __int128 n)
{
    // One blank followed by FormattaConteggio's text. The same form is used in the counter labels
    // and in the stop question.
    return u' ' + FormattaConteggio(n);
}
}

frmCalcolo::frmCalcolo(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCalcolo"));
    setWindowTitle(QStringLiteral("Elaborazione in corso..."));
    // Keeps the title and the close box but drops the context help button. The close box ends in
    // reject, overridden below.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
                   & ~Qt::WindowContextHelpButtonHint);
    // Application-modal, so no other window of the program takes input while the work runs.
    setWindowModality(Qt::ApplicationModal);

    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setRange(0, 100);
    pb->setValue(0);
    // The 0 to 100 range matches the clamp in mostraAvanzamento.
    pb->setTextVisible(false);

    // the scale under the bar: three labels instead of one caption padded with blanks
    Label1 = etichetta(this, "Label1", QStringLiteral("0%"));
    auto* meta = new QLabel(QStringLiteral("50%"), this);
    meta->setAlignment(Qt::AlignCenter);
    auto* cento = new QLabel(QStringLiteral("100%"), this);
    cento->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* scala = new QHBoxLayout;
    // Equal stretch for the three labels puts 0% at the left, 50% in the middle and 100% at the
    // right, under the ends and centre of the bar.
    scala->addWidget(Label1, 1);
    scala->addWidget(meta, 1);
    scala->addWidget(cento, 1);

    const Qt::Alignment destra = Qt::AlignRight | Qt::AlignVCenter;
    lblColonneIntegrali = etichetta(this, "lblColonneIntegrali", QStringLiteral("Colonne Integrali"));
    lblNumColIntegrali = etichetta(this, "lblNumColIntegrali", QStringLiteral("0"), destra);
    lblColonneElaborate = etichetta(this, "lblColonneElaborate", QStringLiteral("Colonne Elaborate"));
    lblNumColElaborate = etichetta(this, "lblNumColElaborate", QStringLiteral("0"), destra);
    lblColonneSistema = etichetta(this, "lblColonneSistema", QStringLiteral("Colonne Sistema"));
    lblNumColSistema = etichetta(this, "lblNumColSistema", QStringLiteral("0"), destra);
    for (QLabel* l : {lblNumColIntegrali, lblNumColElaborate, lblNumColSistema}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        // Each counter label is at least as wide as this sample text in the window's font, enough
        // for a 24-digit count with its group separators.
        l->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral(" 000.000.000.000.000.000.000.000")));
    }
    labAllarm = etichetta(this, "labAllarm", QString(), Qt::AlignCenter);
    labAllarm->setStyleSheet(QStringLiteral("color: #C00000; font-weight: bold;"));

    cmdSvilAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdSvilAnnulla->setObjectName(QStringLiteral("cmdSvilAnnulla"));
    // Not auto-default, so Enter pressed while the button has focus does not open the stop
    // question.
    cmdSvilAnnulla->setAutoDefault(false);
    connect(cmdSvilAnnulla, &QPushButton::clicked, this, &frmCalcolo::cmdSvilAnnulla_Click);

    auto* conti = new QGridLayout;
    conti->addWidget(lblColonneIntegrali, 0, 0);
    conti->addWidget(lblNumColIntegrali, 0, 1);
    conti->addWidget(lblColonneElaborate, 1, 0);
    conti->addWidget(lblNumColElaborate, 1, 1);
    conti->addWidget(lblColonneSistema, 2, 0);
    conti->addWidget(lblNumColSistema, 2, 1);
    conti->setColumnStretch(1, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdSvilAnnulla);
    pulsanti->addStretch();

    auto* v = new QVBoxLayout(this);
    v->addWidget(pb);
    v->addLayout(scala);
    v->addSpacing(6);
    v->addLayout(conti);
    v->addWidget(labAllarm);
    v->addLayout(pulsanti);
    // A fixed starting width of 460 pixels, with the height the layout asks for.
    resize(460, sizeHint().height());

    TranslateForm(this);
    // This runs after TranslateForm, so the minimum width is worked out from the translated texts.
    setMinimumWidth(LarghezzaPerIlTitolo(this));
    CentraForm(this);
    // these captions always come from the message texts
    lblColonneIntegrali->setText(GetText(QStringLiteral("0001")));
    lblColonneElaborate->setText(GetText(QStringLiteral("0002")));
    lblColonneSistema->setText(GetText(QStringLiteral("0003")));
    // Creating the window is enough to show it; its owner keeps it alive only for the length of
    // the work.
    show();
}

// Only stores the counts; the labels change at the next mostraAvanzamento.
void frmCalcolo::impostaContatori(unsigned __int128 integrale, unsigned __int128 elaborate, int32_t sistema)
{
    colonneIntegrale = integrale;
    colonneElaborate = elaborate;
    colonneSistema = sistema;
}

void frmCalcolo::mostraAvanzamento(int percentuale)
{
    // Out-of-range values are clamped, so 130 shows as 100 and -5 as 0.
    pb->setValue(std::clamp(percentuale, 0, 100));
    lblNumColIntegrali->setText(conteggio(colonneIntegrale));
    lblNumColElaborate->setText(conteggio(colonneElaborate));
    // A negative system count is raised to 0 by max before it is widened to the unsigned type, so
    // it shows as 0.
    lblNumColSistema->setText(conteggio(static_cast<unsigned __int128>(std::max(colonneSistema, 0))));
    // repaint paints at once instead of queueing an update, so the new values show even while the
    // computation keeps the event loop busy.
    repaint();
}

void frmCalcolo::mostraLimite()
{
    // The warning stays in the red label; nothing in this window clears it again.
    labAllarm->setText(GetText(QStringLiteral("0012")));
}

void frmCalcolo::elaboraEventi()
{
    // The click, Escape and close-box handlers run only while this call lets queued events
    // through.
    QCoreApplication::processEvents();
}

void frmCalcolo::messaggio(const QString& testo)
{
    // Plain messages use the program title as their caption.
    Domande::Messaggio(this, testo, Applicazione::titolo());
}

void frmCalcolo::messaggioErrore(const QString& titolo, const QString& testo)
{
    Domande::Messaggio(this, testo, titolo, Domande::Icona::Critica);
}

void frmCalcolo::cmdSvilAnnulla_Click()
{
    // the box is answered inside the computation's event processing: a second
    // Escape meanwhile must not stack another question
    if (m_inDomanda)
        return;
    // Raised before the beep and the question and lowered once the question is answered, so a stop
    // request arriving meanwhile returns at once.
    m_inDomanda = true;
    QApplication::beep();
    // The question repeats the three counter captions with their current values, one per line,
    // then adds the closing question text. With counts 10, 4 and 2 the lines read caption, blank,
    // 10; caption, blank, 4; caption, blank, 2.
    const QString testo = GetText(QStringLiteral("0001")) + conteggio(colonneIntegrale) + u'\n'
                          + GetText(QStringLiteral("0002")) + conteggio(colonneElaborate) + u'\n'
                          + GetText(QStringLiteral("0003"))
                          + conteggio(static_cast<unsigned __int128>(std::max(colonneSistema, 0))) + u'\n'
                          + GetText(QStringLiteral("0004"));
    // Yes only raises Interrompi; stopping is left to the engine, and No lets the work go on.
    if (Domande::SiNo(this, testo, windowTitle()))
        Interrompi = VERO;
    // Cleared only after the box is closed, whichever answer was given.
    m_inDomanda = false;
}

// Overriding reject keeps QDialog from hiding the window; Escape and the close box get the same
// question as the cancel button.
void frmCalcolo::reject()
{
    // Escape and the close box
    cmdSvilAnnulla_Click();
}
