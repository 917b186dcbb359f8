/*
 * Implements the main window: the 90-cell number grid, the column length bar, the play type and
 * stake buttons, the operation buttons, the menus and a four-part status bar. Most commands are
 * not carried out here. Other code wires them by menu name through collega, and the file handlers
 * through collegaFile, and eseguiComando runs them; COMANDI_ESTERNI maps five operation buttons
 * onto the same menu entries. Every change of state ends in AggiornaAbilitazioni, which takes the
 * state-driven switches from CalcolaAbilitazioni and lets disponibile keep any command off until
 * it is wired. Developing, filtering and editing move m_stato between editing, locked and
 * re-filtering.
 */
#include "frmMAIN.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "AvvisiFinestra.h"
#include "Domande.h"
#include "Finestre.h"
#include "GrigliaNumeri.h"
#include "InfoProgramma.h"
#include "Impostazioni.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"
#include "Utilita.h"
#include "cCommonDialog.h"
#include "frmCalcolo.h"
#include "frmVisualizza.h"

namespace {

// Commands whose windows come with other parts of the program (start-up
// wires them through collega), and the operation button that does the same.
struct ComandoEsterno {
    // The menu item's object name, which is also the key under which collega stores its action.
    const char* menu;
    // The operation button that runs the same command, or nullptr when there is none.
    const char* pulsante;
};
// The five entries with a button tie cmdAdatta, cmdSpoglio, cmdArchivio, cmdTabulato and
// cmdSchedine to their menu items.
constexpr ComandoEsterno COMANDI_ESTERNI[] = {
    {"mnuElencoSistemiImmediati", nullptr},
    {"menuImpostazioni", nullptr},
    {"menuColonnaFiltroAND", nullptr},
    {"menuColonnaFiltroOR", nullptr},
    {"menuColonnaFiltroXOR", nullptr},
    {"menuDistanzaNumeri", nullptr},
    {"menuConsecutivi", nullptr},
    {"menuFisse", nullptr},
    {"menuPariDispari", nullptr},
    {"menuSomma", nullptr},
    {"menuRidotto", nullptr},
    {"menuDistanzaMinima", nullptr},
    {"menuAdattaMatrice", "cmdAdatta"},
    {"menuSpoglio", "cmdSpoglio"},
    {"menuSpoglioEstrazioni", nullptr},
    {"menuArchivioEstrazioni", "cmdArchivio"},
    {"menuStatistiche", nullptr},
    {"menuTabulato", "cmdTabulato"},
    {"menuSchedine", "cmdSchedine"},
    {"menuVerificaSistema", nullptr},
    {"menuUltimate", nullptr},
    {"menuinfo", nullptr},
};

// The checkable items of the Condizioni menu; after any of their commands runs, the ticks are read
// again from the system state.
const QStringList VOCI_CONDIZIONI = {
    QStringLiteral("menuColonnaFiltroAND"), QStringLiteral("menuColonnaFiltroOR"),
    QStringLiteral("menuColonnaFiltroXOR"), QStringLiteral("menuDistanzaNumeri"),
    QStringLiteral("menuConsecutivi"),      QStringLiteral("menuFisse"),
    QStringLiteral("menuPariDispari"),      QStringLiteral("menuSomma"),
    QStringLiteral("menuRidotto"),          QStringLiteral("menuDistanzaMinima"),
};

// Reverse lookup from a button to its menu item: cmdSpoglio gives menuSpoglio, and a name with no
// twin, every menu name included, gives an empty string.
QString menuDelPulsante(const QString& nome)
{
    for (const ComandoEsterno& c : COMANDI_ESTERNI)
        if (c.pulsante && nome == QLatin1String(c.pulsante))
            return QLatin1String(c.menu);
    return QString();
}

// True only for menu names in COMANDI_ESTERNI; button names never match here.
bool eEsterno(const QString& nome)
{
    for (const ComandoEsterno& c : COMANDI_ESTERNI)
        if (nome == QLatin1String(c.menu))
            return true;
    return false;
}

// The chosen play type or stake button is yellow and bold, the others grey with a darker border on
// hover.
const char* const STILE_SCELTO =
    "QPushButton { background-color: #FFFF00; color: #000000; border: 1px solid #9A9A40;"
    " border-radius: 3px; padding: 4px 6px; font-weight: bold; }";
const char* const STILE_NON_SCELTO =
    "QPushButton { background-color: palette(button); color: #6D6D6D; border: 1px solid #B4B4B4;"
    " border-radius: 3px; padding: 4px 6px; }"
    "QPushButton:hover { border-color: #7A7A7A; }";

}

// ---------------------------------------------------------------- wiring

void frmMAIN::collega(const QString& menu, std::function<void()> azione)
{
    // An empty function unwires the command. Either way enabled states are refreshed at once, so
    // the item follows its wiring.
    if (azione)
        m_comandi.insert(menu, std::move(azione));
    else
        m_comandi.remove(menu);
    AggiornaAbilitazioni();
}

void frmMAIN::collegaFile(const FunzioniFile& f)
{
    // Replaces all four file handlers together; an empty member turns its menu items off through
    // disponibile.
    m_file = f;
    AggiornaAbilitazioni();
}

// Checked in this order: button twins, wired menu items, file items, and anything else is
// available. So cmdTabulato is available only once menuTabulato is wired, and menuSalva and
// menuSalvaConNome both depend on SalvaFile.
bool frmMAIN::disponibile(const QString& nome) const
{
    const QString twin = menuDelPulsante(nome);
    if (!twin.isEmpty())
        return m_comandi.contains(twin);
    if (eEsterno(nome))
        return m_comandi.contains(nome);
    if (nome == QLatin1String("menuApri"))
        return bool(m_file.ApriFile);
    if (nome == QLatin1String("menuImportaColonne"))
        return bool(m_file.ImportaColonneTxt);
    if (nome == QLatin1String("menuSalva") || nome == QLatin1String("menuSalvaConNome"))
        return bool(m_file.SalvaFile);
    if (nome == QLatin1String("menuEsportaColonne"))
        return bool(m_file.SalvaColonneTxt);
    return true;
}

void frmMAIN::eseguiComando(const QString& menu)
{
    // These two guards run before the lookup, so a wired command can still be refused by the
    // current state.
    if (menu == QLatin1String("menuSpoglio") && !PuoSpogliare())
        return;
    if (menu == QLatin1String("menuSpoglioEstrazioni") && !PuoVisualizzare())
        return;
    // value returns a copy of the function, so an action that rewires or removes its own entry
    // still runs to the end; an unwired name does nothing.
    const auto azione = m_comandi.value(menu);
    if (!azione)
        return;
    azione();
    // The condition ticks are refreshed only after one of the Condizioni items has run.
    if (VOCI_CONDIZIONI.contains(menu))
        AggiornaSpunteCondizioni();
}

// ---------------------------------------------------------------- load

frmMAIN::frmMAIN(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMAIN"));
    creaControlli();
    creaMenu();
    // Collects every named child into m_controlli, which abilita and the tick code look up by
    // name. Qt's internal qt_ objects and the indexed play type and stake buttons, which share a
    // name, are left out. It has to run after creaControlli and creaMenu so all controls already
    // exist.
    for (QObject* o : findChildren<QObject*>()) {
        const QString n = o->objectName();
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_")) && o->property(PROPRIETA_INDICE).isNull())
            m_controlli.insert(n, o);
    }
    ImpostaFinestraPrincipale(this);
    InvioSuiPulsanti(this);

    // The title reads the program title, then Ver. with the three version numbers joined by dots,
    // then the edition text.
    setWindowTitle(Applicazione::titolo() + QStringLiteral(" - Ver. ") + QString::number(Applicazione::versioneMajor())
                   + u'.' + QString::number(Applicazione::versioneMinor()) + u'.'
                   + QString::number(Applicazione::versioneRevision()) + QStringLiteral(" - ")
                   + EtichettaEdizione());

    // The configuration and translation come before the controls below take their values from the
    // program state.
    CaricaConfigurazione();

    // Signals are blocked so setting the value does not run hsLenCol_Change, whose refreshes would
    // come before the rest of the set-up.
    hsLenCol->blockSignals(true);
    hsLenCol->setRange(1, MAX_LUNGHEZZA);
    hsLenCol->setValue(LunghezzaColonna);
    hsLenCol->blockSignals(false);
    lbLenCol->setText(QString::number(LunghezzaColonna));

    // Both button groups start at index 0, the first play type and the first stake, which also
    // fills the status bar.
    optImporto_Click(0);
    optTipoGiocata_Click(0);
    AzzeraSistema(false);

    // A new window starts on a fresh file name, as menuNuovo_Click does.
    NomeFile = NomeFileNuovo();
    TitoloFile = TitoloDaNome(NomeFile);
    ViewStatusBar();
    resize(1024, 768);
}

void frmMAIN::CaricaConfigurazione()
{
    // Skipped entirely when ReadConfiguration is not set.
    if (ReadConfiguration) {
        ReadConfiguration();
        // With no active language and the settings command wired, the settings window opens here,
        // and the configuration is read again to pick up what it saved.
        if (LinguaAttiva.isEmpty() && m_comandi.contains(QStringLiteral("menuImpostazioni"))) {
            m_comandi.value(QStringLiteral("menuImpostazioni"))();
            ReadConfiguration();
        }
    }
    TranslateForm(this);
    MostraTestiDiStato();
}

// A translation, here or from the settings window, leaves the design texts
// of the language file in the controls that show the system.
void frmMAIN::MostraTestiDiStato()
{
    // the cells always show their numbers, whatever a language file says
    for (int i = 0; i < 90; ++i)
        grnum->impostaCaption(i, QString::number(i + 1).rightJustified(2, u'0'));
    lbLenCol->setText(QString::number(LunghezzaColonna));
    AggiornaContatore();
    AggiornaIntegrale();
    ViewStatusBar();
}

// The translation event is handled here and not passed on; every other event goes to QMainWindow.
bool frmMAIN::event(QEvent* e)
{
    if (e->type() == EventoTradotta()) {
        MostraTestiDiStato();
        return true;
    }
    return QMainWindow::event(e);
}

frmMAIN::~frmMAIN()
{
    // Clears the main-window setting only when it still points at this window.
    if (&FinestraPrincipale() == this)
        ImpostaFinestraPrincipale(nullptr);
}

void frmMAIN::creaControlli()
{
    auto* centro = new QWidget(this);
    setCentralWidget(centro);

    // Plain-text labels parented to the main window, so a caption from a language file is never
    // read as markup.
    auto etichetta = [this](const char* nome, const QString& testo) {
        auto* l = new QLabel(testo, this);
        l->setObjectName(QLatin1String(nome));
        l->setTextFormat(Qt::PlainText);
        return l;
    };

    // ---- left: counter, grid, integral count
    labnumeri = etichetta("labnumeri", QStringLiteral("Numeri in gioco [00]"));
    labnumeri->setAlignment(Qt::AlignCenter);
    labnumeri->setAutoFillBackground(true);
    labnumeri->setStyleSheet(QStringLiteral(
        "QLabel { background-color: #0000FF; color: #FFFFFF; font-weight: bold; padding: 6px; border-radius: 3px; }"));
    QFont f = labnumeri->font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    labnumeri->setFont(f);

    frameNumeri = new QGroupBox(this);
    frameNumeri->setObjectName(QStringLiteral("frameNumeri"));
    grnum = new GrigliaNumeri(frameNumeri);
    connect(grnum, &GrigliaNumeri::cellaToccata, this, &frmMAIN::GrigliaNumeriClick);
    auto* lg = new QVBoxLayout(frameNumeri);
    lg->setContentsMargins(6, 6, 6, 6);
    lg->addWidget(grnum);

    lblCaptionColonneIntegrali = etichetta("lblCaptionColonneIntegrali", QStringLiteral("Colonne Integrali"));
    lblIntegrale = etichetta("lblIntegrale", QStringLiteral("0"));
    lblIntegrale->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblIntegrale->setFrameShape(QFrame::StyledPanel);
    lblIntegrale->setFrameShadow(QFrame::Sunken);
    lblIntegrale->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.000.000.000.000.000.000.000")));
    QFont fi = lblIntegrale->font();
    fi.setBold(true);
    fi.setPointSizeF(fi.pointSizeF() * 1.3);
    lblIntegrale->setFont(fi);
    QFont fc = lblCaptionColonneIntegrali->font();
    fc.setPointSizeF(fc.pointSizeF() * 1.3);
    lblCaptionColonneIntegrali->setFont(fc);
    auto* integrali = new QHBoxLayout;
    integrali->addWidget(lblCaptionColonneIntegrali);
    integrali->addStretch();
    integrali->addWidget(lblIntegrale);

    auto* sinistra = new QVBoxLayout;
    // the red label beside the counter opens the forecast popup on the way in
    lbMnu = etichetta("lbMnu", QString());
    lbMnu->setAlignment(Qt::AlignCenter);
    lbMnu->setStyleSheet(QStringLiteral("QLabel { background-color: #FF0000; color: #FFFFFF; font-weight: bold; }"));
    // As wide as one line of text is high.
    lbMnu->setFixedWidth(fontMetrics().height());
    lbMnu->setAttribute(Qt::WA_Hover);
    lbMnu->installEventFilter(this);
    // Both labels report to eventFilter: a right press on the counter and the pointer entering the
    // red label open the forecast menu.
    labnumeri->installEventFilter(this);
    auto* contatore = new QHBoxLayout;
    contatore->addWidget(labnumeri, 1);
    contatore->addWidget(lbMnu);
    sinistra->addLayout(contatore);
    sinistra->addWidget(frameNumeri, 1);

    // ---- right: length, play type, stake, operations
    frameLenCol = new QGroupBox(QStringLiteral("Lunghezza Colonna  "), this);
    frameLenCol->setObjectName(QStringLiteral("frameLenCol"));
    hsLenCol = new QScrollBar(Qt::Horizontal, frameLenCol);
    hsLenCol->setObjectName(QStringLiteral("hsLenCol"));
    hsLenCol->setRange(1, MAX_LUNGHEZZA);
    // A page step of 1 makes a click on the trough move the length by one, like the arrows.
    hsLenCol->setPageStep(1);
    hsLenCol->setMinimumHeight(20);
    lbLenCol = etichetta("lbLenCol", QStringLiteral("10"));
    lbLenCol->setAlignment(Qt::AlignCenter);
    lbLenCol->setFrameShape(QFrame::StyledPanel);
    lbLenCol->setFrameShadow(QFrame::Sunken);
    lbLenCol->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    QFont fl = lbLenCol->font();
    fl.setBold(true);
    lbLenCol->setFont(fl);
    auto* ll = new QHBoxLayout(frameLenCol);
    ll->addWidget(hsLenCol, 1);
    ll->addWidget(lbLenCol);
    connect(hsLenCol, &QScrollBar::valueChanged, this, &frmMAIN::hsLenCol_Change);

    frameTipoGiocata = new QGroupBox(QStringLiteral("Tipo Giocata"), this);
    frameTipoGiocata->setObjectName(QStringLiteral("frameTipoGiocata"));
    auto* lt = new QHBoxLayout(frameTipoGiocata);
    const char* const tipi[] = {"Classico", "Numero ORO", "Doppio ORO"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QLatin1String(tipi[i]), frameTipoGiocata);
        b->setObjectName(QStringLiteral("optTipoGiocata"));
        b->setProperty(PROPRIETA_INDICE, i);
        b->setCheckable(true);
        // Auto-exclusive checkable buttons behave like radio buttons inside their frame;
        // optTipoGiocata_Click still sets every check and style itself.
        b->setAutoExclusive(true);
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        // Each button's index is captured by value, so each click passes its own position.
        connect(b, &QPushButton::clicked, this, [this, i] { optTipoGiocata_Click(i); });
        optTipoGiocata[i] = b;
        lt->addWidget(b);
    }

    frameImporto = new QGroupBox(QStringLiteral("Importo giocata €"), this);
    frameImporto->setObjectName(QStringLiteral("frameImporto"));
    auto* li = new QGridLayout(frameImporto);
    const char* const importi[] = {"1", "1,5", "2", "2,5", "3", "5", "10", "20", "50", "200"};
    for (int i = 0; i < 10; ++i) {
        auto* b = new QPushButton(QLatin1String(importi[i]), frameImporto);
        b->setObjectName(QStringLiteral("optImporto"));
        b->setProperty(PROPRIETA_INDICE, i);
        b->setCheckable(true);
        b->setAutoExclusive(true);
        b->setAutoDefault(false);
        b->setMinimumHeight(32);
        connect(b, &QPushButton::clicked, this, [this, i] { optImporto_Click(i); });
        optImporto[i] = b;
        // Two rows of five: index 7 goes to row 1, column 2.
        li->addWidget(b, i / 5, i % 5);
    }

    frameOperazioni = new QGroupBox(QStringLiteral("Operazioni"), this);
    frameOperazioni->setObjectName(QStringLiteral("frameOperazioni"));
    auto* lo = new QGridLayout(frameOperazioni);
    lo->setSpacing(6);
    auto pulsante = [this, lo](const char* nome, const char* testo, QStyle::StandardPixmap icona, int r, int c) {
        // The icon is the style's standard one, so it follows the platform theme.
        auto* b = new QPushButton(style()->standardIcon(icona), QString::fromUtf8(testo), frameOperazioni);
        b->setObjectName(QLatin1String(nome));
        b->setAutoDefault(false);
        b->setMinimumHeight(66);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        lo->addWidget(b, r, c);
        return b;
    };
    cmdCalcolo = pulsante("cmdCalcolo", "Elabora Sistema", QStyle::SP_MediaPlay, 0, 0);
    cmdVisualizza = pulsante("cmdVisualizza", "Visualizza Sistema", QStyle::SP_FileDialogDetailedView, 0, 1);
    cmdSpoglio = pulsante("cmdSpoglio", "Spoglio Sistema", QStyle::SP_DialogApplyButton, 0, 2);
    cmdSchedine = pulsante("cmdSchedine", "Stampa Schedine", QStyle::SP_FileIcon, 1, 0);
    cmdTabulato = pulsante("cmdTabulato", "Stampa Tabulato", QStyle::SP_FileDialogListView, 1, 1);
    cmdAdatta = pulsante("cmdAdatta", "Adatta Matrice", QStyle::SP_FileDialogContentsView, 1, 2);
    cmdArchivio = pulsante("cmdArchivio", "Archivio Estrazioni", QStyle::SP_DirIcon, 2, 0);
    cmdCancella = pulsante("cmdCancella", "Cancella Sistema", QStyle::SP_TrashIcon, 2, 1);
    cmdModifiche = pulsante("cmdModifiche", "Modifica Sistema", QStyle::SP_BrowserReload, 2, 2);

    connect(cmdCalcolo, &QPushButton::clicked, this, &frmMAIN::cmdCalcolo_Click);
    connect(cmdVisualizza, &QPushButton::clicked, this, &frmMAIN::cmdVisualizza_Click);
    connect(cmdCancella, &QPushButton::clicked, this, &frmMAIN::cmdCancella_Click);
    connect(cmdModifiche, &QPushButton::clicked, this, &frmMAIN::cmdModifiche_Click);
    // These five run through eseguiComando under their menu twin's name, so they share its wiring
    // and guards; cmdSpoglio also needs PuoSpogliare.
    for (QPushButton* b : {cmdSpoglio, cmdSchedine, cmdTabulato, cmdAdatta, cmdArchivio}) {
        const QString menu = menuDelPulsante(b->objectName());
        connect(b, &QPushButton::clicked, this, [this, menu] { eseguiComando(menu); });
    }

    auto* destra = new QVBoxLayout;
    destra->addWidget(frameLenCol);
    destra->addWidget(frameTipoGiocata);
    destra->addWidget(frameImporto);
    destra->addWidget(frameOperazioni);
    destra->addStretch(1);
    destra->addLayout(integrali);

    auto* h = new QHBoxLayout(centro);
    h->setContentsMargins(8, 8, 8, 8);
    h->setSpacing(10);
    h->addLayout(sinistra, 11);
    h->addLayout(destra, 9);

    // ---- status bar: file title, column count, cost, description
    QStatusBar* sb = statusBar();
    sb->setObjectName(QStringLiteral("StBar"));
    sb->setSizeGripEnabled(true);
    const char* const suggerimenti[] = {"Nome Sistema", "Numero Combinazioni", "Costo Sistema", "Tipo Sistema"};
    // Minimum widths of the four parts; 0 means no minimum, and the last part also takes the spare
    // width.
    const int larghezze[] = {180, 130, 150, 0};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QLatin1String(suggerimenti[i]), sb);
        l->setTextFormat(Qt::PlainText);
        l->setToolTip(QLatin1String(suggerimenti[i]));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFrameShadow(QFrame::Sunken);
        l->setContentsMargins(4, 0, 4, 0);
        if (larghezze[i] > 0)
            l->setMinimumWidth(larghezze[i]);
        if (i == 1 || i == 2)
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Stretch 1 only on the last part, the description.
        sb->addWidget(l, i == 3 ? 1 : 0);
        StBar[i] = l;
    }
}

void frmMAIN::creaMenu()
{
    QMenuBar* mb = menuBar();
    auto menu = [mb](const char* nome, const char* testo) {
        QMenu* m = mb->addMenu(QString::fromUtf8(testo));
        m->setObjectName(QLatin1String(nome));
        return m;
    };
    auto voce = [](QMenu* m, const char* nome, const char* testo) {
        QAction* a = m->addAction(QString::fromUtf8(testo));
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    auto spazio = [](QMenu* m, const char* nome) { m->addSeparator()->setObjectName(QLatin1String(nome)); };

    QMenu* file = menu("menufile", "&File");
    connect(voce(file, "menuNuovo", "&Nuovo"), &QAction::triggered, this, &frmMAIN::menuNuovo_Click);
    connect(voce(file, "menuApri", "&Apri"), &QAction::triggered, this, &frmMAIN::menuApri_Click);
    QAction* importa = voce(file, "menuImportaColonne", "I&mporta Colonne Txt");
    // Hidden until MostraVociNascoste shows it.
    importa->setVisible(false);
    connect(importa, &QAction::triggered, this, &frmMAIN::menuImportaColonne_Click);
    spazio(file, "menuspazio0");
    connect(voce(file, "menuSalva", "&Salva"), &QAction::triggered, this, &frmMAIN::menuSalva_Click);
    connect(voce(file, "menuSalvaConNome", "Salva &con nome"), &QAction::triggered, this, &frmMAIN::menuSalvaConNome_Click);
    QAction* esporta = voce(file, "menuEsportaColonne", "Espor&ta Colonne Txt");
    esporta->setVisible(false);
    connect(esporta, &QAction::triggered, this, &frmMAIN::menuEsportaColonne_Click);
    spazio(file, "menuspazio1");
    // No handler here; the COMANDI_ESTERNI loop at the end connects it to eseguiComando.
    voce(file, "mnuElencoSistemiImmediati", "&Elenco Matrici");
    voce(file, "menuImpostazioni", "&Impostazioni");
    spazio(file, "menuspazio2");
    connect(voce(file, "menuUscita", "&Uscita"), &QAction::triggered, this, &QWidget::close);

    QMenu* cond = menu("menuCondizioni", "&Condizioni");
    voce(cond, "menuColonnaFiltroAND", "&Colonne Filtro AND");
    voce(cond, "menuColonnaFiltroOR", "Colonne Filtro &OR");
    voce(cond, "menuColonnaFiltroXOR", "Colonne Filtro &XOR");
    voce(cond, "menuDistanzaNumeri", "&Distanza Numeri");
    voce(cond, "menuConsecutivi", "C&onsecutivi");
    voce(cond, "menuFisse", "&Fisse");
    voce(cond, "menuPariDispari", "&Pari e Dispari");
    voce(cond, "menuSomma", "&Somma");
    spazio(cond, "menuspazio3");
    voce(cond, "menuRidotto", "&Ridotto a Garanzia");
    voce(cond, "menuDistanzaMinima", "Ridotto a &Distanza Minima");
    // Every Condizioni item except the separator can be ticked.
    for (QAction* a : cond->actions())
        if (!a->isSeparator())
            a->setCheckable(true);

    QMenu* op = menu("menuOperazioni", "&Operazioni");
    voce(op, "menuAdattaMatrice", "&Adatta Matrice");
    spazio(op, "menuspazio4");
    connect(voce(op, "menuMescola", "&Mescola Colonne"), &QAction::triggered, this, &frmMAIN::menuMescola_Click);
    spazio(op, "menuspazio5");
    // The menu item and the cmdCalcolo button share one handler.
    connect(voce(op, "menuCalcolo", "&Elabora Sistema"), &QAction::triggered, this, &frmMAIN::cmdCalcolo_Click);
    voce(op, "menuSpoglio", "&Spoglio Sistema");
    voce(op, "menuSpoglioEstrazioni", "Spoglio Est&razioni")->setVisible(false);
    connect(voce(op, "menuVisualizza", "&Visualizza Sistema"), &QAction::triggered, this, &frmMAIN::cmdVisualizza_Click);
    voce(op, "menuArchivioEstrazioni", "&Archivio Estrazioni");
    voce(op, "menuStatistiche", "S&tatistiche Estrazioni");
    spazio(op, "menuspazio6");
    connect(voce(op, "menuModifiche", "&Modifica Sistema"), &QAction::triggered, this, &frmMAIN::cmdModifiche_Click);

    QMenu* stampa = menu("menustampa", "&Stampa");
    voce(stampa, "menuTabulato", "Stampa &Tabulato");
    voce(stampa, "menuSchedine", "Stampa &Schedine");

    QMenu* strumenti = menu("menuStrumenti", "Strume&nti");
    voce(strumenti, "menuVerificaSistema", "Verifica Sistema");
    voce(strumenti, "menuUltimate", "Ultimate");
    connect(voce(strumenti, "menuApriDirectory", "Apri directory"), &QAction::triggered, this,
            [] { ApriDocumento(CartellaDati); });

    // An action placed on the menu bar itself, with no drop-down under it.
    QAction* info = mb->addAction(QStringLiteral("&Info"));
    info->setObjectName(QStringLiteral("menuinfo"));

    // hidden in the menu bar, shown only as a popup
    menuPopup = menu("menuPopup", "menuPopup");
    // The menu's own title entry is hidden, so the menu appears only through popup.
    menuPopup->menuAction()->setVisible(false);
    const struct {
        const char* nome;
        const char* testo;
        VocePopup voce;
    } vociPopup[] = {
        {"mnuCancellaPronostico", "Cancella Pronostico", VocePopup::CancellaPronostico},
        {"mnuPronostico90Numeri", "Tutti e 90 i numeri", VocePopup::Pronostico90Numeri},
        {"mnu10piuFrequenti", "I 10 numeri più frequenti", VocePopup::PiuFrequenti10},
        {"mnu10menoFrequenti", "I 10 numeri meno frequenti", VocePopup::MenoFrequenti10},
        {"mnu30piuFrequenti", "I 30 numeri più frequenti", VocePopup::PiuFrequenti30},
        {"mnu30menoFrequenti", "I 30 numeri meno frequenti", VocePopup::MenoFrequenti30},
        {"mnuUltimaEstrazione", "Ultima Estrazione", VocePopup::UltimaEstrazione},
    };
    for (const auto& v : vociPopup) {
        const VocePopup scelta = v.voce;
        // Each item passes its own VocePopup value to mnuPopup_Click.
        connect(voce(menuPopup, v.nome, v.testo), &QAction::triggered, this, [this, scelta] { mnuPopup_Click(scelta); });
    }

    // Each external item that exists as an action calls eseguiComando with its own name, which
    // does nothing until collega has wired it.
    for (const ComandoEsterno& c : COMANDI_ESTERNI) {
        const QString nome = QLatin1String(c.menu);
        if (auto* a = findChild<QAction*>(nome))
            connect(a, &QAction::triggered, this, [this, nome] { eseguiComando(nome); });
    }
}

void frmMAIN::MostraVociNascoste()
{
    // Shows the three items hidden when the menus were built.
    for (const char* nome : {"menuEsportaColonne", "menuImportaColonne", "menuSpoglioEstrazioni"})
        if (auto* a = findChild<QAction*>(QLatin1String(nome)))
            a->setVisible(true);
}

void frmMAIN::ApriFileRigaDiComando(const QString& percorso)
{
    // An empty path or an unwired open handler does nothing.
    if (!percorso.isEmpty() && m_file.ApriFile)
        m_file.ApriFile(percorso);
}

// ---------------------------------------------------------------- grid and play settings

void frmMAIN::GrigliaNumeriClick(int Index)
{
    // When InvertiNumeroGriglia returns false, nothing is repainted or refreshed.
    if (!InvertiNumeroGriglia(Index))
        return;
    // Repaints only the toggled cell, grown by one pixel on every side so its border is redrawn
    // too.
    grnum->update(grnum->rettangoloCella(Index).adjusted(-1, -1, 1, 1));
    AggiornaContatore();
    AggiornaAbilitazioni();
    AggiornaIntegrale();
}

void frmMAIN::CancellaPronostico()
{
    CancellaPronosticoStato();
    grnum->update();
    AggiornaContatore();
    AggiornaAbilitazioni();
    AggiornaIntegrale();
}

void frmMAIN::AggiornaDopoPronostico()
{
    grnum->update();
    AggiornaContatore();
    AggiornaAbilitazioni();
    AggiornaIntegrale();
}

// ---------------------------------------------------------------- forecast popup

bool frmMAIN::MostraPopupPronostico(const QPoint& dove)
{
    // Returns false without showing anything when the forecast menu is not available.
    if (!PopupPronosticoDisponibile())
        return false;
    menuPopup->popup(dove);
    return true;
}

void frmMAIN::PronosticoDaNumeri(const std::vector<int>& numeri)
{
    ImpostaPronostico(numeri);
    AggiornaDopoPronostico();
}

// k is in and out: it counts back from the last record, and RecordDallUltima turns it into a
// record number that is written back. Outside 1 to the last record, or with no archive source, the
// forecast comes from an empty list.
void frmMAIN::PronosticoDaArchivioEstrazione(int& k)
{
    // With no archive source the last record counts as 0.
    const int ultimo = fontiPronostico.ultimoRecord ? fontiPronostico.ultimoRecord() : 0;
    k = RecordDallUltima(ultimo, k);
    std::vector<int> numeri;
    if (k >= 1 && k <= ultimo && fontiPronostico.numeriRecord)
        numeri = fontiPronostico.numeriRecord(k);
    PronosticoDaNumeri(numeri);
}

void frmMAIN::mnuPopup_Click(VocePopup voce)
{
    if (voce == VocePopup::UltimaEstrazione) {
        int k = 0;
        PronosticoDaArchivioEstrazione(k);
        return;
    }
    // a copy of the ranking as it stands now
    const ClassificaNumeri classifica =
        fontiPronostico.arrayFrequenzaNumeri ? fontiPronostico.arrayFrequenzaNumeri() : ClassificaNumeri{};
    PronosticoDaNumeri(NumeriVocePopup(voce, classifica, {}));
}

bool frmMAIN::eventFilter(QObject* oggetto, QEvent* e)
{
    // Only a right press on the counter opens the forecast menu; other buttons pass through.
    if (oggetto == labnumeri && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton)
            MostraPopupPronostico(m->globalPosition().toPoint());
    } else if (oggetto == lbMnu && e->type() == QEvent::Enter) {
        // once per entry, not again at every move over the label
        MostraPopupPronostico(static_cast<QEnterEvent*>(e)->globalPosition().toPoint());
    }
    // The event is always passed on, never swallowed.
    return QMainWindow::eventFilter(oggetto, e);
}

void frmMAIN::AggiornaContatore()
{
    labnumeri->setText(TestoContatoreNumeri(GetText(QStringLiteral("0042")), Sistema.nNumeriPronostico));
}

void frmMAIN::AggiornaIntegrale()
{
    lblIntegrale->setToolTip(SuggerimentoSemplice(GetText(QStringLiteral("0001"))));
    // The integral count comes from the number of forecast numbers and the column length.
    lblIntegrale->setText(FormattaConteggio(ColonneIntegrali(Sistema.nNumeriPronostico, LunghezzaColonna)));
}

void frmMAIN::hsLenCol_Change(int valore)
{
    // Clamped to 1 to MAX_LUNGHEZZA before it is narrowed to int16_t.
    LunghezzaColonna = static_cast<int16_t>(std::clamp(valore, 1, MAX_LUNGHEZZA));
    lbLenCol->setText(QString::number(LunghezzaColonna));
    AggiornaAbilitazioni();
    AggiornaIntegrale();
}

void frmMAIN::optTipoGiocata_Click(int Index)
{
    for (int i = 0; i < 3; ++i) {
        // Every button gets its check and style set explicitly, so the chosen one is yellow and
        // the others grey.
        optTipoGiocata[i]->setChecked(i == Index);
        optTipoGiocata[i]->setStyleSheet(QLatin1String(i == Index ? STILE_SCELTO : STILE_NON_SCELTO));
    }
    // The state is changed before the status bar is refreshed, so the bar shows the new cost.
    ImpostaTipoGiocata(Index);
    ViewStatusBar();
}

void frmMAIN::optImporto_Click(int Index)
{
    for (int i = 0; i < 10; ++i) {
        optImporto[i]->setChecked(i == Index);
        optImporto[i]->setStyleSheet(QLatin1String(i == Index ? STILE_SCELTO : STILE_NON_SCELTO));
    }
    ImpostaImporto(Index);
    ViewStatusBar();
}

// ---------------------------------------------------------------- states

void frmMAIN::abilita(const QString& nome, bool valore)
{
    QObject* o = m_controlli.value(nome);
    if (!o)
        return;
    // A control is enabled only when the state allows it and its command is wired, so
    // abilita(name, true) still leaves an unwired command off. Names not in m_controlli are
    // ignored.
    valore = valore && disponibile(nome);
    // QMenu is tested before QWidget because a menu is also a widget; for a menu, its action in
    // the bar is what gets enabled.
    if (auto* m = qobject_cast<QMenu*>(o))
        m->menuAction()->setEnabled(valore);
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(valore);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(valore);
}

void frmMAIN::AggiornaAbilitazioni()
{
    // One call gives every state-driven switch for the current state, number count and column
    // length.
    const AbilitazioniPrincipale a = CalcolaAbilitazioni(m_stato, Sistema.nNumeriPronostico, LunghezzaColonna);
    abilita(QStringLiteral("cmdAdatta"), a.cmdAdatta);
    abilita(QStringLiteral("cmdCalcolo"), a.cmdCalcolo);
    abilita(QStringLiteral("cmdCancella"), a.cmdCancella);
    abilita(QStringLiteral("cmdModifiche"), a.cmdModifiche);
    abilita(QStringLiteral("cmdSchedine"), a.cmdSchedine);
    abilita(QStringLiteral("cmdSpoglio"), a.cmdSpoglio);
    abilita(QStringLiteral("cmdTabulato"), a.cmdTabulato);
    abilita(QStringLiteral("cmdVisualizza"), a.cmdVisualizza);
    abilita(QStringLiteral("frameNumeri"), a.frameNumeri);
    abilita(QStringLiteral("frameLenCol"), a.frameLenCol);
    abilita(QStringLiteral("menuAdattaMatrice"), a.menuAdattaMatrice);
    abilita(QStringLiteral("menuCalcolo"), a.menuCalcolo);
    abilita(QStringLiteral("menuCondizioni"), a.menuCondizioni);
    abilita(QStringLiteral("menuOperazioni"), a.menuOperazioni);
    abilita(QStringLiteral("menuMescola"), a.menuMescola);
    abilita(QStringLiteral("menuModifiche"), a.menuModifiche);
    abilita(QStringLiteral("menuSpoglio"), a.menuSpoglio);
    abilita(QStringLiteral("menuVisualizza"), a.menuVisualizza);
    abilita(QStringLiteral("menustampa"), a.menustampa);
    // commands no state drives: on as soon as they are wired
    for (const ComandoEsterno& c : COMANDI_ESTERNI) {
        const QString nome = QLatin1String(c.menu);
        // These two are skipped because the state-driven calls above set them, and enabling them
        // here would override the state's answer.
        if (nome != QLatin1String("menuAdattaMatrice") && nome != QLatin1String("menuSpoglio"))
            abilita(nome, true);
    }
    // The archive button depends only on its wiring.
    abilita(QStringLiteral("cmdArchivio"), true);
    // The file items depend only on their handlers, through disponibile.
    for (const char* nome : {"menuApri", "menuImportaColonne", "menuSalva", "menuSalvaConNome", "menuEsportaColonne"})
        abilita(QLatin1String(nome), true);
}

void frmMAIN::LockGUI()
{
    // guiBloccata is -1 while the window is locked and 0 while it is free.
    guiBloccata = -1;
    m_stato = StatoPrincipale::Bloccato;
    AggiornaAbilitazioni();
}

void frmMAIN::UnlockGUI()
{
    // The state changes before the refresh, and guiBloccata is cleared only after it.
    m_stato = StatoPrincipale::Modifica;
    AggiornaAbilitazioni();
    guiBloccata = 0;
}

void frmMAIN::Sblocca_x_Ricalcolo()
{
    // Nothing changes when the development commands are not allowed for the current count and
    // length.
    if (!ComandiSviluppoAbilitati(Sistema.nNumeriPronostico, LunghezzaColonna))
        return;
    guiBloccata = 0;
    // an editing window is already as free as re-filtering needs
    if (m_stato != StatoPrincipale::Modifica)
        m_stato = StatoPrincipale::Ricalcolo;
    AggiornaAbilitazioni();
}

void frmMAIN::UnlockMenuConditions()
{
    // Only clears the Condizioni ticks; nothing here reads the system state again.
    for (const QString& nome : VOCI_CONDIZIONI)
        if (auto* a = qobject_cast<QAction*>(m_controlli.value(nome)))
            a->setChecked(false);
}

void frmMAIN::AggiornaSpunteCondizioni()
{
    // Each Condizioni tick is set from the state's own flags.
    const MenuCondizioni m = StatoMenuCondizioni();
    const std::pair<const char*, bool> spunte[] = {
        {"menuColonnaFiltroAND", m.ColonnaFiltroAND}, {"menuColonnaFiltroOR", m.ColonnaFiltroOR},
        {"menuColonnaFiltroXOR", m.ColonnaFiltroXOR}, {"menuDistanzaNumeri", m.DistanzaNumeri},
        {"menuConsecutivi", m.Consecutivi},           {"menuFisse", m.Fisse},
        {"menuPariDispari", m.PariDispari},           {"menuSomma", m.Somma},
        {"menuRidotto", m.Ridotto},                   {"menuDistanzaMinima", m.DistanzaMinima},
    };
    for (const auto& [nome, valore] : spunte)
        if (auto* a = qobject_cast<QAction*>(m_controlli.value(QLatin1String(nome))))
            a->setChecked(valore);
}

void frmMAIN::AggiornaDaStato()
{
    // Signals are blocked so the bar's value change does not run hsLenCol_Change, which would
    // repeat the refreshes below.
    hsLenCol->blockSignals(true);
    hsLenCol->setValue(LunghezzaColonna);
    hsLenCol->blockSignals(false);
    lbLenCol->setText(QString::number(LunghezzaColonna));
    grnum->update();
    AggiornaContatore();
    AggiornaAbilitazioni();
    AggiornaIntegrale();
    AggiornaSpunteCondizioni();
}

void frmMAIN::ViewStatusBar()
{
    // The texts for all four parts come from one BarraStato call.
    const TestiBarraStato t = BarraStato();
    StBar[3]->setText(t.tipo);
    StBar[2]->setText(t.costo);
    StBar[1]->setText(t.combinazioni);
    StBar[0]->setText(t.nome);
    // An optional hook, run after the status bar is refreshed.
    if (dopoBarraStato)
        dopoBarraStato();
}

// ---------------------------------------------------------------- develop

void frmMAIN::cmdCalcolo_Click()
{
    // DaRifiltrare decides whether the columns are filtered again or the system is developed anew.
    if (DaRifiltrare())
        AvviaFiltraggio();
    else
        AvviaElaborazione();
    // With recalculation active, the window is then loosened for re-filtering, overriding the lock
    // just set, unless the development commands are not allowed.
    if (Impostazioni.RicalcoloAttivo)
        Sblocca_x_Ricalcolo();
}

void frmMAIN::AvviaElaborazione()
{
    // The numbers are read from the grid before the engine gets the forecast.
    AggiornaNumeriDaGriglia();
    TogliFisseNonScelte();
    // The main window stays disabled for as long as the progress window exists; the inner block
    // destroys it before the main window is enabled and activated again.
    setEnabled(false);
    {
        frmCalcolo calcolo(this);
        // With no development engine set, the progress window only appears and closes.
        if (motore.elabora)
            motore.elabora(calcolo, Sistema.nNumeriPronostico, Sistema.pronostico.data());
        ViewStatusBar();
    }
    setEnabled(true);
    activateWindow();
    // The window is locked only when at least one column was produced; otherwise it stays as it
    // was.
    if (Sistema.NumeroColonne >= 1)
        LockGUI();
}

void frmMAIN::AvviaFiltraggio()
{
    TogliFisseNonScelte();
    setEnabled(false);
    {
        // The progress window lives only inside this block, as in AvviaElaborazione.
        frmCalcolo calcolo(this);
        if (motore.filtra)
            motore.filtra(calcolo);
        ViewStatusBar();
    }
    setEnabled(true);
    activateWindow();
    if (Sistema.NumeroColonne >= 1)
        LockGUI();
    else
        UnlockGUI();   // nothing left to lock: back to editing the forecast
}

void frmMAIN::cmdModifiche_Click()
{
    // No leaves the system as it is.
    if (!Domande::SiNo(this, GetText(QStringLiteral("0054")), Applicazione::titolo()))
        return;
    // Back to editing before the columns are emptied and the status bar redrawn.
    UnlockGUI();
    SvuotaColonne();
    ViewStatusBar();
}

void frmMAIN::cmdCancella_Click()
{
    AzzeraSistema(false);
}

void frmMAIN::menuNuovo_Click()
{
    AzzeraSistema(false);
    NomeFile = NomeFileNuovo();
    TitoloFile = TitoloDaNome(NomeFile);
    ViewStatusBar();
}

void frmMAIN::cmdVisualizza_Click()
{
    if (!PuoVisualizzare())
        return;
    frmVisualizza f(this);
    f.exec();
}

void frmMAIN::menuMescola_Click()
{
    if (!PuoVisualizzare())
        return;
    // The item stays off during the question and the shuffle; AggiornaAbilitazioni then sets it
    // from the state again.
    abilita(QStringLiteral("menuMescola"), false);
    if (Domande::SiNo(this, QStringLiteral("Vuoi mescolare l'ordine delle colonne del sistema?"),
                      Applicazione::titolo(), Domande::Icona::Nessuna)) {
        // The notice window lives only inside the shuffle block and shows the wait state for its
        // length.
        AvvisiFinestra avvisi(this);
        avvisi.attesa(true);
        MescolaColonne(&avvisi);
    }
    AggiornaAbilitazioni();
}

// ---------------------------------------------------------------- files

void frmMAIN::menuApri_Click()
{
    if (!m_file.ApriFile)
        return;
    DialogoFile d;
    d.Owner = this;
    d.InitDir = CartellaDati + QStringLiteral("/sistemi");
    d.Filter = QStringLiteral("File 10rEriveSolvianta (*.qsf)|*.qsf");
    d.FilterIndex = 1;
    d.FileMustExist = true;
    // A temporary dialog object; the open handler gets the chosen path only when the user
    // confirms.
    if (cCommonDialog().VBGetOpenFileName(d))
        m_file.ApriFile(d.FileName);
}

void frmMAIN::menuImportaColonne_Click()
{
    if (!m_file.ImportaColonneTxt)
        return;
    DialogoFile d;
    d.Owner = this;
    d.InitDir = CartellaDati + QStringLiteral("/txt");
    d.Filter = QStringLiteral("File TXT (*.txt)|*.txt");
    d.FilterIndex = 1;
    d.FileMustExist = true;
    if (cCommonDialog().VBGetOpenFileName(d))
        m_file.ImportaColonneTxt(d.FileName);
}

void frmMAIN::menuSalva_Click()
{
    if (!m_file.SalvaFile)
        return;
    // NomeFileSalva gives the target path for the current file name.
    const QString destinazione = NomeFileSalva(NomeFile);
    // another system of the same name in the systems folder is not silently replaced
    if (SalvaSovrascriveAltro(destinazione, FileDelSistema)
        && !Domande::SiNo(this,
                          QStringLiteral("Il file %1 esiste già.\nVuoi sostituirlo?")
                              .arg(QDir::toNativeSeparators(destinazione)),
                          Applicazione::titolo(), Domande::Icona::Avviso))
        return;
    const QString prima = NomeFile;
    // NomeFile is switched before the save handler runs and put back when it fails, so a failed
    // save leaves both NomeFile and FileDelSistema unchanged.
    NomeFile = destinazione;
    if (m_file.SalvaFile(NomeFile))
        FileDelSistema = NomeFile;
    else
        NomeFile = prima;
}

void frmMAIN::menuSalvaConNome_Click()
{
    if (!m_file.SalvaFile)
        return;
    DialogoFile d;
    d.Owner = this;
    // The dialog proposes a name made from the current file name.
    d.FileName = NomePropostoSistema(NomeFile);
    d.InitDir = CartellaDati + QStringLiteral("/sistemi");
    d.DefaultExt = QStringLiteral("qsf");
    d.Filter = QStringLiteral("File 10rEriveSolviantaVOR (*.qsf)|*.qsf");
    d.FilterIndex = 1;
    d.FileMustExist = false;
    d.OverWritePrompt = true;
    if (!cCommonDialog().VBGetSaveFileName(d))
        return;
    const QString prima = NomeFile;
    NomeFile = d.FileName;
    // As in menuSalva_Click, only a successful save keeps the new name and records it in
    // FileDelSistema.
    if (m_file.SalvaFile(NomeFile))
        FileDelSistema = NomeFile;
    else
        NomeFile = prima;
}

void frmMAIN::menuEsportaColonne_Click()
{
    if (!m_file.SalvaColonneTxt)
        return;
    // The window stays disabled through the dialog and the write and is enabled again on every
    // path, since nothing in between returns early.
    setEnabled(false);
    DialogoFile d;
    d.Owner = this;
    d.FileName = NomePropostoTesto(NomeFile);
    d.InitDir = CartellaDati + QStringLiteral("/txt");
    d.DefaultExt = QStringLiteral("txt");
    d.Filter = QStringLiteral("File TXT (*.txt)|*.txt");
    d.FilterIndex = 1;
    d.FileMustExist = false;
    d.OverWritePrompt = true;
    // The columns are written only when the dialog is confirmed, and the confirmation message
    // appears only when that write succeeds.
    if (cCommonDialog().VBGetSaveFileName(d) && m_file.SalvaColonneTxt(d.FileName))
        Domande::Messaggio(this, QStringLiteral("File ") + QDir::toNativeSeparators(d.FileName) + QStringLiteral(" ok "),
                           Applicazione::titolo(), Domande::Icona::Informazione);
    setEnabled(true);
}

// ---------------------------------------------------------------- closing

void frmMAIN::closeEvent(QCloseEvent* e)
{
    // No ignores the event, so the window stays open.
    if (!Domande::SiNo(this, GetText(QStringLiteral("0053")), windowTitle())) {
        e->ignore();
        return;
    }
    // InChiusura is set before the other windows are closed, then the event loop is told to quit.
    InChiusura = VERO;
    ChiudiForms(objectName());
    e->accept();
    QCoreApplication::quit();
}
