#include "RegolaTrascinamento.h"

// Entering always inverts; other notifications invert only a cell not remembered.
bool RegolaTrascinamento::notifica(int indice, int stato)
{
    if (stato != Entra && indice == m_indice)
        return false;
    m_indice = indice;
    return true;
}
