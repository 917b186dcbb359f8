#pragma once
// The filter-column editor: one of the three filter lists shown one entry at
// a time. The rules live in EditorFiltri; this paints them and takes input.

#include <functional>

#include "EditorFiltri.h"
#include "FinestraCondizione.h"

class CoppiaOnOff;
class GrigliaCelle;
class QFrame;
class QGroupBox;
class QLabel;
class QToolButton;

class frmFiltri : public FinestraCondizione {
    Q_OBJECT
public:
    // TipoFiltro 0 AND, 1 OR, 2 XOR.
    frmFiltri(QWidget* parent, int TipoFiltro);

    // Opens the editor modally (after the forecast check); the caller then
    // sets the list's menu check mark from the state.
    static int apri(QWidget* parent, int TipoFiltro);

    // The import window, shown modally by cmdLoadFiltri; the button stays
    // disabled while none is set.
    using ApriImportazione = std::function<void(QWidget* parent, int TipoFiltro)>;
    static void impostaImportazione(ApriImportazione f);

    int TipoFiltro() const { return m_editor.TipoFiltro(); }
    const EditorFiltri& editor() const { return m_editor; }

    QToolButton *cmdBOTTOM, *cmdPrev2, *cmdPrev1, *cmdNext1, *cmdNext2, *cmdTOP;
    QFrame* frameCondizione;
    QFrame* Frame;
    GrigliaCelle* labGriglia;
    QGroupBox* framePresenze;
    GrigliaCelle* lbPresenze;
    CoppiaOnOff* optCond;
    QToolButton *cmdCancella, *cmdCancellaTutto, *cmdLoadFiltri;
    QLabel *lblid, *lbltot, *lblon, *lbloff;
    QLabel *lblnFiltro, *lblTotFiltri, *lblTotFiltriON, *lblTotFiltriOFF, *lblNumSelezionati;

protected:
    bool Chiusura() override;

private:
    void MostraFiltro();
    void mostraContatori();
    void ImpostaStatoCond(int Index);
    void labGriglia_Toggle(int Index);
    void lbPresenze_Toggle(int Index);
    void optCond_Clic(int Index);
    void cmdCancella_Click();
    void cmdCancellaTutto_Click();
    void cmdLoadFiltri_Click();

    EditorFiltri m_editor;
};
