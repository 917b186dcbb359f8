#pragma once
// The number-gap window: the 25 gap records shown one at a time, paged,
// and on closing compacted ON first into nFiltriDistanza. The rules live in
// EditorDistanze; this paints them and takes input.

#include "EditorDistanze.h"
#include "FinestraCondizione.h"

class CoppiaOnOff;
class GrigliaCelle;
class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;

class frmFiltriDistanzaNumeri : public FinestraCondizione {
    Q_OBJECT
public:
    explicit frmFiltriDistanzaNumeri(QWidget* parent = nullptr);

    // Opens the window modally (after the forecast check); the caller then
    // sets menuDistanzaNumeri's check mark from the state.
    static int apri(QWidget* parent);

    const EditorDistanze& editor() const { return m_editor; }
    const LimitiDistanza& limiti() const { return m_limiti; }

    QToolButton *cmdBOTTOM, *cmdPrev2, *cmdPrev1, *cmdNext1, *cmdNext2, *cmdTOP;
    QFrame* frameCondizione;
    QGroupBox *framePosizioni, *frameDistanzaMin, *frameDistanzaMax;
    GrigliaCelle *lbPFromPTo, *lbDistanzaMin, *lbDistanzaMax;
    QLabel *lblDistMin, *lblNumDistMin, *lblDistMax, *lblNumDistMax;
    CoppiaOnOff* optCond;
    QToolButton* cmdCancella;
    QLabel *lblid, *lbltot, *lblon, *lbloff;
    QLabel *lblnFiltro, *lblTotFiltri, *lblTotFiltriON, *lblTotFiltriOFF;

protected:
    bool Chiusura() override;

private:
    void MostraFiltroDistanza();
    void mostraContatori();
    void ImpostaStatoCond(int Index);
    void optCond_Clic(int Index);
    void cmdCancella_Click();

    EditorDistanze m_editor;
    LimitiDistanza m_limiti;
};
