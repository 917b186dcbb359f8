/*
 * Tests the shared state of a system: AzzeraSistema with and without keeping the forecast, the row
 * tracking of TabellaColonne, how grid choices reach Sistema.pronostico, and the start values set
 * by InizializzaStato. The reset reaches the main window through the IFinestraPrincipale given to
 * ImpostaFinestraPrincipale. A fake window therefore logs which of its methods are called and in
 * what order, and it must be unset before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "Corpo.h"

namespace {

class FinestraFinta : public IFinestraPrincipale {
public:
    QStringList chiamate;
    void UnlockGUI() override { chiamate << "UnlockGUI"; }
    void UnlockMenuConditions() override { chiamate << "UnlockMenuConditions"; }
    // Besides logging, this also clears the forecast state, so the test can check the effect of
    // the call.
    void CancellaPronostico() override { chiamate << "CancellaPronostico"; CancellaPronosticoStato(); }
    void ViewStatusBar() override { chiamate << "ViewStatusBar"; }
};

// Puts a non-zero value in every global the reset must clear, so each expectation below fails if
// one is skipped.
void sporcaTutto()
{
    for (int i = 1; i <= 3; ++i)
        for (int k = 1; k <= 10; ++k)
            Colonne(i, k) = static_cast<uint8_t>(k + i);
    Sistema.NumeroColonne = 3;
    Sistema.DescrizioneSistema = "x";
    Condizioni.PariAttivo = VERO;
    Condizioni.Fisse[7] = 1;
    Condizioni.nFisse = 1;
    Condizioni.GaranziaN = 2;
    colonneFiltroOR[1].numeri[5] = 1;
    colonneFiltroOR[1].presenze = 6;
    colonneFiltroOR.segnaScritte(1);
    nColonneFiltroOR = 1;
    colonneFiltroXOR[2].attivo = VERO;
    colonneFiltroXOR.segnaScritte(2);
    nColonneFiltroXOR = 2;
    filtriDistanza[1].nPosizioni = 2;
    nFiltriDistanza = 1;
    condConsecutivi.presenze = 4;
    condDistanzaMinima.distanza = 3;
    MarcatoreCondizioni = 12345;
    guiBloccata = -1;
}

TEST(Stato, AzzeraConservaPronosticoEImpostazioni)
{
    FinestraFinta f;
    ImpostaFinestraPrincipale(&f);
    CancellaPronosticoStato();
    for (int n : {4, 9, 33})
        ScegliNumeroGriglia(n);
    LunghezzaColonna = 7;
    TipoGiocata = 3;
    Importo = 2.5f;
    NomeFile = "/x/y.qsf";
    sporcaTutto();

    // With true, the three chosen numbers and the settings survive while every column, condition,
    // filter and marker goes back to zero, and the window is unlocked before the status bar is
    // redrawn.
    AzzeraSistema(true);

    EXPECT_EQ(f.chiamate, (QStringList{"UnlockGUI", "UnlockMenuConditions", "ViewStatusBar"}));
    EXPECT_EQ(Sistema.nNumeriPronostico, 3);
    EXPECT_TRUE(grigliaNumeri[3] && grigliaNumeri[8] && grigliaNumeri[32]);
    EXPECT_EQ(Sistema.NumeroColonne, 0);
    EXPECT_TRUE(Sistema.DescrizioneSistema.isEmpty());
    EXPECT_EQ(Colonne(1, 1), 0);
    EXPECT_EQ(Colonne(3, 10), 0);
    EXPECT_EQ(Condizioni.PariAttivo, 0);
    EXPECT_EQ(Condizioni.Fisse[7], 0);
    EXPECT_EQ(Condizioni.nFisse, 0);
    EXPECT_EQ(Condizioni.GaranziaN, 0);
    EXPECT_EQ(nColonneFiltroOR, 0);
    EXPECT_EQ(nColonneFiltroXOR, 0);
    EXPECT_EQ(colonneFiltroOR[1].numeri[5], 0);
    EXPECT_EQ(colonneFiltroOR[1].presenze, 0);
    EXPECT_EQ(colonneFiltroXOR[2].attivo, 0);
    EXPECT_EQ(nFiltriDistanza, 0);
    EXPECT_EQ(filtriDistanza[1].nPosizioni, 0);
    EXPECT_EQ(condConsecutivi.presenze, 0);
    EXPECT_EQ(condDistanzaMinima.distanza, 0);
    EXPECT_EQ(MarcatoreCondizioni, 0);
    EXPECT_EQ(guiBloccata, 0);
    EXPECT_EQ(LunghezzaColonna, 7);
    EXPECT_EQ(TipoGiocata, 3);
    EXPECT_FLOAT_EQ(Importo, 2.5f);
    EXPECT_EQ(NomeFile, "/x/y.qsf");

    f.chiamate.clear();
    // With false, the reset also asks the window to clear the forecast, between the unlocks and
    // the status bar.
    AzzeraSistema(false);
    EXPECT_EQ(f.chiamate,
              (QStringList{"UnlockGUI", "UnlockMenuConditions", "CancellaPronostico", "ViewStatusBar"}));
    EXPECT_EQ(Sistema.nNumeriPronostico, 0);
    EXPECT_FALSE(grigliaNumeri[3]);
    // Unset before f is destroyed, so no later call reaches it.
    ImpostaFinestraPrincipale(nullptr);
}

TEST(Stato, ColonneAzzeraSoloLeRigheScritte)
{
    TabellaColonne t;
    EXPECT_EQ(t.righeToccate(), 0);
    t(5, 25) = 90;
    t(2, 1) = 1;
    // righeToccate is the highest row written, 5 here even though row 2 came last.
    EXPECT_EQ(t.righeToccate(), 5);
    t.azzera();
    // Reads go through the const overload, so the count checked next comes from azzera alone.
    const TabellaColonne& c = t;
    EXPECT_EQ(c(5, 25), 0);
    EXPECT_EQ(c(2, 1), 0);
    EXPECT_EQ(t.righeToccate(), 0);
    // the last row of the block is addressable
    t(TabellaColonne::MAX_RIGHE, 25) = 7;
    EXPECT_EQ(t(TabellaColonne::MAX_RIGHE, 25), 7);
}

TEST(Stato, AggiornaNumeriDaGriglia)
{
    CancellaPronosticoStato();
    for (int i = 0; i < 10; ++i)
        Sistema.pronostico[i] = static_cast<uint8_t>(60 + i);
    for (int n : {5, 17, 90})
        ScegliNumeroGriglia(n);
    // Chosen numbers go into the forecast in ascending order from entry 0, and their count goes to
    // nNumeriPronostico; entries past what is written keep their earlier values.
    AggiornaNumeriDaGriglia();
    EXPECT_EQ(Sistema.pronostico[0], 5);
    EXPECT_EQ(Sistema.pronostico[1], 17);
    EXPECT_EQ(Sistema.pronostico[2], 90);
    EXPECT_EQ(Sistema.pronostico[3], 63);   // earlier content stays
    EXPECT_EQ(Sistema.nNumeriPronostico, 3);

    // number 90 unchosen: the entry after the last chosen is 0
    CancellaPronosticoStato();
    ScegliNumeroGriglia(5);
    ScegliNumeroGriglia(17);
    AggiornaNumeriDaGriglia();
    EXPECT_EQ(Sistema.pronostico[2], 0);
    EXPECT_EQ(Sistema.pronostico[3], 63);

    // nothing chosen writes 0 into entry 0 only
    CancellaPronosticoStato();
    Sistema.pronostico[0] = 8;
    Sistema.pronostico[1] = 9;
    AggiornaNumeriDaGriglia();
    EXPECT_EQ(Sistema.pronostico[0], 0);
    EXPECT_EQ(Sistema.pronostico[1], 9);

    // every number chosen fills the whole forecast
    for (int n = 1; n <= 90; ++n)
        ScegliNumeroGriglia(n);
    AggiornaNumeriDaGriglia();
    EXPECT_EQ(Sistema.pronostico[89], 90);
    EXPECT_EQ(Sistema.nNumeriPronostico, 90);
}

TEST(Stato, ScegliNumeroNonCommutaEScartaFuoriIntervallo)
{
    CancellaPronosticoStato();
    // Choosing 12 twice leaves it chosen once, and 0, 91 and -3 fall outside 1 to 90 and are
    // ignored.
    for (int n : {12, 12, 0, 91, -3})
        ScegliNumeroGriglia(n);
    EXPECT_EQ(Sistema.nNumeriPronostico, 1);
    EXPECT_TRUE(grigliaNumeri[11]);
}

TEST(Stato, StartValuesAndCost)
{
    LunghezzaColonna = 3;
    InizializzaStato();
    EXPECT_EQ(LunghezzaColonna, 10);
    EXPECT_EQ(TipoGiocata, 1);
    EXPECT_FLOAT_EQ(Importo, 1.0f);
    EXPECT_EQ(InChiusura, 0);
    EXPECT_EQ(potenzeDi2[0], 1);
    // Entry k holds 2 to the power k, up to 2^25 = 33,554,432.
    EXPECT_EQ(potenzeDi2[25], 33554432);

    struct Caso { int indice; int tipo; int64_t cent; };
    // IndiceImporto and TipoGiocata are set directly to read the cost per column in cents for each
    // pair.
    for (const Caso& c : {Caso{0, 1, 100}, Caso{1, 2, 300}, Caso{3, 3, 750}, Caso{9, 3, 60000}}) {
        IndiceImporto = static_cast<float>(c.indice);
        TipoGiocata = static_cast<uint8_t>(c.tipo);
        EXPECT_EQ(CostoColonnaCentesimi(), c.cent) << c.indice << " " << c.tipo;
    }
    // Runs again with the index set to zero so the globals are back at their start values for the
    // tests that follow.
    InizializzaStato();
    IndiceImporto = 0;
}

}
