/*
 * Adapts the print routines' surface to Qt: either a QPrinter for an installed device, or a
 * QPdfWriter that writes through an atomic save into a file the user picked. A job runs
 * iniziaLavoro, then disegna and nuovaPagina for the pages, then terminaLavoro; annullaLavoro,
 * which the destructor also calls, drops whatever is under way. Measuring and drawing turn
 * millimetres into device units using the device's logical resolution, so layout code deals only
 * in millimetres. Static helpers choose the printer, open the right surface and register a test
 * printer; the remembered printer, the test printer and the PDF folder are file-level state kept
 * for the session.
 */
#include "SuperficieStampa.h"

#include "cCommonDialog.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <algorithm>

#include "SalvataggioAtomico.h"
#include "TaraturaStampa.h"

namespace {

constexpr double MM_PER_POLLICE = 25.4;
// 1200 dots per inch: in the PDF, one millimetre is about 47.2 device units.
constexpr int RISOLUZIONE_PDF = 1200;

QString& stampanteCorrente()
{
    // Holds the last installed printer chosen, so a later choice that is not installed falls back
    // to it before the system default.
    static QString nome;
    return nome;
}

std::optional<SuperficieStampa::StampanteProva> stampanteProva;

// Where the PDF question opens; kept for the session only.
QString& cartellaPdf()
{
    static QString cartella;
    return cartella;
}

}

void SuperficieStampa::impostaStampanteProva(std::optional<StampanteProva> stampante)
{
    stampanteProva = std::move(stampante);
}

QString SuperficieStampa::ScegliStampante(const QString& scelta)
{
    // Example: with {A, B} installed, B the default and A remembered, ScegliStampante("C") returns
    // A; once A is gone it returns B; with no printer at all it returns "", and Apri then asks for
    // a PDF file.
    QStringList installate = QPrinterInfo::availablePrinterNames();
    if (stampanteProva)
        installate.append(stampanteProva->nome);
    // Only an installed choice replaces the remembered one; an empty or unknown choice leaves it
    // unchanged.
    if (installate.contains(scelta))
        stampanteCorrente() = scelta;
    if (installate.contains(stampanteCorrente()))
        return stampanteCorrente();
    const QString predefinita = QPrinterInfo::defaultPrinterName();
    if (installate.contains(predefinita))
        return predefinita;
    return installate.isEmpty() ? QString() : installate.first();
}

SuperficieStampa::SuperficieStampa(const QString& stampante, int16_t intensita)
    : m_stampante(std::make_unique<QPrinter>(QPrinterInfo::printerInfo(stampante), QPrinter::HighResolution))
{
    // the device's own qualities, lowest for "Bassa", a middle one for "Normale"
    QList<int> risoluzioni = m_stampante->supportedResolutions();
    std::sort(risoluzioni.begin(), risoluzioni.end());
    if (!risoluzioni.isEmpty())
        m_stampante->setResolution(intensita == INTENSITA_NORMALE ? risoluzioni.at(risoluzioni.size() / 2)
                                                                  : risoluzioni.first());
    m_stampante->setDocName(QStringLiteral("Schedine"));
    // Qt starts every printer on A4 and keeps it wherever A4 is offered
    const bool prova = stampanteProva && stampanteProva->nome == stampante;
    const QPageSize carta = prova ? stampanteProva->carta : QPrinterInfo::printerInfo(stampante).defaultPageSize();
    // An invalid size leaves the page size Qt started with.
    if (carta.isValid())
        m_stampante->setPageSize(carta);
    // Sending a test printer's jobs to a file lets tests print without a queue.
    if (prova && !stampanteProva->file.isEmpty())
        m_stampante->setOutputFileName(stampanteProva->file);
}

SuperficieStampa::SuperficieStampa(const QString& filePdf)
    : m_file(std::make_unique<SalvataggioAtomico>(filePdf))
    , m_pdf(std::make_unique<QPdfWriter>(m_file.get()))
{
    m_pdf->setResolution(RISOLUZIONE_PDF);
    // Zero margins make the printable area the whole A4 sheet, so page plans measure from the
    // paper's corner.
    m_pdf->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    m_pdf->setCreator(QStringLiteral("10rEriveSolvianta"));
}

SuperficieStampa::~SuperficieStampa()
{
    // Ends the painter before the writer and file are destroyed, and drops an unfinished job from
    // the queue or the temporary file.
    annullaLavoro();
}

QPagedPaintDevice* SuperficieStampa::dispositivo() const
{
    if (m_stampante)
        return m_stampante.get();
    return m_pdf.get();
}

bool SuperficieStampa::iniziaLavoro()
{
    // The writer sends its output into the file, so the file must be open before the painter
    // starts the PDF.
    if (m_file && !m_file->open(QIODevice::WriteOnly)) {
        m_errore = m_file->motivo();
        return false;
    }
    if (!m_painter.begin(dispositivo())) {
        m_errore = QStringLiteral("la stampante non accetta il lavoro");
        return false;
    }
    return true;
}

bool SuperficieStampa::nuovaPagina()
{
    // Outside an active job there is no page to turn; that case is reported as a failure instead
    // of drawing on.
    if (!m_painter.isActive() || !dispositivo()->newPage()) {
        m_errore = QStringLiteral("nuova pagina non riuscita");
        return false;
    }
    return true;
}

bool SuperficieStampa::disegna(const PaginaScheda& pagina)
{
    if (!m_painter.isActive()) {
        m_errore = QStringLiteral("la stampa non è iniziata");
        return false;
    }
    DisegnaPagina(m_painter, *dispositivo(), pagina);
    return true;
}

bool SuperficieStampa::terminaLavoro()
{
    // Ending the painter finishes the document; only then is the temporary file committed over the
    // chosen one, so a failed job never replaces it.
    if (!m_painter.isActive() || !m_painter.end()) {
        m_errore = QStringLiteral("la stampa non è stata chiusa");
        return false;
    }
    if (m_file && !m_file->commit()) {
        m_errore = m_file->motivo();
        return false;
    }
    return true;
}

void SuperficieStampa::annullaLavoro()
{
    // abort runs only while the painter is active, that is, while a job is actually being sent.
    if (m_stampante && m_painter.isActive())
        m_stampante->abort();
    if (m_painter.isActive())
        m_painter.end();
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();   // the file named by the user stays as it was
}

void SuperficieStampa::nomeLavoro(const QString& nome)
{
    if (m_stampante)
        m_stampante->setDocName(nome);
    else
        m_pdf->setTitle(nome);
}

QPageLayout SuperficieStampa::impaginazione() const
{
    if (m_stampante)
        return m_stampante->pageLayout();
    return m_pdf->pageLayout();
}

QSizeF SuperficieStampa::areaStampabileMm() const
{
    return impaginazione().paintRect(QPageLayout::Millimeter).size();
}

QSizeF SuperficieStampa::areaGirataMm() const
{
    QPageLayout girata = impaginazione();
    // Only a copy is turned, so the caller can compare both orientations before giraOrizzontale
    // changes the device.
    girata.setOrientation(QPageLayout::Landscape);
    return girata.paintRect(QPageLayout::Millimeter).size();
}

bool SuperficieStampa::giraOrizzontale()
{
    return dispositivo()->setPageOrientation(QPageLayout::Landscape);
}

QFont SuperficieStampa::Carattere(const CarattereTesto& c)
{
    QFont f(c.nome);
    f.setPointSizeF(c.punti);
    f.setBold(c.grassetto);
    return f;
}

double SuperficieStampa::altezzaRigaMm(const CarattereTesto& carattere) const
{
    QPagedPaintDevice* d = dispositivo();
    // Height in device units over dots per inch gives inches, and times 25.4 gives millimetres:
    // 236 units at 1200 dpi are about 5.0 mm.
    return QFontMetricsF(Carattere(carattere), d).height() / d->logicalDpiY() * MM_PER_POLLICE;
}

double SuperficieStampa::larghezzaTestoMm(const CarattereTesto& carattere, const QString& testo) const
{
    QPagedPaintDevice* d = dispositivo();
    return QFontMetricsF(Carattere(carattere), d).horizontalAdvance(testo) / d->logicalDpiX() * MM_PER_POLLICE;
}

void SuperficieStampa::DisegnaPagina(QPainter& p, QPaintDevice& dispositivo, const PaginaScheda& pagina)
{
    // Device units per millimetre; every plan coordinate is multiplied by these, and the painter's
    // own transform is never touched.
    const double kx = dispositivo.logicalDpiX() / MM_PER_POLLICE;
    const double ky = dispositivo.logicalDpiY() / MM_PER_POLLICE;
    // save and restore keep the pen, brush and font set here from leaking into the caller's
    // painter.
    p.save();
    for (const ImmaginePagina& i : pagina.immagini) {
        QSvgRenderer svg(i.nome);
        // An image that does not load is skipped, and the rest of the page still prints.
        if (svg.isValid())
            svg.render(&p, QRectF(i.mm.x() * kx, i.mm.y() * ky, i.mm.width() * kx, i.mm.height() * ky));
    }
    p.setPen(QPen(Qt::black, 0, Qt::SolidLine));   // cosmetic: one device pixel
    for (const RiquadroPagina& r : pagina.riquadri) {
        p.setBrush(r.pieno ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
        p.drawRect(QRectF(r.mm.x() * kx, r.mm.y() * ky, r.mm.width() * kx, r.mm.height() * ky));
    }
    for (const TestoPagina& t : pagina.testi) {
        const QFont f = Carattere(t.carattere);
        p.setFont(f);
        // the plan gives the top of the line; text is drawn from its baseline
        const double ascent = QFontMetricsF(f, &dispositivo).ascent();
        // Example: at 1200 dpi, a line planned at y = 10 mm has its top at about 472 device units
        // and its baseline one ascent lower.
        p.drawText(QPointF(t.mm.x() * kx, t.mm.y() * ky + ascent), t.testo);
    }
    p.restore();
}

std::unique_ptr<SuperficieStampa> SuperficieStampa::Apri(QWidget* owner, const QString& stampante, int intensita,
                                                         const QString& titoloPdf, const QString& nomePdf)
{
    // A named printer is used as it is; an empty name, which ScegliStampante returns when no
    // printer is installed, falls through to the PDF question.
    if (!stampante.isEmpty())
        return std::make_unique<SuperficieStampa>(stampante, intensita);
    DialogoFile d;
    d.Owner = owner;
    d.DlgTitle = titoloPdf;
    d.Filter = QStringLiteral("File PDF (*.pdf)|*.pdf");
    d.DefaultExt = QStringLiteral("pdf");
    d.FileName = nomePdf;
    d.FileMustExist = false;
    d.InitDir = cartellaPdf().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                        : cartellaPdf();
    if (!cCommonDialog().VBGetSaveFileName(d))
        return nullptr;
    // The folder is remembered only after a confirmed choice, so a cancelled dialog keeps the
    // previous one.
    cartellaPdf() = QFileInfo(d.FileName).absolutePath();
    return std::make_unique<SuperficieStampa>(d.FileName);
}
