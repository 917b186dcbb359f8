/*
 * Checks the prize tables that CaricaTabellePremi fills against the game's Classico, Oro and
 * Doppio Oro tables. It also checks the rule PremioUnitario uses to pick one from the play type
 * and the gold numbers held. A loaded table is read as (L, h), L the column length and h the hits.
 * Row 0 instead holds, for each length, how many hit counts pay anything. caricate loads for
 * length 10 and fails the test if loading fails.
 */
#include <gtest/gtest.h>

#include "TabellaPremi.h"

namespace {

TabellePremi caricate(int lunghezza = 10)
{
    TabellePremi t;
    EXPECT_TRUE(CaricaTabellePremi(lunghezza, t));
    return t;
}

// The game's tables, row L = column length, entry h = hits.
using Tab = int32_t[11][11];
// Rows 7..10 pay something at 0 hits. Cells with h above L stay 0.
const Tab CLASSICO = {
    {},
    {0, 3},
    {0, 0, 14},
    {0, 0, 2, 45},
    {0, 0, 1, 10, 90},
    {0, 0, 1, 4, 15, 140},
    {0, 0, 0, 2, 10, 100, 1000},
    {1, 0, 0, 0, 4, 40, 400, 1600},
    {1, 0, 0, 0, 0, 20, 200, 800, 10000},
    {2, 0, 0, 0, 0, 10, 40, 400, 2000, 100000},
    {2, 0, 0, 0, 0, 5, 15, 150, 1000, 20000, 1000000},
};
const Tab ORO = {
    {},
    {0, 63},
    {0, 25, 70},
    {0, 15, 25, 130},
    {0, 10, 15, 40, 300},
    {0, 10, 14, 20, 30, 300},
    {0, 10, 10, 10, 20, 200, 2500},
    {0, 10, 7, 7, 10, 75, 750, 5000},
    {0, 8, 3, 5, 10, 45, 450, 2000, 30000},
    {0, 5, 3, 5, 10, 25, 80, 800, 5000, 250000},
    {0, 10, 3, 3, 5, 20, 25, 250, 2500, 50000, 2500000},
};
// Row 1 is empty, so a one-number column using Doppio pays nothing.
const Tab DOPPIO = {
    {},
    {},
    {0, 0, 250},
    {0, 0, 75, 300},
    {0, 0, 40, 80, 800},
    {0, 0, 25, 40, 100, 1000},
    {0, 0, 20, 25, 50, 500, 6000},
    {0, 0, 15, 25, 40, 150, 1500, 15000},
    {0, 0, 10, 15, 25, 100, 1000, 5000, 100000},
    {0, 0, 10, 15, 25, 50, 200, 2000, 20000, 500000},
    {0, 0, 10, 15, 20, 30, 70, 500, 5000, 100000, 5000000},
};

TEST(TabellaPremi, ValoriECategorie)
{
    const TabellePremi t = caricate();
    // prize categories per length, as the game lists them
    const int categorie[3][11] = {
        {0, 1, 1, 2, 3, 4, 4, 5, 5, 6, 7},
        {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
        {0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    };
    const TabellaPremi* tab[3] = {&t.tabClassico, &t.tabOro, &t.tabDoppioOro};
    const Tab* attese[3] = {&CLASSICO, &ORO, &DOPPIO};
    for (int n = 0; n < 3; ++n) {
        for (int l = 1; l <= 10; ++l) {
            int nonZero = 0;
            for (int h = 0; h <= 10; ++h) {
                EXPECT_EQ((*tab[n])(l, h), (*attese[n])[l][h]) << "tabella " << n << " L " << l << " h " << h;
                // Row 0 must equal the count of paying cells. For example, CLASSICO L 7 pays at 0,
                // 4, 5, 6 and 7 hits, which makes 5 categories.
                nonZero += (*tab[n])(l, h) != 0;
                if (h > l) {
                    EXPECT_EQ((*tab[n])(l, h), 0);
                }
            }
            EXPECT_EQ(nonZero, categorie[n][l]) << "tabella " << n << " L " << l;
            EXPECT_EQ((*tab[n])(0, l), categorie[n][l]);
        }
        EXPECT_EQ((*tab[n])(0, 0), 0);
    }
}

TEST(TabellaPremi, OltreDieciNienteTabelle)
{
    TabellePremi t;
    // The preset cell shows that a length over 10 returns false and writes nothing. The default
    // tables stay all 0, and length 1 loads.
    t.tabOro.celle[3][2] = 77;
    EXPECT_FALSE(CaricaTabellePremi(11, t));
    EXPECT_FALSE(CaricaTabellePremi(25, t));
    EXPECT_EQ(t.tabOro(3, 2), 77);   // nothing written
    EXPECT_EQ(t.tabClassico(10, 10), 0);
    EXPECT_TRUE(CaricaTabellePremi(1, t));
}

// Every play type, every combination of gold numbers held, every length and
// hit count: the table the rule picks pays that table's cell.
TEST(TabellaPremi, RegolaPerTipoOroELunghezza)
{
    const TabellePremi t = caricate();
    // [tipo 1..3][holds: none, ORO only, Doppio only, both] -> table
    const Tab* scelta[4][4] = {
        {},
        {&CLASSICO, &CLASSICO, &CLASSICO, &CLASSICO},
        {&CLASSICO, &ORO, &CLASSICO, &ORO},
        {&CLASSICO, &ORO, &ORO, &DOPPIO},
    };
    for (int tipo = 1; tipo <= 3; ++tipo)
        for (int oro = 0; oro < 4; ++oro)
            for (int l = 1; l <= 10; ++l)
                for (int h = 0; h <= 10; ++h)
                    EXPECT_EQ(PremioUnitario(t, tipo, l, h, (oro & 1) != 0, (oro & 2) != 0),
                              (*scelta[tipo][oro])[l][h])
                        << "tipo " << tipo << " oro " << oro << " L " << l << " h " << h;
}

TEST(TabellaPremi, CasiDelGioco)
{
    const TabellePremi t = caricate();
    struct Caso { int tipo, l, h; bool oro, doppio; int32_t premio; };
    // Traced: tipo 3, L 10, 5 hits pays 20 from Oro with Doppio alone and 30 from Doppio with
    // both. Lengths 0 and 11 pay 0.
    const Caso casi[] = {
        {1, 7, 0, false, false, 1}, {1, 8, 0, false, false, 1},
        {1, 9, 0, false, false, 2}, {1, 10, 0, false, false, 2},
        {2, 7, 0, false, false, 1}, {3, 10, 0, false, false, 2},   // no gold held: Classico still pays 0 hits
        {2, 1, 1, true, false, 63}, {1, 1, 1, true, false, 3},
        {3, 10, 5, false, true, 20}, {3, 10, 5, true, true, 30},
        {3, 1, 1, true, false, 63}, {3, 1, 1, false, true, 63},
        {3, 1, 1, true, true, 0},                                  // Doppio ORO row 1 is empty
        {1, 6, 2, false, false, 0},
        {2, 9, 9, true, false, 250000}, {3, 10, 10, true, true, 5000000},
        {4, 2, 2, true, true, 14}, {0, 2, 2, true, true, 14},      // unknown play types pay Classico
        {1, 11, 11, false, false, 0}, {1, 0, 0, false, false, 0},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(PremioUnitario(t, c.tipo, c.l, c.h, c.oro, c.doppio), c.premio)
            << "tipo " << c.tipo << " L " << c.l << " h " << c.h << " oro " << c.oro << " doppio " << c.doppio;
}

}
