#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "ElencoArchivio.h"

class GrigliaRisultati;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;

// " Archivio Estrazioni": chooses which draw archive is loaded into
// Archivio, updates it from the server or from the user's draw text, lists
// its draws newest first and passes a draw on to the forecast or to the
// single-draw check. One program-wide instance, loaded hidden at start-up;
// closing it only hides it until the program ends.
class frmUpdate : public QWidget {
    Q_OBJECT
public:
    static frmUpdate* Istanza();
    // Loads the window hidden (and with it the evening archive) when it is not loaded yet.
    static frmUpdate* Carica();
    static frmUpdate* Mostra();
    ~frmUpdate() override;

    // The path of the user's draw text for the manual update; "" = cancelled.
    // Tests replace it; by default the open dialog asks.
    std::function<QString()> sceltaFileManuale;

    void OptArchivio_Click(int k);
    void cmdUpdate_Click();
    void cmdStatistiche_Click();
    // The draw of a grid row: the forecast while no system is developed,
    // otherwise the draw under check.
    void RigaScelta(int riga);

    bool occupato() const { return m_occupato; }
    // Row -> record position in Archivio of the current listing.
    const std::vector<int>& recordDelleRighe() const { return m_elenco.record; }

    std::array<QRadioButton*, 3> OptArchivio{};
    QGroupBox* frameTipoArchivio = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdStatistiche = nullptr;
    GrigliaRisultati* flexGrid = nullptr;
    QLabel* lbLast = nullptr;
    QLabel* lbTotale = nullptr;
    QLabel* lbElaborazione = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    frmUpdate();
    void creaControlli();
    void PopolaListView();
    void PronosticoDaRiga(const Estrazione& e);
    void SpoglioDaRiga(const Estrazione& e);
    void mostraGriglia(bool siNo);
    void occupa(bool siNo);
    QString scegliFileManuale();

    QStackedWidget* m_pila = nullptr;
    ElencoArchivio m_elenco;
    bool m_occupato = false;
};
