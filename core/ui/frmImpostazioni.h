#pragma once
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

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

    // Reads the settings file into Impostazioni and the active language.
    static void ReadConfiguration();

    // Tests: messages go to this instead of a message box; the printer list
    // comes from this instead of the installed printers.
    enum class Icona { Nessuna, Critica, Informazione };
    using Messaggi = std::function<void(const QString& testo, Icona icona)>;
    static void impostaMessaggi(Messaggi m);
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
    void cmbLingua_Click();
    void cmdLangUpdate_Click();
    void cmdInfoLanguage_Click();
    void cmdSalva_Click();
    void messaggio(const QString& testo, Icona icona);
    void scegliLingua(int indice);
};
