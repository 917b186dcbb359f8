#pragma once
// The consecutive-runs window: condConsecutivi.attivo at each click, the
// mask of accepted runs rebuilt from the cells on closing.

#include "FinestraCondizione.h"

class CoppiaOnOff;
class GrigliaCelle;
class QFrame;
class QGroupBox;
class QLabel;

class frmConsecutivi : public FinestraCondizione {
    Q_OBJECT
public:
    explicit frmConsecutivi(QWidget* parent = nullptr);

    // Opens the window modally (after the forecast check); the caller then
    // sets menuConsecutivi's check mark from the state.
    static int apri(QWidget* parent);

    void optCond_Click(int Index);
    void lbPresenze_Toggle(int Index);

    QFrame* frameCondizione;
    QGroupBox* framePresenze;
    GrigliaCelle* lbPresenze;
    CoppiaOnOff* optCond;
    QLabel *lblMax, *l1;

protected:
    bool Chiusura() override;
};
