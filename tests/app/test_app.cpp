// The program as a user meets it: a real main window with every window wired
// to it, driven through its menus, with dialogs and message boxes answered.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QtTest>
#include <vector>

#include "CartellaProva.h"
#include "Collegamenti.h"
#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "Domande.h"
#include "GrigliaCelle.h"
#include "GrigliaNumeri.h"
#include "Impostazioni.h"
#include "MultiLanguage.h"
#include "cCommonDialog.h"
#include "FileImpostazioni.h"
#include "frmCalcolo.h"
#include "frmConsecutivi.h"
#include "frmDistanzaMinima.h"
#include "frmFiltri.h"
#include "frmFiltriDistanzaNumeri.h"
#include "frmFisse.h"
#include "frmImpostazioni.h"
#include "frmTabulato.h"
#include "frmMAIN.h"
#include "frmPari.h"
#include "frmPrnInCorso.h"
#include "frmRidotto.h"
#include "frmSomma.h"
#include "frmSpoglio.h"
#include "frmSpoglioEstrazioni.h"
#include "AgganciArchivio.h"
#include "ArchivioEstrazioni.h"
#include "frmStampa.h"
#include "frmUpdate.h"
#include "frmStatistiche.h"
#include "frmImportFiltri.h"
#include "frmUltimate.h"
#include "frmVerificaSistemi.h"
#include "GrigliaRisultati.h"
#include "AiutoArchivio.h"
#include "TrascinaCelle.h"

namespace {

// Answers every message box of the program and keeps its text.
struct Risposte {
    // Text of every message box answered, in order; tests clear the list before an action and
    // count it afterwards.
    QStringList testi;
    // Answer given to every question; tests set it to false to refuse.
    bool si = true;
    Risposte()
    {
        // The hook captures this; the destructor removes it by installing an empty function.
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Domande::Icona) {
            testi << t;
            return si;
        });
    }
    ~Risposte() { Domande::impostaRispostaAutomatica({}); }
};

// The open and save dialogs answer with this path (cancel when empty).
void rispondiFile(const QString& percorso)
{
    // The answer stays installed until it is replaced or cleared in cleanup, so every later file
    // dialog gets the same path.
    cCommonDialog::impostaRispostaAutomatica([percorso](DialogoFile& d, bool) {
        if (percorso.isEmpty())
            return false;
        d.FileName = percorso;
        return true;
    });
}

// Runs `azione` on the modal window of type T as soon as it shows.
template <class T>
void quandoAppare(std::function<void(T*)> azione)
{
    // exec blocks the code that opens a modal window, so the window is caught by a timer polling
    // every 5 ms. The timer must start before the action that opens the window. It stops and
    // deletes itself before calling azione, so azione runs only once and may itself wait for a
    // nested window. If no such window ever appears, the timer keeps polling.
    auto* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, [t, azione] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            t->deleteLater();
            azione(w);
        }
    });
    t->start(5);
}

// Flattens the columns one after another, so 495 columns of 4 give 1980 values; comparing two
// copies checks that two systems are equal.
std::vector<uint8_t> copiaColonne()
{
    std::vector<uint8_t> v;
    for (int i = 1; i <= Sistema.NumeroColonne; ++i)
        for (int k = 1; k <= LunghezzaColonna; ++k)
            v.push_back(Colonne(i, k));
    return v;
}

// Text of the first cell of each row in the list view.
QStringList righe(const QListView* v)
{
    QStringList r;
    for (int i = 0; i < v->model()->rowCount(); ++i)
        r << v->model()->index(i, 0).data().toString();
    return r;
}

// Finds a modeless window that quandoAppare would not catch: the first visible top-level widget of
// type T, or null.
template <class T>
T* finestra()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

}

class TestApp : public QObject {
    Q_OBJECT
    CartellaProva* m_cartella = nullptr;
    frmMAIN* w = nullptr;
    Risposte* r = nullptr;

    // Looks the action up by object name; the result is null when no such action exists.
    QAction* voce(const char* nome) { return w->findChild<QAction*>(QLatin1String(nome)); }
    // The result of findChild is used without a check, so the menu must exist.
    bool menuAttivo(const char* nome) { return w->findChild<QMenu*>(QLatin1String(nome))->menuAction()->isEnabled(); }
    QString percorso(const QString& nome) const { return m_cartella->radice() + u'/' + nome; }

    // Clicks the first quanti cells of the number grid.
    void scegliPrimi(int quanti)
    {
        for (int i = 0; i < quanti; ++i)
            QTest::mouseClick(w->grnum, Qt::LeftButton, {}, w->grnum->rettangoloCella(i).center());
    }
    void lunghezza(int l) { w->hsLenCol->setValue(l); }
    QList<int> scelti() const
    {
        QList<int> l;
        // Entry i of grigliaNumeri stands for the number i + 1.
        for (int i = 0; i < 90; ++i)
            if (grigliaNumeri[i])
                l << i + 1;
        return l;
    }
    // The locked state of a developed system, as the window shows it.
    void verificaBloccato()
    {
        QCOMPARE(w->stato(), StatoPrincipale::Bloccato);
        QVERIFY(guiBloccata != 0);
        QVERIFY(!w->frameNumeri->isEnabled());
        QVERIFY(!w->frameLenCol->isEnabled());
        QVERIFY(w->cmdModifiche->isEnabled());
        QVERIFY(w->cmdVisualizza->isEnabled());
    }
    // Develops (ending with its duration and nothing else) or re-filters (silent).
    void calcola(bool sviluppo = true)
    {
        r->testi.clear();
        QTest::mouseClick(w->cmdCalcolo, Qt::LeftButton);
        QCOMPARE(r->testi.size(), sviluppo ? 1 : 0);
        if (sviluppo)
            QVERIFY2(r->testi[0].contains("Days"), qPrintable(r->testi[0]));
        r->testi.clear();
    }
    void sviluppa(int numeri, int l)
    {
        scegliPrimi(numeri);
        lunghezza(l);
        calcola();
    }

private slots:
    void initTestCase()
    {
        // The Italian locale gives the formats the tests compare, such as "184.756" and
        // "1.360,00".
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        m_cartella = new CartellaProva;
        // the language chosen at an earlier start
        QFile lingua(CartellaDati + "/ITALIANO.lng");
        QVERIFY(lingua.open(QIODevice::WriteOnly));
        lingua.write("[Strings]\r\n");
        lingua.close();
        LinguaAttiva = QStringLiteral("ITALIANO");
        // The settings window is given an empty list of printers.
        frmImpostazioni::impostaStampanti([] { return QStringList(); });
    }
    void cleanupTestCase() { delete m_cartella; }

    void init()
    {
        // Every test starts from a reset state: the settings file is removed, and a new main
        // window is wired, configured, cleared and shown. The message answers are installed last.
        InizializzaStato();
        Impostazioni.RicalcoloAttivo = FALSO;
        QFile::remove(PercorsoImpostazioni());
        w = new frmMAIN;
        CollegaFinestre(*w);
        w->CaricaConfigurazione();
        AzzeraSistema(false);
        w->show();
        w->MostraVociNascoste();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        r = new Risposte;
    }
    void cleanup()
    {
        // The order matters. File answers are cleared and the modeless windows closed. InChiusura
        // then lets the main window be deleted without a question. Flushing the deferred deletes
        // removes windows closed with deleteLater before the next init.
        cCommonDialog::impostaRispostaAutomatica({});
        if (frmSpoglio* s = frmSpoglio::Istanza())
            s->close();
        InChiusura = VERO;   // no closing question
        if (frmStatistiche* st = frmStatistiche::Istanza())
            st->close();
        r->si = true;
        delete w;
        w = nullptr;
        delete r;
        r = nullptr;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InChiusura = FALSO;
    }

    void salvaNuovoApri();
    void salvaInUnaSecondaEsecuzione();
    void esportaImporta();
    void filtriDaiMenu();
    void condizioniDaiMenu();
    void spoglioDalMenu();
    void spoglioEstrazioniDalMenu();
    void archivioDalMenu();
    void finestreRiaperteDalComando();
    void statisticheEPopup();
    void importFiltriEUltimate();
    void stampaSchedineInPdf();
    void tabulatoDalPulsante();
    void linguaScelta();
    void sviluppoInterrotto();
    void chiusura();
};

void TestApp::salvaNuovoApri()
{
    scegliPrimi(20);
    lunghezza(10);
    // C(20,10) = 184756, with Italian grouping.
    QCOMPARE(w->lblIntegrale->text(), QString("184.756"));
    calcola();
    QCOMPARE(Sistema.NumeroColonne, 184756);
    verificaBloccato();
    // The first column is 1..10, so its tenth number is 10; the last column is 11..20, so its
    // first number is 11.
    QCOMPARE(Colonne(1, 10), uint8_t(10));
    QCOMPARE(Colonne(184756, 1), uint8_t(11));
    const std::vector<uint8_t> sviluppate = copiaColonne();

    const QString file = percorso("venti.qsf");
    rispondiFile(file);
    voce("menuSalvaConNome")->trigger();
    QVERIFY(QFile::exists(file));
    QCOMPARE(NomeFile, file);
    QCOMPARE(TitoloFile, QString("venti.qsf"));

    voce("menuNuovo")->trigger();
    QCOMPARE(Sistema.NumeroColonne, 0);
    QVERIFY(scelti().isEmpty());
    QCOMPARE(w->stato(), StatoPrincipale::Modifica);
    QVERIFY(w->frameNumeri->isEnabled());

    // The length is set to 5 before opening, so finding 10 afterwards shows that the file restored
    // it.
    lunghezza(5);
    // The path installed for Salva con nome still answers the open dialog.
    voce("menuApri")->trigger();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QCOMPARE(Sistema.NumeroColonne, 184756);
    QVERIFY(copiaColonne() == sviluppate);
    QCOMPARE(scelti().size(), 20);
    QCOMPARE(scelti().last(), 20);
    QCOMPARE(int(Sistema.nNumeriPronostico), 20);
    QCOMPARE(LunghezzaColonna, int16_t(10));
    QCOMPARE(w->hsLenCol->value(), 10);
    QCOMPARE(w->lbLenCol->text(), QString("10"));
    QCOMPARE(w->lblIntegrale->text(), QString("184.756"));
    QVERIFY(!voce("menuPariDispari")->isChecked());
    verificaBloccato();
    QCOMPARE(w->StBar[0]->text(), QString("venti.qsf"));
    QCOMPARE(w->StBar[1]->text(), QString("184.756"));

    // locked: the even-count window opens read-only and changes nothing
    quandoAppare<frmPari>([](frmPari* p) {
        QVERIFY(!p->frameCondizione()->isEnabled());
        p->close();
    });
    voce("menuPariDispari")->trigger();
    QVERIFY(!voce("menuPariDispari")->isChecked());

    // recalculation mode, set in the settings window: the opened system can be re-filtered
    quandoAppare<frmImpostazioni>([](frmImpostazioni* d) {
        d->chkStatoRicalcolo->setChecked(true);
        d->cmdSalva->click();
    });
    voce("menuImpostazioni")->trigger();
    QVERIFY(Impostazioni.RicalcoloAttivo != 0);
    voce("menuApri")->trigger();
    QCOMPARE(Sistema.NumeroColonne, 184756);
    QCOMPARE(w->stato(), StatoPrincipale::Ricalcolo);
    QVERIFY(w->cmdCalcolo->isEnabled());

    // exactly 5 even numbers, set in the even-count window from the menu
    quandoAppare<frmPari>([](frmPari* p) {
        trascina(p->labPariDispari, {5});
        QTest::mouseClick(p->optCondizione->pulsante(0), Qt::LeftButton);
        p->close();
    });
    voce("menuPariDispari")->trigger();
    QVERIFY(Condizioni.PariAttivo != 0);
    QVERIFY(voce("menuPariDispari")->isChecked());

    calcola(false);
    // 10 of the 10 even and 10 odd numbers 1..20: C(10,5)^2
    QCOMPARE(Sistema.NumeroColonne, 252 * 252);
    // Spot check of every 997th column: 1, 998, 1995 and so on.
    for (int i = 1; i <= Sistema.NumeroColonne; i += 997) {
        int pari = 0;
        for (int k = 1; k <= 10; ++k)
            pari += Colonne(i, k) % 2 == 0;
        QCOMPARE(pari, 5);
    }
    QVERIFY(voce("menuPariDispari")->isChecked());
    QCOMPARE(w->stato(), StatoPrincipale::Ricalcolo);
    QCOMPARE(w->StBar[1]->text(), QString("63.504"));

    // saved with its condition, the system comes back with its check mark
    const std::vector<uint8_t> filtrate = copiaColonne();
    voce("menuSalva")->trigger();   // "Salva" writes into the systems folder
    QCOMPARE(NomeFile, CartellaDati + "/sistemi/venti.qsf");
    QVERIFY(QFile::exists(NomeFile));
    // Opens again from the systems folder, where Salva just wrote the file.
    rispondiFile(NomeFile);
    voce("menuNuovo")->trigger();
    QVERIFY(!voce("menuPariDispari")->isChecked());
    // With recalculation off, the system opened next comes back locked.
    Impostazioni.RicalcoloAttivo = FALSO;
    voce("menuApri")->trigger();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QVERIFY(copiaColonne() == filtrate);
    QVERIFY(Condizioni.PariAttivo != 0);
    QVERIFY(voce("menuPariDispari")->isChecked());
    verificaBloccato();
}

// "Salva" of a new system in a later run of the program asks before it
// replaces the nuovo.qsf of an earlier run; the file it came from it does not.
void TestApp::salvaInUnaSecondaEsecuzione()
{
    const QString nuovo = CartellaDati + "/sistemi/nuovo.qsf";
    QFile::remove(nuovo);
    sviluppa(6, 5);
    voce("menuSalva")->trigger();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QCOMPARE(NomeFile, nuovo);
    // The first run's bytes, kept for the comparisons below; a failed open gives an empty array,
    // which the next check rejects.
    const QByteArray primo = [&] { QFile f(nuovo); return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(); }();
    QVERIFY(!primo.isEmpty());

    // the program ends and starts again
    cleanup();
    init();
    sviluppa(7, 5);
    // Refuses the overwrite question: one question naming nuovo.qsf, and the file keeps its first
    // content.
    r->si = false;
    voce("menuSalva")->trigger();
    QCOMPARE(r->testi.size(), 1);
    QVERIFY2(r->testi[0].contains("nuovo.qsf"), qPrintable(r->testi[0]));
    {
        QFile f(nuovo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), primo);
    }
    r->si = true;
    // Accepting the question is the second message, and the file is replaced.
    voce("menuSalva")->trigger();
    QCOMPARE(r->testi.size(), 2);
    {
        QFile f(nuovo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() != primo);
    }
    // now saved to that very file: no more questions
    voce("menuSalva")->trigger();
    QCOMPARE(r->testi.size(), 2);

    // opened from it: the same
    rispondiFile(nuovo);
    voce("menuApri")->trigger();
    // 7 numbers in columns of 5: C(7,5) = 21.
    QCOMPARE(Sistema.NumeroColonne, 21);
    r->testi.clear();
    voce("menuSalva")->trigger();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QFile::remove(nuovo);
}

void TestApp::esportaImporta()
{
    sviluppa(12, 4);
    // 12 numbers in columns of 4: C(12,4) = 495.
    QCOMPARE(Sistema.NumeroColonne, 495);
    const std::vector<uint8_t> sviluppate = copiaColonne();

    const QString txt = percorso("dodici.txt");
    rispondiFile(txt);
    voce("menuEsportaColonne")->trigger();
    QVERIFY(QFile::exists(txt));
    // The export shows just one message, the confirmation.
    QCOMPARE(r->testi.size(), 1);   // "File ... ok"
    QVERIFY(w->isEnabled());

    voce("menuNuovo")->trigger();
    QCOMPARE(Sistema.NumeroColonne, 0);
    r->testi.clear();
    voce("menuImportaColonne")->trigger();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QCOMPARE(Sistema.NumeroColonne, 495);
    QCOMPARE(LunghezzaColonna, int16_t(4));
    QVERIFY(copiaColonne() == sviluppate);
    QCOMPARE(scelti().size(), 12);
    QCOMPARE(w->hsLenCol->value(), 4);
    QCOMPARE(w->StBar[0]->text(), QString("dodici.txt"));
    QCOMPARE(w->StBar[3]->text(), QString("FILE TXT"));
    verificaBloccato();

    // a damaged system file: one message, the current system untouched
    const QString rotto = percorso("rotto.qsf");
    {
        QFile f(rotto);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Bytes that do not make up a valid system.
        f.write("10eqf000005 questo non e' un sistema");
    }
    rispondiFile(rotto);
    const QString nome = NomeFile;
    r->testi.clear();
    voce("menuApri")->trigger();
    QCOMPARE(r->testi.size(), 1);
    QCOMPARE(Sistema.NumeroColonne, 495);
    QVERIFY(copiaColonne() == sviluppate);
    QCOMPARE(NomeFile, nome);
    QCOMPARE(scelti().size(), 12);
    verificaBloccato();
}

void TestApp::filtriDaiMenu()
{
    scegliPrimi(14);
    lunghezza(6);

    // AND: exactly 2 of 1..6
    quandoAppare<frmFiltri>([](frmFiltri* f) {
        trascina(f->labGriglia, {0, 1, 2, 3, 4, 5});
        trascina(f->lbPresenze, {2});
        QTest::mouseClick(f->optCond->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuColonnaFiltroAND")->trigger();
    // XOR: 14 in the column, or 13, not both
    quandoAppare<frmFiltri>([](frmFiltri* f) {
        trascina(f->labGriglia, {13});
        trascina(f->lbPresenze, {1});
        QTest::mouseClick(f->optCond->pulsante(0), Qt::LeftButton);
        // cmdNext1 moves on to the second XOR list.
        QTest::mouseClick(f->cmdNext1, Qt::LeftButton);
        trascina(f->labGriglia, {12});
        trascina(f->lbPresenze, {1});
        QTest::mouseClick(f->optCond->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuColonnaFiltroXOR")->trigger();
    QCOMPARE(nColonneFiltroAND, 1);
    QCOMPARE(nColonneFiltroXOR, 2);
    QVERIFY(voce("menuColonnaFiltroAND")->isChecked());
    QVERIFY(!voce("menuColonnaFiltroOR")->isChecked());
    QVERIFY(voce("menuColonnaFiltroXOR")->isChecked());

    calcola();

    // Counts by brute force over all C(14,6) = 3003 increasing columns of 1..14, keeping those
    // with exactly two numbers in 1..6 and exactly one of 13 and 14. Worked out: 15 pairs from
    // 1..6, times 2 choices of 13 or 14, times C(6,3) = 20 choices from 7..12, is 600.
    int attese = 0;
    std::array<int, 6> c{};
    for (c[0] = 1; c[0] <= 9; ++c[0])
     for (c[1] = c[0] + 1; c[1] <= 10; ++c[1])
      for (c[2] = c[1] + 1; c[2] <= 11; ++c[2])
       for (c[3] = c[2] + 1; c[3] <= 12; ++c[3])
        for (c[4] = c[3] + 1; c[4] <= 13; ++c[4])
         for (c[5] = c[4] + 1; c[5] <= 14; ++c[5]) {
            int bassi = 0;
            bool ha13 = false, ha14 = false;
            for (int x : c) {
                bassi += x <= 6;
                ha13 |= x == 13;
                ha14 |= x == 14;
            }
            if (bassi == 2 && ha13 != ha14)
                ++attese;
         }
    QCOMPARE(Sistema.NumeroColonne, attese);
    verificaBloccato();
    QVERIFY(voce("menuColonnaFiltroAND")->isChecked());
    QVERIFY(voce("menuColonnaFiltroXOR")->isChecked());
    const std::vector<uint8_t> filtrate = copiaColonne();

    // saved and opened back in the recalculation mode, the filters re-filter to the same columns
    const QString file = percorso("filtri.qsf");
    rispondiFile(file);
    voce("menuSalvaConNome")->trigger();
    voce("menuNuovo")->trigger();
    QVERIFY(!voce("menuColonnaFiltroAND")->isChecked());
    // Recalculation mode, so the opened system can be re-filtered.
    Impostazioni.RicalcoloAttivo = VERO;
    voce("menuApri")->trigger();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QCOMPARE(nColonneFiltroAND, 1);
    QCOMPARE(nColonneFiltroXOR, 2);
    QVERIFY(voce("menuColonnaFiltroAND")->isChecked());
    QVERIFY(!voce("menuColonnaFiltroOR")->isChecked());
    QVERIFY(voce("menuColonnaFiltroXOR")->isChecked());
    QVERIFY(copiaColonne() == filtrate);
    calcola(false);
    QVERIFY(copiaColonne() == filtrate);
    // the editor shows the lists as they were set
    quandoAppare<frmFiltri>([](frmFiltri* f) {
        QCOMPARE(f->lblTotFiltriON->text().toInt(), 2);
        f->close();
    });
    voce("menuColonnaFiltroXOR")->trigger();
    // numeri is indexed by the number: the first XOR list holds 14 and the second holds 13.
    QCOMPARE(colonneFiltroXOR[1].numeri[14], uint8_t(1));
    QCOMPARE(colonneFiltroXOR[2].numeri[13], uint8_t(1));
    QVERIFY(voce("menuColonnaFiltroXOR")->isChecked());

    // "Nuovo" clears the conditions and their check marks
    voce("menuNuovo")->trigger();
    QCOMPARE(nColonneFiltroAND, 0);
    QVERIFY(!voce("menuColonnaFiltroAND")->isChecked());
    QVERIFY(!voce("menuColonnaFiltroXOR")->isChecked());
}

void TestApp::condizioniDaiMenu()
{
    scegliPrimi(14);
    lunghezza(6);
    for (const char* nome : {"menuSomma", "menuFisse", "menuConsecutivi", "menuDistanzaNumeri", "menuRidotto",
                             "menuDistanzaMinima"})
        QVERIFY2(voce(nome)->isEnabled(), nome);

    quandoAppare<frmSomma>([](frmSomma* f) {
        // Highest sum of 6 numbers out of 1..14: 9 + 10 + 11 + 12 + 13 + 14 = 69.
        QCOMPARE(f->labMax->text(), QStringLiteral("69"));
        QTest::mouseClick(f->optCondSomma->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuSomma")->trigger();
    quandoAppare<frmFisse>([](frmFisse* f) {
        trascina(f->labGriglia, {1});
        QTest::mouseClick(f->optCondFisse->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuFisse")->trigger();
    quandoAppare<frmConsecutivi>([](frmConsecutivi* f) {
        QTest::mouseClick(f->optCond->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuConsecutivi")->trigger();
    quandoAppare<frmFiltriDistanzaNumeri>([](frmFiltriDistanzaNumeri* f) {
        QTest::mouseClick(f->optCond->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuDistanzaNumeri")->trigger();
    for (const char* nome : {"menuSomma", "menuFisse", "menuConsecutivi", "menuDistanzaNumeri"})
        QVERIFY2(voce(nome)->isChecked(), nome);
    QCOMPARE(Condizioni.nFisse, uint8_t(1));

    // the reductions exclude each other: both check marks follow
    quandoAppare<frmRidotto>([](frmRidotto* f) {
        QTest::mouseClick(f->optCondizione->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuRidotto")->trigger();
    QVERIFY(voce("menuRidotto")->isChecked());
    quandoAppare<frmDistanzaMinima>([](frmDistanzaMinima* f) {
        QTest::mouseClick(f->optCond->pulsante(0), Qt::LeftButton);
        f->close();
    });
    voce("menuDistanzaMinima")->trigger();
    // Turning on the minimum distance while the reduction is on shows message 0005 once, and the
    // reduction is turned off.
    QCOMPARE(r->testi, QStringList{GetText(QStringLiteral("0005"))});
    QVERIFY(!voce("menuRidotto")->isChecked());
    QVERIFY(voce("menuDistanzaMinima")->isChecked());
    r->testi.clear();
}

void TestApp::spoglioDalMenu()
{
    // 1..12 in columns of 4: 495 columns
    sviluppa(12, 4);
    QCOMPARE(Sistema.NumeroColonne, 495);

    voce("menuSpoglio")->trigger();
    frmSpoglio* s = frmSpoglio::Istanza();
    QVERIFY(s);
    QVERIFY(s->isVisible());
    QCOMPARE(s->meDa->text(), QString("1"));
    QCOMPARE(s->meA->text(), QString("495"));
    // the draw holds 1..5 and 21..35: hits are the column's numbers among 1..5
    const int estratti[20] = {1, 2, 3, 4, 5, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    for (int i = 0; i < 20; ++i) {
        s->meSpoglio[i]->clear();
        QTest::keyClicks(s->meSpoglio[i], QString::number(estratti[i]));
    }
    s->cmdSpoglio->click();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    // 4 hits: C(5,4) columns; 3 hits: C(5,3) * 7
    QCOMPARE(s->labVincite[4]->text(), QString("5"));
    QCOMPARE(s->labVincite[3]->text(), QString("70"));
    QCOMPARE(righe(s->listVin[4]).first(), QString("C. 1"));
    QCOMPARE(s->lblMaxPunti->text(), QString(" 4"));
    QCOMPARE(s->labTot->text(), QString("1.360,00"));

    // the stake chosen on the main window: 1,50
    QTest::mouseClick(w->optImporto[1], Qt::LeftButton);
    s->cmdSpoglio->click();
    // At a stake of 1,50 the winnings are one and a half times those at 1,00: 1.360,00 becomes
    // 2.040,00.
    QCOMPARE(s->labTot->text(), QString("2.040,00"));

    // and the play type: Numero ORO
    QTest::mouseClick(w->optTipoGiocata[1], Qt::LeftButton);
    // The second play-type button sets TipoGiocata to 2.
    QCOMPARE(TipoGiocata, uint8_t(2));
    s->meNumORO->clear();
    QTest::keyClicks(s->meNumORO, "1");
    s->cmdSpoglio->click();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QCOMPARE(s->labVincite[4]->text(), QString("5"));

    // the open window follows the system: a new one of 3 columns of 10
    const QString txt = percorso("tre.txt");
    {
        QFile f(txt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Against the draw 1..5 and 21..35, column 1 (1..10) has 5 hits, column 2 (1..5 and
        // 21..25) has 10 and column 3 (40..49) has none.
        f.write("1 2 3 4 5 6 7 8 9 10\r\n1 2 3 4 5 21 22 23 24 25\r\n40 41 42 43 44 45 46 47 48 49\r\n");
    }
    rispondiFile(txt);
    voce("menuImportaColonne")->trigger();
    QCOMPARE(Sistema.NumeroColonne, 3);
    QCOMPARE(s->meA->text(), QString("3"));
    s->cmdSpoglio->click();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QCOMPARE(righe(s->listVin[10]), QStringList{"C. 2"});
    QCOMPARE(righe(s->listVin[5]), QStringList{"C. 1"});
    QCOMPARE(righe(s->listVin[0]), QStringList{"C. 3"});
}

void TestApp::archivioDalMenu()
{
    QVERIFY(scriviByte(FileArchivio, record(estrazione("10/03/2024", 60, 1)) + record(estrazione("11/03/2024", 61, 31))));
    CaricaFinestreNascoste();
    frmUpdate* u = frmUpdate::Istanza();
    QVERIFY(u && !u->isVisible());
    voce("menuArchivioEstrazioni")->trigger();
    QVERIFY(u->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(u));

    // no system: the newest draw becomes the forecast
    QTableView* vista = u->flexGrid->vista();
    const QPoint riga0 = vista->visualRect(vista->model()->index(0, 0)).center();
    // A single click leaves the forecast empty; only the double click fills it.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, riga0);
    QVERIFY(scelti().isEmpty());
    QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, riga0);
    QList<int> attesi;
    for (int n = 31; n <= 50; ++n)
        attesi << n;
    // The test expects the 20 numbers of the newest draw, 31..50.
    QCOMPARE(scelti(), attesi);
    QCOMPARE(r->testi.size(), 1);
    QVERIFY(r->testi[0].endsWith("11/03/2024 " + GetText("0051")));

    // With InChiusura set, closing the window unloads it, as the check of Istanza below expects.
    InChiusura = VERO;
    u->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InChiusura = FALSO;
    QVERIFY(!frmUpdate::Istanza());
}

// Choosing the command of a window left minimised brings it back restored
// and in front: without a taskbar an iconic window is out of reach.
void TestApp::finestreRiaperteDalComando()
{
    sviluppa(12, 4);
    QVERIFY(scriviByte(FileArchivio, record(estrazione("10/03/2024", 60, 1)) + record(estrazione("11/03/2024", 61, 31))));
    CaricaFinestreNascoste();
    struct Caso {
        const char* comando;
        std::function<QWidget*()> finestra;
    };
    const Caso casi[] = {
        {"menuArchivioEstrazioni", [] { return frmUpdate::Istanza(); }},
        {"cmdArchivio", [] { return frmUpdate::Istanza(); }},
        {"menuStatistiche", [] { return frmStatistiche::Istanza(); }},
        {"menuSpoglio", [] { return frmSpoglio::Istanza(); }},
        {"menuSpoglioEstrazioni", [] { return frmSpoglioEstrazioni::Istanza(); }},
        {"menuVerificaSistema", [] { return frmVerificaSistemi::Istanza(); }},
        {"menuUltimate", [] { return frmUltimate::Istanza(); }},
    };
    // The command is a menu action or, when no action has that name, a push button such as
    // cmdArchivio.
    auto scegli = [this](const char* comando) {
        if (QAction* a = voce(comando))
            a->trigger();
        else
            w->findChild<QPushButton*>(QLatin1String(comando))->click();
    };
    QList<QPointer<QWidget>> aperte;
    // closed however the test ends: the next tests start without them
    const auto chiudi = qScopeGuard([&aperte] {
        InChiusura = VERO;
        for (const QPointer<QWidget>& f : aperte)
            if (f)
                f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InChiusura = FALSO;
        Archivio = ArchivioEstrazioni();
    });
    for (const Caso& c : casi) {
        scegli(c.comando);
        QWidget* f = c.finestra();
        QVERIFY2(f && f->isVisible(), c.comando);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        aperte << f;
        // The window is minimised and the main window made active, then the same command must
        // bring back the same instance, restored and active; QTRY waits for the window manager.
        f->showMinimized();
        QTRY_VERIFY2(f->isMinimized(), c.comando);
        w->activateWindow();
        QTRY_VERIFY2(w->isActiveWindow(), c.comando);

        scegli(c.comando);
        QCOMPARE(c.finestra(), f);
        QVERIFY2(!f->isMinimized(), c.comando);
        QVERIFY2(f->isVisible(), c.comando);
        QTRY_VERIFY2(f->isActiveWindow(), c.comando);
    }
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
}

// The statistics are loaded hidden at start, open from the menu, and their
// ranking fills the forecast from the popup.
void TestApp::statisticheEPopup()
{
    QVERIFY(scriviByte(FileArchivio, record(estrazione("10/03/2024", 60, 1)) + record(estrazione("11/03/2024", 61, 11))));
    CaricaFinestreNascoste();
    frmStatistiche* s = frmStatistiche::Istanza();
    QVERIFY(s && !s->isVisible());
    voce("menuStatistiche")->trigger();
    QVERIFY(s->isVisible());

    QList<int> attesi;
    for (int n = 11; n <= 20; ++n)
        attesi << n;
    // Ten numbers, 11..20, for the forecast.
    voce("mnu10piuFrequenti")->trigger();   // 11..20 were drawn twice
    QCOMPARE(scelti(), attesi);
    for (int n = 21; n <= 30; ++n)
        attesi << n;
    // The last draw adds 21..30, which makes a forecast of 20, shown as "[20]".
    voce("mnuUltimaEstrazione")->trigger();
    QCOMPARE(scelti(), attesi);
    QVERIFY(w->labnumeri->text().endsWith("[20]"));
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));

    InChiusura = VERO;
    s->close();
    frmUpdate::Istanza()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InChiusura = FALSO;
    QVERIFY(!frmStatistiche::Istanza());
}

void TestApp::importFiltriEUltimate()
{
    // the five-minute archive loaded in the archive window
    QVERIFY(scriviByte(FileArchivio5min, record(estrazione("10/03/2024", 1, 1)) + record(estrazione("10/03/2024", 2, 21))
                                             + record(estrazione("11/03/2024", 1, 41))));
    CaricaFinestreNascoste();
    frmUpdate* u = frmUpdate::Istanza();
    // Switching to the five-minute archive loads its three records.
    u->OptArchivio_Click(ARCHIVIO_5MIN);
    QCOMPARE(Archivio.conta(), 3);

    // the filter editor's import button fills the OR list from the whole archive
    scegliPrimi(10);
    lunghezza(5);
    quandoAppare<frmFiltri>([](frmFiltri* f) {
        QVERIFY(f->cmdLoadFiltri->isEnabled());
        // Waited for inside the outer callback, because the import dialog opens from within the
        // filter editor's own modal loop.
        quandoAppare<frmImportFiltri>([](frmImportFiltri* i) {
            QCOMPARE(i->TipoFiltro, 1);
            i->cmdProcess->click();
        });
        f->cmdLoadFiltri->click();
        QCOMPARE(f->lblTotFiltriON->text().toInt(), 3);
        f->close();
    });
    voce("menuColonnaFiltroOR")->trigger();
    QCOMPARE(nColonneFiltroOR, 3);
    // The third OR list holds 41.
    QCOMPARE(colonneFiltroOR[3].numeri[41], uint8_t(1));
    QVERIFY(voce("menuColonnaFiltroOR")->isChecked());

    // the analysis' download: the archive window shows the new five-minute draws
    QVERIFY(voce("menuUltimate")->isEnabled());
    voce("menuUltimate")->trigger();
    frmUltimate* ult = frmUltimate::Istanza();
    QVERIFY(ult && ult->isVisible());
    // The download is replaced by a function that writes one line, so the archive then holds that
    // single draw.
    ult->scaricatore = [](const QString&, const QString& destinazione, QString*, bool*) {
        return scriviByte(destinazione, riga(estrazione("12/03/2024", 5, 61)) + "\r\n");
    };
    ult->cmdUpdate->click();
    QCOMPARE(Archivio.conta(), 1);
    QCOMPARE(Archivio[1].testoData(), QString("12/03/2024"));
    ult->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    InChiusura = VERO;
    u->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    InChiusura = FALSO;
}

void TestApp::stampaSchedineInPdf()
{
    sviluppa(12, 4);
    QCOMPARE(Sistema.NumeroColonne, 495);

    voce("menuSchedine")->trigger();
    auto* f = finestra<frmStampa>();
    QVERIFY(f);
    // The main window stays disabled while the playslip window is open.
    QVERIFY(!w->isEnabled());
    auto* da = f->findChild<QLineEdit*>("meDa");
    auto* a = f->findChild<QLineEdit*>("meA");
    da->setText("3");
    a->setText("4");
    const QString pdf = percorso("schede.pdf");
    rispondiFile(pdf);
    f->findChild<QPushButton*>("cmdStampa")->click();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QVERIFY(QFile::exists(pdf));
    QFile letto(pdf);
    QVERIFY(letto.open(QIODevice::ReadOnly));
    // Columns 3 to 4 give two pages in the PDF.
    QCOMPARE(letto.readAll().count("/Type /Page\n") + 0, 2);   // one playslip per column
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The playslip window deletes itself on close, and it re-enables the main window.
    QVERIFY(!finestra<frmStampa>());
    QVERIFY(w->isEnabled());
}

// A language chosen in the settings window translates the main window, whose
// counters, grid and status bar keep showing the system.
void TestApp::tabulatoDalPulsante()
{
    sviluppa(12, 4);
    const auto pronostico = Sistema.pronostico;
    const QString pdf = percorso("tabulato.pdf");
    rispondiFile(pdf);
    bool aperta = false;
    // The flag proves the dialog appeared; accept closes it, so the button's modal call returns.
    quandoAppare<frmTabulato>([&](frmTabulato* t) {
        aperta = true;
        t->cmdStampa->click();
        t->accept();
    });
    w->cmdTabulato->click();
    QVERIFY(aperta);
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    QFile letto(pdf);
    QVERIFY(letto.open(QIODevice::ReadOnly));
    // 495 columns: 25 blocks, three on the first page and five on each later one
    QCOMPARE(letto.readAll().count("/Type /Page\n") + 0, 6);
    // The listing leaves the forecast unchanged.
    QCOMPARE(Sistema.pronostico, pronostico);
}

void TestApp::linguaScelta()
{
    QFile lingua(CartellaDati + "/ENGLISH.lng");
    QVERIFY(lingua.open(QIODevice::WriteOnly));
    // An English language file with a few strings; it is removed right after the settings window
    // closes.
    lingua.write("[Strings]\r\n0042=Numbers in play\r\n[frmMAIN]\r\nlabnumeri.Caption=Numbers in play [00]\r\n"
                 "lblIntegrale.Caption=0\r\nlbLenCol.Caption=10\r\ngrnum(0).Caption=0\r\n"
                 "StBar.Panels(2).Text=Columns\r\nframeLenCol.Caption=Column length\r\n");
    lingua.close();
    scegliPrimi(20);
    lunghezza(8);
    const QString stato = w->StBar[1]->text();
    quandoAppare<frmImpostazioni>([](frmImpostazioni* d) {
        d->cmbLingua->setCurrentIndex(d->cmbLingua->findText("ENGLISH"));
        d->cmdSalva->click();
    });
    voce("menuImpostazioni")->trigger();
    QFile::remove(lingua.fileName());
    const QString linguaScelta = LinguaAttiva;
    // The chosen language is kept for the check and then reset, so later tests run in Italian.
    LinguaAttiva = QStringLiteral("ITALIANO");
    QCOMPARE(linguaScelta, QString("ENGLISH"));
    QCOMPARE(w->frameLenCol->title(), QString("Column length"));
    QCOMPARE(w->labnumeri->text(), QString("Numbers in play [20]"));
    // C(20,8) = 125970, still in Italian grouping.
    QCOMPARE(w->lblIntegrale->text(), QString("125.970"));
    QCOMPARE(w->lbLenCol->text(), QString("8"));
    // The translation's caption "0" does not replace the grid's number captions.
    QCOMPARE(w->grnum->caption(0), QString("01"));
    QCOMPARE(w->StBar[1]->text(), stato);
}

void TestApp::sviluppoInterrotto()
{
    // 25 numbers in columns of 10 would give C(25,10) = 3268760 columns; Escape stops the
    // development before then.
    scegliPrimi(25);
    lunghezza(10);
    bool principaleAttivo = true;
    quandoAppare<frmCalcolo>([this, &principaleAttivo](frmCalcolo* c) {
        principaleAttivo = w->isEnabled();
        QTest::keyClick(c, Qt::Key_Escape);
    });
    QTest::mouseClick(w->cmdCalcolo, Qt::LeftButton);
    // The main window was disabled while the development ran, and it is enabled again afterwards.
    QVERIFY(!principaleAttivo);
    QVERIFY(w->isEnabled());
    QCOMPARE(r->testi.size(), 2);   // the stop question, then the duration
    QVERIFY(Sistema.NumeroColonne > 0);
    QVERIFY(Sistema.NumeroColonne < 3268760);
    // An interrupted development ends its description with " - ***".
    QVERIFY(Sistema.DescrizioneSistema.endsWith(" - ***"));
    QCOMPARE(w->StBar[1]->text(), QLocale().toString(Sistema.NumeroColonne));
    verificaBloccato();
}

void TestApp::spoglioEstrazioniDalMenu()
{
    // nothing while the system has no columns
    voce("menuSpoglioEstrazioni")->trigger();
    QVERIFY(!frmSpoglioEstrazioni::Istanza());

    sviluppa(12, 4);
    Estrazione e;
    const char data[] = "05/03/2021";
    // Copies the ten characters of the date, with no terminator.
    std::copy(data, data + 10, e.Data.begin());
    const int estratti[20] = {1, 2, 3, 4, 5, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35};
    // Numeri is filled from index 1.
    for (int i = 0; i < 20; ++i)
        e.Numeri[static_cast<size_t>(i + 1)] = static_cast<uint8_t>(estratti[i]);
    Archivio = ArchivioEstrazioni({e});
    voce("menuSpoglioEstrazioni")->trigger();
    frmSpoglioEstrazioni* f = frmSpoglioEstrazioni::Istanza();
    QVERIFY(f);
    QVERIFY(f->isVisible());
    QCOMPARE(f->caselle.cmbDal->currentText(), QString("05/03/2021"));
    f->cmdSpoglioEstrazioni->click();
    QVERIFY2(r->testi.isEmpty(), qPrintable(r->testi.join('\n')));
    // the same prizes as the single-draw check of this draw
    QCOMPARE(f->lblNumEstr->text(), QString("1"));
    QCOMPARE(f->lblTotVinto->text(), QString("1.360,00"));
    // 495 columns at 1,00 each make 495,00 played.
    QCOMPARE(f->lblTotGiocato->text(), QString("495,00"));

    // a new archive reaches its date lists through the archive window's hook
    const char altra[] = "06/03/2021";
    std::copy(altra, altra + 10, e.Data.begin());
    Archivio = ArchivioEstrazioni({Archivio[1], e});
    // The hook brings the new archive's dates into the open window.
    AgganciArchivio::AggiornaFinestre();
    QCOMPARE(f->caselle.cmbAl->currentText(), QString("06/03/2021"));

    // closing only hides it; the program's end unloads it
    f->close();
    QCOMPARE(frmSpoglioEstrazioni::Istanza(), f);
    InChiusura = VERO;
    f->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmSpoglioEstrazioni::Istanza());
    InChiusura = FALSO;
    Archivio = ArchivioEstrazioni();
}

void TestApp::chiusura()
{
    sviluppa(12, 4);
    voce("menuSpoglio")->trigger();
    QVERIFY(frmSpoglio::Istanza());
    r->si = false;
    // Refusing the closing question keeps the main window open, with one question asked and the
    // check window still loaded.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(r->testi.size(), 1);
    QVERIFY(frmSpoglio::Istanza());

    r->si = true;
    // Accepting it closes the main window, and the deferred deletes then remove the check window.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!frmSpoglio::Istanza());
}

QTEST_MAIN(TestApp)
#include "test_app.moc"
