/*
 * A Qt Test suite that drives frmMAIN and its helper windows through widget clicks, menu actions
 * and synthetic mouse and key events. It then checks both the widgets and the shared global state:
 * Sistema, Condizioni, grigliaNumeri, Colonne, LunghezzaColonna and the file and language names.
 * init resets the globals, turns recalculation off and builds a fresh 1024x768 main window for
 * each test, and cleanup deletes it. RisposteFinte answers Domande's questions automatically so no
 * box blocks, and motoreFinto swaps the window's engine callbacks for a fake that records what it
 * receives. Tests that change globals or files outside that reset undo them at their end.
 */
#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "CartellaProva.h"
#include "ColoriDisegnati.h"
#include "AvvisiFinestra.h"
#include "Configurazione.h"
#include "Corpo.h"
#include "FileImpostazioni.h"
#include "Domande.h"
#include "GrigliaNumeri.h"
#include "Impostazioni.h"
#include "Motore.h"
#include "MultiLanguage.h"
#include "frmCalcolo.h"
#include "frmMAIN.h"
#include "frmVisualizza.h"
#include "TraduzioniQt.h"

namespace {

// Answers every message box and remembers its text.
struct RisposteFinte {
    // Every question text, in the order asked; tests count these to prove how many questions a
    // step raised.
    QStringList testi;
    // The answer returned to every question; tests flip it between two calls to cover both the
    // refusing and the accepting branch.
    bool si = true;
    RisposteFinte()
    {
        // The callback captures this, so the object must outlive every question raised in its
        // scope; the title and icon arguments are ignored.
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Domande::Icona) {
            testi << t;
            return si;
        });
    }
    // Installing an empty function at scope end stops later tests from calling into this destroyed
    // object.
    ~RisposteFinte() { Domande::impostaRispostaAutomatica({}); }
};

// Sends a synthetic mouse event straight to the widget, which must be a GrigliaNumeri. cella >= 0
// aims at that cell's centre, while -1 uses punto, for example a point in the gap between cells.
// Moves carry NoButton as their own button and report held buttons in premuti, as real moves do;
// presses and releases report LeftButton.
void mouse(QWidget* w, QEvent::Type tipo, int cella, Qt::MouseButtons premuti, QPoint punto = {})
{
    auto* g = static_cast<GrigliaNumeri*>(w);
    const QPoint p = cella >= 0 ? g->rettangoloCella(cella).center() : punto;
    const Qt::MouseButton b = tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(tipo, QPointF(p), w->mapToGlobal(QPointF(p)), b, premuti, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Inclusive range, so daA(1, 20) gives the 20 numbers 1..20; it is empty when primo > ultimo.
std::vector<int> daA(int primo, int ultimo)
{
    std::vector<int> v;
    for (int n = primo; n <= ultimo; ++n)
        v.push_back(n);
    return v;
}

// Same inclusive range as a QList, for direct comparison with scelti().
QList<int> lista(int primo, int ultimo)
{
    QList<int> l;
    for (int n = primo; n <= ultimo; ++n)
        l << n;
    return l;
}

// Reads the global grigliaNumeri flags, indexed 0..89, and returns the chosen numbers 1-based and
// ascending, so flag 0 means number 1.
QList<int> scelti()
{
    QList<int> l;
    for (int i = 0; i < 90; ++i)
        if (grigliaNumeri[i])
            l << i + 1;
    return l;
}

// Looks for the progress window among top-level widgets; nullptr after a run proves it was
// destroyed.
frmCalcolo* finestraCalcolo()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmCalcolo*>(w))
            return c;
    return nullptr;
}

// What the fake engine saw while it ran.
struct Osservato {
    // n starts at -1 and the counters at 0, so an engine that was never called is visible in the
    // checks.
    int chiamateElabora = 0, chiamateFiltra = 0, n = -1;
    QList<int> numeri;
    // principaleAttivo starts true, so a check that the main window was disabled fails unless the
    // engine really ran and recorded it.
    bool principaleAttivo = true, calcoloVisibile = false, calcoloModale = false;
};

}

class TestFrmMAIN : public QObject {
    Q_OBJECT
    CartellaProva* m_cartella = nullptr;
    // The window under test; init creates it, and some tests replace it to re-run construction
    // after changing settings, so cleanup deletes whichever is current.
    frmMAIN* w = nullptr;
    Osservato oss;

    // Finds an action by object name; callers use the result directly, so each name passed must
    // exist in the window.
    QAction* voce(const char* nome) { return w->findChild<QAction*>(QLatin1String(nome)); }
    // A QMenu's enabled state is read through its menuAction.
    bool menuAttivo(const char* nome) { return w->findChild<QMenu*>(QLatin1String(nome))->menuAction()->isEnabled(); }
    // Takes 1-based numbers and clicks cell n - 1; each click toggles, so naming a number twice
    // deselects it.
    void scegli(std::initializer_list<int> numeri)
    {
        for (int n : numeri)
            w->GrigliaNumeriClick(n - 1);
    }
    // Toggles cells 0..quanti-1; quanti 0 clicks nothing.
    void scegliPrimi(int quanti)
    {
        for (int i = 0; i < quanti; ++i)
            w->GrigliaNumeriClick(i);
    }
    // An engine that develops columns of the first L chosen numbers, one per
    // step, until `quante` or a stop request.
    void motoreFinto(int quante)
    {
        // Records the arguments and the window state from inside the call, that is while the
        // progress window is up.
        w->motore.elabora = [this, quante](IProgressoCalcolo& p, int n, const uint8_t* numeri) {
            ++oss.chiamateElabora;
            oss.n = n;
            oss.numeri.clear();
            for (int i = 0; i < n; ++i)
                oss.numeri << numeri[i];
            // Sampled during the run to prove the main window is disabled while the engine works.
            oss.principaleAttivo = w->isEnabled();
            if (frmCalcolo* c = finestraCalcolo()) {
                oss.calcoloVisibile = c->isVisible();
                oss.calcoloModale = c->windowModality() == Qt::ApplicationModal;
            }
            // Cleared first so a stop request left from an earlier run does not end this one at
            // once.
            Interrompi = FALSO;
            Sistema.NumeroColonne = 0;
            for (int c = 1; c <= quante; ++c) {
                // Each column copies the first LunghezzaColonna numbers passed in, so all columns
                // match; with 1..10 chosen, Colonne(c, 1) is 1 for every c. Colonne is indexed
                // from 1 in both dimensions.
                for (int k = 1; k <= LunghezzaColonna; ++k)
                    Colonne(c, k) = numeri[k - 1];
                Sistema.NumeroColonne = c;
                // Reports quante as the integral count; the stop question's "Colonne Integrali
                // 1.000" comes from this with quante 1000.
                p.impostaContatori(quante, c, c);
                // With quante 3 the bar reads 33, 66 and then 100.
                p.mostraAvanzamento(100 * c / quante);
                // Queued events are delivered here, including the stop click that
                // arrestoDallaFinestraDiAvanzamento schedules with a zero-delay timer.
                p.elaboraEventi();
                // Checked only after the column is stored, so a stop keeps at least one column: 1
                // <= NumeroColonne < quante.
                if (Interrompi)
                    break;
            }
            // The " - ***" suffix marks a stopped run in the description the status bar shows.
            Sistema.DescrizioneSistema = Interrompi ? QStringLiteral("Integrale - ***") : QStringLiteral("Integrale");
        };
        // The re-filter pass counts its calls, processes events and then keeps no column, which
        // sends the window back to editing.
        w->motore.filtra = [this](IProgressoCalcolo& p) {
            ++oss.chiamateFiltra;
            p.elaboraEventi();
            Sistema.NumeroColonne = 0;
        };
    }

private slots:
    // The Italian locale makes numbers use dot thousands separators and comma decimals, which
    // texts such as "184.756" and "€ 1,00" rely on; the test folder lives for the whole run.
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        m_cartella = new CartellaProva;
    }
    void cleanupTestCase() { delete m_cartella; }

    // Globals are reset before the window is built, because construction reads them. With
    // recalculation off a run ends in Bloccato unless a test turns it on. Waiting for exposure
    // gives the grid real geometry, which cell rectangles and mouse positions depend on.
    void init()
    {
        InizializzaStato();
        Impostazioni.RicalcoloAttivo = FALSO;
        oss = Osservato{};
        w = new frmMAIN;
        w->resize(1024, 768);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    void cleanup()
    {
        delete w;
        w = nullptr;
    }

    void trascinamentoSullaGriglia()
    {
        QWidget* g = w->grnum;
        // press on 1, sweep over 2 and 3, back onto 2
        mouse(g, QEvent::MouseButtonPress, 0, Qt::LeftButton);
        mouse(g, QEvent::MouseMove, 1, Qt::LeftButton);
        mouse(g, QEvent::MouseMove, 1, Qt::LeftButton);   // still over 2: no toggle
        mouse(g, QEvent::MouseMove, 2, Qt::LeftButton);
        mouse(g, QEvent::MouseMove, 1, Qt::LeftButton);
        mouse(g, QEvent::MouseButtonRelease, 1, Qt::NoButton);
        QCOMPARE(scelti(), (QList<int>{1, 3}));
        QCOMPARE(int(Sistema.nNumeriPronostico), 2);
        // The counter shows the count zero-padded to two digits.
        QCOMPARE(w->labnumeri->text(), QStringLiteral("Numeri scelti [02]"));

        // a press and release on one cell toggles it once
        mouse(g, QEvent::MouseButtonPress, 44, Qt::LeftButton);
        mouse(g, QEvent::MouseButtonRelease, 44, Qt::NoButton);
        QCOMPARE(scelti(), (QList<int>{1, 3, 45}));

        // leaving a cell for the gap and coming back toggles it again;
        // moving without the button toggles nothing
        const QRect r = static_cast<GrigliaNumeri*>(g)->rettangoloCella(50);
        // Two pixels right of cell 50's rectangle falls between cells, which cellaAl confirms with
        // -1.
        const QPoint gap(r.right() + 2, r.center().y());
        QCOMPARE(static_cast<GrigliaNumeri*>(g)->cellaAl(gap), -1);
        mouse(g, QEvent::MouseButtonPress, 50, Qt::LeftButton);
        // Leaving for the gap and re-entering counts as a new entry, so cell 50 toggles on the
        // press and back on re-entry, and 51 stays out.
        mouse(g, QEvent::MouseMove, -1, Qt::LeftButton, gap);
        mouse(g, QEvent::MouseMove, 50, Qt::LeftButton);
        mouse(g, QEvent::MouseButtonRelease, 50, Qt::NoButton);
        // A move with no button held toggles nothing, so 61 stays out too.
        mouse(g, QEvent::MouseMove, 60, Qt::NoButton);
        QCOMPARE(scelti(), (QList<int>{1, 3, 45}));
        QCOMPARE(int(Sistema.nNumeriPronostico), 3);
        // Captions are the 1-based number itself, so cell 89 reads "90".
        QCOMPARE(static_cast<GrigliaNumeri*>(g)->caption(89), QStringLiteral("90"));
    }

    void contatoriIntegraleEAbilitazione()
    {
        // Nine numbers with length 10 give C(9,10) = 0 columns, so developing and both condition
        // menus stay disabled.
        scegliPrimi(9);
        QVERIFY(!w->cmdCalcolo->isEnabled());
        QVERIFY(!w->cmdAdatta->isEnabled());
        QVERIFY(!menuAttivo("menuCondizioni"));
        QVERIFY(!menuAttivo("menuOperazioni"));
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("0"));
        QCOMPARE(w->lblIntegrale->toolTip(), QStringLiteral("Colonne Integrali"));

        // The tenth number gives C(10,10) = 1 column and enables developing.
        w->GrigliaNumeriClick(9);
        QVERIFY(w->cmdCalcolo->isEnabled());
        QVERIFY(menuAttivo("menuCondizioni"));
        QVERIFY(menuAttivo("menuOperazioni"));
        QVERIFY(!w->cmdAdatta->isEnabled());   // the matrix window is not wired
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("1"));
        // Eleven numbers give C(11,10) = 11.
        w->GrigliaNumeriClick(10);
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("11"));

        // toggling the same cell twice changes nothing
        w->GrigliaNumeriClick(40);
        w->GrigliaNumeriClick(40);
        QCOMPARE(int(Sistema.nNumeriPronostico), 11);
        QCOMPARE(w->labnumeri->text(), QStringLiteral("Numeri scelti [11]"));

        // the length moves the rule without touching the grid
        w->hsLenCol->setValue(12);
        // Length 12 above 11 chosen numbers gives C(11,12) = 0, which disables developing again.
        QCOMPARE(w->lbLenCol->text(), QStringLiteral("12"));
        QCOMPARE(int(LunghezzaColonna), 12);
        QVERIFY(!w->cmdCalcolo->isEnabled());
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("0"));
        // Length 3 gives C(11,3) = 165.
        w->hsLenCol->setValue(3);
        QVERIFY(w->cmdCalcolo->isEnabled());
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("165"));
        QCOMPARE(int(Sistema.nNumeriPronostico), 11);

        // Cells 0..10 are already on (40 was toggled twice), and scegliPrimi(0) clicks nothing, so
        // clicking 11..89 reaches all 90.
        w->hsLenCol->setValue(10);
        scegliPrimi(0);
        for (int i = 11; i < 90; ++i)
            w->GrigliaNumeriClick(i);
        QCOMPARE(int(Sistema.nNumeriPronostico), 90);
        // C(90,10) = 5.720.645.481.903; the length-25 count, about 1.16e22, exceeds a 64-bit
        // integer's range, yet the exact digits are expected.
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("5.720.645.481.903"));
        w->hsLenCol->setValue(25);
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("11.613.412.635.260.273.974.818"));

        // Clearing the forecast resets the counter, the integral count and the develop button
        // together.
        w->CancellaPronostico();
        QCOMPARE(w->labnumeri->text(), QStringLiteral("Numeri scelti [00]"));
        QCOMPARE(w->lblIntegrale->text(), QStringLiteral("0"));
        QVERIFY(!w->cmdCalcolo->isEnabled());
        QVERIFY(scelti().isEmpty());
    }

    void opzioniEBarraDiStato()
    {
        // A fresh window shows the default file name, zero columns, zero cost and an empty
        // description.
        QCOMPARE(w->StBar[0]->text(), QStringLiteral("nuovo.qsf"));
        QCOMPARE(w->StBar[1]->text(), QStringLiteral("0"));
        QCOMPARE(w->StBar[2]->text(), QString::fromUtf8("€ 0,00"));
        QCOMPARE(w->StBar[3]->text(), QString());
        QVERIFY(w->optTipoGiocata[0]->isChecked());
        QVERIFY(w->optImporto[0]->isChecked());

        // click() runs the option groups' handlers; play type 2 with amount 3 gives a column cost
        // of 7.5 and an amount index of 3.
        w->optTipoGiocata[2]->click();
        w->optImporto[3]->click();
        QCOMPARE(CostoColonna, 7.5f);
        QCOMPARE(IndiceImporto, 3.0f);
        QVERIFY(w->optImporto[3]->isChecked() && !w->optImporto[0]->isChecked());
        // The chosen options are marked yellow both in their style sheet and in the background
        // actually painted, which sfondoDisegnato samples.
        QVERIFY(w->optImporto[3]->styleSheet().contains(QLatin1String("#FFFF00")));
        QVERIFY(!w->optImporto[0]->styleSheet().contains(QLatin1String("#FFFF00")));
        for (auto* o : {w->optImporto[3], w->optTipoGiocata[2]})
            QCOMPARE(sfondoDisegnato(o), QColor(255, 255, 0));
        for (auto* o : {w->optImporto[0], w->optTipoGiocata[0]})
            QVERIFY(sfondoDisegnato(o) != QColor(255, 255, 0));

        // Globals set directly need ViewStatusBar to refresh the bar; 184.756 columns × 7,5 =
        // 1.385.670,00.
        Sistema.NumeroColonne = 184756;
        Sistema.DescrizioneSistema = QStringLiteral("Integrale");
        w->ViewStatusBar();
        QCOMPARE(w->StBar[1]->text(), QStringLiteral("184.756"));
        QCOMPARE(w->StBar[2]->text(), QString::fromUtf8("€ 1.385.670,00"));
        QCOMPARE(w->StBar[3]->text(), QStringLiteral("Integrale"));
        // the play settings stay free while the system is locked
        w->LockGUI();
        QVERIFY(w->optImporto[9]->isEnabled());
        // Changing the amount reprices at once: 110.853.600 / 184.756 = 600 per column.
        w->optImporto[9]->click();
        QCOMPARE(w->StBar[2]->text(), QString::fromUtf8("€ 110.853.600,00"));
    }

    void sviluppoDalPulsante()
    {
        // Any question would be answered, but the final check expects none during a normal run.
        RisposteFinte r;
        motoreFinto(1);
        // Chosen out of order; the engine receives them ascending.
        scegli({90, 5, 17, 33, 2, 71, 64, 48, 29, 11});
        // Fixed numbers are indexed by number: 5 is chosen and 6 is not, so developing drops 6 and
        // nFisse falls from 2 to 1.
        Condizioni.Fisse[5] = 1;
        Condizioni.Fisse[6] = 1;   // no longer on the grid
        Condizioni.nFisse = 2;
        QVERIFY(w->cmdCalcolo->isEnabled());
        // The whole run happens inside this click, so its results are ready when it returns.
        QTest::mouseClick(w->cmdCalcolo, Qt::LeftButton);

        QCOMPARE(oss.chiamateElabora, 1);
        QCOMPARE(oss.n, 10);
        QCOMPARE(oss.numeri, (QList<int>{2, 5, 11, 17, 29, 33, 48, 64, 71, 90}));
        // During the run the main window was disabled and the progress window visible and
        // application-modal; afterwards that window is gone and the main one enabled again.
        QVERIFY(!oss.principaleAttivo);
        QVERIFY(oss.calcoloVisibile);
        QVERIFY(oss.calcoloModale);
        QVERIFY(!finestraCalcolo());
        QVERIFY(w->isEnabled());
        QCOMPARE(Condizioni.Fisse[6], uint8_t(0));
        QCOMPARE(Condizioni.nFisse, uint8_t(1));

        // Without recalculation a run ends locked: editing controls, developing and clearing are
        // off, while modifying, viewing, shuffling and printing are on.
        QCOMPARE(w->stato(), StatoPrincipale::Bloccato);
        QCOMPARE(guiBloccata, -1);
        QVERIFY(!w->frameNumeri->isEnabled());
        QVERIFY(!w->frameLenCol->isEnabled());
        QVERIFY(!w->cmdCalcolo->isEnabled());
        QVERIFY(!voce("menuCalcolo")->isEnabled());
        QVERIFY(!w->cmdCancella->isEnabled());
        QVERIFY(w->cmdModifiche->isEnabled());
        QVERIFY(w->cmdVisualizza->isEnabled());
        QVERIFY(voce("menuMescola")->isEnabled());
        QVERIFY(menuAttivo("menustampa"));
        QVERIFY(!w->cmdSpoglio->isEnabled());   // its window is not wired yet
        QCOMPARE(w->StBar[1]->text(), QStringLiteral("1"));
        // One column at the default options costs 1,00.
        QCOMPARE(w->StBar[2]->text(), QString::fromUtf8("€ 1,00"));
        QCOMPARE(w->StBar[3]->text(), QStringLiteral("Integrale"));
        QVERIFY(r.testi.isEmpty());

        // a locked grid ignores the mouse
        mouse(w->grnum, QEvent::MouseButtonPress, 0, Qt::LeftButton);
        // The press was ignored, so the count stays at 10.
        QCOMPARE(int(Sistema.nNumeriPronostico), 10);
    }

    void ricalcoloDopoLoSviluppo()
    {
        // With recalculation on the window ends in Ricalcolo after a run, guiBloccata 0, and
        // developing stays enabled for a second press while the grid stays locked.
        Impostazioni.RicalcoloAttivo = VERO;
        motoreFinto(3);
        scegliPrimi(10);
        w->cmdCalcolo->click();
        QCOMPARE(Sistema.NumeroColonne, 3);
        QCOMPARE(w->stato(), StatoPrincipale::Ricalcolo);
        QCOMPARE(guiBloccata, 0);
        QVERIFY(w->cmdCalcolo->isEnabled());
        QVERIFY(voce("menuCalcolo")->isEnabled());
        QVERIFY(!w->frameNumeri->isEnabled());
        QVERIFY(w->cmdModifiche->isEnabled());

        // the second press re-filters; keeping nothing returns to editing
        voce("menuCalcolo")->trigger();
        // The second press calls filtra, not elabora; the fake keeps no column, so the window
        // returns to Modifica with the grid enabled and the ten numbers kept.
        QCOMPARE(oss.chiamateElabora, 1);
        QCOMPARE(oss.chiamateFiltra, 1);
        QCOMPARE(Sistema.NumeroColonne, 0);
        QCOMPARE(w->stato(), StatoPrincipale::Modifica);
        QVERIFY(w->frameNumeri->isEnabled());
        QVERIFY(w->cmdCalcolo->isEnabled());
        QVERIFY(!w->cmdModifiche->isEnabled());
        QCOMPARE(int(Sistema.nNumeriPronostico), 10);
    }

    void modificaSistema()
    {
        RisposteFinte r;
        motoreFinto(2);
        scegliPrimi(10);
        w->cmdCalcolo->click();
        // Conditions changed behind the window's back show up only after AggiornaDaStato.
        Condizioni.SommaAttivo = VERO;
        w->AggiornaDaStato();
        QVERIFY(voce("menuSomma")->isChecked());

        // Refusing the question keeps both columns and the locked state.
        r.si = false;
        w->cmdModifiche->click();
        QCOMPARE(r.testi.size(), 1);
        QVERIFY(r.testi[0].contains(QLatin1String("Vuoi modificare il sistema?")));
        QCOMPARE(Sistema.NumeroColonne, 2);
        QCOMPARE(w->stato(), StatoPrincipale::Bloccato);

        r.si = true;
        // Accepting through the menu clears the columns, first cell included, and the status bar,
        // but keeps the chosen numbers and the active conditions.
        voce("menuModifiche")->trigger();
        QCOMPARE(Sistema.NumeroColonne, 0);
        QCOMPARE(Colonne(1, 1), uint8_t(0));
        QCOMPARE(w->stato(), StatoPrincipale::Modifica);
        QCOMPARE(w->StBar[1]->text(), QStringLiteral("0"));
        QCOMPARE(w->StBar[2]->text(), QString::fromUtf8("€ 0,00"));
        QCOMPARE(w->StBar[3]->text(), QString());
        QCOMPARE(int(Sistema.nNumeriPronostico), 10);
        QVERIFY(voce("menuSomma")->isChecked());
        QVERIFY(w->cmdCalcolo->isEnabled());
        QVERIFY(w->frameNumeri->isEnabled());
    }

    void nuovoECancella()
    {
        scegliPrimi(12);
        Condizioni.PariAttivo = VERO;
        // A nonzero count of distance filters shows as a check on the distance item.
        nFiltriDistanza = 1;
        w->AggiornaDaStato();
        QVERIFY(voce("menuPariDispari")->isChecked());
        QVERIFY(voce("menuDistanzaNumeri")->isChecked());
        TitoloFile = QStringLiteral("altro.qsf");
        w->ViewStatusBar();

        // Clearing drops numbers and conditions but keeps the current file title.
        w->cmdCancella->click();
        QVERIFY(scelti().isEmpty());
        QCOMPARE(w->StBar[0]->text(), QStringLiteral("altro.qsf"));
        QVERIFY(!voce("menuPariDispari")->isChecked());
        QVERIFY(!voce("menuDistanzaNumeri")->isChecked());

        scegliPrimi(3);
        // New also resets the title and NomeFile to nuovo.qsf under CartellaDati/sistemi.
        voce("menuNuovo")->trigger();
        QVERIFY(scelti().isEmpty());
        QCOMPARE(w->StBar[0]->text(), QStringLiteral("nuovo.qsf"));
        QCOMPARE(NomeFile, CartellaDati + QStringLiteral("/sistemi/nuovo.qsf"));
    }

    void domandaDiChiusura()
    {
        RisposteFinte r;
        // A second top-level window deleted on close; the QPointer turns null once it is deleted,
        // showing whether leaving the program closed it.
        auto* altra = new QWidget;
        altra->setObjectName(QStringLiteral("frmAltra"));
        altra->setAttribute(Qt::WA_DeleteOnClose);
        altra->show();
        QPointer<QWidget> guardia(altra);

        r.si = false;
        // With No, closing is refused, InChiusura stays FALSO and the other window is untouched.
        QVERIFY(!w->close());
        QCOMPARE(r.testi, QStringList{QStringLiteral("Vuoi uscire dal programma?")});
        QVERIFY(w->isVisible());
        QCOMPARE(InChiusura, FALSO);
        QVERIFY(guardia && guardia->isVisible());

        r.si = true;
        // With Yes from the menu, InChiusura is set and the main window hides.
        voce("menuUscita")->trigger();
        QCOMPARE(InChiusura, VERO);
        QVERIFY(!w->isVisible());
        // Deletion on close is deferred, so posted deferred deletes are flushed before checking
        // the guard.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guardia);
    }

    void arrestoDallaFinestraDiAvanzamento()
    {
        RisposteFinte r;
        motoreFinto(1000);
        scegliPrimi(10);
        // the stop button is pressed while the engine processes events
        QTimer::singleShot(0, this, [] {
            if (frmCalcolo* c = finestraCalcolo())
                c->cmdSvilAnnulla->click();
        });
        w->cmdCalcolo->click();
        // Exactly one question is asked, the stop confirmation, and its Yes ends the run.
        QCOMPARE(r.testi.size(), 1);
        QVERIFY(r.testi[0].startsWith(QStringLiteral("Colonne Integrali 1.000\nColonne Elaborate ")));
        QVERIFY(r.testi[0].endsWith(QStringLiteral("Vuoi interrompere l'elaborazione?")));
        QVERIFY(Sistema.NumeroColonne >= 1 && Sistema.NumeroColonne < 1000);
        // Columns copy the sorted numbers 1..10, so the last stored column starts with 1.
        QCOMPARE(Colonne(Sistema.NumeroColonne, 1), uint8_t(1));
        QCOMPARE(Sistema.DescrizioneSistema, QStringLiteral("Integrale - ***"));
        QCOMPARE(w->stato(), StatoPrincipale::Bloccato);
    }

    void finestraDiAvanzamento()
    {
        RisposteFinte r;
        Interrompi = FALSO;
        // The progress window shows itself on construction, without show().
        frmCalcolo c;
        QVERIFY(c.isVisible());
        QCOMPARE(c.lblColonneIntegrali->text(), QStringLiteral("Colonne Integrali"));
        QCOMPARE(c.lblColonneSistema->text(), QStringLiteral("Colonne Sistema"));
        // Integral and system counts are formatted with a leading space and dot separators; the
        // middle argument is not shown in these two labels.
        c.impostaContatori(184756, 1000, 20);
        c.mostraAvanzamento(42);
        QCOMPARE(c.pb->value(), 42);
        QCOMPARE(c.lblNumColIntegrali->text(), QStringLiteral(" 184.756"));
        QCOMPARE(c.lblNumColSistema->text(), QStringLiteral(" 20"));
        c.mostraLimite();
        QCOMPARE(c.labAllarm->text(), QStringLiteral("Raggiunto il limite massimo di colonne"));

        // No: the work goes on; Escape and the close box ask and keep the window
        r.si = false;
        // The button, Escape and the close box each ask once, giving three texts; with No,
        // Interrompi is unchanged and the window stays.
        c.cmdSvilAnnulla->click();
        QTest::keyClick(&c, Qt::Key_Escape);
        QVERIFY(!c.close());
        QCOMPARE(r.testi.size(), 3);
        QCOMPARE(Interrompi, FALSO);
        QVERIFY(c.isVisible());

        r.si = true;
        QTest::keyClick(&c, Qt::Key_Escape);
        // Yes only sets Interrompi and leaves the window open; ending the run is left to the
        // engine loop.
        QCOMPARE(Interrompi, VERO);
        QVERIFY(c.isVisible());
        // Reset so later tests start without a stop request.
        Interrompi = FALSO;
    }

    void avanzamentoDeiFileResta()
    {
        // a long file read: its modal progress window must outlast Escape and the close box
        auto* a = new AvvisiFinestra(w);
        // The test waits 750 ms and reports progress before looking up the dialog by object name
        // among w's children.
        a->attesa(true);
        QTest::qWait(750);
        a->avanzamento(10);
        QPointer<QProgressDialog> p = w->findChild<QProgressDialog*>(QStringLiteral("frmAttesaFile"));
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->windowModality(), Qt::ApplicationModal);
        QTest::keyClick(p, Qt::Key_Escape);
        // Both Escape and close are refused while the wait lasts; ending the wait destroys the
        // dialog, which nulls the QPointer.
        QVERIFY(!p->close());
        QVERIFY(p->isVisible());
        a->attesa(false);
        QVERIFY(!p);
        delete a;
    }

    void visualizzaSistema()
    {
        // without columns the command does nothing (exec would block here)
        w->cmdVisualizza_Click();

        // 25 identical columns of length 4; since panel 3 is last and fills labels 0..4 only,
        // panels hold 10 columns each.
        LunghezzaColonna = 4;
        const uint8_t col[] = {3, 17, 45, 90};
        for (int c = 1; c <= 25; ++c)
            for (int k = 1; k <= 4; ++k)
                Colonne(c, k) = col[k - 1];
        Sistema.NumeroColonne = 25;
        frmVisualizza v(w);
        v.show();
        QCOMPARE(v.ultimoPannello(), 3);
        QCOMPARE(v.labNscheda->text(), QStringLiteral("1"));
        // A column shows as two-digit numbers joined by dashes after two spaces.
        QCOMPARE(v.labVisualizza[0]->text(), QStringLiteral("  03-17-45-90"));
        // cmdTOP jumps to the last panel.
        v.cmdTOP->click();
        QCOMPARE(v.labNscheda->text(), QStringLiteral("3"));
        QCOMPARE(v.labVisualizza[4]->text(), QStringLiteral("  03-17-45-90"));
        QCOMPARE(v.labVisualizza[5]->text(), QStringLiteral("  "));
        // any key on a step button pages, repeats included
        QTest::keyClick(v.cmdPrev1, Qt::Key_A);
        // A key click on the back button pages back from 3 to 2, and a bare key press pages again,
        // so auto-repeat pages too.
        QCOMPARE(v.pannelloCorrente(), 2);
        QTest::keyPress(v.cmdPrev1, Qt::Key_Down);
        QCOMPARE(v.pannelloCorrente(), 1);
        v.cmdNext1->setFocus();
        QTest::keyClick(v.cmdNext1, Qt::Key_Tab, Qt::ShiftModifier);   // Shift alone does not page
        QCOMPARE(v.pannelloCorrente(), 1);
        // The second pair of buttons moves from panel 1 to 3 and back to 1.
        v.cmdNext2->click();
        QCOMPARE(v.pannelloCorrente(), 3);
        v.cmdPrev2->click();
        QCOMPARE(v.pannelloCorrente(), 1);

        // through the main window: modal, closed here
        w->LockGUI();
        bool visto = false;
        // The timer fires once the modal loop is running; it checks the dialog and rejects it so
        // the click returns. visto stays valid because the click blocks until then.
        QTimer::singleShot(0, this, [&visto] {
            if (auto* d = qobject_cast<frmVisualizza*>(QApplication::activeModalWidget())) {
                visto = d->ultimoPannello() == 3;
                d->reject();
            }
        });
        w->cmdVisualizza->click();
        QVERIFY(visto);
        // Cleared so later tests start without columns.
        Colonne.azzera();
    }

    void comandiNonCollegati()
    {
        // Actions with no connected handler stay disabled.
        for (const char* nome : {"menuSomma", "menuApri", "menuSalva", "menuImpostazioni", "menuinfo",
                                 "menuStatistiche", "menuArchivioEstrazioni"})
            QVERIFY2(!voce(nome)->isEnabled(), nome);
        QVERIFY(!w->cmdArchivio->isEnabled());
        QVERIFY(voce("menuNuovo")->isEnabled());
        QVERIFY(voce("menuApriDirectory")->isEnabled());
        QVERIFY(!voce("menuImportaColonne")->isVisible());
        // Hidden items become visible only after MostraVociNascoste.
        w->MostraVociNascoste();
        QVERIFY(voce("menuImportaColonne")->isVisible());
        QVERIFY(voce("menuEsportaColonne")->isVisible());
        QVERIFY(voce("menuSpoglioEstrazioni")->isVisible());

        int archivio = 0;
        // Connecting a handler by action name enables the action and its matching button; both
        // call the same handler, giving 2.
        w->collega(QStringLiteral("menuArchivioEstrazioni"), [&archivio] { ++archivio; });
        QVERIFY(w->cmdArchivio->isEnabled());
        w->cmdArchivio->click();
        voce("menuArchivioEstrazioni")->trigger();
        QCOMPARE(archivio, 2);

        // a condition window's result shows as a check mark afterwards
        w->collega(QStringLiteral("menuSomma"), [] { Condizioni.SommaAttivo = VERO; });
        QVERIFY(voce("menuSomma")->isEnabled());
        voce("menuSomma")->trigger();
        QVERIFY(voce("menuSomma")->isChecked());

        // the single-draw check only up to length 10
        int spoglio = 0;
        w->collega(QStringLiteral("menuSpoglio"), [&spoglio] { ++spoglio; });
        // Once connected, the lock enables the single-draw button; at length 11 pressing it calls
        // nothing, at length 10 it calls the handler.
        w->LockGUI();
        QVERIFY(w->cmdSpoglio->isEnabled());
        LunghezzaColonna = 11;
        w->cmdSpoglio->click();
        QCOMPARE(spoglio, 0);
        LunghezzaColonna = 10;
        voce("menuSpoglio")->trigger();
        QCOMPARE(spoglio, 1);

        // the file commands follow their procedures
        QStringList salvati;
        // Only SalvaFile is given, so Save enables while Open stays disabled.
        frmMAIN::FunzioniFile f;
        f.SalvaFile = [&salvati](const QString& p) { salvati << p; return true; };
        w->collegaFile(f);
        QVERIFY(voce("menuSalva")->isEnabled());
        QVERIFY(!voce("menuApri")->isEnabled());
        // Saving keeps only the base name and puts it under CartellaDati/sistemi with .qsf, so
        // "/altrove/Prova.TXT" becomes ".../sistemi/Prova.qsf", which NomeFile then takes.
        NomeFile = QStringLiteral("/altrove/Prova.TXT");
        voce("menuSalva")->trigger();
        QCOMPARE(salvati, QStringList{CartellaDati + QStringLiteral("/sistemi/Prova.qsf")});
        QCOMPARE(NomeFile, salvati[0]);
    }

    void salvaChiedePrimaDiSostituire()
    {
        RisposteFinte r;
        QStringList salvati;
        frmMAIN::FunzioniFile f;
        f.SalvaFile = [&salvati](const QString& p) { salvati << p; return true; };
        w->collegaFile(f);
        // An empty file is created first, so saving meets an existing target.
        const QString destinazione = CartellaDati + QStringLiteral("/sistemi/doppio.qsf");
        QFile file(destinazione);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        NomeFile = QStringLiteral("/altrove/doppio.qsf");
        // With No, nothing is saved and NomeFile keeps its old path.
        r.si = false;
        w->menuSalva_Click();
        QCOMPARE(r.testi.size(), 1);
        QVERIFY(salvati.isEmpty());
        QCOMPARE(NomeFile, QStringLiteral("/altrove/doppio.qsf"));
        r.si = true;
        w->menuSalva_Click();
        QCOMPARE(salvati, QStringList{destinazione});
        // saving the file it came from asks nothing
        w->menuSalva_Click();
        QCOMPARE(r.testi.size(), 2);
        QCOMPARE(salvati.size(), 2);
        QFile::remove(destinazione);
    }

    void traduzione()
    {
        const QString file = CartellaDati + QStringLiteral("/PROVA.lng");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Language files are written with CRLF: numbered texts under [Strings], and per-form
        // sections keyed control.Caption, with indexed controls written as name(index).
        f.write("[Strings]\r\n0042=Numbers\r\n0001=Full columns\r\n"
                "[frmMAIN]\r\ncmdCalcolo.Caption=Develop\r\nmenuCondizioni.Caption=&Conditions\r\n"
                "menuSomma.Caption=&Sum\r\noptImporto(1).Caption=1.5\r\ngrnum(0).Caption=0\r\n"
                "grnum(4).ToolTipText=five\r\n"
                "[frmCalcolo]\r\nlblColonneIntegrali.Caption=other\r\ncmdSvilAnnulla.Caption=&Stop\r\n");
        f.close();
        // The language is read when a window is constructed, so the main window is recreated after
        // setting it.
        LinguaAttiva = QStringLiteral("PROVA");
        delete w;
        w = new frmMAIN;
        QCOMPARE(w->cmdCalcolo->text(), QStringLiteral("Develop"));
        QCOMPARE(w->findChild<QMenu*>(QStringLiteral("menuCondizioni"))->title(), QStringLiteral("&Conditions"));
        QCOMPARE(voce("menuSomma")->text(), QStringLiteral("&Sum"));
        QCOMPARE(w->optImporto[1]->text(), QStringLiteral("1.5"));
        // The cell caption from the file is ignored and cells show "01".
        QCOMPARE(w->grnum->caption(0), QStringLiteral("01"));   // the cells always show their numbers
        // The counter label takes string 0042 and appends the zero-padded count.
        QCOMPARE(w->labnumeri->text(), QStringLiteral("Numbers [00]"));
        {
            frmCalcolo c;
            QCOMPARE(c.cmdSvilAnnulla->text(), QStringLiteral("&Stop"));
            // The integral label takes [Strings] text 0001, not the caption line in its own
            // section; the inner scope destroys the window before cleanup.
            QCOMPARE(c.lblColonneIntegrali->text(), QStringLiteral("Full columns"));
        }
        // Cleared and removed so later tests see the default texts.
        LinguaAttiva.clear();
        QFile::remove(file);
    }

    // A stored language whose file is gone: every start asks for one again,
    // although the window reads texts before it reads the settings.
    void linguaSenzaIlSuoFileChiedeAllAvvio()
    {
        // The settings file names a language for which no language file is written.
        QFile ini(PercorsoImpostazioni());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nLINGUA=ENGLISH\r\n");
        ini.close();
        LinguaAttiva.clear();
        delete w;
        w = new frmMAIN;
        int richieste = 0;
        // The hook is pointed at the global reader so the real file is read, and the settings
        // handler counts how often a choice is requested: once here, with no language set.
        w->ReadConfiguration = [] { ::ReadConfiguration(); };
        w->collega(QStringLiteral("menuImpostazioni"), [&] { ++richieste; });
        w->CaricaConfigurazione();
        QCOMPARE(richieste, 1);
        QVERIFY(LinguaAttiva.isEmpty());
        QFile::remove(PercorsoImpostazioni());
    }

    void sviluppoConIlMotoreVero()
    {
        RisposteFinte r;   // the elapsed-time box at the end
        // No fake engine is installed, so the real one develops 20 numbers at length 10 into
        // C(20,10) = 184.756 columns.
        scegliPrimi(20);
        w->cmdCalcolo->click();
        QCOMPARE(r.testi.size(), 1);
        QCOMPARE(Sistema.NumeroColonne, 184756);
        QCOMPARE(w->StBar[1]->text(), QStringLiteral("184.756"));
        QCOMPARE(w->stato(), StatoPrincipale::Bloccato);
    }

    // The grid's digits follow its cells, in a small main window as well.
    void cifreDellaGrigliaInScala()
    {
        // The two-digit text "88" in carattereCella(true)'s font must fit inside cell 0's width
        // and height.
        auto entra = [](const GrigliaNumeri& g) {
            const QRect c = g.rettangoloCella(0);
            const QFontMetrics m(g.carattereCella(true));
            return m.horizontalAdvance("88") <= c.width() && m.height() <= c.height();
        };
        // processEvents lets the layout apply each resize before the cell size is measured; the
        // larger window must give a larger pixel size.
        w->resize(w->minimumSizeHint());
        QCoreApplication::processEvents();
        QVERIFY(entra(*w->grnum));
        const int piccolo = w->grnum->carattereCella(false).pixelSize();
        w->resize(1024, 768);
        QCoreApplication::processEvents();
        QVERIFY(entra(*w->grnum));
        QVERIFY(w->grnum->carattereCella(false).pixelSize() > piccolo);

        // A standalone grid is tried at sizes of very different proportions.
        GrigliaNumeri g;
        for (const QSize& s : {QSize(280, 216), QSize(280, 600), QSize(900, 216), QSize(460, 378)}) {
            g.resize(s);
            QVERIFY2(entra(g), qPrintable(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height())));
        }
    }

    // Enter on a focused button presses it, as Space does.
    void invioSulPulsante()
    {
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        for (const Qt::Key tasto : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
            int premuto = 0;
            // Connected and disconnected inside the loop so each key is counted alone; the button
            // is enabled so the key can reach it.
            const auto c = connect(w->cmdVisualizza, &QPushButton::clicked, this, [&] { ++premuto; });
            w->cmdVisualizza->setEnabled(true);
            w->cmdVisualizza->setFocus();
            QTest::keyClick(w->cmdVisualizza, tasto);
            disconnect(c);
            QCOMPARE(premuto, 1);
        }
    }

    // Qt's own buttons and dialogs speak Italian.
    void traduzioniDiQt()
    {
        // Mnemonic ampersands are removed before comparing, and the non-native file dialog exposes
        // its button box as a child widget.
        QVERIFY(CaricaTraduzioniQt());
        QMessageBox m(QMessageBox::Question, "t", "x", QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(m.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Sì"));
        QCOMPARE(m.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("No"));
        QFileDialog d;
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        auto* b = d.findChild<QDialogButtonBox*>();
        QVERIFY(b);
        QCOMPARE(b->button(QDialogButtonBox::Save)->text().remove(u'&'), QStringLiteral("Salva"));
        QCOMPARE(b->button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Annulla"));
    }

    // The popup opens from the counter's right button and on entering the
    // red label, once per entry; with columns present it never opens.
    void popupDelPronostico()
    {
        QStringList voci;
        for (QAction* a : w->menuPopup->actions())
            voci << a->objectName();
        // The popup items in their expected order.
        QCOMPARE(voci, (QStringList{"mnuCancellaPronostico", "mnuPronostico90Numeri", "mnu10piuFrequenti",
                                    "mnu10menoFrequenti", "mnu30piuFrequenti", "mnu30menoFrequenti",
                                    "mnuUltimaEstrazione"}));
        // The popup is not shown as a menu-bar entry.
        QVERIFY(!w->menuPopup->menuAction()->isVisible());

        auto premi = [this](Qt::MouseButton b) {
            // The press goes straight to the counter label, and the enter and move events to the
            // red label.
            QMouseEvent e(QEvent::MouseButtonPress, QPointF(5, 5), w->labnumeri->mapToGlobal(QPointF(5, 5)), b, b,
                          Qt::NoModifier);
            QCoreApplication::sendEvent(w->labnumeri, &e);
        };
        auto entra = [this] {
            QEnterEvent e(QPointF(2, 2), QPointF(2, 2), w->lbMnu->mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(w->lbMnu, &e);
        };
        auto muovi = [this] {
            QMouseEvent e(QEvent::MouseMove, QPointF(3, 3), w->lbMnu->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(w->lbMnu, &e);
        };
        const struct {
            const char* nome;
            int colonne;
            std::function<void()> gesto;
            bool mostrato;
        } casi[] = {
            {"destro sul contatore", 0, [&] { premi(Qt::RightButton); }, true},
            {"sinistro sul contatore", 0, [&] { premi(Qt::LeftButton); }, false},
            {"entrata nell'etichetta", 0, entra, true},
            {"movimento sull'etichetta", 0, muovi, false},
            {"destro con colonne", 5, [&] { premi(Qt::RightButton); }, false},
            {"entrata con colonne", 5, entra, false},
        };
        // Each case sets the column count, runs the gesture and checks visibility; hiding
        // afterwards gives the next case a closed popup.
        for (const auto& c : casi) {
            Sistema.NumeroColonne = c.colonne;
            c.gesto();
            QVERIFY2(w->menuPopup->isVisible() == c.mostrato, c.nome);
            w->menuPopup->hide();
        }
        // Reset so later tests start without columns.
        Sistema.NumeroColonne = 0;
    }

    // The items fill the forecast from the ranking and the archive.
    void vociDelPopup()
    {
        ClassificaNumeri classifica{};
        for (int i = 1; i <= 90; ++i)
            classifica[static_cast<size_t>(i)] = i;   // 1 the most frequent
        // Record 0 is empty and ultimoRecord returns the last index, 2, so the last draw is
        // 41..60.
        std::vector<std::vector<int>> archivio = {{}, daA(1, 20), daA(41, 60)};
        w->fontiPronostico.arrayFrequenzaNumeri = [&] { return classifica; };
        w->fontiPronostico.ultimoRecord = [&] { return static_cast<int>(archivio.size()) - 1; };
        w->fontiPronostico.numeriRecord = [&](int r) { return archivio[static_cast<size_t>(r)]; };
        // This local helper shadows the member voce and triggers the action at once.
        auto voce = [this](const char* nome) { w->findChild<QAction*>(nome)->trigger(); };

        scegli({2, 89});
        // The chosen 2 and 89 are replaced by the 30 most frequent numbers, 1..30.
        voce("mnu30piuFrequenti");
        QCOMPARE(scelti(), lista(1, 30));
        QVERIFY(w->labnumeri->text().endsWith("[30]"));
        voce("mnu10menoFrequenti");
        QCOMPARE(scelti(), lista(81, 90));
        voce("mnuUltimaEstrazione");
        QCOMPARE(scelti(), lista(41, 60));
        QVERIFY(w->labnumeri->text().endsWith("[20]"));
        QVERIFY(w->cmdCalcolo->isEnabled());
        voce("mnuPronostico90Numeri");
        QCOMPARE(scelti().size(), 90);
        voce("mnuCancellaPronostico");
        QVERIFY(scelti().isEmpty());

        int k = 1;
        // The record index is passed by reference and comes back unchanged; record 1 gives 1..20.
        w->PronosticoDaArchivioEstrazione(k);
        QCOMPARE(k, 1);
        QCOMPARE(scelti(), lista(1, 20));

        // an empty archive and an empty ranking leave an empty forecast
        archivio = {{}, std::vector<int>(20, 0)};
        classifica = {};
        voce("mnuUltimaEstrazione");
        QVERIFY(scelti().isEmpty());
        voce("mnu30piuFrequenti");
        QVERIFY(scelti().isEmpty());
        QVERIFY(w->labnumeri->text().endsWith("[00]"));
    }

    void immagine()
    {
        // Runs only when the variable names an output image; the other two images take derived
        // names ending "_calcolo.png" and "_visualizza.png".
        const QByteArray percorso = qgetenv("RERIVE_SCREENSHOT");
        if (percorso.isEmpty())
            QSKIP("RERIVE_SCREENSHOT not set");
        scegli({3, 7, 12, 19, 23, 34, 41, 45, 56, 62, 67, 71, 78, 83, 88, 90});
        w->optTipoGiocata[1]->click();
        w->optImporto[2]->click();
        const QString base = QString::fromLocal8Bit(percorso);
        QVERIFY(w->grab().save(base));
        frmCalcolo c;
        c.impostaContatori(184756, 90000, 90000);
        c.mostraAvanzamento(48);
        QVERIFY(c.grab().save(QString(base).replace(QLatin1String(".png"), QLatin1String("_calcolo.png"))));
        Sistema.NumeroColonne = 25;
        // r + 3k runs from 4 to 55, inside 1..90; columns and their count are cleared afterwards.
        for (int r = 1; r <= 25; ++r)
            for (int k = 1; k <= 10; ++k)
                Colonne(r, k) = static_cast<uint8_t>(r + 3 * k);
        frmVisualizza v(w);
        v.show();
        QVERIFY(v.grab().save(QString(base).replace(QLatin1String(".png"), QLatin1String("_visualizza.png"))));
        Colonne.azzera();
        Sistema.NumeroColonne = 0;
    }
};

// QTEST_MAIN creates the application and runs each private slot, with init and cleanup around
// every test; the moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestFrmMAIN)
#include "test_frmMAIN.moc"
