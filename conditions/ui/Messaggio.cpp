/*
 * Shows the condition windows' message boxes, or, once a hook is set, passes the text to the hook
 * and returns its answer without showing anything. The hook applies to every later call until it
 * is replaced by an empty function.
 */
#include "Messaggio.h"

#include <QMessageBox>

#include "Applicazione.h"

namespace {
Messaggio::Risposta rispostaAutomatica;

bool mostra(QWidget* parent, const QString& testo, QMessageBox::Icon icona, QMessageBox::StandardButtons pulsanti)
{
    if (rispostaAutomatica)
        return rispostaAutomatica(testo);
    QMessageBox m(icona, Applicazione::titolo(), testo, pulsanti, parent);
    m.setTextFormat(Qt::PlainText);
    const int r = m.exec();
    // Yes and OK count as true; any other result, such as No, is false.
    return r == QMessageBox::Yes || r == QMessageBox::Ok;
}
}

bool Messaggio::SiNo(QWidget* parent, const QString& testo)
{
    return mostra(parent, testo, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No);
}

void Messaggio::Avviso(QWidget* parent, const QString& testo)
{
    mostra(parent, testo, QMessageBox::Warning, QMessageBox::Ok);
}

void Messaggio::impostaRispostaAutomatica(Risposta r)
{
    rispostaAutomatica = std::move(r);
}
