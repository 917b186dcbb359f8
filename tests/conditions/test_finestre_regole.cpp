/*
 * Drives the sum window frmSomma with real mouse and key events, then reads Condizioni to see what
 * opening, editing and closing stored. Domande answers every message by itself and records its
 * text and title, so a test can count the messages a refused close raised and no dialog blocks the
 * run. The locale is Italian for the whole run. init sets a column of 3 over the forecast 1, 2, 3,
 * 10, 20, which gives the possible sums 6 (1+2+3) to 33 (3+10+20).
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "Domande.h"
#include "GrigliaCelle.h"
#include "TrascinaCelle.h"
#include "frmSomma.h"

namespace {

void mostra(QWidget* w)
{
    w->show();
    // Focus and key events only reach a window that is really on screen. A failed QVERIFY marks
    // the test failed but returns only from this helper.
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

void scegliPronostico(std::initializer_list<int> numeri)
{
    // Clearing first makes the forecast exactly these numbers, with nothing left from an earlier
    // test.
    CancellaPronosticoStato();
    for (int n : numeri)
        ScegliNumeroGriglia(n);
}

void scegliPronostico(int primo, int ultimo)
{
    // Picks every number from primo to ultimo inclusive, so 61, 90 gives thirty numbers.
    CancellaPronosticoStato();
    for (int n = primo; n <= ultimo; ++n)
        ScegliNumeroGriglia(n);
}

void scrivi(QLineEdit* e, const QString& testo)
{
    // Select-all then Backspace empties the box through key events, so the window's own input
    // handling sees the new text as typed rather than set.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, testo);
}

}

// The sum, fixed-number, run, gap and reduction windows.
class TestFinestreRegole : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init()
    {
        m_messaggi.clear();
        // Stands in for every message box: records text and title and answers yes. Only m_messaggi
        // is cleared here, so a test reads m_titoli from index 0 only in the first message of a
        // run.
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString& titolo, Domande::Icona) {
            m_messaggi << t;
            m_titoli << titolo;
            return true;
        });
        // The system is reset on each test, and guiBloccata 0 leaves the windows unlocked; a test
        // sets -1 to lock them.
        AzzeraSistema(false);
        guiBloccata = 0;
        LunghezzaColonna = 3;
        scegliPronostico({1, 2, 3, 10, 20});
    }
    // Unlocks again even when a test that locked the window failed midway.
    void cleanup() { guiBloccata = 0; }

    void somma_apertura_data();
    void somma_apertura();
    void somma_chiusuraRifiutata();
    void somma_quattroCifre();
    void somma_bloccata();

private:
    QStringList m_messaggi, m_titoli;
};

void TestFinestreRegole::somma_apertura_data()
{
    QTest::addColumn<int>("memDa");
    QTest::addColumn<int>("memA");
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
    // A stored 0..0 opens with the full 6..33, a pair inside the range shows as stored, and a pair
    // reaching outside it (2 and 40) opens with the bounds instead.
    QTest::newRow("after a reset") << 0 << 0 << "6" << "33";
    QTest::newRow("stored range") << 10 << 20 << "10" << "20";
    QTest::newRow("out of reach") << 2 << 40 << "6" << "33";
}

void TestFinestreRegole::somma_apertura()
{
    QFETCH(int, memDa);
    QFETCH(int, memA);
    QFETCH(QString, da);
    QFETCH(QString, a);
    // The range must be stored before the window is built, because the window reads it on opening.
    Condizioni.SommaMinMax = {static_cast<int16_t>(memDa), static_cast<int16_t>(memA)};
    frmSomma w;
    mostra(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("  Somma"));
    QCOMPARE(w.labMin->text(), QStringLiteral("6"));
    QCOMPARE(w.labMax->text(), QStringLiteral("33"));
    QCOMPARE(w.meDa->text(), da);
    QCOMPARE(w.meA->text(), a);
    // Index 1 is the OFF button and 0 the ON button, so the window opens OFF.
    QCOMPARE(w.optCondSomma->scelta(), 1);
    // ON at once; closing unchanged stores what the boxes show, even OFF
    QTest::mouseClick(w.optCondSomma->pulsante(0), Qt::LeftButton);
    QCOMPARE(Condizioni.SommaAttivo, VERO);
    QTest::mouseClick(w.optCondSomma->pulsante(1), Qt::LeftButton);
    QCOMPARE(Condizioni.SommaAttivo, FALSO);
    QVERIFY(w.close());
    // No message means the shown values passed the closing checks, which is why they are then
    // found in SommaMinMax.
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.SommaMinMax[0], da.toInt());
    QCOMPARE(Condizioni.SommaMinMax[1], a.toInt());
}

void TestFinestreRegole::somma_chiusuraRifiutata()
{
    frmSomma w;
    mostra(&w);
    // Enter moves between the boxes, and a box taking the focus selects all
    w.meDa->setFocus();
    QTest::keyClick(w.meDa, Qt::Key_Return);
    QVERIFY(w.meA->hasFocus());
    // QTRY_COMPARE keeps the event loop running until the selection appears, since it can follow
    // the focus change rather than come with it.
    QTRY_COMPARE(w.meA->selectedText(), QStringLiteral("33"));
    QTest::keyClick(w.meA, Qt::Key_Enter);
    QVERIFY(w.meDa->hasFocus());

    // Da above A and below the smallest sum: two messages, focus on From;
    // the bounds are stored though the window stays open
    scrivi(w.meDa, QStringLiteral("5"));
    scrivi(w.meA, QStringLiteral("4"));
    // close() returns false when the close event was refused, and the window stays visible.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(m_messaggi.size(), 2);
    QCOMPARE(m_titoli.value(0), QStringLiteral(" !!! ERROR !!! "));
    QVERIFY(w.meDa->hasFocus());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(5));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(4));

    // To emptied: it counts as the largest sum, so From 40 is above it;
    // the empty box keeps its stored bound
    m_messaggi.clear();
    scrivi(w.meDa, QStringLiteral("40"));
    w.meA->clear();
    // Escape closes through the same checks as close(), so it is refused too.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    // The empty To counts as 33 in the check, and From 40 is above it, so one message and focus on
    // To.
    QCOMPARE(m_messaggi.size(), 1);   // "0022"
    QVERIFY(w.meA->hasFocus());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(40));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(4));

    // both empty: closes with no message and the range as stored
    m_messaggi.clear();
    w.meDa->clear();
    w.meA->clear();
    // With both boxes empty the check sees 6..33 and passes, while the stored pair keeps 40 and 4
    // because empty boxes store nothing.
    QVERIFY(w.close());
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(40));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(4));
}

void TestFinestreRegole::somma_quattroCifre()
{
    // Thirty numbers 61..90 with a column of 25: the largest sum is 66+...+90 = 25×78 = 1950, the
    // first case needing four digits.
    LunghezzaColonna = 25;
    scegliPronostico(61, 90);
    frmSomma w;
    mostra(&w);
    QCOMPARE(w.labMax->text(), QStringLiteral("1950"));
    QCOMPARE(w.meA->text(), QStringLiteral("1950"));
    // The box keeps only digits and at most four of them, so the x and everything typed after it
    // are lost and the text is 1900.
    scrivi(w.meDa, QStringLiteral("1900x12345"));
    QCOMPARE(w.meDa->text(), QStringLiteral("1900"));
    QVERIFY(w.close());
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(1900));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(1950));
}

void TestFinestreRegole::somma_bloccata()
{
    // From 30 above To 20 would refuse a checked close.
    Condizioni.SommaMinMax = {30, 20};   // would fail the checks
    Condizioni.SommaAttivo = VERO;
    // -1 locks the window: its frame is disabled and the clicks and typing below must change
    // nothing.
    guiBloccata = -1;
    frmSomma w;
    mostra(&w);
    QVERIFY(!w.frameSomma->isEnabled());
    QTest::mouseClick(w.optCondSomma->pulsante(1), Qt::LeftButton);
    QTest::keyClicks(w.meDa, QStringLiteral("9"));
    QCOMPARE(Condizioni.SommaAttivo, VERO);
    // The close succeeds without a message and the pair stays 30 and 20, so a locked window
    // neither checks nor stores.
    QVERIFY(w.close());
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(30));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(20));
}

QTEST_MAIN(TestFinestreRegole)
#include "test_finestre_regole.moc"
