#pragma once
#include <QWidget>
#include <array>

#include "Spoglio.h"
#include "TabellaPremi.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class ModelloVincenti;

// "Spoglio": the current system against one draw. One program-wide
// instance, modeless; closing it unloads it.
class frmSpoglio : public QWidget {
    Q_OBJECT
public:
    // The loaded window, or nullptr.
    static frmSpoglio* Istanza();
    // Loads the window hidden when it is not loaded yet.
    static frmSpoglio* Carica();
    // Loads it when needed and shows it modeless, in front.
    static frmSpoglio* Mostra();

    // Prize tables, hit-count captions and the stored draw into the boxes;
    // false (and nothing changed) for columns longer than 10.
    bool init();
    // The column range 1..NumeroColonne.
    void setValoreDalAl();

    ~frmSpoglio() override;

    std::array<QLineEdit*, 20> meSpoglio{};
    QLineEdit* meNumORO = nullptr;
    QLineEdit* meDoppioOro = nullptr;
    QLineEdit* meDa = nullptr;
    QLineEdit* meA = nullptr;
    QPushButton* cmdSpoglio = nullptr;
    QPushButton* cmdCancella = nullptr;
    QGroupBox* frameVincite = nullptr;
    std::array<QLabel*, 11> lblCategoria{};
    std::array<QListView*, 11> listVin{};
    std::array<ModelloVincenti*, 11> modelloVin{};
    std::array<QLabel*, 11> labVincite{};
    QLabel* lblMaxPunti = nullptr;
    QLabel* lblMinPunti = nullptr;
    QLabel* labTot = nullptr;
    QLabel* lbElaborazione = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    frmSpoglio();
    void creaControlli();
    void cmdSpoglio_Click();
    void cmdCancella_Click();
    void Spoglia(const ParametriSpoglio& p);
    void memorizzaCasella(QLineEdit* casella);
    // Empties the winner lists; every count shows testoConteggio.
    void svuotaRisultati(const QString& testoConteggio);

    TabellePremi m_tabelle;
    bool m_inCorso = false;
};
