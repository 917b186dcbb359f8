#pragma once
#include <QWidget>
#include <vector>

#include "ColonneTxt.h"

class GrigliaRisultati;
class QCheckBox;
class QLabel;
class QPushButton;

// "Verifica Sistemi": every column of a second column text file against
// every column of a first one, the reference. Modeless; closing unloads it.
class frmVerificaSistemi : public QWidget {
    Q_OBJECT
public:
    static frmVerificaSistemi* Istanza();
    static frmVerificaSistemi* Mostra();
    ~frmVerificaSistemi() override;

    QPushButton* cmdLoad1 = nullptr;
    QLabel* lblFile1 = nullptr;
    QPushButton* cmdLoad2 = nullptr;
    QLabel* lblFile2 = nullptr;
    QPushButton* cmdVerificaSistema = nullptr;
    QCheckBox* chkFiltri = nullptr;
    QPushButton* cmdCSV = nullptr;
    GrigliaRisultati* flexGrid = nullptr;
    QLabel* lblElaborazione = nullptr;
    QLabel* lbNumeroEstrazioni = nullptr;
    QLabel* lblNumEstr = nullptr;

    void cmdLoad_Click(int file);   // 1 or 2
    void cmdVerificaSistema_Click();
    void cmdCSV_Click();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    frmVerificaSistemi();
    void creaControlli();
    void VerificaSistema();

    std::vector<ColonnaTxt> m_colonne[2];   // colonneFile1, colonneFile2
    QString m_percorso[2];                  // offered again by the next dialog
    bool m_inCorso = false;
};
