/*
 * Checks the archive listing. RigaArchivio formats one draw as a fixed-width text row.
 * ElencaArchivio builds the rows newest first, keeps the 1-based record number of each row, and
 * leaves out records whose numbers are all zero.
 */
#include <gtest/gtest.h>

#include "AiutoArchivio.h"
#include "ElencoArchivio.h"

TEST(ElencoArchivio, RigaDiUnaEstrazione)
{
    const QString numeri = "01   02   03   04   05   06   07   08   09   10   11   12   13   14   15   16   17   18   19   20";
    struct Caso {
        Estrazione e;
        QString attesa;
    };
    // Numbers print as two digits, the draw number as three. A gold number of 0 prints as blanks,
    // and a short date is padded to the same column width.
    const Caso casi[] = {
        {estrazione("12/03/2024", 17, 1, 5, 0),
         "  12/03/2024   |   017   |   " + numeri + "   |        05       |        " + QString(24, ' ')},
        {estrazione("2/3/2024", 288, 1, 0, 90),
         "  2/3/2024     |   288   |   " + numeri + "   |        " + "  " + "       |      90" + QString(24, ' ')},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RigaArchivio(c.e).toStdString(), c.attesa.toStdString());
}

TEST(ElencoArchivio, DallaPiuRecenteSaltandoIRecordSenzaNumeri)
{
    Estrazione zero = estrazione("02/03/2024", 2);
    zero.Numeri.fill(0);
    const ArchivioEstrazioni a({estrazione("01/03/2024", 1), zero, estrazione("03/03/2024", 3, 21)});
    const ElencoArchivio e = ElencaArchivio(a);
    ASSERT_EQ(e.righe.size(), 2);
    EXPECT_TRUE(e.righe[0].startsWith("  03/03/2024   |   003   |   21"));
    EXPECT_TRUE(e.righe[1].startsWith("  01/03/2024   |   001   |   01"));
    // record holds the archive indices of the rows: 3 then 1, with the zero record at index 2
    // skipped.
    EXPECT_EQ(e.record, (std::vector<int>{3, 1}));

    const ElencoArchivio vuoto = ElencaArchivio(ArchivioEstrazioni());
    EXPECT_TRUE(vuoto.righe.isEmpty());
    EXPECT_TRUE(vuoto.record.empty());
}
