/*
 * Checks the playslip geometry and the page plans built on it. The Geometria tests compare every
 * mark box with fixed millimetre positions, first under the default calibration and then under one
 * with its origins and steps changed. The PianoScheda tests build a page from DatiScheda with a
 * stub line measure. They check its boxes, in their order, against the marks that should be
 * filled, and check its four text lines for content, position and font.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "CartellaProva.h"
#include "GeometriaScheda.h"
#include "PaginaScheda.h"

namespace {

using namespace GeometriaScheda;

// Positions come from floating-point sums of steps, so they are compared within this tolerance;
// box sizes are compared exactly.
constexpr double TOLLERANZA = 1e-4;

void attesoMarca(const QRectF& r, double x, double y, const std::string& cosa)
{
    EXPECT_NEAR(r.x(), x, TOLLERANZA) << cosa;
    EXPECT_NEAR(r.y(), y, TOLLERANZA) << cosa;
    // Every mark is a 2 by 2 mm box.
    EXPECT_EQ(r.width(), 2.0) << cosa;
    EXPECT_EQ(r.height(), 2.0) << cosa;
}

// Fixed line heights: 1 mm per point.
class MisuraFinta : public IMisuraTesto {
public:
    // With 1 mm per point, text positions are easy sums: the 10-point title line at y 2.6 puts the
    // next line at 12.6.
    double altezzaRigaMm(const CarattereTesto& c) const override { return c.punti; }
};

TEST(Geometria, OgniCasellaConLaTaraturaPredefinita)
{
    const TaraturaStampa t = TaraturaStampa::predefinita();
    // Columns step 7.8 mm from 10.8, and rows step 7.8 mm from 26.0.
    const double colonne[10] = {10.8, 18.6, 26.4, 34.2, 42.0, 49.8, 57.6, 65.4, 73.2, 81.0};
    const double righe[9] = {26.0, 33.8, 41.6, 49.4, 57.2, 65.0, 72.8, 80.6, 88.4};
    for (int n = 1; n <= 90; ++n)
        attesoMarca(MarcaNumero(t, n), colonne[(n - 1) % 10], righe[(n - 1) / 10], "numero " + std::to_string(n));
    for (int i = 0; i < 10; ++i)
        attesoMarca(MarcaImporto(t, i), colonne[i], 100.0, "importo " + std::to_string(i));
    // The three draw boxes sit over number columns 2, 5 and 9.
    const double estrazioni[3] = {26.4, 49.8, 81.0};
    for (int k = 0; k < 3; ++k)
        attesoMarca(MarcaEstrazione(t, k), estrazioni[k], 112.0, "estrazione " + std::to_string(k));
    const double opzioni[4] = {14.8, 33.8, 53.8, 74.8};
    for (int k = 0; k < 4; ++k)
        attesoMarca(MarcaOpzione(t, k), opzioni[k], 142.0, "opzione " + std::to_string(k));
    EXPECT_EQ(Intestazione(t), QPointF(3.0, 183.0));
    EXPECT_NEAR(NumeroScheda(t).x(), 3.0, TOLLERANZA);
    EXPECT_NEAR(NumeroScheda(t).y(), 2.6, TOLLERANZA);
}

TEST(Geometria, TaraturaSpostata)
{
    TaraturaStampa t = TaraturaStampa::predefinita();
    // With origin 0,0 and steps of 10 by 5, number 37 lands at 6 × 10 = 60, 3 × 5 = 15. Amount 3
    // keeps its own start and takes the new step, 10.8 + 3 × 10. Draw 2 is 1 + 9 × 10 = 91, and
    // option 3 keeps its x and takes its y from POSY_OPZIONIGIOCO.
    t.POSX_UNO = 0;
    t.POSY_UNO = 0;
    t.DISX_UNO = 10;
    t.DISY_UNO = 5;
    t.POSX_ESTRAZIONI = 1;
    t.POSY_OPZIONIGIOCO = 7;
    attesoMarca(MarcaNumero(t, 37), 60, 15, "37");
    attesoMarca(MarcaImporto(t, 3), 10.8 + 30, 100, "importo 3");
    attesoMarca(MarcaEstrazione(t, 2), 91, 112, "estrazione 2");
    attesoMarca(MarcaOpzione(t, 3), 74.8, 7, "opzione 3");
}

DatiScheda datiBase()
{
    DatiScheda d;
    d.numero = 1;
    // The numbers are unsorted and include 0 and 90, the edges of the accepted range, and the US
    // locale gives a point in amounts.
    d.numeri = {45, 3, 0, 90, 1};
    d.indiceImporto = 0;
    d.estrazioni = {true, false, false};
    d.tipoGiocata = 1;
    d.costoColonnaCentesimi = 100;
    d.intestazione = "RICEVITORIA";
    d.titoloFile = "nuovo.qsf";
    d.locale = QLocale(QLocale::English, QLocale::UnitedStates);
    return d;
}

// Collects the boxes in page order and expects every one of them to be filled.
QList<QRectF> caselle(const PaginaScheda& p)
{
    QList<QRectF> r;
    for (const RiquadroPagina& q : p.riquadri) {
        EXPECT_TRUE(q.pieno);
        r << q.mm;
    }
    return r;
}

TEST(PianoScheda, NumeriInOrdineImportoEstrazioniOpzioni)
{
    CartellaProva dati;
    const TaraturaStampa t = TaraturaStampa::predefinita();
    struct Caso {
        int indice;
        std::array<bool, 3> estrazioni;
        int tipo;
        int64_t costo;
        QList<int> opzioni;
        QString importo;
    };
    const Caso casi[] = {
        {0, {true, false, false}, 1, 100, {}, "1.00"},
        {2, {true, true, false}, 2, 400, {0}, "8.00"},        // 2 euro, Numero ORO, two draws
        {9, {true, true, true}, 3, 60000, {1}, "1800.00"},    // no grouping in the amount
        {5, {false, false, false}, 2, 1000, {0}, "0.00"},     // no draw ticked
        {1, {false, false, true}, 1, 150, {}, "1.50"},
    };
    for (const Caso& c : casi) {
        DatiScheda d = datiBase();
        d.indiceImporto = c.indice;
        d.estrazioni = c.estrazioni;
        d.tipoGiocata = c.tipo;
        d.costoColonnaCentesimi = c.costo;
        const PaginaScheda p = PaginaScheda::scheda(t, d, MisuraFinta());
        // Numbers come out ascending with 0 dropped, then the amount, the ticked draws and the
        // game options. The amount is the column cost times the ticked draws: 400 × 2 = 8.00,
        // 60000 × 3 = 1800.00, and with no draw ticked 0.00.
        QList<QRectF> attese = {MarcaNumero(t, 1), MarcaNumero(t, 3), MarcaNumero(t, 45), MarcaNumero(t, 90), MarcaImporto(t, c.indice)};
        for (int k = 0; k < 3; ++k)
            if (c.estrazioni[k])
                attese << MarcaEstrazione(t, k);
        for (int k : c.opzioni)
            attese << MarcaOpzione(t, k);
        EXPECT_EQ(caselle(p), attese) << c.indice;
        ASSERT_EQ(p.testi.size(), 4);
        EXPECT_EQ(p.testi[2].testo, "               € " + c.importo);
    }
}

TEST(PianoScheda, ColonnaVuotaENumeriFuoriSchedina)
{
    CartellaProva dati;
    const TaraturaStampa t = TaraturaStampa::predefinita();
    DatiScheda d = datiBase();
    d.numeri = {0, 0, 0};
    PaginaScheda p = PaginaScheda::scheda(t, d, MisuraFinta());
    // A column of zeros marks no number and costs 0.00, even with one draw ticked at 100 cents.
    EXPECT_EQ(caselle(p), (QList<QRectF>{MarcaImporto(t, 0), MarcaEstrazione(t, 0)}));
    EXPECT_EQ(p.testi[2].testo, "               € 0.00");

    // 91 and up would fall on other boxes of a real playslip: never marked
    d.numeri = {5, 91, 200, 5};
    p = PaginaScheda::scheda(t, d, MisuraFinta());
    // The repeated 5 is marked once, and 91 and 200 are dropped.
    EXPECT_EQ(caselle(p), (QList<QRectF>{MarcaNumero(t, 5), MarcaImporto(t, 0), MarcaEstrazione(t, 0)}));
}

TEST(PianoScheda, Testi)
{
    CartellaProva dati;
    const TaraturaStampa t = TaraturaStampa::predefinita();
    DatiScheda d = datiBase();
    d.numero = 1234;
    d.estrazioni = {true, true, false};
    d.costoColonnaCentesimi = 400;
    d.locale = QLocale(QLocale::Italian, QLocale::Italy);
    const PaginaScheda p = PaginaScheda::scheda(t, d, MisuraFinta());
    ASSERT_EQ(p.testi.size(), 4);
    EXPECT_EQ(p.testi[0].testo, "RICEVITORIA");
    EXPECT_EQ(p.testi[0].mm, QPointF(3, 183));
    EXPECT_EQ(p.testi[0].carattere, (CarattereTesto{"Comic Sans MS", 8, false}));
    // The Italian locale groups the playslip number, 1234 becoming 1.234, and writes 400 × 2 draws
    // as 8,00.
    EXPECT_EQ(p.testi[1].testo, "nuovo.qsf Schedina n.1.234");
    EXPECT_NEAR(p.testi[1].mm.y(), 2.6, TOLLERANZA);
    EXPECT_EQ(p.testi[1].carattere, (CarattereTesto{"Comic Sans MS", 10, true}));
    // each following line starts one line of the previous font lower
    EXPECT_EQ(p.testi[2].testo, "               € 8,00");
    EXPECT_NEAR(p.testi[2].mm.x(), 10.8, TOLLERANZA);
    // 12.6 is 2.6 plus the 10-point title line, and 32.6 adds the 20-point amount line.
    EXPECT_NEAR(p.testi[2].mm.y(), 12.6, TOLLERANZA);
    EXPECT_EQ(p.testi[2].carattere, (CarattereTesto{"Arial", 20, true}));
    EXPECT_NEAR(p.testi[3].mm.x(), 3, TOLLERANZA);
    EXPECT_NEAR(p.testi[3].mm.y(), 32.6, TOLLERANZA);
    EXPECT_EQ(p.testi[3].carattere, (CarattereTesto{"Comic Sans MS", 10, false}));
    EXPECT_FALSE(p.testi[3].testo.isEmpty());
}

TEST(PianoScheda, TestDiTaratura)
{
    CartellaProva dati;
    const TaraturaStampa t = TaraturaStampa::predefinita();
    const PaginaScheda p = PaginaScheda::test(t, "INTESTAZIONE", 250, QLocale(QLocale::Italian), MisuraFinta());
    // 107 outline boxes: 90 numbers at 0–89, 10 amounts at 90–99, 3 draws at 100–102 and 4 options
    // at 103–106. The amount is 250 cents in Italian.
    ASSERT_EQ(p.riquadri.size(), 107);
    for (const RiquadroPagina& r : p.riquadri)
        EXPECT_FALSE(r.pieno);
    EXPECT_EQ(p.riquadri[0].mm, MarcaNumero(t, 1));
    EXPECT_EQ(p.riquadri[89].mm, MarcaNumero(t, 90));
    EXPECT_EQ(p.riquadri[99].mm, MarcaImporto(t, 9));
    EXPECT_EQ(p.riquadri[102].mm, MarcaEstrazione(t, 2));
    EXPECT_EQ(p.riquadri[106].mm, MarcaOpzione(t, 3));
    EXPECT_EQ(p.testi[1].testo, "Test.qsf Scheda n. 0");
    EXPECT_EQ(p.testi[2].testo, "               € 2,50");
}

}
