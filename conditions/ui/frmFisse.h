#pragma once
// The fixed-numbers window: FisseAttive at each click; Fisse and nFisse on
// closing, from the numbers picked among the forecast.

#include "EditorFisse.h"
#include "FinestraCondizione.h"

class CoppiaOnOff;
class GrigliaCelle;
class QFrame;
class QLabel;

class frmFisse : public FinestraCondizione {
    Q_OBJECT
public:
    explicit frmFisse(QWidget* parent = nullptr);

    // Opens the window modally (after the forecast check); the caller then
    // sets menuFisse's check mark from the state.
    static int apri(QWidget* parent);

    void optCondFisse_Click(int Index);
    void labGriglia_Toggle(int Index);
    const EditorFisse& editor() const { return m_editor; }

    QFrame* frameFisse;
    CoppiaOnOff* optCondFisse;
    GrigliaCelle* labGriglia;
    QLabel* l1;

protected:
    bool Chiusura() override;
    void showEvent(QShowEvent* e) override;

private:
    EditorFisse m_editor;
    bool m_avvisaEccesso = false;
};
