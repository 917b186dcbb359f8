#pragma once
#include <QDialog>

#include "StampaSchede.h"

class QLabel;
class QPushButton;

// The print progress window: the playslip or listing page under way and
// the stop button.
// Application-modal while it shows, so nothing else changes the system
// meanwhile; Escape and the close box ask to stop, as the button does, and
// never close it: the print procedure does.
class frmPrnInCorso : public QDialog, public IAvanzamentoStampa {
    Q_OBJECT
public:
    explicit frmPrnInCorso(QWidget* parent = nullptr);

    // Centres, translates and shows itself; clears StampaInterrotta.
    void avvia();
    // Hides for good at the end of the run.
    void termina();

    void mostraScheda(int numero) override;
    void mostraPagina(int copia, int pagina) override;
    void elaboraEventi() override;

    QLabel* lblScheda = nullptr;
    QPushButton* cmdInterrompi = nullptr;

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void cmdInterrompi_Click();
    bool m_chiudibile = false;
    bool m_domanda = false;
};
