#include "frmStatistiche.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QValueAxis>
#include <QVBoxLayout>
#include <cmath>

#include "AgganciArchivio.h"
#include "Applicazione.h"
#include "Cartelle.h"
#include "Corpo.h"
#include "Domande.h"
#include "ControlliRisultati.h"
#include "Finestre.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"
#include "Utilita.h"

namespace {

QPointer<frmStatistiche> istanza;
std::function<QDateTime()> s_orologio;

// The bars' colours in turn. The theme's own run out after five and are then
// shaded, the last ones nearly white, so those bars and their legend entries
// vanish on the white chart; every one of these stands out on white.
constexpr QRgb COLORI_BARRE[] = {0x209fdf, 0x99ca53, 0xf6a625, 0x6d5fd5, 0xbf593e,
                                 0x00897b, 0xd81b60, 0x827717, 0x8e24aa, 0x2e7d32};

// The legend at the chart's right edge, in as many columns as its entries
// need at full height; its font shrinks until the columns take at most about
// half the chart (more in a small window), and the plot keeps the rest.
void DisponiLegenda(QChart* grafico)
{
    constexpr qreal BORDO = 6;
    constexpr qreal PUNTI_MINIMI = 6;
    QLegend* legenda = grafico->legend();
    const QRectF area = grafico->rect();
    if (area.width() < 100 || area.height() < 60 || !legenda->layout())
        return;
    const qreal altezza = area.height() - 2 * BORDO;
    const qreal disponibile = std::floor(area.width() * 0.5);
    const auto ingombro = [&](qreal larghezza) {
        legenda->setGeometry(QRectF(area.right() - BORDO - larghezza, area.top() + BORDO, larghezza, altezza));
        legenda->layout()->setGeometry(legenda->contentsRect());
        // every piece counted: a label may stick out of its entry's box
        QRectF tutto;
        QList<QGraphicsItem*> pezzi = legenda->childItems();
        while (!pezzi.isEmpty()) {
            QGraphicsItem* pezzo = pezzi.takeLast();
            pezzi << pezzo->childItems();
            tutto |= legenda->mapRectFromItem(pezzo, pezzo->boundingRect());
        }
        return std::ceil(tutto.right()) + 2;
    };
    // each layout starts again from the theme's size: a larger chart may
    // give back what a smaller one took
    const char* const PUNTI = "puntiTema";
    if (!legenda->property(PUNTI).isValid())
        legenda->setProperty(PUNTI, legenda->font().pointSizeF());
    QFont carattere = legenda->font();
    if (carattere.pointSizeF() != legenda->property(PUNTI).toReal()) {
        carattere.setPointSizeF(legenda->property(PUNTI).toReal());
        legenda->setFont(carattere);
    }
    qreal usata = ingombro(disponibile);
    while (usata > disponibile && carattere.pointSizeF() > PUNTI_MINIMI) {
        carattere.setPointSizeF(std::max(PUNTI_MINIMI, carattere.pointSizeF() - 0.5));
        legenda->setFont(carattere);
        usata = ingombro(disponibile);
    }
    // An entry is cut unless the legend is as wide as its text measured with
    // every blank, though it is drawn with runs of blanks collapsed.
    const QFontMetricsF misura(carattere);
    qreal voce = 0;
    for (QLegendMarker* m : legenda->markers())
        voce = std::max(voce, misura.boundingRect(m->label()).width());
    voce += misura.height() / 2 + 16;
    // at the smallest font a small window gives the legend more of the plot
    const qreal massima = std::max(disponibile, area.width() - 160);
    const qreal larghezza = std::min(std::max(usata, std::ceil(voce)), massima);
    ingombro(larghezza);
    QMargins margini = grafico->margins();
    margini.setRight(int(larghezza + 2 * BORDO));
    grafico->setMargins(margini);
}

}

// ---------------------------------------------------------------- instance

frmStatistiche* frmStatistiche::Istanza()
{
    return istanza.data();
}

frmStatistiche* frmStatistiche::Carica()
{
    if (!istanza)
        istanza = new frmStatistiche();
    return istanza.data();
}

frmStatistiche* frmStatistiche::Mostra()
{
    frmStatistiche* f = Carica();
    MostraInPrimoPiano(f);
    return f;
}

void frmStatistiche::Aggancia()
{
    FinestraArchivio& s = AgganciArchivio::statistiche();
    s.caricata = [] { return Istanza() != nullptr; };
    s.populateCmbEstrazioni = [] { return Carica()->populateCmbEstrazioni(); };
    s.refreshStat = [] {
        if (frmStatistiche* f = Istanza())
            f->refreshStat();
    };
    s.mostra = [] { Mostra(); };
}

void frmStatistiche::impostaOrologio(std::function<QDateTime()> orologio)
{
    s_orologio = std::move(orologio);
}

frmStatistiche::frmStatistiche() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmStatistiche"));
    setWindowTitle(QStringLiteral("Statistiche Archivio Estrazioni"));
    setAttribute(Qt::WA_DeleteOnClose);
    apriDocumento = [](const QString& p) { return ApriDocumento(p); };
    creaControlli();
    resize(900, 600);
    CentraForm(this);
    TranslateForm(this);

    cmdTxt->setVisible(true);
    m_stat = StatisticheEstrazioni();
    lbElaborazione->setText(GetText(QStringLiteral("0029")) + QStringLiteral("\r\n..."));
    populateCmbEstrazioni();
    refreshStat();
}

frmStatistiche::~frmStatistiche() = default;

void frmStatistiche::creaControlli()
{
    auto* layout = new QVBoxLayout(this);

    caselle = CaselleIntervallo::Crea(this);
    auto* alto = new QHBoxLayout;
    alto->addWidget(caselle.lblDAL);
    alto->addWidget(caselle.cmbDal);
    alto->addWidget(caselle.lblConc[0]);
    alto->addWidget(caselle.cmbConcDal);
    alto->addSpacing(16);
    alto->addWidget(caselle.lblAL);
    alto->addWidget(caselle.cmbAl);
    alto->addWidget(caselle.lblConc[1]);
    alto->addWidget(caselle.cmbConcAl);
    alto->addStretch(1);
    cmdRefresh = new QPushButton(this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    cmdRefresh->setToolTip(QStringLiteral("Ricalcola Statistiche"));
    connect(cmdRefresh, &QPushButton::clicked, this, &frmStatistiche::refreshStat);
    cmdTxt = new QPushButton(this);
    cmdTxt->setObjectName(QStringLiteral("cmdTxt"));
    cmdTxt->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    cmdTxt->setToolTip(QStringLiteral("File Statistiche CSV"));
    cmdTxt->setVisible(false);
    connect(cmdTxt, &QPushButton::clicked, this, &frmStatistiche::cmdTxt_Click);
    alto->addWidget(cmdRefresh);
    alto->addWidget(cmdTxt);
    layout->addLayout(alto);

    // the caption lies under the charts and shows while they are hidden
    auto* centro = new QGridLayout;
    lbElaborazione = Etichetta("lbElaborazione", QStringLiteral("Elaborazione in corso"), this);
    lbElaborazione->setAlignment(Qt::AlignCenter);
    centro->addWidget(lbElaborazione, 0, 0);
    frameContainer = new QFrame(this);
    frameContainer->setObjectName(QStringLiteral("frameContainer"));
    frameContainer->setAutoFillBackground(true);
    centro->addWidget(frameContainer, 0, 0);
    layout->addLayout(centro, 1);

    auto* contenuto = new QVBoxLayout(frameContainer);
    chartStat = new QChartView(frameContainer);
    chartStat->setObjectName(QStringLiteral("chartStat"));
    // Not antialiased: the 90 frequency bars are about two pixels wide inside
    // their white outlines, and blended at their edges many show no pixel of
    // their own colour.
    contenuto->addWidget(chartStat, 1);
    auto* opzioni = new QHBoxLayout;
    const char* didascalie[GRAFICI_STATISTICHE] = {"&Consecutivi", "&Ripetuti", "&Pari",
                                                   "&Dispari",     "&Somma",    "&Frequenza"};
    for (int i = 0; i < GRAFICI_STATISTICHE; ++i) {
        optStat[i] = new QRadioButton(QString::fromUtf8(didascalie[i]), frameContainer);
        optStat[i]->setObjectName(QStringLiteral("optStat"));
        optStat[i]->setProperty(PROPRIETA_INDICE, i);
        optStat[i]->setAutoFillBackground(true);
        opzioni->addWidget(optStat[i]);
        connect(optStat[i], &QRadioButton::clicked, this, [this, i] { optStat_Click(i); });
    }
    opzioni->addStretch(1);
    contenuto->addLayout(opzioni);
}

bool frmStatistiche::populateCmbEstrazioni()
{
    return ::populateCmbEstrazioni(this, caselle, Archivio, TipoArchivio);
}

// ---------------------------------------------------------------- statistics

void frmStatistiche::refreshStat()
{
    setEnabled(false);
    const QDateTime adesso = s_orologio ? s_orologio() : QDateTime::currentDateTime();
    const QString percorso = GetTempFolder() + NomeFileStatistiche(adesso);
    frameContainer->hide();
    repaint();
    Statistiche(percorso);
    frameContainer->show();
    optStat_Click(0);
    setEnabled(true);
}

void frmStatistiche::Statistiche(const QString& percorso)
{
    const EsitoStatistiche e =
        ::Statistiche(Archivio, TipoArchivio, caselle.cmbDal->currentText(), caselle.cmbAl->currentText(),
                      caselle.cmbConcDal->currentText(), caselle.cmbConcAl->currentText(), percorso);
    m_stat = e.stat;
    // only a file written whole is ever opened
    m_fileCSV = e.scritto ? percorso : QString();
    if (e.numeroErrore != 0)
        Domande::Messaggio(this,
                           ErroreProcedura(e.numeroErrore, e.errore,
                                           QStringLiteral("Statistiche of Form frmStatistiche")),
                           Applicazione::titolo());
}

void frmStatistiche::cmdTxt_Click()
{
    if (!m_fileCSV.isEmpty() && QFileInfo::exists(m_fileCSV) && apriDocumento)
        ApriFileScritto(this, m_fileCSV, apriDocumento);
}

// ---------------------------------------------------------------- charts

void frmStatistiche::optStat_Click(int Index)
{
    if (Index < 0 || Index >= GRAFICI_STATISTICHE)
        return;
    EvidenziaOpzione(optStat, Index);
    optStat[Index]->setChecked(true);
    chartStat->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    disegnaGrafico(Index);
    QApplication::restoreOverrideCursor();
    chartStat->show();
}

// One bar set per column, each with its label in the legend, over one
// category that names the row.
void frmStatistiche::disegnaGrafico(int scelta)
{
    auto* grafico = new QChart;
    auto* serie = new QBarSeries(grafico);
    int32_t massimo = 0;
    size_t colore = 0;
    for (const ColonnaGrafico& c : ColonneGrafico(m_stat, scelta)) {
        auto* barra = new QBarSet(c.etichetta);
        barra->setColor(QColor(COLORI_BARRE[colore++ % std::size(COLORI_BARRE)]));
        barra->append(c.valore);
        serie->append(barra);
        massimo = std::max(massimo, c.valore);
    }
    grafico->addSeries(serie);
    auto* asseX = new QBarCategoryAxis(grafico);
    asseX->append(RigaGrafico(scelta));
    grafico->addAxis(asseX, Qt::AlignBottom);
    serie->attachAxis(asseX);
    auto* asseY = new QValueAxis(grafico);
    asseY->setLabelFormat(QStringLiteral("%d"));
    // Counts are whole: ticks at whole steps, or "%d" would print 2.5 as 2;
    // the top is a tick too, so the highest bar can be read off the axis.
    const int passo = std::max(1, (massimo + 4) / 5);
    asseY->setRange(0, std::max(1, (massimo + passo - 1) / passo) * passo);
    asseY->setTickType(QValueAxis::TicksDynamic);
    asseY->setTickAnchor(0);
    asseY->setTickInterval(passo);
    grafico->addAxis(asseY, Qt::AlignLeft);
    serie->attachAxis(asseY);
    grafico->legend()->setVisible(true);
    // Laid out by hand: the chart's own legend is a single column, too
    // short for the 90 numbers and even for 21 entries.
    grafico->legend()->setAlignment(Qt::AlignLeft);
    grafico->legend()->detachFromChart();
    connect(grafico, &QChart::geometryChanged, grafico, [grafico] { DisponiLegenda(grafico); });

    QChart* vecchio = chartStat->chart();
    chartStat->setChart(grafico);
    delete vecchio;
}

void frmStatistiche::closeEvent(QCloseEvent* evento)
{
    if (InChiusura) {
        QWidget::closeEvent(evento);
        return;
    }
    hide();
    evento->ignore();
}
