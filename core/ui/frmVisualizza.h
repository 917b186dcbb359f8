#pragma once
#include <QDialog>
#include <array>

#include "Pannelli.h"

class QLabel;
class QPushButton;

// The columns of the current system, ten to a panel. Opened modally; reads
// the system and changes nothing.
class frmVisualizza : public QDialog {
    Q_OBJECT
public:
    explicit frmVisualizza(QWidget* parent = nullptr);

    int pannelloCorrente() const { return m_pannelli.corrente(); }
    int ultimoPannello() const { return m_pannelli.ultimo(); }

    std::array<QLabel*, 10> labVisualizza{};
    QLabel* lblPannello;
    QLabel* labNscheda;
    QLabel* lblInfo;
    QPushButton* cmdBOTTOM;
    QPushButton* cmdPrev2;
    QPushButton* cmdPrev1;
    QPushButton* cmdNext1;
    QPushButton* cmdNext2;
    QPushButton* cmdTOP;

private:
    void PannelloSuccessivo(int n);
    void PannelloPrecedente(int n);
    void MostraPannello(int p);

    Pannelli m_pannelli;
};
