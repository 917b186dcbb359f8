#include <QApplication>
#include <cerrno>
#include <QCheckBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QTimer>
#include <QtTest>

#include "CartellaProva.h"
#include "Corpo.h"
#include "Domande.h"
#include "FileImpostazioni.h"
#include "Impostazioni.h"
#include "LetturaPdf.h"
#include "SalvataggioAtomico.h"
#include "StampaTabulato.h"
#include "SuperficieStampa.h"
#include "TaraturaStampa.h"
#include "cCommonDialog.h"
#include "frmImpostazioni.h"
#include "frmPrnInCorso.h"
#include "frmTabulato.h"

namespace {

const QString RIGA = QString(100, QChar(0x2014));

struct Messaggio {
    QString testo, titolo;
    Domande::Icona icona;
};

QByteArray leggi(const QString& p)
{
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file dialog picks `pdf`; the messages are kept instead of shown.
void rispostePdf(const QString& pdf, QList<Messaggio>& visti)
{
    cCommonDialog::impostaRispostaAutomatica([pdf](DialogoFile& d, bool) {
        d.FileName = pdf;
        return true;
    });
    Domande::impostaRispostaAutomatica([&visti](const QString& t, const QString& titolo, Domande::Icona i) {
        visti.append({t, titolo, i});
        return false;
    });
}

// A Classico system at one euro a column: these columns, the numbers
// 01..scelti chosen.
void sistemaClassico(const QList<QList<int>>& colonne, int scelti, const QString& titolo)
{
    AzzeraSistema(false);
    LunghezzaColonna = static_cast<int16_t>(colonne.first().size());
    TipoGiocata = 1;
    Importo = 1.0f;
    IndiceImporto = 0;
    for (qsizetype i = 0; i < colonne.size(); ++i)
        for (qsizetype k = 0; k < colonne[i].size(); ++k)
            Colonne(static_cast<int>(i + 1), static_cast<int>(k + 1)) = static_cast<uint8_t>(colonne[i][k]);
    Sistema.NumeroColonne = static_cast<int32_t>(colonne.size());
    Sistema.DescrizioneSistema = "Integrale";
    for (int n = 1; n <= scelti; ++n)
        ScegliNumeroGriglia(n);
    AggiornaNumeriDaGriglia();
    TitoloFile = titolo;
    Impostazioni.Intestazione = "CIRCOLO";
}

// Three columns of four numbers, five numbers chosen.
void sistemaDiProva()
{
    QList<QList<int>> colonne;
    for (int i = 1; i <= 3; ++i)
        colonne.append({i, i + 10, i + 20, i + 30});
    sistemaClassico(colonne, 5, "prova.qsf");
}

// Every column of six numbers of 01..11, in order: 462 columns.
void sistemaDiSei()
{
    QList<QList<int>> colonne;
    QList<int> c = {1, 2, 3, 4, 5, 6};
    for (;;) {
        colonne.append(c);
        int k = 5;
        while (k >= 0 && c[k] == 11 - 5 + k)
            --k;
        if (k < 0)
            break;
        ++c[k];
        for (int j = k + 1; j < 6; ++j)
            c[j] = c[j - 1] + 1;
    }
    sistemaClassico(colonne, 11, "sei.qsf");
}

// Every line of text and every path the job paints on a page lies within
// the printable area of its paper: the printer's margins off. The lines
// of text, page by page.
void tuttoSullaCarta(const QByteArray& lavoro, const QPageSize& carta, QList<QList<TestoPdf>>& pagine)
{
    QPrinter stampante(QPrinterInfo::printerInfo("Laser"), QPrinter::HighResolution);
    stampante.setPageSize(carta);
    const QMarginsF margini = stampante.pageLayout().margins(QPageLayout::Millimeter);
    // the face's measures per point, from a size too large for any hinting
    double sopra = 0, sotto = 0, passo = 0;
    for (const bool grassetto : {false, true}) {
        QFont f(frmTabulato::CarattereTabulato());
        f.setPixelSize(1000);
        f.setBold(grassetto);
        const QFontMetricsF m(f);
        sopra = std::max(sopra, m.ascent() / 1000);
        sotto = std::max(sotto, m.descent() / 1000);
        passo = std::max(passo, m.horizontalAdvance(u'0') / 1000);
    }
    constexpr double MM = 25.4 / 72, TOLLERANZA = 0.05;
    pagine = TestiPdf(lavoro);
    const QList<QSizeF> fogli = FogliPdf(lavoro);
    const QList<QList<QRectF>> tratti = TrattiPdf(lavoro);
    QVERIFY(!pagine.isEmpty());
    QCOMPARE(fogli.size(), pagine.size());
    QCOMPARE(tratti.size(), pagine.size());
    for (qsizetype n = 0; n < pagine.size(); ++n) {
        const QRectF area = QRectF(QPointF(0, 0), fogli[n]).marginsRemoved(margini)
                                .adjusted(-TOLLERANZA, -TOLLERANZA, TOLLERANZA, TOLLERANZA);
        for (const TestoPdf& t : pagine[n]) {
            const QRectF riquadro(QPointF(t.mm.x(), t.mm.y() - sopra * t.punti * MM),
                                  QPointF(t.ultimoMm + passo * t.punti * MM, t.mm.y() + sotto * t.punti * MM));
            QVERIFY2(area.contains(riquadro), qPrintable(QStringLiteral("pagina %1, %2 x %3 mm su %4 x %5: %6")
                                                             .arg(n + 1).arg(riquadro.right()).arg(riquadro.bottom())
                                                             .arg(area.right()).arg(area.bottom()).arg(t.testo)));
        }
        QVERIFY(n > 0 || !tratti[n].isEmpty());   // the first page's pictures
        for (const QRectF& r : tratti[n])
            QVERIFY2(area.contains(r), qPrintable(QStringLiteral("pagina %1: tratto a %2,%3 - %4,%5 mm")
                                                      .arg(n + 1).arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())));
    }
}

// The listing as the window prints it to "Laser", a printer set up with
// `carta`: the job it sends, as a PDF file, checked all on the paper, and
// its lines of text.
void stampaSullaStampante(const QPageSize& carta, CartellaProva& dati, QByteArray& lavoro,
                          QList<QList<TestoPdf>>& pagine)
{
    const QString file = dati.dir.filePath("lavoro.pdf");
    SuperficieStampa::impostaStampanteProva(SuperficieStampa::StampanteProva{"Laser", carta, file});
    Impostazioni.StampanteTabulato = "Laser";
    QStringList visti;
    Domande::impostaRispostaAutomatica([&visti](const QString& t, const QString&, Domande::Icona) {
        visti.append(t);
        return false;
    });
    cCommonDialog::impostaRispostaAutomatica([](DialogoFile&, bool) {
        qFatal("a printer is installed: no file is asked for");
        return false;
    });
    frmTabulato f;
    f.cmdStampa->click();
    Domande::impostaRispostaAutomatica({});
    SuperficieStampa::impostaStampanteProva(std::nullopt);
    Impostazioni.StampanteTabulato.clear();
    QVERIFY2(visti.isEmpty(), qPrintable(visti.join(u'\n')));
    lavoro = leggi(file);
    QVERIFY(!lavoro.isEmpty());
    tuttoSullaCarta(lavoro, carta, pagine);
}

}

class TestFrmTabulato : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        // every test here is about the machine without printers
        QVERIFY(QPrinterInfo::availablePrinterNames().isEmpty());
    }
    void cleanup()
    {
        cCommonDialog::impostaRispostaAutomatica({});
        Domande::impostaRispostaAutomatica({});
        SuperficieStampa::impostaStampanteProva(std::nullopt);
        StampaInterrotta = FALSO;
    }

    void aperturaECopie()
    {
        frmTabulato f;
        QCOMPARE(f.windowTitle(), QString("Stampa Tabulato"));
        QVERIFY(f.isModal());
        QVERIFY(f.chkColor->isChecked() && f.chkProno->isChecked() && f.chkCol->isChecked());
        QCOMPARE(f.VsCopie->minimum(), 1);
        QCOMPARE(f.VsCopie->maximum(), 20);
        QCOMPARE(f.VsCopie->value(), 1);
        QCOMPARE(f.labCopie->text(), QString("1"));
        QTest::keyClick(f.VsCopie, Qt::Key_Down);
        QCOMPARE(f.labCopie->text(), QString("2"));
        f.VsCopie->setValue(20);
        QCOMPARE(f.labCopie->text(), QString("20"));
        QCOMPARE(f.cmdStampa->text(), QString("&Stampa"));
        QCOMPARE(f.cmdImpostazioni->text(), QString("&Impostazioni"));
    }

    void avanzamentoPerPagina()
    {
        frmPrnInCorso f;
        f.mostraPagina(2, 12);
        QCOMPARE(f.lblScheda->text(), QString("Copia 2 - Pag. 00012"));
    }

    void nessunaSezioneScelta()
    {
        CartellaProva dati;
        sistemaDiProva();
        frmTabulato f;
        f.chkProno->setChecked(false);
        f.chkCol->setChecked(false);
        QList<Messaggio> visti;
        Domande::impostaRispostaAutomatica([&](const QString& t, const QString& titolo, Domande::Icona i) {
            visti.append({t, titolo, i});
            return true;
        });
        cCommonDialog::impostaRispostaAutomatica([](DialogoFile&, bool) {
            qFatal("nothing is printed without a section");
            return false;
        });
        f.cmdStampa->click();
        QCOMPARE(visti.size(), 1);
        QCOMPARE(visti[0].testo, QString("Seleziona almeno una sezione da stampare (Pronostico o Colonne)."));
        QCOMPARE(visti[0].titolo, QString("10rEriveSolvianta"));
        QVERIFY(visti[0].icona == Domande::Icona::Avviso);
        QVERIFY(f.isEnabled());
    }

    // "STAMPANTE TABULATO" names a printer that is not installed, and none
    // is: the listing goes to the PDF file the user picks, two copies one
    // after the other, each numbered from page 1.
    void tabulatoInPdf()
    {
        CartellaProva dati;
        sistemaDiProva();
        Impostazioni.StampanteTabulato = "Laser dell'ufficio";
        const auto pronostico = Sistema.pronostico;
        frmTabulato f;
        f.chkColor->setChecked(false);
        f.VsCopie->setValue(2);
        const QString pdf = dati.dir.filePath("tabulato.pdf");
        cCommonDialog::impostaRispostaAutomatica([pdf](DialogoFile& d, bool salva) {
            if (!salva)
                return false;
            d.FileName = pdf;
            return true;
        });
        QList<Messaggio> visti;
        Domande::impostaRispostaAutomatica([&](const QString& t, const QString& titolo, Domande::Icona i) {
            visti.append({t, titolo, i});
            return false;
        });
        f.cmdStampa->click();
        QVERIFY(visti.isEmpty());
        QVERIFY(f.isEnabled());
        QCOMPARE(f.logo(), QString(":/tabulato/logoBW.svg"));
        QCOMPARE(f.vietato(), QString(":/tabulato/vietatoBW.svg"));
        // the pictures are ours, in the resources
        for (const QString& immagine : {f.logo(), f.vietato(), QString(":/tabulato/logoColor.svg"),
                                        QString(":/tabulato/vietatoColor.svg")})
            QVERIFY2(QSvgRenderer(immagine).isValid(), qPrintable(immagine));
        QCOMPARE(Sistema.pronostico, pronostico);

        const auto pagine = TestiPdf(leggi(pdf));
        QCOMPARE(pagine.size(), 2);
        const QStringList attese = {
            "Pag. 1 CIRCOLO",
            "Stampato con 10rEriveSolvianta 1.0.0",
            RIGA,
            "Sistema: prova.qsf",
            "Colonne Sistema 3",
            "Costo totale: € 3.00",
            "Numeri scelti : 5\t - Descrizione : Integrale - Tipo giocata : Classico",
            RIGA,
            "Pronostico",
            RIGA,
            "01 02 03 04 05 ",
            RIGA,
            "Condizioni",
            RIGA,
            "Somma   : --  --",
            "Pari    : ",
            "Dispari : ",
            "Fisse   : ",
            "Consecutivi : ",
            "Colonne Sistema",
            RIGA,
            "01 | 02 | 03 | ",
            "11 | 12 | 13 | ",
            "21 | 22 | 23 | ",
            "31 | 32 | 33 | ",
            RIGA,
        };
        for (const auto& pagina : pagine) {
            QStringList alMargine;
            for (const TestoPdf& t : pagina) {
                if (qAbs(t.mm.x() - 120 * 25.4 / 1440) < 0.1) {
                    alMargine << t.testo;
                    // fixed pitch: the last glyph ends one step after it starts, inside the A4 page
                    if (t.testo.size() > 1 && !t.testo.contains(u'\t'))
                        QVERIFY2(t.ultimoMm + (t.ultimoMm - t.mm.x()) / (t.testo.size() - 1) <= 210,
                                 qPrintable(t.testo));
                }
            }
            QCOMPARE(alMargine, attese);
        }
    }

    // The summary of a matrix system on A4: drawn, its tab reaches the next
    // stop and the line is wider than the paper; it goes on below, under
    // its values, and no glyph lies past the page's edge.
    void rigaPiuLargaDellaCarta()
    {
        CartellaProva dati;
        sistemaDiProva();
        Sistema.DescrizioneSistema = "Sistema da Matrice - Ridotto Garanzia N-2";
        for (int n = 6; n <= 10; ++n)
            ScegliNumeroGriglia(n);
        AggiornaNumeriDaGriglia();
        const QString pdf = dati.dir.filePath("tabulato.pdf");
        QList<Messaggio> visti;
        rispostePdf(pdf, visti);
        frmTabulato f;
        f.cmdStampa->click();
        QVERIFY(visti.isEmpty());

        const auto pagine = TestiPdf(leggi(pdf));
        QCOMPARE(pagine.size(), 1);
        const QList<TestoPdf>& testi = pagine[0];
        QCOMPARE(testi[2].testo, RIGA);
        // fixed pitch: the rule's hundred glyphs give the step of one
        const double passo = (testi[2].ultimoMm - testi[2].mm.x()) / 99;
        QStringList righe;
        for (const TestoPdf& t : testi) {
            QVERIFY2(t.ultimoMm + passo <= 210, qPrintable(t.testo));
            righe << t.testo;
        }
        const qsizetype riepilogo = righe.indexOf(
            "Numeri scelti : 10\t - Descrizione : Sistema da Matrice - Ridotto Garanzia N-2 - Tipo giocata : ");
        QVERIFY(riepilogo > 0);
        QCOMPARE(righe.value(riepilogo + 1), QString(16, u' ') + "Classico");
    }

    // On a printer's own paper, from A6 up, the window's print puts every
    // number of every column on the page, and every other line and picture:
    // rows of columns that do not fit across at 6 points turn the paper to
    // landscape. A4 and Letter stay upright.
    void ogniNumeroSullaCarta_data()
    {
        QTest::addColumn<QPageSize>("carta");
        QTest::addColumn<bool>("orizzontale");
        QTest::newRow("A6") << QPageSize(QPageSize::A6) << true;
        QTest::newRow("Letter") << QPageSize(QPageSize::Letter) << false;
        QTest::newRow("A4") << QPageSize(QPageSize::A4) << false;
    }
    void ogniNumeroSullaCarta()
    {
        QFETCH(QPageSize, carta);
        QFETCH(bool, orizzontale);
        CartellaProva dati;
        sistemaDiSei();
        QCOMPARE(Sistema.NumeroColonne, 462);
        QByteArray lavoro;
        QList<QList<TestoPdf>> pagine;
        stampaSullaStampante(carta, dati, lavoro, pagine);
        if (QTest::currentTestFailed())
            return;
        for (const QSizeF& foglio : FogliPdf(lavoro))
            QCOMPARE(foglio.width() > foglio.height(), orizzontale);

        const QRegularExpression celle(QStringLiteral("^(\\d\\d \\| )+$"));
        int righe = 0;   // rows of columns so far: row k of each block in turn
        int numeri = 0;
        for (const auto& pagina : pagine)
            for (const TestoPdf& t : pagina) {
                if (!celle.match(t.testo).hasMatch())
                    continue;
                const int blocco = righe / 6, k = righe % 6 + 1;
                const QStringList valori = t.testo.split(QStringLiteral(" | "), Qt::SkipEmptyParts);
                for (qsizetype j = 0; j < valori.size(); ++j) {
                    const int colonna = blocco * 20 + static_cast<int>(j) + 1;
                    QCOMPARE(valori[j].toInt(), int(Colonne(colonna, k)));
                    ++numeri;
                }
                ++righe;
            }
        QCOMPARE(numeri, 462 * 6);
    }

    // A forecast of all ninety numbers with every condition the listing
    // prints, on small paper: what of the first page does not fit goes on
    // on the next, every line of the forecast and of the fixed numbers is
    // printed, and so is the columns' heading, all inside the printable area.
    void primaPaginaSullaCarta_data()
    {
        QTest::addColumn<QPageSize>("carta");
        QTest::addColumn<int>("fisse");
        QTest::newRow("A6, una fissa") << QPageSize(QPageSize::A6) << 1;
        QTest::newRow("A6, novanta fisse") << QPageSize(QPageSize::A6) << 90;
        QTest::newRow("A5, novanta fisse") << QPageSize(QPageSize::A5) << 90;
        QTest::newRow("Letter, novanta fisse") << QPageSize(QPageSize::Letter) << 90;
    }
    void primaPaginaSullaCarta()
    {
        QFETCH(QPageSize, carta);
        QFETCH(int, fisse);
        CartellaProva dati;
        // columns of two, each with the first fixed number
        QList<QList<int>> colonne;
        for (int n = 2; n <= 90 && fisse == 1; ++n)
            colonne.append({1, n});
        if (colonne.isEmpty())
            colonne.append({1, 2});
        sistemaClassico(colonne, 90, "Il sistema del sabato sera, cinque minuti.qsf");
        if (fisse > 1)
            Sistema.NumeroColonne = 0;
        Sistema.DescrizioneSistema = "Condizionato - Filtri Distanza - Colonne Filtro";
        Condizioni.SommaAttivo = VERO;
        Condizioni.SommaMinMax = {10, 170};
        Condizioni.PariAttivo = VERO;
        Condizioni.PariAmmessi[1] = VERO;
        Condizioni.PariAmmessi[2] = VERO;
        condConsecutivi.attivo = VERO;
        condConsecutivi.presenze = 0b110;
        Condizioni.FisseAttive = VERO;
        for (int n = 1; n <= fisse; ++n)
            Condizioni.Fisse[n] = 1;

        QByteArray lavoro;
        QList<QList<TestoPdf>> pagine;
        stampaSullaStampante(carta, dati, lavoro, pagine);
        if (QTest::currentTestFailed())
            return;
        QStringList testi;
        for (const auto& pagina : pagine)
            for (const TestoPdf& t : pagina)
                testi << t.testo;
        QCOMPARE(testi.count("Colonne Sistema"), 1);
        // the forecast, thirty to a line, and the fixed numbers with the
        // lines that go on under them
        const qsizetype pronostico = testi.indexOf("Pronostico");
        QVERIFY(pronostico > 0);
        QStringList numeri;
        for (qsizetype i = pronostico + 2; i < pronostico + 5; ++i)
            numeri << testi.value(i).split(u' ', Qt::SkipEmptyParts);
        QStringList attesi;
        for (int n = 1; n <= 90; ++n)
            attesi << QString::asprintf("%02d", n);
        QCOMPARE(numeri, attesi);
        const qsizetype inizio = testi.indexOf(QRegularExpression("Fisse +: .*"));
        QVERIFY(inizio > 0);
        numeri = testi[inizio].mid(testi[inizio].indexOf(u':') + 1).split(u' ', Qt::SkipEmptyParts);
        for (qsizetype i = inizio + 1; testi.value(i).startsWith(u' '); ++i)
            numeri << testi[i].split(u' ', Qt::SkipEmptyParts);
        QCOMPARE(numeri, attesi.mid(0, fisse));
        AzzeraSistema(false);
    }

    // The paper turns only where that leaves a row more room, and the type
    // shrinks by tenths down to its floor and no further.
    void giraSoloDoveServe_data()
    {
        QTest::addColumn<QPageSize>("carta");
        QTest::addColumn<bool>("girata");
        QTest::addColumn<double>("punti");   // 0: the largest in tenths at which a row fits
        QTest::newRow("A6") << QPageSize(QPageSize::A6) << true << 6.0;
        QTest::newRow("etichetta 80 x 50 mm") << QPageSize(QSizeF(80, 50), QPageSize::Millimeter) << false << 0.0;
        QTest::newRow("20 x 15 mm") << QPageSize(QSizeF(20, 15), QPageSize::Millimeter) << false << 1.0;
    }
    void giraSoloDoveServe()
    {
        QFETCH(QPageSize, carta);
        QFETCH(bool, girata);
        QFETCH(double, punti);
        SuperficieStampa::impostaStampanteProva(SuperficieStampa::StampanteProva{"Laser", carta, {}});
        SuperficieStampa s("Laser", INTENSITA_NORMALE);
        SuperficieStampa::impostaStampanteProva(std::nullopt);
        const QSizeF prima = s.areaStampabileMm();
        OpzioniTabulato o;
        o.carattere = frmTabulato::CarattereTabulato();
        AdattaTabulatoAllaCarta(o, s);
        QCOMPARE(o.paginaMm, s.areaStampabileMm());
        const auto riga = [&](double p) {
            return s.larghezzaTestoMm({o.carattere, p, true}, QString(100, u'0')) + ImpaginaTabulato::mm(120);
        };
        if (punti > 0) {
            QCOMPARE(o.punti, punti);
        } else {
            QVERIFY2(riga(o.punti) <= o.paginaMm.width() && riga(o.punti + 0.1) > o.paginaMm.width(),
                     qPrintable(QString::number(o.punti)));
            QCOMPARE(o.punti, std::round(o.punti * 10) / 10);
        }
        QCOMPARE(o.paginaMm == prima, !girata);
    }

    // A disk that fills up: one message, the old file stays as it was.
    void guastoDettoUnaVolta()
    {
        CartellaProva dati;
        sistemaDiProva();
        const QString pdf = dati.dir.filePath("tabulato.pdf");
        QFile vecchio(pdf);
        QVERIFY(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("vecchio");
        vecchio.close();
        QList<Messaggio> visti;
        rispostePdf(pdf, visti);
        SalvataggioAtomico::impostaGuasto(SalvataggioAtomico::Guasto{FaseScrittura::Scrittura, ENOSPC, {}});
        frmTabulato f;
        f.VsCopie->setValue(3);
        f.cmdStampa->click();
        SalvataggioAtomico::impostaGuasto(std::nullopt);
        QCOMPARE(visti.size(), 1);
        QVERIFY2(visti[0].testo.startsWith("Error 482 (") && visti[0].testo.endsWith(") in procedure Stampa Tabulato"),
                 qPrintable(visti[0].testo));
        QVERIFY(visti[0].icona == Domande::Icona::Nessuna);
        QVERIFY(f.isEnabled());
        QCOMPARE(leggi(pdf), QByteArray("vecchio"));
    }

    void impostazioniRiletteAllaChiusura()
    {
        CartellaProva dati;
        qputenv("RERIVE_SERVER", "https://127.0.0.1:9");
        frmImpostazioni::impostaStampanti([] { return QStringList(); });
        Domande::impostaRispostaAutomatica([](const QString&, const QString&, Domande::Icona) { return false; });
        QFile ini(PercorsoImpostazioni());
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[IMPOSTAZIONI]\r\nINTESTAZIONE=NUOVA\r\nSTAMPANTE TABULATO=PDF\r\n");
        ini.close();
        Impostazioni.Intestazione = "VECCHIA";
        frmTabulato f;
        bool aperta = false;
        QTimer t;
        QObject::connect(&t, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<frmImpostazioni*>(QApplication::activeModalWidget())) {
                aperta = true;
                d->reject();
            }
        });
        t.start(5);
        f.cmdImpostazioni->click();
        QVERIFY(aperta);
        QCOMPARE(Impostazioni.Intestazione, QString("NUOVA"));
        QCOMPARE(Impostazioni.StampanteTabulato, QString("PDF"));
        frmImpostazioni::impostaStampanti({});
        qunsetenv("RERIVE_SERVER");
    }
};

QTEST_MAIN(TestFrmTabulato)
#include "test_frmTabulato.moc"
