/*
 * Exercises GrigliaRisultati through filters, block copying, CSV export, row activation and column
 * fitting. Its DatiGriglia holds every row: row 0 acts as the header, the other fixed rows are the
 * rows of vistaFisse, and the rest are the rows of vista. Each test fills the data, calls aggiorna
 * so the views pick it up, then drives the widgets or calls the grid directly and compares views,
 * clipboard or file. The helpers in the anonymous namespace write OpenType bytes so that one test
 * can load a font with a large shared GSUB ligature and count what CaratteriLiberi reads. Domande
 * prompts are answered automatically and collected in messaggi.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QRawFont>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "Domande.h"
#include "GlifiLiberi.h"
#include "GrigliaRisultati.h"

namespace {

// Appends the low 16 bits of v big-endian, as OpenType stores words: 0x1234 gives the bytes 0x12
// then 0x34, and higher bits are dropped.
void aggiungi16(QByteArray& b, quint32 v)
{
    // `>>` binds tighter than `&`, so this is (v >> 8) & 0xFF.
    b.append(char(v >> 8 & 0xFF)).append(char(v & 0xFF));
}

// Appends v as four big-endian bytes, high word first.
void aggiungi32(QByteArray& b, quint32 v)
{
    aggiungi16(b, v >> 16);
    aggiungi16(b, v & 0xFFFF);
}

// Reads the four bytes at pos as one big-endian value; pos + 4 must not pass the end of b.
quint32 leggi32(const QByteArray& b, qsizetype pos)
{
    quint32 v = 0;
    for (qsizetype i = pos; i < pos + 4; ++i)
        v = v << 8 | uchar(b[i]);
    return v;
}

// A font file with some of its tables replaced.
QByteArray conTabelle(const QByteArray& font, const QHash<QByteArray, QByteArray>& nuove)
{
    // Table count comes from the big-endian word at bytes 4..5; the 12-byte header is copied as it
    // is.
    const int n = uchar(font[4]) << 8 | uchar(font[5]);
    QByteArray elenco = font.left(12), dati;
    for (int i = 0; i < n; ++i) {
        // Each directory record is 16 bytes: tag, checksum, offset, length.
        const qsizetype r = 12 + 16 * i;
        const QByteArray tag = font.mid(r, 4);
        // A replacement keyed by the tag wins; otherwise the old table is cut out by the record's
        // offset and length.
        const QByteArray t = nuove.value(tag, font.mid(leggi32(font, r + 8), leggi32(font, r + 12)));
        elenco += tag;
        // The checksum is left as zero.
        aggiungi32(elenco, 0);
        // Offsets are recomputed from the end of the new directory, because replaced tables change
        // sizes: with n = 3 the first table starts at 12 + 48 = 60.
        aggiungi32(elenco, static_cast<quint32>(12 + 16 * n + dati.size()));
        aggiungi32(elenco, static_cast<quint32>(t.size()));
        // Pads each table to a multiple of four bytes: 13 bytes get 3 zeros, 12 bytes get none.
        dati += t + QByteArray((4 - t.size() % 4) % 4, '\0');
    }
    return elenco + dati;
}

// A name table giving only the family and the style.
QByteArray tabellaNomi(const QString& famiglia)
{
    QByteArray stringhe;
    QByteArray t;
    // Header of format 0 with two records, strings starting at 6 + 24 = 30, right after the
    // records.
    aggiungi16(t, 0);
    aggiungi16(t, 2);
    aggiungi16(t, 6 + 12 * 2);
    // Name id 1 carries the family and id 2 the style.
    for (const auto& [id, testo] : {std::pair<int, QString>{1, famiglia}, {2, QStringLiteral("Book")}}) {
        QByteArray utf16;
        // Each UTF-16 code unit is written big-endian.
        for (QChar c : testo)
            aggiungi16(utf16, c.unicode());
        // Six words per record, the last three being name id, byte length and offset into the
        // strings, so the second record's offset is the first string's byte length.
        for (quint32 v : {3u, 1u, 0x409u, quint32(id), quint32(utf16.size()), quint32(stringhe.size())})
            aggiungi16(t, v);
        stringhe += utf16;
    }
    return t + stringhe;
}

// A GSUB table whose default ligatures start at glyphs 1..insiemi, each
// pointing at the same set of `legature` offsets to the same ligature of
// `componenti` glyphs: `glifo` over and over, then one no text holds.
QByteArray legatureCondivise(int insiemi, int legature, int componenti, quint32 glifo)
{
    QByteArray t;
    const auto parole = [&t](std::initializer_list<quint32> valori) {
        for (quint32 v : valori)
            aggiungi16(t, v);
    };
    // Offsets 10, 30 and 44 point, from the table start, at the script list, feature list and
    // lookup list written below in that order.
    parole({1, 0, 10, 30, 44});   // version, scripts, features, lookups
    parole({1});
    t += "DFLT";
    parole({8, 4, 0, 0, 0xFFFF, 1, 0});   // requires no feature, turns on feature 0
    parole({1});
    t += "liga";
    parole({8, 0, 1, 0});         // lookup 0
    parole({1, 4, 4, 0, 1, 8});   // one ligature lookup of one subtable
    // Offsets count from the subtable start: 6 header bytes plus 2 per set put the coverage at 6 +
    // 2 * insiemi, 4006 for 2000 sets, and the 10-byte coverage puts the one shared set at 4016.
    const quint32 copertura = 6 + 2 * quint32(insiemi), insieme = copertura + 10;
    // Subtable: format 1, coverage offset, number of sets.
    parole({1, copertura, quint32(insiemi)});
    // Every set offset is the same, so every covered glyph shares one set.
    for (int i = 0; i < insiemi; ++i)
        parole({insieme});
    // Coverage format 2 with a single range.
    parole({2, 1, 1, quint32(insiemi), 0});   // glyphs 1..insiemi
    parole({quint32(legature)});
    // Each ligature offset, counted from the set, lands right after the set's count and offsets,
    // so all of them point at the single ligature.
    for (int i = 0; i < legature; ++i)
        parole({2 + 2 * quint32(legature)});
    // Ligature glyph and component count; only componenti - 1 components follow, the first being
    // the covered glyph.
    parole({glifo, quint32(componenti)});
    for (int c = 1; c < componenti; ++c)
        parole({c + 1 < componenti ? glifo : 0});
    return t;
}

}  // namespace

// Each private slot is a test; QtTest runs init before every one.
class TestGrigliaRisultati : public QObject {
    Q_OBJECT

    QStringList messaggi;

    // A header, a totals row and five rows of three columns.
    static void riempi(GrigliaRisultati& g)
    {
        DatiGriglia& d = g.dati();
        // Seven rows, three columns, two fixed: row 0 is the header, row 1 the totals, and data
        // rows 2..6 carry 1..5 in column 2, which mostrate reads back.
        d.imposta(7, 3, 2);
        d.impostaRiga(0, "Data\tTipo\tN");
        d.impostaRiga(1, "TOTALE\t\t15");
        d.impostaRiga(2, "01/03\tA\t1");
        d.impostaRiga(3, "01/03\tb\t2");
        d.impostaRiga(4, "02/03\tA\t3");
        d.impostaRiga(5, "02/03\tB\t4");
        d.impostaRiga(6, "03/03\tA\t5");
        g.aggiorna();
    }

    // Column 2 of each shown row in view order, which with riempi is the number 1..5 naming the
    // data row.
    static QStringList mostrate(const GrigliaRisultati& g)
    {
        QStringList r;
        for (int riga : g.righeMostrate())
            r << g.dati().testo(riga, 2);
        return r;
    }

    static QStringList voci(const QComboBox* c)
    {
        QStringList v;
        for (int i = 0; i < c->count(); ++i)
            v << c->itemText(i);
        return v;
    }

    // The widest item of a combo that its edit field clips, or "" when all show whole.
    static QString voceTagliata(const QComboBox* c)
    {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        // Builds the same style option the combo paints with, so the edit field rect matches what
        // is drawn.
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        // the label is drawn one pixel inside the field on each side
        for (const QString& v : voci(c))
            if (c->fontMetrics().horizontalAdvance(v) > campo.width() - 2)
                return v;
        return {};
    }

private slots:
    void init()
    {
        // Clears what earlier tests recorded and makes every Domande prompt answer true while
        // recording its text, so no dialog waits for input.
        messaggi.clear();
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Domande::Icona) {
            messaggi << t;
            return true;
        });
    }

    void inizializzaDaUnaColonnaConIntestazione()
    {
        GrigliaRisultati g;
        QCOMPARE(g.dati().righe(), 2);
        QCOMPARE(g.dati().colonne(), 1);
        QCOMPARE(g.dati().fisse(), 1);
        QCOMPARE(g.dati().testo(0, 0), QStringLiteral("-"));
        // vista lists only the rows after the fixed ones, here a single row.
        QCOMPARE(g.vista()->model()->rowCount(), 1);
    }

    void filtriScelgonoEAllarganoLeRighe()
    {
        GrigliaRisultati g;
        g.resize(600, 300);
        QCheckBox* chk = g.creaChkFiltri(&g);
        g.show();
        riempi(g);
        // Turning filters on builds one combo per column: "*" and then the distinct texts of the
        // scrolling rows, without header or totals.
        chk->click();
        QVERIFY(g.filtriAttivi());
        QCOMPARE(voci(g.cmbFilter(0)), (QStringList{"*", "01/03", "02/03", "03/03"}));
        QCOMPARE(voci(g.cmbFilter(1)), (QStringList{"*", "A", "b"}));   // "B" is the same text as "b"
        QVERIFY(g.cmbFilter(1)->isVisible());

        // Filters combine: "A" in column 1 keeps N 1, 3, 5, and adding "02/03" in column 0 leaves
        // only 3.
        g.cmbFilter(1)->setCurrentText("A");
        QCOMPARE(mostrate(g), (QStringList{"1", "3", "5"}));
        g.cmbFilter(0)->setCurrentText("02/03");
        QCOMPARE(mostrate(g), (QStringList{"3"}));
        // Index 0 is "*", which lifts that column's filter.
        g.cmbFilter(1)->setCurrentIndex(0);
        QCOMPARE(mostrate(g), (QStringList{"3", "4"}));
        g.cmbFilter(1)->setCurrentText("b");   // exact text: "B" of row 5 stays hidden
        QCOMPARE(mostrate(g), QStringList{});
        // The fixed rows stay in view whatever the filters.
        QCOMPARE(g.vistaFisse()->model()->rowCount(), 1);

        // A second click removes the combos, so cmbFilter returns null and every row shows again.
        chk->click();
        QVERIFY(!g.filtriAttivi());
        QVERIFY(!g.cmbFilter(0));
        QCOMPARE(mostrate(g), (QStringList{"1", "2", "3", "4", "5"}));
    }

    void combiSeguonoLeColonne()
    {
        GrigliaRisultati g;
        // Eight columns of 100 px in a 300 px window, so only the first few fit.
        g.resize(300, 200);
        g.show();
        DatiGriglia& d = g.dati();
        d.imposta(4, 8, 1);
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 4; ++r)
                d.impostaTesto(r, c, QStringLiteral("c%1r%2").arg(c).arg(r));
        g.aggiorna();
        for (int c = 0; c < 8; ++c)
            g.vistaFisse()->horizontalHeader()->resizeSection(c, 100);
        g.setFiltriAttivi(true);
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QHeaderView* h = g.vistaFisse()->horizontalHeader();
        // Each visible combo must sit exactly on its header section and stay inside the viewport.
        auto controlla = [&] {
            for (int c = 0; c < 8; ++c) {
                const QComboBox* cmb = g.cmbFilter(c);
                if (cmb->isVisible()) {
                    QCOMPARE(cmb->x(), h->sectionViewportPosition(c));
                    QCOMPARE(cmb->width(), h->sectionSize(c));
                    QVERIFY(cmb->x() >= 0 && cmb->x() + cmb->width() <= h->viewport()->width());
                }
            }
        };
        QVERIFY(g.cmbFilter(0)->isVisible());
        QVERIFY(!g.cmbFilter(7)->isVisible());
        controlla();

        // Scrolling vista to its end must move the combos along with the fixed view's header: the
        // first column's combo hides and the last one shows.
        g.vista()->horizontalScrollBar()->setValue(g.vista()->horizontalScrollBar()->maximum());
        QVERIFY(!g.cmbFilter(0)->isVisible());
        QVERIFY(g.cmbFilter(7)->isVisible());
        controlla();

        g.vista()->horizontalScrollBar()->setValue(0);
        // A resized section and a wider window must both move the combos; at 900 px column 5 comes
        // into view.
        h->resizeSection(0, 40);
        controlla();
        g.resize(900, 200);
        QApplication::processEvents();
        controlla();
        QVERIFY(g.cmbFilter(5)->isVisible());
    }

    // Columns fitted to their texts, or narrowed by hand, leave no room for a
    // combo's arrow: while the filters are shown every item reads whole, and
    // the widths come back when they go.
    void combiMostranoOgniVoceIntera()
    {
        // Same checks on columns fitted by AutoSizeGrid and on columns forced to 20 px.
        for (const bool adattate : {true, false}) {
            GrigliaRisultati g;
            g.resize(900, 300);
            g.show();
            DatiGriglia& d = g.dati();
            d.imposta(4, 4, 1);
            d.impostaRiga(0, "N.\tPt.1\tPt.0\tCol ");
            d.impostaRiga(1, "1\t16823\t7\t01-02-03");
            d.impostaRiga(2, "2\t125310\t7\t04-05-06");
            d.impostaRiga(3, "TOT\t142133\t14\t");
            g.aggiorna();
            QHeaderView* h = g.vistaFisse()->horizontalHeader();
            if (adattate)
                g.AutoSizeGrid();
            else
                for (int c = 0; c < 4; ++c)
                    h->resizeSection(c, 20);
            // Widths before the filters, to compare once they go.
            QList<int> prima;
            for (int c = 0; c < 4; ++c)
                prima << h->sectionSize(c);

            g.setFiltriAttivi(true);
            QVERIFY(QTest::qWaitForWindowExposed(&g));
            for (int c = 0; c < 4; ++c) {
                const QComboBox* cmb = g.cmbFilter(c);
                QVERIFY(cmb->isVisible());
                QCOMPARE(cmb->width(), h->sectionSize(c));
                // Both views must keep the same section widths while the combos are shown.
                QCOMPARE(g.vista()->horizontalHeader()->sectionSize(c), h->sectionSize(c));
                QVERIFY2(voceTagliata(cmb).isEmpty(), qPrintable(voceTagliata(cmb)));
            }

            g.setFiltriAttivi(false);
            QList<int> dopo;
            for (int c = 0; c < 4; ++c)
                dopo << h->sectionSize(c);
            QCOMPARE(dopo, prima);

            // a column the user resized while the filters were shown keeps that width
            g.setFiltriAttivi(true);
            h->resizeSection(1, 150);
            g.setFiltriAttivi(false);
            QCOMPARE(h->sectionSize(1), 150);
            // Columns left alone still return to their earlier width.
            QCOMPARE(h->sectionSize(0), prima[0]);
        }
    }

    void copiaBloccoConRigheNascosteESelezioneIntatta()
    {
        GrigliaRisultati g;
        g.resize(600, 300);
        g.show();
        riempi(g);
        // Corners given bottom-up, vista row 3 to row 1; behind two fixed rows these are data rows
        // 3..5.
        g.vista()->selectionModel()->select(
            QItemSelection(g.vista()->model()->index(3, 0), g.vista()->model()->index(1, 2)),
            QItemSelectionModel::ClearAndSelect);
        const QItemSelection prima = g.vista()->selectionModel()->selection();
        // Ctrl+C copies whole rows tab-separated, each ending in CRLF, and must leave the
        // selection as it was.
        QTest::keyClick(g.vista(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("01/03\tb\t2\r\n02/03\tA\t3\r\n02/03\tB\t4\r\n"));
        QCOMPARE(g.vista()->selectionModel()->selection(), prima);

        // Filtered: a block over the two shown rows 1 and 3 copies row 2 too.
        g.setFiltriAttivi(true);
        // The filter leaves data rows 2, 4, 6 at vista rows 0, 1, 2, so selecting vista rows 0..1
        // spans data rows 2..4.
        g.cmbFilter(1)->setCurrentText("A");
        g.vista()->selectionModel()->select(
            QItemSelection(g.vista()->model()->index(0, 0), g.vista()->model()->index(1, 2)),
            QItemSelectionModel::ClearAndSelect);
        g.CopyMSHFlexGridToClipBoard();
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("01/03\tA\t1\r\n01/03\tb\t2\r\n02/03\tA\t3\r\n"));
    }

    void csvConRigheFiltrateEErrore()
    {
        GrigliaRisultati g;
        riempi(g);
        g.setFiltriAttivi(true);
        g.cmbFilter(2)->setCurrentText("5");
        QTemporaryDir dir;
        const QString percorso = dir.filePath("s.csv");
        // Export ignores the filter and writes every row, header and totals included, each field
        // followed by ";" and each row by CRLF.
        QVERIFY(g.MSHFlexGridTocsv(percorso));
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Data;Tipo;N;\r\nTOTALE;;15;\r\n01/03;A;1;\r\n01/03;b;2;\r\n"
                                         "02/03;A;3;\r\n02/03;B;4;\r\n03/03;A;5;\r\n"));
        QVERIFY(messaggi.isEmpty());

        // The folder does not exist, so writing fails: false is returned and exactly one message
        // goes through Domande.
        QVERIFY(!g.MSHFlexGridTocsv(dir.filePath("manca/s.csv")));
        QCOMPARE(messaggi.size(), 1);
        QVERIFY(messaggi[0].startsWith("Error 75 ("));
        QVERIFY(messaggi[0].endsWith(") in procedure MSHFlexGridTocsv of Module Corpo"));
    }

    void rigaAttivataConDoppioClicOInvio()
    {
        GrigliaRisultati g;
        g.resize(600, 300);
        g.show();
        riempi(g);
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QList<int> attivate;
        connect(&g, &GrigliaRisultati::rigaAttivata, this, [&](int r) { attivate << r; });
        // vista row 2 is data row 4, behind the two fixed rows.
        const QRect cella = g.vista()->visualRect(g.vista()->model()->index(2, 0));
        // A single click makes the row current without emitting rigaAttivata; rigaCorrente counts
        // data rows.
        QTest::mouseClick(g.vista()->viewport(), Qt::LeftButton, {}, cella.center());
        QCOMPARE(attivate, QList<int>{});
        QCOMPARE(g.rigaCorrente(), 4);
        QTest::mouseDClick(g.vista()->viewport(), Qt::LeftButton, {}, cella.center());
        QCOMPARE(attivate, QList<int>{4});
        // impostaRigaCorrente takes a data row; Return then emits for the current row.
        g.impostaRigaCorrente(6);
        QTest::keyClick(g.vista(), Qt::Key_Return);
        QCOMPARE(attivate, (QList<int>{4, 6}));
    }

    void larghezzeComeMisurandoOgniTesto_data()
    {
        QTest::addColumn<QString>("famiglia");
        QTest::addColumn<double>("punti");
        // Nine cases: three DejaVu families at three sizes, one of them fractional.
        for (const char* f : {"DejaVu Sans Mono", "DejaVu Sans", "DejaVu Serif"})
            for (double punti : {9.0, 10.5, 13.0})
                QTest::addRow("%s %.1f", f, punti) << QString(f) << punti;
    }

    // The columns fit the widest text exactly as measuring every text would,
    // in fonts with whole and fractional advances, whatever comes later. The
    // last two columns hold texts that kerning widens beyond the sum of their
    // characters ("G-J" in DejaVu Sans, "TTJ" in DejaVu Serif), after the same
    // characters in an order that no pair widens.
    void larghezzeComeMisurandoOgniTesto()
    {
        QFETCH(QString, famiglia);
        QFETCH(double, punti);
        QStringList righe{"Data\tN\tLettere\tMisto\tSg\tCd"};
        for (int i = 0; i < 500; ++i)
            righe << QString::asprintf("  %02d/01/2026   |   %03d   |   %02d\t%d\t%s\t%s\tGJ-\tTJT", i % 28 + 1,
                                       i % 288 + 1, i % 90 + 1, i * 7919 % 100000, i % 3 ? "il" : "WM",
                                       i % 2 ? "1W 2" : "ii i");
        righe << "  28/12/2026   |   288   |   90 \t111111\tWWWWM\t\u00c8 \u20ac 1.234,50\tG-J\tTTJ"
              << "\t99999\tMMMMMW\tW1W1";
        GrigliaRisultati g;
        QFont font(famiglia);
        font.setPointSizeF(punti);
        g.vista()->setFont(font);
        DatiGriglia& d = g.dati();
        d.imposta(static_cast<int>(righe.size()), 6, 1);
        for (int r = 0; r < righe.size(); ++r)
            d.impostaRiga(r, righe[r]);
        g.aggiorna();
        // AutoSizeGrid returns the total width it set.
        const int totale = g.AutoSizeGrid();
        const QFontMetrics fm = g.vista()->fontMetrics();
        // Twips become pixels at dpi / 1440: at 96 dpi the 230-twip margin rounds to 15 px and the
        // 300 twips added once to the total round to 20.
        const double dpi = g.logicalDpiX() > 0 ? g.logicalDpiX() : 96.0;
        const int margine = qRound(230.0 * dpi / 1440.0);
        int somma = qRound(300.0 * dpi / 1440.0);
        for (int c = 0; c < d.colonne(); ++c) {
            int w = 0;
            for (int r = 0; r < d.righe(); ++r)
                w = qMax(w, fm.horizontalAdvance(d.testo(r, c)));
            // Every column must be its widest advance plus the margin, with nothing rounded
            // differently.
            QCOMPARE(g.vista()->columnWidth(c), w + margine);
            somma += w + margine;
        }
        QCOMPARE(totale, somma);
    }

    void larghezzeNelCarattereDellaCella_data()
    {
        QTest::addColumn<QStringList>("righe");   // two columns
        QTest::addColumn<int>("fisse");
        QTest::addColumn<QList<QPoint>>("grassetto");   // (column, row) of the cells styled bold
        QTest::addColumn<int>("vuota");                 // a column without text, or -1
        QTest::addRow("colonna vuota e colonna stretta")
            << QStringList{"N\t", "1\t", "2\t"} << 1 << QList<QPoint>{} << 1;
        QTest::addRow("totali in grassetto tra le righe fisse")
            << QStringList{"Data\tEuro", "TOTALE\t994,00", "01/02/2020\t994,00"} << 2
            << QList<QPoint>{{0, 1}, {1, 1}} << -1;
        // the header row is drawn plain whatever its style
        QTest::addRow("grassetto tra le righe che scorrono")
            << QStringList{"N\tMMMM", "WWW\tMMMM", "WWW\t"} << 1 << QList<QPoint>{{0, 2}, {1, 0}} << -1;
        QTest::addRow("senza righe fisse") << QStringList{"MMMM\t", "MMMM\t"} << 0 << QList<QPoint>{{0, 0}} << 1;
    }

    // Each column is its widest text as drawn, in bold where the cell is,
    // plus 230 twips, however narrow: an empty column is the margin alone.
    void larghezzeNelCarattereDellaCella()
    {
        QFETCH(QStringList, righe);
        QFETCH(int, fisse);
        QFETCH(QList<QPoint>, grassetto);
        QFETCH(int, vuota);
        GrigliaRisultati g;
        DatiGriglia& d = g.dati();
        d.imposta(static_cast<int>(righe.size()), 2, fisse);
        for (int r = 0; r < righe.size(); ++r)
            d.impostaRiga(r, righe[r]);
        for (const QPoint& p : grassetto)
            d.impostaStile(p.y(), p.x(), DatiGriglia::Stile{0, 0, true});
        g.aggiorna();
        const int totale = g.AutoSizeGrid();
        const double dpi = g.logicalDpiX() > 0 ? g.logicalDpiX() : 96.0;
        const int margine = qRound(230.0 * dpi / 1440.0);
        int somma = qRound(300.0 * dpi / 1440.0);
        for (int c = 0; c < d.colonne(); ++c) {
            // each cell in the font the view showing its row draws it in; row 0
            // of a grid with fixed rows is their header
            int w = fisse > 0 ? g.vista()->fontMetrics().horizontalAdvance(d.testo(0, c)) : 0;
            for (int r = fisse > 0 ? 1 : 0; r < d.righe(); ++r) {
                const QTableView* v = r < fisse ? g.vistaFisse() : g.vista();
                // vistaFisse leaves out the header, so data row r is its model row r - 1, while
                // vista starts after all the fixed rows.
                const QVariant f = v->model()->index(r < fisse ? r - 1 : r - fisse, c).data(Qt::FontRole);
                // A cell's FontRole is resolved against the view's font, so attributes it leaves
                // unset come from the view.
                const QFont carattere = f.isValid() ? f.value<QFont>().resolve(v->font()) : v->font();
                w = qMax(w, QFontMetrics(carattere).horizontalAdvance(d.testo(r, c)));
            }
            QCOMPARE(g.vista()->columnWidth(c), w + margine);
            QCOMPARE(g.vistaFisse()->columnWidth(c), w + margine);
            somma += w + margine;
        }
        QCOMPARE(totale, somma);
        if (vuota >= 0)
            QCOMPARE(g.vista()->columnWidth(vuota), margine);
    }

    // A font built from an installed one, whose ligatures all point at one
    // long ligature: reading its tables stops after a number of values
    // proportional to their size, with no character free (the installed
    // font keeps its digits free), and the widths stay those of measuring
    // every text. A font is read once, however many grids it fits.
    void carattereConLegatureCondiviseLettoUnaVolta()
    {
        // Reads the installed DejaVu Sans from this path; the test fails when it is absent.
        QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray dejavu = file.readAll();
        const QRawFont installato(dejavu, 10);
        // Glyph of "0", which must be a real glyph, not the missing one.
        const quint32 zero = installato.glyphIndexesForString(QStringLiteral("0")).value(0);
        QVERIFY(zero != 0);
        // The table is about 20 KB, yet following every set to its ligature component by component
        // would mean 2000 × 2000 × 6000 values.
        const QByteArray gsub = legatureCondivise(2000, 2000, 6000, zero);
        const QString famiglia = QStringLiteral("Legature Condivise");
        // Registers a copy of DejaVu with GSUB and name replaced; the new name gives it a family
        // of its own.
        const int id = QFontDatabase::addApplicationFontFromData(
            conTabelle(dejavu, {{"GSUB", gsub}, {"name", tabellaNomi(famiglia)}}));
        QVERIFY(id >= 0);
        QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{famiglia});
        QFont font(famiglia);
        font.setPointSize(10);
        const QRawFont grezzo = QRawFont::fromFont(font);
        // Qt must hand back the built table unchanged, or the counts below would measure another
        // table.
        QCOMPARE(grezzo.fontTable("GSUB"), gsub);

        for (const QRawFont* f : {&installato, &grezzo}) {
            qint64 byte = 0;
            for (const char* tag : {"GSUB", "GPOS", "kern"})
                byte += f->fontTable(tag).size();
            // ValoriLettiDalleTabelle is a running total, so the difference is what this one call
            // read.
            const qint64 prima = ValoriLettiDalleTabelle();
            const std::vector<bool> liberi =
                CaratteriLiberi([&](const char* tag) { return f->fontTable(tag); },
                                [&](const QString& t) { return f->glyphIndexesForString(t); });
            const qint64 letti = ValoriLettiDalleTabelle() - prima;
            // Reads must stay under 32 values per byte of GSUB, GPOS and kern together.
            QVERIFY2(letti < 32 * byte, qPrintable(QStringLiteral("%1 values from %2 bytes").arg(letti).arg(byte)));
            QCOMPARE(bool(liberi[u'0']), f == &installato);
        }

        const QStringList testi{"N", "0", "000000", "0,0", "00:00", "-J", "J-"};
        GrigliaRisultati g;
        g.vista()->setFont(font);
        DatiGriglia& d = g.dati();
        d.imposta(static_cast<int>(testi.size()), 1, 1);
        for (int r = 0; r < testi.size(); ++r)
            d.impostaTesto(r, 0, testi[r]);
        g.aggiorna();
        // Fitting this grid must read the font's tables at least once.
        const qint64 prima = ValoriLettiDalleTabelle();
        const int totale = g.AutoSizeGrid();
        const qint64 letti = ValoriLettiDalleTabelle() - prima;
        QVERIFY(letti > 0);
        int w = 0;
        for (const QString& t : testi)
            w = qMax(w, g.vista()->fontMetrics().horizontalAdvance(t));
        const double dpi = g.logicalDpiX() > 0 ? g.logicalDpiX() : 96.0;
        QCOMPARE(g.vista()->columnWidth(0), w + qRound(230.0 * dpi / 1440.0));
        QCOMPARE(totale, g.vista()->columnWidth(0) + qRound(300.0 * dpi / 1440.0));

        GrigliaRisultati altra;
        altra.vista()->setFont(QFont(famiglia, 10));
        altra.aggiorna();
        // A second grid in the same family and a second fit of the first must add no reads: the
        // font's result is kept after the first read.
        g.AutoSizeGrid();
        altra.AutoSizeGrid();
        QCOMPARE(ValoriLettiDalleTabelle() - prima, letti);
        // Unregisters the family so that later tests do not see it.
        QFontDatabase::removeApplicationFont(id);
    }
};

QTEST_MAIN(TestGrigliaRisultati)
#include "test_griglia_risultati.moc"
