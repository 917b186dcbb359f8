/*
 * Checks the Estrazione record: its byte layout through ScriviRecord and LeggiRecord, its empty
 * state and date text, the number bitmask, the NumeriValidi rule, and the day-first date parsing
 * of LeggiDataEstrazione.
 */
#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>

#include "Estrazione.h"

namespace {

Estrazione esempio()
{
    Estrazione e;
    const char* d = "12/03/2024";
    std::copy(d, d + 10, e.Data.begin());
    e.Numero = 17;
    for (int k = 1; k <= 20; ++k)
        e.Numeri[k] = static_cast<uint8_t>(k * 4 + 10);   // 14 .. 90
    e.Oro = 5;
    e.DoppioOro = 90;
    return e;
}

TEST(RecordArchivio, DisposizioneAlByte)
{
    Estrazione e = esempio();
    e.Numero = -2;   // little-endian two's complement
    char r[DIMENSIONE_RECORD];
    ScriviRecord(e, r);
    // The layout is 10 date bytes, 2 bytes for Numero (-2 is fe ff), 20 number bytes, then Oro and
    // DoppioOro: 34 bytes in all, which must equal DIMENSIONE_RECORD.
    const QByteArray atteso = QByteArray("12/03/2024") + QByteArray::fromHex("feff")
                              + QByteArray::fromHex("0e12161a1e22262a2e32363a3e42464a4e52565a")
                              + QByteArray::fromHex("055a");
    ASSERT_EQ(atteso.size(), DIMENSIONE_RECORD);
    EXPECT_EQ(QByteArray(r, DIMENSIONE_RECORD).toHex(), atteso.toHex());

    const Estrazione l = LeggiRecord(r);
    EXPECT_EQ(l.Data, e.Data);
    EXPECT_EQ(l.Numero, -2);
    EXPECT_EQ(l.Numeri, e.Numeri);
    EXPECT_EQ(l.Oro, 5);
    EXPECT_EQ(l.DoppioOro, 90);

    // 0x1234 is stored low byte first: 0x34 at offset 10, 0x12 at offset 11.
    e.Numero = 0x1234;
    ScriviRecord(e, r);
    EXPECT_EQ(r[10], '\x34');
    EXPECT_EQ(r[11], '\x12');
}

TEST(RecordArchivio, EstrazioneVuotaNonHaData)
{
    const Estrazione e;
    EXPECT_FALSE(e.data().isValid());
    EXPECT_EQ(e.Numeri[1], 0);
    // A blank Data gives ten spaces as text and no valid date.
    EXPECT_EQ(e.testoData(), QString(10, u' '));
    Estrazione ansi;
    ansi.Data[0] = '\x80';   // the field is Windows-1252 text
    EXPECT_EQ(ansi.testoData().front(), QChar(0x20AC));
}

TEST(RecordArchivio, MascheraENumeriValidi)
{
    Estrazione e = esempio();
    const auto m = e.maschera();
    // The mask has one bit per drawn number across two 64-bit words; 90 is bit 26 of the second
    // word.
    EXPECT_EQ(__builtin_popcountll(m[0]) + __builtin_popcountll(m[1]), 20);
    EXPECT_TRUE(m[1] & (uint64_t{1} << (90 - 64)));
    EXPECT_TRUE(NumeriValidi(e));
    Estrazione grezza = esempio();
    grezza.Numeri[3] = 200;   // straight from a record: no bit, nothing written past the mask
    const auto mg = grezza.maschera();
    EXPECT_EQ(__builtin_popcountll(mg[0]) + __builtin_popcountll(mg[1]), 19);

    struct Caso { int k; uint8_t valore; bool valido; };
    // A value of 0 or 91, or 14, which repeats Numeri[1], makes the draw invalid, while 1 is free.
    // A gold number of 91 is invalid, and 0 is valid.
    const Caso casi[] = {{3, 0, false}, {3, 91, false}, {3, 14, false} /* repeats Numeri[1] */, {3, 1, true}};
    for (const Caso& c : casi) {
        Estrazione x = esempio();
        x.Numeri[c.k] = c.valore;
        EXPECT_EQ(NumeriValidi(x), c.valido) << int(c.valore);
    }
    Estrazione x = esempio();
    x.Oro = 91;
    EXPECT_FALSE(NumeriValidi(x));
    x.Oro = 0;
    x.DoppioOro = 91;
    EXPECT_FALSE(NumeriValidi(x));
    x.DoppioOro = 0;
    EXPECT_TRUE(NumeriValidi(x));
}

TEST(DataEstrazione, GiornoPrimaDelMeseQualunqueSiaLaLocale)
{
    // The US locale orders month before day. The dates must still parse day first, and the default
    // locale is set back to C at the end.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Caso { const char* testo; QDate attesa; };
    const Caso casi[] = {
        {"03/12/2024", QDate(2024, 12, 3)},
        {"3/12/2024 ", QDate(2024, 12, 3)},
        {"1/2/2024  ", QDate(2024, 2, 1)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"29/02/2023", QDate()},
        {"31/04/2024", QDate()},
        {"13/13/2024", QDate()},
        {"00/01/2024", QDate()},
        {"12/03/24  ", QDate()},
        {"12/03/2024", QDate(2024, 3, 12)},
        {"12/03/202x", QDate()},
        {"12-03-2024", QDate()},
        {" 12/03/202", QDate()},
        {"abcdefghij", QDate()},
        {"          ", QDate()},
        {"12/3/2024x", QDate()},
        {"123/3/2024", QDate()},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(LeggiDataEstrazione(c.testo, 10), c.attesa) << c.testo;
    // With a length of 9, only "12/03/202" is read, which is no valid date.
    EXPECT_FALSE(LeggiDataEstrazione("12/03/2024", 9).isValid());
    QLocale::setDefault(QLocale::c());
}

} // namespace
