#include "AvvisiFinestra.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressDialog>

#include "Domande.h"
#include "Finestre.h"

namespace {
constexpr int ATTESA_PRIMA_DEL_PROGRESSO_MS = 700;

// Without a stop button Escape and the close box must not hide it either:
// the modality keeping the system still would go with it.
class ProgressoFile : public QProgressDialog {
public:
    using QProgressDialog::QProgressDialog;
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};
}

AvvisiFinestra::~AvvisiFinestra()
{
    attesa(false);
}

void AvvisiFinestra::messaggio(const QString& testo, const QString& titolo, Icona icona)
{
    attesa(false);
    Domande::Icona i = Domande::Icona::Nessuna;
    if (icona == Icona::Critica)
        i = Domande::Icona::Critica;
    else if (icona == Icona::Informazione)
        i = Domande::Icona::Informazione;
    else if (icona == Icona::Esclamazione)
        i = Domande::Icona::Avviso;
    Domande::Messaggio(m_padre, testo, titolo, i);
}

void AvvisiFinestra::attesa(bool attiva)
{
    if (attiva == m_attesa)
        return;
    m_attesa = attiva;
    if (attiva) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_inizio.start();
    } else {
        chiudiProgresso();
        QApplication::restoreOverrideCursor();
    }
}

void AvvisiFinestra::avanzamento(int percentuale)
{
    if (!m_progresso) {
        if (!m_inizio.isValid() || m_inizio.elapsed() < ATTESA_PRIMA_DEL_PROGRESSO_MS)
            return;
        // no cancel button: a half-read file would be worse than waiting
        m_progresso = new ProgressoFile(m_testo, QString(), 0, 100, m_padre);
        m_progresso->setObjectName(QStringLiteral("frmAttesaFile"));
        m_progresso->setWindowModality(Qt::ApplicationModal);
        m_progresso->setMinimumDuration(0);
        m_progresso->setAutoClose(false);
        m_progresso->setAutoReset(false);
        m_progresso->setWindowTitle(QApplication::applicationName());
        m_progresso->setMinimumWidth(LarghezzaPerIlTitolo(m_progresso));
        m_progresso->show();
    }
    m_progresso->setValue(percentuale);
}

void AvvisiFinestra::impostaTesto(const QString& testo)
{
    m_testo = testo;
    if (m_progresso)
        m_progresso->setLabelText(testo);
}

void AvvisiFinestra::elaboraEventi()
{
    // until the modal progress window shows, nothing else keeps the user
    // from changing the system under the file work
    QCoreApplication::processEvents(m_progresso ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void AvvisiFinestra::chiudiProgresso()
{
    delete m_progresso;
}
