#pragma once
#include <QDialog>

#include "Motore.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The progress window of developing, re-filtering and the analysis. It is
// application-modal while the work runs; Escape and the close box ask like
// its cancel button and never close it: its owner destroys it when done.
class frmCalcolo : public QDialog, public IProgressoCalcolo {
    Q_OBJECT
public:
    // Loading it shows it.
    explicit frmCalcolo(QWidget* parent = nullptr);

    unsigned __int128 colonneIntegrale = 0;
    unsigned __int128 colonneElaborate = 0;
    int32_t colonneSistema = 0;

    void impostaContatori(unsigned __int128 integrale, unsigned __int128 elaborate, int32_t sistema) override;
    void mostraAvanzamento(int percentuale) override;
    void mostraLimite() override;
    void elaboraEventi() override;
    void messaggio(const QString& testo) override;
    void messaggioErrore(const QString& titolo, const QString& testo) override;

    // The stop question; Yes sets Interrompi.
    void cmdSvilAnnulla_Click();

    QProgressBar* pb;
    QLabel* Label1;
    QLabel* lblColonneIntegrali;
    QLabel* lblNumColIntegrali;
    QLabel* lblColonneElaborate;
    QLabel* lblNumColElaborate;
    QLabel* lblColonneSistema;
    QLabel* lblNumColSistema;
    QLabel* labAllarm;
    QPushButton* cmdSvilAnnulla;

public slots:
    void reject() override;

private:
    bool m_inDomanda = false;
};
