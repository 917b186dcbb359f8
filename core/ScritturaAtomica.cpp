/*
 * Gathers bytes in one 4 MiB piece and hands each full piece to SalvataggioAtomico, keeping the
 * first failure in m_errore. concludi flushes what is left, then commits or discards the temporary
 * file.
 */
#include "ScritturaAtomica.h"

#include <algorithm>
#include <cstring>

ScritturaAtomica::ScritturaAtomica(const QString& percorso)
    : m_file(percorso), m_pezzo(new char[CAPACITA])
{
}

bool ScritturaAtomica::apri()
{
    if (m_file.open(QIODevice::WriteOnly))
        return true;
    m_errore = m_file.motivo();
    return false;
}

void ScritturaAtomica::aggiungi(const void* dati, qsizetype n)
{
    const char* p = static_cast<const char*>(dati);
    while (n > 0) {
        // A full piece is flushed only when more bytes arrive, so it waits for the next call or
        // for concludi. An n larger than a piece is copied over several passes.
        if (m_usati == CAPACITA)
            scarica();
        const qsizetype k = std::min(n, CAPACITA - m_usati);
        std::memcpy(m_pezzo.get() + m_usati, p, k);
        m_usati += k;
        p += k;
        n -= k;
    }
}

void ScritturaAtomica::scarica()
{
    // after the first failure the rest is dropped; concludi reports it
    if (m_errore.isEmpty() && m_file.write(m_pezzo.get(), m_usati) != m_usati)
        m_errore = m_file.motivo();
    m_usati = 0;
}

bool ScritturaAtomica::concludi()
{
    scarica();
    if (!m_errore.isEmpty()) {
        // When apri failed there is no open file, and its reason is already kept.
        if (m_file.isOpen()) {
            m_file.cancelWriting();
            m_file.commit();   // discards the temporary file
        }
        return false;
    }
    if (!m_file.commit()) {
        m_errore = m_file.motivo();
        return false;
    }
    return true;
}
