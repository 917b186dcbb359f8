/*
 * Table-driven checks of the drag rule that decides which cell notifications invert a cell, of
 * counter formatting, and of whether the picked forecast numbers are enough for a column length.
 */
#include <gtest/gtest.h>

#include "CondizioniComuni.h"
#include "Corpo.h"
#include "RegolaTrascinamento.h"

namespace {

TEST(Trascinamento, OgniCellaEntrataSiInverteUnaVolta)
{
    using R = RegolaTrascinamento;
    struct Passo { int indice; int stato; bool inverte; };
    // press on 3, move inside it, into 4, back into 3, leave it, on to 5
    const Passo passi[] = {
        {3, R::Entra, true}, {3, R::Sopra, false}, {3, R::Sopra, false},
        {4, R::Entra, true}, {4, R::Sopra, false}, {4, R::Esce, false},
        {3, R::Entra, true}, {3, R::Esce, false},
        {5, R::Sopra, true},   // a cell reached without its enter still counts once
        {5, R::Sopra, false},
    };
    // A single rule serves the whole sequence, because whether a step inverts depends on the cells
    // seen before it.
    R r;
    for (const Passo& p : passi)
        EXPECT_EQ(r.notifica(p.indice, p.stato), p.inverte) << p.indice << " " << p.stato;
}

TEST(Contatori, AlmenoDueCifreERaggruppati)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    struct Caso { int n; const char* atteso; };
    // The counter is padded to two digits and grouped with the Italian thousands separator, so -1
    // gives "-01".
    const Caso casi[] = {{0, "00"}, {7, "07"}, {42, "42"}, {999, "999"}, {1234, "1.234"},
                         {150000, "150.000"}, {-1, "-01"}};
    for (const Caso& c : casi)
        EXPECT_EQ(FormattaContatore(c.n, it), QString::fromLatin1(c.atteso)) << c.n;
}

TEST(Pronostico, BastaPerLaLunghezzaDellaColonna)
{
    struct Caso { int lunghezza; int numeri; bool basta; };
    // A length needs at least that many picked numbers, and lengths 0 and 26 fail even with
    // numbers to spare.
    const Caso casi[] = {{10, 10, true}, {10, 9, false}, {10, 90, true}, {1, 1, true},
                         {1, 0, false}, {25, 24, false}, {0, 5, false}, {26, 30, false}};
    // LunghezzaColonna is global, so it is restored after the cases for the tests that follow.
    const int16_t prima = LunghezzaColonna;
    for (const Caso& c : casi) {
        // Each case starts from an empty forecast.
        CancellaPronosticoStato();
        for (int n = 1; n <= c.numeri; ++n)
            ScegliNumeroGriglia(n);
        LunghezzaColonna = static_cast<int16_t>(c.lunghezza);
        EXPECT_EQ(PronosticoBastaPerCondizioni(), c.basta) << c.lunghezza << " " << c.numeri;
    }
    LunghezzaColonna = prima;
    CancellaPronosticoStato();
}

}
