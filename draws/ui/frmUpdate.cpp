/*
 * Hosts the draw-archive window: it loads the chosen archive into Archivio, lists it in the grid,
 * updates it from the server or from a text file, and hands a clicked row on to the forecast or to
 * the single-draw check. Each archive load or update runs between occupa(true) and occupa(false),
 * which lock the controls and keep the busy flag and the wait cursor. PopolaListView rebuilds
 * m_elenco from Archivio, and RigaScelta relies on m_elenco to map a grid row back to a record.
 * The one instance lives in a QPointer. It only becomes null once the window is really closed,
 * which happens when InChiusura is set.
 */
#include "frmUpdate.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "AgganciArchivio.h"
#include "Applicazione.h"
#include "Cartelle.h"
#include "Corpo.h"
#include "Domande.h"
#include "ControlliRisultati.h"
#include "Finestre.h"
#include "GrigliaRisultati.h"
#include "MessaggiFinestra.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"
#include "Utilita.h"
#include "cCommonDialog.h"
#include "frmSpoglio.h"

namespace {

// Becomes null by itself when the window is deleted, so Istanza and Carica never see a dangling
// pointer.
QPointer<frmUpdate> istanza;

QString testoElaborazione()
{
    return GetText(QStringLiteral("0029")) + QStringLiteral("\r\n...");
}

// The window width that shows a whole line, its second gold number and the
// headings over it, beside the grid's scroll bar.
int larghezzaRigaIntera(const QWidget* finestra, const QTableView* vista)
{
    // A made-up draw with two-digit numbers in every slot (71 to 90, gold 88 and 89, draw number
    // 288), so the measured line is as wide as any real one.
    Estrazione e;
    const char data[] = "28/12/2024";
    std::copy(data, data + e.Data.size(), e.Data.begin());
    e.Numero = 288;
    for (int k = 1; k <= 20; ++k)
        e.Numeri[static_cast<size_t>(k)] = static_cast<uint8_t>(70 + k);
    e.Oro = 88;
    e.DoppioOro = 89;
    // Trailing spaces are chopped off, so only visible characters count towards the width.
    QString riga = RigaArchivio(e);
    while (riga.endsWith(u' '))
        riga.chop(1);
    const QFontMetrics fm = vista->fontMetrics();
    // the headings sit 6 pixels in, where the grid's text starts
    int fine = 6 + fm.horizontalAdvance(riga);
    // If the second gold heading reaches further right than the text, its right edge sets the end
    // instead.
    if (const QLabel* oro2 = finestra->findChild<QLabel*>(QStringLiteral("lblDoppioOro")))
        fine = qMax(fine, oro2->x() + oro2->width());
    const QMargins margini = finestra->layout()->contentsMargins();
    // One extra character width is added as a gap before the scroll bar. For example, left margin
    // 9 + end 1400 + character 8 + scroll bar 16 + right margin 9 gives 1442.
    return margini.left() + fine + fm.horizontalAdvance(u'0')
           + finestra->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + margini.right();
}

}

// ---------------------------------------------------------------- instance

frmUpdate* frmUpdate::Istanza()
{
    return istanza.data();
}

frmUpdate* frmUpdate::Carica()
{
    // Created on first use only; later calls return the same window, hidden or not.
    if (!istanza)
        istanza = new frmUpdate();
    return istanza.data();
}

frmUpdate* frmUpdate::Mostra()
{
    frmUpdate* f = Carica();
    MostraInPrimoPiano(f);
    return f;
}

// A top-level widget with no parent.
frmUpdate::frmUpdate() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral(" Archivio Estrazioni"));
    // Because closeEvent hides the window unless InChiusura is set, this deletion only happens
    // when the program is ending.
    setAttribute(Qt::WA_DeleteOnClose);
    creaControlli();
    // a whole line in view where the screen allows; beyond that the grid scrolls
    resize(qMax(qMax(sizeHint().width(), 900), larghezzaRigaIntera(this, flexGrid->vista())), 560);
    AdattaAlloSchermo(this);
    CentraForm(this);
    TranslateForm(this);

    lbElaborazione->setText(testoElaborazione());
    // Lets the busy text paint before the archive load blocks the event loop.
    QCoreApplication::processEvents();
    flexGrid->InizializzaGriglia();
    // Matches OptArchivio[0], which creaControlli checks, so the option shown and the archive
    // loaded agree at start-up.
    TipoArchivio = ARCHIVIO_SERALE;
    MessaggiFinestra m(this);
    Archivio = LoadArchivioDAT(FileArchivio, m);
    PopolaListView();
}

frmUpdate::~frmUpdate() = default;

void frmUpdate::creaControlli()
{
    auto* layout = new QVBoxLayout(this);

    auto* alto = new QHBoxLayout;
    frameTipoArchivio = new QGroupBox(this);
    frameTipoArchivio->setObjectName(QStringLiteral("frameTipoArchivio"));
    auto* opzioni = new QHBoxLayout(frameTipoArchivio);
    // The index in this array is the archive type passed to OptArchivio_Click and stored in
    // TipoArchivio.
    const char* didascalie[3] = {"S&erale", "5 m&in", "&manuale"};
    for (int k = 0; k < 3; ++k) {
        OptArchivio[k] = new QRadioButton(QString::fromUtf8(didascalie[k]), frameTipoArchivio);
        // All three buttons share one object name; the index property is what tells them apart.
        OptArchivio[k]->setObjectName(QStringLiteral("OptArchivio"));
        OptArchivio[k]->setProperty(PROPRIETA_INDICE, k);
        OptArchivio[k]->setAutoFillBackground(true);
        opzioni->addWidget(OptArchivio[k]);
        // k is captured by value, so each button reports its own index.
        connect(OptArchivio[k], &QRadioButton::clicked, this, [this, k] { OptArchivio_Click(k); });
    }
    OptArchivio[0]->setChecked(true);
    alto->addWidget(frameTipoArchivio);

    cmdUpdate = new QPushButton(QStringLiteral("&Aggiorna"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    cmdUpdate->setToolTip(QStringLiteral("Click per iniziare l'aggiornamento"));
    connect(cmdUpdate, &QPushButton::clicked, this, &frmUpdate::cmdUpdate_Click);
    cmdStatistiche = new QPushButton(QStringLiteral("&Statistiche"), this);
    cmdStatistiche->setObjectName(QStringLiteral("cmdStatistiche"));
    cmdStatistiche->setToolTip(QStringLiteral("Click per visualizzare le statistiche"));
    connect(cmdStatistiche, &QPushButton::clicked, this, &frmUpdate::cmdStatistiche_Click);
    alto->addWidget(cmdUpdate);
    alto->addWidget(cmdStatistiche);
    alto->addStretch(1);
    layout->addLayout(alto);

    // The headings sit over the pieces of the lines, which use a fixed-pitch
    // font so that every line's pieces start at the same place.
    const QFont fisso = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Width of one character of the fixed font; the heading positions are multiples of it.
    const int carattere = QFontMetrics(fisso).horizontalAdvance(u'0');
    auto* intestazioni = new QWidget(this);
    const struct {
        const char* nome;
        const char* testo;
        int colonna;   // character where the piece starts
    } titoli[] = {
        {"lblData", "Data", 2},
        {"lblEstrazione", "N.", 19},
        {"lblColonnaVincente", "Colonna Vincente", 29},
        {"lblNumeroORO", "1° Oro", 138},
        {"lblDoppioOro", "2° Oro", 154},
    };
    int altezza = 0;
    for (const auto& t : titoli) {
        QLabel* l = Etichetta(t.nome, QString::fromUtf8(t.testo), intestazioni);
        l->adjustSize();
        // For example, with 8-pixel characters "Colonna Vincente" lands at 6 + 8 × 29 = 238
        // pixels.
        l->move(6 + carattere * t.colonna, 0);
        altezza = qMax(altezza, l->height());
    }
    // The strip is as tall as its tallest heading, because the labels are placed by hand and not
    // by a layout.
    intestazioni->setFixedHeight(altezza);
    layout->addWidget(intestazioni);

    // The stack holds two pages, the grid and the busy label; mostraGriglia switches between them.
    m_pila = new QStackedWidget(this);
    flexGrid = new GrigliaRisultati(m_pila);
    flexGrid->vista()->setFont(fisso);
    connect(flexGrid, &GrigliaRisultati::rigaAttivata, this, &frmUpdate::RigaScelta);
    lbElaborazione = Etichetta("lbElaborazione", QStringLiteral("Elaborazione in corso"), m_pila);
    lbElaborazione->setProperty(PROPRIETA_VALORE, true);
    lbElaborazione->setAlignment(Qt::AlignCenter);
    // The headings follow the lines when they scroll sideways.
    connect(flexGrid->vista()->horizontalScrollBar(), &QScrollBar::valueChanged, intestazioni,
            [intestazioni, prima = 0](int valore) mutable {
                // prima keeps the previous scroll value, so each move shifts the headings only by
                // the difference. From 0 to 40 they move 40 pixels left; from 40 back to 10 they
                // move 30 pixels right.
                intestazioni->scroll(prima - valore, 0);
                prima = valore;
            });
    m_pila->addWidget(flexGrid);
    m_pila->addWidget(lbElaborazione);
    layout->addWidget(m_pila, 1);

    auto* frameUltima = new QGroupBox(QStringLiteral("Ultima Estrazione"), this);
    frameUltima->setObjectName(QStringLiteral("frameUltimaEstrazione"));
    auto* ultima = new QHBoxLayout(frameUltima);
    lbLast = Etichetta("lbLast", QStringLiteral("ultima estrazione"), frameUltima);
    lbLast->setProperty(PROPRIETA_VALORE, true);
    lbLast->setFont(fisso);
    // A line longer than the window wraps rather than widen the window off the screen.
    lbLast->setWordWrap(true);
    // With an Ignored horizontal policy the label's text width does not push up the window's
    // minimum width.
    lbLast->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ultima->addWidget(lbLast, 1);
    layout->addWidget(frameUltima);

    auto* basso = new QHBoxLayout;
    basso->addWidget(Etichetta("lblTotEstrazioni", QStringLiteral(" Estrazioni Totali"), this));
    lbTotale = Etichetta("lbTotale", QString(), this);
    lbTotale->setProperty(PROPRIETA_VALORE, true);
    basso->addWidget(lbTotale);
    basso->addStretch(1);
    layout->addLayout(basso);
}

void frmUpdate::mostraGriglia(bool siNo)
{
    // true shows the grid, false shows the busy label.
    m_pila->setCurrentWidget(siNo ? static_cast<QWidget*>(flexGrid) : static_cast<QWidget*>(lbElaborazione));
}

// While an archive is loaded or updated: the options and the update button
// off, the wait cursor, and the busy label in place of the list.
void frmUpdate::occupa(bool siNo)
{
    cmdUpdate->setEnabled(!siNo);
    frameTipoArchivio->setEnabled(!siNo);
    m_occupato = siNo;
    // Qt keeps override cursors on a stack, so every occupa(true) must be matched by an
    // occupa(false).
    if (siNo)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    mostraGriglia(!siNo);
}

// ---------------------------------------------------------------- listing

void frmUpdate::PopolaListView()
{
    // This cursor is pushed and popped inside this method, so it stays balanced even when the
    // caller has already set one through occupa.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mostraGriglia(false);
    // m_elenco.righe holds the text of each row and m_elenco.record the Archivio position of each
    // row.
    m_elenco = ElencaArchivio(Archivio);
    DatiGriglia& d = flexGrid->dati();
    const int righe = static_cast<int>(m_elenco.righe.size());
    // The grid has a single column; each row is one preformatted line in the fixed font.
    d.imposta(righe, 1, 0);
    for (int r = 0; r < righe; ++r)
        d.impostaTesto(r, 0, m_elenco.righe[r]);
    flexGrid->aggiorna();

    // An empty archive leaves the grid shown but disabled, so no row can be chosen.
    if (Archivio.vuoto()) {
        flexGrid->setEnabled(false);
        lbElaborazione->clear();
    } else {
        lbElaborazione->setText(testoElaborazione());
        flexGrid->setEnabled(true);
    }
    mostraGriglia(true);
    QApplication::restoreOverrideCursor();
    // The grid is sized after it has become the current page again.
    flexGrid->AutoSizeGrid();

    if (righe == 0) {
        lbLast->clear();
        lbTotale->setText(QStringLiteral("0"));
    } else {
        // Row 0, the first line of the listing, is also the one copied into the last-draw box.
        flexGrid->impostaRigaCorrente(0);
        lbLast->setText(m_elenco.righe.front());
        lbTotale->setText(QString::number(righe));
    }
}

// ---------------------------------------------------------------- options and update

void frmUpdate::OptArchivio_Click(int k)
{
    // Out-of-range indexes are ignored, and so is a click while a load or update is running.
    if (k < 0 || k > 2 || m_occupato)
        return;
    occupa(true);
    EvidenziaOpzione(OptArchivio, k);
    OptArchivio[k]->setChecked(true);
    // Repaint and event processing show the highlighted option and the busy page before the
    // blocking load starts.
    repaint();
    QCoreApplication::processEvents();

    // TipoArchivio is set before the load, so cmdUpdate_Click later refreshes this same archive.
    TipoArchivio = k;
    MessaggiFinestra m(this);
    Archivio = LoadArchivioDAT(FileDiArchivio(k), m);
    PopolaListView();
    // Other windows are told after Archivio and the listing have been replaced.
    AgganciArchivio::AggiornaFinestre();

    occupa(false);
}

QString frmUpdate::scegliFileManuale()
{
    // When the hook is set it decides alone and no dialog opens.
    if (sceltaFileManuale)
        return sceltaFileManuale();
    DialogoFile d;
    d.Owner = this;
    d.Filter = QString::fromLatin1(FILTRO_ARCHIVIO_MANUALE);
    d.FilterIndex = 1;
    d.FileMustExist = true;
    d.InitDir = GetSpecialFolder(CARTELLA_DESKTOP);
    cCommonDialog dialogo;
    // A cancelled dialog gives an empty string.
    return dialogo.VBGetOpenFileName(d) ? d.FileName : QString();
}

void frmUpdate::cmdUpdate_Click()
{
    if (m_occupato)
        return;
    // The options stay off too: a switch in the middle would list one
    // archive while the other is being rewritten.
    occupa(true);

    // The archive type is read once, so the load below uses the same type as the update.
    const int tipo = TipoArchivio;
    MessaggiFinestra m(this);
    EsitoArchivio esito;
    switch (tipo) {
    case ARCHIVIO_SERALE: esito = DownloadArchivio(m); break;
    case ARCHIVIO_5MIN: esito = DownloadArchivio5min(-120, m); break;
    default: {
        // The wait cursor is lifted while the file dialog is open and then pushed again, so
        // occupa(false) still finds one cursor to pop.
        QApplication::restoreOverrideCursor();
        const QString scelto = scegliFileManuale();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // A cancelled choice reaches the import as an empty path.
        esito = ImportaArchivioManuale(scelto, m);
        break;
    }
    }

    if (esito.stato == EsitoArchivio::Errore) {
        // Archivio keeps the archive loaded before; the conversion has left the file as it was.
        Domande::Messaggio(this,
                           QStringLiteral("Error %1 (%2) in procedure cmdUpdate_Click of Form frmUpdate")
                               .arg(esito.numeroErrore)
                               .arg(esito.errore),
                           Applicazione::titolo());
    } else {
        // The archive is reloaded from its file only after a successful update, so the listing
        // reflects the rewritten file.
        Archivio = LoadArchivioDAT(FileDiArchivio(tipo), m);
        PopolaListView();
        // The date lists before the statistics, as after an option click,
        // so the statistics never read the old lists.
        AgganciArchivio::AggiornaFinestre();
    }

    // Repaint and event processing run after the controls are re-enabled, so the grid is drawn
    // before control returns.
    occupa(false);
    repaint();
    QCoreApplication::processEvents();
}

void frmUpdate::cmdStatistiche_Click()
{
    // The statistics window is reached through callbacks; an empty mostra means there is nothing
    // to show.
    FinestraArchivio& s = AgganciArchivio::statistiche();
    if (!s.mostra)
        return;
    // The draw list is filled first when it has not been loaded yet, or when there is no way to
    // ask.
    if (!(s.caricata && s.caricata()) && s.populateCmbEstrazioni)
        s.populateCmbEstrazioni();
    s.mostra();
}

// ---------------------------------------------------------------- a draw from a row

void frmUpdate::RigaScelta(int riga)
{
    // Row clicks are ignored while the window is busy, because m_elenco may be about to change.
    if (m_occupato || riga < 0 || riga >= static_cast<int>(m_elenco.record.size()))
        return;
    const int indice = m_elenco.record[static_cast<size_t>(riga)];
    // Archivio positions start at 1, so a record must lie between 1 and conta().
    if (indice < 1 || indice > Archivio.conta())
        return;
    const Estrazione e = Archivio[indice];
    if (Sistema.NumeroColonne < 1)
        PronosticoDaRiga(e);
    else
        SpoglioDaRiga(e);
}

static QString testoEstrazione(const Estrazione& e, const char* idFinale)
{
    return GetText(QStringLiteral("0050")) + QStringLiteral(" \r\n") + ArrayToString(e.Numeri.data() + 1, 20, 1)
           + QStringLiteral("\r\n") + e.testoData() + u' ' + GetText(QString::fromLatin1(idFinale));
}

void frmUpdate::PronosticoDaRiga(const Estrazione& e)
{
    AgganciArchivio::PronosticoDaEstrazione(e);
    Domande::Messaggio(this, testoEstrazione(e, "0051"), Applicazione::titolo(),
                       Domande::Icona::Informazione);
}

void frmUpdate::SpoglioDaRiga(const Estrazione& e)
{
    // The numbers sit at indexes 1 to 20, and the same indexes are used in EstrazioneSpoglio.
    for (size_t j = 1; j <= 20; ++j)
        EstrazioneSpoglio[j] = e.Numeri[j];
    NumeroOro = e.Oro;
    DoppioOro = e.DoppioOro;
    // The confirmation appears only when the check window accepts the draw.
    if (frmSpoglio::Carica()->init())
        Domande::Messaggio(this, testoEstrazione(e, "0052"), Applicazione::titolo(), Domande::Icona::Informazione);
}

// ---------------------------------------------------------------- showing and closing

void frmUpdate::showEvent(QShowEvent* evento)
{
    // Checked on every show, because the statistics window may register its callbacks after this
    // window was built.
    cmdStatistiche->setEnabled(bool(AgganciArchivio::statistiche().mostra));
    QWidget::showEvent(evento);
}

void frmUpdate::closeEvent(QCloseEvent* evento)
{
    // The window refuses to close while a load or update is running.
    if (m_occupato) {
        Domande::Messaggio(this, GetText(QStringLiteral("0029")) + QStringLiteral("..."), Applicazione::titolo(),
                           Domande::Icona::Informazione);
        evento->ignore();
        return;
    }
    // Only at program end does a close go through, and WA_DeleteOnClose then deletes the window.
    if (InChiusura) {
        QWidget::closeEvent(evento);
        return;
    }
    // Otherwise the window is only hidden, so Archivio and the listing stay loaded for the next
    // Mostra.
    hide();
    evento->ignore();
}
