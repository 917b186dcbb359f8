/*
 * Drives the even-count window frmPari and the filter-column window frmFiltri with mouse and keys,
 * then checks what they show and what closing leaves in Condizioni and the AND, OR and XOR filter
 * lists. Each test starts from a reset system, a column of 10 and the forecast 1..20. Grid cells
 * are hit at the centre of their rectangles, and drags are built from press, moves and release, so
 * the grids get the same event order a user gives. Counts and panel numbers rely on the Italian
 * locale set once, which writes 150000 as "150.000". After a window closes, the tests compare
 * whole list records, because closing moves the ON records to the front.
 */
#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "CartellaProva.h"
#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "Domande.h"
#include "EditorFiltri.h"
#include "GrigliaCelle.h"
#include "MultiLanguage.h"
#include "frmFiltri.h"
#include "frmPari.h"
#include "FiltriProva.h"

namespace {

QPoint centro(GrigliaCelle* g, int i)
{
    // The centre of cell i in the grid's own coordinates, the point every press and move aims at.
    return g->rettangoloCella(i).center();
}

// A press on the first cell, moves through the others, release on the last.
// The pressed array holds the mouse, so every move goes to it in its own
// coordinates, wherever the pointer is.
void trascina(GrigliaCelle* g, std::initializer_list<std::pair<GrigliaCelle*, int>> percorso)
{
    // The window is an ancestor of every grid in it, so each cell centre is mapped through window
    // coordinates into the pressed grid's coordinates.
    QWidget* w = g->window();
    QPoint ultimo;
    bool primo = true;
    for (auto [dove, cella] : percorso) {
        const QPoint p = g->mapFrom(w, dove->mapTo(w, centro(dove, cella)));
        if (primo) {
            QTest::mousePress(g, Qt::LeftButton, {}, p);
            primo = false;
        } else {
            // The first move lands one pixel right of the centre, so each cell is entered by a
            // real move before the pointer rests on its centre.
            QTest::mouseMove(g, p + QPoint(1, 0));
            QTest::mouseMove(g, p);   // moving inside the cell changes nothing
        }
        ultimo = p;
    }
    // Releasing at the last point ends the drag where it arrived.
    QTest::mouseRelease(g, Qt::LeftButton, {}, ultimo);
}

void trascina(GrigliaCelle* g, std::initializer_list<int> celle)
{
    QPoint ultimo;
    bool primo = true;
    for (int c : celle) {
        const QPoint p = centro(g, c);
        if (primo) {
            QTest::mousePress(g, Qt::LeftButton, {}, p);
            primo = false;
        } else {
            // A one-pixel diagonal offset enters the cell before resting on its centre, as in the
            // path version.
            QTest::mouseMove(g, p + QPoint(1, 1));
            QTest::mouseMove(g, p);
        }
        ultimo = p;
    }
    QTest::mouseRelease(g, Qt::LeftButton, {}, ultimo);
}

void mostra(QWidget* w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
}

// RERIVE_SCREENSHOT names a folder for a picture of the window as it stands
void fotografa(QWidget* w)
{
    // An unset or empty variable skips the picture. Otherwise the file is named after the running
    // test function.
    const QByteArray cartella = qgetenv("RERIVE_SCREENSHOT");
    if (!cartella.isEmpty())
        w->grab().save(QString::fromLocal8Bit(cartella) + u'/' + QString::fromLatin1(QTest::currentTestFunction())
                       + QStringLiteral(".png"));
}

void scegliPronostico(int primo, int ultimo)
{
    // Clearing first makes the forecast exactly primo..ultimo.
    CancellaPronosticoStato();
    for (int n = primo; n <= ultimo; ++n)
        ScegliNumeroGriglia(n);
}

}

class TestFinestreCondizioni : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy)); }
    void init()
    {
        // The default answer function is installed. Tests that count messages or answer no install
        // their own.
        Domande::impostaRispostaAutomatica({});
        AzzeraSistema(false);
        // A column of 10 shows the count cells 0..10, and the forecast 1..20 fills twenty of the
        // number cells.
        LunghezzaColonna = 10;
        scegliPronostico(1, 20);
    }

    void pari_trascinamento();
    void pari_onOff();
    void pari_celleNascosteEBloccata();
    void finestraRifiutataConPronosticoCorto();
    void filtri_vuotaEPaginazione();
    void filtri_modificaEChiusura_data();
    void filtri_modificaEChiusura();
    void filtri_bloccataPagina();
    void filtri_centocinquantamila();
    void filtri_cancellaTutto();
    void traduzione();
};

void TestFinestreCondizioni::pari_trascinamento()
{
    frmPari w;
    mostra(&w);
    GrigliaCelle* g = w.labPariDispari;
    // never changed: the window colours
    QCOMPARE(g->sfondo(3), w.palette().color(QPalette::Base));

    // Dragging over 3, 4, 5 sets each to VERO, and a selected cell is painted red with white text.
    trascina(g, {3, 4, 5});
    for (int k : {3, 4, 5})
        QCOMPARE(Condizioni.PariAmmessi[k], VERO);
    QCOMPARE(g->sfondo(4), QColor(255, 0, 0));
    QCOMPARE(g->coloreTesto(4), QColor(255, 255, 255));
    // Switched ON for the picture, then OFF again so the next window opens as before.
    QTest::mouseClick(w.optCondizione->pulsante(0), Qt::LeftButton);
    fotografa(&w);
    QTest::mouseClick(w.optCondizione->pulsante(1), Qt::LeftButton);

    // the same drag carried back clears 4 and 3 again
    Condizioni.PariAmmessi.fill(FALSO);
    frmPari w1;
    mostra(&w1);
    // Going back over 4 and 3 toggles each again, so only 5 is left selected.
    trascina(w1.labPariDispari, {3, 4, 5, 4, 3});
    QCOMPARE(Condizioni.PariAmmessi[5], VERO);
    QCOMPARE(Condizioni.PariAmmessi[4], FALSO);
    QCOMPARE(Condizioni.PariAmmessi[3], FALSO);
    QCOMPARE(w1.labPariDispari->sfondo(4), QColor(255, 255, 255));   // unselected after a change: white
    w1.close();

    // into the neighbour and back: the first toggles twice, the neighbour once
    Condizioni.PariAmmessi.fill(FALSO);
    frmPari w2;
    mostra(&w2);
    trascina(w2.labPariDispari, {7, 8, 7});
    QCOMPARE(Condizioni.PariAmmessi[7], FALSO);
    QCOMPARE(Condizioni.PariAmmessi[8], VERO);

    // a drag starting on a selected cell: that one goes off, the others on
    trascina(w2.labPariDispari, {8, 9, 10});
    QCOMPARE(Condizioni.PariAmmessi[8], FALSO);
    QCOMPARE(Condizioni.PariAmmessi[9], VERO);
    QCOMPARE(Condizioni.PariAmmessi[10], VERO);

    // a right press paints nothing
    QTest::mousePress(w2.labPariDispari, Qt::RightButton, {}, centro(w2.labPariDispari, 0));
    QTest::mouseRelease(w2.labPariDispari, Qt::RightButton, {}, centro(w2.labPariDispari, 0));
    QCOMPARE(Condizioni.PariAmmessi[0], FALSO);
    w2.close();
}

void TestFinestreCondizioni::pari_onOff()
{
    frmPari w;
    mostra(&w);
    // Index 0 is ON and 1 OFF, and the window opens with OFF chosen.
    QPushButton* on = w.optCondizione->pulsante(0);
    QPushButton* off = w.optCondizione->pulsante(1);
    QCOMPARE(w.optCondizione->scelta(), 1);
    QTest::mouseClick(on, Qt::LeftButton);
    QCOMPARE(Condizioni.PariAttivo, VERO);
    QVERIFY(on->isChecked());
    // The chosen button alone carries the yellow #ffff00 in its style sheet.
    QVERIFY(on->styleSheet().contains(QStringLiteral("#ffff00")));
    QVERIFY(!off->styleSheet().contains(QStringLiteral("#ffff00")));
    const QString aspetto = on->styleSheet();
    // Clicking the chosen button again changes neither the flag nor its look.
    QTest::mouseClick(on, Qt::LeftButton);
    QCOMPARE(Condizioni.PariAttivo, VERO);
    QCOMPARE(on->styleSheet(), aspetto);
    // the keyboard goes through the same click
    off->setFocus();
    QTest::keyClick(off, Qt::Key_Space);
    QCOMPARE(Condizioni.PariAttivo, FALSO);
    QCOMPARE(w.optCondizione->scelta(), 1);
    w.close();

    // the stored state shows on opening, a non-zero flag from a file as ON
    Condizioni.PariAttivo = 1;
    Condizioni.PariAmmessi[2] = 1;
    frmPari w2;
    QCOMPARE(w2.optCondizione->scelta(), 0);
    QVERIFY(w2.labPariDispari->selezionata(2));
    QCOMPARE(Condizioni.PariAmmessi[2], VERO);
    QCOMPARE(Condizioni.PariAttivo, VERO);
}

void TestFinestreCondizioni::pari_celleNascosteEBloccata()
{
    LunghezzaColonna = 10;
    // Cell 12 lies beyond the cells 0..10 a column of 10 shows.
    Condizioni.PariAmmessi[12] = VERO;   // chosen under a longer column
    {
        frmPari w;
        mostra(&w);
        for (int k = 0; k <= 25; ++k)
            QCOMPARE(w.labPariDispari->visibile(k), k <= 10);
        QVERIFY(w.labPariDispari->selezionata(12));
        // a drag over where a hidden cell is does nothing
        trascina(w.labPariDispari, {10});
        QTest::mousePress(w.labPariDispari, Qt::LeftButton, {}, centro(w.labPariDispari, 12));
        QTest::mouseRelease(w.labPariDispari, Qt::LeftButton, {}, centro(w.labPariDispari, 12));
        QCOMPARE(Condizioni.PariAmmessi[12], VERO);
        QCOMPARE(Condizioni.PariAmmessi[10], VERO);
        w.close();
    }
    // Closing keeps the hidden selection stored.
    QCOMPARE(Condizioni.PariAmmessi[12], VERO);

    // Locked: the frame is disabled, and the drag and the ON click below change nothing.
    guiBloccata = -1;
    frmPari w;
    mostra(&w);
    QVERIFY(!w.framePariDispari->isEnabled());
    trascina(w.labPariDispari, {1, 2});
    QTest::mouseClick(w.optCondizione->pulsante(0), Qt::LeftButton);
    QCOMPARE(Condizioni.PariAmmessi[1], FALSO);
    QCOMPARE(Condizioni.PariAmmessi[2], FALSO);
    QCOMPARE(Condizioni.PariAttivo, FALSO);
    // Cell 10, stored by the first window, still shows as selected.
    QVERIFY(w.labPariDispari->selezionata(10));   // still shown
    w.close();
    guiBloccata = 0;
}

void TestFinestreCondizioni::finestraRifiutataConPronosticoCorto()
{
    QStringList messaggi;
    Domande::impostaRispostaAutomatica([&](const QString& t, const QString&, Domande::Icona) { messaggi << t; return true; });
    // A column of 12 is longer than the forecast of 11 numbers.
    LunghezzaColonna = 12;
    scegliPronostico(1, 11);
    // Both windows return Rejected without opening and raise one message each; the first names the
    // column length of 12.
    QCOMPARE(frmPari::apri(nullptr), int(QDialog::Rejected));
    QCOMPARE(frmFiltri::apri(nullptr, 1), int(QDialog::Rejected));
    QCOMPARE(messaggi.size(), 2);
    QVERIFY(messaggi[0].contains(QStringLiteral("12")));
}

void TestFinestreCondizioni::filtri_vuotaEPaginazione()
{
    frmFiltri w(nullptr, 0);
    mostra(&w);
    // Type 0 puts AND in the title.
    QCOMPARE(w.windowTitle(), QStringLiteral(" Colonne Filtro - AND"));
    QCOMPARE(w.lblnFiltro->text(), QStringLiteral("01"));
    // Every panel is counted, grouped with a dot in the Italian locale, and a count below 100 is
    // padded to two digits.
    QCOMPARE(w.lblTotFiltri->text(), QStringLiteral("150.000"));
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    QCOMPARE(w.lblTotFiltriOFF->text(), QStringLiteral("150.000"));
    QCOMPARE(w.optCond->scelta(), 1);
    for (int h = 0; h <= 25; ++h)
        QCOMPARE(w.lbPresenze->visibile(h), h <= 10);
    // numbers outside the forecast: grey italic, not selectable
    QVERIFY(w.labGriglia->fuoriPronostico(20));
    QCOMPARE(w.labGriglia->coloreTesto(20), QColor(224, 224, 224));
    QCOMPARE(w.labGriglia->caption(20), QStringLiteral("21"));
    // Cells 20 and 21, the numbers 21 and 22, are outside the forecast, so the drag selects only
    // cell 19.
    trascina(w.labGriglia, {19, 20, 21});
    QVERIFY(w.labGriglia->selezionata(19));
    QVERIFY(!w.labGriglia->selezionata(20));
    QVERIFY(!w.labGriglia->selezionata(21));
    QCOMPARE(w.lblNumSelezionati->text(), QStringLiteral("1"));

    struct Passo { QToolButton* b; int atteso; };
    // Next2 adds 100 (1 to 101), Next1 adds 1 (102), and Prev2 takes off 100 (2, then clamped at
    // 1). TOP goes to the last panel, where further steps stay, Prev1 gives 149999, and BOTTOM
    // returns to 1.
    const Passo passi[] = {{w.cmdNext2, 101}, {w.cmdNext1, 102}, {w.cmdPrev2, 2}, {w.cmdPrev2, 1},
                           {w.cmdTOP, 150000}, {w.cmdNext1, 150000}, {w.cmdNext2, 150000},
                           {w.cmdPrev1, 149999}, {w.cmdBOTTOM, 1}};
    for (const Passo& p : passi) {
        QTest::mouseClick(p.b, Qt::LeftButton);
        QCOMPARE(w.editor().pannello(), p.atteso);
    }
    QCOMPARE(w.lblnFiltro->text(), QStringLiteral("01"));
    QVERIFY(w.labGriglia->selezionata(19));   // panel 1 was stored on leaving it

    // any key on a step button steps, as held keys repeat
    w.cmdNext1->setFocus();
    // Each key steps once, so three keys take panel 1 to 4. Down on Prev2 takes off 100 and clamps
    // at 1.
    QTest::keyClick(w.cmdNext1, Qt::Key_Right);
    QTest::keyClick(w.cmdNext1, Qt::Key_Space);
    QTest::keyPress(w.cmdNext1, Qt::Key_A);
    QCOMPARE(w.editor().pannello(), 4);
    QCOMPARE(w.lblnFiltro->text(), QStringLiteral("04"));
    QTest::keyClick(w.cmdPrev2, Qt::Key_Down);
    QCOMPARE(w.editor().pannello(), 1);
    w.close();
}

void TestFinestreCondizioni::filtri_modificaEChiusura_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<int>("chiusura");   // 0 Escape, 1 close box, 2 accept
    QTest::newRow("AND, Escape") << 0 << 0;
    QTest::newRow("OR, close box") << 1 << 1;
    QTest::newRow("XOR, done") << 2 << 2;
}

void TestFinestreCondizioni::filtri_modificaEChiusura()
{
    QFETCH(int, tipo);
    QFETCH(int, chiusura);
    // ListaDiTipo and ConteggioDiTipo pick the list and the count for the type, so one body covers
    // AND, OR and XOR.
    ListaFiltri& lista = ListaDiTipo(tipo);
    int32_t& conteggio = ConteggioDiTipo(tipo);
    // one earlier record, ON, and one OFF beyond it
    lista[1] = filtro({1, 2}, 1 << 3, VERO);
    lista[2] = filtro({3}, 1, FALSO);
    lista.segnaScritte(2);
    // A count of 1 matches the one ON record.
    conteggio = 1;

    frmFiltri w(nullptr, tipo);
    mostra(&w);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("01"));
    QCOMPARE(w.optCond->scelta(), 0);

    // panel 1 off, then on again with the keyboard: the count follows
    QTest::mouseClick(w.optCond->pulsante(1), Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    QCOMPARE(w.lblTotFiltriOFF->text(), QStringLiteral("150.000"));
    QTest::mouseClick(w.optCond->pulsante(1), Qt::LeftButton);   // already chosen
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    w.optCond->pulsante(0)->setFocus();
    QTest::keyClick(w.optCond->pulsante(0), Qt::Key_Space);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("01"));
    QCOMPARE(w.lblTotFiltriOFF->text(), QStringLiteral("149.999"));

    // panel 500: the numbers 1..10 in one drag, hit count 2, ON
    for (int i = 0; i < 5; ++i)
        QTest::mouseClick(w.cmdNext2, Qt::LeftButton);
    QTest::mouseClick(w.cmdPrev1, Qt::LeftButton);
    QCOMPARE(w.editor().pannello(), 500);
    trascina(w.labGriglia, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    QCOMPARE(w.lblNumSelezionati->text(), QStringLiteral("10"));
    trascina(w.lbPresenze, {2});
    // A selected hit count is red with yellow text, and a selected number blue.
    QCOMPARE(w.lbPresenze->sfondo(2), QColor(255, 0, 0));
    QCOMPARE(w.lbPresenze->coloreTesto(2), QColor(255, 255, 0));
    QCOMPARE(w.labGriglia->sfondo(0), QColor(0, 0, 255));
    QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("02"));

    // a drag from the numbers carries on into the hit counts
    QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
    // A drag pressed on number 11 carries into the hit counts 4 and 5, selecting across both grids
    // in one gesture.
    trascina(w.labGriglia, {{w.labGriglia, 10}, {w.lbPresenze, 4}, {w.lbPresenze, 5}});
    QVERIFY(w.labGriglia->selezionata(10));
    QVERIFY(w.lbPresenze->selezionata(4));
    QVERIFY(w.lbPresenze->selezionata(5));   // stays OFF: compacted behind
    fotografa(&w);

    // Escape, the close box and accept all lead to the same stored result below.
    switch (chiusura) {
    case 0: QTest::keyClick(&w, Qt::Key_Escape); break;
    case 1: w.close(); break;
    default: w.accept(); break;
    }
    QVERIFY(!w.isVisible());

    // Compaction: the ON panels 1 and 500 go to slots 1 and 2, the OFF record from slot 2 to 3,
    // the empty panels 3..499 to 4..500, and panel 501 stays at 501.
    QCOMPARE(conteggio, 2);
    QVERIFY(uguali(lista[1], filtro({1, 2}, 1 << 3, VERO)));
    QVERIFY(uguali(lista[2], filtro({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1 << 2, VERO)));
    QVERIFY(uguali(lista[3], filtro({3}, 1, FALSO)));
    // the OFF ones keep their order, the empty ones between them included
    QVERIFY(uguali(lista[4], ColonnaFiltro{}));
    QVERIFY(uguali(lista[501], filtro({11}, (1 << 4) | (1 << 5), FALSO)));
    QVERIFY(uguali(lista[502], ColonnaFiltro{}));
    // the other lists are untouched
    for (int t = 0; t < 3; ++t)
        if (t != tipo)
            QCOMPARE(ConteggioDiTipo(t), 0);
    // Only the type under test has an ON record, so only its menu flag is set.
    QVERIFY(StatoMenuCondizioni().ColonnaFiltroAND == (tipo == 0));
    QVERIFY(StatoMenuCondizioni().ColonnaFiltroOR == (tipo == 1));
    QVERIFY(StatoMenuCondizioni().ColonnaFiltroXOR == (tipo == 2));
}

void TestFinestreCondizioni::filtri_bloccataPagina()
{
    // Record 1 is OFF and record 3 is ON with 50 outside the forecast, while the count of 0
    // disagrees with the list.
    colonneFiltroAND[1] = filtro({1}, 2, FALSO);
    colonneFiltroAND[3] = filtro({2, 50}, 2, VERO);   // 50 lies outside the forecast
    colonneFiltroAND.segnaScritte(3);
    nColonneFiltroAND = 0;
    guiBloccata = -1;
    frmFiltri w(nullptr, 0);
    mostra(&w);
    // Locking disables the condition frame but leaves the paging buttons enabled.
    QVERIFY(!w.frameCondizione->isEnabled());
    QVERIFY(w.cmdNext1->isEnabled());
    trascina(w.labGriglia, {4, 5});
    QVERIFY(!w.labGriglia->selezionata(4));
    QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
    QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
    QCOMPARE(w.editor().pannello(), 3);
    // Panel 3 shows number 2, cell 1, chosen and ON.
    QVERIFY(w.labGriglia->selezionata(1));
    QCOMPARE(w.optCond->scelta(), 0);
    w.reject();
    guiBloccata = 0;
    // closing still compacts and counts
    QCOMPARE(nColonneFiltroAND, 1);
    QVERIFY(uguali(colonneFiltroAND[1], filtro({2}, 2, VERO)));
    QVERIFY(uguali(colonneFiltroAND[2], filtro({1}, 2, FALSO)));
}

void TestFinestreCondizioni::filtri_centocinquantamila()
{
    // Every slot is ON, record j with number j%20+1 and hit count j%11, so it shows at cells j%20
    // and j%11.
    for (int j = 1; j <= MAX_FILTRI; ++j)
        colonneFiltroOR[j] = filtro({j % 20 + 1}, 1 << (j % 11), VERO);
    colonneFiltroOR.segnaScritte(MAX_FILTRI);
    nColonneFiltroOR = MAX_FILTRI;
    frmFiltri w(nullptr, 1);
    mostra(&w);
    // one panel of widgets, whatever the list holds
    QVERIFY(w.findChildren<QWidget*>().size() < 100);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("150.000"));
    QCOMPARE(w.lblTotFiltriOFF->text(), QStringLiteral("00"));
    QTest::mouseClick(w.cmdTOP, Qt::LeftButton);
    QCOMPARE(w.lblnFiltro->text(), QStringLiteral("150.000"));
    QVERIFY(w.labGriglia->selezionata(MAX_FILTRI % 20));
    QVERIFY(w.lbPresenze->selezionata(MAX_FILTRI % 11));
    // Switching the last panel OFF leaves 149.999 ON. After closing, that record stays last and
    // OFF and the count drops by one.
    QTest::mouseClick(w.optCond->pulsante(1), Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("149.999"));
    w.close();
    QCOMPARE(nColonneFiltroOR, MAX_FILTRI - 1);
    QCOMPARE(colonneFiltroOR[MAX_FILTRI].attivo, FALSO);
    QCOMPARE(colonneFiltroOR[MAX_FILTRI - 1].attivo, VERO);
}

void TestFinestreCondizioni::filtri_cancellaTutto()
{
    // Four ON XOR records.
    for (int j = 1; j <= 4; ++j)
        colonneFiltroXOR[j] = filtro({j}, 2, VERO);
    colonneFiltroXOR.segnaScritte(4);
    nColonneFiltroXOR = 4;
    QStringList domande;
    bool risposta = false;
    // risposta sets the answer: the first Delete-all question is refused.
    Domande::impostaRispostaAutomatica([&](const QString& t, const QString&, Domande::Icona) { domande << t; return risposta; });

    frmFiltri w(nullptr, 2);
    mostra(&w);
    QTest::mouseClick(w.cmdNext1, Qt::LeftButton);
    QTest::mouseClick(w.cmdCancellaTutto, Qt::LeftButton);
    QCOMPARE(domande.size(), 1);
    QCOMPARE(domande[0], QStringLiteral("Tutte le colonne filtro attuali verranno cancellate.\r\nVuoi continuare?"));
    // A refused question changes nothing: still panel 2 and four ON.
    QCOMPARE(w.editor().pannello(), 2);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("04"));

    risposta = true;
    // Accepted: every record is cleared and the window returns to panel 1, empty and OFF.
    QTest::mouseClick(w.cmdCancellaTutto, Qt::LeftButton);
    QCOMPARE(w.editor().pannello(), 1);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    QCOMPARE(w.lblNumSelezionati->text(), QStringLiteral("0"));
    QCOMPARE(w.optCond->scelta(), 1);

    // clearing the shown panel: an OFF panel leaves the count alone
    QTest::mouseClick(w.cmdCancella, Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    QTest::mouseClick(w.optCond->pulsante(0), Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("01"));
    QTest::mouseClick(w.cmdCancella, Qt::LeftButton);
    QCOMPARE(w.lblTotFiltriON->text(), QStringLiteral("00"));
    w.close();
    QCOMPARE(nColonneFiltroXOR, 0);
    QVERIFY(uguali(colonneFiltroXOR[1], ColonnaFiltro{}));
    QVERIFY(uguali(colonneFiltroXOR[4], ColonnaFiltro{}));
}

void TestFinestreCondizioni::traduzione()
{
    CartellaProva cartella;
    // The language file is written into CartellaDati while cartella is alive.
    QFile f(CartellaDati + QStringLiteral("/Prova.lng"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Each section names a window. A key names a control, with the cell index in brackets for a
    // grid, and then the property.
    f.write("[Strings]\r\n0006=Delete all?\r\n"
            "[frmPari]\r\nfrmPari.Caption=Even and odd\r\nlabPariDispari(3).Caption=III\r\n"
            "optCondizione(0).Caption=YES\r\nframeStatoCond.Caption=State\r\n"
            "[frmFiltri]\r\nfrmFiltri.Caption=Filter columns\r\nlbPresenze(25).Caption=XXV\r\n"
            "labGriglia(0).Caption=uno\r\ncmdTOP.ToolTipText=Last\r\n");
    f.close();
    // LinguaAttiva names the file without its extension, and windows built after this read it.
    LinguaAttiva = QStringLiteral("Prova");
    {
        frmPari w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Even and odd"));
        QCOMPARE(w.labPariDispari->caption(3), QStringLiteral("III"));
        // A cell with no entry keeps its default two-digit caption.
        QCOMPARE(w.labPariDispari->caption(4), QStringLiteral("04"));
        QCOMPARE(w.optCondizione->pulsante(0)->text(), QStringLiteral("YES"));
        QCOMPARE(w.optCondizione->title(), QStringLiteral("State"));
    }
    {
        frmFiltri w(nullptr, 1);
        // The type suffix is added after the translated caption.
        QCOMPARE(w.windowTitle(), QStringLiteral("Filter columns - OR"));
        QCOMPARE(w.lbPresenze->caption(25), QStringLiteral("XXV"));
        QCOMPARE(w.labGriglia->caption(0), QStringLiteral("01"));   // the numbers are set after translating
        QCOMPARE(w.cmdTOP->toolTip(), QStringLiteral("Last"));
    }
    // Clearing the language lets later tests see the default texts.
    LinguaAttiva.clear();
}

QTEST_MAIN(TestFinestreCondizioni)
#include "test_finestre_condizioni.moc"
