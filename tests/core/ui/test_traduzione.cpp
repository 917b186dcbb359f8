/*
 * Checks TranslateForm against a language file written for the test: each widget is matched by
 * object name, plus an index for control arrays, to a "name.Property" line in the form's section.
 * The first test covers title, labels, buttons, menus, frames, tabs, control arrays and value
 * labels; the second shows that without an active language nothing changes.
 */
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QtTest>

#include "CartellaProva.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"

namespace {
// Acts as a control array through IControlloArray, so TranslateForm reaches its captions by array
// name and element index.
class GrigliaFinta : public QWidget, public IControlloArray {
public:
    QStringList caption{"1", "2", "3"};
    QString nomeArray() const override { return "grnum"; }
    int numeroElementi() const override { return 3; }
    void impostaCaption(int i, const QString& t) override { caption[i] = t; }
};
}

class TestTraduzione : public QObject {
    Q_OBJECT
private slots:
    void traduceFinestraEControlli()
    {
        CartellaProva cartella;
        // Written under CartellaDati while cartella lives; the file name is lower case while
        // LinguaAttiva is upper case.
        QFile f(CartellaDati + "/prova.lng");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[frmProva]\r\n"
                "frmProva.Caption=Finestra tradotta\r\n"
                "lbl.Caption=<b>non html</b>\r\n"
                "lbl.ToolTipText=suggerimento\r\n"
                "cmd.Caption=\r\n"
                "cmd.ToolTipText=<b>grassetto</b>\r\n"
                "opt(1).Caption=Secondo\r\n"
                "menuFile.Caption=&File\r\n"
                "menuApri.Caption=&Apri...\r\n"
                "frame.Caption=Cornice\r\n"
                "tab.TabCaption(1)=Scheda due\r\n"
                "grnum(2).Caption=tre\r\n"
                "labTot.Caption=0\r\n"
                "[Strings]\r\n");
        f.close();
        LinguaAttiva = "PROVA";   // the file's case differs

        QWidget w;
        w.setObjectName("frmProva");
        w.setWindowTitle("Originale");
        auto* lbl = new QLabel("etichetta", &w);
        lbl->setObjectName("lbl");
        auto* cmd = new QPushButton("Pulsante", &w);
        cmd->setObjectName("cmd");
        // Both buttons share the name "opt"; PROPRIETA_INDICE makes them elements 0 and 1, so
        // "opt(1)" reaches only the second.
        QPushButton* opt[2];
        for (int i = 0; i < 2; ++i) {
            opt[i] = new QPushButton(QString("opt %1").arg(i), &w);
            opt[i]->setObjectName("opt");
            opt[i]->setProperty(PROPRIETA_INDICE, i);
        }
        auto* menu = new QMenu("File", &w);
        menu->setObjectName("menuFile");
        auto* apri = menu->addAction("Apri");
        apri->setObjectName("menuApri");
        auto* frame = new QGroupBox("f", &w);
        frame->setObjectName("frame");
        auto* tab = new QTabWidget(&w);
        tab->setObjectName("tab");
        tab->addTab(new QWidget, "uno");
        tab->addTab(new QWidget, "due");
        auto* griglia = new GrigliaFinta;
        griglia->setParent(&w);
        griglia->setObjectName("grnum");

        auto* totale = new QLabel("1.234,50", &w);
        totale->setObjectName("labTot");
        // PROPRIETA_VALORE marks the label as a value, so its Caption line is skipped.
        totale->setProperty(PROPRIETA_VALORE, true);

        TranslateForm(&w);
        QCOMPARE(w.windowTitle(), QString("Finestra tradotta"));
        QCOMPARE(totale->text(), QString("1.234,50"));   // a value, not a caption
        QCOMPARE(lbl->text(), QString("<b>non html</b>"));
        // The caption is set as plain text, so markup shows literally.
        QCOMPARE(lbl->textFormat(), Qt::PlainText);
        QCOMPARE(lbl->toolTip(), QString("suggerimento"));
        QCOMPARE(cmd->text(), QString("Pulsante"));          // empty keeps the built-in text
        QTextDocument suggerimento;                           // a tool tip that looks like markup shows as typed
        suggerimento.setHtml(cmd->toolTip());
        QCOMPARE(suggerimento.toPlainText(), QString("<b>grassetto</b>"));
        QCOMPARE(opt[0]->text(), QString("opt 0"));
        QCOMPARE(opt[1]->text(), QString("Secondo"));
        QCOMPARE(menu->title(), QString("&File"));
        QCOMPARE(apri->text(), QString("&Apri..."));
        QCOMPARE(frame->title(), QString("Cornice"));
        QCOMPARE(tab->tabText(0), QString("uno"));
        QCOMPARE(tab->tabText(1), QString("Scheda due"));
        QCOMPARE(griglia->caption, (QStringList{"1", "2", "tre"}));
        // Clears the language so later tests start without one.
        LinguaAttiva.clear();
    }

    void senzaLinguaNienteCambia()
    {
        CartellaProva cartella;
        LinguaAttiva.clear();
        QWidget w;
        w.setObjectName("frmProva");
        w.setWindowTitle("Originale");
        TranslateForm(&w);
        QCOMPARE(w.windowTitle(), QString("Originale"));
    }
};

QTEST_MAIN(TestTraduzione)
#include "test_traduzione.moc"
