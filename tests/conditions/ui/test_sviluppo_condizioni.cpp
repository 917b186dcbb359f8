/*
 * Builds a fresh 14-number system of six-number columns and sets conditions through their windows
 * as a user would, with drags over cell grids, clicks on the ON button and typed text. It then
 * develops the system with a recording progress object. Every developed column is compared, in
 * order, with a brute-force enumeration applying the same rules. The first test combines an even
 * count, an AND filter and an XOR pair. The second adds sum, fixed number, run length and gap
 * limits, then applies each reduction in turn, modelled as a greedy pass that keeps a column only
 * if it shares few enough numbers with every column kept before.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTest>

#include "CoppiaOnOff.h"
#include "Domande.h"
#include "Corpo.h"
#include "GrigliaCelle.h"
#include "Motore.h"
#include "ProgressoFinto.h"
#include "frmConsecutivi.h"
#include "frmDistanzaMinima.h"
#include "frmFiltri.h"
#include "frmFiltriDistanzaNumeri.h"
#include "frmFisse.h"
#include "frmRidotto.h"
#include "frmSomma.h"
#include "frmPari.h"
#include "TrascinaCelle.h"

namespace {

// A fresh system: columns of 6 from the numbers 1..14.
void sistemaDa14Numeri()
{
    // Clears the previous system and state, then marks 1..14 in the grid and copies them into the
    // system's numbers.
    AzzeraSistema(false);
    InizializzaStato();
    LunghezzaColonna = 6;
    for (int n = 1; n <= 14; ++n)
        ScegliNumeroGriglia(n);
    AggiornaNumeriDaGriglia();
}

// Counts the first l entries of col that satisfy pred.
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
    void sviluppoConSommaFisseSerieDistanzeERiduzioni();
};

void TestSviluppoCondizioni::sviluppoTagliatoDalleCondizioni()
{
    sistemaDa14Numeri();

    {   // exactly 2 or 3 even numbers
        frmPari w;
        w.show();
        // Boxes 2 and 3 of the even/odd grid are chosen, then button 0 switches the condition on.
        trascina(w.labPariDispari, {2, 3});
        QTest::mouseClick(w.optCondizione->pulsante(0), Qt::LeftButton);
        w.close();
    }
    {   // AND: exactly 2 of 1..6
        frmFiltri w(nullptr, 0);
        w.show();
        // Grid cells 0..5 are numbers 1..6; presence box 2 asks for exactly two of them.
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
        // cmdNext1 moves to a second XOR column, which asks for 13 the same way.
        QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
        trascina(w.labGriglia, {12});
        trascina(w.lbPresenze, {1});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        w.close();
    }
    // Each window stored its columns in the shared lists: one AND column and two XOR columns.
    QCOMPARE(nColonneFiltroAND, 1);
    QCOMPARE(nColonneFiltroXOR, 2);

    ProgressoFinto p;
    ElaboraSistema(p, 14, Sistema.pronostico.data());

    // the same cut by brute force over every combination, in ascending order
    std::vector<std::array<uint8_t, 6>> attese;
    std::array<uint8_t, 6> c{};
    // Upper bounds 9..14 keep each position above the previous one and within 14, producing
    // ascending combinations in the development's order.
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
            // A column is expected when it has 2 or 3 even numbers, exactly two from 1..6, and
            // exactly one of 13 and 14.
            if ((pari == 2 || pari == 3) && bassi == 2 && ha13 != ha14)
                attese.push_back(c);
         }
    // Guards against a comparison that passes on an almost empty system.
    QVERIFY(attese.size() > 50);
    QCOMPARE(Sistema.NumeroColonne, static_cast<int32_t>(attese.size()));
    for (int i = 1; i <= Sistema.NumeroColonne; ++i)
        for (int k = 1; k <= 6; ++k)
            QCOMPARE(Colonne(i, k), attese[static_cast<size_t>(i - 1)][static_cast<size_t>(k - 1)]);
}

namespace {

// Every combination of `k` of 1..n in ascending order.
template <typename F>
void ogniCombinazione(int n, int k, F&& f)
{
    // Starts at 1..k and steps lexicographically. It finds the rightmost position below its
    // maximum n-k+i+1, raises it and resets the later positions to consecutive values. For n=14,
    // k=6, {1,2,3,4,5,14} becomes {1,2,3,4,6,7}. It stops after 9..14.
    std::vector<uint8_t> c(static_cast<size_t>(k));
    for (int i = 0; i < k; ++i)
        c[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
    for (;;) {
        f(c);
        int i = k - 1;
        while (i >= 0 && c[static_cast<size_t>(i)] == n - k + i + 1)
            --i;
        if (i < 0)
            return;
        ++c[static_cast<size_t>(i)];
        for (int j = i + 1; j < k; ++j)
            c[static_cast<size_t>(j)] = static_cast<uint8_t>(c[static_cast<size_t>(j - 1)] + 1);
    }
}

// How many numbers of a also appear in b.
int comuni(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int n = 0;
    for (uint8_t x : a)
        n += std::count(b.begin(), b.end(), x) > 0 ? 1 : 0;
    return n;
}

// Replaces the text through real key events (select all, then backspace), so the field reacts as
// it does to typing.
void scrivi(QLineEdit* e, const QString& testo)
{
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, testo);
}

}

void TestSviluppoCondizioni::sviluppoConSommaFisseSerieDistanzeERiduzioni()
{
    QStringList messaggi;
    // Every box is answered yes and its text recorded, so the message from closing the
    // minimum-distance window can be counted.
    Domande::impostaRispostaAutomatica([&](const QString& t, const QString&, Domande::Icona) {
        messaggi << t;
        return true;
    });
    sistemaDa14Numeri();

    {   // sum 30..60
        frmSomma w;
        w.show();
        // Sum limits 30 and 60 are typed in; close returning true means the window accepted them.
        scrivi(w.meDa, QStringLiteral("30"));
        scrivi(w.meA, QStringLiteral("60"));
        QTest::mouseClick(w.optCondSomma->pulsante(0), Qt::LeftButton);
        QVERIFY(w.close());
    }
    {   // 2 fixed
        frmFisse w;
        w.show();
        // Cell 1 is number 2, which is then required in every column.
        trascina(w.labGriglia, {1});
        QTest::mouseClick(w.optCondFisse->pulsante(0), Qt::LeftButton);
        w.close();
    }
    {   // longest run of 1 or 2
        frmConsecutivi w;
        w.show();
        trascina(w.lbPresenze, {1, 2});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        w.close();
    }
    {   // over every pair, a largest gap of 3, 4 or 5; a second panel, OFF, takes no part
        frmFiltriDistanzaNumeri w;
        w.show();
        // Pairs 1..5 get a largest gap of 3..5. The second panel only gets a minimum and stays
        // off, so one distance filter is stored.
        trascina(w.lbPFromPTo, {1, 2, 3, 4, 5});
        trascina(w.lbDistanzaMax, {3, 4, 5});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
        trascina(w.lbDistanzaMin, {1});
        w.close();
    }
    QCOMPARE(nFiltriDistanza, uint8_t(1));

    // Models all conditions on an ascending column: serie is the current run of consecutive
    // numbers, migliore the longest run, gapMax the widest step. For example {1,2,5,9,12,14} sums
    // to 43, has a longest run of 2 and gaps up to 4, and contains 2, so it passes.
    const auto accettata = [](const std::vector<uint8_t>& c) {
        int somma = 0, serie = 1, migliore = 1, gapMax = 0;
        for (size_t k = 0; k < c.size(); ++k) {
            somma += c[k];
            if (k > 0) {
                serie = c[k] == c[k - 1] + 1 ? serie + 1 : 1;
                migliore = std::max(migliore, serie);
                gapMax = std::max(gapMax, c[k] - c[k - 1]);
            }
        }
        const bool ha2 = std::count(c.begin(), c.end(), 2) == 1;
        return somma >= 30 && somma <= 60 && ha2 && migliore <= 2 && gapMax >= 3 && gapMax <= 5;
    };
    // each reduction in turn, set through its window: the kept columns in
    // order, each compared with those kept before it
    struct Riduzione { bool garanzia; int valore; int maxComuni; };
    // Guarantee 2 is modelled as at most 3 numbers shared with each earlier kept column, and
    // minimum distance 2 as at most 4.
    const Riduzione riduzioni[] = {{true, 2, 3}, {false, 2, 4}};
    for (const Riduzione& r : riduzioni) {
        if (r.garanzia) {
            frmRidotto w;
            w.show();
            w.hsRidottoNx->setValue(r.valore);
            QTest::mouseClick(w.optCondizione->pulsante(0), Qt::LeftButton);
            w.close();
        } else {
            frmDistanzaMinima w;
            w.show();
            w.hsDistanzaMinima->setValue(r.valore);
            QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
            w.close();   // switches the guarantee off
            QCOMPARE(messaggi.size(), 1);
        }
        // Exactly one reduction is active in each pass.
        QCOMPARE(Condizioni.RidottoAttivo, comeFlag(r.garanzia));
        QCOMPARE(condDistanzaMinima.attivo, comeFlag(!r.garanzia));

        std::vector<std::vector<uint8_t>> attese;
        int senzaRiduzione = 0;
        // senzaRiduzione counts the columns that pass the conditions; a column is kept only if it
        // shares at most maxComuni numbers with every column kept before it.
        ogniCombinazione(14, 6, [&](const std::vector<uint8_t>& c) {
            if (!accettata(c))
                return;
            ++senzaRiduzione;
            for (const auto& k : attese)
                if (comuni(c, k) > r.maxComuni)
                    return;
            attese.push_back(c);
        });
        QVERIFY(senzaRiduzione > 40);
        // The reduction must drop some columns yet keep more than five.
        QVERIFY(attese.size() > 5 && static_cast<int>(attese.size()) < senzaRiduzione);

        ProgressoFinto p;
        // Develops again under the current reduction, then checks the count and every kept column
        // in order.
        ElaboraSistema(p, 14, Sistema.pronostico.data());
        QCOMPARE(Sistema.NumeroColonne, static_cast<int32_t>(attese.size()));
        for (int i = 1; i <= Sistema.NumeroColonne; ++i)
            for (int k = 1; k <= 6; ++k)
                QCOMPARE(Colonne(i, k), attese[static_cast<size_t>(i - 1)][static_cast<size_t>(k - 1)]);
    }
}

QTEST_MAIN(TestSviluppoCondizioni)
#include "test_sviluppo_condizioni.moc"
