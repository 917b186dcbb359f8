#pragma once
#include <QPointer>
#include <QElapsedTimer>
#include <QString>

#include "IAvvisiFile.h"

class QProgressDialog;
class QWidget;

// The windows' side of long file work: message boxes, the hourglass, and an
// application-modal progress window that appears only when the work lasts
// longer than a moment.
class AvvisiFinestra : public IAvvisiFile {
public:
    explicit AvvisiFinestra(QWidget* padre) : m_padre(padre) {}
    ~AvvisiFinestra() override;
    void messaggio(const QString& testo, const QString& titolo, Icona icona) override;
    void attesa(bool attiva) override;
    void avanzamento(int percentuale) override;
    void elaboraEventi() override;
    // What the progress window says while it shows.
    void impostaTesto(const QString& testo);

private:
    void chiudiProgresso();
    QPointer<QWidget> m_padre;
    QPointer<QProgressDialog> m_progresso;
    QElapsedTimer m_inizio;
    QString m_testo;
    bool m_attesa = false;
};
