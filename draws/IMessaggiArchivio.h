#pragma once
#include <QString>

// The message boxes of the archive procedures (OK button, the application's
// title, text shown as plain text). The archive window implements it; tests
// fake it.
class IMessaggiArchivio {
public:
    enum class Icona { Nessuna, Critica, Informazione, Esclamazione };
    virtual ~IMessaggiArchivio() = default;
    virtual void messaggio(const QString& testo, Icona icona) = 0;
};
