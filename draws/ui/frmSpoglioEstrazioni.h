#pragma once
#include <QWidget>

#include "CaselleIntervallo.h"
#include "SpoglioEstrazioni.h"
#include "TabellaPremi.h"

class GrigliaRisultati;
class QCheckBox;
class QLabel;
class QPushButton;

// "Spoglio Estrazioni": the current system against every draw of a range of
// the loaded archive. One instance, modeless; closing only hides it, so its
// grid and totals stay until the program ends.
class frmSpoglioEstrazioni : public QWidget {
    Q_OBJECT
public:
    static frmSpoglioEstrazioni* Istanza();
    // Loads the window hidden when it is not loaded yet.
    static frmSpoglioEstrazioni* Carica();
    // What the main window's menu item does: a window not loaded yet is
    // loaded and its date lists filled first; then it is shown.
    static frmSpoglioEstrazioni* Mostra();

    // Refills the date lists from Archivio; false over 32,000 dates or on an error.
    bool populateCmbEstrazioni();

    ~frmSpoglioEstrazioni() override;

    CaselleIntervallo caselle;
    QPushButton* cmdSpoglioEstrazioni = nullptr;
    QCheckBox* chkFiltri = nullptr;
    QPushButton* cmdCSV = nullptr;
    GrigliaRisultati* flexGrid = nullptr;
    QLabel* lblElaborazione = nullptr;
    QLabel* lbNumeroEstrazioni = nullptr;
    QLabel* lblNumEstr = nullptr;
    QLabel* lblTotaleGiocato = nullptr;
    QLabel* lblTotGiocato = nullptr;
    QLabel* lblTotaleVinto = nullptr;
    QLabel* lblTotVinto = nullptr;

    void cmdSpoglioEstrazioni_Click();
    void cmdCSV_Click();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    frmSpoglioEstrazioni();
    void creaControlli();
    void SpoglioArchivioEstrazioni();
    void riempiGriglia(const std::vector<Estrazione>& estrazioni);
    void mostraTotali();

    TabellePremi m_tabelle;
    RisultatoSpoglioEstrazioni m_risultato;
    bool m_inCorso = false;
};
