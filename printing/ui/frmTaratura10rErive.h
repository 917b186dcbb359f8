#pragma once
#include <QDialog>
#include <array>

#include "PaginaScheda.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// The calibration of one printer: twelve positions in tenths of a
// millimetre, the print quality, a test print and the save.
class frmTaratura10rErive : public QDialog {
    Q_OBJECT
public:
    explicit frmTaratura10rErive(QWidget* parent = nullptr);

    // The printer whose calibration file the window edits.
    QString STAMPANTE() const { return m_stampante; }
    void setSTAMPANTE(const QString& stampante) { m_stampante = stampante; }

    // Reads the calibration of STAMPANTE into Taratura and shows it.
    void carica();

    // Opens the window modally for a printer.
    static void apri(QWidget* parent, const QString& stampante);

    // What the window's picture of the test page shows.
    const PaginaScheda& anteprima() const { return m_anteprima; }

private:
    void MostraTaratura();
    void AggiornaTaratura();
    void optColor_Click(int indice);
    void vs_Change(int campo);
    void cmdSalva_Click();
    void cmdTest_Click();
    void aggiornaAnteprima();
    // The test page, in the picture and on paper alike.
    static PaginaScheda paginaTest(const TaraturaStampa& t, const IMisuraTesto& misura);

    QString m_stampante;
    std::array<QScrollBar*, 12> m_vs{};
    std::array<QLineEdit*, 12> m_txt{};
    QComboBox* cmbStampante = nullptr;
    std::array<QPushButton*, 2> optColor{};
    QPushButton* cmdTest = nullptr;
    QPushButton* cmdSalva = nullptr;
    QLabel* Image1 = nullptr;
    PaginaScheda m_anteprima;
};
