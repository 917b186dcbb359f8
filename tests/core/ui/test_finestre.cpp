#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "Domande.h"
#include "Finestre.h"

class TestFinestre : public QObject {
    Q_OBJECT

private slots:
    // A window larger than the screen shrinks so that its frame fits too;
    // one that already fits keeps its size.
    void adattaAlloSchermo()
    {
        QWidget grande;
        const QSize area = grande.screen()->availableGeometry().size();
        grande.resize(area.width() + 200, area.height() + 100);
        AdattaAlloSchermo(&grande);
        QVERIFY(grande.width() < area.width());
        QVERIFY(grande.height() < area.height());
        QVERIFY(grande.height() >= area.height() - 60);

        QWidget piccola;
        piccola.resize(area.width() / 2, area.height() / 2);
        AdattaAlloSchermo(&piccola);
        QCOMPARE(piccola.size(), QSize(area.width() / 2, area.height() / 2));
    }

    // A placed window widened past the right edge slides back inside the
    // screen; one never placed is left where the window manager puts it.
    void adattaAlloSchermoRiportaDentro()
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget larga;
        larga.resize(area.width() / 2, 200);
        larga.move(area.right() - area.width() / 4, area.top() + 10);
        larga.show();
        QVERIFY(QTest::qWaitForWindowExposed(&larga));
        larga.resize(area.width() * 3 / 4, 200);
        AdattaAlloSchermo(&larga);
        QVERIFY2(area.contains(larga.frameGeometry()),
                 qPrintable(QStringLiteral("%1 + %2").arg(larga.frameGeometry().x()).arg(larga.frameGeometry().width())));
        QCOMPARE(larga.width(), area.width() * 3 / 4);

        QWidget libera;
        libera.resize(area.width() / 2, 200);
        AdattaAlloSchermo(&libera);
        QVERIFY(!libera.testAttribute(Qt::WA_Moved));
    }

    // A file the program wrote goes to the system's viewer; with no viewer
    // one message names where the file is, and nothing else happens.
    void fileScrittoSenzaVisualizzatore_data()
    {
        QTest::addColumn<bool>("apre");
        QTest::newRow("aperto") << true;
        QTest::newRow("nessun programma") << false;
    }
    void fileScrittoSenzaVisualizzatore()
    {
        QFETCH(bool, apre);
        QTemporaryDir cartella;
        const QString percorso = cartella.filePath("statistiche.csv");
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QList<QUrl> chiesti;
        ImpostaApriUrl([&](const QUrl& u) {
            chiesti << u;
            return apre;
        });
        QStringList messaggi;
        Domande::impostaRispostaAutomatica([&](const QString& t, const QString&, Domande::Icona) {
            messaggi << t;
            return true;
        });
        QCOMPARE(ApriFileScritto(nullptr, percorso), apre);
        ImpostaApriUrl({});
        Domande::impostaRispostaAutomatica({});
        QCOMPARE(chiesti, QList<QUrl>{QUrl::fromLocalFile(percorso)});
        QCOMPARE(messaggi.size(), apre ? 0 : 1);
        if (!apre)
            QVERIFY2(messaggi.first().endsWith("\n" + QDir::toNativeSeparators(percorso)),
                     qPrintable(messaggi.first()));
    }
};

QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
