/*
 * Drives the matrix windows through Qt Test, using a fake main window and automatic answers for
 * message boxes and file dialogs. frmOrdinaPronostico is checked for dragging, random ordering,
 * locking and writing the order back. frmMatr is checked for its list of matrices, the detail
 * fields and status labels of the current row, the focus state at each opening, the download
 * button, and adapting a system from a matrix file or from a text file. Each test sets the
 * prediction through scegli and the data folder through a CartellaProva. init and cleanup reset
 * the shared globals so the tests do not depend on their order.
 */
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "CartellaProva.h"
#include "AvvisiFinti.h"
#include "Corpo.h"
#include "Domande.h"
#include "Download.h"
#include "ServerProva.h"
#include "ElencoMatrici.h"
#include "cCommonDialog.h"
#include "frmMatr.h"
#include "frmOrdinaPronostico.h"

namespace {

// Returns an empty array when the file can't be opened.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    // QVERIFY in a helper returns only from the helper, so a failed open is recorded but the
    // calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

QString fixture(const char* nome) { return QStringLiteral(RERIVE_TEST_DATA "/matrici/") + QLatin1String(nome); }

// Clears the prediction, picks each number on the grid, then calls AggiornaNumeriDaGriglia so the
// picks reach the prediction.
void scegli(std::initializer_list<int> numeri)
{
    CancellaPronosticoStato();
    for (int n : numeri)
        ScegliNumeroGriglia(n);
    AggiornaNumeriDaGriglia();
}

QStringList etichette(const frmOrdinaPronostico& f)
{
    QStringList r;
    for (int i = 0; i < f.ordine().quanti(); ++i)
        r << f.labPronosticoOrdinato->caption(i);
    return r;
}

// Presses on the centre of cell da, moves to the centre of cell su and releases there, as a mouse
// drag would.
void trascina(EtichetteOrdine* e, int da, int su)
{
    const QPoint a = e->rettangoloCella(da).center();
    const QPoint b = e->rettangoloCella(su).center();
    QTest::mousePress(e, Qt::LeftButton, {}, a);
    QTest::mouseMove(e, b);
    QTest::mouseRelease(e, Qt::LeftButton, {}, b);
}

} // namespace

class TestFinestreMatrici : public QObject {
    Q_OBJECT
private:
    FinestraFinta finestra;
    QStringList messaggi;

private slots:
    void init()
    {
        // Every test starts from an empty system and an unlocked UI. Message-box texts are
        // collected in messaggi and answered yes, and the order window that frmMatr would open is
        // replaced with nothing.
        ImpostaFinestraPrincipale(&finestra);
        AzzeraSistema(false);
        guiBloccata = 0;
        messaggi.clear();
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Domande::Icona) {
            messaggi << t;
            return true;
        });
        frmMatr::ordinaPronostico = [](QWidget*) {};
    }
    void cleanup()
    {
        // Clears the automatic answers and puts back every global that the tests change.
        Domande::impostaRispostaAutomatica({});
        cCommonDialog::impostaRispostaAutomatica({});
        AzzeraSistema(false);
        LunghezzaColonna = 10;
        ElencoMatrici.clear();
        ImpostaFinestraPrincipale(nullptr);
    }

    void ordineTrascinaEChiude()
    {
        scegli({45, 3, 17});
        frmOrdinaPronostico f;
        // Captions are two digits and ascending, whatever order the numbers were picked in.
        QCOMPARE(etichette(f), (QStringList{"03", "17", "45"}));
        QVERIFY(f.cmdPronosticoRnd->isVisibleTo(&f));
        QVERIFY(f.frameOrdinePronostico->isEnabled());

        // on itself and on a hidden label nothing changes
        trascina(f.labPronosticoOrdinato, 1, 1);
        QTest::mousePress(f.labPronosticoOrdinato, Qt::LeftButton, {}, f.labPronosticoOrdinato->rettangoloCella(0).center());
        QTest::mouseMove(f.labPronosticoOrdinato, f.labPronosticoOrdinato->rettangoloCella(1).center());
        // While the press on cell 0 is held, l1 still shows that cell's number.
        QCOMPARE(f.l1->text(), QStringLiteral("03"));
        QTest::mouseRelease(f.labPronosticoOrdinato, Qt::LeftButton, {}, f.labPronosticoOrdinato->rettangoloCella(5).center());
        QCOMPARE(etichette(f), (QStringList{"03", "17", "45"}));
        QCOMPARE(f.ordine().colore(0), OrdinePronostico::BIANCO);

        trascina(f.labPronosticoOrdinato, 2, 0);
        // Dropping cell 2 on cell 0 swaps the two numbers. Both turn yellow, the untouched middle
        // cell stays white, and l1 is cleared.
        QCOMPARE(etichette(f), (QStringList{"45", "17", "03"}));
        QCOMPARE(f.ordine().colore(0), OrdinePronostico::GIALLO);
        QCOMPARE(f.ordine().colore(2), OrdinePronostico::GIALLO);
        QCOMPARE(f.ordine().colore(1), OrdinePronostico::BIANCO);
        QVERIFY(f.l1->text().isEmpty());
        f.show();
        f.close();   // the close box writes the order back
        QCOMPARE(Sistema.pronostico[0], 45);
        QCOMPARE(Sistema.pronostico[1], 17);
        QCOMPARE(Sistema.pronostico[2], 3);

        // reopening shows the ascending order again
        frmOrdinaPronostico g;
        QCOMPARE(etichette(g), (QStringList{"03", "17", "45"}));
    }

    void ordineCasualeEBloccato()
    {
        scegli({2, 11, 23, 34, 47, 50, 61, 72, 85, 90});
        guiBloccata = -1;
        frmOrdinaPronostico f;
        // With guiBloccata at -1 the order frame is disabled, so the drag below has no effect, yet
        // the random button still works.
        QVERIFY(!f.frameOrdinePronostico->isEnabled());
        trascina(f.labPronosticoOrdinato, 0, 1);   // locked: no drag
        QCOMPARE(f.labPronosticoOrdinato->caption(0), QStringLiteral("02"));

        const QStringList prima = etichette(f);
        // Each random shuffle moves the shared colour index one step round its five colours, so 4
        // wraps back to 0.
        const int colore = (OrdinePronostico::indiceColore + 1) % 5;
        QTest::mouseClick(f.cmdPronosticoRnd, Qt::LeftButton);
        QStringList dopo = etichette(f);
        QCOMPARE(dopo.size(), prima.size());
        std::sort(dopo.begin(), dopo.end());
        QCOMPARE(dopo, prima);   // a permutation of the same numbers
        QCOMPARE(OrdinePronostico::indiceColore, colore);
        for (int i = 0; i < 10; ++i)
            QVERIFY(f.ordine().colore(i) == OrdinePronostico::CICLO[size_t(colore)] ||
                    f.ordine().colore(i) == OrdinePronostico::BIANCO);

        scegli({7});
        frmOrdinaPronostico uno;
        QTest::mouseClick(uno.cmdPronosticoRnd, Qt::LeftButton);
        // A single number has only one order, so shuffling leaves it as it is.
        QCOMPARE(etichette(uno), QStringList{"07"});
    }

    void elencoEStati()
    {
        CartellaProva cartella;
        for (const char* f : {"esempio.mvor", "tag_errato.mvor", "crc_errato.mvor"})
            scrivi(CartellaDati + "/matrici/" + f, leggi(fixture(f)));
        CaricaElencoMatrici(0);
        frmMatr w;
        // The title counts the entries: three files and no CUSTOM entry in list mode.
        QCOMPARE(w.windowTitle(), QStringLiteral("Elenco matrici (3)"));
        QVERIFY(w.cmdUpdateMatrix->isVisibleTo(&w) && w.cmdOpenDir->isVisibleTo(&w));
        QVERIFY(!w.cmdAdatta->isVisibleTo(&w) && !w.cmdMatriceTXT->isVisibleTo(&w));
        // Before a row is picked, the cover field shows a ten-X placeholder.
        QCOMPARE(w.txtPercentage->text(), QStringLiteral("XXXXXXXXXX"));

        for (int r = 0; r < w.flVOR->count(); ++r) {
            w.flVOR->setCurrentRow(r);
            const QString nome = w.txtFileName->text();
            QCOMPARE(w.lblChkVersion->text().isEmpty(), nome != "tag_errato.mvor");
            QCOMPARE(w.lblOK->text().isEmpty(), nome != "crc_errato.mvor");
            if (nome == "tag_errato.mvor")
                QCOMPARE(w.lblChkVersion->text(), QStringLiteral("File non compatibile"));
            if (nome == "crc_errato.mvor")
                QCOMPARE(w.lblOK->text(), QStringLiteral("File danneggiato (CRC errato)"));
            // Only a file with a good tag, CRC and content can be adapted.
            QCOMPARE(w.cmdAdatta->isEnabled(), nome == "esempio.mvor");
            if (nome == "esempio.mvor") {
                QCOMPARE(w.txtNumMatrix->text(), QStringLiteral("4"));
                QCOMPARE(w.txtColMatrix->text(), QStringLiteral("2"));
                // The cover shows trimmed and the date shows as day/month/year.
                QCOMPARE(w.txtPercentage->text(), QStringLiteral("75.5%"));
                QCOMPARE(w.txtValidFrom->text(), QStringLiteral("15/03/2023"));
                QCOMPARE(w.txtAuthor->text(), QStringLiteral("Autore"));
            }
        }
    }

    void nessunaRigaFinoAlClic()
    {
        CartellaProva cartella;
        scrivi(CartellaDati + "/matrici/esempio.mvor", leggi(fixture("esempio.mvor")));
        LunghezzaColonna = 3;
        scegli({1, 5, 9, 12});
        CaricaElencoMatrici(4);
        frmMatr w;
        w.modoAdatta();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.flVOR->setFocus();
        QApplication::processEvents();
        // Giving the list focus doesn't pick a row, so every detail field stays empty and both
        // adapt buttons stay off.
        QCOMPARE(w.txtPercentage->text(), QStringLiteral("XXXXXXXXXX"));
        for (QLineEdit* e : {w.txtNumMatrix, w.txtColMatrix, w.txtFileName, w.txtAuthor})
            QVERIFY(e->text().isEmpty());
        QVERIFY(!w.cmdMatriceTXT->isEnabled() && !w.cmdAdatta->isEnabled());

        // a click on a line, then the keys, show the line's matrix
        const QRect riga = w.flVOR->visualItemRect(w.flVOR->item(1));
        QTest::mouseClick(w.flVOR->viewport(), Qt::LeftButton, {}, riga.center());
        QCOMPARE(w.txtFileName->text(), QStringLiteral("esempio.mvor"));
        QVERIFY(!w.cmdMatriceTXT->isEnabled() && w.cmdAdatta->isEnabled());
        QTest::keyClick(w.flVOR, Qt::Key_Up);
        QCOMPARE(w.txtFileName->text(), QStringLiteral("CUSTOM"));
        // CUSTOM enables only the text button, and a file enables only Adatta.
        QVERIFY(w.cmdMatriceTXT->isEnabled() && !w.cmdAdatta->isEnabled());
    }

    // At every opening, in either mode, the list takes the focus with no line
    // current and none drawn with the focus band; the first arrow key picks
    // the first line.
    void nessunaRigaCorrenteAdOgniApertura_data()
    {
        QTest::addColumn<bool>("adatta");
        QTest::addColumn<QString>("primaRiga");
        QTest::newRow("elenco") << false << QStringLiteral("esempio.mvor");
        QTest::newRow("adatta") << true << QStringLiteral("CUSTOM");
    }
    void nessunaRigaCorrenteAdOgniApertura()
    {
        QFETCH(bool, adatta);
        QFETCH(QString, primaRiga);
        CartellaProva cartella;
        scrivi(CartellaDati + "/matrici/esempio.mvor", leggi(fixture("esempio.mvor")));
        LunghezzaColonna = 3;
        scegli({1, 5, 9, 12});
        struct Apertura {
            bool fuoco = false;
            // Each default fails the checks made after the window closes, so a callback that never
            // ran, or a window that never became active, can't pass.
            int riga = -2;
            bool indice = true;
            qsizetype scelte = -1;
            bool banda = true;
            int rigaRitornando = -2;
            QString dettagli = QStringLiteral("?");
            QString dopoTasto;
        };
        for (int volta = 1; volta <= 3; ++volta) {
            Apertura a;
            // inspected inside the modal loop, which is always closed
            QTimer::singleShot(0, this, [&a] {
                // A zero-delay timer fires once the modal loop of apriAdatta or apriElenco is
                // running, so the active modal widget is the window just opened.
                auto* w = qobject_cast<frmMatr*>(QApplication::activeModalWidget());
                if (!w)
                    return;
                if (QTest::qWaitForWindowActive(w)) {
                    QApplication::processEvents();
                    QListWidget* l = w->flVOR;
                    a.fuoco = l->hasFocus();
                    a.riga = l->currentRow();
                    a.indice = l->currentIndex().isValid();
                    a.scelte = l->selectedItems().size();
                    a.dettagli = w->txtFileName->text();
                    const QRect prima = l->visualItemRect(l->item(0));
                    // The first row is grabbed with the list focused, then again after focus moves
                    // away. Equal images mean no focus band was drawn.
                    const QImage conFuoco = l->viewport()->grab().toImage().copy(prima);
                    w->txtAuthor->setFocus(Qt::TabFocusReason);
                    QApplication::processEvents();
                    a.banda = l->viewport()->grab().toImage().copy(prima) != conFuoco;
                    l->setFocus(Qt::BacktabFocusReason);
                    QApplication::processEvents();
                    // Returning the focus with Backtab still leaves no current row.
                    a.rigaRitornando = l->currentRow();
                    QTest::keyClick(l, Qt::Key_Down);
                    a.dopoTasto = w->txtFileName->text();
                }
                // Rejecting closes the window, so the apri call below returns.
                w->reject();
            });
            if (adatta)
                frmMatr::apriAdatta(nullptr);
            else
                frmMatr::apriElenco(nullptr);
            // The window is opened three times to show that each opening starts with no row.
            const QByteArray quale = QByteArray::number(volta);
            QVERIFY2(a.fuoco, quale);
            QVERIFY2(a.riga == -1 && !a.indice && a.scelte == 0, quale);
            QVERIFY2(!a.banda, quale);
            QVERIFY2(a.dettagli.isEmpty(), quale);
            QVERIFY2(a.rigaRitornando == -1, quale);
            // The first Down key picks row 0: the file in list mode, CUSTOM in adapt mode.
            QCOMPARE(a.dopoTasto, primaRiga);
        }
    }

    void scaricaERicaricaLElenco()
    {
        CartellaProva cartella;
        ServerProva server;
        QVERIFY(server.avvia());
        server.usaComeServer();
        server.servi("/public/10rerive/lista.asp", "esempio.dat\r\n");
        server.servi("/public/10rerive/matrici/download.aspx?file=ESEMPIO.DAT", leggi(fixture("esempio.mvor")));
        CaricaElencoMatrici(0);
        frmMatr w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Elenco matrici (0)"));
        w.show();
        // The button downloads esempio.dat, saves it as ESEMPIO.mvor and reloads the list into the
        // open window.
        QTest::mouseClick(w.cmdUpdateMatrix, Qt::LeftButton);
        QCOMPARE(w.windowTitle(), QStringLiteral("Elenco matrici (1)"));
        QCOMPARE(ElencoMatrici[0].nomeFile, QStringLiteral("ESEMPIO.mvor"));
        // The window is enabled again after the download, and no message box was shown.
        QVERIFY(w.isEnabled() && w.frameInfo->isVisible());
        QVERIFY(messaggi.isEmpty());
        server.ferma();
    }

    void adattaFile()
    {
        CartellaProva cartella;
        scrivi(CartellaDati + "/matrici/esempio.mvor", leggi(fixture("esempio.mvor")));
        LunghezzaColonna = 3;
        scegli({1, 5, 9, 12});
        CaricaElencoMatrici(4);
        frmMatr w;
        w.modoAdatta();
        QCOMPARE(w.flVOR->count(), 2);
        // Row 0 is CUSTOM, whose fields are all zero.
        QVERIFY(w.flVOR->item(0)->text().startsWith("  0 |"));
        w.flVOR->setCurrentRow(0);
        QVERIFY(w.cmdMatriceTXT->isEnabled() && !w.cmdAdatta->isEnabled());
        w.flVOR->setCurrentRow(1);
        QVERIFY(!w.cmdMatriceTXT->isEnabled() && w.cmdAdatta->isEnabled());

        w.show();
        finestra.azzeraConteggi();
        QTest::mouseClick(w.cmdAdatta, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(Sistema.NumeroColonne, 2);
        // Column 1 of esempio is 1 2 4. Its third number, 4, picks the fourth chosen number, 12.
        QCOMPARE(int(Colonne(1, 3)), 12);
        QCOMPARE(Sistema.DescrizioneSistema, QStringLiteral("Ridotto Garanzia N-1"));
        QCOMPARE(Condizioni.GaranziaN, 1);
        // The fake main window's lock counter reads 1 after adapting, counted from azzeraConteggi.
        QCOMPARE(finestra.lock, 1);
        QVERIFY(messaggi.isEmpty());
    }

    void adattaTesto()
    {
        CartellaProva cartella;
        LunghezzaColonna = 3;
        scegli({1, 5, 9, 12});
        const QString buona = CartellaDati + "/txt/buona.txt";
        const QString corta = CartellaDati + "/txt/corta.txt";
        // The good file holds two lines of three numbers, matching length 3, while the short one
        // has a single line of two.
        scrivi(buona, "1 2 3\r\n2 3 4\r\n");
        scrivi(corta, "1 2\r\n");
        QString scelta;
        cCommonDialog::impostaRispostaAutomatica([&scelta](DialogoFile& d, bool) {
            d.FileName = scelta;
            // The fake file dialog returns whatever scelta holds and cancels when it is empty.
            return !scelta.isEmpty();
        });
        CaricaElencoMatrici(4);

        // a text matrix of another length: two boxes, the window stays open
        {
            frmMatr w;
            w.modoAdatta();
            w.flVOR->setCurrentRow(0);
            w.show();
            scelta = corta;
            QTest::mouseClick(w.cmdMatriceTXT, Qt::LeftButton);
            QCOMPARE(messaggi.size(), 1);
            QVERIFY(messaggi[0].contains("File non compatibile"));
            QVERIFY(w.isVisible() && w.isEnabled());
            // The rejected file leaves the system untouched.
            QCOMPARE(Sistema.NumeroColonne, 0);

            scelta = buona;
            QTest::mouseClick(w.cmdMatriceTXT, Qt::LeftButton);
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QCOMPARE(Sistema.NumeroColonne, 2);
            QCOMPARE(Sistema.DescrizioneSistema, QStringLiteral("Sistema da Matrice"));
            // A text matrix loads as a plain system, with RidottoAttivo off.
            QCOMPARE(Condizioni.RidottoAttivo, FALSO);
        }
    }
};

QTEST_MAIN(TestFinestreMatrici)
#include "test_finestre_matrici.moc"
