/*
 * Checks the Ultimate calculation. It lists every group of k numbers from 1..90 that lies inside
 * none of up to D examined draws, one per CRLF line, with the count, the draws used and whether a
 * stop cut it short. Results are checked against worked counts and the UltimateDiretto reference
 * loop on seeded random archives. A stop goes through the global Interrompi, set from the progress
 * callback, which must be reset afterwards. The overload taking a message sink reads the
 * five-minute archive file and must leave the global Sistema, Colonne and Archivio unchanged.
 */
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "AiutoArchivio.h"
#include "CartellaProva.h"
#include "Corpo.h"
#include "IntervalloEstrazioni.h"
#include "MessaggiFinti.h"
#include "Ultimate.h"
#include "UltimateRiferimento.h"

namespace {

// Counts the progress calls and can ask for a stop at a given step.
class ProgressoProva : public IProgressoCalcolo {
public:
    // Counts elaboraEventi calls. When the count reaches fermaAlPasso it sets Interrompi; the
    // default -1 is never reached.
    int eventi = 0;
    int fermaAlPasso = -1;
    // Keeps the first total passed to impostaContatori: 4005 for k = 2 on an empty archive.
    unsigned __int128 integrale = 0;
    void impostaContatori(unsigned __int128 i, unsigned __int128, int32_t) override { integrale = i; }
    void mostraAvanzamento(int) override {}
    void mostraLimite() override {}
    void elaboraEventi() override
    {
        if (++eventi == fermaAlPasso)
            Interrompi = VERO;
    }
    void messaggio(const QString&) override {}
};

// Draws with 20 distinct random numbers each, over a few days.
ArchivioEstrazioni casuale(int quante, quint32 seme)
{
    // The seed fixes the archive. A partial Fisher-Yates shuffle swaps each of the first 20 slots
    // with a random later one, giving 20 distinct numbers in 1..90. Half the draws fall on one day
    // and the rest on the next, numbered i % 288 + 1.
    QRandomGenerator g(seme);
    std::vector<Estrazione> v;
    for (int i = 0; i < quante; ++i) {
        Estrazione e = estrazione(i < quante / 2 ? "01/03/2026" : "02/03/2026", i % 288 + 1);
        std::array<int, 90> n{};
        for (int j = 0; j < 90; ++j)
            n[size_t(j)] = j + 1;
        for (int j = 0; j < 20; ++j) {
            std::swap(n[size_t(j)], n[size_t(j + int(g.bounded(90 - j)))]);
            e.Numeri[size_t(j + 1)] = uint8_t(n[size_t(j)]);
        }
        v.push_back(e);
    }
    return ArchivioEstrazioni(std::move(v));
}

int righe(const QByteArray& t)
{
    // Every listed group ends with CRLF, so this counts groups.
    return int(t.count("\r\n"));
}

}  // namespace

TEST(Ultimate, EstrazioniValutateDaKeN)
{
    // computed independently with 50-digit arithmetic
    const int attese[3][10] = {
        {171, 156, 148, 142, 138, 134, 131, 128, 125, 123},
        {1197, 1126, 1085, 1055, 1032, 1013, 998, 984, 972, 961},
        {7773, 7408, 7195, 7043, 6926, 6829, 6748, 6678, 6616, 6560},
    };
    for (int k = 2; k <= 4; ++k)
        for (int N = 1; N <= 10; ++N)
            EXPECT_EQ(CalcolaEstrazioniUltimate(k, N), attese[k - 2][N - 1]) << k << " " << N;

    const struct {
        int k;
        double decadimento;
    } tabella[] = {{2, -0.04860291578}, {3, -0.00975116785}, {4, -0.00189794075}};
    for (const auto& r : tabella) {
        // The draws evaluated must agree with CalcolaEstrazioniUltimate(k, 1), for example 171 for
        // k = 2.
        const Decadimento d = CalcolaDecadimento(r.k, 1);
        EXPECT_NEAR(d.decadimento, r.decadimento, 1e-11) << r.k;
        EXPECT_EQ(d.estrazioniValutate, CalcolaEstrazioniUltimate(r.k, 1));
    }
}

TEST(Ultimate, CombinazioniInOrdine)
{
    cCombinazioni c;
    // C(5,3) = 10 combinations come out in lexicographic order. After the last one, Index stays 10
    // and getNext changes nothing.
    ASSERT_TRUE(c.create(5, 3));
    EXPECT_EQ(c.size(), 10.0);
    QStringList viste;
    while (c.hasNext()) {
        c.getNext();
        viste << c.toString();
    }
    EXPECT_EQ(viste.size(), 10);
    EXPECT_EQ(viste.first(), "[1,2,3]");
    EXPECT_EQ(viste[3], "[1,3,4]");
    EXPECT_EQ(viste.last(), "[3,4,5]");
    EXPECT_EQ(c.Index(), 10);
    c.getNext();   // past the end nothing changes
    EXPECT_EQ(c.toString(), "[3,4,5]");
    EXPECT_EQ(c.toByteArray(), (std::vector<uint8_t>{3, 4, 5}));

    // k greater than n fails with ERRORE_APPLICAZIONE and a message naming both.
    EXPECT_FALSE(c.create(3, 4));
    EXPECT_EQ(c.numeroErrore(), ERRORE_APPLICAZIONE);
    EXPECT_EQ(c.errore(), "k [4] > n [3]");
}

TEST(Ultimate, RigheSuArchiviPiccoli)
{
    ProgressoProva p;
    // With no draws nothing is removed, so all C(90,2) = 4005 pairs are listed, each number
    // followed by a space. The progress callback runs 75 times here.
    const EsitoUltimate vuoto = ElaboraUltimate(2, 171, ArchivioEstrazioni(), p);
    EXPECT_EQ(vuoto.trovate, 4005);
    EXPECT_EQ(righe(vuoto.testo), 4005);
    EXPECT_TRUE(vuoto.testo.startsWith("1 2 \r\n"));
    EXPECT_TRUE(vuoto.testo.endsWith("89 90 \r\n"));
    EXPECT_EQ(vuoto.estrazioni, 0);
    EXPECT_EQ(p.eventi, 75);
    EXPECT_EQ(p.integrale, 4005u);

    // one draw of 1..20 removes its 190 pairs; a draw with a number outside
    // 1..90 is no draw
    std::vector<Estrazione> v{estrazione("01/03/2026", 1, 1)};
    Estrazione guasta = estrazione("01/03/2026", 2, 30);
    guasta.Numeri[5] = 91;
    v.push_back(guasta);
    const ArchivioEstrazioni una(std::move(v));
    // The draw holding 91 is skipped. The 1..20 draw removes C(20,2) = 190 pairs, so the first
    // pair left is 1 21.
    const EsitoUltimate r = ElaboraUltimate(2, 171, una, p);
    EXPECT_EQ(r.estrazioni, 1);
    EXPECT_EQ(r.trovate, 4005 - 190);
    EXPECT_TRUE(r.testo.startsWith("1 21 \r\n"));

    // exactly D draws and fewer than D: all of them are used
    const ArchivioEstrazioni a = casuale(30, 7);
    // D caps the draws used: with 30 in the archive, D 30 or 100 uses 30, and D 10 uses 10.
    EXPECT_EQ(ElaboraUltimate(3, 30, a, p).estrazioni, 30);
    EXPECT_EQ(ElaboraUltimate(3, 100, a, p).estrazioni, 30);
    EXPECT_EQ(ElaboraUltimate(3, 10, a, p).estrazioni, 10);
}

TEST(Ultimate, UgualeAlCicloDiretto)
{
    const ArchivioEstrazioni a = casuale(400, 42);
    const struct {
        int k, D;
    } casi[] = {{2, 171}, {2, 5}, {3, 300}, {3, 40}, {4, 15}};
    for (const auto& c : casi) {
        ProgressoProva p;
        const EsitoUltimate r = ElaboraUltimate(c.k, c.D, a, p);
        // The text must match the reference loop byte for byte, so line order and format are fixed
        // too.
        EXPECT_EQ(r.testo, UltimateDiretto(c.k, c.D, a)) << c.k << " " << c.D;
        EXPECT_EQ(r.trovate, righe(r.testo));
    }
}

TEST(Ultimate, InterrottaDaUnPrefisso)
{
    const ArchivioEstrazioni a = casuale(50, 3);
    ProgressoProva tutto;
    const EsitoUltimate intero = ElaboraUltimate(3, 50, a, tutto);
    ProgressoProva p;
    // Stopping at the 20th event keeps the groups already emitted, so the text is a prefix of the
    // full run's.
    p.fermaAlPasso = 20;
    const EsitoUltimate parte = ElaboraUltimate(3, 50, a, p);
    EXPECT_TRUE(parte.interrotta);
    EXPECT_FALSE(intero.interrotta);
    EXPECT_GT(parte.trovate, 0);
    EXPECT_LT(parte.trovate, intero.trovate);
    EXPECT_TRUE(intero.testo.startsWith(parte.testo));
    EXPECT_EQ(Interrompi, VERO);
    // Interrompi is global and stays set after the stop, so it is cleared here before later
    // calculations.
    Interrompi = FALSO;
}

TEST(Ultimate, LeggeLaCopiaLocaleELasciaIlSistema)
{
    CartellaProva cartella;
    QByteArray dati;
    for (int i = 0; i < 3; ++i)
        dati += record(estrazione("01/03/2026", i + 1, 1 + 20 * i));
    ASSERT_TRUE(scriviByte(FileArchivio5min, dati));

    // The globals get values the file doesn't hold. Afterwards they must be unchanged, and the
    // one-draw Archivio must not stand in for the file's three draws.
    Colonne.azzera();
    Colonne(1, 1) = 5;
    Colonne(1, 2) = 6;
    Sistema.NumeroColonne = 1;
    Sistema.DescrizioneSistema = "SISTEMA";
    Archivio = ArchivioEstrazioni({estrazione("09/09/2020", 1, 50)});

    ProgressoProva p;
    MessaggiFinti m;
    const EsitoUltimate r = ElaboraUltimate(2, 171, p, m);
    EXPECT_EQ(r.estrazioni, 3);
    EXPECT_EQ(r.trovate, 4005 - 3 * 190);
    EXPECT_EQ(Sistema.NumeroColonne, 1);
    EXPECT_EQ(Sistema.DescrizioneSistema, "SISTEMA");
    EXPECT_EQ(Colonne(1, 1), 5);
    EXPECT_EQ(Colonne(1, 2), 6);
    EXPECT_EQ(Archivio.conta(), 1);
    EXPECT_EQ(Archivio[1].testoData(), "09/09/2020");
    // Clears the globals so later tests start with no system.
    Sistema.NumeroColonne = 0;
    Sistema.DescrizioneSistema.clear();
    Colonne.azzera();
}
