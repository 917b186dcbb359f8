/*
 * Qt test of CaselleIntervallo, the date and draw-number combo boxes that Crea places on a window
 * and populateCmbEstrazioni fills according to the archive type. In init, question boxes are
 * replaced by a callback that records each message and answers true, so the tests can check what
 * would have been shown. Archives are built by giorni as consecutive days from 01/01/1900.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "AiutoArchivio.h"
#include "CaselleIntervallo.h"
#include "Domande.h"

class TestCaselleIntervallo : public QObject {
    Q_OBJECT

    struct Messaggio {
        QString testo, titolo;
        Domande::Icona icona;
    };
    QList<Messaggio> messaggi;

    // Builds quanti days with perGiorno draws on each: giorni(3, 4) gives 12 draws over
    // 01/01/1900..03/01/1900.
    static ArchivioEstrazioni giorni(int quanti, int perGiorno)
    {
        std::vector<Estrazione> v;
        QDate d(1900, 1, 1);
        for (int g = 0; g < quanti; ++g, d = d.addDays(1))
            for (int n = 1; n <= perGiorno; ++n)
                v.push_back(estrazione(d.toString("dd/MM/yyyy").toLatin1().constData(), n));
        return ArchivioEstrazioni(std::move(v));
    }

private slots:
    void init()
    {
        messaggi.clear();
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString& ti, Domande::Icona i) {
            messaggi << Messaggio{t, ti, i};
            return true;
        });
    }

    void riempieSecondoIlTipoDiArchivio()
    {
        QWidget finestra;
        finestra.setObjectName("frmStatistiche");
        CaselleIntervallo c = CaselleIntervallo::Crea(&finestra);
        finestra.show();
        // Crea fills the draw-number boxes with 1..288 before any archive is loaded.
        QCOMPARE(c.cmbConcDal->count(), 288);
        QCOMPARE(c.cmbConcAl->itemText(287), QStringLiteral("288"));

        QVERIFY(populateCmbEstrazioni(&finestra, c, giorni(3, 4), ARCHIVIO_5MIN));
        QCOMPARE(c.cmbDal->count(), 3);
        QCOMPARE(c.cmbDal->currentText(), QStringLiteral("01/01/1900"));
        QCOMPARE(c.cmbAl->currentText(), QStringLiteral("03/01/1900"));
        QVERIFY(c.cmbDal->isVisible() && c.cmbAl->isEnabled());
        QVERIFY(c.cmbConcDal->isVisible() && c.lblConc[1]->isVisible());
        QCOMPARE(c.cmbConcAl->currentText(), QStringLiteral("288"));
        QVERIFY(finestra.isEnabled());
        // For 3 days of 4 draws, the whole default range covers draws 1 to 12.
        const IntervalloEstrazioni i = c.intervallo(giorni(3, 4));
        QCOMPARE(i.inizio, 1);
        QCOMPARE(i.fine, 12);

        // Whole numbers only in the draw-number boxes.
        c.cmbConcDal->lineEdit()->clear();
        // The validator drops the dot and the letter, leaving 15.
        QTest::keyClicks(c.cmbConcDal->lineEdit(), "1.5x");
        QCOMPARE(c.cmbConcDal->currentText(), QStringLiteral("15"));

        // An evening archive hides and disables the draw-number boxes and puts them back to 1.
        QVERIFY(populateCmbEstrazioni(&finestra, c, giorni(2, 1), ARCHIVIO_SERALE));
        QVERIFY(!c.cmbConcDal->isVisible() && !c.cmbConcAl->isEnabled());
        QCOMPARE(c.cmbConcDal->currentText(), QStringLiteral("1"));
        QCOMPARE(c.cmbDal->count(), 2);
        QVERIFY(messaggi.isEmpty());

    }

    void archivioVuotoEOltreIlLimite()
    {
        QWidget finestra;
        CaselleIntervallo c = CaselleIntervallo::Crea(&finestra);
        finestra.show();
        // An empty archive still succeeds and leaves one empty date entry.
        QVERIFY(populateCmbEstrazioni(&finestra, c, ArchivioEstrazioni(), ARCHIVIO_5MIN));
        QCOMPARE(c.cmbDal->count(), 1);
        QCOMPARE(c.cmbDal->itemText(0), QString());

        // One day over MAX_DATE_ELENCO fails with a single critical message and hides the date
        // boxes, while the window stays enabled.
        QVERIFY(!populateCmbEstrazioni(&finestra, c, giorni(MAX_DATE_ELENCO + 1, 1), ARCHIVIO_5MIN));
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].titolo, QStringLiteral("Errore dimensione archivio"));
        QCOMPARE(messaggi[0].testo,
                 QStringLiteral("Error : Archivio superiore alla dimensione massima...Spoglio Estrazioni non disponibile"));
        QCOMPARE(messaggi[0].icona, Domande::Icona::Critica);
        QVERIFY(!c.cmbDal->isVisible() && !c.cmbAl->isEnabled());
        QVERIFY(finestra.isEnabled());
    }
};

QTEST_MAIN(TestCaselleIntervallo)
#include "test_caselle_intervallo.moc"
