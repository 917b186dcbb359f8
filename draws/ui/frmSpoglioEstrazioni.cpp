/*
 * Window that checks the current system against every draw in a range of the archive and shows one
 * grid row per draw. The range lists are filled from Archivio when the window is first shown. The
 * check button loads the prize tables, clears the grid and calls SpoglioArchivioEstrazioni. That
 * method copies the draws of the range and a snapshot of the system, runs SpoglioEstrazioni into
 * m_risultato inside EseguiControllo, and builds the grid from the copy and the result. Closing
 * only hides the window until the program is ending.
 */
#include "frmSpoglioEstrazioni.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "ArchivioEstrazioni.h"
#include "ControlliRisultati.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "GrigliaRisultati.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"
#include "Utilita.h"

namespace {

// Unlike frmSpoglio, the instance outlives a close unless the program is ending.
QPointer<frmSpoglioEstrazioni> istanza;

// A caption and its value on the given colour, the value right-aligned.
void coppiaColorata(QLabel* didascalia, QLabel* valore, const QColor& colore)
{
    ColoraEtichetta(didascalia, colore);
    ColoraEtichetta(valore, colore);
    valore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Fill colours for the five draw columns after the first three; entry c styles grid column 3+c.
constexpr uint32_t COLORI_COLONNE[5] = {
    DatiGriglia::rgb(255, 255, 192),   // Base
    DatiGriglia::rgb(128, 255, 128),   // Max
    DatiGriglia::rgb(192, 255, 192),   // Min
    DatiGriglia::rgb(255, 255, 128),   // Oro1
    DatiGriglia::rgb(255, 255, 0),     // Oro2
};
// Colour of the totals row, applied in bold to all 20 columns.
constexpr uint32_t COLORE_TOTALI = DatiGriglia::rgb(128, 255, 255);

}

// ---------------------------------------------------------------- instance

frmSpoglioEstrazioni* frmSpoglioEstrazioni::Istanza()
{
    return istanza.data();
}

frmSpoglioEstrazioni* frmSpoglioEstrazioni::Carica()
{
    if (!istanza)
        istanza = new frmSpoglioEstrazioni();
    return istanza.data();
}

frmSpoglioEstrazioni* frmSpoglioEstrazioni::Mostra()
{
    // The range lists are filled only on the first load; an instance that was only hidden keeps
    // its lists and selection.
    const bool caricata = istanza;
    frmSpoglioEstrazioni* f = Carica();
    if (!caricata)
        f->populateCmbEstrazioni();
    MostraInPrimoPiano(f);
    return f;
}

frmSpoglioEstrazioni::frmSpoglioEstrazioni()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmSpoglioEstrazioni"));
    setWindowTitle(QStringLiteral("Spoglio Estrazioni"));
    // Zeroed so the totals are defined before any check.
    m_risultato.azzera();
    creaControlli();
    resize(900, 520);
    CentraForm(this);
    TranslateForm(this);
    lblElaborazione->setText(GetText(QStringLiteral("0029")) + QStringLiteral("\r\n...."));
    flexGrid->InizializzaGriglia();
}

frmSpoglioEstrazioni::~frmSpoglioEstrazioni() = default;

void frmSpoglioEstrazioni::creaControlli()
{
    auto* principale = new QVBoxLayout(this);

    // Crea makes and names the controls; this layout places them in the order from-date,
    // from-number, to-date, to-number.
    caselle = CaselleIntervallo::Crea(this);
    auto* intervallo = new QHBoxLayout;
    intervallo->addWidget(caselle.lblDAL);
    intervallo->addWidget(caselle.cmbDal);
    intervallo->addWidget(caselle.lblConc[0]);
    intervallo->addWidget(caselle.cmbConcDal);
    intervallo->addSpacing(12);
    intervallo->addWidget(caselle.lblAL);
    intervallo->addWidget(caselle.cmbAl);
    intervallo->addWidget(caselle.lblConc[1]);
    intervallo->addWidget(caselle.cmbConcAl);
    intervallo->addSpacing(12);

    cmdSpoglioEstrazioni = new QPushButton(QStringLiteral("&Spoglio"), this);
    cmdSpoglioEstrazioni->setObjectName(QStringLiteral("cmdSpoglioEstrazioni"));
    connect(cmdSpoglioEstrazioni, &QPushButton::clicked, this, &frmSpoglioEstrazioni::cmdSpoglioEstrazioni_Click);
    intervallo->addWidget(cmdSpoglioEstrazioni);

    flexGrid = new GrigliaRisultati(this);
    chkFiltri = flexGrid->creaChkFiltri(this);
    intervallo->addWidget(chkFiltri);

    cmdCSV = CreaCmdCSV(this);
    connect(cmdCSV, &QPushButton::clicked, this, &frmSpoglioEstrazioni::cmdCSV_Click);
    intervallo->addWidget(cmdCSV);
    intervallo->addStretch(1);
    principale->addLayout(intervallo);

    lblElaborazione = CreaLblElaborazione(this);
    principale->addWidget(flexGrid, 1);
    // Grid and busy label lie one below the other; EseguiControllo keeps one of them hidden at a
    // time.
    principale->addWidget(lblElaborazione, 1);

    auto* totali = new QHBoxLayout;
    lbNumeroEstrazioni = Etichetta("lbNumeroEstrazioni", QStringLiteral("Numero Estrazioni"), this);
    lblNumEstr = Etichetta("lblNumEstr", QStringLiteral("0"), this);
    lblTotaleGiocato = Etichetta("lblTotaleGiocato", QStringLiteral("Totale Giocato"), this);
    lblTotGiocato = Etichetta("lblTotGiocato", QStringLiteral("0"), this);
    lblTotaleVinto = Etichetta("lblTotaleVinto", QStringLiteral("Totale Vinto"), this);
    lblTotVinto = Etichetta("lblTotVinto", QStringLiteral("0"), this);
    coppiaColorata(lbNumeroEstrazioni, lblNumEstr, QColor(0, 0, 255));
    coppiaColorata(lblTotaleGiocato, lblTotGiocato, QColor(128, 0, 0));
    coppiaColorata(lblTotaleVinto, lblTotVinto, QColor(0, 128, 0));
    for (QLabel* l : {lbNumeroEstrazioni, lblNumEstr, lblTotaleGiocato, lblTotGiocato, lblTotaleVinto, lblTotVinto})
        totali->addWidget(l);
    principale->addLayout(totali);

    // Only the copy key copies the grid; typing elsewhere leaves the clipboard alone.
    auto* copia = new QShortcut(QKeySequence::Copy, this);
    // Active while the focus is anywhere in this window, the grid included.
    copia->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copia, &QShortcut::activated, this, [this] { flexGrid->CopyMSHFlexGridToClipBoard(); });
}

bool frmSpoglioEstrazioni::populateCmbEstrazioni()
{
    // No lister is passed, so the default date list is used.
    return ::populateCmbEstrazioni(this, caselle, Archivio, TipoArchivio);
}

void frmSpoglioEstrazioni::closeEvent(QCloseEvent* evento)
{
    // a check under way ends first; otherwise the window only hides
    if (m_inCorso || !InChiusura) {
        evento->ignore();
        if (!m_inCorso)
            hide();
        return;
    }
    // the program is ending: the window goes with it
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget::closeEvent(evento);
}

// ---------------------------------------------------------------- the check

void frmSpoglioEstrazioni::cmdSpoglioEstrazioni_Click()
{
    // A click that arrives while a running check processes events is ignored.
    if (m_inCorso)
        return;
    if (!CaricaTabellePremi(LunghezzaColonna, m_tabelle)) {
        Domande::Messaggio(this, QStringLiteral("NON disponibile per colonne con lunghezza > 10"),
                           QStringLiteral("Warning"), Domande::Icona::Critica);
        return;
    }
    // Filters off and grid emptied before the new run fills it.
    flexGrid->setFiltriAttivi(false);
    flexGrid->InizializzaGriglia();
    SpoglioArchivioEstrazioni();
}

void frmSpoglioEstrazioni::SpoglioArchivioEstrazioni()
{
    // Index -1: the date lists hold nothing to pick from.
    if (caselle.cmbDal->currentIndex() < 0) {
        // no range: the cleared grid and zero totals
        m_risultato.azzera();
        mostraTotali();
        return;
    }
    // Turns the chosen dates and numbers into archive positions; a failure brings the number and
    // text that ErroreProcedura formats.
    const IntervalloEstrazioni intervallo = caselle.intervallo(Archivio);
    if (!intervallo.valido()) {
        Domande::Messaggio(this,
                           ErroreProcedura(intervallo.numeroErrore, intervallo.errore,
                                           QStringLiteral("SpoglioArchivioEstrazioni of Form frmSpoglioEstrazioni")),
                           Applicazione::titolo());
        return;
    }

    m_inCorso = true;
    std::vector<Estrazione> estrazioni;
    SistemaSpoglio sistema;
    const bool memoria = EseguiControllo(this, flexGrid, lblElaborazione, cmdSpoglioEstrazioni,
                                         [&](const std::function<void(int)>& avanzamento) {
        // the snapshot the workers read: the draws of the range and the system
        for (int i = std::max(intervallo.inizio, 1); i <= intervallo.fine && i <= Archivio.conta(); ++i)
            estrazioni.push_back(Archivio[i]);
        // The snapshot is taken inside the work, so the check, the grid and the gold message all
        // use the same system.
        sistema = FotografaSistemaCorrente();
        // riempiGriglia later reads m_risultato.righe at the same index as the copied draws.
        SpoglioEstrazioni(sistema, m_tabelle, estrazioni, m_risultato, 0, avanzamento);
        riempiGriglia(estrazioni);
    });
    // After an out-of-memory the partial result is dropped, so the labels show zeros;
    // EseguiControllo has already emptied the grid.
    if (!memoria)
        m_risultato.azzera();
    // Cleared before the totals and the message, so the window can be closed again while the error
    // shows.
    m_inCorso = false;
    mostraTotali();
    if (!memoria) {
        Domande::Messaggio(this,
                           ErroreProcedura(7, QStringLiteral("Out of memory"),
                                           QStringLiteral("SpoglioArchivioEstrazioni of Form frmSpoglioEstrazioni")),
                           Applicazione::titolo());
        return;
    }
    const int larghezza = flexGrid->AutoSizeGrid();
    // widened to the columns, never past the screen: the grid scrolls instead
    resize(std::max(width(), larghezza + 40), height());
    AdattaAlloSchermo(this);

    // Uses the snapshot's play type, the one the check ran with.
    const QString oro = MessaggioOroMancante(m_risultato, estrazioni, sistema.tipoGiocata);
    if (!oro.isEmpty())
        Domande::Messaggio(this, oro, Applicazione::titolo(), Domande::Icona::Avviso);
}

void frmSpoglioEstrazioni::riempiGriglia(const std::vector<Estrazione>& estrazioni)
{
    DatiGriglia& d = flexGrid->dati();
    const int righe = static_cast<int>(estrazioni.size());
    // Draws plus two rows, 20 columns: titles in row 0, totals in row 1, draw i in row i+2, so 50
    // draws give 52 rows.
    d.imposta(righe + 2, 20, 2);
    // Each row is set from its cells joined by tabs.
    d.impostaRiga(0, IntestazioneSpoglioEstrazioni().join(u'\t'));
    const QLocale locale;
    for (int i = 0; i < righe; ++i) {
        const int r = i + 2;
        d.impostaRiga(r, CelleSpoglioEstrazione(estrazioni[static_cast<size_t>(i)],
                                                m_risultato.righe[static_cast<size_t>(i)], locale)
                             .join(u'\t'));
        // Columns 3 to 7 take the five colours in order.
        for (int c = 0; c < 5; ++c)
            d.impostaStile(r, 3 + c, DatiGriglia::Stile{COLORI_COLONNE[c], 0, false});
    }
    // The totals are built after the draw rows but go into row 1.
    d.impostaRiga(1, CelleTotaliSpoglioEstrazioni(m_risultato, locale).join(u'\t'));
    for (int c = 0; c < 20; ++c)
        d.impostaStile(1, c, DatiGriglia::Stile{COLORE_TOTALI, 0, true});
    // One refresh once every row and style is set.
    flexGrid->aggiorna();
}

void frmSpoglioEstrazioni::mostraTotali()
{
    const QLocale locale;
    // The count uses the locale's digit grouping.
    lblNumEstr->setText(locale.toString(static_cast<qlonglong>(m_risultato.nEstrazioni)));
    lblTotGiocato->setText(FormattaCentesimi(m_risultato.totGiocatoCentesimi, locale));
    lblTotVinto->setText(FormattaCentesimi(m_risultato.totVintoCentesimi, locale));
}

void frmSpoglioEstrazioni::cmdCSV_Click()
{
    EsportaCsvSistema(flexGrid);
}
