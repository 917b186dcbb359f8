#pragma once
// The reduction by minimum distance: condDistanzaMinima.attivo at each
// click, its distance on closing, which also switches the guarantee off.

#include "FinestraRiduzione.h"

class frmDistanzaMinima : public FinestraRiduzione {
    Q_OBJECT
public:
    explicit frmDistanzaMinima(QWidget* parent = nullptr);

    // Opens the window modally (after the forecast check); the caller then
    // sets both reductions' check marks from the state.
    static int apri(QWidget* parent);

    void optCond_Click(int Index) { clicCoppia(Index); }

    QScrollBar* const& hsDistanzaMinima = barra;
    QLabel* const& lblDistanzaMinima = etichetta;
    CoppiaOnOff* const& optCond = coppia;

protected:
    bool Chiusura() override;
    void scriviStato(bool acceso) override;
};
