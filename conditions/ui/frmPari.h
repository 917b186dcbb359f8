#pragma once
// The even-count window: PariAttivo and the 26 flags PariAmmessi, written at
// each click and toggle.

#include "FinestraCondizione.h"

class CoppiaOnOff;
class GrigliaCelle;
class QFrame;
class QGroupBox;

class frmPari : public FinestraCondizione {
    Q_OBJECT
public:
    explicit frmPari(QWidget* parent = nullptr);

    // Opens the window modally (after the forecast check); the caller then
    // sets menuPariDispari's check mark from the state.
    static int apri(QWidget* parent);

    void optCondizione_Click(int Index);
    void labPariDispari_Toggle(int Index);

    QFrame* framePariDispari;
    QGroupBox* lblPari;
    GrigliaCelle* labPariDispari;
    CoppiaOnOff* optCondizione;
};
