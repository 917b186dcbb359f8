#pragma once
// The reduction with guarantee N-x: RidottoAttivo at each click, GaranziaN
// on closing, which also switches the minimum-distance reduction off.

#include "FinestraRiduzione.h"

class frmRidotto : public FinestraRiduzione {
    Q_OBJECT
public:
    explicit frmRidotto(QWidget* parent = nullptr);

    // Opens the window modally (after the forecast check); the caller then
    // sets both reductions' check marks from the state.
    static int apri(QWidget* parent);

    void optCondizione_Click(int Index) { clicCoppia(Index); }

    QScrollBar* const& hsRidottoNx = barra;
    QLabel* const& lblRidottoNx = etichetta;
    CoppiaOnOff* const& optCondizione = coppia;

protected:
    bool Chiusura() override;
    void scriviStato(bool acceso) override;
};
