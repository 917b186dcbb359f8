/*
 * Opens the program's windows and message boxes on a real screen and checks that each shows its
 * whole title and fits in the screen's available area, and that a written file goes to the system
 * viewer or is named in a message. A QTimer firing every 5 ms runs inside the modal event loop of
 * the window under test: it finds the window, measures it and rejects it so the opening call
 * returns. Modeless windows are looked up after the call and deleted. StatoProva sets up and
 * restores the globals and hooks the windows read, and automatic No answers keep questions from
 * starting work.
 */
#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QtTest>
#include <functional>

#include "AiutoArchivio.h"
#include "Applicazione.h"
#include "ArchivioEstrazioni.h"
#include "AvvisiFinestra.h"
#include "CartellaProva.h"
#include "Corpo.h"
#include "Domande.h"
#include "ElencoMatrici.h"
#include "Finestre.h"
#include "InfoProgramma.h"
#include "MatriciProva.h"
#include "frmAbout.h"
#include "frmCalcolo.h"
#include "frmConsecutivi.h"
#include "frmDistanzaMinima.h"
#include "frmFiltri.h"
#include "frmFiltriDistanzaNumeri.h"
#include "frmFisse.h"
#include "frmImportFiltri.h"
#include "frmImpostazioni.h"
#include "frmMatr.h"
#include "frmNewVersion.h"
#include "frmPari.h"
#include "frmRidotto.h"
#include "frmSomma.h"
#include "frmSpoglio.h"
#include "frmSpoglioEstrazioni.h"
#include "frmStampa.h"
#include "frmStatistiche.h"
#include "frmTabulato.h"
#include "frmTaratura10rErive.h"
#include "frmUltimate.h"
#include "frmUpdate.h"
#include "frmVerificaSistemi.h"
#include "frmVisualizza.h"

namespace {

// What a title bar needs for the whole title: the title in bold beside the
// window icon and three buttons of 32 px.
int larghezzaTitolo(const QString& titolo)
{
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    // 128 is four slots of 32 px: the icon and the three buttons.
    return QFontMetrics(grassetto).horizontalAdvance(titolo) + 128;
}

// What a window showed of itself.
struct Misura {
    QString titolo;
    int larghezza = 0;
    QRect cornice;
    QRect area;
};

Misura misura(const QWidget* w)
{
    // The available area comes from the widget's own screen, the one the window is checked
    // against.
    return {w->windowTitle(), w->width(), w->frameGeometry(), w->screen()->availableGeometry()};
}

// Wide enough for the title, or as wide as the screen lets it be, and on it.
void verificaLarghezza(const Misura& m)
{
    // A title wider than the screen, such as 300 W characters, only needs the screen width less 16
    // px.
    const int attesa = std::min(larghezzaTitolo(m.titolo), m.area.width() - 16);
    QVERIFY2(m.larghezza >= attesa, qPrintable(QStringLiteral("%1 < %2").arg(m.larghezza).arg(attesa)));
    // The frame, with border and title bar, must lie inside the available area.
    QVERIFY2(m.area.contains(m.cornice),
             qPrintable(QStringLiteral("%1 + %2").arg(m.cornice.x()).arg(m.cornice.width())));
}

// Opens a window as the program does; a modal one returns when it is closed.
using ApriFinestra = std::function<void()>;

// What the windows find when they open: a data folder of their own, a
// forecast of four numbers for columns of three, two evening draws, and
// every message or question answered No, so that nothing starts.
class StatoProva {
public:
    // The column length is saved first so the destructor can put back whatever earlier tests had
    // set.
    StatoProva() : m_lunghezza(LunghezzaColonna)
    {
        // Every question answers No and no printer is listed, so no window starts work when it
        // opens.
        Domande::impostaRispostaAutomatica([](const QString&, const QString&, Domande::Icona) { return false; });
        frmImpostazioni::impostaStampanti([] { return QStringList(); });
        AzzeraSistema(false);
        LunghezzaColonna = 3;
        CancellaPronosticoStato();
        for (int n : {1, 5, 9, 12})
            ScegliNumeroGriglia(n);
        AggiornaNumeriDaGriglia();
        TipoArchivio = ARCHIVIO_SERALE;
        Archivio = ArchivioEstrazioni({estrazione("10/03/2024", 60, 1), estrazione("11/03/2024", 61, 21)});
    }
    ~StatoProva()
    {
        // Undone in reverse: the matrices and the archive are emptied, the system and the forecast
        // cleared, and the length and the hooks restored.
        ElencoMatrici.clear();
        Archivio = ArchivioEstrazioni();
        AzzeraSistema(false);
        CancellaPronosticoStato();
        LunghezzaColonna = m_lunghezza;
        frmImpostazioni::impostaStampanti({});
        Domande::impostaRispostaAutomatica({});
    }

private:
    // Built before the constructor body runs and removed after the destructor body, so the data
    // folder outlives every window of the test.
    CartellaProva m_cartella;
    int16_t m_lunghezza;
};

// The four columns of the forecast, for the windows that show a system.
void sistemaDiProva()
{
    // All four ways to take three of the forecast numbers 1, 5, 9 and 12.
    const uint8_t colonne[4][3] = {{1, 5, 9}, {1, 5, 12}, {1, 9, 12}, {5, 9, 12}};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k)
            Colonne(i + 1, k + 1) = colonne[i][k];
    Sistema.NumeroColonne = 4;
}

// The apply of a matrix with one fixed number, up to its question.
void chiediNumeroFisso()
{
    // A matrix with one fixed number is written into the matrices folder, and CaricaElencoMatrici
    // then lists it for the matrix window.
    QFile f(CartellaMatrici() + "fissa.mvor");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(BytesMatrice({.F = 1}, {{1, 2, 4}, {2, 3, 4}}));
    f.close();
    CaricaElencoMatrici(4);
    const auto ordina = frmMatr::ordinaPronostico;
    // The sorting step is replaced by a no-op so the apply reaches its question about the fixed
    // number directly; the original is restored afterwards.
    frmMatr::ordinaPronostico = [](QWidget*) {};
    {
        frmMatr w;
        w.modoAdatta();
        // Row 1 comes after the text matrix that the apply always lists.
        w.flVOR->setCurrentRow(1);
        w.show();
        // The click blocks in the question's dialog until the test's timer rejects it.
        w.cmdAdatta->click();
    }
    frmMatr::ordinaPronostico = ordina;
    ElencoMatrici.clear();
}

// Shown and drawn on the screen, as the user sees it.
bool aperta(const QWidget* w)
{
    // Being visible is not enough: the window must also have a native window that the system has
    // exposed.
    return w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed();
}

QWidget* finestraAperta(const QString& classe)
{
    // Returns the first visible top-level widget whose class name matches, or null.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && classe == QLatin1String(w->metaObject()->className()))
            return w;
    return nullptr;
}

}

// Lets the std::function type serve as a column of QTest data.
Q_DECLARE_METATYPE(ApriFinestra)

class TestFinestre : public QObject {
    Q_OBJECT

private slots:
    // A window larger than the screen shrinks so that its frame fits too;
    // one that already fits keeps its size.
    void adattaAlloSchermo()
    {
        QWidget grande;
        const QSize area = grande.screen()->availableGeometry().size();
        grande.resize(area.width() + 200, area.height() + 100);
        // The window must come out smaller than the area on both sides, to leave room for the
        // frame, yet no more than 60 px shorter.
        AdattaAlloSchermo(&grande);
        QVERIFY(grande.width() < area.width());
        QVERIFY(grande.height() < area.height());
        QVERIFY(grande.height() >= area.height() - 60);

        QWidget piccola;
        piccola.resize(area.width() / 2, area.height() / 2);
        AdattaAlloSchermo(&piccola);
        QCOMPARE(piccola.size(), QSize(area.width() / 2, area.height() / 2));
    }

    // A placed window widened past the right edge slides back inside the
    // screen; one never placed is left where the window manager puts it.
    void adattaAlloSchermoRiportaDentro()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget larga;
        larga.resize(area.width() / 2, 200);
        // Placed so that a quarter of its width is already past the right edge, then widened
        // further.
        larga.move(area.right() - area.width() / 4, area.top() + 10);
        larga.show();
        QVERIFY(QTest::qWaitForWindowExposed(&larga));
        larga.resize(area.width() * 3 / 4, 200);
        AdattaAlloSchermo(&larga);
        QVERIFY2(area.contains(larga.frameGeometry()),
                 qPrintable(QStringLiteral("%1 + %2").arg(larga.frameGeometry().x()).arg(larga.frameGeometry().width())));
        // It slides back instead of shrinking, so the widened width stays.
        QCOMPARE(larga.width(), area.width() * 3 / 4);

        QWidget libera;
        libera.resize(area.width() / 2, 200);
        AdattaAlloSchermo(&libera);
        // No move is made, so WA_Moved stays unset.
        QVERIFY(!libera.testAttribute(Qt::WA_Moved));
    }

    // Short boxes still show the whole title: the box of a short text is
    // as narrow as its text otherwise, and the title bar cuts the title.
    void scatoleLargheQuantoIlTitolo_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<bool>("domanda");
        const QString programma = Applicazione::titolo();
        QTest::newRow("stampante") << "Printer not found" << programma << false;
        QTest::newRow("lingua") << "Select Language" << programma << false;
        QTest::newRow("durata dello sviluppo") << "0 Days 00:00:00" << programma << false;
        // titled with the main window's caption
        QTest::newRow("uscita") << "Vuoi uscire dal programma?"
                                << programma + " - Ver. " + Applicazione::versione() + " - " + EtichettaEdizione() << true;
    }
    void scatoleLargheQuantoIlTitolo()
    {
        QFETCH(QString, testo);
        QFETCH(QString, titolo);
        QFETCH(bool, domanda);
        QWidget padre;
        padre.resize(600, 400);
        padre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&padre));
        Misura vista;
        QTimer attesa;
        // The box blocks the call that opens it, so it is polled from inside its own event loop;
        // once it is shown it is measured and rejected, and the call returns.
        connect(&attesa, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            attesa.stop();
            vista = misura(box);
            box->reject();
        });
        attesa.start(5);
        if (domanda)
            Domande::SiNo(&padre, testo, titolo);
        else
            Domande::Messaggio(&padre, testo, titolo, Domande::Icona::Critica);
        // A measured title proves the box was seen; an empty Misura would fail here.
        QCOMPARE(vista.titolo, titolo);
        verificaLarghezza(vista);
    }

    // A progress window leaves its whole title in the title bar too, within
    // the screen however long the title.
    void progressoLargoQuantoIlTitolo_data()
    {
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<bool>("file");
        QTest::newRow("lettura di un file") << Applicazione::titolo() << true;
        QTest::newRow("titolo più largo dello schermo") << QString(300, u'W') << true;
        QTest::newRow("sviluppo") << QString() << false;
    }
    void progressoLargoQuantoIlTitolo()
    {
        QFETCH(QString, titolo);
        QFETCH(bool, file);
        // The calculation window takes no title from the row and is checked as it opens.
        if (!file) {
            frmCalcolo calcolo;
            QVERIFY(QTest::qWaitForWindowExposed(&calcolo));
            verificaLarghezza(misura(&calcolo));
            return;
        }
        const QString nome = QCoreApplication::applicationName();
        // The progress window takes its title from the application name, so the row's title is put
        // there and the old name restored afterwards.
        QCoreApplication::setApplicationName(titolo);
        Misura vista;
        {
            AvvisiFinestra avvisi(nullptr);
            avvisi.impostaTesto(QStringLiteral("Lettura archivio..."));
            avvisi.attesa(true);
            QTest::qWait(750);   // the progress window shows only for work that lasts
            avvisi.avanzamento(40);
            QProgressDialog* progresso = nullptr;
            // The progress window is found by object name among the visible top-level widgets.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("frmAttesaFile") && w->isVisible())
                    progresso = qobject_cast<QProgressDialog*>(w);
            QVERIFY(progresso);
            QVERIFY(QTest::qWaitForWindowExposed(progresso));
            vista = misura(progresso);
        }
        QCoreApplication::setApplicationName(nome);
        QCOMPARE(vista.titolo, titolo);
        verificaLarghezza(vista);
    }

    // Every window that opens with a title of its own shows the whole title
    // too, and those sized to their content most need it.
    void finestreLargheQuantoIlTitolo_data()
    {
        QTest::addColumn<ApriFinestra>("apri");
        // classe is the class name the timer or the lookup matches, and titolo is the exact title,
        // leading spaces included.
        QTest::addColumn<QString>("classe");
        QTest::addColumn<QString>("titolo");
        QTest::newRow("informazioni") << ApriFinestra([] { frmAbout().exec(); }) << "frmAbout"
                                      << "Info " + Applicazione::titolo();
        QTest::newRow("nuova versione") << ApriFinestra([] { frmNewVersion().exec(); }) << "frmNewVersion"
                                        << "Nuova Versione Disponibile!!";
        QTest::newRow("numero fisso della matrice") << ApriFinestra(chiediNumeroFisso) << "QInputDialog"
                                                    << "Numeri fissi della matrice";
        // conditions and reductions
        QTest::newRow("somma") << ApriFinestra([] { frmSomma::apri(nullptr); }) << "frmSomma" << "  Somma";
        QTest::newRow("pari e dispari") << ApriFinestra([] { frmPari::apri(nullptr); }) << "frmPari"
                                        << "Pari e Dispari";
        QTest::newRow("fisse") << ApriFinestra([] { frmFisse::apri(nullptr); }) << "frmFisse" << " Fisse";
        QTest::newRow("consecutivi") << ApriFinestra([] { frmConsecutivi::apri(nullptr); }) << "frmConsecutivi"
                                     << "Numeri Consecutivi";
        QTest::newRow("distanza numeri") << ApriFinestra([] { frmFiltriDistanzaNumeri::apri(nullptr); })
                                         << "frmFiltriDistanzaNumeri" << "Distanza Numeri";
        QTest::newRow("ridotto a garanzia") << ApriFinestra([] { frmRidotto::apri(nullptr); }) << "frmRidotto"
                                            << "Ridotto a Garanzia";
        QTest::newRow("ridotto distanza minima") << ApriFinestra([] { frmDistanzaMinima::apri(nullptr); })
                                                 << "frmDistanzaMinima" << " Ridotto Distanza Minima";
        // One row for each filter type, 0 to 2, with the type's name in the title.
        const char* tipi[] = {"AND", "OR", "XOR"};
        for (int tipo = 0; tipo < 3; ++tipo)
            QTest::addRow("colonne filtro %s", tipi[tipo])
                << ApriFinestra([tipo] { frmFiltri::apri(nullptr, tipo); }) << "frmFiltri"
                << QStringLiteral(" Colonne Filtro - ") + tipi[tipo];
        QTest::newRow("importa colonne filtro") << ApriFinestra([] { frmImportFiltri::apri(nullptr, 0); })
                                                << "frmImportFiltri" << "Importa Colonne Filtro";
        // matrices
        QTest::newRow("ordine pronostico") << ApriFinestra([] { frmMatr::ordinaPronostico(nullptr); })
                                           << "frmOrdinaPronostico" << "Ordine Pronostico";
        QTest::newRow("elenco matrici") << ApriFinestra([] { frmMatr::apriElenco(nullptr); }) << "frmMatr"
                                        << "Elenco matrici (0)";
        // the apply always lists the user's text matrix
        QTest::newRow("adatta matrice") << ApriFinestra([] { frmMatr::apriAdatta(nullptr); }) << "frmMatr"
                                        << "Elenco matrici (1)";
        // settings, system, printing
        QTest::newRow("impostazioni") << ApriFinestra([] { frmImpostazioni().exec(); }) << "frmImpostazioni"
                                      << "Impostazioni";
        QTest::newRow("visualizza") << ApriFinestra([] {
            sistemaDiProva();
            frmVisualizza().exec();
        }) << "frmVisualizza" << " Visualizza";
        QTest::newRow("tabulato") << ApriFinestra([] {
            sistemaDiProva();
            frmTabulato().exec();
        }) << "frmTabulato" << "Stampa Tabulato";
        QTest::newRow("schedine") << ApriFinestra([] {
            sistemaDiProva();
            frmStampa::apri(nullptr);
        }) << "frmStampa" << "Stampa Schedine";
        QTest::newRow("taratura") << ApriFinestra([] { frmTaratura10rErive::apri(nullptr, QString()); })
                                  << "frmTaratura10rErive" << "Taratura Scheda 10rErive";
        // draws
        QTest::newRow("archivio estrazioni") << ApriFinestra([] { frmUpdate::Mostra(); }) << "frmUpdate"
                                             << " Archivio Estrazioni";
        QTest::newRow("statistiche") << ApriFinestra([] { frmStatistiche::Mostra(); }) << "frmStatistiche"
                                     << "Statistiche Archivio Estrazioni";
        QTest::newRow("spoglio") << ApriFinestra([] {
            sistemaDiProva();
            frmSpoglio::Mostra();
        }) << "frmSpoglio" << "Spoglio";
        QTest::newRow("spoglio estrazioni") << ApriFinestra([] {
            sistemaDiProva();
            frmSpoglioEstrazioni::Mostra();
        }) << "frmSpoglioEstrazioni" << "Spoglio Estrazioni";
        QTest::newRow("verifica sistemi") << ApriFinestra([] { frmVerificaSistemi::Mostra(); })
                                          << "frmVerificaSistemi" << "Verifica Sistemi";
        QTest::newRow("ultimate") << ApriFinestra([] { frmUltimate::Mostra(); }) << "frmUltimate"
                                  << "Ultimate 5 minuti";
    }
    void finestreLargheQuantoIlTitolo()
    {
        QFETCH(ApriFinestra, apri);
        QFETCH(QString, classe);
        QFETCH(QString, titolo);
        // Built per row, so each window opens over the same state and its changes are undone
        // before the next row.
        StatoProva stato;
        Misura vista;
        bool misurata = false;
        QTimer attesa;
        connect(&attesa, &QTimer::timeout, [&] {
            // a question opens over the modal window that asks it
            auto* finestra = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // Only a dialog of the expected class counts; for chiediNumeroFisso that is the input
            // dialog above the matrix window.
            if (!finestra || !aperta(finestra) || classe != QLatin1String(finestra->metaObject()->className()))
                return;
            attesa.stop();
            vista = misura(finestra);
            misurata = true;
            finestra->reject();
        });
        attesa.start(5);
        apri();
        // Stopped here too, because a modeless window returns without the timer ever matching.
        attesa.stop();
        if (!misurata) {
            // a modeless window stays open
            QPointer<QWidget> finestra = finestraAperta(classe);
            // Deleting the window and flushing deferred deletes keeps the next row from finding it
            // by class; QPointer turns null if the window is already gone.
            const auto chiudi = qScopeGuard([&] {
                delete finestra;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            });
            QVERIFY2(finestra, qPrintable(classe + " non si è aperta"));
            // Showing is asynchronous, so this waits until the system exposes the window.
            QTRY_VERIFY(aperta(finestra));
            vista = misura(finestra);
        }
        QCOMPARE(vista.titolo, titolo);
        verificaLarghezza(vista);
    }

    // A file the program wrote goes to the system's viewer; with no viewer
    // one message names where the file is, and nothing else happens.
    void fileScrittoSenzaVisualizzatore_data()
    {
        QTest::addColumn<bool>("apre");
        QTest::newRow("aperto") << true;
        QTest::newRow("nessun programma") << false;
    }
    void fileScrittoSenzaVisualizzatore()
    {
        QFETCH(bool, apre);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("statistiche.csv");
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QList<QUrl> chiesti;
        // The opener is replaced so it records each URL and reports success or failure as the row
        // says.
        ImpostaApriUrl([&](const QUrl& u) {
            chiesti << u;
            return apre;
        });
        QStringList messaggi;
        Domande::impostaRispostaAutomatica([&](const QString& t, const QString&, Domande::Icona) {
            messaggi << t;
            return true;
        });
        QCOMPARE(ApriFileScritto(nullptr, percorso), apre);
        // The hooks are cleared before the checks, since a failing QCOMPARE returns at once and
        // would leave them set.
        ImpostaApriUrl({});
        Domande::impostaRispostaAutomatica({});
        // Exactly one request is made, for the file's local URL, whether or not it opens.
        QCOMPARE(chiesti, QList<QUrl>{QUrl::fromLocalFile(percorso)});
        QCOMPARE(messaggi.size(), apre ? 0 : 1);
        // Without a viewer, the single message ends with the file's path, in native separators, on
        // a line of its own.
        if (!apre)
            QVERIFY2(messaggi.first().endsWith("\n" + QDir::toNativeSeparators(percorso)),
                     qPrintable(messaggi.first()));
    }
};

// Creates the QApplication the windows need and runs every slot; the moc include below builds the
// Q_OBJECT class defined in this file.
QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
