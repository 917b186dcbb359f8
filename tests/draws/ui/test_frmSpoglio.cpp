/*
 * Qt tests of the single-draw check window frmSpoglio, which works on globals shared with the rest
 * of the program. These are the system in Colonne and Sistema, the draw in EstrazioneSpoglio
 * (positions 1..20), the gold numbers NumeroOro and DoppioOro, TipoGiocata and Importo. init
 * resets those globals and loads a five-column system before each test, and cleanup closes and
 * deletes any open window so each test starts without an instance. Messages go to a recording
 * callback instead of a dialog. Boxes are filled by typing keys, so the window's masks and
 * validators see the input as if it came from a user.
 */
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QtTest>

#include "Corpo.h"
#include "Domande.h"
#include "ModelloVincenti.h"
#include "frmSpoglio.h"

namespace {

struct Messaggio {
    QString testo, titolo;
    Domande::Icona icona;
};

// Reads the display text in column 0 of each row, as the winning lists show entries such as "C.
// 1".
QStringList righe(const QListView* v)
{
    QStringList r;
    for (int i = 0; i < v->model()->rowCount(); ++i)
        r << v->model()->index(i, 0).data().toString();
    return r;
}

}

class TestFrmSpoglio : public QObject {
    Q_OBJECT

    QList<Messaggio> messaggi;

    // Five columns of three numbers; against the draw 1..20: columns 1 (3
    // hits), 2 and 5 (2 hits) win, 3 has one hit, 4 none.
    void sistemaPiccolo()
    {
        // Clears the whole system first, so no numbers from an earlier test remain past the three
        // positions used.
        Colonne.azzera();
        const int colonne[5][3] = {{1, 2, 3}, {1, 2, 50}, {1, 50, 51}, {50, 51, 52}, {4, 5, 50}};
        for (int i = 0; i < 5; ++i)
            for (int k = 0; k < 3; ++k)
                Colonne(i + 1, k + 1) = static_cast<uint8_t>(colonne[i][k]);
        Sistema.NumeroColonne = 5;
        LunghezzaColonna = 3;
        TipoGiocata = 1;
        Importo = 1.5f;
    }

    frmSpoglio* apri()
    {
        frmSpoglio* f = frmSpoglio::Mostra();
        return f;
    }

    void chiudi()
    {
        // sendPostedEvents with DeferredDelete runs the deletions queued with deleteLater right
        // away. Istanza is therefore already null when the next step runs, rather than after a
        // later pass of the event loop.
        if (frmSpoglio* f = frmSpoglio::Istanza())
            f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void scrivi(QLineEdit* e, const QString& testo)
    {
        // The text is typed key by key rather than set, so the box reacts as it would to a user;
        // clearing first makes the new text replace the old.
        e->clear();
        QTest::keyClicks(e, testo);
    }

private slots:
    void initTestCase()
    {
        // Italian locale, so amounts show a decimal comma, as in 73,50.
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString& ti, Domande::Icona i) {
            messaggi << Messaggio{t, ti, i};
            return true;
        });
    }

    void init()
    {
        messaggi.clear();
        // The window reads these globals when it loads, so each test starts from an empty draw and
        // no gold numbers.
        EstrazioneSpoglio.fill(0);
        NumeroOro = DoppioOro = 0;
        sistemaPiccolo();
    }

    void cleanup() { chiudi(); }

    void unaSolaIstanzaCheSiScaricaAllaChiusura()
    {
        QVERIFY(!frmSpoglio::Istanza());
        // Carica creates the window without showing it; Mostra then shows that same instance.
        frmSpoglio* f = frmSpoglio::Carica();
        QVERIFY(!f->isVisible());
        QCOMPARE(frmSpoglio::Mostra(), f);
        QVERIFY(f->isVisible());
        QCOMPARE(f->windowTitle(), QString("Spoglio"));
        QCOMPARE(f->meDa->text(), QString("1"));
        // The column range defaults to 1 through the number of columns, 5.
        QCOMPARE(f->meA->text(), QString("5"));
        for (int k = 0; k <= 10; ++k)
            QCOMPARE(f->labVincite[k]->text(), QString("0"));
        QCOMPARE(f->meSpoglio[0]->displayText(), QString("__"));

        // Enter walks the draw boxes and ends on the check button
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->meSpoglio[0]->setText("7");
        f->meSpoglio[0]->setFocus();
        QCoreApplication::processEvents();   // the box selects its content on getting the focus
        // The selection covers the digit and the mask's free place, so typing 5 replaces the whole
        // content.
        QCOMPARE(f->meSpoglio[0]->selectedText(), QString("7_"));
        QTest::keyClicks(f->meSpoglio[0], "5");
        QTest::keyClick(f->meSpoglio[0], Qt::Key_Return);
        QCOMPARE(f->focusWidget(), f->meSpoglio[1]);
        QCOMPARE(int(EstrazioneSpoglio[1]), 5);   // stored on leaving the box
        f->meSpoglio[19]->setFocus();
        QTest::keyClick(f->meSpoglio[19], Qt::Key_Return);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->cmdSpoglio));
        chiudi();
        QVERIFY(!frmSpoglio::Istanza());
    }

    void spoglioConVincitoriNoti()
    {
        frmSpoglio* f = apri();
        // typed in reverse order; the last box keeps the focus while the check starts
        for (int i = 0; i < 20; ++i)
            scrivi(f->meSpoglio[i], QString::number(20 - i));
        f->meSpoglio[19]->setFocus();
        f->cmdSpoglio->click();

        QVERIFY2(messaggi.isEmpty(), qPrintable(messaggi.value(0).testo));
        for (int i = 0; i < 20; ++i) {
            // After the check each box shows its sorted number with two digits, 01..20.
            QCOMPARE(f->meSpoglio[i]->text(), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
            QCOMPARE(int(EstrazioneSpoglio[i + 1]), i + 1);
        }
        // listVin[k] lists the columns with k hits, in column order.
        QCOMPARE(righe(f->listVin[3]), QStringList{"C. 1"});
        QCOMPARE(righe(f->listVin[2]), (QStringList{"C. 2", "C. 5"}));
        QCOMPARE(f->listVin[1]->model()->rowCount(), 0);
        QCOMPARE(f->labVincite[3]->text(), QString("1"));
        QCOMPARE(f->labVincite[2]->text(), QString("2"));
        QCOMPARE(f->labVincite[0]->text(), QString("0"));
        // Max and Min points are shown with a leading space.
        QCOMPARE(f->lblMaxPunti->text(), QString(" 3"));
        QCOMPARE(f->lblMinPunti->text(), QString(" 0"));
        QCOMPARE(f->labTot->text(), QString("73,50"));   // (45 + 2 + 2) x 1.5, cents kept
        QVERIFY(f->frameVincite->isVisible());
        QVERIFY(f->isEnabled());

        // Classico, length 3: only 2 and 3 hits are prize categories
        QCOMPARE(f->lblCategoria[2]->text(), QString("Punti 2"));
        QCOMPARE(f->lblCategoria[0]->text(), QString("-"));
        QVERIFY(!f->listVin[0]->isEnabled());
        QVERIFY(f->listVin[3]->isEnabled());

        // a range of columns 2..4
        f->meDa->setText("2");
        f->meA->setText("4");
        f->cmdSpoglio->click();
        QCOMPARE(righe(f->listVin[3]), QStringList{});
        QCOMPARE(righe(f->listVin[2]), QStringList{"C. 2"});
        QCOMPARE(f->labTot->text(), QString("3,00"));
        QCOMPARE(f->lblMaxPunti->text(), QString(" 2"));

        // Numero ORO play: the gold number 2 is held by columns 1 and 2
        TipoGiocata = 2;
        scrivi(f->meNumORO, "2");
        // setValoreDalAl puts the range back to 1..number of columns before the Numero ORO check.
        f->setValoreDalAl();
        f->cmdSpoglio->click();
        QVERIFY(messaggi.isEmpty());
        QCOMPARE(int(NumeroOro), 2);
        QCOMPARE(righe(f->listVin[3]), QStringList{"C. 1"});
        QCOMPARE(righe(f->listVin[2]), (QStringList{"C. 2", "C. 5"}));
        QCOMPARE(righe(f->listVin[1]), QStringList{});
        QCOMPARE(f->lblCategoria[0]->text(), QString("Punti 0"));
        QCOMPARE(f->labTot->text(), QString("235,50"));   // (130 + 25 + 2) x 1.5
    }

    // Each row gives the first boxes, the column start, the play type and the gold number. It also
    // gives the single expected message and the widget that must then have the focus; an empty
    // focus skips that check.
    void validazioni_data()
    {
        QTest::addColumn<QStringList>("caselle");   // first boxes; the others hold 21..
        QTest::addColumn<QString>("da");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("oro");
        QTest::addColumn<QString>("testo");
        QTest::addColumn<QString>("titolo");
        QTest::addColumn<QString>("focus");
        // Expected title of the draw-number messages, compared as it stands.
        const QString titolo = "10rEriveSolvianta";
        QTest::newRow("ripetuti") << QStringList{"5", "3", "3"} << "1" << 1 << "" << "Numeri dell'estrazione ripetuti o mancanti." << titolo << "meSpoglio(0)";
        // A single empty box is reported as the number 0, while two empty boxes count as missing.
        QTest::newRow("una vuota") << QStringList{""} << "1" << 1 << "" << "Numero non valido [0]" << titolo << "meSpoglio(0)";
        QTest::newRow("due vuote") << QStringList{"", ""} << "1" << 1 << "" << "Numeri dell'estrazione ripetuti o mancanti." << titolo << "meSpoglio(0)";
        QTest::newRow("95") << QStringList{"95"} << "1" << 1 << "" << "Numero non valido [95]" << titolo << "meSpoglio(19)";
        QTest::newRow("da 0") << QStringList{"1"} << "0" << 1 << "" << "Il valore iniziale è inferiore al minimo consentito." << " !!! ERROR !!! " << "";
        QTest::newRow("da > a") << QStringList{"1"} << "6" << 1 << "" << "Il valore iniziale è maggiore del valore finale." << " !!! ERROR !!! " << "";
        // The draw is 1 and 22..40, with box i holding 21 + i, so the gold number 45 is not among
        // the drawn numbers.
        QTest::newRow("oro non estratto") << QStringList{"1"} << "1" << 2 << "45" << "Numero non valido [45]" << titolo << "meNumORO";
    }

    void validazioni()
    {
        QFETCH(QStringList, caselle);
        QFETCH(QString, da);
        QFETCH(int, tipo);
        QFETCH(QString, oro);
        QFETCH(QString, testo);
        QFETCH(QString, titolo);
        QFETCH(QString, focus);
        TipoGiocata = static_cast<uint8_t>(tipo);
        frmSpoglio* f = apri();
        for (int i = 0; i < 20; ++i)
            scrivi(f->meSpoglio[i], i < caselle.size() ? caselle[i] : QString::number(21 + i));
        f->meDa->setText(da);
        scrivi(f->meNumORO, oro);
        f->cmdSpoglio->click();
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].testo, testo);
        QCOMPARE(messaggi[0].titolo, titolo);
        QCOMPARE(messaggi[0].icona, Domande::Icona::Avviso);
        // The focused widget is named by its objectName plus its indice property, giving names
        // such as meSpoglio(0).
        if (!focus.isEmpty()) {
            QWidget* w = f->focusWidget();
            QVERIFY(w);
            QString nome = w->objectName();
            if (w->property("indice").isValid())
                nome += QStringLiteral("(%1)").arg(w->property("indice").toInt());
            QCOMPARE(nome, focus);
        }
        // A failed check leaves the win labels showing -.
        QCOMPARE(f->labVincite[3]->text(), QString("-"));
    }

    void colonneTroppoLunghe()
    {
        frmSpoglio* f = apri();
        for (int i = 0; i < 20; ++i)
            scrivi(f->meSpoglio[i], QString::number(i + 1));
        f->cmdSpoglio->click();
        QCOMPARE(righe(f->listVin[3]), QStringList{"C. 1"});
        // A length over 10 makes init fail. The next check stops with one critical warning and
        // does not clear the lists.
        LunghezzaColonna = 11;
        QVERIFY(!f->init());
        f->cmdSpoglio->click();
        QCOMPARE(messaggi.size(), 1);
        QCOMPARE(messaggi[0].testo, QString("NON disponibile per colonne con lunghezza > 10"));
        QCOMPARE(messaggi[0].titolo, QString("Warning"));
        QCOMPARE(messaggi[0].icona, Domande::Icona::Critica);
        QCOMPARE(righe(f->listVin[3]), QStringList{"C. 1"});   // previous results stay
    }

    // Digits typed into an empty box are kept wherever it was clicked, also
    // when it already had the focus; Enter presses a focused button.
    void tastieraEPulsanti()
    {
        frmSpoglio* f = apri();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The same steps run on a draw box and on the Doppio ORO box: the click lands near the
        // right end of an empty box that already has the focus.
        for (QLineEdit* e : {f->meSpoglio[0], f->meDoppioOro}) {
            e->setFocus();
            QTRY_VERIFY(e->hasFocus());
            QCoreApplication::processEvents();
            const QPoint destra(e->width() - 3, e->height() / 2);
            QTest::mouseClick(e, Qt::LeftButton, {}, destra);
            QTest::keyClicks(e, "17");
            QCOMPARE(e->text(), QString("17"));
        }
        f->cmdCancella->setFocus();
        QTRY_VERIFY(f->cmdCancella->hasFocus());
        // Return on the focused Cancella button presses it, which empties both boxes.
        QTest::keyClick(f->cmdCancella, Qt::Key_Return);
        QCOMPARE(f->meSpoglio[0]->displayText(), QString("__"));
        QCOMPARE(f->meDoppioOro->displayText(), QString("__"));
        // "Cancella" gives the first box the focus: a click there keeps the digits too
        QTRY_VERIFY(f->meSpoglio[0]->hasFocus());
        QTest::mouseClick(f->meSpoglio[0], Qt::LeftButton, {}, QPoint(f->meSpoglio[0]->width() - 3, 5));
        QTest::keyClicks(f->meSpoglio[0], "5");
        QCOMPARE(f->meSpoglio[0]->text(), QString("5"));
    }

    // The window fits a 1366 x 768 screen.
    void entraInUnoSchermoPiccolo()
    {
        frmSpoglio* f = apri();
        // The larger of the size hint and the set minimum is the least size the window can take.
        const QSize minima = f->minimumSizeHint().expandedTo(f->minimumSize());
        QVERIFY2(minima.width() <= 1366 && minima.height() <= 700,
                 qPrintable(QStringLiteral("%1 x %2").arg(minima.width()).arg(minima.height())));
        QVERIFY(f->width() <= 1366);
    }

    // Clicks and digits as the user gives them: a click past the first free
    // place of a half-filled box puts the cursor there, so no digit is lost;
    // a click on a typed digit, or into a full box, overwrites there as before.
    void cliccaEScriviSenzaPerdereCifre()
    {
        frmSpoglio* f = apri();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        struct Passo {
            bool destra;   // click at the right end, else at the left end
            const char* cifre;
        };
        struct Caso {
            QLineEdit* casella;
            std::vector<Passo> passi;
            QString testo, mostrato;
        };
        // Each case lists clicks, at the right or left end, with the digits typed after each one,
        // then the expected text and what the mask shows. A left click on a typed digit overwrites
        // it, so 5 then 7 gives 7. A right click into the full box 56 adds nothing.
        const Caso casi[] = {
            {f->meSpoglio[0], {{false, "5"}, {true, "6"}}, "56", "56"},
            {f->meNumORO, {{true, "5"}, {true, "6"}}, "56", "56"},
            {f->meDa, {{true, "12"}, {true, "3"}, {true, "4"}}, "1234", "1234___"},
            {f->meSpoglio[1], {{true, "5"}, {false, "7"}}, "7", "7_"},
            {f->meSpoglio[2], {{true, "56"}, {false, "7"}}, "76", "76"},
            {f->meSpoglio[3], {{true, "56"}, {true, "7"}}, "56", "56"},
        };
        for (const Caso& c : casi) {
            // Each case starts with the focus elsewhere, so every first click gives the box the
            // focus afresh.
            f->cmdSpoglio->setFocus();
            QTRY_VERIFY(f->cmdSpoglio->hasFocus());
            c.casella->clear();
            for (const Passo& p : c.passi) {
                const int x = p.destra ? c.casella->width() - 3 : 3;
                QTest::mouseClick(c.casella, Qt::LeftButton, {}, QPoint(x, c.casella->height() / 2));
                QCoreApplication::processEvents();   // time passes between the click and the keys
                QTest::keyClicks(c.casella, p.cifre);
            }
            QCOMPARE(c.casella->text(), c.testo);
            QCOMPARE(c.casella->displayText(), c.mostrato);
        }
        // the check reads what was typed
        f->cmdSpoglio->setFocus();
        QTRY_VERIFY(f->cmdSpoglio->hasFocus());
        // Moving the focus away stores the boxes: meSpoglio[0] goes into EstrazioneSpoglio[1] and
        // meNumORO into NumeroOro.
        QCOMPARE(int(EstrazioneSpoglio[1]), 56);
        QCOMPARE(int(NumeroOro), 56);
    }

    void initDaFuoriECancella()
    {
        // Globals set before Carica are shown by the new window: 4..80 in the draw boxes and 08 as
        // the gold number.
        for (int i = 1; i <= 20; ++i)
            EstrazioneSpoglio[i] = static_cast<uint8_t>(i * 4);
        NumeroOro = 8;
        frmSpoglio* f = frmSpoglio::Carica();
        QCOMPARE(f->meSpoglio[0]->text(), QString("04"));
        QCOMPARE(f->meSpoglio[19]->text(), QString("80"));
        QCOMPARE(f->meNumORO->text(), QString("08"));
        // DoppioOro is 0 from init, which shows as an empty box.
        QCOMPARE(f->meDoppioOro->displayText(), QString("__"));

        EstrazioneSpoglio[1] = 3;
        // init reloads the boxes from the globals, so the changed first number appears.
        QVERIFY(f->init());
        QCOMPARE(f->meSpoglio[0]->text(), QString("03"));

        // a box emptied by the user gets its stored number back at the check
        TipoGiocata = 2;
        f->meNumORO->clear();
        // The fifth box is then emptied and the last gets 21, so the typed draw is 1..4, 6..19 and
        // 21.
        for (int i = 0; i < 20; ++i)
            scrivi(f->meSpoglio[i], QString::number(i + 1));
        f->meSpoglio[4]->clear();
        scrivi(f->meSpoglio[19], "21");
        f->cmdSpoglio->click();
        QVERIFY2(messaggi.isEmpty(), qPrintable(messaggi.value(0).testo));
        // The emptied gold box also gets the stored 8 back.
        QCOMPARE(int(NumeroOro), 8);
        QCOMPARE(f->meNumORO->text(), QString("08"));
        // box 4 showed the stored 20 again and sorted before 21
        QCOMPARE(int(EstrazioneSpoglio[5]), 6);
        // With the stored 20 back in the fifth box, the sorted draw is 1..4 and 6..21: position 5
        // holds 6, position 19 holds 20 and position 20 holds 21.
        QCOMPARE(int(EstrazioneSpoglio[19]), 20);
        QCOMPARE(int(EstrazioneSpoglio[20]), 21);

        // Cancella zeroes the draw and gold globals as well as the boxes, and resets the labels
        // and lists.
        f->cmdCancella->click();
        QCOMPARE(int(NumeroOro), 0);
        QCOMPARE(int(EstrazioneSpoglio[7]), 0);
        QCOMPARE(f->meSpoglio[0]->displayText(), QString("__"));
        QCOMPARE(f->labVincite[2]->text(), QString("-"));
        QCOMPARE(f->labTot->text(), QString("-"));
        QCOMPARE(f->listVin[2]->model()->rowCount(), 0);

        // after a clear no earlier gold number returns
        for (int i = 0; i < 20; ++i)
            scrivi(f->meSpoglio[i], QString::number(i + 1));
        f->cmdSpoglio->click();
        QVERIFY(messaggi.isEmpty());
        QCOMPARE(f->meNumORO->displayText(), QString("__"));
        QCOMPARE(int(NumeroOro), 0);
        QCOMPARE(righe(f->listVin[2]), (QStringList{"C. 2", "C. 5"}));   // Classico values only

        // A large column count must appear whole as the upper bound; it is set back to 5 right
        // after.
        Sistema.NumeroColonne = 1500000;
        f->setValoreDalAl();
        QCOMPARE(f->meA->text(), QString("1500000"));
        Sistema.NumeroColonne = 5;
    }
};

QTEST_MAIN(TestFrmSpoglio)
#include "test_frmSpoglio.moc"
