/*
 * Tests the checks run before printing playslips and the sequence of calls StampaSchede makes on a
 * printing surface. The fixture loads a 5-column, 3-number system into the program's globals and
 * puts their defaults back afterwards, since every test shares them. The fakes record each surface
 * call and draw, and raise the global StampaInterrotta from the progress callback. This pins down
 * the exact order of begin, new page, draw, end and cancel for full runs, stops and failures.
 */
#include <gtest/gtest.h>

#include "CartellaProva.h"
#include "Corpo.h"
#include "GeometriaScheda.h"
#include "StampaSchede.h"

namespace {

TEST(IntervalloSchede, Controlli)
{
    // da and a are the typed bounds, mA is the highest allowed, colonne the columns left, and id
    // the expected message id, empty when the range is accepted.
    struct Caso { QString da, a; int mA, colonne; QString id; int primo, ultimo; };
    // Trailing underscores from the masked box are ignored, and empty or non-numeric text counts
    // as 0 (0023). A reversed range gives 0022, and an end above mA, even an overflowing one,
    // gives 0024. An end past the columns left is lowered to them.
    const Caso casi[] = {
        {"1", "1", 5, 5, "", 1, 1},
        {"2", "5", 5, 5, "", 2, 5},
        {"1______", "3______", 5, 5, "", 1, 3},      // as the masked box gives it
        {"", "3", 5, 5, "0023", 0, 0},                // empty counts as 0
        {"4", "3", 5, 5, "0022", 0, 0},
        {"0", "3", 5, 5, "0023", 0, 0},
        {"1", "6", 5, 5, "0024", 0, 0},
        {"1", "5", 5, 3, "", 1, 3},                   // lowered to the columns left
        {"1", "0", 0, 0, "0022", 0, 0},               // a system without columns
        {"", "0", 0, 0, "0023", 0, 0},
        {"3999999", "4000000", 4000000, 4000000, "", 3999999, 4000000},
        {"1", "99999999999", 5, 5, "0024", 0, 0},
        {"x", "1", 5, 5, "0023", 0, 0},
    };
    for (const Caso& c : casi) {
        IntervalloSchede r;
        // The lowest allowed number is 1 in every case.
        EXPECT_EQ(ControllaIntervallo(c.da, c.a, 1, c.mA, c.colonne, &r), c.id) << c.da.toStdString() << ".." << c.a.toStdString();
        if (c.id.isEmpty()) {
            EXPECT_EQ(r.da, c.primo);
            EXPECT_EQ(r.a, c.ultimo);
        }
    }
}

class StampaSchedeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AzzeraSistema(false);
        LunghezzaColonna = 3;
        TipoGiocata = 2;
        Importo = 2.0f;
        IndiceImporto = 2;
        // Column i holds i + 10k at position k, so playslip 3 holds 13, 23 and 33.
        for (int i = 1; i <= 5; ++i)
            for (int k = 1; k <= 3; ++k)
                Colonne(i, k) = static_cast<uint8_t>(i + 10 * k);
        Sistema.NumeroColonne = 5;
        StampaInterrotta = FALSO;
        opzioni.intervallo = {1, 5};
        opzioni.estrazioni = {true, false, false};
        opzioni.titoloFile = "prova.qsf";
    }
    // Restores the global defaults so later tests start from a standard system.
    void TearDown() override
    {
        AzzeraSistema(false);
        LunghezzaColonna = 10;
        TipoGiocata = 1;
        Importo = 1.0f;
        IndiceImporto = 0;
        StampaInterrotta = FALSO;
    }
    CartellaProva dati;
    OpzioniStampaSchede opzioni;
};

// Records what the print asks of the printer.
class SuperficieFinta : public ISuperficieStampa {
public:
    QStringList chiamate;
    QList<PaginaScheda> pagine;
    int falliscePagina = 0;   // nuovaPagina fails when it would begin this page
    bool iniziaLavoro() override { chiamate << "inizia"; return true; }
    bool nuovaPagina() override
    {
        chiamate << "nuova";
        // Fails only the new-page call that would begin page falliscePagina: with 3, pages 1 and 2
        // are drawn and the third call fails. At 0 it never fails, since the page about to begin
        // is always at least 1.
        return falliscePagina != pagine.size() + 1;
    }
    bool disegna(const PaginaScheda& p) override { chiamate << "disegna"; pagine << p; return true; }
    bool terminaLavoro() override { chiamate << "termina"; return true; }
    void annullaLavoro() override { chiamate << "annulla"; }
    QString errore() const override { return "carta finita"; }
    QSizeF areaStampabileMm() const override { return {210, 297}; }
    // Half a millimetre per point.
    double altezzaRigaMm(const CarattereTesto& c) const override { return c.punti / 2; }
};

// Presses the stop button while the events run before playslip `fermaA`.
class AvanzamentoFinto : public IAvanzamentoStampa {
public:
    int fermaA = 0;
    QList<int> mostrate;
    int eventi = 0;
    void mostraScheda(int n) override { mostrate << n; }
    void elaboraEventi() override
    {
        // Counts event calls; the call numbered fermaA raises the stop flag. The cases show one
        // call before each playslip, so 1 stops before the first.
        if (++eventi == fermaA)
            StampaInterrotta = VERO;
    }
};

TEST_F(StampaSchedeTest, TutteLeSchedineSenzaPaginaBianca)
{
    opzioni.intervallo = {2, 4};
    SuperficieFinta s;
    AvanzamentoFinto a;
    const EsitoStampa e = StampaSchede(opzioni, TaraturaStampa::predefinita(), s, a);
    EXPECT_TRUE(e.riuscita);
    EXPECT_FALSE(e.interrotta);
    EXPECT_EQ(e.pagine, 3);
    // The job's start opens page 1, and nuovaPagina comes only between playslips, never after the
    // last, so no blank page is printed.
    EXPECT_EQ(s.chiamate, (QStringList{"inizia", "disegna", "nuova", "disegna", "nuova", "disegna", "termina"}));
    EXPECT_EQ(a.mostrate, (QList<int>{2, 3, 4}));
    const TaraturaStampa t = TaraturaStampa::predefinita();
    // playslip 3 holds 13, 23, 33; stake 2 euro; "5 Min"; Numero ORO
    QList<QRectF> attese = {GeometriaScheda::MarcaNumero(t, 13), GeometriaScheda::MarcaNumero(t, 23),
                            GeometriaScheda::MarcaNumero(t, 33), GeometriaScheda::MarcaImporto(t, 2),
                            GeometriaScheda::MarcaEstrazione(t, 0), GeometriaScheda::MarcaOpzione(t, 0)};
    QList<QRectF> viste;
    for (const RiquadroPagina& r : s.pagine[1].riquadri)
        viste << r.mm;
    EXPECT_EQ(viste, attese);
    EXPECT_EQ(s.pagine[1].testi[1].testo, "prova.qsf Schedina n.3");
    // Only the first draw is ticked, so the whole stake is shown once.
    EXPECT_EQ(s.pagine[1].testi[2].testo, "               € 4.00");
}

TEST_F(StampaSchedeTest, InterruzioneTraLeSchedine)
{
    struct Caso { int fermaA; int pagine; QStringList chiamate; };
    const Caso casi[] = {
        // stopped after three playslips: pages 1..3 come out, the fourth is never begun
        {4, 3, {"inizia", "disegna", "nuova", "disegna", "nuova", "disegna", "termina"}},
        // stopped before the first: no job at all
        {1, 0, {"annulla"}},
        {2, 1, {"inizia", "disegna", "termina"}},
    };
    for (const Caso& c : casi) {
        StampaInterrotta = FALSO;
        SuperficieFinta s;
        AvanzamentoFinto a;
        a.fermaA = c.fermaA;
        const EsitoStampa e = StampaSchede(opzioni, TaraturaStampa::predefinita(), s, a);
        EXPECT_TRUE(e.interrotta) << c.fermaA;
        EXPECT_TRUE(e.riuscita) << c.fermaA;
        EXPECT_EQ(e.pagine, c.pagine) << c.fermaA;
        EXPECT_EQ(s.chiamate, c.chiamate) << c.fermaA;
        EXPECT_EQ(a.mostrate.size(), c.pagine) << c.fermaA;
    }
}

TEST_F(StampaSchedeTest, UnGuastoAnnullaIlLavoro)
{
    SuperficieFinta s;
    s.falliscePagina = 3;
    AvanzamentoFinto a;
    const EsitoStampa e = StampaSchede(opzioni, TaraturaStampa::predefinita(), s, a);
    EXPECT_FALSE(e.riuscita);
    EXPECT_EQ(e.errore, "carta finita");
    EXPECT_EQ(e.pagine, 2);
    // The failed page cancels the job instead of ending it, and the count stays at the two pages
    // drawn.
    EXPECT_EQ(s.chiamate, (QStringList{"inizia", "disegna", "nuova", "disegna", "nuova", "annulla"}));
}

TEST_F(StampaSchedeTest, ColonneNonStampabiliRifiutatePrima)
{
    // Only columns inside the range and positions within the column length are checked. A number
    // outside 1..90 is named in the message with its column.
    EXPECT_EQ(ControllaStampabile(Colonne, LunghezzaColonna, {1, 5}), "");
    Colonne(4, 2) = 91;
    Colonne(5, 3) = 200;
    const QString m = ControllaStampabile(Colonne, LunghezzaColonna, {1, 5});
    EXPECT_TRUE(m.contains("colonna 4")) << m.toStdString();
    EXPECT_TRUE(m.contains("91")) << m.toStdString();
    EXPECT_EQ(ControllaStampabile(Colonne, LunghezzaColonna, {1, 3}), "");   // outside the range
    Colonne(2, 4) = 99;                                                    // beyond the column length
    EXPECT_EQ(ControllaStampabile(Colonne, LunghezzaColonna, {1, 3}), "");

    IndiceImporto = 10;
    // An amount index or a game type out of range is rejected as well.
    EXPECT_FALSE(ControllaStampabile(Colonne, LunghezzaColonna, {1, 3}).isEmpty());
    IndiceImporto = 2;
    TipoGiocata = 4;
    EXPECT_FALSE(ControllaStampabile(Colonne, LunghezzaColonna, {1, 3}).isEmpty());
}

}
