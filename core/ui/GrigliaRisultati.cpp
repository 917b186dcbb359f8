/*
 * Shows the table held in m_dati through two stacked views, each with its own ModelloGriglia that
 * maps view rows to logical rows of the same data. The upper view's header shows row 0 and its
 * rows show the other fixed rows; the lower view scrolls the rest. Column widths flow from the
 * upper header to the lower view, and the lower view's horizontal scrolling is copied to the upper
 * one by allineaScorrimento. The row lists are rebuilt from m_dati by aggiorna and RimuoviFiltri,
 * and narrowed by ApplicaFiltri from filter combos that CreaFiltri places over the upper header.
 * AutoSizeGrid fits column widths and remembers each column's widest text for sizing the combos;
 * copy and Enter reach the grid through eventFilter.
 */
#include "GrigliaRisultati.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRawFont>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>
#include <memory>

#include "Applicazione.h"
#include "Domande.h"
#include "GlifiLiberi.h"

// ---------------------------------------------------------------- model

ModelloGriglia::ModelloGriglia(const DatiGriglia& dati, QObject* padre) : QAbstractTableModel(padre), m_dati(dati)
{
    // Only the bold attribute is set, so once merged with the view's font the family and size stay
    // the view's; AutoSizeGrid resolves it the same way when measuring.
    m_grassetto.setBold(true);
}

void ModelloGriglia::impostaRighe(std::vector<int> righe)
{
    // A reset because the whole row list changes; the view drops its selection and current index.
    beginResetModel();
    m_righe = std::move(righe);
    endResetModel();
}

int ModelloGriglia::rigaLogica(int rigaVista) const
{
    if (rigaVista < 0 || rigaVista >= static_cast<int>(m_righe.size()))
        return -1;
    // Maps a view row to its logical row in m_dati, -1 outside the list.
    return m_righe[static_cast<size_t>(rigaVista)];
}

int ModelloGriglia::rigaVista(int rigaLogica) const
{
    // The binary search needs m_righe ascending; a logical row not shown, because it is fixed or
    // filtered out, gives -1.
    const auto it = std::lower_bound(m_righe.begin(), m_righe.end(), rigaLogica);
    return it != m_righe.end() && *it == rigaLogica ? static_cast<int>(it - m_righe.begin()) : -1;
}

int ModelloGriglia::rowCount(const QModelIndex& padre) const
{
    // A flat table: a valid parent has no rows or columns.
    return padre.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int ModelloGriglia::columnCount(const QModelIndex& padre) const
{
    return padre.isValid() ? 0 : m_dati.colonne();
}

static QVariant colore(uint32_t c)
{
    // A style value of 0 means no colour of its own, so the view's default colour paints.
    return c == 0 ? QVariant() : QVariant(QColor::fromRgb(c));
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const
{
    // Indices beyond the current row list or column count return nothing.
    if (!indice.isValid() || indice.row() >= rowCount() || indice.column() >= m_dati.colonne())
        return {};
    // Every role reads the logical row, so texts and styles follow the data row when filtering
    // hides rows above it.
    const int r = m_righe[static_cast<size_t>(indice.row())];
    switch (ruolo) {
    case Qt::DisplayRole:
        return m_dati.testo(r, indice.column());
    case Qt::BackgroundRole:
        return m_dati.haStili() ? colore(m_dati.stile(r, indice.column()).sfondo) : QVariant();
    case Qt::ForegroundRole:
        return m_dati.haStili() ? colore(m_dati.stile(r, indice.column()).testo) : QVariant();
    case Qt::FontRole:
        // Only bold cells return a font; the others use the view's.
        return grassetto(r, indice.column()) ? QVariant(m_grassetto) : QVariant();
    default:
        return {};
    }
}

bool ModelloGriglia::grassetto(int rigaLogica, int colonna) const
{
    return m_dati.haStili() && m_dati.stile(rigaLogica, colonna).grassetto;
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation o, int ruolo) const
{
    // Only the model with the header turned on shows one, and only when the data has a row 0 to
    // take it from.
    if (o != Qt::Horizontal || !m_intestazione || m_dati.righe() == 0 || sezione >= m_dati.colonne())
        return {};
    if (ruolo == Qt::DisplayRole)
        return m_dati.testo(0, sezione);
    return {};
}

// ---------------------------------------------------------------- widget

static void preparaVista(QTableView* v)
{
    // The vertical header is hidden, yet its fixed section size sets every row's height: a
    // 16-pixel font gives 22-pixel rows, and sistemaFisse multiplies that size to size the upper
    // view.
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(v->fontMetrics().height() + 6);
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    v->horizontalHeader()->setHighlightSections(false);
    v->setWordWrap(false);
    // Texts are clipped, not shortened with an ellipsis.
    v->setTextElideMode(Qt::ElideNone);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

GrigliaRisultati::GrigliaRisultati(QWidget* padre) : QWidget(padre)
{
    // Both models read the same m_dati; only the upper one shows row 0 as its header.
    m_modelloFisse = new ModelloGriglia(m_dati, this);
    m_modelloFisse->impostaIntestazione(true);
    m_modello = new ModelloGriglia(m_dati, this);

    m_vistaFisse = new QTableView(this);
    m_vistaFisse->setObjectName(QStringLiteral("flexGridFisse"));
    preparaVista(m_vistaFisse);
    m_vistaFisse->setModel(m_modelloFisse);
    // The upper view takes no selection, focus or scroll bars of its own; its scrolling is driven
    // by allineaScorrimento.
    m_vistaFisse->setSelectionMode(QAbstractItemView::NoSelection);
    m_vistaFisse->setFocusPolicy(Qt::NoFocus);
    m_vistaFisse->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vistaFisse->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vistaFisse->setFrameShape(QFrame::NoFrame);

    m_vista = new QTableView(this);
    m_vista->setObjectName(QStringLiteral("flexGrid"));
    preparaVista(m_vista);
    // The lower view's header is hidden; its widths are copied from the upper header.
    m_vista->horizontalHeader()->hide();
    m_vista->setModel(m_modello);
    m_vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vista->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_vista->setFrameShape(QFrame::NoFrame);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_vistaFisse);
    // The lower view takes the remaining height; the upper one gets a fixed height in
    // sistemaFisse.
    layout->addWidget(m_vista, 1);

    // The column widths are set on the header the user drags; the scrolling
    // rows follow it.
    connect(m_vistaFisse->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c, int, int w) {
        // Widths already equal are skipped, so a width copied from here does not resize the
        // section again.
        if (m_vista->horizontalHeader()->sectionSize(c) != w)
            m_vista->horizontalHeader()->resizeSection(c, w);
        PosizionaFiltri();
    });
    // Any change of the lower view's horizontal position or range, or of its vertical range that
    // can show or hide its scroll bar, realigns the upper view.
    connect(m_vista->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int) { allineaScorrimento(); });
    connect(m_vista->horizontalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int) { allineaScorrimento(); });
    connect(m_vista->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int) { allineaScorrimento(); });
    connect(m_vista, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        // A double-click is reported as the logical row, never the view row.
        const int r = m_modello->rigaLogica(i.row());
        if (r >= 0)
            emit rigaAttivata(r);
    });
    // The lower view is watched for keys and resizes; the two viewports only for resizes, which
    // call allineaScorrimento.
    m_vista->installEventFilter(this);
    m_vistaFisse->horizontalHeader()->viewport()->installEventFilter(this);
    m_vista->viewport()->installEventFilter(this);

    // The widget starts with placeholder data, a "-" in cell (0, 0), and row lists already built.
    InizializzaGriglia();
}

void GrigliaRisultati::aggiorna()
{
    // Filters are turned off first: their combos list the old data's texts and their columns were
    // widened for them.
    if (m_filtriAttivi)
        setFiltriAttivi(false);
    // The widest texts measured belong to the old data; until AutoSizeGrid runs again CreaFiltri
    // measures the combo items itself.
    m_testoPiuLargo.clear();
    std::vector<int> fisse, righe;
    // Fixed rows start from 1 because row 0 is the header: with three fixed rows the upper view
    // shows rows 1 and 2 and the lower view starts at row 3.
    for (int r = 1; r < m_dati.fisse(); ++r)
        fisse.push_back(r);
    righe.reserve(static_cast<size_t>(qMax(0, m_dati.righe() - m_dati.fisse())));
    for (int r = m_dati.fisse(); r < m_dati.righe(); ++r)
        righe.push_back(r);
    m_modelloFisse->impostaRighe(std::move(fisse));
    m_modello->impostaRighe(std::move(righe));
    sistemaFisse();
}

void GrigliaRisultati::sistemaFisse()
{
    // Without fixed rows there is no header row either, so the upper view is hidden.
    if (m_dati.fisse() == 0) {
        m_vistaFisse->hide();
        return;
    }
    // With filters on, the header grows to a combo's height so the combos are not cut.
    int altezza = m_vistaFisse->horizontalHeader()->sizeHint().height();
    if (m_filtriAttivi && !m_cmbFilter.empty())
        altezza = qMax(altezza, m_cmbFilter.front()->sizeHint().height());
    m_vistaFisse->horizontalHeader()->setFixedHeight(altezza);
    // The upper view is the header plus its rows: a 24-pixel header and two 22-pixel rows give 68.
    altezza += m_vistaFisse->verticalHeader()->defaultSectionSize() * m_modelloFisse->rowCount();
    m_vistaFisse->setFixedHeight(altezza);
    m_vistaFisse->show();
    // The lower view takes each width from the upper header, the one the user drags.
    for (int c = 0; c < m_dati.colonne(); ++c)
        m_vista->horizontalHeader()->resizeSection(c, m_vistaFisse->horizontalHeader()->sectionSize(c));
    allineaScorrimento();
}

void GrigliaRisultati::allineaScorrimento()
{
    // Guards against re-entry, since adjusting the upper view here can resize watched viewports
    // and come back through eventFilter.
    if (m_sincronia)
        return;
    m_sincronia = true;
    // The fixed rows stop where the scrolling rows' scroll bar begins, so
    // both scroll over the same width.
    const QScrollBar* vert = m_vista->verticalScrollBar();
    // The vertical bar counts when shown, or when its range already says it will be, before the
    // view first appears.
    const int destra = vert->isVisible() || vert->maximum() > 0 ? m_vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    m_vistaFisse->setContentsMargins(0, 0, destra, 0);
    // The upper bar gets the lower bar's range and value, so both views show the same columns.
    m_vistaFisse->horizontalScrollBar()->setRange(m_vista->horizontalScrollBar()->minimum(),
                                                  m_vista->horizontalScrollBar()->maximum());
    m_vistaFisse->horizontalScrollBar()->setValue(m_vista->horizontalScrollBar()->value());
    m_sincronia = false;
    // Called after the guard is cleared, since the combos follow the header's new position.
    PosizionaFiltri();
}

void GrigliaRisultati::InizializzaGriglia()
{
    m_dati.imposta(2, 1, 1);
    m_dati.impostaTesto(0, 0, QStringLiteral("-"));
    aggiorna();
}

// The free characters of a font, read from its tables once: reading them
// takes far longer than fitting a small grid. A raw font stands for its font
// engine, one face at one size, and holding it keeps that engine alive, so an
// equal raw font met later is the same face.
static std::shared_ptr<const std::vector<bool>> caratteriLiberi(const QRawFont& grezzo)
{
    struct Letto {
        QRawFont font;
        std::shared_ptr<const std::vector<bool>> liberi;
    };
    // Kept in order of use, most recent last, at most TENUTI entries.
    static std::vector<Letto> letti;   // the last used at the end
    constexpr size_t TENUTI = 8;
    for (auto it = letti.begin(); it != letti.end(); ++it)
        if (it->font == grezzo) {
            // A hit moves to the end, keeping the others' order.
            std::rotate(it, it + 1, letti.end());
            return letti.back().liberi;
        }
    // Computed once for a face not yet held, from its tables and glyph lookup.
    auto liberi = std::make_shared<const std::vector<bool>>(
        CaratteriLiberi([&](const char* tag) { return grezzo.fontTable(tag); },
                        [&](const QString& t) { return grezzo.glyphIndexesForString(t); }));
    // the engines go before the application's fonts do
    if (letti.empty())
        qAddPostRoutine([] { letti.clear(); });
    // When full, the least recently used entry at the front is dropped.
    if (letti.size() == TENUTI)
        letti.erase(letti.begin());
    letti.push_back({grezzo, liberi});
    return liberi;
}

// How texts are measured in a font.
static MisureCarattere misureDi(const QFont& font)
{
    const QFontMetrics fm(font);
    const QFontMetricsF fmf(fm);
    // A character advances within a text as it does alone (on whole pixels
    // or not, as the font places glyphs) only when no rule of the font can
    // reshape it: kerning ("-J"), ligatures and contextual forms make a text
    // wider or narrower than the sum of its characters. Any other character
    // has no bound and the texts holding it are measured; so are all texts
    // when the font spaces or recases them.
    const QRawFont grezzo = QRawFont::fromFont(font);
    const QFont normale;
    std::shared_ptr<const std::vector<bool>> liberi;
    // The characters are read only for a valid raw font with no recasing, no extra word spacing
    // and the default letter spacing; otherwise liberi stays empty and every character is
    // unbounded.
    if (grezzo.isValid() && font.capitalization() == QFont::MixedCase && font.wordSpacing() == 0
        && font.letterSpacingType() == normale.letterSpacingType() && font.letterSpacing() == normale.letterSpacing())
        liberi = caratteriLiberi(grezzo);
    // The first measure gives whole-pixel widths of a text; the second a character's own
    // fractional advance.
    return {[fm](const QString& t) { return fm.horizontalAdvance(t); },
            [fmf, liberi](char16_t c) {
                // A character code beyond the table's size counts as not free.
                return liberi && c < liberi->size() && (*liberi)[c] ? fmf.horizontalAdvance(QString(QChar(c)))
                                                                    : std::numeric_limits<double>::infinity();
            }};
}

int GrigliaRisultati::AutoSizeGrid()
{
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    // The margin and reserve scale with the screen's logical dpi: at 96 dpi they are 15 and 20
    // pixels, at 144 dpi 23 and 30.
    const int margine = qRound(230.0 * dpi / 1440.0);
    const int riserva = qRound(300.0 * dpi / 1440.0);
    // Index 0 is the plain font of the lower view, used for every plain cell.
    std::vector<MisureCarattere> caratteri{misureDi(m_vista->font())};
    // A cell drawn bold is measured in the bold font of the view that shows
    // its row; the header row is drawn plain.
    std::function<size_t(int, int)> carattere;
    if (m_dati.haStili()) {
        const QFont scorrevoli = m_modello->carattereGrassetto().resolve(m_vista->font());
        const QFont fisse = m_modelloFisse->carattereGrassetto().resolve(m_vistaFisse->font());
        caratteri.push_back(misureDi(scorrevoli));
        // When the bold fonts of both views are equal there are two entries and grassettoFisse is
        // 1; otherwise a third is added and it is 2.
        if (fisse != scorrevoli)
            caratteri.push_back(misureDi(fisse));
        const size_t grassettoFisse = caratteri.size() - 1;
        carattere = [this, grassettoFisse](int r, int c) -> size_t {
            // Plain cells and the header row give 0; bold cells in fixed rows give grassettoFisse,
            // in scrolling rows 1.
            if (!m_modello->grassetto(r, c) || (r == 0 && m_dati.fisse() > 0))
                return 0;
            return r < m_dati.fisse() ? grassettoFisse : 1;
        };
    }
    const LarghezzeGriglia l = AdattaLarghezze(m_dati, caratteri, carattere, margine, riserva);
    m_testoPiuLargo.clear();
    // Qt keeps a section at least as wide as its font's widest character
    // and two margins; a fitted column may be narrower (an empty one is the
    // margin alone).
    for (QHeaderView* h : {m_vistaFisse->horizontalHeader(), m_vista->horizontalHeader()})
        h->setMinimumSectionSize(qMin(h->minimumSectionSize(), margine));
    for (int c = 0; c < static_cast<int>(l.colonne.size()); ++c) {
        m_vistaFisse->horizontalHeader()->resizeSection(c, l.colonne[static_cast<size_t>(c)]);
        m_vista->horizontalHeader()->resizeSection(c, l.colonne[static_cast<size_t>(c)]);
        // The widest text is the column width less the margin: a 95-pixel column with a 15-pixel
        // margin remembers 80.
        m_testoPiuLargo.push_back(l.colonne[static_cast<size_t>(c)] - margine);
    }
    // Returns the total width reported by AdattaLarghezze.
    return l.totale;
}

bool GrigliaRisultati::MSHFlexGridTocsv(const QString& percorso)
{
    // The wait cursor is restored before any message box, so the box does not show it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString errore;
    const bool ok = ScriviCsvGriglia(m_dati, percorso, &errore);
    QApplication::restoreOverrideCursor();
    if (!ok)
        Domande::Messaggio(this,
                           QStringLiteral("Error 75 (") + errore
                               + QStringLiteral(") in procedure MSHFlexGridTocsv of Module Corpo"),
                           Applicazione::titolo());
    return ok;
}

void GrigliaRisultati::CopyMSHFlexGridToClipBoard()
{
    const QItemSelection selezione = m_vista->selectionModel()->selection();
    int alto = -1, basso = -1, sinistra = -1, destra = -1;
    // The copied block is the bounding box of all selected ranges, in view rows and columns.
    for (const QItemSelectionRange& s : selezione) {
        alto = alto < 0 ? s.top() : qMin(alto, s.top());
        basso = qMax(basso, s.bottom());
        sinistra = sinistra < 0 ? s.left() : qMin(sinistra, s.left());
        destra = qMax(destra, s.right());
    }
    // With nothing selected the current cell alone is copied; with no current cell nothing is.
    if (alto < 0) {
        const QModelIndex corrente = m_vista->currentIndex();
        if (!corrente.isValid())
            return;
        alto = basso = corrente.row();
        sinistra = destra = corrente.column();
    }
    // View rows become logical rows before the text is built from m_dati.
    const int primo = m_modello->rigaLogica(alto), ultimo = m_modello->rigaLogica(basso);
    if (primo < 0 || ultimo < 0)
        return;
    QGuiApplication::clipboard()->setText(TestoAppunti(m_dati, primo, sinistra, ultimo, destra));
}

// ---------------------------------------------------------------- filters

void GrigliaRisultati::setFiltriAttivi(bool attivi)
{
    // Setting the state it already has does nothing and emits nothing.
    if (attivi == m_filtriAttivi)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (m_filtriAttivi) {
        RimuoviFiltri();
        m_filtriAttivi = false;
    } else {
        // The flag is set before CreaFiltri because sistemaFisse and PosizionaFiltri inside it
        // test it; when turning off it is cleared only after RimuoviFiltri, whose sistemaFisse
        // finds no combos left.
        m_filtriAttivi = true;
        CreaFiltri();
    }
    QApplication::restoreOverrideCursor();
    if (m_chkFiltri && m_chkFiltri->isChecked() != m_filtriAttivi) {
        // Blocked so updating the box does not send toggled back into this method.
        const QSignalBlocker blocco(m_chkFiltri);
        m_chkFiltri->setChecked(m_filtriAttivi);
    }
    // Emitted once for each real change, whichever side started it.
    emit filtriCambiati(m_filtriAttivi);
}

QCheckBox* GrigliaRisultati::creaChkFiltri(QWidget* padre)
{
    // Created on the first call only; later calls return the same box and ignore padre.
    if (!m_chkFiltri) {
        m_chkFiltri = new QCheckBox(QStringLiteral("&Filtri"), padre);
        m_chkFiltri->setObjectName(QStringLiteral("chkFiltri"));
        m_chkFiltri->setChecked(m_filtriAttivi);
        connect(m_chkFiltri, &QCheckBox::toggled, this, &GrigliaRisultati::setFiltriAttivi);
    }
    return m_chkFiltri;
}

QComboBox* GrigliaRisultati::cmbFilter(int colonna) const
{
    // nullptr for a column out of range, and for every column while filters are off.
    return colonna >= 0 && colonna < static_cast<int>(m_cmbFilter.size()) ? m_cmbFilter[static_cast<size_t>(colonna)]
                                                                          : nullptr;
}

QStringList GrigliaRisultati::filtri() const
{
    // One text per column in column order; empty while filters are off.
    QStringList f;
    for (const QComboBox* c : m_cmbFilter)
        f.append(c->currentText());
    return f;
}

// The width a filter combo needs to show its longest item whole, arrow and
// frame included. The widest text of the column, when the fitting has just
// measured it in the same font, spares measuring every item again: on a
// large grid that takes as long as the fitting itself.
static int larghezzaCombo(const QComboBox* cmb, const QStringList& voci, int testoMisurato)
{
    const QFontMetrics fm = cmb->fontMetrics();
    int testo = 0;
    if (testoMisurato >= 0) {
        // The widest measured text, but never narrower than the FILTRO_TUTTI item each combo
        // starts with.
        testo = qMax(testoMisurato, fm.horizontalAdvance(FILTRO_TUTTI.toString()));
    } else {
        const int carattere = fm.maxWidth();
        for (const QString& v : voci)
            if (carattere <= 0 || v.size() * carattere > testo)   // else no wider than the widest so far
                testo = qMax(testo, fm.horizontalAdvance(v));
    }
    QStyleOptionComboBox opt;
    opt.initFrom(cmb);
    opt.editable = cmb->isEditable();
    opt.frame = cmb->hasFrame();
    // The text height, at least 14 pixels, plus 2, is what the style pads into a combo.
    const QSize contenuto(testo, qMax(fm.height(), 14) + 2);
    // The style adds the arrow, frame and margins to the text width.
    return cmb->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, contenuto, cmb).width();
}

void GrigliaRisultati::CreaFiltri()
{
    // While items are added and the first one chosen, index changes must not apply filters.
    m_riempimento = true;
    QWidget* sopra = m_vistaFisse->horizontalHeader()->viewport();
    std::vector<QStringList> voci;
    voci.reserve(static_cast<size_t>(m_dati.colonne()));
    for (int c = 0; c < m_dati.colonne(); ++c) {
        // Children of the header's viewport, so their geometry is in section coordinates and they
        // sit over the header.
        auto* cmb = new QComboBox(sopra);
        cmb->setObjectName(QStringLiteral("cmbFilter%1").arg(c));
        cmb->hide();
        voci.push_back(TestiDistinti(m_dati, c));
        // Each combo's first item, FILTRO_TUTTI, is the one selected at creation.
        voci.back().prepend(FILTRO_TUTTI.toString());
        cmb->addItems(voci.back());
        cmb->setCurrentIndex(0);
        connect(cmb, &QComboBox::currentIndexChanged, this, [this](int) {
            if (!m_riempimento)
                ApplicaFiltri();
        });
        m_cmbFilter.push_back(cmb);
    }
    m_riempimento = false;
    // A column fitted to its texts leaves no room for the combo's arrow and
    // the combo would clip its items: such a column widens while the filters
    // are shown.
    QHeaderView* h = m_vistaFisse->horizontalHeader();
    m_larghezzeSenzaFiltri.clear();
    for (int c = 0; c < static_cast<int>(m_cmbFilter.size()); ++c) {
        const int prima = h->sectionSize(c);
        QComboBox* cmb = m_cmbFilter[static_cast<size_t>(c)];
        const bool misurato =
            c < static_cast<int>(m_testoPiuLargo.size()) && cmb->fontMetrics() == m_vista->fontMetrics();
        const int serve = larghezzaCombo(cmb, voci[static_cast<size_t>(c)],
                                         misurato ? m_testoPiuLargo[static_cast<size_t>(c)] : -1);
        if (serve > prima)
            h->resizeSection(c, serve);
        // Each column keeps its width before and after widening, for RimuoviFiltri.
        m_larghezzeSenzaFiltri.push_back({prima, h->sectionSize(c)});
    }
    // sistemaFisse grows the header to the combos' height and copies the widened columns to the
    // lower view.
    sistemaFisse();
    PosizionaFiltri();
}

void GrigliaRisultati::PosizionaFiltri()
{
    if (!m_filtriAttivi || m_cmbFilter.empty())
        return;
    const QHeaderView* h = m_vistaFisse->horizontalHeader();
    // Columns are tested against the header viewport's width, the visible part.
    const int larghezza = h->viewport()->width();
    for (int c = 0; c < static_cast<int>(m_cmbFilter.size()); ++c) {
        QComboBox* cmb = m_cmbFilter[static_cast<size_t>(c)];
        const int x = h->sectionViewportPosition(c);
        const int w = h->sectionSize(c);
        // Each combo covers its section over the whole header height.
        cmb->setGeometry(x, 0, w, h->height());
        // Only a combo whose column is wholly in view is shown, so it never
        // sits over a neighbouring column.
        const bool inVista = !h->isSectionHidden(c) && w > 0 && x >= 0 && x + w <= larghezza;
        cmb->setVisible(inVista);
        if (inVista)
            cmb->raise();
    }
}

void GrigliaRisultati::ApplicaFiltri()
{
    // The filter texts are passed in column order; fixed rows are dropped because the upper view
    // already shows them, and the order is kept for rigaVista's search.
    const std::vector<int> visibili = RigheVisibili(m_dati, filtri());
    std::vector<int> righe;
    righe.reserve(visibili.size());
    for (int r : visibili)
        if (r >= m_dati.fisse())
            righe.push_back(r);
    m_modello->impostaRighe(std::move(righe));
}

void GrigliaRisultati::RimuoviFiltri()
{
    for (auto it = m_cmbFilter.rbegin(); it != m_cmbFilter.rend(); ++it)
        delete *it;
    // The list is emptied before any width is restored, so PosizionaFiltri, called on each section
    // resize while the flag is still set, returns without touching deleted combos.
    m_cmbFilter.clear();
    // Columns widened for the combos get their width back, unless the user has resized them since.
    QHeaderView* h = m_vistaFisse->horizontalHeader();
    for (int c = 0; c < static_cast<int>(m_larghezzeSenzaFiltri.size()) && c < h->count(); ++c) {
        const auto [prima, allargata] = m_larghezzeSenzaFiltri[static_cast<size_t>(c)];
        // A column widened from 60 to 90 and still at 90 goes back to 60; one the user dragged to
        // 120 keeps 120.
        if (allargata != prima && h->sectionSize(c) == allargata)
            h->resizeSection(c, prima);
    }
    m_larghezzeSenzaFiltri.clear();
    std::vector<int> righe;
    righe.reserve(static_cast<size_t>(qMax(0, m_dati.righe() - m_dati.fisse())));
    // Every non-fixed row is shown again, in order.
    for (int r = m_dati.fisse(); r < m_dati.righe(); ++r)
        righe.push_back(r);
    m_modello->impostaRighe(std::move(righe));
    // The header's minimum height is reset to 0 before sistemaFisse sizes it.
    m_vistaFisse->horizontalHeader()->setMinimumHeight(0);
    sistemaFisse();
}

// ---------------------------------------------------------------- rows and keys

int GrigliaRisultati::rigaCorrente() const
{
    const QModelIndex i = m_vista->currentIndex();
    // The logical row of the current cell, -1 when there is none.
    return i.isValid() ? m_modello->rigaLogica(i.row()) : -1;
}

void GrigliaRisultati::impostaRigaCorrente(int rigaLogica)
{
    // A fixed or filtered-out row has no view row, so the current cell is left unchanged.
    const int r = m_modello->rigaVista(rigaLogica);
    if (r < 0)
        return;
    const QModelIndex i = m_modello->index(r, 0);
    m_vista->setCurrentIndex(i);
    // The row is also scrolled into view.
    m_vista->scrollTo(i);
}

const std::vector<int>& GrigliaRisultati::righeMostrate() const
{
    // The reference is to the model's own list and changes at its next impostaRighe.
    return m_modello->righe();
}

bool GrigliaRisultati::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (oggetto == m_vista && evento->type() == QEvent::KeyPress) {
        auto* tasto = static_cast<QKeyEvent*>(evento);
        // Copy follows the platform's shortcut and copies through CopyMSHFlexGridToClipBoard
        // instead of the view's default.
        if (tasto->matches(QKeySequence::Copy)) {
            CopyMSHFlexGridToClipBoard();
            return true;
        }
        if (tasto->key() == Qt::Key_Return || tasto->key() == Qt::Key_Enter) {
            const int r = rigaCorrente();
            if (r >= 0)
                emit rigaAttivata(r);
            // Enter is consumed even with no current row, so it never reaches the window.
            return true;
        }
    }
    // A resize of any watched object realigns the upper view, since widths and scroll ranges may
    // have changed.
    if (evento->type() == QEvent::Resize)
        allineaScorrimento();
    // Everything else is left to the default handling.
    return QWidget::eventFilter(oggetto, evento);
}
