/*
 * Qt Test cases drive the sum, fixed-number, consecutive-run, reduction, minimum-distance and
 * number-gap windows with real clicks, keys and drags, then check the shared globals the windows
 * read and write: Condizioni, condConsecutivi, condDistanzaMinima, filtriDistanza and
 * nFiltriDistanza. Before each test, init() calls AzzeraSistema(false), clears the lock flag
 * guiBloccata, sets a three-number column over a five-number forecast and installs a Domande hook
 * that records every message instead of blocking on it. A test that needs another column length,
 * forecast or stored condition sets it before building its window. Setting guiBloccata to -1 makes
 * a window read-only, and the *_bloccata cases check that such a window stores nothing.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "Domande.h"
#include "GrigliaCelle.h"
#include "MultiLanguage.h"
#include "TrascinaCelle.h"
#include "frmConsecutivi.h"
#include "frmDistanzaMinima.h"
#include "frmFiltriDistanzaNumeri.h"
#include "frmFisse.h"
#include <QToolButton>
#include "frmRidotto.h"
#include "frmSomma.h"
#include <QScrollBar>

namespace {

// Shows the window and fails the test if it never gets exposed. QVERIFY returns only from this
// helper, so the calling test keeps running after a failure here.
void mostra(QWidget* w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// Replaces the forecast with exactly these numbers. The state is cleared first, so numbers chosen
// by init() or an earlier call do not remain.
void scegliPronostico(std::initializer_list<int> numeri)
{
    CancellaPronosticoStato();
    for (int n : numeri)
        ScegliNumeroGriglia(n);
}

// Same for the inclusive range primo..ultimo. For example, (1, 20) picks twenty numbers, and primo
// > ultimo leaves the forecast empty.
void scegliPronostico(int primo, int ultimo)
{
    CancellaPronosticoStato();
    for (int n = primo; n <= ultimo; ++n)
        ScegliNumeroGriglia(n);
}

// Edits the box through key events, as a user would. Select-all plus Backspace empties it, so the
// box's own handling of typed input sees every change.
void scrivi(QLineEdit* e, const QString& testo)
{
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
    // Set once for the whole run, so numbers shown and parsed by the windows follow the Italian
    // locale and not the machine's.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init()
    {
        m_messaggi.clear();
        // Answers every message box at once with true and records its text and title. Tests can
        // then count and inspect messages without a modal dialog halting the run.
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString& titolo, Domande::Icona) {
            m_messaggi << t;
            m_titoli << titolo;
            return true;
        });
        AzzeraSistema(false);
        guiBloccata = 0;
        // With this length and the forecast below, the smallest sum is 1+2+3 = 6 and the largest
        // is 3+10+20 = 33. These are the bounds the sum tests expect.
        LunghezzaColonna = 3;
        scegliPronostico({1, 2, 3, 10, 20});
    }
    // Runs even after a failed check, so a locked test cannot leave the next one read-only.
    void cleanup() { guiBloccata = 0; }

    // Qt Test calls each *_data slot to fill a row table, then runs the slot of the same name
    // without the suffix once per row.
    void somma_apertura_data();
    void somma_apertura();
    void somma_chiusuraRifiutata();
    void somma_quattroCifre();
    void somma_bloccata();
    void fisse_trascinamentoELimite();
    void fisse_fuoriPronosticoEChiusura();
    void fisse_oltreIlMassimo();
    void fisse_bloccata();
    void consecutivi_apertura_data();
    void consecutivi_apertura();
    void consecutivi_trascinamentoEChiusura();
    void consecutivi_bloccata();
    void riduzioni_aperturaEChiusura();
    void distanze_apertura_data();
    void distanze_apertura();
    void distanze_modificaPaginazioneEChiusura();
    void distanze_bloccata();
    void riduzioni_esclusione();
    void riduzioni_bloccate();

private:
    // Texts and titles of the messages answered by the hook set in init().
    QStringList m_messaggi, m_titoli;
};

// Each row gives the stored SommaMinMax pair and the texts expected in the From and To boxes. A
// stored 0..0, and a stored 2..40 that lies outside 6..33, both show the full range 6..33. The
// range 10..20 lies inside it and is shown as stored.
void TestFinestreRegole::somma_apertura_data()
{
    QTest::addColumn<int>("memDa");
    QTest::addColumn<int>("memA");
    QTest::addColumn<QString>("da");
    QTest::addColumn<QString>("a");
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
    // Stored before the window is built, so the window finds it on opening.
    Condizioni.SommaMinMax = {static_cast<int16_t>(memDa), static_cast<int16_t>(memA)};
    frmSomma w;
    mostra(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("  Somma"));
    QCOMPARE(w.labMin->text(), QStringLiteral("6"));
    QCOMPARE(w.labMax->text(), QStringLiteral("33"));
    QCOMPARE(w.meDa->text(), da);
    QCOMPARE(w.meA->text(), a);
    // Button 1 is OFF and button 0 is ON, as the two clicks below confirm.
    QCOMPARE(w.optCondSomma->scelta(), 1);
    // ON at once; closing unchanged stores what the boxes show, even OFF
    QTest::mouseClick(w.optCondSomma->pulsante(0), Qt::LeftButton);
    QCOMPARE(Condizioni.SommaAttivo, VERO);
    QTest::mouseClick(w.optCondSomma->pulsante(1), Qt::LeftButton);
    QCOMPARE(Condizioni.SommaAttivo, FALSO);
    QVERIFY(w.close());
    QVERIFY(m_messaggi.isEmpty());
    // Closing stores what the boxes show. For the row "out of reach", the stored 2..40 comes back
    // as 6..33.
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
    // Polled, so a selection made just after the focus change, rather than during it, still
    // passes.
    QTRY_COMPARE(w.meA->selectedText(), QStringLiteral("33"));
    // Keypad Enter moves on as Return does, and from To it wraps back to From.
    QTest::keyClick(w.meA, Qt::Key_Enter);
    QVERIFY(w.meDa->hasFocus());

    // Da above A and below the smallest sum: two messages, focus on From;
    // the bounds are stored though the window stays open
    scrivi(w.meDa, QStringLiteral("5"));
    scrivi(w.meA, QStringLiteral("4"));
    // close() returns false when the window refuses to close. From 5 is both above To 4 and below
    // the smallest sum 6.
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
    // Escape runs the same checks as close(), since it too is refused here.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(m_messaggi.size(), 1);   // "0022"
    QVERIFY(w.meA->hasFocus());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(40));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(4));

    // both empty: closes with no message and the range as stored
    m_messaggi.clear();
    w.meDa->clear();
    w.meA->clear();
    QVERIFY(w.close());
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(40));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(4));
}

void TestFinestreRegole::somma_quattroCifre()
{
    // The forecast 61..90 with length 25 gives a largest sum of 66+...+90 = (66+90)*25/2 = 1950.
    // The boxes must therefore hold four digits.
    LunghezzaColonna = 25;
    scegliPronostico(61, 90);
    frmSomma w;
    mostra(&w);
    QCOMPARE(w.labMax->text(), QStringLiteral("1950"));
    QCOMPARE(w.meA->text(), QStringLiteral("1950"));
    // From the typed text, only 1900 must be kept. That value then fits the int16_t stored below.
    scrivi(w.meDa, QStringLiteral("1900x12345"));
    QCOMPARE(w.meDa->text(), QStringLiteral("1900"));
    QVERIFY(w.close());
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(1900));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(1950));
}

void TestFinestreRegole::somma_bloccata()
{
    Condizioni.SommaMinMax = {30, 20};   // would fail the checks
    Condizioni.SommaAttivo = VERO;
    // -1 locks the window. The frame is disabled, so the OFF click and the typed 9 change nothing,
    // and closing neither checks nor stores.
    guiBloccata = -1;
    frmSomma w;
    mostra(&w);
    QVERIFY(!w.frameSomma->isEnabled());
    QTest::mouseClick(w.optCondSomma->pulsante(1), Qt::LeftButton);
    QTest::keyClicks(w.meDa, QStringLiteral("9"));
    QCOMPARE(Condizioni.SommaAttivo, VERO);
    QVERIFY(w.close());
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.SommaMinMax[0], int16_t(30));
    QCOMPARE(Condizioni.SommaMinMax[1], int16_t(20));
}

void TestFinestreRegole::fisse_trascinamentoELimite()
{
    // With length 10, at most nine numbers can be fixed, as the first drag shows.
    LunghezzaColonna = 10;
    scegliPronostico(1, 20);
    frmFisse w;
    mostra(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral(" Fisse"));
    QCOMPARE(w.labGriglia->caption(0), QStringLiteral("01"));
    QCOMPARE(w.l1->text(), QStringLiteral("0"));
    // a drag across ten numbers: the tenth stays out, 9 shown
    trascina(w.labGriglia, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    QCOMPARE(w.l1->text(), QStringLiteral("9"));
    QVERIFY(w.labGriglia->selezionata(8));
    QVERIFY(!w.labGriglia->selezionata(9));
    // A selected cell is drawn in white on red.
    QCOMPARE(w.labGriglia->sfondo(0), QColor(255, 0, 0));
    QCOMPARE(w.labGriglia->coloreTesto(0), QColor(255, 255, 255));
    // a drag crossing the limit: the selected cell entered frees room
    trascina(w.labGriglia, {10, 0, 11});
    QVERIFY(!w.labGriglia->selezionata(10));
    QVERIFY(!w.labGriglia->selezionata(0));
    QVERIFY(w.labGriglia->selezionata(11));
    QCOMPARE(w.l1->text(), QStringLiteral("9"));
    QTest::mouseClick(w.optCondFisse->pulsante(0), Qt::LeftButton);
    QCOMPARE(Condizioni.FisseAttive, VERO);
    QCOMPARE(Condizioni.nFisse, uint8_t(0));   // stored on closing
    QVERIFY(w.close());
    QCOMPARE(Condizioni.nFisse, uint8_t(9));
    // Fisse is indexed by number, which is the cell index plus one. After both drags, numbers 2..9
    // and 12 are fixed, nine in all.
    for (int n = 1; n <= 20; ++n)
        QCOMPARE(Condizioni.Fisse[static_cast<size_t>(n)], uint8_t((n >= 2 && n <= 9) || n == 12 ? 1 : 0));
}

void TestFinestreRegole::fisse_fuoriPronosticoEChiusura()
{
    LunghezzaColonna = 10;
    scegliPronostico(1, 20);
    Condizioni.Fisse[5] = 1;
    Condizioni.Fisse[40] = 1;   // removed from the forecast since
    Condizioni.nFisse = 2;
    frmFisse w;
    mostra(&w);
    // Opening already drops number 40, which lies outside the forecast 1..20, so nFisse falls from
    // 2 to 1 before any closing.
    QCOMPARE(Condizioni.nFisse, uint8_t(1));
    QVERIFY(w.labGriglia->selezionata(4));
    QVERIFY(!w.labGriglia->selezionata(39));
    QVERIFY(w.labGriglia->fuoriPronostico(39));
    // A number outside the forecast is drawn in light grey and does not count as selected.
    QCOMPARE(w.labGriglia->coloreTesto(39), QColor(224, 224, 224));
    trascina(w.labGriglia, {20, 21});   // grey numbers cannot be picked
    QVERIFY(!w.labGriglia->selezionata(20));
    QCOMPARE(w.l1->text(), QStringLiteral("1"));
    // Escape closes this window and stores as close() does, which is why Fisse[40] is now 0.
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QCOMPARE(Condizioni.Fisse[40], uint8_t(0));
    QCOMPARE(Condizioni.Fisse[5], uint8_t(1));
    QCOMPARE(Condizioni.nFisse, uint8_t(1));
    QVERIFY(m_messaggi.isEmpty());
}

void TestFinestreRegole::fisse_oltreIlMassimo()
{
    LunghezzaColonna = 4;   // lowered after six were fixed
    scegliPronostico(1, 10);
    for (int n = 1; n <= 6; ++n)
        Condizioni.Fisse[static_cast<size_t>(n)] = 1;
    frmFisse w;
    mostra(&w);
    // Six fixed numbers against a limit of three (length 4) give one message that names 6. The
    // message is polled because it may arrive after the window is shown.
    QTRY_COMPARE(m_messaggi.size(), 1);
    QVERIFY(m_messaggi[0].contains(QStringLiteral("6")));
    QCOMPARE(w.l1->text(), QStringLiteral("6"));
    // Dragging over cells 0..2 deselects numbers 1..3. That leaves 4..6, which is the limit, so
    // cell 8 (number 9) is refused.
    trascina(w.labGriglia, {0, 1, 2, 8});   // three dropped, 9 not taken
    QCOMPARE(w.l1->text(), QStringLiteral("3"));
    QVERIFY(!w.labGriglia->selezionata(8));
    QVERIFY(w.close());
    QCOMPARE(Condizioni.nFisse, uint8_t(3));
    // Closing within the limit adds no second message.
    QCOMPARE(m_messaggi.size(), 1);
}

void TestFinestreRegole::fisse_bloccata()
{
    LunghezzaColonna = 4;
    scegliPronostico(1, 10);
    for (int n = 1; n <= 6; ++n)
        Condizioni.Fisse[static_cast<size_t>(n)] = 1;
    guiBloccata = -1;
    frmFisse w;
    mostra(&w);
    QVERIFY(!w.frameFisse->isEnabled());
    trascina(w.labGriglia, {0, 7});
    QTest::mouseClick(w.optCondFisse->pulsante(0), Qt::LeftButton);
    QCOMPARE(Condizioni.FisseAttive, FALSO);
    QVERIFY(w.close());
    QCOMPARE(Condizioni.nFisse, uint8_t(6));
    QCOMPARE(Condizioni.Fisse[1], uint8_t(1));
    QCOMPARE(Condizioni.Fisse[8], uint8_t(0));
    // Gives any message queued at opening time to arrive before checking that none came.
    QTest::qWait(1);
    QVERIFY(m_messaggi.isEmpty());   // nothing to drop in a read-only view
}

// guida is the text of l1: the longest run of consecutive forecast numbers, capped at the column
// length, in two digits. 5 6 7 20 gives 03, twelve numbers in a row with length 10 give 10, and
// numbers with no neighbours give 01.
void TestFinestreRegole::consecutivi_apertura_data()
{
    QTest::addColumn<QList<int>>("numeri");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<QString>("guida");
    QTest::newRow("5 6 7 20") << QList<int>{5, 6, 7, 20} << 10 << "03";
    QTest::newRow("held at the length") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 10 << "10";
    QTest::newRow("no neighbours") << QList<int>{1, 3, 5, 7} << 2 << "01";
    QTest::newRow("length 1") << QList<int>{1, 2} << 1 << "01";
}

void TestFinestreRegole::consecutivi_apertura()
{
    QFETCH(QList<int>, numeri);
    QFETCH(int, lunghezza);
    QFETCH(QString, guida);
    CancellaPronosticoStato();
    for (int n : numeri)
        ScegliNumeroGriglia(n);
    LunghezzaColonna = static_cast<int16_t>(lunghezza);
    frmConsecutivi w;
    mostra(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Numeri Consecutivi"));
    QCOMPARE(w.l1->text(), guida);
    // Rows 1..length are visible; rows above the length, checked up to 25, are hidden.
    for (int r = 1; r <= 25; ++r)
        QCOMPARE(w.lbPresenze->visibile(r), r <= lunghezza);
}

void TestFinestreRegole::consecutivi_trascinamentoEChiusura()
{
    LunghezzaColonna = 10;
    scegliPronostico(1, 20);
    {
        frmConsecutivi w;
        mostra(&w);
        // Rows 2, 3 and 4 map to bits 2, 3 and 4 of presenze, so closing stores 4+8+16 = 28.
        trascina(w.lbPresenze, {2, 3, 4});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        QCOMPARE(condConsecutivi.attivo, VERO);
        QCOMPARE(condConsecutivi.presenze, 0);   // the mask waits for the closing
        QVERIFY(w.close());
    }
    QCOMPARE(condConsecutivi.presenze, 4 + 8 + 16);

    // bits above the length stay selected, hidden, and are kept
    condConsecutivi.presenze |= 1 << 15;
    LunghezzaColonna = 5;
    frmConsecutivi w;
    mostra(&w);
    // Choice 0 shows that attivo is still ON from the first window.
    QCOMPARE(w.optCond->scelta(), 0);
    QVERIFY(w.lbPresenze->selezionata(15));
    QVERIFY(!w.lbPresenze->visibile(15));
    // Row 3 was selected and is cleared, and row 5 is added. Bits 2 and 4 and the hidden bit 15
    // remain, so closing stores 4+16+32+32768.
    trascina(w.lbPresenze, {3, 5});
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(condConsecutivi.presenze, 4 + 16 + 32 + (1 << 15));
}

void TestFinestreRegole::consecutivi_bloccata()
{
    LunghezzaColonna = 10;
    scegliPronostico(1, 20);
    condConsecutivi.presenze = 8;
    guiBloccata = -1;
    frmConsecutivi w;
    mostra(&w);
    QVERIFY(!w.frameCondizione->isEnabled());
    trascina(w.lbPresenze, {1, 2, 3});
    QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
    QVERIFY(w.close());
    // Locked: neither the drag nor the ON click changes the stored bit 3 or attivo.
    QCOMPARE(condConsecutivi.presenze, 8);
    QCOMPARE(condConsecutivi.attivo, FALSO);
}

void TestFinestreRegole::riduzioni_aperturaEChiusura()
{
    LunghezzaColonna = 5;
    scegliPronostico(1, 20);
    Condizioni.GaranziaN = 8;   // set under a longer column
    {
        frmRidotto w;
        mostra(&w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Ridotto a Garanzia"));
        // Opening already lowers GaranziaN from 8 to the column length 5.
        QCOMPARE(Condizioni.GaranziaN, uint8_t(5));
        QCOMPARE(w.hsRidottoNx->minimum(), 0);
        QCOMPARE(w.hsRidottoNx->maximum(), 5);
        QCOMPARE(w.lblRidottoNx->text(), QStringLiteral("5"));
        // two clicks on the bar's left arrow
        w.hsRidottoNx->triggerAction(QAbstractSlider::SliderSingleStepSub);
        w.hsRidottoNx->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(w.lblRidottoNx->text(), QStringLiteral("3"));
        QCOMPARE(Condizioni.GaranziaN, uint8_t(5));   // stored on closing
        QTest::mouseClick(w.optCondizione->pulsante(0), Qt::LeftButton);
        QCOMPARE(Condizioni.RidottoAttivo, VERO);
        QVERIFY(w.close());
    }
    QCOMPARE(Condizioni.GaranziaN, uint8_t(3));
    {
        // after a reset the distance shows 1 and stores it untouched
        frmDistanzaMinima w;
        mostra(&w);
        QCOMPARE(w.windowTitle(), QStringLiteral(" Ridotto Distanza Minima"));
        QCOMPARE(condDistanzaMinima.distanza, uint8_t(1));
        QCOMPARE(w.hsDistanzaMinima->minimum(), 1);
        QCOMPARE(w.hsDistanzaMinima->maximum(), 5);
        QCOMPARE(w.lblDistanzaMinima->text(), QStringLiteral("1"));
        QVERIFY(w.close());
    }
    QCOMPARE(condDistanzaMinima.distanza, uint8_t(1));
    QVERIFY(m_messaggi.isEmpty());

    LunghezzaColonna = 1;
    frmRidotto w;
    // The window is never shown here, yet both slider maxima follow length 1. The distance slider,
    // whose minimum is 1, must then sit at 1.
    QCOMPARE(w.hsRidottoNx->maximum(), 1);
    frmDistanzaMinima d;
    QCOMPARE(d.hsDistanzaMinima->maximum(), 1);
    QCOMPARE(d.hsDistanzaMinima->value(), 1);
}

void TestFinestreRegole::riduzioni_esclusione()
{
    // both ON from a file: the window closed keeps its own
    Condizioni.RidottoAttivo = VERO;
    condDistanzaMinima.attivo = VERO;
    {
        frmRidotto w;
        mostra(&w);
        QVERIFY(w.close());
    }
    // Closing Ridotto while both rules are ON gives one message and switches the distance rule
    // OFF, while Ridotto stays ON.
    QCOMPARE(m_messaggi, QStringList{GetText(QStringLiteral("0021"))});
    QCOMPARE(Condizioni.RidottoAttivo, VERO);
    QCOMPARE(condDistanzaMinima.attivo, FALSO);

    m_messaggi.clear();
    frmDistanzaMinima w;
    mostra(&w);
    // Switching the distance rule ON and pressing Escape gives the opposite outcome: one message,
    // and Ridotto OFF.
    QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_Escape);
    QCOMPARE(m_messaggi, QStringList{GetText(QStringLiteral("0005"))});
    QCOMPARE(Condizioni.RidottoAttivo, FALSO);
    QCOMPARE(condDistanzaMinima.attivo, VERO);
}

void TestFinestreRegole::riduzioni_bloccate()
{
    LunghezzaColonna = 3;
    Condizioni.RidottoAttivo = VERO;
    Condizioni.GaranziaN = 8;
    condDistanzaMinima.attivo = VERO;
    // 0 is below the slider minimum of 1, so it is shown as 1, but while locked it is never
    // written back.
    condDistanzaMinima.distanza = 0;
    guiBloccata = -1;
    {
        frmRidotto w;
        mostra(&w);
        QVERIFY(!w.frameCondizione->isEnabled());
        // GaranziaN 8 is shown as the column length 3, yet it stays 8 in storage.
        QCOMPARE(w.lblRidottoNx->text(), QStringLiteral("3"));
        QCOMPARE(w.optCondizione->scelta(), 0);
        QTest::mouseClick(w.optCondizione->pulsante(1), Qt::LeftButton);
        QVERIFY(w.close());
    }
    {
        frmDistanzaMinima w;
        mostra(&w);
        QCOMPARE(w.lblDistanzaMinima->text(), QStringLiteral("1"));
        QVERIFY(w.close());
    }
    // a read-only view changes nothing
    QVERIFY(m_messaggi.isEmpty());
    QCOMPARE(Condizioni.RidottoAttivo, VERO);
    QCOMPARE(Condizioni.GaranziaN, uint8_t(8));
    QCOMPARE(condDistanzaMinima.attivo, VERO);
    QCOMPARE(condDistanzaMinima.distanza, uint8_t(0));
}

// min and max are the smallest and largest gap between neighbouring positions of any column of the
// given length drawn from the forecast. From 1 50 51 52 with length 3, the column 1 51 52 gives
// the largest gap, 50. Length 1 has no pairs, so both are 0.
void TestFinestreRegole::distanze_apertura_data()
{
    QTest::addColumn<QList<int>>("numeri");
    QTest::addColumn<int>("lunghezza");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::newRow("3 10 11 30 45, length 3") << QList<int>{3, 10, 11, 30, 45} << 3 << 1 << 35;
    QTest::newRow("the column 1 51 52") << QList<int>{1, 50, 51, 52} << 3 << 1 << 50;
    QTest::newRow("10 20 30, length 2") << QList<int>{10, 20, 30} << 2 << 10 << 20;
    QTest::newRow("10 20 30, length 3") << QList<int>{10, 20, 30} << 3 << 10 << 10;
    QTest::newRow("length 1") << QList<int>{7} << 1 << 0 << 0;
}

void TestFinestreRegole::distanze_apertura()
{
    QFETCH(QList<int>, numeri);
    QFETCH(int, lunghezza);
    QFETCH(int, min);
    QFETCH(int, max);
    CancellaPronosticoStato();
    for (int n : numeri)
        ScegliNumeroGriglia(n);
    LunghezzaColonna = static_cast<int16_t>(lunghezza);
    frmFiltriDistanzaNumeri w;
    mostra(&w);
    QCOMPARE(w.windowTitle(), QStringLiteral("Distanza Numeri"));
    QCOMPARE(w.lblNumDistMin->text(), QStringLiteral("%1").arg(min, 2, 10, QLatin1Char('0')));
    QCOMPARE(w.lblNumDistMax->text(), QStringLiteral("%1").arg(max, 2, 10, QLatin1Char('0')));
    // The gap lists hold 1..89 and show only the gaps in min..max. When min is 0, none is shown.
    for (int g = 1; g <= 89; ++g) {
        const bool atteso = min > 0 && g >= min && g <= max;
        QCOMPARE(w.lbDistanzaMin->visibile(g), atteso);
        QCOMPARE(w.lbDistanzaMax->visibile(g), atteso);
    }
    // Row p stands for positions p and p+1 ("P02 - P03" at row 2), so a column of length L has L-1
    // rows.
    for (int p = 1; p <= 24; ++p)
        QCOMPARE(w.lbPFromPTo->visibile(p), p < lunghezza);
    QCOMPARE(w.lbPFromPTo->caption(2), QStringLiteral("P02 - P03"));
    // Twenty-five filter panels, with panel 01 shown, and all of them OFF after the reset.
    QCOMPARE(w.lblnFiltro->text(), QStringLiteral("01"));
    QCOMPARE(w.lblTotFiltri->text(), QStringLiteral("25"));
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    QCOMPARE(w.lblTotFiltriOFF->text(), QStringLiteral("25"));
    // the window still pages with nothing to choose
    QTest::mouseClick(w.cmdTOP, Qt::LeftButton);
    QCOMPARE(w.lblnFiltro->text(), QStringLiteral("25"));
    QVERIFY(w.close());
}

void TestFinestreRegole::distanze_modificaPaginazioneEChiusura()
{
    LunghezzaColonna = 6;
    scegliPronostico(1, 30);
    filtriDistanza[1].distMax[29] = VERO;   // an OFF record kept behind the ON ones
    filtriDistanza[1].nDistMax = 1;
    {
        frmFiltriDistanzaNumeri w;
        mostra(&w);
        // The label colour differs between panel 1 and panel 2, as the next check shows.
        QCOMPARE(w.lblnFiltro->palette().color(QPalette::Window), QColor(192, 192, 255));
        // panel 2: pairs 1..3 in one drag, smallest gap 1 or 2, ON
        QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
        QCOMPARE(w.lblnFiltro->text(), QStringLiteral("02"));
        QCOMPARE(w.lblnFiltro->palette().color(QPalette::Window), QColor(255, 192, 192));
        trascina(w.lbPFromPTo, {1, 2, 3});
        QCOMPARE(w.lbPFromPTo->sfondo(2), QColor(0, 0, 255));
        trascina(w.lbDistanzaMin, {1, 2});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("01"));
        QCOMPARE(w.lblTotFiltriOFF->text(), QStringLiteral("24"));
        // panel 5, by the keyboard on the step buttons
        w.cmdNext1->setFocus();
        // These three keys on the focused Next button take the editor from panel 2 to panel 5.
        QTest::keyClick(w.cmdNext1, Qt::Key_Right);
        QTest::keyClick(w.cmdNext1, Qt::Key_Space);
        QTest::keyClick(w.cmdNext1, Qt::Key_A);
        QCOMPARE(w.editor().pannello(), 5);
        trascina(w.lbDistanzaMax, {5});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        // panel 7: ON, then cleared
        QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
        QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
        trascina(w.lbPFromPTo, {4});
        QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
        QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("03"));
        // Clearing panel 7 deselects its pair, sets it OFF and lowers the ON count from 03 to 02.
        QTest::mouseClick(w.cmdCancella, Qt::LeftButton);
        QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("02"));
        QVERIFY(!w.lbPFromPTo->selezionata(4));
        QCOMPARE(w.optCond->scelta(), 1);

        struct Passo { QToolButton* b; int atteso; };
        // From panel 7, Next2 moves by five (12, 17, 22) and stops at 25. Next1 stays at 25, Prev2
        // goes to 20, Prev1 to 19, BOTTOM to 1, Prev2 stays at 1, and TOP goes to 25.
        const Passo passi[] = {{w.cmdNext2, 12}, {w.cmdNext2, 17}, {w.cmdNext2, 22}, {w.cmdNext2, 25},
                               {w.cmdNext1, 25}, {w.cmdPrev2, 20}, {w.cmdPrev1, 19}, {w.cmdBOTTOM, 1},
                               {w.cmdPrev2, 1}, {w.cmdTOP, 25}};
        for (const Passo& p : passi) {
            QTest::mouseClick(p.b, Qt::LeftButton);
            QCOMPARE(w.editor().pannello(), p.atteso);
        }
        QTest::mouseClick(w.cmdBOTTOM, Qt::LeftButton);
        QVERIFY(w.lbDistanzaMax->selezionata(29));   // panel 1 as stored
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
    }
    // Closing reorders the records stably: ON records come first, then OFF ones, each group in
    // panel order. Panels 2 and 5 become records 1 and 2, and OFF panels 1, 3, 4, 6 and 7 become
    // records 3..7, so the cleared panel stays at 7.
    QCOMPARE(nFiltriDistanza, uint8_t(2));
    QCOMPARE(filtriDistanza[1].nPosizioni, uint8_t(3));
    QCOMPARE(filtriDistanza[1].posizioni[3], uint8_t(3));
    QCOMPARE(filtriDistanza[1].nDistMin, uint8_t(2));
    QCOMPARE(filtriDistanza[1].distMin[2], VERO);
    QCOMPARE(filtriDistanza[2].distMax[5], VERO);
    QCOMPARE(filtriDistanza[2].attivo, VERO);
    QCOMPARE(filtriDistanza[3].distMax[29], VERO);   // the former panel 1
    QCOMPARE(filtriDistanza[3].attivo, FALSO);
    QCOMPARE(filtriDistanza[7].nPosizioni, uint8_t(0));   // the cleared panel, stored OFF

    // reopening: the former panel 2 is panel 1, totals "02" and "23"
    frmFiltriDistanzaNumeri w;
    mostra(&w);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("02"));
    QCOMPARE(w.lblTotFiltriOFF->text(), QStringLiteral("23"));
    // This is pair row 2, from the panel-2 drag that is now record 1.
    QVERIFY(w.lbPFromPTo->selezionata(2));
    QCOMPARE(w.optCond->scelta(), 0);
    // OFF again and closed: one ON record left
    QTest::mouseClick(w.optCond->pulsante(1), Qt::LeftButton);
    QVERIFY(w.close());
    // With record 1 OFF, the record holding gap 5 moves to the front and is the only ON one left.
    QCOMPARE(nFiltriDistanza, uint8_t(1));
    QCOMPARE(filtriDistanza[1].distMax[5], VERO);
}

void TestFinestreRegole::distanze_bloccata()
{
    LunghezzaColonna = 6;
    scegliPronostico(1, 30);
    // an ON record behind an OFF one, as a file could leave them
    filtriDistanza[2].attivo = VERO;
    filtriDistanza[2].posizioni[1] = 1;
    filtriDistanza[2].nPosizioni = 1;
    nFiltriDistanza = 1;
    guiBloccata = -1;
    frmFiltriDistanzaNumeri w;
    mostra(&w);
    // Locked: the drag and the ON click on panel 1 store nothing, and the ON count 01 comes from
    // record 2.
    QVERIFY(!w.frameCondizione->isEnabled());
    trascina(w.lbDistanzaMin, {1, 2});
    QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("01"));
    // paging still works
    QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
    QCOMPARE(w.lblnFiltro->text(), QStringLiteral("02"));
    QVERIFY(w.lbPFromPTo->selezionata(1));
    QVERIFY(w.close());
    // closing still moves the ON record to the front
    QCOMPARE(nFiltriDistanza, uint8_t(1));
    QCOMPARE(filtriDistanza[1].posizioni[1], uint8_t(1));
    // nDistMin 0 confirms that the locked drag on panel 1 left no gaps behind.
    QCOMPARE(filtriDistanza[1].nDistMin, uint8_t(0));
}

// QTEST_MAIN provides main() and the application object the widgets need. The .moc include is
// required because this Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFinestreRegole)
#include "test_finestre_regole.moc"
