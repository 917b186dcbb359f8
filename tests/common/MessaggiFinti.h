#pragma once
#include <QList>
#include <utility>

#include "IMessaggiArchivio.h"

// Records the message boxes instead of showing them.
class MessaggiFinti : public IMessaggiArchivio {
public:
    void messaggio(const QString& testo, Icona icona) override { mostrati.append({testo, icona}); }
    QList<std::pair<QString, Icona>> mostrati;
};
