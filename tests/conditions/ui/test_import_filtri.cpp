/*
 * Drives the import window for OR filter columns through its widgets and checks the shared filter
 * list it leaves behind. Before each test there is a six-date archive with three draws per date,
 * columns of five, and an OR list holding one active column with only 77. A list that still shows
 * 77 therefore means nothing was imported. Message boxes never block: an automatic answer records
 * each text, returns the chosen yes or no, and can run a one-shot callback while a box is open, so
 * a test can inspect the window in the middle of an import. Files to import are written to a
 * temporary directory and handed over through the window's file-choice hook.
 */
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ArchivioEstrazioni.h"
#include "Corpo.h"
#include "Domande.h"
#include "FiltriImportati.h"
#include "TrascinaCelle.h"
#include "frmImportFiltri.h"

namespace {

// Builds one draw with a ten-character date, its number within the day and twenty consecutive
// numbers in slots 1..20 starting from primo; for example primo 4 gives 4..23.
Estrazione estrazione(const char* data, int numero, int primo)
{
    Estrazione e;
    std::copy(data, data + 10, e.Data.begin());
    e.Numero = int16_t(numero);
    for (int k = 1; k <= 20; ++k)
        e.Numeri[size_t(k)] = uint8_t(primo + k - 1);
    return e;
}

// Six dates of three draws each.
ArchivioEstrazioni seiGiorni()
{
    // Draw n of date g (counted from 0) starts at g*3+n, so 01/03 holds 1..20, 2..21 and 3..22,
    // and the first draw of 02/03 holds 4..23.
    std::vector<Estrazione> v;
    const char* date[] = {"01/03/2026", "02/03/2026", "03/03/2026", "04/03/2026", "05/03/2026", "06/03/2026"};
    for (int g = 0; g < 6; ++g)
        for (int n = 1; n <= 3; ++n)
            v.push_back(estrazione(date[g], n, g * 3 + n));
    return ArchivioEstrazioni(std::move(v));
}

// True when none of 1..90 is marked, which is how a slot past the imported columns shows.
bool membriVuoti(const ColonnaFiltro& c)
{
    for (int n = 1; n <= 90; ++n)
        if (c.numeri[size_t(n)])
            return false;
    return true;
}

}

class TestImportFiltri : public QObject {
    Q_OBJECT

    QStringList messaggi;
    // The answer every question box gets; init resets it to yes.
    bool risposta = true;
    std::function<void()> durante;   // runs inside the next message box
    // Lives as long as the test object, so written files stay readable for every test.
    QTemporaryDir dir;

    // Writes testo byte for byte, CRLF included, to the same file on each call, replacing earlier
    // content, and returns its path.
    QString file(const QByteArray& testo)
    {
        const QString p = dir.filePath("filtri.txt");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(testo);
        return p;
    }

    // Resets the OR list to one active column holding only 77. A count of 1 and 77 still set in
    // column 1 prove the list was left alone.
    void listaDiPartenza()
    {
        colonneFiltroOR.azzera();
        ColonnaFiltro c;
        c.numeri[77] = 1;
        c.attivo = VERO;
        colonneFiltroOR[1] = c;
        nColonneFiltroOR = 1;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        // Replaces every message box for the whole run: the text is recorded, any pending durante
        // runs as if inside the open box, and risposta is returned as the user's answer.
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Domande::Icona) {
            messaggi << t;
            if (durante) {
                // Moved out and cleared before the call, so it fires once and the callback can arm
                // a new durante for the following box without it being wiped.
                auto f = std::move(durante);
                durante = nullptr;
                f();
            }
            return risposta;
        });
    }

    // Runs before each test: clears recorded messages, answers yes, sets columns of five, no
    // developed system, the six-date archive typed as 5-minute, and the one-column OR list.
    void init()
    {
        messaggi.clear();
        risposta = true;
        LunghezzaColonna = 5;
        Sistema.NumeroColonne = 0;
        Archivio = seiGiorni();
        TipoArchivio = ARCHIVIO_5MIN;
        listaDiPartenza();
    }

    void apertura()
    {
        frmImportFiltri f;
        QCOMPARE(f.windowTitle(), QString("Importa Colonne Filtro"));
        // The archive source (button 1) is preselected, so processing is available at once and the
        // file frame is disabled. Presence boxes 0..5 are visible for five-number columns, and the
        // ranges default to the whole archive with draws 1..288.
        QVERIFY(f.optImportSource[1]->isChecked());
        QVERIFY(f.cmdProcess->isEnabled());
        QVERIFY(!f.frameDaFile->isEnabled());
        QVERIFY(f.frameDateArchivio->isEnabled());
        for (int h = 0; h <= 25; ++h)
            QCOMPARE(f.lbPresenze->visibile(h), h <= 5);
        QCOMPARE(f.caselle.cmbDal->count(), 6);
        QCOMPARE(f.caselle.cmbDal->currentText(), QString("01/03/2026"));
        QCOMPARE(f.caselle.cmbAl->currentText(), QString("06/03/2026"));
        QCOMPARE(f.caselle.cmbConcDal->currentText(), QString("1"));
        QCOMPARE(f.caselle.cmbConcAl->currentText(), QString("288"));
        QVERIFY(!f.caselle.cmbConcDal->isHidden());

        // The evening archive hides the start draw box, while the end box still reads 288.
        TipoArchivio = ARCHIVIO_SERALE;
        frmImportFiltri serale;
        QVERIFY(serale.caselle.cmbConcDal->isHidden());
        QCOMPARE(serale.caselle.cmbConcAl->currentText(), QString("288"));
    }

    // Opened from the editor, the window is centred on the screen once its
    // size is known.
    void centrataSulloSchermo()
    {
        QWidget editor;
        editor.resize(300, 200);
        editor.show();
        frmImportFiltri f(&editor);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QRect area = f.screen()->availableGeometry();
        // Assumes the test display's available area is 1366x768; two pixels of rounding are
        // allowed each way.
        QCOMPARE(area.size(), QSize(1366, 768));
        const QPoint scarto = f.frameGeometry().center() - area.center();
        QVERIFY2(std::abs(scarto.x()) <= 2 && std::abs(scarto.y()) <= 2,
                 qPrintable(QStringLiteral("%1, %2 from the centre").arg(scarto.x()).arg(scarto.y())));
    }

    void importaDaFile()
    {
        frmImportFiltri f;
        f.TipoFiltro = 1;
        f.show();
        // Choosing the file source disables processing and the date frame until a file is loaded.
        f.optImportSource[0]->click();
        QVERIFY(!f.cmdProcess->isEnabled());
        QVERIFY(!f.frameDateArchivio->isEnabled());
        QVERIFY(f.cmdImportaFiltri->isEnabled());

        QString scelto;
        f.sceltaFile = [&scelto] { return scelto; };
        // The hook first returns an empty path, which loads nothing and keeps processing disabled.
        f.cmdImportaFiltri->click();
        QVERIFY(!f.cmdProcess->isEnabled());
        // Two filter lines separated by an empty line; the first becomes column 1, which must hold
        // 90.
        scelto = file("03 17-45;90\r\n\r\n1,2,3\r\n");
        f.cmdImportaFiltri->click();
        QVERIFY(f.cmdProcess->isEnabled());
        // Each drag toggles the boxes it crosses: {0,1,2} then {1} leaves boxes 0 and 2, mask 1+4
        // = 5.
        trascina(f.lbPresenze, {0, 1, 2});
        trascina(f.lbPresenze, {1});
        QCOMPARE(f.maschera(), 5);

        // Answering no to the confirmation cancels: the list keeps its one column and the window
        // stays open.
        risposta = false;
        f.cmdProcess->click();
        QCOMPARE(nColonneFiltroOR, 1);
        QVERIFY(f.isVisible());

        risposta = true;
        f.cmdProcess->click();
        // On the second pass both questions are recorded and no error appears. The two file lines
        // replace the starting list, so 77 is gone, and each new column is active with mask 5. The
        // dialog then closes as accepted.
        QCOMPARE(messaggi.size(), 2);   // the two questions, nothing else
        QCOMPARE(nColonneFiltroOR, 2);
        QCOMPARE(int(colonneFiltroOR[1].numeri[90]), 1);
        QCOMPARE(int(colonneFiltroOR[1].numeri[77]), 0);
        QCOMPARE(colonneFiltroOR[2].presenze, 5);
        QCOMPARE(colonneFiltroOR[2].attivo, VERO);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(!f.isVisible());
    }

    void fileErratoLasciaLaListaEBloccaLaFinestra()
    {
        frmImportFiltri f;
        f.TipoFiltro = 1;
        f.show();
        f.optImportSource[0]->click();
        // The second line of this file makes loading fail after the user confirms.
        f.sceltaFile = [this] { return file("1 2\r\n1, 2\r\n"); };
        f.cmdImportaFiltri->click();
        bool bloccata = false;
        // The first box is the confirmation. Inside it the next callback is armed, so that
        // callback runs in the error box raised during the import, when the window must refuse to
        // close and keep every import control disabled.
        durante = [this, &f, &bloccata] {
            // the question: the import starts after it
            durante = [&f, &bloccata] {
                bloccata = f.importazioneInCorso() && !f.cmdProcess->isEnabled() && !f.optImportSource[0]->isEnabled()
                           && !f.optImportSource[1]->isEnabled() && !f.close() && f.isVisible();
            };
        };
        f.cmdProcess->click();
        QVERIFY(bloccata);
        QCOMPARE(messaggi.size(), 2);
        // The recorded error names the loading procedure, and the starting list survives
        // untouched.
        QVERIFY(messaggi[1].contains("in procedure loadFileToFilters of Form frmImportFiltri"));
        QCOMPARE(nColonneFiltroOR, 1);
        QCOMPARE(int(colonneFiltroOR[1].numeri[77]), 1);
    }

    void menuEImportDaArchivio()
    {
        frmImportFiltri f;
        f.TipoFiltro = 1;
        f.show();
        QEvent entra(QEvent::Enter);
        // Merely entering the menu label shows the popup.
        QCoreApplication::sendEvent(f.lbMnu, &entra);
        QVERIFY(f.menuPopup->isVisible());
        f.menuPopup->hide();

        // The last five of the six dates start at 02/03. The pair-search entry then widens back to
        // the first date and limits draws to 1..3.
        f.mnulast5days->trigger();
        QCOMPARE(f.caselle.cmbDal->currentText(), QString("02/03/2026"));
        QCOMPARE(f.caselle.cmbAl->currentText(), QString("06/03/2026"));
        f.mnuCercaAmbo->trigger();
        QCOMPARE(f.caselle.cmbDal->currentText(), QString("01/03/2026"));
        QCOMPARE(f.caselle.cmbConcDal->currentText(), QString("1"));
        QCOMPARE(f.caselle.cmbConcAl->currentText(), QString("3"));

        f.mnulast5days->trigger();
        f.cmdProcess->click();
        // Five dates of three draws give 15 columns. Column 1 is the first draw of 02/03, and with
        // no presence box chosen the mask is 0.
        QCOMPARE(nColonneFiltroOR, 15);
        QCOMPARE(int(colonneFiltroOR[1].numeri[4]), 1);   // the first draw of 02/03 holds 4..23
        QCOMPARE(int(colonneFiltroOR[1].numeri[3]), 0);
        QCOMPARE(colonneFiltroOR[15].presenze, 0);

        // a right click on the frame opens the menu only while no system is developed
        frmImportFiltri g;
        g.show();
        // While a system of three columns exists, the right click is ignored; with none, it opens
        // the menu.
        Sistema.NumeroColonne = 3;
        QContextMenuEvent destro(QContextMenuEvent::Mouse, QPoint(5, 5), g.frameDateArchivio->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(g.frameDateArchivio, &destro);
        QVERIFY(!g.menuPopup->isVisible());
        Sistema.NumeroColonne = 0;
        QCoreApplication::sendEvent(g.frameDateArchivio, &destro);
        QVERIFY(g.menuPopup->isVisible());
        g.menuPopup->hide();
    }

    void dateNonRaggruppateESenzaLimite()
    {
        // A, B, C and A again, four draws each: A is listed twice and the
        // untouched boxes take the last group of the list's last date
        std::vector<Estrazione> v;
        const char* date[] = {"01/03/2026", "02/03/2026", "03/03/2026", "01/03/2026"};
        // Starts are g*4+n: the first 01/03 group starts at 1..4, and every later draw starts at 5
        // or more.
        for (int g = 0; g < 4; ++g)
            for (int n = 1; n <= 4; ++n)
                v.push_back(estrazione(date[g], n, g * 4 + n));
        Archivio = ArchivioEstrazioni(std::move(v));
        {
            frmImportFiltri f;
            f.TipoFiltro = 1;
            f.show();
            // Dates are listed in archive order without merging, so there are four entries; the
            // repeated 01/03 is last and selected as the end.
            QCOMPARE(f.caselle.cmbDal->count(), 4);
            QCOMPARE(f.caselle.cmbAl->itemText(3), QString("01/03/2026"));
            QCOMPARE(f.caselle.cmbAl->currentText(), QString("01/03/2026"));
            f.cmdProcess->click();
            QCOMPARE(messaggi.size(), 1);   // the question only
            // Number 1 in column 1 and number 4 in column 4 can only come from the first 01/03
            // group, and slot 5 is empty, so exactly four draws were imported.
            QCOMPARE(nColonneFiltroOR, 4);
            QCOMPARE(int(colonneFiltroOR[1].numeri[1]), 1);
            QCOMPARE(int(colonneFiltroOR[4].numeri[4]), 1);
            QVERIFY(membriVuoti(colonneFiltroOR[5]));
        }

        // more dates than the archive check lists: no size message, every date shown
        messaggi.clear();
        v.clear();
        QDate d(1900, 1, 1);
        // 32005 consecutive days, one draw each.
        for (int i = 0; i < 32005; ++i, d = d.addDays(1))
            v.push_back(estrazione(d.toString("dd/MM/yyyy").toLatin1().constData(), 1, 1));
        Archivio = ArchivioEstrazioni(std::move(v));
        frmImportFiltri f;
        // Filling succeeds without any message. Every date is listed, the last one is chosen as
        // the end, and both date boxes stay visible and enabled.
        QVERIFY(f.populateCmbEstrazioni());
        QVERIFY(messaggi.isEmpty());
        QCOMPARE(f.caselle.cmbAl->count(), 32005);
        QCOMPARE(f.caselle.cmbAl->currentText(), d.addDays(-1).toString("dd/MM/yyyy"));
        QVERIFY(!f.caselle.cmbDal->isHidden() && f.caselle.cmbDal->isEnabled());
        QVERIFY(!f.caselle.cmbAl->isHidden() && f.caselle.cmbAl->isEnabled());
    }

    void archivioErratoNonCambiaNulla()
    {
        frmImportFiltri f;
        f.TipoFiltro = 1;
        f.show();
        // Start after end: the error follows the confirmation, the list keeps its one column, and
        // the window still closes.
        f.caselle.cmbDal->setCurrentText("06/03/2026");
        f.caselle.cmbAl->setCurrentText("01/03/2026");
        f.cmdProcess->click();
        QCOMPARE(messaggi.size(), 2);
        QVERIFY(messaggi[1].contains("Data DAL > Data AL"));
        QCOMPARE(nColonneFiltroOR, 1);
        QCOMPARE(int(colonneFiltroOR[1].numeri[77]), 1);
        QVERIFY(!f.isVisible());
    }
};

QTEST_MAIN(TestImportFiltri)
#include "test_import_filtri.moc"
