#include <QScreen>
#include <QWidget>
#include <QtTest>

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
};

QTEST_MAIN(TestFinestre)
#include "test_finestre.moc"
