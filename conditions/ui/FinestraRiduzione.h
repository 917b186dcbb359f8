#pragma once
// What the two reduction windows share: a value on a horizontal scroll bar
// with a label showing it, and the ON/OFF pair, all in the condition frame.
// The value is stored on closing; a locked system is only shown.

#include "FinestraCondizione.h"

class CoppiaOnOff;
class QFrame;
class QGroupBox;
class QLabel;
class QScrollBar;

class FinestraRiduzione : public FinestraCondizione {
    Q_OBJECT
public:
    // The names of the window and of its controls.
    struct Nomi {
        const char* finestra;
        const char* titolo;
        const char* frameValore;
        const char* titoloValore;
        const char* barra;
        const char* etichetta;
        const char* coppia;
        const char* titoloCoppia;
    };

    QFrame* frameCondizione;
    QGroupBox* frameValore;
    QScrollBar* barra;
    QLabel* etichetta;
    CoppiaOnOff* coppia;

protected:
    FinestraRiduzione(const Nomi& nomi, QWidget* parent);

    // The load's last steps, once the subclass has the value to show.
    void carica(int minimo, int massimo, int valore, bool acceso);
    // The click of the pair: writes the flag unless locked.
    void clicCoppia(int Index);
    virtual void scriviStato(bool acceso) = 0;
};
