/*
 * Builds text in a blank-padded buffer; m_usati marks the written part, which is what toString
 * returns.
 */
#include "cStringBuffer.h"

void cStringBuffer::Add(const QString& s)
{
    const int n = static_cast<int>(s.size());
    if (n == 0)
        return;
    const int allocati = static_cast<int>(m_buffer.size());
    if (m_usati + n > allocati) {
        // Growth is rounded up to whole steps. With 990 of 1,000 used, adding 20 grows the buffer
        // by 1,000.
        const int g = ((m_usati - allocati + n) / m_passo + 1) * m_passo;
        m_buffer.append(QString(g, u' '));
    }
    m_buffer.replace(m_usati, n, s);
    m_usati += n;
}
