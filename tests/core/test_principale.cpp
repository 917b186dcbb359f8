/*
 * Tests the rules behind the main window without showing it: which commands each state enables,
 * the exact count and cost of a system, forecast and grid edits, the names proposed for saving,
 * the paging of the column panels and the numbers the forecast popup picks. The functions read and
 * write shared globals such as Sistema, Condizioni, Colonne and grigliaNumeri. Tests that touch
 * the grid therefore start from CancellaPronosticoStato, and some clear what they set at the end.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>

#include "CartellaProva.h"
#include "Corpo.h"
#include "Pannelli.h"
#include "RegolePrincipale.h"
#include "Utilita.h"

namespace {

const QLocale ITALIANO(QLocale::Italian, QLocale::Italy);

TEST(RegolePrincipale, AbilitazioniPerStato)
{
    using S = StatoPrincipale;
    struct Caso {
        S stato;
        int n, l;
        bool calcolo, adatta, cancella, sistema, griglia, menuCalcolo, condizioni;
    };
    // n is the count of forecast numbers and l the column length. In Modifica, the calculation,
    // the apply and the condition menus need n of at least l, so 9 of 10 turns them off. In these
    // cases the system commands are on only in Bloccato and Ricalcolo.
    const Caso casi[] = {
        //  stato         n   l  calc  adatta canc  sist  grig  mCalc cond
        {S::Modifica,     9, 10, false, false, true, false, true, true, false},
        {S::Modifica,    10, 10, true,  true,  true, false, true, true, true},
        {S::Modifica,     0,  1, false, false, true, false, true, true, false},
        {S::Bloccato,    10, 10, false, false, false, true, false, false, true},
        {S::Ricalcolo,   10, 10, true,  false, false, true, false, true, true},
        {S::Ricalcolo,    5, 10, false, false, false, true, false, false, false},
    };
    for (const Caso& c : casi) {
        const AbilitazioniPrincipale a = CalcolaAbilitazioni(c.stato, c.n, c.l);
        SCOPED_TRACE(testing::Message() << int(c.stato) << " n=" << c.n << " l=" << c.l);
        EXPECT_EQ(a.cmdCalcolo, c.calcolo);
        EXPECT_EQ(a.cmdAdatta, c.adatta);
        EXPECT_EQ(a.cmdCancella, c.cancella);
        EXPECT_EQ(a.menuCalcolo, c.menuCalcolo);
        EXPECT_EQ(a.menuCondizioni, c.condizioni);
        EXPECT_EQ(a.menuOperazioni, c.condizioni);
        EXPECT_EQ(a.frameNumeri, c.griglia);
        EXPECT_EQ(a.frameLenCol, c.griglia);
        for (bool v : {a.cmdModifiche, a.cmdSchedine, a.cmdSpoglio, a.cmdTabulato, a.cmdVisualizza, a.menuMescola,
                       a.menuModifiche, a.menuSpoglio, a.menuVisualizza, a.menustampa})
            EXPECT_EQ(v, c.sistema);
    }
}

TEST(RegolePrincipale, ConteggioIntegraleEsatto)
{
    struct Caso { int n, l; const char* atteso; };
    // The count is C(n, l) with Italian separators: C(11, 10) is 11, C(20, 10) is 184,756, and n
    // below l gives 0.
    const Caso casi[] = {
        {9, 10, "0"},
        {10, 10, "1"},
        {11, 10, "11"},
        {20, 10, "184.756"},
        {90, 10, "5.720.645.481.903"},
        {90, 25, "11.613.412.635.260.273.974.818"},   // beyond 64 bits
        {0, 1, "0"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(FormattaConteggio(ColonneIntegrali(c.n, c.l), ITALIANO), QString::fromUtf8(c.atteso))
            << c.n << " " << c.l;
    // The counter pads the number to two digits inside brackets.
    EXPECT_EQ(TestoContatoreNumeri("Numeri scelti", 7), "Numeri scelti [07]");
    EXPECT_EQ(TestoContatoreNumeri("Numeri scelti", 90), "Numeri scelti [90]");
}

TEST(RegolePrincipale, CostoInCentesimi)
{
    ImpostaImporto(3);         // 2,5
    ImpostaTipoGiocata(2);     // Doppio ORO
    EXPECT_FLOAT_EQ(CostoColonna, 7.5f);
    EXPECT_FLOAT_EQ(IndiceImporto, 3.0f);
    EXPECT_EQ(CostoColonnaCentesimi(), 750);

    // 184,756 columns of Doppio ORO at 200 euro: past 32 bits in cents
    ImpostaImporto(9);
    // At 600 euro a column the total is 184,756 × 60,000 = 11,085,360,000 cents, above 2^32 =
    // 4,294,967,296.
    Sistema.NumeroColonne = 184756;
    TitoloFile = "nuovo.qsf";
    Sistema.DescrizioneSistema = "Integrale";
    TestiBarraStato t = BarraStato(ITALIANO);
    EXPECT_EQ(t.nome, "nuovo.qsf");
    EXPECT_EQ(t.combinazioni, "184.756");
    EXPECT_EQ(t.costo, QString::fromUtf8("€ 110.853.600,00"));
    EXPECT_EQ(t.tipo, "Integrale");
    // Only the separators follow the locale; the euro sign stays in front.
    t = BarraStato(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(t.costo, QString::fromUtf8("€ 110,853,600.00"));

    ImpostaImporto(1);         // 1,5
    ImpostaTipoGiocata(0);
    Sistema.NumeroColonne = 3;
    EXPECT_EQ(BarraStato(ITALIANO).costo, QString::fromUtf8("€ 4,50"));
    // The index is out of range, so Importo keeps the 1.5 set above.
    ImpostaImporto(99);        // out of range: unchanged
    EXPECT_FLOAT_EQ(Importo, 1.5f);

    Sistema.NumeroColonne = 0;
    ImpostaImporto(0);
    // Zero columns cost zero whatever the amount.
    EXPECT_EQ(BarraStato(ITALIANO).costo, QString::fromUtf8("€ 0,00"));
}

TEST(RegolePrincipale, SviluppoFisseEModifica)
{
    CancellaPronosticoStato();
    for (int n : {3, 8})
        ScegliNumeroGriglia(n);
    Condizioni = CondizioniSistema{};
    Condizioni.Fisse[3] = 1;
    Condizioni.Fisse[5] = 1;
    Condizioni.Fisse[60] = 1;
    Condizioni.nFisse = 1;     // fewer than the flags dropped: stops at 0
    // Flags of numbers not on the grid are dropped: 3 was chosen and stays, while 5 and 60 were
    // not.
    TogliFisseNonScelte();
    EXPECT_EQ(Condizioni.Fisse[3], 1);
    EXPECT_EQ(Condizioni.Fisse[5], 0);
    EXPECT_EQ(Condizioni.Fisse[60], 0);
    EXPECT_EQ(Condizioni.nFisse, 0);

    Colonne(1, 1) = 4;
    Sistema.NumeroColonne = 1;
    Sistema.DescrizioneSistema = "x";
    EXPECT_TRUE(DaRifiltrare());
    // Clearing the columns and the description leaves nothing to re-filter, but the two chosen
    // numbers and the fixed flag of 3 are kept.
    SvuotaColonne();
    EXPECT_FALSE(DaRifiltrare());
    EXPECT_EQ(Colonne(1, 1), 0);
    EXPECT_TRUE(Sistema.DescrizioneSistema.isEmpty());
    EXPECT_EQ(Sistema.nNumeriPronostico, 2);
    EXPECT_EQ(Condizioni.Fisse[3], 1);
    CancellaPronosticoStato();
}

TEST(RegolePrincipale, ClicSullaGriglia)
{
    CancellaPronosticoStato();
    struct Caso { int indice; bool valido; bool scelto; int contati; };
    // Indices are 0-based, 0 for number 1 and 89 for 90. Each valid click flips its number, so the
    // sequence turns 1 and 90 on, then 1 off, then 90 off. The indices -1 and 90 are refused and
    // leave the count as it was.
    const Caso casi[] = {
        {0, true, true, 1}, {89, true, true, 2}, {0, true, false, 1},
        {-1, false, false, 1}, {90, false, false, 1}, {89, true, false, 0},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(InvertiNumeroGriglia(c.indice), c.valido) << c.indice;
        if (c.valido) {
            EXPECT_EQ(grigliaNumeri[c.indice], c.scelto) << c.indice;
        }
        EXPECT_EQ(Sistema.nNumeriPronostico, c.contati) << c.indice;
        EXPECT_EQ(ContaNumeriGriglia(), c.contati) << c.indice;
    }
}

TEST(RegolePrincipale, NomiDeiFile)
{
    CartellaProva cartella;
    const QString sistemi = CartellaDati + "/sistemi/";
    struct Caso { const char* nomeFile; const char* salva; const char* propostoSistema; const char* propostoTesto; };
    // Only a lowercase extension is swapped: .txt becomes .qsf for a system and .qsf becomes .txt
    // for a text, while .TXT and .QSF stay. The save name always ends in .qsf inside the systems
    // folder, after Windows or Unix separators, and a.b.txt loses only its last extension.
    const Caso casi[] = {
        {"C:\\dati\\prova.TXT", "prova.qsf", "prova.TXT", "prova.TXT"},
        {"/altro/Sist.QSF", "Sist.qsf", "Sist.QSF", "Sist.QSF"},
        {"/x/a.b.txt", "a.b.qsf", "a.b.qsf", "a.b.txt"},
        {"/x/prova.qsf", "prova.qsf", "prova.qsf", "prova.txt"},
        {"/x/senza", "senza.qsf", "senza", "senza"},
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(NomeFileSalva(c.nomeFile), sistemi + c.salva) << c.nomeFile;
        EXPECT_EQ(NomePropostoSistema(c.nomeFile), c.propostoSistema) << c.nomeFile;
        EXPECT_EQ(NomePropostoTesto(c.nomeFile), c.propostoTesto) << c.nomeFile;
    }
    EXPECT_EQ(NomeFileNuovo(), sistemi + "nuovo.qsf");
    EXPECT_EQ(TitoloDaNome("/x/Mio.QSF"), "mio.qsf");

    // saving over another file of the systems folder needs a question, over its own file not
    const QString esistente = sistemi + "prova.qsf";
    QFile f(esistente);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // True means a question is due: the target exists and is not the file the system came from,
    // even when a file of the same name lives elsewhere.
    EXPECT_TRUE(SalvaSovrascriveAltro(esistente, cartella.radice() + "/prova.qsf"));
    EXPECT_TRUE(SalvaSovrascriveAltro(esistente, "C:\\dati\\prova.txt"));
    EXPECT_FALSE(SalvaSovrascriveAltro(esistente, esistente));
    // The paths are compared in normalised form, so /./ still names the same file.
    EXPECT_FALSE(SalvaSovrascriveAltro(esistente, sistemi + "/./prova.qsf"));
    // A target that does not exist needs no question.
    EXPECT_FALSE(SalvaSovrascriveAltro(sistemi + "nuovo.qsf", "/altro/nuovo.qsf"));
    EXPECT_TRUE(SalvaSovrascriveAltro(esistente, ""));   // a new system
}

TEST(Pannelli, Paginazione)
{
    struct Caso { int colonne, ultimo; };
    // Ten columns go to a panel: 25 need 3 panels, 11 need 2 and 4,000,000 need 400,000.
    for (const Caso& c : {Caso{25, 3}, Caso{10, 1}, Caso{11, 2}, Caso{1, 1}, Caso{4000000, 400000}})
        EXPECT_EQ(Pannelli(c.colonne).ultimo(), c.ultimo) << c.colonne;

    Pannelli p(50);
    p.successivo(1);
    p.successivo(1);
    EXPECT_EQ(p.corrente(), 3);
    // Moves clamp at the ends: from panel 3 of 5, ten steps forward stop at 5 and ten back stop at
    // 1.
    p.successivo(10);
    EXPECT_EQ(p.corrente(), 5);
    p.precedente(10);
    EXPECT_EQ(p.corrente(), 1);
    p.vaiAllUltimo();
    EXPECT_EQ(p.corrente(), 5);
    p.precedente(1);
    EXPECT_EQ(p.corrente(), 4);

    Pannelli uno(10);
    for (int n : {1, 10})
        uno.successivo(n);
    uno.precedente(10);
    EXPECT_EQ(uno.corrente(), 1);
}

TEST(Pannelli, TestoDelleRighe)
{
    Colonne.azzera();
    const uint8_t col[] = {3, 17, 45, 90};
    for (int k = 1; k <= 4; ++k)
        Colonne(21, k) = col[k - 1];
    Colonne(22, 1) = 5;
    Colonne(22, 3) = 9;        // a 0 inside a column is left out without a hyphen
    Colonne(26, 1) = 77;       // beyond the count: left over by a re-filter
    // The fourth argument picks panel 3 and the fifth the row in it. Row 0 is therefore column (3
    // - 1) × 10 + 1 = 21, and row 5 is column 26, past the count of 25, which leaves only the
    // indent.
    EXPECT_EQ(Pannelli::TestoRiga(Colonne, 25, 4, 3, 0), "  03-17-45-90");
    EXPECT_EQ(Pannelli::TestoRiga(Colonne, 25, 4, 3, 1), "  05-09-");
    EXPECT_EQ(Pannelli::TestoRiga(Colonne, 25, 4, 3, 5), "  ");
    // A column length of 1 prints only the first number.
    EXPECT_EQ(Pannelli::TestoRiga(Colonne, 25, 1, 3, 0), "  03");
    Colonne.azzera();
}

}

namespace {

// Turns the 0-based grid flags into the numbers 1 to 90 in ascending order.
std::vector<int> sceltiSullaGriglia()
{
    std::vector<int> v;
    for (int i = 0; i < 90; ++i)
        if (grigliaNumeri[i])
            v.push_back(i + 1);
    return v;
}

std::vector<int> daA(int primo, int ultimo)
{
    std::vector<int> v;
    for (int n = primo; n <= ultimo; ++n)
        v.push_back(n);
    return v;
}

}

// Every item of the forecast popup over a partial forecast: what it leaves
// chosen. The ranking here runs from 90 (most frequent) down to 1.
TEST(RegolePrincipale, VociDelPopupDelPronostico)
{
    // classifica[i] holds the number ranked i, so rank 1 is 90 and rank 90 is 1.
    ClassificaNumeri classifica{};
    for (int i = 1; i <= 90; ++i)
        classifica[static_cast<size_t>(i)] = 91 - i;
    const ClassificaNumeri vuota{};   // the statistics of an empty archive
    const std::vector<int> ultima = {44, 3, 17, 44, 0, 95, 90};
    const struct {
        VocePopup voce;
        const ClassificaNumeri& classifica;
        std::vector<int> attesi;
    } casi[] = {
        {VocePopup::CancellaPronostico, classifica, {}},
        {VocePopup::Pronostico90Numeri, classifica, daA(1, 90)},
        {VocePopup::PiuFrequenti10, classifica, daA(81, 90)},
        {VocePopup::MenoFrequenti10, classifica, daA(1, 10)},
        {VocePopup::PiuFrequenti30, classifica, daA(61, 90)},
        {VocePopup::MenoFrequenti30, classifica, daA(1, 30)},
        // a number drawn twice stays chosen; no number and numbers off the grid are skipped
        {VocePopup::UltimaEstrazione, classifica, {3, 17, 44, 90}},
        {VocePopup::PiuFrequenti30, vuota, {}},
        {VocePopup::MenoFrequenti10, vuota, {}},
        {VocePopup::Pronostico90Numeri, vuota, daA(1, 90)},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(static_cast<int>(c.voce));
        CancellaPronosticoStato();
        // The grid starts with 1, 2, 3 and 85 chosen, so each item must replace the forecast
        // rather than add to it.
        for (int n : {1, 2, 3, 85})
            ScegliNumeroGriglia(n);
        ImpostaPronostico(NumeriVocePopup(c.voce, c.classifica, ultima));
        EXPECT_EQ(sceltiSullaGriglia(), c.attesi);
        EXPECT_EQ(Sistema.nNumeriPronostico, c.attesi.size());
    }
    // the least frequent come first
    EXPECT_EQ(NumeriVocePopup(VocePopup::MenoFrequenti10, classifica, {}).front(), 1);
    EXPECT_EQ(NumeriVocePopup(VocePopup::PiuFrequenti10, classifica, {}).front(), 90);
}

TEST(RegolePrincipale, PopupSoloSenzaColonneERecordDallUltima)
{
    Sistema.NumeroColonne = 0;
    // The popup is offered only while the system has no columns.
    EXPECT_TRUE(PopupPronosticoDisponibile());
    Sistema.NumeroColonne = 3;
    EXPECT_FALSE(PopupPronosticoDisponibile());
    Sistema.NumeroColonne = 0;
    // The result is the total less the offset: 40 records from offset 0, and 1 from offset 39.
    EXPECT_EQ(RecordDallUltima(40, 0), 40);
    EXPECT_EQ(RecordDallUltima(40, 39), 1);
    EXPECT_EQ(RecordDallUltima(1, 0), 1);
}
