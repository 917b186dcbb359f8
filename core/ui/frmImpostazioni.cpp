/*
 * Implements the settings dialog. Form_Load copies the saved settings into the controls. With a
 * language already active it translates the window and lists the installed languages and printers;
 * without one it writes the program's own language file from the texts of every open window,
 * downloads the language files and lists whatever it can. Picking a language sets LinguaAttiva and
 * retranslates every named top-level window at once. Saving builds an ImpostazioniProgramma from
 * the controls, writes it and closes the dialog only when the write succeeds.
 */
#include "frmImpostazioni.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "AggiornamentoLingue.h"
#include "Applicazione.h"
#include "Configurazione.h"
#include "Download.h"
#include "FileImpostazioni.h"
#include "Finestre.h"
#include "MultiLanguage.h"
#include "TestiPredefiniti.h"
#include "TranslateForm.h"
#include "Utilita.h"

namespace {
// the old runtime's number for a file that cannot be written
constexpr int ERRORE_SCRITTURA = 75;
// Set only through impostaStampanti; while it is empty the installed printers are listed.
std::function<QStringList()> stampantiProva;

QStringList Stampanti()
{
    return stampantiProva ? stampantiProva() : QPrinterInfo::availablePrinterNames();
}

// Any character, turned to upper case, at most 55 of them.
class ValidatoreIntestazione : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the text in place as the user types, so abc becomes ABC, and marks it Invalid
    // once it passes LUNGHEZZA_INTESTAZIONE characters, which refuses that edit.
    State validate(QString& testo, int&) const override
    {
        testo = testo.toUpper();
        return testo.size() <= LUNGHEZZA_INTESTAZIONE ? Acceptable : Invalid;
    }
};

// Creates a child of any widget type and gives it the object name passed in.
template <class T>
T* crea(const char* nome, QWidget* parent)
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A wait cursor and a disabled window for as long as it lives.
class Occupato {
public:
    // The override cursor goes on a stack that Qt keeps, so each Occupato pops exactly the cursor
    // it pushed, and leaving the scope by any path restores both the cursor and the enabled state.
    explicit Occupato(QWidget* w) : m_w(w)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_w->setEnabled(false);
    }
    ~Occupato()
    {
        m_w->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
private:
    QWidget* m_w;
};
}

// The design texts of every loaded window, this one included: the
// program's own language file gives them back when it is chosen.
static QList<TestiFinestra> TestiDelleFinestre()
{
    QList<TestiFinestra> finestre;
    QSet<QString> nomi;
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        // Skips unnamed widgets, menus and popups, and any window whose name matches one already
        // taken apart from case, so only the first one listed gives that section.
        if (w->objectName().isEmpty() || qobject_cast<const QMenu*>(w) || w->windowType() == Qt::Popup ||
            nomi.contains(w->objectName().toLower()))
            continue;
        nomi.insert(w->objectName().toLower());
        finestre.append({w->objectName(), TestiDellaFinestra(w)});
    }
    // the same file whatever order the platform lists the windows in
    std::sort(finestre.begin(), finestre.end(),
              [](const TestiFinestra& a, const TestiFinestra& b) { return a.sezione < b.sezione; });
    return finestre;
}

// The source is static, so it holds for every window created after this call; an empty function
// goes back to the installed printers.
void frmImpostazioni::impostaStampanti(std::function<QStringList()> s) { stampantiProva = std::move(s); }

frmImpostazioni::frmImpostazioni(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpostazioni"));
    setModal(true);
    setWindowTitle(QStringLiteral("Impostazioni"));

    frameImpostazioni = crea<QGroupBox>("frameImpostazioni", this);
    lbLanguage = Etichetta("lbLanguage", QStringLiteral("Lingua"), frameImpostazioni);
    cmbLingua = crea<QComboBox>("cmbLingua", frameImpostazioni);
    cmdLangUpdate = crea<QPushButton>("cmdLangUpdate", frameImpostazioni);
    cmdLangUpdate->setText(QStringLiteral("Download Language Files"));
    cmdInfoLanguage = crea<QPushButton>("cmdInfoLanguage", frameImpostazioni);
    cmdInfoLanguage->setText(QStringLiteral("Info Languages"));
    lblStampanteTabulato = Etichetta("lblStampanteTabulato", QStringLiteral("Stampante Tabulato"), frameImpostazioni);
    cmbStampante = crea<QComboBox>("cmbStampante", frameImpostazioni);
    lblIntestazione = Etichetta("lblIntestazione", QStringLiteral("Intestazione stampa"), frameImpostazioni);
    mskIntestazione = crea<QLineEdit>("mskIntestazione", frameImpostazioni);
    // The length limit matches the one ValidatoreIntestazione checks.
    mskIntestazione->setMaxLength(LUNGHEZZA_INTESTAZIONE);
    mskIntestazione->setValidator(new ValidatoreIntestazione(mskIntestazione));
    // Wide enough for half a full heading of wide W characters; a longer heading scrolls inside
    // the box.
    mskIntestazione->setMinimumWidth(mskIntestazione->fontMetrics().horizontalAdvance(QString(LUNGHEZZA_INTESTAZIONE, u'W')) / 2);

    frameRicalcolo = crea<QGroupBox>("frameRicalcolo", this);
    frameRicalcolo->setTitle(QStringLiteral("Modalità Ricalcolo"));
    // Hidden while the window is built; Form_Load shows it once the settings are read.
    frameRicalcolo->hide();
    chkStatoRicalcolo = crea<QCheckBox>("chkStatoRicalcolo", frameRicalcolo);
    chkStatoRicalcolo->setText(QStringLiteral("ATTIVA"));
    // Built in the order 1, 0 so MEMORIA comes first. Both buttons share one object name and are
    // told apart by PROPRIETA_INDICE. They start disabled until AbilitaSorgenteRicalcolo follows
    // the check box.
    for (int i : {1, 0}) {
        optModoRicalcolo[i] = crea<QRadioButton>("optModoRicalcolo", frameRicalcolo);
        optModoRicalcolo[i]->setProperty(PROPRIETA_INDICE, i);
        optModoRicalcolo[i]->setText(i == 1 ? QStringLiteral("MEMORIA") : QStringLiteral("FILE"));
        optModoRicalcolo[i]->setEnabled(false);
    }
    cmdSalva = crea<QPushButton>("cmdSalva", this);
    cmdSalva->setText(QStringLiteral("Salva e applica le nuove impostazioni"));

    auto* g = new QGridLayout(frameImpostazioni);
    g->addWidget(lbLanguage, 0, 0);
    g->addWidget(cmbLingua, 0, 1);
    auto* bottoniLingua = new QHBoxLayout;
    bottoniLingua->addWidget(cmdLangUpdate);
    bottoniLingua->addWidget(cmdInfoLanguage);
    g->addLayout(bottoniLingua, 1, 1);
    g->addWidget(lblStampanteTabulato, 2, 0);
    g->addWidget(cmbStampante, 2, 1);
    g->addWidget(lblIntestazione, 3, 0);
    g->addWidget(mskIntestazione, 3, 1);
    auto* r = new QHBoxLayout(frameRicalcolo);
    r->addWidget(chkStatoRicalcolo);
    r->addWidget(optModoRicalcolo[1]);
    r->addWidget(optModoRicalcolo[0]);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(frameImpostazioni);
    tutto->addWidget(frameRicalcolo);
    tutto->addWidget(cmdSalva);

    // clicked fires only for user clicks, so the setChecked call in Form_Load does not reach this
    // slot; Form_Load calls AbilitaSorgenteRicalcolo itself instead.
    connect(chkStatoRicalcolo, &QCheckBox::clicked, this, &frmImpostazioni::AbilitaSorgenteRicalcolo);
    connect(cmdSalva, &QPushButton::clicked, this, &frmImpostazioni::cmdSalva_Click);
    connect(cmdLangUpdate, &QPushButton::clicked, this, &frmImpostazioni::cmdLangUpdate_Click);
    connect(cmdInfoLanguage, &QPushButton::clicked, this, &frmImpostazioni::cmdInfoLanguage_Click);
    // activated fires only for a user choice, not when the index is set from code, so scegliLingua
    // has to call cmbLingua_Click itself.
    connect(cmbLingua, &QComboBox::activated, this, &frmImpostazioni::cmbLingua_Click);

    // Runs inside the constructor, so its messages and downloads can happen before the window is
    // first shown.
    Form_Load();
}

void frmImpostazioni::messaggio(const QString& testo, Domande::Icona icona)
{
    Domande::Messaggio(this, testo, Applicazione::titolo(), icona);
}

void frmImpostazioni::Form_Load()
{
    ::ReadConfiguration();
    frameRicalcolo->show();
    chkStatoRicalcolo->setChecked(Impostazioni.RicalcoloAttivo != 0);
    // Any value other than 1 picks FILE at index 0. Saving writes 2 for FILE and 1 for MEMORIA, so
    // a stored 0 is read as FILE and saved back as 2.
    optModoRicalcolo[Impostazioni.SorgenteRicalcolo != 1 ? 0 : 1]->setChecked(true);
    AbilitaSorgenteRicalcolo();
    mskIntestazione->clear();
    // setText does not pass through the validator, so the stored heading is upper-cased and cut to
    // the limit here.
    mskIntestazione->setText(Impostazioni.Intestazione.toUpper().left(LUNGHEZZA_INTESTAZIONE));
    // a heading wider than the box shows its start
    mskIntestazione->setCursorPosition(0);

    const QStringList stampanti = Stampanti();
    if (!LinguaAttiva.isEmpty()) {
        TranslateForm(this);
        PopolaLingue();
        cmbStampante->addItems(stampanti);
        // indexOf gives -1 for a printer that is no longer installed, which leaves no selection;
        // the check below then reports it and takes the first printer.
        cmbStampante->setCurrentIndex(stampanti.indexOf(Impostazioni.StampanteTabulato));
        if (!stampanti.isEmpty() && cmbStampante->currentIndex() < 0) {
            messaggio(QStringLiteral("Select Printer"), Domande::Icona::Critica);
            cmbStampante->setCurrentIndex(0);
        }
        if (stampanti.isEmpty())
            messaggio(QStringLiteral("Printer not found"), Domande::Icona::Critica);
    } else {
        // without the server the program's own Italian is still there to choose
        QString errore;
        // Written before the download is tried, so the program's own language can still be listed
        // if the download fails.
        const bool predefinita = ScriviLinguaPredefinita(&errore, TestiDelleFinestre());
        if (!predefinita)
            messaggio(ErroreProcedura(ERRORE_SCRITTURA,
                                      QDir::toNativeSeparators(FileLinguaPredefinita()) + QStringLiteral(": ") + errore,
                                      QStringLiteral("Form_Load of Form frmImpostazioni")),
                      Domande::Icona::Nessuna);
        // The download handles its own messages and, when it gets a list, fills the language box.
        cmdLangUpdate_Click();
        // When the download filled nothing but the program's own file was written, the list comes
        // from the files installed now.
        if (cmbLingua->count() == 0 && predefinita)
            PopolaLingue();
        // with no printer installed the listing printer stays empty
        cmbStampante->addItems(stampanti);
        // The first printer is selected when there is one, otherwise none.
        cmbStampante->setCurrentIndex(stampanti.isEmpty() ? -1 : 0);
    }
}

void frmImpostazioni::AbilitaSorgenteRicalcolo()
{
    // Both mode buttons follow the check box: on when it is ticked, off otherwise.
    const bool attiva = chkStatoRicalcolo->isChecked();
    for (QRadioButton* o : optModoRicalcolo)
        o->setEnabled(attiva);
}

void frmImpostazioni::PopolaLingue()
{
    cmbLingua->clear();
    const QStringList lingue = ElencoLingue();
    cmbLingua->addItems(lingue);
    // The saved name is upper-cased before an exact, case-sensitive search of the list.
    const int scelta = lingue.indexOf(Impostazioni.Lingua.toUpper());
    if (scelta >= 0) {
        scegliLingua(scelta);
    } else if (!lingue.isEmpty()) {
        messaggio(QStringLiteral("Select Language"), Domande::Icona::Critica);
        // With languages present but the saved one missing, the user is warned and the first
        // language is taken and applied.
        scegliLingua(0);
    } else {
        messaggio(QStringLiteral("Warning files language not found"), Domande::Icona::Critica);
    }
}

void frmImpostazioni::scegliLingua(int indice)
{
    // Setting the index from code does not emit activated, so the choice is applied by the direct
    // call that follows.
    cmbLingua->setCurrentIndex(indice);
    cmbLingua_Click();
}

void frmImpostazioni::cmbLingua_Click()
{
    // An empty box has index -1; there is nothing to apply then.
    if (cmbLingua->currentIndex() < 0)
        return;
    Occupato occupato(this);
    // Set before the loop, so every window below is translated with the new language already
    // active.
    LinguaAttiva = cmbLingua->currentText();
    // Every named top-level window is retranslated, this one included.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // menus and popups are translated with the window that owns them
        if (w->objectName().isEmpty() || qobject_cast<QMenu*>(w) || w->windowType() == Qt::Popup)
            continue;
        TranslateForm(w);
    }
}

void frmImpostazioni::cmdLangUpdate_Click()
{
    EsitoLingue esito;
    {
        // The busy state covers only the download, so the messages below appear with a normal
        // cursor and an enabled window.
        Occupato occupato(this);
        esito = ScaricaLingue();
    }
    // A download error takes precedence; a write error is reported only when the download itself
    // succeeded.
    if (!esito.erroreDownload.isEmpty())
        messaggio(MessaggioScritturaDownload(esito.erroreDownload), Domande::Icona::Nessuna);
    else if (!esito.erroreScrittura.isEmpty())
        messaggio(ErroreProcedura(ERRORE_SCRITTURA, esito.erroreScrittura,
                                  QStringLiteral("cmdLangUpdate_Click of Form frmImpostazioni")),
                  Domande::Icona::Nessuna);
    // Without a downloaded list the language box is left as it was.
    if (!esito.listaScaricata)
        return;
    // After a clean run the list is rebuilt with its usual selection checks; after an error the
    // installed files are listed instead.
    if (esito.erroreDownload.isEmpty() && esito.erroreScrittura.isEmpty())
        PopolaLingue();
    else
        ElencaLingueInstallate();
}

// After a failed download the files installed before it stay: they are
// listed, and a language already chosen stays chosen without a second message.
void frmImpostazioni::ElencaLingueInstallate()
{
    const QStringList lingue = ElencoLingue();
    // The current choice is looked up in the fresh list. If it is found, the list is replaced and
    // the same language stays selected without applying it again; if not, PopolaLingue rebuilds
    // the list with its own messages.
    const int scelta = lingue.indexOf(cmbLingua->currentText());
    if (scelta < 0) {
        PopolaLingue();
        return;
    }
    cmbLingua->clear();
    cmbLingua->addItems(lingue);
    cmbLingua->setCurrentIndex(scelta);
}

void frmImpostazioni::cmdInfoLanguage_Click()
{
    QString testo, erroreScrittura;
    bool ok;
    {
        Occupato occupato(this);
        // Fills the text and the write error through the pointers; the busy state ends before any
        // message is shown.
        ok = ScaricaRingraziamenti(&testo, &erroreScrittura);
    }
    // A failed download with no write error shows nothing.
    if (ok)
        messaggio(testo, Domande::Icona::Informazione);
    else if (!erroreScrittura.isEmpty())
        messaggio(MessaggioScritturaDownload(erroreScrittura), Domande::Icona::Nessuna);
}

void frmImpostazioni::cmdSalva_Click()
{
    ImpostazioniProgramma v;
    v.Intestazione = mskIntestazione->text();
    v.StampanteTabulato = cmbStampante->currentText();
    v.RicalcoloAttivo = comeFlag(chkStatoRicalcolo->isChecked());
    // FILE saves 2 and MEMORIA saves 1, the values Form_Load reads back.
    v.SorgenteRicalcolo = optModoRicalcolo[0]->isChecked() ? 2 : 1;
    v.Lingua = cmbLingua->currentText();
    QString errore;
    // On a write error the message is shown and the dialog stays open with the user's choices.
    if (!ScriviImpostazioni(PercorsoImpostazioni(), v, &errore)) {
        messaggio(ErroreProcedura(ERRORE_SCRITTURA, errore, QStringLiteral("cmdSalva_Click of Form frmImpostazioni")),
                  Domande::Icona::Nessuna);
        return;
    }
    // The dialog is accepted only after the settings were written.
    accept();
}
