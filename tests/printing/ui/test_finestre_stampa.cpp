/*
 * Tests for the printing windows and the print surface on a machine with no printers installed.
 * Each slot sets the program's global play state and calibration, then drives a window or a
 * SuperficieStampa directly. It checks either the widgets or the PDF that results, read back
 * through RettangoliPdf and TestiPdf. File dialogs and message boxes never wait for a person:
 * cCommonDialog's automatic answer names the file, and RispostaMessaggi clicks each modal message
 * box. cleanup clears the automatic answer, the test printer and StampaInterrotta after every
 * slot, so one slot's setup does not reach the next.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include "CartellaProva.h"
#include "ColoriDisegnati.h"
#include "Corpo.h"
#include "GeometriaScheda.h"
#include "Impostazioni.h"
#include "LetturaPdf.h"
#include "StampaSchede.h"
#include "SuperficieStampa.h"
#include "TaraturaStampa.h"
#include "cCommonDialog.h"
#include "frmPrnInCorso.h"
#include "frmStampa.h"
#include "frmTaratura10rErive.h"

namespace {

// Answers every message box that opens while it lives and keeps its text.
class RispostaMessaggi {
public:
    // The timer fires every 10 ms for as long as the object lives. Because it runs in the event
    // loop, it also reaches boxes opened by a modal exec() inside a click, which spins its own
    // nested loop. Each tick that finds a QMessageBox as the active modal widget records the box's
    // text and closes it.
    explicit RispostaMessaggi(QMessageBox::StandardButton risposta = QMessageBox::Ok) : m_risposta(risposta)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            testi << box->text();
            QAbstractButton* b = box->button(m_risposta);
            // The box may lack the requested button, for example an Ok answer given to a Yes/No
            // question. The first button the box lists is clicked instead, so the test never hangs
            // on it.
            if (!b)
                b = box->buttons().value(0);
            b->click();
        });
        m_timer.start(10);
    }
    // Texts in the order the boxes appeared, one entry per box answered. Tests compare whole
    // lists, so an extra or a missing box fails them.
    QStringList testi;

private:
    QTimer m_timer;
    QMessageBox::StandardButton m_risposta;
};

// An unreadable or missing file gives an empty array. The PDF readers then find no pages, and the
// page-count checks fail instead of the test crashing.
QByteArray leggi(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Only a save dialog gets the file; an open dialog is answered false. The path is captured by
// value because the answer outlives this call.
void rispondiPdf(const QString& file)
{
    cCommonDialog::impostaRispostaAutomatica([file](DialogoFile& d, bool salva) {
        if (!salva)
            return false;
        d.FileName = file;
        return true;
    });
}

void confrontaCaselle(const QList<RettangoloPdf>& viste, const QList<QRectF>& attese, bool pieno)
{
    QCOMPARE(viste.size(), attese.size());
    for (qsizetype i = 0; i < attese.size(); ++i) {
        const QRectF& v = viste[i].mm;
        const QRectF& a = attese[i];
        QVERIFY2(qAbs(v.x() - a.x()) < 0.01 && qAbs(v.y() - a.y()) < 0.01 && qAbs(v.width() - a.width()) < 0.01
                     && qAbs(v.height() - a.height()) < 0.01,
                 qPrintable(QStringLiteral("casella %1: %2,%3 invece di %4,%5")
                                .arg(i).arg(v.x()).arg(v.y()).arg(a.x()).arg(a.y())));
        QCOMPARE(viste[i].pieno, pieno);
    }
}

// Column i holds i, i+20, i+40, i+60, four numbers to match LunghezzaColonna. For example, column
// 2 is 2, 22, 42, 62, the marks the print tests expect on that column's page.
void sistemaDiProva(int colonne)
{
    AzzeraSistema(false);
    LunghezzaColonna = 4;
    TipoGiocata = 3;
    Importo = 1.0f;
    IndiceImporto = 0;
    for (int i = 1; i <= colonne; ++i)
        for (int k = 1; k <= 4; ++k)
            Colonne(i, k) = static_cast<uint8_t>(i + 20 * (k - 1));
    Sistema.NumeroColonne = colonne;
    TitoloFile = "prova.qsf";
}

// A progress sink that shows nothing, so StampaSchede can run without opening frmPrnInCorso.
class AvanzamentoMuto : public IAvanzamentoStampa {
public:
    void mostraScheda(int) override {}
    void elaboraEventi() override {}
};

}

class TestFinestreStampa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // With the C locale, numbers come out with a dot, as the expected texts "10.8", "12.3" and
        // "€ 1.00" need.
        QLocale::setDefault(QLocale::c());
        // every test here is about the machine without printers
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
    }
    void cleanup()
    {
        cCommonDialog::impostaRispostaAutomatica({});
        SuperficieStampa::impostaStampanteProva(std::nullopt);
        StampaInterrotta = FALSO;
    }

    // The PDF question opens in the user's documents, then where the last
    // PDF was chosen; a cancelled question forgets nothing. First of all the
    // tests here: the folder is kept for the whole session.
    void cartellaDelFilePdf()
    {
        CartellaProva dati;
        const QString x = dati.dir.filePath("x"), y = dati.dir.filePath("y");
        const struct {
            QString scelto;   // "" cancels
            QString aperta;
        } passi[] = {
            {x + "/uno.pdf", QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)},
            {"", x},
            {y + "/due.pdf", x},
            {"", y},
        };
        for (const auto& p : passi) {
            QString aperta;
            // Records the folder the dialog was opened in and returns true only for a save with a
            // name. Trace: uno.pdf is chosen from Documents, the cancel then opens in x, due.pdf
            // is chosen from x, and the last cancel opens in y.
            cCommonDialog::impostaRispostaAutomatica([&](DialogoFile& d, bool salva) {
                aperta = d.InitDir;
                d.FileName = p.scelto;
                return salva && !p.scelto.isEmpty();
            });
            // Asking for the "PDF" printer raises the file question; a non-null surface means a
            // file was chosen.
            const bool scelto =
                SuperficieStampa::Apri(nullptr, QString(), INTENSITA_BASSA, "PDF", "Tabulato.pdf") != nullptr;
            QCOMPARE(scelto, !p.scelto.isEmpty());
            QCOMPARE(aperta, p.aperta);
        }
    }

    // A printer lays the pages out on the paper it is set up with, not on
    // Qt's A4: the area the plans draw on lies within that paper, only its
    // margins taken off.
    void cartaDellaStampante_data()
    {
        QTest::addColumn<QPageSize>("carta");
        QTest::newRow("A6") << QPageSize(QPageSize::A6);
        QTest::newRow("Letter") << QPageSize(QPageSize::Letter);
    }
    void cartaDellaStampante()
    {
        QFETCH(QPageSize, carta);
        // Installs a test printer named "Laser" with the given paper. The area must fit the sheet
        // and lose less than 10 mm on each axis: on A6, 105 x 148 mm, the width must lie between
        // 95 and 105 mm.
        SuperficieStampa::impostaStampanteProva(SuperficieStampa::StampanteProva{"Laser", carta, {}});
        const SuperficieStampa s("Laser", INTENSITA_NORMALE);
        const QSizeF foglio = carta.size(QPageSize::Millimeter);
        const QSizeF area = s.areaStampabileMm();
        QVERIFY2(area.width() <= foglio.width() && area.height() <= foglio.height()
                     && area.width() > foglio.width() - 10 && area.height() > foglio.height() - 10,
                 qPrintable(QStringLiteral("%1 x %2 mm").arg(area.width()).arg(area.height())));
    }

    void pdfDiDueSchedine()
    {
        CartellaProva dati;
        sistemaDiProva(2);
        TaraturaStampa t = TaraturaStampa::predefinita();
        t.POSX_UNO = 20.5f;
        t.POSY_IMPORTI = 120;
        const QString file = dati.dir.filePath("due.pdf");
        OpzioniStampaSchede o;
        o.intervallo = {1, 2};
        // The flags give two draw-type marks, MarcaEstrazione 1 and 2. The range {1, 2} prints two
        // slips, one per page.
        o.estrazioni = {false, true, true};
        {
            // The braces end the surface's life before the file is read back.
            SuperficieStampa s(file);
            AvanzamentoMuto a;
            const EsitoStampa e = StampaSchede(o, t, s, a);
            QVERIFY(e.riuscita);
            QCOMPARE(e.pagine, 2);
        }
        const auto pagine = RettangoliPdf(leggi(file));
        QCOMPARE(pagine.size(), 2);
        for (int n = 1; n <= 2; ++n) {
            using namespace GeometriaScheda;
            // Page n carries column n's four numbers, the amount mark for IndiceImporto 0, the two
            // ticked draw types and option mark 1, all filled.
            confrontaCaselle(pagine[n - 1],
                             {MarcaNumero(t, n), MarcaNumero(t, n + 20), MarcaNumero(t, n + 40), MarcaNumero(t, n + 60), MarcaImporto(t, 0),
                              MarcaEstrazione(t, 1), MarcaEstrazione(t, 2), MarcaOpzione(t, 1)},
                             true);
        }
    }

    void pdfNonScrittoSeAnnullato()
    {
        CartellaProva dati;
        const QString file = dati.dir.filePath("vecchio.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("vecchio");
        f.close();
        {
            SuperficieStampa s(file);
            QVERIFY(s.iniziaLavoro());
            QVERIFY(s.disegna(PaginaScheda()));
            // Cancelling after a page was drawn leaves the existing file's bytes untouched.
            s.annullaLavoro();
        }
        QCOMPARE(leggi(file), QByteArray("vecchio"));
    }

    void primaTaraturaETestDiStampa()
    {
        CartellaProva dati;
        // A default-constructed calibration, so carica has to fill in the values checked below.
        Taratura = TaraturaStampa();
        frmTaratura10rErive f;
        // The slash in the printer name becomes an underscore in the file name, Laser_1.prn, as
        // the checks below show.
        f.setSTAMPANTE("Laser/1");
        {
            RispostaMessaggi r;
            f.carica();
            QCOMPARE(r.testi, QStringList{"Nessuna stampante installata."});
        }
        const QStringList attesi = {"10.8", "26", "7.8", "7.8", "10.8", "100", "10.8", "112", "14.8", "142", "3", "183"};
        const char* nomi[] = {"PosX_UNO", "PosY_UNO", "DisX_UNO", "DisY_UNO", "PosX_IMPORTO", "PosY_IMPORTO",
                              "PosX_ESTRAZIONI", "PosY_ESTRAZIONI", "PosX_OPZIONIGIOCO", "PosY_OPZIONIGIOCO",
                              "PosX_INTESTAZIONE", "PosY_INTESTAZIONE"};
        for (int i = 0; i < 12; ++i) {
            auto* txt = f.findChild<QLineEdit*>(QStringLiteral("txt") + nomi[i]);
            QVERIFY(txt);
            QCOMPARE(txt->text(), attesi[i]);
        }
        const auto opt = f.findChildren<QPushButton*>("optColor");
        QCOMPARE(opt.size(), 2);
        QVERIFY(opt[1]->isChecked());

        // The scroll bar counts tenths of a millimetre: 123 shows as "12.3", the value then saved
        // and used for the first box of the test page.
        f.findChild<QScrollBar*>("vsPosX_UNO")->setValue(123);
        QCOMPARE(f.findChild<QLineEdit*>("txtPosX_UNO")->text(), QString("12.3"));
        f.findChild<QPushButton*>("cmdSalva")->click();
        const QString file = FileTaratura("Laser/1");
        QVERIFY(file.endsWith("/printer/Laser_1.prn"));
        const QByteArray b = leggi(file);
        QVERIFY(b.contains("POSX_UNO=12.3\r\n"));
        QVERIFY(b.contains("STAMPANTE=\r\n"));   // the list is empty
        QVERIFY(b.contains("INTENSITA_STAMPA=1111\r\n"));
        QCOMPARE(f.windowTitle(), QString("Taratura Scheda 10rErive (Laser_1.prn)"));

        // no printer: the test page goes to a PDF, every box outlined
        const QString pdf = dati.dir.filePath("test.pdf");
        // With no printer, the test print asks for a file; every box on it is outlined, none
        // filled.
        rispondiPdf(pdf);
        f.findChild<QPushButton*>("cmdTest")->click();
        const auto pagine = RettangoliPdf(leggi(pdf));
        QCOMPARE(pagine.size(), 1);
        QCOMPARE(pagine[0].size(), 107);
        QVERIFY(qAbs(pagine[0][0].mm.x() - 12.3) < 0.01);
        for (const RettangoloPdf& r : pagine[0])
            QVERIFY(!r.pieno);
    }

    // The window's picture of the test page shows what the test print
    // prints: the print heading, the cost of one column of the play, the
    // boxes where they are.
    void anteprimaComeIlTest_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("importo");
        QTest::addColumn<QString>("costo");
        QTest::newRow("Classico da 1 euro") << 1 << 0 << "€ 1.00";
        QTest::newRow("Doppio ORO da 1,50 euro") << 3 << 1 << "€ 4.50";
    }
    void anteprimaComeIlTest()
    {
        QFETCH(int, tipo);
        QFETCH(int, importo);
        QFETCH(QString, costo);
        CartellaProva dati;
        Taratura = TaraturaStampa();
        Impostazioni.Intestazione = "RICEVITORIA CENTRALE";
        TipoGiocata = static_cast<uint8_t>(tipo);
        // IndiceImporto is a float in the program's state, hence the cast from the data column.
        IndiceImporto = static_cast<float>(importo);
        frmTaratura10rErive f;
        f.setSTAMPANTE("Laser");
        {
            RispostaMessaggi r;
            f.carica();
        }
        // Puts the first row at 30.0 mm, so preview and print are compared at a position other
        // than the loaded one.
        f.findChild<QScrollBar*>("vsPosY_UNO")->setValue(300);
        const QString pdf = dati.dir.filePath("test.pdf");
        rispondiPdf(pdf);
        f.findChild<QPushButton*>("cmdTest")->click();
        const QByteArray stampato = leggi(pdf);

        const auto testi = TestiPdf(stampato);
        QCOMPARE(testi.size(), 1);
        QStringList sullaCarta, nellImmagine;
        for (const TestoPdf& t : testi[0]) {
            // a face with no bold of its own is drawn twice, a hair apart,
            // and the reader joins the two
            const QString riga = t.testo.trimmed();
            const qsizetype meta = riga.size() / 2;
            // A line is halved only when its two halves are equal: "ABCABC" becomes "ABC", while
            // "ABCAB" is kept whole.
            sullaCarta << (riga.size() % 2 == 0 && riga.left(meta) == riga.mid(meta) ? riga.left(meta) : riga);
        }
        for (const TestoPagina& t : f.anteprima().testi)
            nellImmagine << t.testo.trimmed();
        // Both lists are sorted because only the set of lines is compared, not the order in which
        // the PDF draws them.
        sullaCarta.sort();
        nellImmagine.sort();
        QCOMPARE(nellImmagine, sullaCarta);
        QVERIFY(nellImmagine.contains("RICEVITORIA CENTRALE"));
        QVERIFY(nellImmagine.contains(costo));

        const auto caselle = RettangoliPdf(stampato);
        QCOMPARE(caselle.size(), 1);
        QList<QRectF> attese;
        for (const RiquadroPagina& r : f.anteprima().riquadri) {
            QVERIFY(!r.pieno);
            attese << r.mm;
        }
        confrontaCaselle(caselle[0], attese, false);
        // The heading is global and cleanup does not reset it, so it is cleared here.
        Impostazioni.Intestazione.clear();
    }

    void valoriArrotondatiAiDecimi()
    {
        CartellaProva dati;
        const QString file = FileTaratura("Laser");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Both a dot and a comma are given as separators, plus an intensity of 5 that is not one
        // of the saved forms.
        f.write("[IMPOSTAZIONI]\r\nPOSX_UNO=10.25\r\nPOSY_UNO=10,26\r\nINTENSITA_STAMPA=5\r\n");
        f.close();
        frmTaratura10rErive w;
        w.setSTAMPANTE("Laser");
        RispostaMessaggi r;
        // The RispostaMessaggi above lives to the end of the slot, answering any box from loading
        // or saving.
        w.carica();
        // 10.25 rounds to 102 tenths, while "10,26", read with its comma, rounds to 103.
        QCOMPARE(w.findChild<QScrollBar*>("vsPosX_UNO")->value(), 102);   // the tie goes to even
        QCOMPARE(w.findChild<QScrollBar*>("vsPosY_UNO")->value(), 103);
        QVERIFY(w.findChildren<QPushButton*>("optColor")[1]->isChecked());
        w.findChild<QPushButton*>("cmdSalva")->click();
        const QByteArray b = leggi(file);
        QVERIFY(b.contains("POSX_UNO=10.2\r\n"));
        QVERIFY(b.contains("POSY_UNO=10.3\r\n"));
        QVERIFY(b.contains("INTENSITA_STAMPA=1111\r\n"));
    }

    void controlliDellIntervallo()
    {
        CartellaProva dati;
        sistemaDiProva(3);
        QWidget principale;
        // apri disables the parent while the window is open; mA starts at the number of columns,
        // 3.
        frmStampa* f = frmStampa::apri(&principale);
        QVERIFY(!principale.isEnabled());
        QCOMPARE(f->mA(), 3);
        auto* meDa = f->findChild<QLineEdit*>("meDa");
        auto* meA = f->findChild<QLineEdit*>("meA");
        auto* cmdStampa = f->findChild<QPushButton*>("cmdStampa");
        QVERIFY(f->findChildren<QCheckBox*>("chkTipoEstrazione")[0]->isChecked());
        QCOMPARE(f->findChild<QLabel*>("labSchede")->text(), QString("3"));
        struct Caso { QString da, a, messaggio; };
        const Caso casi[] = {
            {"", "3", "Il valore iniziale è inferiore al minimo consentito."},
            {"3", "2", "Il valore iniziale è maggiore del valore finale."},
            {"1", "4", "Il valore finale è superiore al massimo consentito."},
        };
        // Each bad range must stop at one message, before any file is asked for; reaching the
        // dialog aborts the run.
        cCommonDialog::impostaRispostaAutomatica([](DialogoFile&, bool) {
            qFatal("a range error must stop before the file is asked");
            return false;
        });
        for (const Caso& c : casi) {
            meDa->setText(c.da);
            meA->setText(c.a);
            RispostaMessaggi r;
            cmdStampa->click();
            QCOMPARE(r.testi, QStringList{c.messaggio});
            QVERIFY(f->isEnabled());
        }
        // a number that is not on the playslip: refused with the column named
        Colonne(2, 3) = 95;
        meDa->setText("1");
        meA->setText("3");
        {
            RispostaMessaggi r;
            cmdStampa->click();
            QCOMPARE(r.testi.size(), 1);
            QVERIFY(r.testi[0].contains("colonna 2"));
        }
        QPointer<frmStampa> guardia(f);
        f->close();
        QVERIFY(principale.isEnabled());
        // Running the pending deferred deletes clears the QPointer only if closing the window
        // scheduled its deletion.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guardia.isNull());
    }

    // A click past the digits typed in a range box: the next digit follows them.
    void clicOltreLeCifreDellIntervallo()
    {
        CartellaProva dati;
        sistemaDiProva(3);
        frmStampa f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto* meA = f.findChild<QLineEdit*>("meA");
        meA->setFocus();
        QTRY_VERIFY(meA->hasFocus());
        QCoreApplication::processEvents();   // the box selects its content on getting the focus
        QTest::keyClicks(meA, "1");
        // The click lands 3 px inside the right edge, past the "1". Typing "2" must then append to
        // give "12" rather than replace the "1".
        QTest::mouseClick(meA, Qt::LeftButton, {}, QPoint(meA->width() - 3, meA->height() / 2));
        QTest::keyClicks(meA, "2");
        QCOMPARE(meA->text(), QString("12"));
    }

    // The chosen quality and the ticked draw types are painted yellow with
    // black text by the running style; the others are not.
    void scelteDipinteDiGiallo()
    {
        CartellaProva dati;
        sistemaDiProva(3);
        Taratura = TaraturaStampa::predefinita();
        const auto segnate = [](const QList<QAbstractButton*>& pulsanti, const QList<bool>& attese) {
            QCOMPARE(pulsanti.size(), attese.size());
            for (int i = 0; i < pulsanti.size(); ++i) {
                QCOMPARE(sfondoDisegnato(pulsanti[i]) == QColor(255, 255, 0), attese[i]);
                QCOMPARE(testoDisegnato(pulsanti[i]) == QColor(Qt::black), attese[i]);
            }
        };
        frmTaratura10rErive taratura;
        taratura.show();
        QVERIFY(QTest::qWaitForWindowExposed(&taratura));
        const auto qualita = taratura.findChildren<QPushButton*>("optColor");
        // The quality buttons act as exclusive choices: clicking one clears the colouring of the
        // other.
        qualita[1]->click();
        segnate({qualita[0], qualita[1]}, {false, true});
        qualita[0]->click();
        segnate({qualita[0], qualita[1]}, {true, false});

        frmStampa stampa;
        stampa.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stampa));
        const auto tipi = stampa.findChildren<QCheckBox*>("chkTipoEstrazione");
        QCOMPARE(tipi.size(), 3);
        tipi[2]->click();
        // The first draw type is ticked by default, so clicking the third leaves the first and
        // third yellow.
        segnate({tipi[0], tipi[1], tipi[2]}, {true, false, true});
    }

    void stampaSuPdfDallaFinestra()
    {
        CartellaProva dati;
        sistemaDiProva(3);
        Taratura = TaraturaStampa::predefinita();
        frmStampa f;
        QVERIFY(!f.findChild<QLabel*>("imgScheda")->pixmap().isNull());   // the playslip's picture
        // From 2, with the end left at 3, slips 2 and 3 print on two pages. The first page shows
        // column 2 (2, 22, 42, 62) and only draw type 0, the default.
        f.findChild<QLineEdit*>("meDa")->setText("2");
        const QString pdf = dati.dir.filePath("schedine.pdf");
        rispondiPdf(pdf);
        f.findChild<QPushButton*>("cmdStampa")->click();
        const auto pagine = RettangoliPdf(leggi(pdf));
        QCOMPARE(pagine.size(), 2);
        const TaraturaStampa t = TaraturaStampa::predefinita();
        using namespace GeometriaScheda;
        confrontaCaselle(pagine[0],
                         {MarcaNumero(t, 2), MarcaNumero(t, 22), MarcaNumero(t, 42), MarcaNumero(t, 62), MarcaImporto(t, 0), MarcaEstrazione(t, 0),
                          MarcaOpzione(t, 1)},
                         true);
        QVERIFY(f.isEnabled());
    }

    void interruzioneDallaFinestraDiAvanzamento()
    {
        frmPrnInCorso f;
        f.avvia();
        QVERIFY(f.isVisible());
        QCOMPARE(f.windowModality(), Qt::ApplicationModal);
        f.mostraScheda(42);
        // The slip number is padded to five digits: 42 shows as "00042".
        QCOMPARE(f.lblScheda->text(), QString("Schedina n.00042"));
        {
            RispostaMessaggi no(QMessageBox::No);
            // Escape and close both ask before stopping. A No leaves StampaInterrotta false, and a
            // Yes sets it while the window stays up until termina.
            QTest::keyClick(&f, Qt::Key_Escape);
            QCOMPARE(no.testi, QStringList{"Vuoi interrompere la stampa?"});
        }
        QVERIFY(!StampaInterrotta);
        QVERIFY(f.isVisible());
        {
            RispostaMessaggi si(QMessageBox::Yes);
            f.close();
            QCOMPARE(si.testi.size(), 1);
        }
        QVERIFY(StampaInterrotta);
        QVERIFY(f.isVisible());   // the print procedure closes it, not the user
        f.termina();
        QVERIFY(!f.isVisible());
    }

    // The printing window's title stays whole in a title bar that holds the
    // window icon and three buttons of 32 px beside the bold title.
    void avanzamentoConTitoloIntero()
    {
        frmPrnInCorso f;
        f.avvia();
        QFont grassetto = QApplication::font();
        grassetto.setBold(true);
        const int titolo = QFontMetrics(grassetto).horizontalAdvance(f.windowTitle());
        // 128 px is four 32 px slots, the icon plus three buttons. A title 300 px wide needs a
        // window of at least 428 px.
        QVERIFY2(f.width() >= titolo + 128, qPrintable(QStringLiteral("%1 < %2 + 128").arg(f.width()).arg(titolo)));
        f.termina();
    }
};

// QTEST_MAIN builds the QApplication that the widgets need. The moc include is there because the
// Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(TestFinestreStampa)
#include "test_finestre_stampa.moc"
