#pragma once
#include <QString>
#include <memory>

#include "SalvataggioAtomico.h"

// Writes a large file in pieces through SalvataggioAtomico, so no buffer of the whole
// file is needed: the target is replaced only when every piece was written and
// the whole committed; otherwise the old file stays as it was.
class ScritturaAtomica {
public:
    explicit ScritturaAtomica(const QString& percorso);
    bool apri();
    // Room for at least n bytes (n up to a few kilobytes) at the end of the
    // pending piece; tell how many were used with scritti.
    char* spazio(qsizetype n)
    {
        if (CAPACITA - m_usati < n)
            scarica();
        return m_pezzo.get() + m_usati;
    }
    void scritti(qsizetype n) { m_usati += n; }
    void aggiungi(const void* dati, qsizetype n);
    void aggiungi(const QByteArray& dati) { aggiungi(dati.constData(), dati.size()); }
    // Writes what is pending and commits. False on any failure along the way.
    bool concludi();
    QString errore() const { return m_errore; }

private:
    static constexpr qsizetype CAPACITA = 4 << 20;
    void scarica();
    SalvataggioAtomico m_file;
    std::unique_ptr<char[]> m_pezzo;
    qsizetype m_usati = 0;
    QString m_errore;
};
