#pragma once
#include <QHash>
#include <QMainWindow>
#include <array>
#include <functional>

#include "Corpo.h"
#include "Motore.h"
#include "RegolePrincipale.h"

class GrigliaNumeri;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollBar;

// The main window: the number grid and play settings on the left, the
// operation buttons and status bar, and the menus that reach every other
// window. It is the program's IFinestraPrincipale.
class frmMAIN : public QMainWindow, public IFinestraPrincipale {
    Q_OBJECT
public:
    explicit frmMAIN(QWidget* parent = nullptr);
    ~frmMAIN() override;

    // ---- used by the rest of the program
    void GrigliaNumeriClick(int Index);
    void CancellaPronostico() override;
    void LockGUI() override;
    void UnlockGUI() override;
    void Sblocca_x_Ricalcolo() override;
    void UnlockMenuConditions() override;
    void ViewStatusBar() override;
    void AggiornaDaStato() override;
    StatoPrincipale stato() const { return m_stato; }

    // The draw k places before the newest of the archive becomes the
    // forecast; k receives the record used.
    void PronosticoDaArchivioEstrazione(int& k);
    // The forecast becomes exactly these numbers (outside 1..90 skipped).
    void PronosticoDaNumeri(const std::vector<int>& numeri);
    // The forecast popup at `dove` (screen), only while the system has no columns.
    bool MostraPopupPronostico(const QPoint& dove);
    void mnuPopup_Click(VocePopup voce);

    // Start-up makes the items hidden in the design visible once shown.
    void MostraVociNascoste();
    // The system file named on the command line.
    void ApriFileRigaDiComando(const QString& percorso);

    // ---- commands
    void cmdCalcolo_Click();
    void cmdModifiche_Click();
    void cmdCancella_Click();
    void menuNuovo_Click();
    void cmdVisualizza_Click();
    void menuMescola_Click();
    void menuApri_Click();
    void menuImportaColonne_Click();
    void menuSalva_Click();
    void menuSalvaConNome_Click();
    void menuEsportaColonne_Click();

    // ---- wiring of what other parts of the program supply
    // The system-file and text-column procedures; a file command stays
    // disabled while its procedure is missing.
    struct FunzioniFile {
        std::function<void(const QString&)> ApriFile;
        std::function<bool(const QString&)> SalvaFile;           // true on success
        std::function<void(const QString&)> ImportaColonneTxt;
        std::function<bool(const QString&)> SalvaColonneTxt;   // true on success
    };
    void collegaFile(const FunzioniFile& f);
    // Wires the command of a menu item (and of its button twin) to the
    // window it opens. An unwired command stays disabled. Condition items
    // refresh their check marks after the action returns.
    void collega(const QString& menu, std::function<void()> azione);
    // The settings file, read at load and after the settings window.
    std::function<void()> ReadConfiguration;
    // Reads the settings (opening the settings window first when no
    // language is active) and translates the window. Runs at load and
    // again once start-up has wired the commands.
    void CaricaConfigurazione();
    // What the forecast popup reads: the statistics' frequency ranking and
    // the loaded archive (its last record and the numbers of a record).
    struct FontiPronostico {
        std::function<ClassificaNumeri()> arrayFrequenzaNumeri;
        std::function<int()> ultimoRecord;
        std::function<std::vector<int>(int record)> numeriRecord;
    } fontiPronostico;
    // Runs at every status-bar refresh (the single-draw check's column range).
    std::function<void()> dopoBarraStato;

    // The engine; tests put a fake here.
    struct Motore {
        std::function<void(IProgressoCalcolo&, int, const uint8_t*)> elabora = ElaboraSistema;
        std::function<void(IProgressoCalcolo&)> filtra = FiltraSistema;
    } motore;

    // ---- controls
    QGroupBox* frameNumeri;
    GrigliaNumeri* grnum;
    QLabel* labnumeri;
    QLabel* lblCaptionColonneIntegrali;
    QLabel* lblIntegrale;
    QGroupBox* frameLenCol;
    QScrollBar* hsLenCol;
    QLabel* lbLenCol;
    QGroupBox* frameImporto;
    std::array<QPushButton*, 10> optImporto{};
    QGroupBox* frameTipoGiocata;
    std::array<QPushButton*, 3> optTipoGiocata{};
    QGroupBox* frameOperazioni;
    QPushButton *cmdCalcolo, *cmdVisualizza, *cmdSpoglio, *cmdSchedine, *cmdTabulato, *cmdAdatta, *cmdArchivio,
        *cmdCancella, *cmdModifiche;
    std::array<QLabel*, 4> StBar{};   // panels 1..4
    QLabel* lbMnu;
    QMenu* menuPopup;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* oggetto, QEvent* e) override;

private:
    void creaControlli();
    void creaMenu();
    void hsLenCol_Change(int valore);
    void optTipoGiocata_Click(int Index);
    void optImporto_Click(int Index);
    void AggiornaIntegrale();
    void AggiornaDopoPronostico();
    void MostraTestiDiStato();
    void AggiornaContatore();
    void AggiornaAbilitazioni();
    void AggiornaSpunteCondizioni();
    void AvviaElaborazione();
    void AvviaFiltraggio();
    void eseguiComando(const QString& menu);
    bool disponibile(const QString& nome) const;
    void abilita(const QString& nome, bool valore);

    StatoPrincipale m_stato = StatoPrincipale::Modifica;
    FunzioniFile m_file;
    QHash<QString, std::function<void()>> m_comandi;
    QHash<QString, QObject*> m_controlli;
};
