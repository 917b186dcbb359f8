#pragma once
#include "IMessaggiArchivio.h"

class QWidget;

// The archive procedures' message boxes, over the window that started them.
class MessaggiFinestra : public IMessaggiArchivio {
public:
    explicit MessaggiFinestra(QWidget* padre) : m_padre(padre) {}
    void messaggio(const QString& testo, Icona icona) override;

private:
    QWidget* m_padre;
};
