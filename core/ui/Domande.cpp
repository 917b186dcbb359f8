/*
 * Shows yes/no questions and messages as plain-text QMessageBox dialogs, widened to fit their
 * title, with Domande::Icona mapped to the matching QMessageBox icon. When a replacement answer
 * has been set through impostaRispostaAutomatica, both functions hand the text, title and icon to
 * it instead and show no window.
 */
#include "Domande.h"

#include <QMessageBox>

#include "Finestre.h"

namespace {
// Shared by SiNo and Messaggio, and unset until impostaRispostaAutomatica gives it a value. While
// it tests false, real dialogs are shown.
Domande::Risposta rispostaAutomatica;

QMessageBox::Icon icona(Domande::Icona i)
{
    switch (i) {
    case Domande::Icona::Domanda: return QMessageBox::Question;
    case Domande::Icona::Informazione: return QMessageBox::Information;
    case Domande::Icona::Avviso: return QMessageBox::Warning;
    case Domande::Icona::Critica: return QMessageBox::Critical;
    case Domande::Icona::Nessuna: break;
    }
    return QMessageBox::NoIcon;
}
}

void Domande::impostaRispostaAutomatica(Risposta r)
{
    rispostaAutomatica = std::move(r);
}

bool Domande::SiNo(QWidget* padre, const QString& testo, const QString& titolo, Icona i)
{
    if (rispostaAutomatica)
        return rispostaAutomatica(testo, titolo, i);
    QMessageBox m(icona(i), titolo, testo, QMessageBox::Yes | QMessageBox::No, padre);
    // Plain text, so a message containing markup-like characters shows as written instead of being
    // taken as rich text.
    m.setTextFormat(Qt::PlainText);
    // Yes is the default button, so Enter answers Yes.
    m.setDefaultButton(QMessageBox::Yes);
    AllargaPerIlTitolo(&m);
    return m.exec() == QMessageBox::Yes;
}

void Domande::Messaggio(QWidget* padre, const QString& testo, const QString& titolo, Icona i)
{
    if (rispostaAutomatica) {
        // Messaggio has no answer to give, so the replacement's result is discarded.
        rispostaAutomatica(testo, titolo, i);
        return;
    }
    QMessageBox m(icona(i), titolo, testo, QMessageBox::Ok, padre);
    m.setTextFormat(Qt::PlainText);
    AllargaPerIlTitolo(&m);
    m.exec();
}
