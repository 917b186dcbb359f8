#pragma once
#include <QString>

// A growable text builder that grows in whole steps of 1,000 characters.
class cStringBuffer {
public:
    void Add(const QString& s);
    QString toString() const { return m_buffer.left(m_usati); }
    void clear() { m_usati = 0; }
    int allocati() const { return static_cast<int>(m_buffer.size()); }
    int usati() const { return m_usati; }

private:
    QString m_buffer;
    int m_usati = 0;
    int m_passo = 1000;
};
