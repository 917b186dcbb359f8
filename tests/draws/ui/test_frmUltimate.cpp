/*
 * Tests the "Ultimate 5 minuti" window frmUltimate, a singleton shown through Mostra. The tests
 * cover how the chosen sorte and quantity update the labels, and an analysis over a three-draw
 * archive written to FileArchivio5min. They also cover a calculation stopped through the cancel
 * button of the frmCalcolo child, and a download through a stubbed scaricatore. initTestCase sets
 * the Italian locale, which formats like "7.773" and "-0,0486…" rely on, and records every message
 * answered Yes. Each test gets a fresh CartellaProva and a cleared Interrompi; cleanup closes the
 * window and runs pending deletions.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "AiutoArchivio.h"
#include "CartellaProva.h"
#include "ColoriDisegnati.h"
#include "Corpo.h"
#include "Domande.h"
#include "Download5min.h"
#include "Utilita.h"
#include "frmCalcolo.h"
#include "frmUltimate.h"
#include "VistaRighe.h"

class TestFrmUltimate : public QObject {
    Q_OBJECT

    QStringList messaggi;
    std::unique_ptr<CartellaProva> cartella;

    void chiudi()
    {
        if (frmUltimate* f = frmUltimate::Istanza())
            f->close();
        // Runs pending deleteLater requests, so a window deleted on close is really gone before
        // Istanza is checked again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Draws 1..20, 21..40, 41..60 on one day.
    void archivio5min()
    {
        QByteArray dati;
        for (int i = 0; i < 3; ++i)
            dati += record(estrazione("01/03/2026", i + 1, 1 + 20 * i));
        // The three records together form the whole 5-minute archive file.
        QVERIFY(scriviByte(FileArchivio5min, dati));
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Domande::Icona) {
            messaggi << t;
            return true;
        });
    }

    void init()
    {
        messaggi.clear();
        cartella = std::make_unique<CartellaProva>();
        // Clears the shared stop flag so a stop from an earlier test cannot cut a calculation
        // short.
        Interrompi = FALSO;
    }

    void cleanup()
    {
        chiudi();
        cartella.reset();
    }

    void sceltaDiKeN()
    {
        frmUltimate* f = frmUltimate::Mostra();
        // A second Mostra returns the same window rather than a new one.
        QCOMPARE(frmUltimate::Mostra(), f);
        QCOMPARE(f->windowTitle(), QString("Ultimate 5 minuti"));
        QCOMPARE(f->sorte(), 2);
        QCOMPARE(f->quantita(), 1);
        QCOMPARE(f->lbQta->text(), QString("1"));
        QCOMPARE(f->lbNumEstrazioni->text(), QString("171"));
        QCOMPARE(f->lbNumDecadimento->text(), QString("-0,04860291578"));
        QVERIFY(f->optTipoGiocata[0]->styleSheet().contains("#FFFF00"));
        QVERIFY(!f->optTipoGiocata[2]->styleSheet().contains("#FFFF00"));

        f->optTipoGiocata[2]->click();
        QCOMPARE(f->sorte(), 4);
        QVERIFY(f->optTipoGiocata[2]->styleSheet().contains("#FFFF00"));
        QVERIFY(!f->optTipoGiocata[0]->styleSheet().contains("#FFFF00"));
        // and so the running style paints them
        QVERIFY(QTest::qWaitForWindowExposed(f));
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(sfondoDisegnato(f->optTipoGiocata[size_t(i)]) == QColor(255, 255, 0), i == 2);
            QCOMPARE(testoDisegnato(f->optTipoGiocata[size_t(i)]) == QColor(Qt::black), i == 2);
        }
        QCOMPARE(f->lbNumEstrazioni->text(), QString("7.773"));
        // Moving the scroll bar to 10 updates the quantity, its label and the derived labels.
        f->vsQta->setValue(10);
        QCOMPARE(f->quantita(), 10);
        QCOMPARE(f->lbQta->text(), QString("10"));
        QCOMPARE(f->lbNumEstrazioni->text(), QString("6.560"));
        QCOMPARE(f->lbNumDecadimento->text(), QString("-0,00189794075"));
        chiudi();
        QVERIFY(!frmUltimate::Istanza());
    }

    void analisiSullArchivio5min()
    {
        archivio5min();
        // With no columns and the main archive emptied, the analysis reads only the 5-minute file
        // and leaves Archivio empty.
        Sistema.NumeroColonne = 0;
        Archivio = ArchivioEstrazioni();
        frmUltimate* f = frmUltimate::Mostra();
        f->cmdCalcolo->click();
        const QString testo = QString::fromLatin1(f->lbResult->testo());
        // 4005 = 90·89/2 pairs. Each draw covers 20·19/2 = 190 pairs and the three draws share
        // none, so 4005 − 570 = 3435 pairs remain, one per line.
        QCOMPARE(testo.count(u'\n'), 4005 - 3 * 190);
        // 1 was drawn with each of 2 to 20, so the first undrawn pair is 1 21.
        QVERIFY(testo.startsWith("1 21 \r\n"));
        QVERIFY(testo.endsWith("89 90 \r\n"));
        QCOMPARE(f->lbResult->righe(), 4005 - 3 * 190);
        // riga counts from 0: index 1 is the second pair.
        QCOMPARE(f->lbResult->riga(1), QString("1 22 "));
        // the selected lines copy as text
        f->lbResult->selectionModel()->select(QItemSelection(f->lbResult->model()->index(0, 0), f->lbResult->model()->index(1, 0)),
                                              QItemSelectionModel::Select);
        QTest::keySequence(f->lbResult, QKeySequence::Copy);
        QCOMPARE(QApplication::clipboard()->text(), QString("1 21 \r\n1 22 \r\n"));
        QVERIFY(f->isEnabled());
        QVERIFY(f->lbResult->isEnabled());
        QVERIFY(!f->findChild<frmCalcolo*>());
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // three draws of the 171 wanted: the window says so
        QVERIFY(f->lbAvviso->text().contains("3"));
        QVERIFY(Archivio.vuoto());
        QVERIFY(messaggi.isEmpty());
    }

    void loStopLasciaUnPrefisso()
    {
        archivio5min();
        frmUltimate* f = frmUltimate::Mostra();
        f->optTipoGiocata[1]->click();
        // the first event break meets the stop button; the question is answered Yes
        QTimer stop;
        // A zero-interval timer fires on each pass of the event loop. The first time it finds the
        // frmCalcolo child, it stops itself and clicks cancel.
        stop.setInterval(0);
        connect(&stop, &QTimer::timeout, f, [f, &stop] {
            if (auto* c = f->findChild<frmCalcolo*>()) {
                stop.stop();
                c->cmdSvilAnnulla->click();
            }
        });
        stop.start();
        f->cmdCalcolo->click();
        QVERIFY(f->ultimoEsito().interrotta);
        const QString testo = QString::fromLatin1(f->lbResult->testo());
        QVERIFY(!testo.isEmpty());
        QVERIFY(testo.startsWith("1 2 21 \r\n"));
        // 90·89·88/6 = 117480 triples, minus 3 × 1140 (20·19·18/6) drawn ones, leaves 114060; a
        // stopped run lists fewer, one per line.
        QVERIFY(f->ultimoEsito().trovate < 117480 - 3 * 1140);
        QCOMPARE(testo.count(u'\n'), f->ultimoEsito().trovate);
        Interrompi = FALSO;
    }

    void scaricamentoRicaricaLArchivioDellaFinestra()
    {
        int ricariche = 0;
        ImpostaDopoDownload5min([&ricariche] { ++ricariche; });
        frmUltimate* f = frmUltimate::Mostra();
        QString risposta = QString::fromLatin1(riga(estrazione("05/03/2026", 7, 30)) + "\r\n");
        QStringList indirizzi;
        // The stub records the address and writes the response into the destination as the
        // downloaded file.
        f->scaricatore = [&](const QString& indirizzo, const QString& destinazione, QString*, bool*) {
            indirizzi << indirizzo;
            return scriviByte(destinazione, risposta.toLatin1());
        };
        f->cmdUpdate->click();
        QCOMPARE(indirizzi.size(), 1);
        // The requested address carries the date 30 days before today.
        QVERIFY(indirizzi[0].contains(DataToString(QDate::currentDate().addDays(-30))));
        QCOMPARE(leggiByte(FileArchivio5min), record(estrazione("05/03/2026", 7, 30)));
        QCOMPARE(ricariche, 1);
        QVERIFY(f->cmdUpdate->isEnabled());

        // a failed download changes nothing and reloads nothing
        f->scaricatore = [](const QString&, const QString&, QString* e, bool*) {
            *e = "rifiutato";
            return false;
        };
        f->cmdUpdate->click();
        QCOMPARE(ricariche, 1);
        QCOMPARE(leggiByte(FileArchivio5min), record(estrazione("05/03/2026", 7, 30)));
        QVERIFY(f->cmdUpdate->isEnabled());
        // Removes the hook so it cannot fire in later tests.
        ImpostaDopoDownload5min(nullptr);
    }
};

QTEST_MAIN(TestFrmUltimate)
#include "test_frmUltimate.moc"
