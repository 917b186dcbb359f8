/*
 * Routes the archive procedures' messages to Domande message boxes, mapping each icon kind to
 * Domande's and titling every box with the application title.
 */
#include "MessaggiFinestra.h"

#include "Applicazione.h"
#include "Domande.h"

void MessaggiFinestra::messaggio(const QString& testo, Icona icona)
{
    Domande::Icona i = Domande::Icona::Nessuna;
    switch (icona) {
    case Icona::Critica: i = Domande::Icona::Critica; break;
    case Icona::Informazione: i = Domande::Icona::Informazione; break;
    case Icona::Esclamazione: i = Domande::Icona::Avviso; break;
    case Icona::Nessuna: break;
    }
    Domande::Messaggio(m_padre, testo, Applicazione::titolo(), i);
}
