#pragma once
// The sum window: SommaAttivo at each click, the two bounds of SommaMinMax
// at every attempt to close, which the range checks can refuse.

#include "FinestraCondizione.h"
#include "RegoleSomma.h"

class CoppiaOnOff;
class QFrame;
class QLabel;
class QLineEdit;

class frmSomma : public FinestraCondizione {
    Q_OBJECT
public:
    explicit frmSomma(QWidget* parent = nullptr);

    // Opens the window modally (after the forecast check); the caller then
    // sets menuSomma's check mark from the state.
    static int apri(QWidget* parent);

    void optCondSomma_Click(int Index);
    const RegoleSomma& regole() const { return m_regole; }

    QFrame* frameSomma;
    CoppiaOnOff* optCondSomma;
    QLabel *lblMin, *labMin, *lblMax, *labMax, *lblDA, *lblA;
    QLineEdit *meDa, *meA;

protected:
    bool Chiusura() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    RegoleSomma m_regole;
};
