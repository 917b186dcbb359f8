#include "AvvisiFinestra.h"

#include <QApplication>
#include <QProgressDialog>

#include "Domande.h"

namespace {
constexpr int ATTESA_PRIMA_DEL_PROGRESSO_MS = 700;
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
        m_progresso = new QProgressDialog(QString(), QString(), 0, 100, m_padre);
        m_progresso->setObjectName(QStringLiteral("frmAttesaFile"));
        m_progresso->setWindowModality(Qt::ApplicationModal);
        m_progresso->setMinimumDuration(0);
        m_progresso->setAutoClose(false);
        m_progresso->setAutoReset(false);
        m_progresso->setWindowTitle(QApplication::applicationName());
        m_progresso->show();
    }
    m_progresso->setValue(percentuale);
}

void AvvisiFinestra::elaboraEventi()
{
    // Until the modal progress window shows, nothing keeps a click from
    // reaching the windows that change the system being read or written.
    QCoreApplication::processEvents(m_progresso ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void AvvisiFinestra::chiudiProgresso()
{
    if (m_progresso) {
        m_progresso->close();
        delete m_progresso;
    }
}
