/*
 * Tests the program's windows: the settings dialog (language choice and download, printer,
 * recalculation mode, heading, saving), the new-version check, the about and new-version links,
 * the splash screen and the pictures. The fixture starts a test server and replaces the program's
 * questions with a recorder that stores each message text and icon and always answers yes. It also
 * supplies the printer list from its own `stampanti`. Each test writes settings and language files
 * into `CartellaDati`, builds the windows, then checks `LinguaAttiva`, widget texts and the files
 * left on disk. Disk failures are injected with scoped `GuastoScrittura` guards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cerrno>

#include "Applicazione.h"
#include "CartellaProva.h"
#include "Configurazione.h"
#include "Domande.h"
#include "EtichettaLink.h"
#include "FileAtomico.h"
#include "FileImpostazioni.h"
#include "GuastoScrittura.h"
#include "InfoProgramma.h"
#include "MultiLanguage.h"
#include "ServerProva.h"
#include "TranslateForm.h"
#include "frmAbout.h"
#include "Immagini.h"
#include "frmImpostazioni.h"
#include "TestiPredefiniti.h"
#include "frmNewVersion.h"
#include "frmSplash.h"

// Takes the links the windows open instead of the browser.
class RicevitoreLink : public QObject {
    Q_OBJECT
public:
    // Every URL handed to `apri`, in arrival order; the link test compares it with the two fixed
    // addresses.
    QList<QUrl> aperti;
public slots:
    // Must be a slot, because `QDesktopServices::setUrlHandler` looks it up by the name "apri".
    void apri(const QUrl& u) { aperti << u; }
};

namespace {

using Icona = Domande::Icona;

// An unreadable or missing file gives "<manca>" instead of empty bytes, so it never matches an
// expected empty or real content by accident.
QByteArray leggi(const QString& percorso)
{
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<manca>");
}

QByteArray fileLingua(const QByteArray& sigla)
{
    return "[Strings]\r\n0001=\"" + sigla + "\"\r\n"
           "[frmImpostazioni]\r\ncmdSalva.Caption=\"Salva " + sigla + "\"\r\n"
           "optModoRicalcolo(0).Caption=\"FILE " + sigla + "\"\r\n"
           "[frmFinta]\r\nfrmFinta.Caption=\"Finestra " + sigla + "\"\r\nlblProva.Caption=\"Etichetta " + sigla + "\"\r\n"
           "[frmNascosta]\r\nfrmNascosta.Caption=\"Nascosta " + sigla + "\"\r\n"
           "[frmAbout]\r\nlbURL.Caption=\"https://altro.example/" + sigla + "\"\r\n"
           "[frmNewVersion]\r\nlbURL.Caption=\"https://altro.example/" + sigla + "\"\r\n";
}

// A loaded window with a translatable label, standing in for the main window.
struct Finta : QWidget {
    // The object name is the section looked up in the language file, and the label's name
    // "lblProva" makes its key "lblProva.Caption".
    explicit Finta(const char* nome)
    {
        setObjectName(nome);
        lbl = new QLabel("built-in", this);
        lbl->setObjectName("lblProva");
    }
    // Owned by the widget as a child, so it is destroyed with it.
    QLabel* lbl;
};

// Shared state for every test: the recorded messages and icons, and the printer list the settings
// window will see.
class Finestre : public ::testing::Test {
protected:
    // `LinguaAttiva` is global, so it is cleared to keep a language from leaking between tests.
    // Both hooks capture `this`, and the printer hook reads `stampanti` when it is called. A test
    // can therefore set the printers any time before it builds `frmImpostazioni`.
    void SetUp() override
    {
        LinguaAttiva.clear();
        ASSERT_TRUE(server.avvia());
        server.usaComeServer();
        Domande::impostaRispostaAutomatica([this](const QString& t, const QString&, Icona i) {
            messaggi << t;
            icone << i;
            return true;
        });
        frmImpostazioni::impostaStampanti([this] { return stampanti; });
    }
    // Removes the hooks, because their lambdas capture this fixture; a later call after it is
    // destroyed would reach a dangling pointer.
    void TearDown() override
    {
        Domande::impostaRispostaAutomatica({});
        frmImpostazioni::impostaStampanti({});
        LinguaAttiva.clear();
    }
    // An ASSERT failure here returns only from this helper. The calling test then continues with
    // the file missing.
    void scriviDati(const QString& nome, const QByteArray& contenuto)
    {
        ASSERT_TRUE(ScriviFileAtomico(QDir(CartellaDati).filePath(nome), contenuto));
    }
    // Installs two languages, so the language combo lists exactly ITALIANO and ENGLISH.
    void lingueInstallate()
    {
        scriviDati("italiano.lng", fileLingua("IT"));
        scriviDati("english.lng", fileLingua("EN"));
    }

    CartellaProva cartella;
    ServerProva server;
    QStringList messaggi;
    QList<Icona> icone;
    QStringList stampanti;
};

// Choosing a language retranslates the settings window and every other existing window, shown or
// hidden. Closing without saving keeps the new language active but leaves the settings file
// unchanged.
TEST_F(Finestre, CambioLinguaRitraduceOgniFinestraCaricata)
{
    lingueInstallate();
    scriviDati("10rerivevor.ini", "[IMPOSTAZIONI]\r\nSTAMPANTE TABULATO=HP\r\nLINGUA=ITALIANO\r\n");
    // Snapshot taken before the window exists, so the final comparison shows that neither loading
    // nor switching wrote the file.
    const QByteArray impostazioni = leggi(PercorsoImpostazioni());
    stampanti = {"PDF", "HP"};
    Finta principale("frmFinta"), nascosta("frmNascosta");
    principale.show();

    frmImpostazioni f;
    // Saved language and printer are both valid, so no question is expected.
    EXPECT_TRUE(messaggi.isEmpty()) << messaggi.join('|').toStdString();
    EXPECT_EQ(LinguaAttiva, "ITALIANO");
    EXPECT_EQ(f.cmbLingua->count(), 2);
    EXPECT_EQ(f.cmbLingua->currentText(), "ITALIANO");
    EXPECT_EQ(f.cmbStampante->currentText(), "HP");
    EXPECT_EQ(f.cmdSalva->text(), "Salva IT");
    EXPECT_EQ(principale.lbl->text(), "Etichetta IT");
    f.show();

    f.cmbLingua->setCurrentIndex(f.cmbLingua->findText("ENGLISH"));
    // `setCurrentIndex` does not emit `activated`, which Qt sends only for user choices, so the
    // signal is raised by hand.
    emit f.cmbLingua->activated(f.cmbLingua->currentIndex());
    EXPECT_EQ(LinguaAttiva, "ENGLISH");
    EXPECT_EQ(f.cmdSalva->text(), "Salva EN");
    EXPECT_EQ(f.optModoRicalcolo[0]->text(), "FILE EN");
    EXPECT_EQ(principale.lbl->text(), "Etichetta EN");
    EXPECT_EQ(principale.windowTitle(), "Finestra EN");
    EXPECT_EQ(nascosta.windowTitle(), "Nascosta EN");
    // The switch must leave the window usable, with no override cursor still pushed.
    EXPECT_TRUE(f.isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // closed without saving: the language stays active, the file is untouched
    f.reject();
    EXPECT_EQ(LinguaAttiva, "ENGLISH");
    EXPECT_EQ(leggi(PercorsoImpostazioni()), impostazioni);
}

// First start with no settings and no language files: the list is downloaded, English.txt is
// installed as English.lng, the user is asked once, and saving writes every default.
TEST_F(Finestre, PrimoAvvioScaricaLeLingueESalva)
{
    server.servi("/public/10rerive/lingue/lista.txt", "English.txt\r\n");
    server.servi("/public/10rerive/lingue/English.txt", fileLingua("EN"));
    server.servi("/public/10rerive/lingue/thankstolingue.txt", "John: English");

    frmImpostazioni f;
    EXPECT_EQ(messaggi, QStringList{"Select Language"});
    EXPECT_EQ(f.mskIntestazione->cursorPosition(), 0);   // the heading shows its start
    EXPECT_TRUE(QFile::exists(QDir(CartellaDati).filePath("English.lng")));
    EXPECT_EQ(LinguaAttiva, "ENGLISH");
    EXPECT_EQ(f.cmdSalva->text(), "Salva EN");
    // no printer installed: nothing chosen, nothing fails
    EXPECT_EQ(f.cmbStampante->count(), 0);
    EXPECT_EQ(f.mskIntestazione->text(), QString(INTESTAZIONE_PREDEFINITA));

    messaggi.clear();
    QTest::mouseClick(f.cmdInfoLanguage, Qt::LeftButton);
    EXPECT_EQ(messaggi, QStringList{"\r\nJohn: English"});
    EXPECT_EQ(icone.last(), Icona::Informazione);

    QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Defaults written on first save: the built-in heading, an empty printer, recalculation off,
    // source 1, and the chosen language, in this key order.
    EXPECT_EQ(leggi(PercorsoImpostazioni()),
              "[IMPOSTAZIONI]\r\n"
              "INTESTAZIONE=RICEVITORIA XXXX - CAMBIA LE IMPOSTAZIONI DAL MENU FILE\r\n"
              "STAMPANTE TABULATO=\r\n"
              "MODALITA' RICALCOLO=FALSE\r\n"
              "SORGENTE RICALCOLO=1\r\n"
              "LINGUA=ENGLISH\r\n");
}

// A language file that cannot be installed and settings that cannot be
// saved both say so, with their error number and procedure.
TEST_F(Finestre, ErroriDiInstallazioneESalvataggio)
{
    server.servi("/public/10rerive/lingue/lista.txt", "English.txt\r\n");
    server.servi("/public/10rerive/lingue/English.txt", fileLingua("EN"));
    // A directory under the target name makes installing English.lng fail with error 75. The
    // dialog then falls back to the built-in Italian and still asks for a language.
    ASSERT_TRUE(QDir(CartellaDati).mkdir("English.lng"));
    frmImpostazioni f;
    // then the program's own Italian is offered
    ASSERT_EQ(messaggi.size(), 2);
    EXPECT_TRUE(messaggi[0].startsWith("Error 75 (")) << messaggi[0].toStdString();
    EXPECT_TRUE(messaggi[0].endsWith(") in procedure cmdLangUpdate_Click of Form frmImpostazioni"))
        << messaggi[0].toStdString();
    EXPECT_EQ(messaggi[1], "Select Language");

    messaggi.clear();
    // The same directory trick on the settings file makes saving fail, so the dialog must stay not
    // accepted.
    ASSERT_TRUE(QDir(CartellaDati).mkdir("10rerivevor.ini"));
    QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
    ASSERT_EQ(messaggi.size(), 1);
    EXPECT_TRUE(messaggi[0].startsWith("Error 75 (")) << messaggi[0].toStdString();
    EXPECT_TRUE(messaggi[0].endsWith(") in procedure cmdSalva_Click of Form frmImpostazioni"));
    EXPECT_NE(f.result(), QDialog::Accepted);
}

// A download that fails partway keeps the languages installed before it,
// and the list shows them as soon as the message is closed.
TEST_F(Finestre, DopoUnDownloadFallitoLeLingueInstallateSonoInElenco)
{
    // Two failure points of the same download: writing the installed .lng file, or writing the
    // temporary download. Each is reported under a different procedure name.
    const struct {
        const char* nome;
        QString (*bersaglio)();   // the file whose write fails
        QString procedura;
    } casi[] = {
        {"file di lingua non installato", [] { return QDir(CartellaDati).filePath("Deutsch.lng"); },
         "cmdLangUpdate_Click of Form frmImpostazioni"},
        {"download non scritto", [] { return GetTempFolder() + "Deutsch.txt"; },
         "DownloadFile of Modulo corpo"},
    };
    server.servi("/public/10rerive/lingue/lista.txt", "English.txt\r\nDeutsch.txt\r\n");
    server.servi("/public/10rerive/lingue/English.txt", fileLingua("EN"));
    server.servi("/public/10rerive/lingue/Deutsch.txt", fileLingua("DE"));
    stampanti = {"PDF"};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Removes what the previous case installed, so each case starts with Italian alone.
        QFile::remove(QDir(CartellaDati).filePath("English.lng"));
        scriviDati("italiano.lng", fileLingua("IT"));
        scriviDati("10rerivevor.ini", "[IMPOSTAZIONI]\r\nLINGUA=ITALIANO\r\nSTAMPANTE TABULATO=PDF\r\n");
        LinguaAttiva.clear();
        frmImpostazioni f;
        ASSERT_EQ(f.cmbLingua->count(), 1);

        messaggi.clear();
        {
            // The guard lives only for the click. English.txt comes first in the list and is
            // installed; the failure hits Deutsch.
            GuastoScrittura guasto(FaseScrittura::Scrittura, ENOSPC, c.bersaglio());
            QTest::mouseClick(f.cmdLangUpdate, Qt::LeftButton);
        }
        ASSERT_EQ(messaggi.size(), 1) << messaggi.join('|').toStdString();
        EXPECT_TRUE(messaggi[0].endsWith(") in procedure " + c.procedura)) << messaggi[0].toStdString();
        QStringList elenco;
        for (int i = 0; i < f.cmbLingua->count(); ++i)
            elenco << f.cmbLingua->itemText(i);
        // Sorted because the test does not depend on the order in which the combo lists languages.
        elenco.sort();
        EXPECT_EQ(elenco, (QStringList{"ENGLISH", "ITALIANO"}));
        EXPECT_EQ(f.cmbLingua->currentText(), "ITALIANO");
        EXPECT_EQ(LinguaAttiva, "ITALIANO");
    }
}

// Without the server the program's own Italian is offered, and once saved
// the next start asks no more.
TEST_F(Finestre, PrimoAvvioSenzaServer)
{
    // With the server down nothing is downloaded. The built-in Italian is written as Italiano.lng
    // and offered as the only language.
    server.ferma();
    stampanti = {"PDF"};
    {
        frmImpostazioni f;
        EXPECT_EQ(messaggi, QStringList{"Select Language"});
        ASSERT_EQ(f.cmbLingua->count(), 1);
        EXPECT_EQ(f.cmbLingua->currentText(), "ITALIANO");
        EXPECT_EQ(LinguaAttiva, "ITALIANO");
        EXPECT_EQ(f.cmbStampante->currentText(), "PDF");
        EXPECT_TRUE(QFile::exists(QDir(CartellaDati).filePath("Italiano.lng")));
        QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
        EXPECT_EQ(f.result(), QDialog::Accepted);
    }
    // Cleared so that `ReadConfiguration` alone must restore the language from the saved file.
    LinguaAttiva.clear();
    ReadConfiguration();
    EXPECT_EQ(LinguaAttiva, "ITALIANO");

    // a language file already there is left alone
    scriviDati("Italiano.lng", fileLingua("IT"));
    // Returns true without overwriting: the file keeps the test-written content rather than the
    // built-in texts.
    EXPECT_TRUE(ScriviLinguaPredefinita());
    EXPECT_EQ(leggi(QDir(CartellaDati).filePath("Italiano.lng")), fileLingua("IT"));
}

// The program's own language file gives back every message and the design
// texts of the windows loaded when it was written, through the program's
// own reader.
TEST_F(Finestre, LaLinguaPropriaRendeMessaggiETestiDelleFinestre)
{
    // Italiano.lng is written while `principale` exists, so its design texts, including a newline,
    // quotes and an apostrophe, must survive the program's own INI writer and reader.
    server.ferma();
    stampanti = {"PDF"};
    Finta principale("frmFinta");
    principale.setWindowTitle("Finestra di prova");
    principale.lbl->setText("Prima riga\nseconda riga");
    principale.lbl->setToolTip("Un \"suggerimento\" con l'apostrofo");
    auto* conteggio = new QLabel("1.234", &principale);
    conteggio->setObjectName("lblConteggio");
    frmImpostazioni f;
    const QString file = QDir(CartellaDati).filePath("Italiano.lng");
    ASSERT_TRUE(QFile::exists(file));

    for (const QString& id : IdPredefiniti())
        EXPECT_EQ(ReadIniString(file, "Strings", id), TestoPredefinito(id)) << id.toStdString();
    // At least one built-in message spans lines, so the loop above covers the multi-line round
    // trip.
    EXPECT_TRUE(TestoPredefinito("0054").contains('\n'));

    // the texts of freshly built windows, read back under their keys
    Finta nuova("frmFinta");
    nuova.setWindowTitle("Finestra di prova");
    nuova.lbl->setText("Prima riga\nseconda riga");
    nuova.lbl->setToolTip("Un \"suggerimento\" con l'apostrofo");
    const auto testi = TestiDellaFinestra(&nuova);
    EXPECT_EQ(testi.size(), 3);
    for (const auto& [chiave, testo] : testi)
        EXPECT_EQ(ReadIniString(file, "frmFinta", chiave), testo) << chiave.toStdString();
    // the settings window's own design texts
    const QPair<QString, QString> proprie[] = {
        {"frmImpostazioni.Caption", "Impostazioni"},
        {"lbLanguage.Caption", "Lingua"},
        {"cmdLangUpdate.Caption", "Download Language Files"},
        {"frameRicalcolo.Caption", "Modalità Ricalcolo"},
        {"optModoRicalcolo(1).Caption", "MEMORIA"},
        {"optModoRicalcolo(0).Caption", "FILE"},
        {"cmdSalva.Caption", "Salva e applica le nuove impostazioni"},
    };
    for (const auto& [chiave, testo] : proprie)
        EXPECT_EQ(ReadIniString(file, "frmImpostazioni", chiave), testo) << chiave.toStdString();
    // a value shown is no caption
    EXPECT_EQ(ReadIniString(file, "frmFinta", "lblConteggio.Caption"), "");
}

// A language file of its own that cannot be written says why, once.
TEST_F(Finestre, LaLinguaPropriaNonScrittaDiceIlMotivo)
{
    // Each phase of the write (open, write, commit) fails in turn. Every case must give exactly
    // one error 75 naming the path and the system reason, and leave no file behind.
    server.ferma();
    stampanti = {"PDF"};
    const QString file = QDir(CartellaDati).filePath("Italiano.lng");
    const struct {
        const char* nome;
        FaseScrittura fase;
        int codice;
    } casi[] = {
        {"disco pieno all'apertura", FaseScrittura::Apertura, ENOSPC},
        {"disco pieno durante la scrittura", FaseScrittura::Scrittura, ENOSPC},
        {"errore del disco alla conferma", FaseScrittura::Conferma, EIO},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        messaggi.clear();
        LinguaAttiva.clear();
        // Active for the whole construction, because the file is written while the window loads.
        GuastoScrittura guasto(c.fase, c.codice, file);
        frmImpostazioni f;
        EXPECT_EQ(messaggi, QStringList{"Error 75 (" + QDir::toNativeSeparators(file) + ": " +
                                        DescrizioneErroreSistema(c.codice) +
                                        ") in procedure Form_Load of Form frmImpostazioni"});
        EXPECT_FALSE(QFile::exists(file));
        // No language file exists, so the combo stays empty; no "Select Language" question is
        // asked either.
        EXPECT_EQ(f.cmbLingua->count(), 0);
    }
}

TEST_F(Finestre, SceltaDellaStampante)
{
    // Installed printers, saved name, expected selection and expected questions. Matching is
    // case-sensitive: "hp" misses "HP", so the first printer, "PDF", is chosen and the user is
    // asked. With no printers nothing is selected and only "Printer not found" appears.
    struct Caso { QStringList stampanti; QByteArray salvata; QString scelta; QStringList messaggi; };
    const Caso casi[] = {
        {{"PDF", "HP"}, "HP", "HP", {}},
        {{"PDF", "HP"}, "hp", "PDF", {"Select Printer"}},
        {{"PDF", "HP"}, "", "PDF", {"Select Printer"}},
        {{}, "HP", "", {"Printer not found"}},
    };
    lingueInstallate();
    for (const Caso& c : casi) {
        LinguaAttiva.clear();
        messaggi.clear();
        stampanti = c.stampanti;
        scriviDati("10rerivevor.ini", "[IMPOSTAZIONI]\r\nLINGUA=ITALIANO\r\nSTAMPANTE TABULATO=" + c.salvata + "\r\n");
        frmImpostazioni f;
        EXPECT_EQ(f.cmbStampante->currentText(), c.scelta) << c.salvata.toStdString();
        EXPECT_EQ(messaggi, c.messaggi) << c.salvata.toStdString();
    }
}

// Loads recalculation settings, toggles them, types a heading and checks what saving writes back.
TEST_F(Finestre, RicalcoloEIntestazione)
{
    lingueInstallate();
    stampanti = {"PDF"};
    scriviDati("10rerivevor.ini", "[IMPOSTAZIONI]\r\nLINGUA=ITALIANO\r\nSTAMPANTE TABULATO=PDF\r\n"
                                  "MODALITA' RICALCOLO=TRUE\r\nSORGENTE RICALCOLO=2\r\n");
    frmImpostazioni f;
    f.show();
    EXPECT_TRUE(f.frameRicalcolo->isVisible());
    EXPECT_TRUE(f.chkStatoRicalcolo->isChecked());
    // With SORGENTE RICALCOLO=2 loaded, option 0 is the one checked.
    EXPECT_TRUE(f.optModoRicalcolo[0]->isChecked());
    // The first click turns recalculation off and disables both options; the second turns it back
    // on and enables them.
    for (bool attesa : {false, true}) {
        f.chkStatoRicalcolo->click();
        EXPECT_EQ(f.optModoRicalcolo[0]->isEnabled(), attesa);
        EXPECT_EQ(f.optModoRicalcolo[1]->isEnabled(), attesa);
    }
    f.optModoRicalcolo[1]->click();
    f.mskIntestazione->clear();
    // 72 characters are typed; the field upper-cases them and keeps 55 ("TABACCHERIA " is 12, plus
    // 43 X).
    QTest::keyClicks(f.mskIntestazione, "tabaccheria " + QString(60, 'x'));
    EXPECT_EQ(f.mskIntestazione->text(), "TABACCHERIA " + QString(43, 'X'));
    QTest::mouseClick(f.cmdSalva, Qt::LeftButton);
    const ImpostazioniProgramma v = LeggiImpostazioni(PercorsoImpostazioni());
    EXPECT_EQ(v.Intestazione, "TABACCHERIA " + QString(43, 'X'));
    EXPECT_EQ(v.RicalcoloAttivo, VERO);
    EXPECT_EQ(v.SorgenteRicalcolo, 1);
    EXPECT_EQ(v.StampanteTabulato, "PDF");
    EXPECT_EQ(v.Lingua, "ITALIANO");
}

// Only a remote version newer than the local one shows frmNewVersion; closing it ends the program.
// Equal, older or unparsable versions return false and leave the main window visible.
TEST_F(Finestre, NuovaVersioneChiudeTuttoSoloSeNuova)
{
    const QString locale = Applicazione::versione();
    Finta principale("frmFinta");
    struct Caso { QByteArray testo; bool fine; };
    const Caso casi[] = {
        {locale.toLatin1(), false},
        {"0.0.1", false},
        {"non una versione", false},
        {"99.0.0.7\r\n", true},
    };
    for (const Caso& c : casi) {
        principale.show();
        server.servi("/public/10rerive/ver.asp", c.testo);
        QStringList mostrate;
        // `ControllaNuovaVersione` blocks in the modal dialog, so a 10 ms timer finds and closes
        // it from inside that loop.
        QTimer chiudi;
        QObject::connect(&chiudi, &QTimer::timeout, [&] {
            if (auto* f = qobject_cast<frmNewVersion*>(QApplication::activeModalWidget())) {
                mostrate << f->lbLocalVersion->text() + " " + f->lbRemoteVersion->text();
                f->close();   // the close box also ends the program
            }
        });
        chiudi.start(10);
        EXPECT_EQ(ControllaNuovaVersione(), c.fine) << c.testo.toStdString();
        chiudi.stop();
        EXPECT_EQ(mostrate, c.fine ? QStringList{locale + " 99.0.0.7"} : QStringList{}) << c.testo.toStdString();
        EXPECT_EQ(principale.isVisible(), !c.fine);
    }
    // An unreachable server counts as no new version.
    server.ferma();
    EXPECT_FALSE(ControllaNuovaVersione());
}

// Both link labels open fixed addresses, not the translated label text.
TEST_F(Finestre, ILinkApronoIndirizziFissi)
{
    RicevitoreLink r;
    // Routes every https open to `r.apri` instead of a browser.
    QDesktopServices::setUrlHandler("https", &r, "apri");
    lingueInstallate();
    LinguaAttiva = "ENGLISH";

    frmAbout a;
    EXPECT_EQ(a.windowTitle(), "Info " + Applicazione::titolo());
    EXPECT_EQ(a.lblVersion->text(), TestoVersione());
    // Translation changes the link text but keeps the title built from the program title.
    TranslateForm(&a);
    EXPECT_EQ(a.lbURL->text(), "https://altro.example/EN");
    EXPECT_EQ(a.windowTitle(), "Info " + Applicazione::titolo());
    a.show();
    QTest::mouseClick(a.lbURL, Qt::LeftButton);
    EXPECT_TRUE(a.isVisible());

    frmNewVersion n;
    n.setLocalVersion("1.0.0");
    // Markup in the remote version is shown literally, because the label uses plain text format.
    n.setRemoteVersion("<b>2</b>");
    n.show();
    EXPECT_EQ(n.lbRemoteVersion->text(), "<b>2</b>");
    EXPECT_EQ(n.lbRemoteVersion->textFormat(), Qt::PlainText);
    EXPECT_EQ(n.lbURL->text(), "https://altro.example/EN");
    QTest::mouseClick(n.lbURL, Qt::LeftButton);
    EXPECT_FALSE(n.isVisible());

    QDesktopServices::unsetUrlHandler("https");
    // The addresses opened are the constants, in click order, never the altro.example text shown.
    EXPECT_EQ(r.aperti, (QList<QUrl>{QUrl(INDIRIZZO_SITO), QUrl(INDIRIZZO_DOWNLOAD)}));
}

TEST_F(Finestre, Splash)
{
    // `Attivo` returns the splash window shown by `Mostra`, and null once it is gone.
    frmSplash::Mostra();
    ASSERT_NE(frmSplash::Attivo(), nullptr);
    EXPECT_TRUE(frmSplash::Attivo()->isVisible());
    EXPECT_EQ(frmSplash::Attivo()->lblProductName->text(), Applicazione::titolo());
    EXPECT_EQ(frmSplash::Attivo()->lblVersion->text(), TestoVersione());
    EXPECT_EQ(frmSplash::Attivo()->lbVersion->text(), EtichettaEdizione());
    frmSplash::Chiudi();
    // Runs pending `deleteLater` deletions, after which `Attivo` is expected to be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmSplash::Attivo(), nullptr);
}

// The program's pictures come from its own SVG resources.
TEST_F(Finestre, Immagini)
{
    // not blank: the picture has both its dark lettering and its light ground
    auto disegnata = [](const QPixmap& p) {
        // A null pixmap counts as not drawn.
        if (p.isNull())
            return false;
        const QImage img = p.toImage();
        bool scuro = false, chiaro = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                // Only fully opaque pixels count. Drawn means at least one is dark (lightness
                // below 120) and one is light (above 200).
                if (c.alpha() == 255 && c.lightness() < 120)
                    scuro = true;
                if (c.alpha() == 255 && c.lightness() > 200)
                    chiaro = true;
            }
        return scuro && chiaro;
    };
    EXPECT_TRUE(disegnata(ImmagineIcona(QSize(64, 64))));
    EXPECT_TRUE(disegnata(ImmagineScheda(QSize(60, 100))));
    // A 60×200 box gives 60×100, so the picture is fitted inside the box with its proportions
    // kept.
    EXPECT_EQ(ImmagineScheda(QSize(60, 200)).size(), QSize(60, 100));   // proportions kept
    EXPECT_FALSE(IconaProgramma().isNull());
    frmAbout a;
    EXPECT_TRUE(disegnata(a.picIcon->pixmap()));
    frmSplash::Mostra();
    ASSERT_NE(frmSplash::Attivo(), nullptr);
    EXPECT_TRUE(disegnata(frmSplash::Attivo()->Image1->pixmap()));
    frmSplash::Chiudi();
    // Deletes the splash here so it does not outlive this test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}

#include "test_finestre_programma.moc"
