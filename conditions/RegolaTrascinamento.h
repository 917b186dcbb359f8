#pragma once
#include <cstdint>

// The drag-painting rule of a selection array: while the button is held each
// cell the pointer enters is inverted once; moving inside it or leaving it
// does nothing, entering it again inverts it again.
class RegolaTrascinamento {
public:
    enum Stato : int16_t { Entra = 0, Esce = 1, Sopra = 2 };
    // True when the notification inverts cell `indice`.
    bool notifica(int indice, int stato);
    int32_t indiceRicordato() const { return m_indice; }
private:
    int32_t m_indice = 0;
};
