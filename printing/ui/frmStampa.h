#pragma once
#include <QPointer>
#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The playslip print: a range of the system's columns, one per playslip, on
// the chosen printer with its calibration (or into a PDF file when no
// printer is installed).
class frmStampa : public QWidget {
    Q_OBJECT
public:
    // The main window stays disabled while this window is open.
    explicit frmStampa(QWidget* principale = nullptr);

    // Disables the main window and shows the window modeless; the window
    // enables the main window again when it closes, and deletes itself.
    static frmStampa* apri(QWidget* principale);

    int mDa() const { return m_da; }
    int mA() const { return m_a; }

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carica();
    void chkTipoEstrazione_Click();
    void cmdTaratura_Click();
    void cmdStampa_Click();
    void StampaScheda10rEriveNew();
    void errore(const QString& testo);

    QPointer<QWidget> m_principale;
    int m_da = 1;
    int m_a = 0;
    QComboBox* cmbStampante = nullptr;
    QPushButton* cmdTaratura = nullptr;
    std::array<QCheckBox*, 3> chkTipoEstrazione{};
    QLineEdit* meDa = nullptr;
    QLineEdit* meA = nullptr;
    QLabel* labSchede = nullptr;
    QLabel* imgScheda = nullptr;   // a small picture of the playslip
    QPushButton* cmdStampa = nullptr;
};
