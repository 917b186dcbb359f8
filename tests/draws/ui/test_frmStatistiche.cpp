/*
 * Tests the statistics window frmStatistiche through its singleton. Each test loads it with
 * Carica, clicks one of the chart options in optStat, and checks the bar series, the count axis,
 * the legend, the painted colours, the CSV file in the temp folder and the messages raised. Before
 * each test, init creates a fresh test folder and records every message through Domande's
 * automatic answer. It also freezes the window's clock so the file name is known in advance, and
 * installs a two-draw archive. cleanup deletes the window and then clears the archive hook, the
 * clock, the answer and the archive, so no state reaches the next test.
 */
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLegendMarker>
#include <QPushButton>
#include <QRadioButton>
#include <QValueAxis>
#include <cmath>
#include <QtTest>
#include <memory>

#include "CartellaProva.h"
#include "AiutoArchivio.h"
#include "ColoriDisegnati.h"
#include "AgganciArchivio.h"
#include "ArchivioEstrazioni.h"
#include "Corpo.h"
#include "Domande.h"
#include "IntervalloEstrazioni.h"
#include "MultiLanguage.h"
#include "frmStatistiche.h"

namespace {

// Builds a draw with estrazione, then overwrites Numeri from index 1 onward in list order, leaving
// slot 0 as estrazione set it; a list of 20 fills slots 1 to 20.
Estrazione conNumeri(const char* data, int numero, std::initializer_list<int> numeri)
{
    Estrazione e = estrazione(data, numero);
    size_t k = 1;
    for (int n : numeri)
        e.Numeri[k++] = static_cast<uint8_t>(n);
    return e;
}

// Seven draws alike: bars of 6 and 7, which a step of 2 does not reach.
ArchivioEstrazioni setteEstrazioni()
{
    std::vector<Estrazione> v;
    // Day g gives a date padded to two digits and draw number g, so g = 3 yields "03/01/2024"
    // numbered 3; every draw carries the same twenty numbers.
    for (int g = 1; g <= 7; ++g)
        v.push_back(conNumeri(qPrintable(QStringLiteral("%1/01/2024").arg(g, 2, 10, QChar(u'0'))), g,
                              {5, 6, 7, 30, 31, 1, 3, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 33, 35}));
    return ArchivioEstrazioni(std::move(v));
}

ArchivioEstrazioni dueEstrazioni()
{
    // Two draws on consecutive days that share exactly 1, 3, 5 and 6, so 36 distinct numbers
    // appear: 32 once and 4 twice.
    return ArchivioEstrazioni({conNumeri("03/01/2024", 17, {5, 6, 7, 30, 31, 1, 3, 9, 11, 13, 15, 17, 19, 21, 23,
                                                            25, 27, 29, 33, 35}),
                               conNumeri("04/01/2024", 18, {1, 2, 3, 4, 5, 6, 40, 41, 42, 43, 44, 50, 60, 70, 80,
                                                            90, 89, 88, 12, 14})});
}

// The contrast of a colour painted on white (WCAG relative luminance).
double contrastoSulBianco(const QColor& colore)
{
    // Each channel is first blended over white by its alpha, v = a·v + 1 − a, so a fully
    // transparent colour counts as white; the sRGB curve then turns it into linear light.
    const auto lineare = [&](double v) {
        v = colore.alphaF() * v + 1 - colore.alphaF();
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double luminanza =
        0.2126 * lineare(colore.redF()) + 0.7152 * lineare(colore.greenF()) + 0.0722 * lineare(colore.blueF());
    // Contrast with white is (1 + 0.05) / (L + 0.05): white gives 1, black gives 21, and a
    // luminance of 0.65 gives 1.05 / 0.70 = 1.5, the lowest value the colour test accepts.
    return 1.05 / (luminanza + 0.05);
}

}

class TestFrmStatistiche : public QObject {
    Q_OBJECT

    std::unique_ptr<CartellaProva> cartella;
    QStringList messaggi;
    QStringList aperti;
    QDateTime adesso;

    // The loaded window, or null once cleanup has deleted it.
    frmStatistiche* finestra() { return frmStatistiche::Istanza(); }
    frmStatistiche* carica()
    {
        // Loading computes the first chart without showing the window; the stub below records each
        // path to open instead of launching a program, and returns 33.
        frmStatistiche* f = frmStatistiche::Carica();
        f->apriDocumento = [this](const QString& p) {
            aperti << p;
            return 33;
        };
        return f;
    }
    QBarSeries* serie()
    {
        const auto tutte = finestra()->chartStat->chart()->series();
        // The chart's first series as a bar series, or null when the chart has no series or the
        // first one is of another kind.
        return tutte.isEmpty() ? nullptr : qobject_cast<QBarSeries*>(tutte.first());
    }
    QList<qreal> valori()
    {
        QList<qreal> v;
        // Every value of every bar set, in set order; serie() is dereferenced, so a chart must
        // already be drawn.
        for (QBarSet* b : serie()->barSets())
            for (int i = 0; i < b->count(); ++i)
                v << b->at(i);
        return v;
    }
    // One data row per chart, named after its option.
    static void righePerGrafico()
    {
        QTest::addColumn<int>("scelta");
        // Row i is named after option i and carries i as the choice.
        const char* nomi[GRAFICI_STATISTICHE] = {"consecutivi", "ripetuti", "pari", "dispari", "somma", "frequenza"};
        for (int i = 0; i < GRAFICI_STATISTICHE; ++i)
            QTest::newRow(nomi[i]) << i;
    }
    QStringList fileStatistiche()
    {
        // Statistics files in the temp folder that match the pattern, sorted by name.
        return QDir(GetTempFolder()).entryList({"10rerivevor_*.csv"}, QDir::Files, QDir::Name);
    }

private slots:
    void init()
    {
        cartella = std::make_unique<CartellaProva>();
        messaggi.clear();
        aperti.clear();
        // Every question or message is answered Yes and its text kept, so tests can assert how
        // many messages appeared and what they said.
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Domande::Icona) {
            messaggi << t;
            return true;
        });
        // The stamp 20240105_090807 in the expected file names comes from this frozen time.
        adesso = QDateTime({2024, 1, 5}, {9, 8, 7});
        frmStatistiche::impostaOrologio([this] { return adesso; });
        TipoArchivio = ARCHIVIO_SERALE;
        // The default archive, unless a test replaces it before carica.
        Archivio = dueEstrazioni();
    }

    void cleanup()
    {
        // The window goes first; clearing the archive hook lets
        // chiusuraNascondeEAggiornamentiDallArchivio find it unloaded after Aggancia.
        delete frmStatistiche::Istanza();
        AgganciArchivio::statistiche() = {};
        frmStatistiche::impostaOrologio({});
        Domande::impostaRispostaAutomatica({});
        Archivio = ArchivioEstrazioni();
        cartella.reset();
    }

    // Each choice draws one bar per column of its counter.
    void ogniGraficoHaLeSueBarre_data()
    {
        QTest::addColumn<int>("scelta");
        QTest::addColumn<int>("barre");
        QTest::addColumn<QString>("prima");
        QTest::addColumn<int>("valoriUno");
        // Columns: option index, number of bars, label of the first bar set, and the weighted
        // count of bars at 1 and 2.
        QTest::newRow("consecutivi") << 0 << 20 << "01 -->      0" << 2;
        QTest::newRow("ripetuti") << 1 << 21 << "00 -->      1" << 2;
        QTest::newRow("pari") << 2 << 21 << "00 -->      0" << 2;
        QTest::newRow("dispari") << 3 << 21 << "00 -->      0" << 2;
        QTest::newRow("somma") << 4 << 20 << "0210-0280 -->      0" << 2;
        // Frequency has one bar per number 1 to 90. Its 40 is 32 numbers drawn once plus 2 × 4
        // drawn twice, i.e. 2 draws × 20 numbers. Every other chart adds one per draw, so 2.
        QTest::newRow("frequenza") << 5 << 90 << "06 -->      2" << 40;
    }
    void ogniGraficoHaLeSueBarre()
    {
        QFETCH(int, scelta);
        QFETCH(int, barre);
        QFETCH(QString, prima);
        QFETCH(int, valoriUno);
        carica();
        finestra()->optStat[scelta]->click();
        QVERIFY(serie());
        QCOMPARE(serie()->count(), barre);
        QCOMPARE(serie()->barSets().first()->label(), prima);
        const QList<qreal> v = valori();
        QCOMPARE(v.size(), barre);
        // Counting ones once and twos twice equals the sum of all bars as long as no bar exceeds
        // 2, which holds with two draws.
        QCOMPARE(v.count(1.0) + 2 * v.count(2.0), valoriUno);
        // the count axis labels ("%d") must sit on whole values
        const auto assi = finestra()->chartStat->chart()->axes(Qt::Vertical);
        QCOMPARE(assi.size(), 1);
        const auto* asse = qobject_cast<const QValueAxis*>(assi.first());
        QVERIFY(asse);
        QList<qreal> tacche;
        // Dynamic ticks run from the anchor by the interval up to max. Fixed ticks split min to
        // max evenly, e.g. min 0, max 2 and count 3 give 0, 1, 2.
        if (asse->tickType() == QValueAxis::TicksDynamic)
            for (qreal t = asse->tickAnchor(); t <= asse->max(); t += asse->tickInterval())
                tacche << t;
        else
            for (int k = 0; k < asse->tickCount(); ++k)
                tacche << asse->min() + (asse->max() - asse->min()) * k / (asse->tickCount() - 1);
        // With fewer than two ticks the whole-value check below would prove nothing.
        QVERIFY(tacche.size() >= 2);
        for (qreal t : tacche)
            QVERIFY2(std::floor(t) == t, qPrintable(QString::number(t)));
        QVERIFY(finestra()->optStat[scelta]->isChecked());
        // The option's own palette also carries yellow as its window colour, not only the style
        // sheet.
        QCOMPARE(finestra()->optStat[scelta]->palette().color(QPalette::Window), QColor(255, 255, 0));
        QVERIFY(messaggi.isEmpty());
    }

    // Loading computes and shows the first chart; the file lies in the temp
    // folder and the button opens it; a second run leaves only its own file.
    void ilFileSiApreESoloIlPiuRecenteResta()
    {
        carica();
        // Carica alone computes and writes the file without showing the window.
        QVERIFY(!finestra()->isVisible());
        QCOMPARE(serie()->count(), 20);
        QCOMPARE(fileStatistiche(), QStringList{"10rerivevor_20240105_090807.csv"});
        QCOMPARE(finestra()->fileCSV(), GetTempFolder() + "10rerivevor_20240105_090807.csv");
        // Three CRLF line ends, against one for the header alone in alPrimaDiDal.
        QCOMPARE(leggiByte(finestra()->fileCSV()).count("\r\n"), 3);
        QVERIFY(finestra()->cmdTxt->isVisibleTo(finestra()));
        finestra()->cmdTxt->click();
        QCOMPARE(aperti, QStringList{finestra()->fileCSV()});

        // Five seconds later the stamp becomes 090812, so the new file is told apart from the old
        // one.
        adesso = adesso.addSecs(5);
        finestra()->optStat[3]->click();
        finestra()->cmdRefresh->click();
        // Refresh wrote the new file and removed the previous one.
        QCOMPARE(fileStatistiche(), QStringList{"10rerivevor_20240105_090812.csv"});
        // Refresh resets the selection to the first chart, even though option 3 was chosen just
        // before.
        QVERIFY(finestra()->optStat[0]->isChecked());
        QCOMPARE(serie()->count(), 20);
        // The window is enabled again once the computation ends.
        QVERIFY(finestra()->isEnabled());
    }

    // No draws: no file, nothing to open, every chart at zero, no message.
    void archivioVuoto()
    {
        Archivio = ArchivioEstrazioni();
        carica();
        QVERIFY(fileStatistiche().isEmpty());
        QVERIFY(finestra()->fileCSV().isEmpty());
        finestra()->cmdTxt->click();
        QVERIFY(aperti.isEmpty());
        for (int i = 0; i < GRAFICI_STATISTICHE; ++i) {
            finestra()->optStat[i]->click();
            // Each chart shows as many zero bars as it has bars.
            QCOMPARE(valori().count(0.0), serie()->count());
        }
        QVERIFY(messaggi.isEmpty());
        QCOMPARE(finestra()->arrayFrequenzaNumeri()[1][1], 0);
    }

    // "al" before "dal": one message, zeros, the header alone in the file.
    void alPrimaDiDal()
    {
        carica();
        // "dal" gets the later date and "al" the earlier one before recomputing.
        finestra()->caselle.cmbDal->setCurrentText("04/01/2024");
        finestra()->caselle.cmbAl->setCurrentText("03/01/2024");
        finestra()->cmdRefresh->click();
        // A single error message built from ERRORE_APPLICAZIONE and the text of GetText("0022"),
        // naming the procedure and the form.
        QCOMPARE(messaggi, QStringList{QStringLiteral("Error %1 (%2) in procedure Statistiche of Form frmStatistiche")
                                           .arg(ERRORE_APPLICAZIONE)
                                           .arg(GetText("0022"))});
        // The first chart's 20 bars all drop to zero, and the file below still gets its header
        // line.
        QCOMPARE(valori().count(0.0), 20);
        QCOMPARE(leggiByte(finestra()->fileCSV()).count("\r\n"), 1);
        QVERIFY(finestra()->isEnabled());
    }

    // The chosen option is painted yellow with black text by the running
    // style; the others keep the button face and their grey text.
    void opzioneSceltaDipintaDiGiallo_data()
    {
        QTest::addColumn<int>("scelta");
        for (int i = 0; i < GRAFICI_STATISTICHE; ++i)
            QTest::newRow(qPrintable(QString::number(i))) << i;
    }
    void opzioneSceltaDipintaDiGiallo()
    {
        QFETCH(int, scelta);
        carica();
        frmStatistiche::Mostra();
        // Waits until the window is exposed, so the options are really painted before their
        // colours are read.
        QVERIFY(QTest::qWaitForWindowExposed(finestra()));
        finestra()->optStat[scelta]->click();
        for (int i = 0; i < GRAFICI_STATISTICHE; ++i) {
            QRadioButton* o = finestra()->optStat[i];
            // Only the chosen option is yellow with black text; every other one must differ in
            // both.
            if (i == scelta) {
                QCOMPARE(sfondoDisegnato(o), QColor(255, 255, 0));
                QCOMPARE(testoDisegnato(o), QColor(Qt::black));
            } else {
                QVERIFY(sfondoDisegnato(o) != QColor(255, 255, 0));
                QVERIFY(testoDisegnato(o) != QColor(Qt::black));
            }
        }
    }

    // At the window's default size every legend entry lies whole inside the
    // visible chart, and the count axis ends on a labelled tick.
    void legendaInteraEAsseEtichettato_data() { righePerGrafico(); }
    void legendaInteraEAsseEtichettato()
    {
        QFETCH(int, scelta);
        // Seven identical draws make the tallest bars 6 and 7, so an axis stepping by 2 must reach
        // past them to end on a tick.
        Archivio = setteEstrazioni();
        carica();
        frmStatistiche::Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(finestra()));
        finestra()->optStat[scelta]->click();
        // Lets pending layout run, so the legend and plot area have their final geometry.
        QCoreApplication::processEvents();

        QChartView* vista = finestra()->chartStat;
        QLegend* legenda = vista->chart()->legend();
        // The visible viewport rectangle in scene coordinates, to compare with the legend's scene
        // rectangle.
        const QRectF visibile = vista->mapToScene(vista->viewport()->rect()).boundingRect();
        const QRectF riquadro = legenda->sceneBoundingRect();
        QVERIFY(visibile.contains(riquadro));
        QStringList attese;
        // drawn as rich text, the entries show runs of blanks as one
        for (QBarSet* b : serie()->barSets())
            attese << b->label().simplified();
        QStringList mostrate;
        // Breadth-first walk over every item under the legend, keeping the visible text items in
        // the order met.
        QList<QGraphicsItem*> daVedere = legenda->childItems();
        while (!daVedere.isEmpty()) {
            QGraphicsItem* it = daVedere.takeFirst();
            daVedere << it->childItems();
            auto* testo = dynamic_cast<QGraphicsTextItem*>(it);
            if (!testo || !testo->isVisible())
                continue;
            const QRectF r = testo->sceneBoundingRect();
            QVERIFY2(riquadro.contains(r) && visibile.contains(r), qPrintable(testo->toPlainText()));
            mostrate << testo->toPlainText();
        }
        QCOMPARE(mostrate, attese);
        // the plot keeps room of its own beside the legend
        QVERIFY(vista->chart()->plotArea().right() <= riquadro.left());
        QVERIFY(vista->chart()->plotArea().width() > visibile.width() / 3);

        const auto* asse = qobject_cast<const QValueAxis*>(vista->chart()->axes(Qt::Vertical).first());
        QVERIFY(asse);
        // The axis top is whole, covers the tallest bar, and lies a whole number of intervals from
        // the anchor. Anchor 0, interval 2 and max 8 give 4 steps; max 7 would give 3.5 and fail.
        QCOMPARE(asse->max(), std::ceil(asse->max()));
        const QList<qreal> v = valori();
        QVERIFY(asse->max() >= *std::max_element(v.cbegin(), v.cend()));
        const qreal passi = (asse->max() - asse->tickAnchor()) / asse->tickInterval();
        QCOMPARE(passi, std::round(passi));
    }

    // Every bar and its legend marker is filled with a colour that stands out
    // on the white chart, and no two bars side by side share one.
    void barreELegendaVisibiliSulBianco_data() { righePerGrafico(); }
    void barreELegendaVisibiliSulBianco()
    {
        QFETCH(int, scelta);
        // Brushes are read from the bar sets and the legend markers, so the window need not be
        // shown.
        carica()->optStat[scelta]->click();
        const QList<QBarSet*> barre = serie()->barSets();
        const QList<QLegendMarker*> marcatori = finestra()->chartStat->chart()->legend()->markers(serie());
        QCOMPARE(marcatori.size(), barre.size());
        for (qsizetype i = 0; i < barre.size(); ++i) {
            const QString voce = barre[i]->label();
            for (const QBrush& pennello : {barre[i]->brush(), marcatori[i]->brush()}) {
                QVERIFY2(pennello.style() == Qt::SolidPattern, qPrintable(voce));
                QVERIFY2(contrastoSulBianco(pennello.color()) >= 1.5,
                         qPrintable(voce + " " + pennello.color().name()));
            }
            // Neighbouring bar sets must differ in colour, otherwise a row of pixels could not
            // tell them apart.
            if (i > 0)
                QVERIFY2(barre[i]->color() != barre[i - 1]->color(), qPrintable(voce));
        }
    }

    // At the window's default size each of the 90 thin frequency bars shows
    // its own colour undiluted from its foot to the top of the lowest bars:
    // read along a line there, the runs of bar colours are the bars in order.
    void barreDelleFrequenzeInPienoColore()
    {
        // numbers 71..80 drawn twice, the others once: the lowest bars reach half way up
        Archivio = ArchivioEstrazioni({estrazione("02/01/2024", 1, 1), estrazione("03/01/2024", 1, 21),
                                       estrazione("04/01/2024", 1, 41), estrazione("05/01/2024", 1, 61),
                                       estrazione("06/01/2024", 1, 71)});
        carica();
        frmStatistiche::Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(finestra()));
        finestra()->optStat[5]->click();
        QCoreApplication::processEvents();

        QChartView* vista = finestra()->chartStat;
        // Grabs the viewport as 32-bit RGB, so each pixel compares as a plain QRgb with the bar
        // colours.
        const QImage img = vista->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The plot area in viewport pixel coordinates.
        const QRect piano = vista->mapFromScene(vista->chart()->plotArea()).boundingRect();
        QStringList attesi;
        for (QBarSet* b : serie()->barSets())
            attesi << b->color().name();
        QCOMPARE(attesi.size(), 90);
        // Two scan lines: 3 pixels above the plot's foot and 3 pixels below its middle. The
        // tallest bars are 2 and the lowest reach 1, i.e. the middle, so both lines cross every
        // bar.
        for (const int y : {piano.bottom() - 3, piano.center().y() + 3}) {
            QStringList visti;
            QRgb prima = 0;
            // Clamped to the image, so a plot area wider than the grab is never read out of range.
            for (int x = std::max(0, piano.left()); x <= std::min(img.width() - 1, piano.right()); ++x) {
                const QRgb p = img.pixel(x, y);
                const QString nome = QColor(p).name();
                // A name is added only where the pixel changes to a bar colour, so each bar counts
                // once however wide it is, and gaps or blended edges add nothing.
                if (p != prima && attesi.contains(nome))
                    visti << nome;
                prima = p;
            }
            // The runs must equal the 90 colours in bar order: a missing, diluted or repeated bar
            // fails.
            QCOMPARE(visti, attesi);
        }
    }

    // With no program to open the statistics file, one message says where it is.
    void fileSenzaVisualizzatore()
    {
        // Here the stub returns 0 instead of 33, and the window then reports where the file is.
        carica()->apriDocumento = [this](const QString& p) {
            aperti << p;
            return 0;
        };
        finestra()->cmdTxt->click();
        QCOMPARE(aperti, QStringList{finestra()->fileCSV()});
        QCOMPARE(messaggi.size(), 1);
        QVERIFY2(messaggi.first().endsWith(QDir::toNativeSeparators(finestra()->fileCSV())),
                 qPrintable(messaggi.first()));
    }

    // Closing only hides; the archive window's hooks reach the loaded window.
    void chiusuraNascondeEAggiornamentiDallArchivio()
    {
        // Aggancia hooks the window to the archive window, which still reports it as not loaded
        // until carica.
        frmStatistiche::Aggancia();
        QVERIFY(!AgganciArchivio::statistiche().caricata());
        carica();
        finestra()->show();
        // Closing only hides the window; the instance survives.
        finestra()->close();
        QVERIFY(finestra() != nullptr);
        QVERIFY(finestra()->isHidden());
        QCOMPARE(finestra()->arrayFrequenzaNumeri()[1][1], 6);

        // A new one-draw archive; AggiornaFinestre recomputes the loaded window from it and
        // rebuilds its date range.
        Archivio = ArchivioEstrazioni({estrazione("05/01/2024", 1, 71)});
        AgganciArchivio::AggiornaFinestre();
        QCOMPARE(finestra()->caselle.cmbDal->currentText(), QStringLiteral("05/01/2024"));
        QCOMPARE(finestra()->arrayFrequenzaNumeri()[1][1], 90);
        QCOMPARE(finestra()->arrayFrequenzaNumeri()[0][1], 1);
        QVERIFY(messaggi.isEmpty());
    }
};

QTEST_MAIN(TestFrmStatistiche)
#include "test_frmStatistiche.moc"
