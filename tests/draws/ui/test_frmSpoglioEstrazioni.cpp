/*
 * Qt tests of frmSpoglioEstrazioni, which checks the system in the globals Colonne and Sistema
 * against a range of draws from the global Archivio. It shows one grid row per draw under two
 * fixed rows, header and totals, plus totals in labels, a filter, CSV export and clipboard copy.
 * initTestCase sets up a three-draw evening archive, a temporary data folder and a handler that
 * records the files the window asks to open; init loads a Doppio ORO system of ten pairs. Closing
 * only hides the window, so one instance is kept across the tests: later tests rely on the state
 * earlier ones leave and restore what they change. cleanupTestCase deletes it.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "Applicazione.h"
#include "ArchivioEstrazioni.h"
#include "ControlliRisultati.h"
#include "Corpo.h"
#include "Domande.h"
#include "GrigliaRisultati.h"
#include "MultiLanguage.h"
#include "frmSpoglioEstrazioni.h"

namespace {

struct Messaggio {
    QString testo, titolo;
    Domande::Icona icona;
};

// Copies exactly ten characters of the date, so data needs at least ten. The twenty numbers run
// from primo, so primo 3 gives 3..22.
Estrazione estrazione(const char* data, int primo, int oro, int doppio)
{
    Estrazione e;
    for (int i = 0; i < 10; ++i)
        e.Data[static_cast<size_t>(i)] = data[i];
    for (int k = 1; k <= 20; ++k)
        e.Numeri[static_cast<size_t>(k)] = static_cast<uint8_t>(primo + k - 1);
    e.Oro = static_cast<uint8_t>(oro);
    e.DoppioOro = static_cast<uint8_t>(doppio);
    return e;
}

}

class TestFrmSpoglioEstrazioni : public QObject {
    Q_OBJECT

    QList<Messaggio> messaggi;
    // Local paths of the files the window asked QDesktopServices to open, recorded by apriUrl
    // instead of starting another program.
    QStringList aperti;
    // Temporary data folder used as CartellaDati; it is removed when the test object is destroyed.
    QTemporaryDir cartella;

    // The forecast 1 2 3 4 50 by twos, Doppio ORO, stake 1.
    static void sistemaOro()
    {
        // Builds all ten pairs of the five numbers in the order 1-2, 1-3 ... 4-50, so c ends at 10
        // and becomes the column count.
        Colonne.azzera();
        const int numeri[5] = {1, 2, 3, 4, 50};
        int c = 0;
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j) {
                ++c;
                Colonne(c, 1) = static_cast<uint8_t>(numeri[i]);
                Colonne(c, 2) = static_cast<uint8_t>(numeri[j]);
            }
        Sistema.NumeroColonne = c;
        Sistema.nNumeriPronostico = 5;
        Sistema.pronostico = {};
        for (int i = 0; i < 5; ++i)
            Sistema.pronostico[static_cast<size_t>(i)] = static_cast<uint8_t>(numeri[i]);
        LunghezzaColonna = 2;
        TipoGiocata = 3;
        Importo = 1.0f;
        IndiceImporto = 0;
    }

    QStringList riga(const GrigliaRisultati* g, int r)
    {
        QStringList t;
        // Reads the stored text of every column in row r, fixed rows included.
        for (int c = 0; c < g->dati().colonne(); ++c)
            t << g->dati().testo(r, c);
        return t;
    }

public slots:
    void apriUrl(const QUrl& url) { aperti << url.toLocalFile(); }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString& ti, Domande::Icona i) {
            messaggi << Messaggio{t, ti, i};
            return true;
        });
        // File URLs go to apriUrl on this object, so opening the CSV only records its path.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "apriUrl");
        QVERIFY(QDir(cartella.path()).mkpath(QStringLiteral("csv")));
        CartellaDati = cartella.path();
        TitoloFile = QStringLiteral("prova.qsf");
        // The first two draws hold 1..20 and 3..22 with gold numbers that are drawn. The third
        // holds 1..20 with the gold number 45, which is not drawn.
        Archivio = ArchivioEstrazioni({estrazione("01/02/2020", 1, 1, 2), estrazione("02/02/2020", 3, 3, 4),
                                       estrazione("03/02/2020", 1, 45, 2)});
        TipoArchivio = ARCHIVIO_SERALE;
    }

    void init()
    {
        messaggi.clear();
        sistemaOro();
    }

    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        InChiusura = VERO;
        // close only hides the window, so the instance is deleted explicitly.
        if (auto* f = frmSpoglioEstrazioni::Istanza())
            f->close();
        delete frmSpoglioEstrazioni::Istanza();
    }

    void senzaIntervalloTotaliAZero()
    {
        // loaded without its date lists: nothing to check, zeros shown
        frmSpoglioEstrazioni* f = frmSpoglioEstrazioni::Carica();
        // With no date selected, the check runs without a message and leaves the grid at its two
        // fixed rows.
        QCOMPARE(f->caselle.cmbDal->currentIndex(), -1);
        f->cmdSpoglioEstrazioni->click();
        QVERIFY(messaggi.isEmpty());
        QCOMPARE(f->lblNumEstr->text(), QString("0"));
        QCOMPARE(f->lblTotVinto->text(), QString("0,00"));
        QCOMPARE(f->flexGrid->dati().righe(), 2);
    }

    void spoglioConTotaliEColori()
    {
        // a loaded window is only shown; the archive window refills its lists
        frmSpoglioEstrazioni* f = frmSpoglioEstrazioni::Mostra();
        // Showing the existing window does not fill the date lists; populateCmbEstrazioni does,
        // and selects the first and last dates.
        QCOMPARE(f->caselle.cmbDal->count(), 0);
        QVERIFY(f->populateCmbEstrazioni());
        QCOMPARE(f->caselle.cmbDal->currentText(), QString("01/02/2020"));
        QCOMPARE(f->caselle.cmbAl->currentText(), QString("03/02/2020"));
        NumeroOro = 7;
        DoppioOro = 8;
        f->cmdSpoglioEstrazioni->click();

        // the third draw's gold number is not drawn: one message at the end
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.contains("Numero ORO [45] del 03/02/2020"), qPrintable(messaggi[0].testo));
        QCOMPARE(messaggi[0].icona, Domande::Icona::Avviso);
        // the draw under check of the single-draw window is left alone
        QCOMPARE(int(NumeroOro), 7);
        QCOMPARE(int(DoppioOro), 8);

        const GrigliaRisultati* g = f->flexGrid;
        // Two fixed rows, header and TOTALE, come first, then one row per draw; the third draw's
        // row holds no text.
        QCOMPARE(g->dati().righe(), 5);
        QCOMPARE(g->dati().fisse(), 2);
        QCOMPARE(riga(g, 0).join('|'),
                 QString("Date |Estr. |Col |Base|Max|Min|Oro1|Oro2|Pt.10|Pt.9|Pt.8|Pt.7|Pt.6|Pt.5|Pt.4|Pt.3|Pt.2|Pt.1|Pt.0|Euro"));
        QCOMPARE(riga(g, 1).join('|'), QString("TOTALE|||4|2|0|2|2|0|0|0|0|0|0|0|0|7|8|0|994,00"));
        // Base counts the forecast numbers found in the draw: in the first draw 1, 2, 3 and 4 are
        // drawn and 50 is not, giving 4.
        QCOMPARE(riga(g, 2).join('|'),
                 QString("01/02/2020||01.02.03.04.05.06.07.08.09.10.11.12.13.14.15.16.17.18.19.20|4|2|1|Oro1|Oro2"
                         "|0|0|0|0|0|0|0|0|6|2|0|594,00"));
        QCOMPARE(riga(g, 4).join(QString()), QString());
        QVERIFY(g->dati().stile(1, 0).grassetto);
        QCOMPARE(g->dati().stile(1, 19).sfondo, DatiGriglia::rgb(128, 255, 255));
        QCOMPARE(g->dati().stile(2, 4).sfondo, DatiGriglia::rgb(128, 255, 128));
        QCOMPARE(g->dati().stile(4, 7).sfondo, DatiGriglia::rgb(255, 255, 0));
        QVERIFY(!g->dati().stile(2, 8).grassetto);

        // 3 draws of 10 columns at 3 euro each (a Doppio ORO column costs three stakes)
        QCOMPARE(f->lblNumEstr->text(), QString("3"));
        QCOMPARE(f->lblTotGiocato->text(), QString("90,00"));
        QCOMPARE(f->lblTotVinto->text(), QString("994,00"));

        // the filter on Max keeps the fixed rows and the matching draws
        f->chkFiltri->setChecked(true);
        // cmbFilter(4) is the filter box over the Max column.
        QComboBox* max = f->flexGrid->cmbFilter(4);
        QVERIFY(max);
        max->setCurrentIndex(max->findText("2"));
        // righeMostrate lists only the draw rows left visible: Max 2 keeps rows 2 and 3, and *
        // keeps all three.
        QCOMPARE(g->righeMostrate(), (std::vector<int>{2, 3}));
        max->setCurrentIndex(max->findText("*"));
        QCOMPARE(g->righeMostrate().size(), size_t(3));

        // the CSV: every row, header and totals included, then opened
        aperti.clear();
        f->cmdCSV->click();
        // The CSV takes its name from TitoloFile with the extension replaced, so prova.qsf gives
        // csv/prova.csv under the data folder.
        const QString percorso = QDir(cartella.path()).filePath("csv/prova.csv");
        QCOMPARE(aperti, QStringList{percorso});
        QFile csv(percorso);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray byte = csv.readAll();
        // Cells are separated by semicolons with one after the last cell, lines end in CRLF, and
        // amounts keep the decimal comma.
        QVERIFY(byte.startsWith("Date ;Estr. ;Col ;Base;Max;Min;Oro1;Oro2;Pt.10;Pt.9;Pt.8;Pt.7;Pt.6;Pt.5;Pt.4;Pt.3;"
                                "Pt.2;Pt.1;Pt.0;Euro;\r\nTOTALE;;;4;2;0;2;2;0;0;0;0;0;0;0;0;7;8;0;994,00;\r\n"));
        QVERIFY(byte.endsWith("\r\n;;;;;;;;;;;;;;;;;;;;\r\n"));
        // Five line ends for the five grid rows, the blank third draw included.
        QCOMPARE(byte.count("\r\n"), 5);

        // only the copy key copies the grid; typing a draw number does not
        QApplication::clipboard()->setText("prima");
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->caselle.cmbConcDal->setFocus();
        // Typing into the draw-number box must leave the clipboard text as it was.
        QTest::keyClicks(f->caselle.cmbConcDal, "5");
        QCOMPARE(QApplication::clipboard()->text(), QString("prima"));
        f->flexGrid->impostaRigaCorrente(2);
        f->cmdSpoglioEstrazioni->setFocus();
        // Ctrl+C copies the current row with its cells separated by tabs.
        QTest::keyClick(f->cmdSpoglioEstrazioni, Qt::Key_C, Qt::ControlModifier);
        QVERIFY2(QApplication::clipboard()->text().startsWith("01/02/2020\t\t01.02."),
                 qPrintable(QApplication::clipboard()->text()));

        // closing hides it; the results stay
        f->close();
        QVERIFY(!f->isVisible());
        // Mostra returns the same hidden instance, still holding the last results.
        QCOMPARE(frmSpoglioEstrazioni::Mostra(), f);
        QCOMPARE(f->lblTotVinto->text(), QString("994,00"));
    }

    void colonneTroppoLungheSoloAvviso()
    {
        frmSpoglioEstrazioni* f = frmSpoglioEstrazioni::Mostra();
        f->cmdSpoglioEstrazioni->click();
        const int righe = f->flexGrid->dati().righe();
        messaggi.clear();
        LunghezzaColonna = 11;
        f->cmdSpoglioEstrazioni->click();
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].testo, QString("NON disponibile per colonne con lunghezza > 10"));
        QCOMPARE(messaggi[0].titolo, QString("Warning"));
        QCOMPARE(messaggi[0].icona, Domande::Icona::Critica);
        // The grid keeps its rows after the warning.
        QCOMPARE(f->flexGrid->dati().righe(), righe);
    }

    void intervalloRovesciatoErrore()
    {
        frmSpoglioEstrazioni* f = frmSpoglioEstrazioni::Mostra();
        f->cmdSpoglioEstrazioni->click();
        messaggi.clear();
        // A start date after the end date makes the check fail with one error that names the
        // procedure.
        f->caselle.cmbDal->setCurrentIndex(2);
        f->caselle.cmbAl->setCurrentIndex(0);
        f->cmdSpoglioEstrazioni->click();
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi[0].testo.endsWith("in procedure SpoglioArchivioEstrazioni of Form frmSpoglioEstrazioni"),
                 qPrintable(messaggi[0].testo));
        // the labels keep the previous check's totals
        QCOMPARE(f->lblTotVinto->text(), QString("994,00"));
        // The dates are put back in order because later tests use the same window.
        f->caselle.cmbDal->setCurrentIndex(0);
        f->caselle.cmbAl->setCurrentIndex(2);
    }

    // A check whose totals reach nine digits widens the window only as far
    // as the screen goes: the grid scrolls and the totals stay in view. A
    // larger grid font makes the columns wider than the screen.
    void totaliGrandiDentroLoSchermo_data()
    {
        QTest::addColumn<int>("puntiInPiu");
        QTest::newRow("carattere usuale") << 0;
        QTest::newRow("carattere grande") << 4;
    }
    void totaliGrandiDentroLoSchermo()
    {
        QFETCH(int, puntiInPiu);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // The test needs an available screen area of exactly 1366 x 768.
        QCOMPARE(area.size(), QSize(1366, 768));
        // one column of ten numbers, all drawn with both gold numbers
        Colonne.azzera();
        // One column of 1..10, all drawn in the first and third draws, with a stake of 50, so the
        // amount won reaches nine digits before the decimals.
        for (int k = 1; k <= 10; ++k)
            Colonne(1, k) = static_cast<uint8_t>(k);
        Sistema.NumeroColonne = 1;
        LunghezzaColonna = 10;
        Importo = 50.0f;
        frmSpoglioEstrazioni* f = frmSpoglioEstrazioni::Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTableView* vista = f->flexGrid->vista();
        QFont carattere = vista->font();
        carattere.setPointSize(carattere.pointSize() + puntiInPiu);
        vista->setFont(carattere);
        QVERIFY(f->populateCmbEstrazioni());
        f->cmdSpoglioEstrazioni->click();
        QCoreApplication::processEvents();
        const QString vinto = f->lblTotVinto->text();
        // Dots are thousands separators in the Italian locale. Removing them and taking the part
        // before the comma leaves the whole euros, which must be nine digits.
        QVERIFY2(QString(vinto).remove('.').section(',', 0, 0).size() == 9, qPrintable(vinto));

        QVERIFY2(area.contains(f->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3 x %4")
                                .arg(f->frameGeometry().x())
                                .arg(f->frameGeometry().y())
                                .arg(f->frameGeometry().width())
                                .arg(f->frameGeometry().height())));
        for (const QWidget* w : {static_cast<const QWidget*>(f->lblTotVinto), static_cast<const QWidget*>(f->lblTotaleVinto)})
            QVERIFY(f->rect().contains(QRect(w->mapTo(f, QPoint(0, 0)), w->size())));
        // The grid's content width is its columns plus the row header; when that exceeds the
        // viewport, the grid must be able to scroll.
        const int larghezzaGriglia = vista->horizontalHeader()->length() + vista->verticalHeader()->width();
        if (larghezzaGriglia > vista->viewport()->width())
            QVERIFY(vista->horizontalScrollBar()->maximum() > 0);
        // The font is reset because the grid persists into later tests.
        vista->setFont(QFont());
        f->close();
    }

    // The archive check's progress window says what it is doing, under the
    // program's whole title.
    void progressoConTestoETitoloIntero()
    {
        // The progress window's title comes from the application name, so the full title is set
        // first.
        QCoreApplication::setApplicationName(Applicazione::titolo());
        frmSpoglioEstrazioni* f = frmSpoglioEstrazioni::Mostra();
        QPointer<QProgressDialog> progresso;
        QString testo;
        int larghezza = 0;
        // EseguiControllo runs the lambda as the check. The lambda waits, reports progress 40,
        // then finds the visible progress dialog among the top-level windows and records its label
        // and width.
        QVERIFY(EseguiControllo(f, f->flexGrid, f->lblElaborazione, f->cmdSpoglioEstrazioni,
                                [&](const std::function<void(int)>& avanzamento) {
                                    QTest::qWait(750);
                                    avanzamento(40);
                                    for (QWidget* w : QApplication::topLevelWidgets())
                                        if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible())
                                            progresso = p;
                                    if (progresso) {
                                        testo = progresso->labelText();
                                        larghezza = progresso->width();
                                    }
                                }));
        // QPointer turns null once the dialog is deleted, so this shows the dialog did not outlive
        // the check.
        QVERIFY(progresso.isNull());   // gone with the check
        QCOMPARE(testo, GetText("0029") + "...");
        // a title bar shows the window icon and three buttons of 32 px beside the title
        QFont grassetto = QApplication::font();
        grassetto.setBold(true);
        const int titolo = QFontMetrics(grassetto).horizontalAdvance(Applicazione::titolo());
        QVERIFY2(larghezza >= titolo + 128, qPrintable(QStringLiteral("%1 < %2 + 128").arg(larghezza).arg(titolo)));
        f->close();
    }
};

QTEST_MAIN(TestFrmSpoglioEstrazioni)
#include "test_frmSpoglioEstrazioni.moc"
