#pragma once
// The two reduction windows without their widgets. The reductions exclude
// each other: the window being closed keeps its own and switches the other
// off. A locked system is only shown: nothing here writes to it then.

#include <QString>

class RegoleRiduzioni {
public:
    // The value to show on opening, clamped to the column length (0..L for
    // the guarantee, 1..L for the distance); stored at once unless locked.
    static int ApriGaranzia();
    static int ApriDistanzaMinima();

    // The closing step with the scroll bar's value. Returns the id of the
    // message to show when the other reduction was switched off ("0021"
    // from the guarantee, "0005" from the distance), else an empty string.
    static QString ChiudiGaranzia(int valore);
    static QString ChiudiDistanzaMinima(int valore);
};
