#pragma once
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

#include "Domande.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The settings window: language, listing printer, heading and
// recalculation mode. Modal; its callers run ReadConfiguration after it
// closes. Loading it reads the settings and, with no language active,
// fetches the language files.
class frmImpostazioni : public QDialog {
    Q_OBJECT
public:
    explicit frmImpostazioni(QWidget* parent = nullptr);

    // Tests: the printer list comes from this instead of the installed printers.
    static void impostaStampanti(std::function<QStringList()> s);

    QGroupBox* frameImpostazioni;
    QLabel* lbLanguage;
    QComboBox* cmbLingua;
    QPushButton* cmdLangUpdate;
    QPushButton* cmdInfoLanguage;
    QLabel* lblStampanteTabulato;
    QComboBox* cmbStampante;
    QLabel* lblIntestazione;
    QLineEdit* mskIntestazione;
    QGroupBox* frameRicalcolo;
    QCheckBox* chkStatoRicalcolo;
    std::array<QRadioButton*, 2> optModoRicalcolo;   // 1 MEMORIA, 0 FILE
    QPushButton* cmdSalva;

private:
    void Form_Load();
    void AbilitaSorgenteRicalcolo();
    void PopolaLingue();
    void ElencaLingueInstallate();
    void cmbLingua_Click();
    void cmdLangUpdate_Click();
    void cmdInfoLanguage_Click();
    void cmdSalva_Click();
    void messaggio(const QString& testo, Domande::Icona icona);
    void scegliLingua(int indice);
};
