#pragma once
// "Matrici Disponibili": the matrix list with the details of the clicked
// line. List mode (download, open the folder) or apply mode (apply the
// selected matrix file or a text matrix); modal, made for each use.

#include <QDialog>
#include <array>
#include <functional>
#include <vector>

#include "ElencoMatrici.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class frmMatr : public QDialog {
    Q_OBJECT
public:
    explicit frmMatr(QWidget* parent = nullptr);

    // The two ways the main window opens it: the list is built first.
    static int apriElenco(QWidget* parent);      // every matrix, download
    static int apriAdatta(QWidget* parent);      // the matrices that fit, apply
    // Apply mode: the apply buttons shown, the download and folder hidden.
    void modoAdatta();

    void PopolaElencoMatrici();
    void MostraMatrice(const VoceMatrice& voce);
    void flVOR_Click(int riga);
    void cmdUpdateMatrix_Click();
    void cmdOpenDir_Click();
    void cmdAdatta_Click();
    void cmdMatriceTXT_Click();

    // Tests replace these: the number-order window, the fixed-number input
    // box and the OK/Cancel confirmation (false = Cancel).
    static std::function<void(QWidget*)> ordinaPronostico;
    static std::function<bool(const QString& domanda, QString& risposta)> rispostaFissa;
    static std::function<bool(const QString& testo)> rispostaConferma;

    std::vector<uint8_t> fisseDigitate;

    QGroupBox* frameBaseInfo;
    QListWidget* flVOR;
    std::array<QLabel*, 12> lblMatrix{};   // 0..6, 10, 11
    QLineEdit *txtNumMatrix, *txtLenCol, *txtGaranty, *txtPickUp, *txtFixedNum, *txtColMatrix, *txtPercentage;
    QGroupBox* frameInfo;
    QPushButton* cmdUpdateMatrix;
    QPushButton* cmdOpenDir;
    QLineEdit* txtFileName;
    QLineEdit *txtValidFrom, *txtValidTo, *txtDescription, *txtAuthor;
    QLabel* lblChkVersion;
    QLabel* lblOK;
    QPushButton* cmdAdatta;
    QPushButton* cmdMatriceTXT;
    QLabel* lbElaborazione;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void stato(QLabel* l, bool ok, const QString& testo, const QString& dettaglio = QString());
    void concludi(bool applicata);
};
