/*
 * Sets three conditions through the real windows, an even count, an AND filter column and two XOR
 * filter columns, then develops the system over the forecast 1..14 with columns of 6. Every kept
 * column is then compared with a brute-force enumeration applying the same rules. Each window
 * writes the global conditions when closed, so each is shown and closed in its own block before
 * ElaboraSistema runs.
 */
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "GrigliaCelle.h"
#include "Motore.h"
#include "frmFiltri.h"
#include "frmPari.h"
#include "TrascinaCelle.h"

namespace {

// Swallows every progress callback, so the development runs without a progress window.
class ProgressoFinto : public IProgressoCalcolo {
public:
    void impostaContatori(unsigned __int128, unsigned __int128, int32_t) override {}
    void mostraAvanzamento(int) override {}
    void mostraLimite() override {}
    void elaboraEventi() override {}
    void messaggio(const QString&) override {}
};

// Counts the first l values that satisfy pred. The auto&& parameter makes this a function template
// that accepts any lambda.
int conta(const uint8_t* col, int l, auto&& pred)
{
    int n = 0;
    for (int k = 0; k < l; ++k)
        n += pred(col[k]) ? 1 : 0;
    return n;
}

}

// The conditions set in their windows cut the developed system.
class TestSviluppoCondizioni : public QObject {
    Q_OBJECT
private slots:
    void sviluppoTagliatoDalleCondizioni();
};

void TestSviluppoCondizioni::sviluppoTagliatoDalleCondizioni()
{
    AzzeraSistema(false);
    InizializzaStato();
    LunghezzaColonna = 6;
    for (int n = 1; n <= 14; ++n)
        ScegliNumeroGriglia(n);
    // Turns the grid choices into the forecast that ElaboraSistema reads below.
    AggiornaNumeriDaGriglia();

    {   // exactly 2 or 3 even numbers
        frmPari w;
        w.show();
        trascina(w.labPariDispari, {2, 3});
        // The ON click is needed: a condition set but left OFF would cut nothing.
        QTest::mouseClick(w.optCondizione->pulsante(0), Qt::LeftButton);
        w.close();
    }
    {   // AND: exactly 2 of 1..6
        frmFiltri w(nullptr, 0);
        w.show();
        trascina(w.labGriglia, {0, 1, 2, 3, 4, 5});
        trascina(w.lbPresenze, {2});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        w.close();
    }
    {   // XOR: 14 in the column, or 13, but not both
        frmFiltri w(nullptr, 2);
        w.show();
        trascina(w.labGriglia, {13});
        trascina(w.lbPresenze, {1});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        // The step to the next panel gives 13 its own XOR column instead of adding it to 14's.
        QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
        trascina(w.labGriglia, {12});
        trascina(w.lbPresenze, {1});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        w.close();
    }
    // Only ON columns are counted: one AND and two XOR.
    QCOMPARE(nColonneFiltroAND, 1);
    QCOMPARE(nColonneFiltroXOR, 2);

    ProgressoFinto p;
    // Develops all 14 forecast numbers into columns of 6, filling Sistema.NumeroColonne and
    // Colonne.
    ElaboraSistema(p, 14, Sistema.pronostico.data());

    // the same cut by brute force over every combination, in ascending order
    std::vector<std::array<uint8_t, 6>> attese;
    std::array<uint8_t, 6> c{};
    // The loops enumerate the 6-of-14 combinations in ascending lexicographic order, the order the
    // engine's columns are compared in. c[0] stops at 9 because five larger numbers must follow.
    for (c[0] = 1; c[0] <= 9; ++c[0])
     for (c[1] = c[0] + 1; c[1] <= 10; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 11; ++c[2])
       for (c[3] = c[2] + 1; c[3] <= 12; ++c[3])
        for (c[4] = c[3] + 1; c[4] <= 13; ++c[4])
         for (c[5] = c[4] + 1; c[5] <= 14; ++c[5]) {
            const int pari = conta(c.data(), 6, [](uint8_t x) { return x % 2 == 0; });
            const int bassi = conta(c.data(), 6, [](uint8_t x) { return x <= 6; });
            const bool ha13 = conta(c.data(), 6, [](uint8_t x) { return x == 13; }) == 1;
            const bool ha14 = conta(c.data(), 6, [](uint8_t x) { return x == 14; }) == 1;
            // ha13 != ha14 keeps columns holding exactly one of 13 and 14.
            if ((pari == 2 || pari == 3) && bassi == 2 && ha13 != ha14)
                attese.push_back(c);
         }
    // Guards against a cut so strict that an empty system would match trivially.
    QVERIFY(attese.size() > 50);
    QCOMPARE(Sistema.NumeroColonne, static_cast<int32_t>(attese.size()));
    // Colonne is indexed from 1 for both the column and the position, attese from 0.
    for (int i = 1; i <= Sistema.NumeroColonne; ++i)
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(Colonne(i, k), attese[static_cast<size_t>(i - 1)][static_cast<size_t>(k - 1)]);
}

QTEST_MAIN(TestSviluppoCondizioni)
#include "test_sviluppo_condizioni.moc"
