/*
 * Builds the archive window's listing, one text row per draw, newest first. Riga appends literal
 * text, blanks and zero-padded numbers into a 256-byte buffer. RigaArchivio lays one draw out
 * through Riga and turns the bytes into a QString as Latin-1. ElencaArchivio walks the records
 * from the last to the first and keeps, beside each row, the 1-based position of the record it
 * stands for.
 */
#include "ElencoArchivio.h"

#include <cstring>

// The line is built in a byte buffer: the five-minute archive lists some
// 35,000 of them at every load.
namespace {

class Riga {
public:
    void testo(const char* t)
    {
        const size_t n = std::strlen(t);
        std::memcpy(m_buf + m_n, t, n);
        m_n += static_cast<int>(n);
    }
    void spazi(int n)
    {
        std::memset(m_buf + m_n, ' ', static_cast<size_t>(n));
        m_n += n;
    }
    // VB's Format(n, "000") / "00": at least `cifre` digits, the sign before them.
    void numero(int n, int cifre)
    {
        if (n < 0)
            m_buf[m_n++] = '-';
        char cifreInverse[12];
        int k = 0;
        unsigned v = static_cast<unsigned>(n < 0 ? -n : n);
        do {
            cifreInverse[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        // Zero padding comes before the digits. For n = 7 and cifre = 3 there is one reversed
        // digit (k = 1), so two '0' are written first, giving "007". A longer number is never cut:
        // 123 with cifre 2 gives "123".
        for (int i = k; i < cifre; ++i)
            m_buf[m_n++] = '0';
        while (k)
            m_buf[m_n++] = cifreInverse[--k];
    }
    int lunghezza() const { return m_n; }
    const char* dati() const { return m_buf; }

private:
    char m_buf[256];
    int m_n = 0;
};

}

QString RigaArchivio(const Estrazione& e)
{
    Riga r;
    r.testo("  ");
    // This is the byte offset of the date, 2 after the leading blanks. Because Latin-1 maps one
    // byte to one character, it is also the character index the replace below uses.
    const int inizioData = r.lunghezza();
    bool ascii = true;
    // The date is copied as bytes only when all ten are below 0x80 and none is NUL. A NUL would
    // also cut the strlen copy in testo short.
    for (char c : e.Data)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80 && c != '\0';
    if (ascii) {
        // testo measures with strlen, so the ten bytes get a terminator here.
        const char data[11] = {e.Data[0], e.Data[1], e.Data[2], e.Data[3], e.Data[4],
                               e.Data[5], e.Data[6], e.Data[7], e.Data[8], e.Data[9], '\0'};
        r.testo(data);
    } else {
        // Blanks of the same width keep every later field at its usual offset. They are swapped
        // for the decoded date once the row is built.
        r.spazi(static_cast<int>(e.Data.size()));
    }
    r.testo("   |   ");
    r.numero(e.Numero, 3);
    r.testo("   |   ");
    bool primo = true;
    // Index 0 of Numeri is not used. Zero entries are skipped, and the separator goes only between
    // numbers actually printed.
    for (size_t j = 1; j <= 20; ++j) {
        if (e.Numeri[j] == 0)
            continue;
        if (!primo)
            r.testo("   ");
        primo = false;
        r.numero(e.Numeri[j], 2);
    }
    r.testo("   |        ");
    // A gold value of 0 means none; two blanks keep the column as wide as a two-digit number.
    if (e.Oro > 0)
        r.numero(e.Oro, 2);
    else
        r.testo("  ");
    r.testo("       |      ");
    if (e.DoppioOro > 0)
        r.numero(e.DoppioOro, 2);
    else
        r.testo("  ");
    r.spazi(24);

    QString riga = QString::fromLatin1(r.dati(), r.lunghezza());
    // Any other date is ANSI text to decode.
    if (!ascii)
        riga.replace(inizioData, static_cast<qsizetype>(e.Data.size()), e.testoData());
    return riga;
}

ElencoArchivio ElencaArchivio(const ArchivioEstrazioni& archivio)
{
    ElencoArchivio elenco;
    elenco.righe.reserve(archivio.conta());
    elenco.record.reserve(static_cast<size_t>(archivio.conta()));
    // Rows run from conta() down to 1, so row 0 is the newest record that has numbers. record maps
    // a chosen row back to that record.
    for (int i = archivio.conta(); i >= 1; --i) {
        if (archivio[i].Numeri[1] == 0)
            continue;
        elenco.righe.append(RigaArchivio(archivio[i]));
        elenco.record.push_back(i);
    }
    return elenco;
}
