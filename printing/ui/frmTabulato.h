#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

// The listing of the current system: heading, summary, forecast and
// conditions, columns in blocks of twenty, in one to twenty copies, on the
// listing printer of the settings (or into a PDF file when no printer is
// installed). Modal; the system is only read.
class frmTabulato : public QDialog {
    Q_OBJECT
public:
    explicit frmTabulato(QWidget* parent = nullptr);

    // The pictures the last print chose, colour or black and white.
    QString logo() const { return m_logo; }
    QString vietato() const { return m_vietato; }

    // The fixed-pitch family the listing prints in.
    static QString CarattereTabulato();

    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkColor = nullptr;
    QCheckBox* chkProno = nullptr;
    QCheckBox* chkCol = nullptr;
    QScrollBar* VsCopie = nullptr;
    QLabel* lblCopie = nullptr;
    QLabel* labCopie = nullptr;
    QPushButton* cmdImpostazioni = nullptr;
    QPushButton* cmdStampa = nullptr;

private:
    void cmdImpostazioni_Click();
    void cmdStampa_Click();
    void StampaTabulato();

    QString m_logo, m_vietato;
};
