/*
 * Helpers around one draw record: decoding its date bytes as ANSI text or as a day-first QDate,
 * turning its numbers into a 128-bit mask, packing and unpacking the 34-byte file record, and
 * checking the numbers. ScriviRecord and LeggiRecord share one layout: Data, Numero low byte then
 * high byte, Numeri[1..20], Oro, DoppioOro. A record written and read back therefore gives the
 * same fields.
 */
#include "Estrazione.h"

#include <cstring>

#include "Ansi.h"

QString Estrazione::testoData() const
{
    return DaAnsi(QByteArray(Data.data(), static_cast<qsizetype>(Data.size())));
}

QDate Estrazione::data() const
{
    return LeggiDataEstrazione(Data.data(), static_cast<int>(Data.size()));
}

std::array<uint64_t, 2> Estrazione::maschera() const
{
    std::array<uint64_t, 2> m{};
    for (int k = 1; k <= 20; ++k) {
        const unsigned n = Numeri[k];
        // a record read unchecked may hold any byte; only 0..127 have a bit
        if (n < 128)
            m[n >> 6] |= uint64_t{1} << (n & 63);
    }
    return m;
}

void ScriviRecord(const Estrazione& e, char* r)
{
    std::memcpy(r, e.Data.data(), 10);
    // A negative Numero such as -1 is stored as bytes FF FF. LeggiRecord goes back through
    // uint16_t to int16_t and gets -1 again.
    const auto n = static_cast<uint16_t>(e.Numero);
    r[10] = static_cast<char>(n & 0xFF);
    r[11] = static_cast<char>(n >> 8);
    std::memcpy(r + 12, e.Numeri.data() + 1, 20);
    r[32] = static_cast<char>(e.Oro);
    r[33] = static_cast<char>(e.DoppioOro);
}

Estrazione LeggiRecord(const char* r)
{
    Estrazione e;
    std::memcpy(e.Data.data(), r, 10);
    // The bytes are read as unsigned so that u[11] << 8 cannot sign-extend.
    const auto* u = reinterpret_cast<const uint8_t*>(r);
    e.Numero = static_cast<int16_t>(static_cast<uint16_t>(u[10] | (u[11] << 8)));
    std::memcpy(e.Numeri.data() + 1, r + 12, 20);
    e.Oro = u[32];
    e.DoppioOro = u[33];
    return e;
}

// One or two digits, then '/' at *p; advances past the '/'.
static int leggiParte(const char*& p, const char* fine)
{
    int v = 0, cifre = 0;
    // At most two digits are taken. "123/" stops before the '3', which is not '/', so the part is
    // refused.
    while (p < fine && *p >= '0' && *p <= '9' && cifre < 2) {
        v = v * 10 + (*p - '0');
        ++p;
        ++cifre;
    }
    if (cifre == 0 || p >= fine || *p != '/')
        return -1;
    ++p;
    return v;
}

QDate LeggiDataEstrazione(const char* testo, int lunghezza)
{
    const char* p = testo;
    const char* fine = testo + lunghezza;
    const int giorno = leggiParte(p, fine);
    if (giorno < 0)
        return {};
    const int mese = leggiParte(p, fine);
    if (mese < 0)
        return {};
    int anno = 0;
    // Exactly four year digits, then nothing but spaces. For example, "5/3/2021  " gives day 5,
    // month 3, year 2021, while "5/3/21" fails here.
    for (int i = 0; i < 4; ++i, ++p) {
        if (p >= fine || *p < '0' || *p > '9')
            return {};
        anno = anno * 10 + (*p - '0');
    }
    for (; p < fine; ++p)
        if (*p != ' ')
            return {};
    if (anno == 0)
        return {};
    return QDate(anno, mese, giorno);   // invalid for 31/02 and the like
}

bool NumeriValidi(const Estrazione& e)
{
    uint64_t visti[2] = {0, 0};
    for (int k = 1; k <= 20; ++k) {
        const unsigned n = e.Numeri[k];
        if (n < 1 || n > 90)
            return false;
        // The range test above keeps n in 1..90, so the bit tests only for a repeated number.
        const uint64_t bit = uint64_t{1} << (n & 63);
        if (visti[n >> 6] & bit)
            return false;
        visti[n >> 6] |= bit;
    }
    // The gold numbers are only bounded; 0 (none) passes.
    return e.Oro <= 90 && e.DoppioOro <= 90;
}
