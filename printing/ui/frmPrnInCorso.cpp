/*
 * Shows print progress and turns the user's request to stop into the global StampaInterrotta flag,
 * which the print routine reads as it goes. avvia must come before the job and termina after it.
 * In between, the dialog cannot be closed, and every way of closing it leads to the same stop
 * question.
 */
#include "frmPrnInCorso.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"

frmPrnInCorso::frmPrnInCorso(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrnInCorso"));
    setWindowTitle(QStringLiteral("Stampa in corso..."));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    auto* l = new QVBoxLayout(this);
    lblScheda = new QLabel(QStringLiteral("Scheda n. 000000"), this);
    lblScheda->setObjectName(QStringLiteral("lblScheda"));
    lblScheda->setTextFormat(Qt::PlainText);
    lblScheda->setAlignment(Qt::AlignCenter);
    lblScheda->setMinimumWidth(220);
    cmdInterrompi = new QPushButton(QStringLiteral("&Interrompi"), this);
    cmdInterrompi->setObjectName(QStringLiteral("cmdInterrompi"));
    cmdInterrompi->setAutoDefault(false);
    l->addWidget(lblScheda);
    l->addWidget(cmdInterrompi);
    connect(cmdInterrompi, &QPushButton::clicked, this, &frmPrnInCorso::cmdInterrompi_Click);
}

void frmPrnInCorso::avvia()
{
    TranslateForm(this);
    setMinimumWidth(LarghezzaPerIlTitolo(this));
    adjustSize();
    CentraForm(this);
    StampaInterrotta = FALSO;
    m_chiudibile = false;
    show();
    // Lets the window paint before the print loop takes over the event thread.
    QCoreApplication::processEvents();
}

void frmPrnInCorso::termina()
{
    m_chiudibile = true;
    hide();
}

void frmPrnInCorso::mostraScheda(int numero)
{
    // The number is zero-padded to five digits: 42 shows as "n.00042".
    lblScheda->setText(GetText(QStringLiteral("0030")) + QStringLiteral(" n.")
                       + QStringLiteral("%1").arg(numero, 5, 10, QChar(u'0')));
}

void frmPrnInCorso::mostraPagina(int copia, int pagina)
{
    // Only the page is padded: copy 2, page 7 shows as "Copia 2 - Pag. 00007".
    lblScheda->setText(QStringLiteral("Copia %1 - Pag. %2").arg(copia).arg(pagina, 5, 10, QChar(u'0')));
}

void frmPrnInCorso::elaboraEventi()
{
    QCoreApplication::processEvents();
}

void frmPrnInCorso::cmdInterrompi_Click()
{
    // the question's own event loop could deliver another stop request
    if (m_domanda)
        return;
    m_domanda = true;
    QApplication::beep();
    // Only a yes sets the flag, and the job sees it the next time it checks, not at once.
    if (Domande::SiNo(this, GetText(QStringLiteral("0020")), windowTitle()))
        StampaInterrotta = VERO;
    m_domanda = false;
}

void frmPrnInCorso::reject()
{
    // Escape arrives here; while printing, it becomes the stop question instead of closing the
    // window.
    if (m_chiudibile)
        QDialog::reject();
    else
        cmdInterrompi_Click();
}

void frmPrnInCorso::closeEvent(QCloseEvent* e)
{
    if (m_chiudibile) {
        QDialog::closeEvent(e);
        return;
    }
    // Ignored, so the window stays up until termina makes it closable.
    e->ignore();
    cmdInterrompi_Click();
}
