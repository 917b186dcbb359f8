/*
 * Builds the number-gap window: a grid of 24 position pairs, two grids of 89 gap values for the
 * minimum and the maximum, an ON/OFF pair, a clear button, the paging row and the counters. Each
 * click goes to m_editor first, and the cell is then repainted from what the editor reports, so
 * the window keeps no copy of the state. MostraFiltroDistanza repaints the whole current panel
 * after loading, after paging and after clearing. While loading, limits computed from the forecast
 * decide which gaps and pairs can be used, and the other cells are hidden.
 */
#include "frmFiltriDistanzaNumeri.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "CondizioniComuni.h"
#include "ControlliCondizione.h"
#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "GrigliaCelle.h"
#include "TranslateForm.h"

namespace {

// Pads to two digits with a leading zero, so 7 gives "07" and 12 gives "12"; a field width does
// not cut longer numbers, so 100 stays "100".
QString dueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A gap frame: its caption, the bound label and the 89 gap cells.
QGroupBox* frameDistanze(QWidget* parent, const char* nome, const QString& titolo, const char* nomeTitolo,
                         const QString& testoTitolo, const char* nomeValore, const char* nomeCelle, QLabel*& titoloBound,
                         QLabel*& valore, GrigliaCelle*& celle)
{
    auto* f = new QGroupBox(titolo, parent);
    f->setObjectName(QLatin1String(nome));
    titoloBound = EtichettaCondizione(f, nomeTitolo, testoTitolo, false);
    // The value label starts at "00"; the constructor later writes the computed bound into it.
    valore = EtichettaCondizione(f, nomeValore, QStringLiteral("00"), true);
    valore->setMinimumWidth(36);
    celle = new GrigliaCelle(QLatin1String(nomeCelle), 1, 89, 20, f);
    // Cell g is captioned with g itself, so the cell a click reports is the gap it means.
    for (int g = 1; g <= 89; ++g)
        celle->impostaCaption(g, dueCifre(g));
    auto* riga = new QHBoxLayout;
    riga->addWidget(titoloBound);
    riga->addWidget(valore);
    riga->addStretch();
    auto* l = new QVBoxLayout(f);
    l->addLayout(riga);
    l->addWidget(celle);
    return f;
}

}

frmFiltriDistanzaNumeri::frmFiltriDistanzaNumeri(QWidget* parent)
    : FinestraCondizione(QStringLiteral("frmFiltriDistanzaNumeri"), QStringLiteral("Distanza Numeri"), parent)
{
    const PaginazionePannelli paginazione = CreaPaginazione(this);
    cmdBOTTOM = paginazione.cmdBOTTOM;
    cmdPrev2 = paginazione.cmdPrev2;
    cmdPrev1 = paginazione.cmdPrev1;
    cmdNext1 = paginazione.cmdNext1;
    cmdNext2 = paginazione.cmdNext2;
    cmdTOP = paginazione.cmdTOP;

    frameCondizione = new QFrame(this);
    frameCondizione->setObjectName(QStringLiteral("frameCondizione"));
    impostaFrameCondizione(frameCondizione);

    framePosizioni = new QGroupBox(QStringLiteral("Posizioni"), frameCondizione);
    framePosizioni->setObjectName(QStringLiteral("framePosizioni"));
    // Cell p is captioned as the pair of positions p and p+1, so cell 1 reads "P01 - P02" and cell
    // 24 reads "P24 - P25": 24 cells cover the gaps between 25 positions.
    lbPFromPTo = new GrigliaCelle(QStringLiteral("lbPFromPTo"), 1, 24, 3, framePosizioni);
    lbPFromPTo->impostaDimensioneCella(QSize(76, 22));
    lbPFromPTo->impostaColoriSelezione(QColor(0, 0, 255), QColor(255, 255, 255));
    for (int p = 1; p <= 24; ++p)
        lbPFromPTo->impostaCaption(p, QStringLiteral("P%1 - P%2").arg(dueCifre(p), dueCifre(p + 1)));
    auto* lp = new QVBoxLayout(framePosizioni);
    lp->addWidget(lbPFromPTo);

    frameDistanzaMin = frameDistanze(frameCondizione, "frameDistanzaMin", QStringLiteral("Distanza Minima"),
                                     "lblDistMin", QStringLiteral("Min"), "lblNumDistMin", "lbDistanzaMin", lblDistMin,
                                     lblNumDistMin, lbDistanzaMin);
    frameDistanzaMax = frameDistanze(frameCondizione, "frameDistanzaMax", QStringLiteral("Distanza Massima"),
                                     "lblDistMax", QStringLiteral("Max"), "lblNumDistMax", "lbDistanzaMax", lblDistMax,
                                     lblNumDistMax, lbDistanzaMax);

    optCond = new CoppiaOnOff(QStringLiteral("optCond"), QStringLiteral("Condizione"), frameCondizione);
    cmdCancella = PulsanteCondizione(frameCondizione, "cmdCancella", QStyle::SP_DialogDiscardButton, QStringLiteral("Cancella"));

    const ContatoriPannelli contatori = CreaContatori(frameCondizione);
    lblid = contatori.lblid;
    lbltot = contatori.lbltot;
    lblon = contatori.lblon;
    lbloff = contatori.lbloff;
    lblnFiltro = contatori.lblnFiltro;
    lblTotFiltri = contatori.lblTotFiltri;
    lblTotFiltriON = contatori.lblTotFiltriON;
    lblTotFiltriOFF = contatori.lblTotFiltriOFF;
    // Auto-fill lets the Window colour set in MostraFiltroDistanza be painted, because a QLabel
    // does not fill its background otherwise.
    lblnFiltro->setAutoFillBackground(true);

    // layout
    auto* sinistra = new QVBoxLayout;
    sinistra->addLayout(contatori.griglia);
    sinistra->addWidget(framePosizioni);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(optCond);
    comandi->addStretch();
    comandi->addWidget(cmdCancella, 0, Qt::AlignBottom);
    sinistra->addLayout(comandi);
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addWidget(frameDistanzaMin);
    destra->addWidget(frameDistanzaMax);
    auto* lf = new QHBoxLayout(frameCondizione);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addLayout(sinistra);
    lf->addLayout(destra);

    auto* l = new QVBoxLayout(this);
    l->addLayout(paginazione.riga);
    l->addWidget(frameCondizione);
    // A fixed size constraint makes the dialog take its layout's size hint and stops the user from
    // resizing it.
    l->setSizeConstraint(QLayout::SetFixedSize);

    // The cell is repainted from the editor's value after the flip, rather than being flipped on
    // screen, so the grid always shows what the editor holds.
    connect(lbPFromPTo, &GrigliaCelle::inverti, this, [this](int p) {
        m_editor.InvertiCoppia(p);
        lbPFromPTo->impostaSelezionata(p, m_editor.coppia(p));
    });
    connect(lbDistanzaMin, &GrigliaCelle::inverti, this, [this](int g) {
        m_editor.InvertiDistanzaMin(g);
        lbDistanzaMin->impostaSelezionata(g, m_editor.distanzaMin(g));
    });
    connect(lbDistanzaMax, &GrigliaCelle::inverti, this, [this](int g) {
        m_editor.InvertiDistanzaMax(g);
        lbDistanzaMax->impostaSelezionata(g, m_editor.distanzaMax(g));
    });
    connect(optCond, &CoppiaOnOff::clic, this, &frmFiltriDistanzaNumeri::optCond_Clic);
    connect(cmdCancella, &QToolButton::clicked, this, &frmFiltriDistanzaNumeri::cmdCancella_Click);

    // The paging buttons move the editor's current panel, and the callback then repaints the panel
    // that becomes current.
    CollegaPaginazione(paginazione, this, m_editor, [this] { MostraFiltroDistanza(); });

    // the load
    TranslateForm(this);
    AggiornaNumeriDaGriglia();
    const int L = LunghezzaColonnaValida();
    // The limits come from the forecast, the count of numbers in the grid and the column length L,
    // and the two labels show them padded, so a minimum of 3 reads "03".
    m_limiti = CalcolaLimitiDistanza(Sistema.pronostico.data(), ContaNumeriGriglia(), L);
    lblNumDistMin->setText(dueCifre(m_limiti.minimo));
    lblNumDistMax->setText(dueCifre(m_limiti.massimo));
    // Gaps outside the usable range are hidden in both grids, so they cannot be clicked.
    for (int g = 1; g <= 89; ++g) {
        lbDistanzaMin->impostaVisibile(g, m_limiti.usabile(g));
        lbDistanzaMax->impostaVisibile(g, m_limiti.usabile(g));
    }
    // Pairs from L upward are hidden. With L = 6, pairs 6 to 24 go and pairs 1 to 5 stay, the five
    // gaps inside a six-long column. std::max starts the loop at 1 when L is 0, which hides all 24
    // pairs.
    for (int p = std::max(L, 1); p <= 24; ++p)
        lbPFromPTo->impostaVisibile(p, false);
    // The panel total is written once here, because NUMERO_PANNELLI does not change; only the ON
    // and OFF counts are redrawn later.
    lblTotFiltri->setText(FormattaContatore(EditorDistanze::NUMERO_PANNELLI));
    // Apri loads the stored records into the editor before the first repaint reads them.
    m_editor.Apri();
    MostraFiltroDistanza();
    applicaBlocco();
    centra();
}

int frmFiltriDistanzaNumeri::apri(QWidget* parent)
{
    // When PuoAprire refuses, the window is never built and the caller gets Rejected.
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmFiltriDistanzaNumeri f(parent);
    return f.exec();
}

void frmFiltriDistanzaNumeri::MostraFiltroDistanza()
{
    for (int p = 1; p <= 24; ++p)
        lbPFromPTo->impostaSelezionata(p, m_editor.coppia(p));
    for (int g = 1; g <= 89; ++g) {
        lbDistanzaMin->impostaSelezionata(g, m_editor.distanzaMin(g));
        lbDistanzaMax->impostaSelezionata(g, m_editor.distanzaMax(g));
    }
    // Index 0 paints the pair as ON and index 1 as OFF.
    ImpostaStatoCond(m_editor.acceso() ? 0 : 1);
    // even panels pink, odd ones lilac, so a step shows at a glance
    const int n = m_editor.pannello();
    QPalette pal = lblnFiltro->palette();
    pal.setColor(QPalette::Window, n % 2 == 0 ? QColor(255, 192, 192) : QColor(192, 192, 255));
    lblnFiltro->setPalette(pal);
    lblnFiltro->setText(FormattaContatore(n));
    mostraContatori();
}

void frmFiltriDistanzaNumeri::mostraContatori()
{
    lblTotFiltriON->setText(FormattaContatore(m_editor.contaON()));
    lblTotFiltriOFF->setText(FormattaContatore(m_editor.contaOFF()));
}

void frmFiltriDistanzaNumeri::ImpostaStatoCond(int Index)
{
    optCond->mostra(Index);
}

void frmFiltriDistanzaNumeri::optCond_Clic(int Index)
{
    // PremiStato reports whether the state changed, and the counters are redrawn only then; the
    // pair is repainted from the editor in every case, so a click that changes nothing shows the
    // state unchanged.
    if (m_editor.PremiStato(Index))
        mostraContatori();
    ImpostaStatoCond(m_editor.acceso() ? 0 : 1);
}

void frmFiltriDistanzaNumeri::cmdCancella_Click()
{
    // After clearing, the whole panel is repainted, because the grids and the state may all have
    // changed.
    m_editor.CancellaPannello();
    MostraFiltroDistanza();
}

bool frmFiltriDistanzaNumeri::Chiusura()
{
    // Returning true lets every close go ahead; the editor's Chiudi runs on each close.
    m_editor.Chiudi();
    return true;
}
