#include "TabellaColonne.h"

#include <cstdlib>
#include <new>

TabellaColonne::TabellaColonne()
{
    // calloc of a block this size maps zero pages lazily: untouched rows cost nothing
    m_dati = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(MAX_RIGHE) * MAX_POSIZIONI, 1));
    if (!m_dati)
        throw std::bad_alloc();
}

TabellaColonne::~TabellaColonne()
{
    std::free(m_dati);
}

void TabellaColonne::azzera()
{
    std::memset(m_dati, 0, static_cast<size_t>(m_toccate) * MAX_POSIZIONI);
    m_toccate = 0;
}
