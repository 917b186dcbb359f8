/*
 * The filter-list window shows one EditorFiltri panel at a time: a 90-cell number grid (cell i is
 * number i+1), a presence grid 0..25, the ON/OFF pair and the panel counts. Each user action goes
 * to m_editor first and is then repainted from it, so the widgets only mirror the editor.
 * MostraFiltro repaints a whole panel, while the toggles repaint one cell. The constructor builds
 * and loads in one go, and Chiusura hands back through Chiudi. Import works only once
 * impostaImportazione has set a hook.
 */
#include "frmFiltri.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "CondizioniComuni.h"
#include "ControlliCondizione.h"
#include "CoppiaOnOff.h"
#include "Domande.h"
#include "GrigliaCelle.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"

namespace {

// One hook for every window. It is read when a window is built, to enable the button, and again on
// each click.
frmFiltri::ApriImportazione importazione;

QString dueCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Type 1 gets OR and type 2 XOR; any other value, 0 included, is labelled AND.
const char* suffissoTipo(int tipo)
{
    switch (tipo) {
    case 1: return " - OR";
    case 2: return " - XOR";
    default: return " - AND";
    }
}

}

frmFiltri::frmFiltri(QWidget* parent, int TipoFiltro)
    : FinestraCondizione(QStringLiteral("frmFiltri"), QStringLiteral(" Colonne Filtro"), parent),
      m_editor(TipoFiltro)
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

    Frame = new QFrame(frameCondizione);
    Frame->setObjectName(QStringLiteral("Frame"));
    Frame->setFrameShape(QFrame::StyledPanel);
    labGriglia = new GrigliaCelle(QStringLiteral("labGriglia"), 0, 89, 10, Frame);
    labGriglia->impostaColoriSelezione(QColor(0, 0, 255), QColor(255, 255, 255));
    auto* lg = new QVBoxLayout(Frame);
    lg->addWidget(labGriglia);

    framePresenze = new QGroupBox(QStringLiteral("Presenze"), frameCondizione);
    framePresenze->setObjectName(QStringLiteral("framePresenze"));
    lbPresenze = new GrigliaCelle(QStringLiteral("lbPresenze"), 0, 25, 13, framePresenze);
    lbPresenze->impostaColoriSelezione(QColor(255, 0, 0), QColor(255, 255, 0));
    for (int h = 0; h <= 25; ++h)
        lbPresenze->impostaCaption(h, dueCifre(h));
    auto* lpr = new QVBoxLayout(framePresenze);
    lpr->addWidget(lbPresenze);

    optCond = new CoppiaOnOff(QStringLiteral("optCond"), QStringLiteral("Condizione"), frameCondizione);

    cmdCancella = PulsanteCondizione(frameCondizione, "cmdCancella", QStyle::SP_DialogDiscardButton, QStringLiteral("Cancella"));
    cmdCancellaTutto = PulsanteCondizione(frameCondizione, "cmdCancellaTutto", QStyle::SP_TrashIcon, QStringLiteral("Cancella tutto"));
    cmdLoadFiltri = PulsanteCondizione(frameCondizione, "cmdLoadFiltri", QStyle::SP_DialogOpenButton, QStringLiteral("Importa"));
    // Fixed at construction, so a hook set while the window is open does not enable the button.
    cmdLoadFiltri->setEnabled(static_cast<bool>(importazione));

    const ContatoriPannelli contatori = CreaContatori(frameCondizione);
    lblid = contatori.lblid;
    lbltot = contatori.lbltot;
    lblon = contatori.lblon;
    lbloff = contatori.lbloff;
    lblnFiltro = contatori.lblnFiltro;
    lblTotFiltri = contatori.lblTotFiltri;
    lblTotFiltriON = contatori.lblTotFiltriON;
    lblTotFiltriOFF = contatori.lblTotFiltriOFF;
    lblNumSelezionati = EtichettaCondizione(frameCondizione, "lblNumSelezionati", QStringLiteral("00"), true);
    lblNumSelezionati->setFixedWidth(36);

    // layout
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(optCond);
    comandi->addStretch();
    for (QToolButton* b : {cmdCancella, cmdCancellaTutto, cmdLoadFiltri})
        comandi->addWidget(b, 0, Qt::AlignBottom);

    auto* griglia = new QHBoxLayout;
    griglia->addWidget(Frame);
    griglia->addWidget(lblNumSelezionati, 0, Qt::AlignTop);
    griglia->addStretch();

    auto* lf = new QVBoxLayout(frameCondizione);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addLayout(contatori.griglia);
    lf->addLayout(griglia);
    lf->addWidget(framePresenze);
    lf->addLayout(comandi);

    auto* l = new QVBoxLayout(this);
    l->addLayout(paginazione.riga);
    l->addWidget(frameCondizione);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(labGriglia, &GrigliaCelle::inverti, this, &frmFiltri::labGriglia_Toggle);
    connect(lbPresenze, &GrigliaCelle::inverti, this, &frmFiltri::lbPresenze_Toggle);
    connect(optCond, &CoppiaOnOff::clic, this, &frmFiltri::optCond_Clic);
    connect(cmdCancella, &QToolButton::clicked, this, &frmFiltri::cmdCancella_Click);
    connect(cmdCancellaTutto, &QToolButton::clicked, this, &frmFiltri::cmdCancellaTutto_Click);
    connect(cmdLoadFiltri, &QToolButton::clicked, this, &frmFiltri::cmdLoadFiltri_Click);

    // Each paging button moves the editor's panel and then repaints the new panel whole.
    CollegaPaginazione(paginazione, this, m_editor, [this] { MostraFiltro(); });

    // the load
    TranslateForm(this);
    // Added after TranslateForm so the translated title keeps it. TipoFiltro 2 gives " Colonne
    // Filtro - XOR" on the untranslated title.
    setWindowTitle(windowTitle() + QLatin1String(suffissoTipo(TipoFiltro)));
    // Presence counts past the valid column length are hidden.
    for (int h = LunghezzaColonnaValida() + 1; h <= 25; ++h)
        lbPresenze->impostaVisibile(h, false);
    lblTotFiltri->setText(FormattaContatore(EditorFiltri::NUMERO_PANNELLI));
    for (int i = 0; i < 90; ++i) {
        labGriglia->impostaCaption(i, dueCifre(i + 1));
        // Numbers that grigliaNumeri marks false get the grey italic look; captions read 01..90.
        labGriglia->impostaFuoriPronostico(i, !grigliaNumeri[i]);
    }
    // Sized once the title and the hidden presence cells are final, before the first panel is
    // shown.
    centra();
    m_editor.Apri();
    MostraFiltro();
    // The lock comes last; the grids look the same while disabled.
    applicaBlocco();
}

int frmFiltri::apri(QWidget* parent, int TipoFiltro)
{
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmFiltri f(parent, TipoFiltro);
    return f.exec();
}

void frmFiltri::impostaImportazione(ApriImportazione f)
{
    importazione = std::move(f);
}

void frmFiltri::MostraFiltro()
{
    // Only numbers in grigliaNumeri are refreshed; the other cells are left as they are.
    for (int n = 1; n <= 90; ++n)
        if (grigliaNumeri[n - 1])
            labGriglia->impostaSelezionata(n - 1, m_editor.numeroSelezionato(n));
    for (int h = 0; h <= 25; ++h)
        lbPresenze->impostaSelezionata(h, m_editor.presenzaAccettata(h));
    // Only shows the pair; unlike the other windows, nothing is written back through a click path.
    ImpostaStatoCond(m_editor.acceso() ? 0 : 1);
    lblNumSelezionati->setText(QString::number(m_editor.selezionati()));
    lblnFiltro->setText(FormattaContatore(m_editor.pannello()));
    mostraContatori();
}

void frmFiltri::mostraContatori()
{
    // Only the ON and OFF counts change with the state; the total is set once at load.
    lblTotFiltriON->setText(FormattaContatore(m_editor.contaON()));
    lblTotFiltriOFF->setText(FormattaContatore(m_editor.contaOFF()));
}

void frmFiltri::ImpostaStatoCond(int Index)
{
    optCond->mostra(Index);
}

void frmFiltri::labGriglia_Toggle(int Index)
{
    // The editor may refuse the inversion, and then neither the cell nor the count changes.
    if (!m_editor.InvertiNumero(Index + 1))
        return;
    labGriglia->impostaSelezionata(Index, m_editor.numeroSelezionato(Index + 1));
    lblNumSelezionati->setText(QString::number(m_editor.selezionati()));
}

void frmFiltri::lbPresenze_Toggle(int Index)
{
    m_editor.InvertiPresenza(Index);
    // Repainted from the editor's answer rather than flipped locally, so the cell always matches
    // the editor.
    lbPresenze->impostaSelezionata(Index, m_editor.presenzaAccettata(Index));
}

void frmFiltri::optCond_Clic(int Index)
{
    // The counts are repainted only when PremiStato reports a change. The pair is reshown from the
    // editor either way, so a refused click puts back the look the exclusive group had already
    // changed.
    if (m_editor.PremiStato(Index))
        mostraContatori();
    ImpostaStatoCond(m_editor.acceso() ? 0 : 1);
}

void frmFiltri::cmdCancella_Click()
{
    m_editor.CancellaPannello();
    MostraFiltro();
}

void frmFiltri::cmdCancellaTutto_Click()
{
    // Two translated texts joined by CR LF; No leaves the list untouched.
    if (!Domande::SiNo(this, GetText(QStringLiteral("0006")) + QStringLiteral("\r\n") + GetText(QStringLiteral("0007")),
                       Applicazione::titolo(), Domande::Icona::Nessuna))
        return;
    m_editor.CancellaLista();
    MostraFiltro();
}

void frmFiltri::cmdLoadFiltri_Click()
{
    if (!importazione)
        return;
    // The hook gets this window as parent and the editor's filter type. The editor then resumes
    // and the panel is repainted.
    importazione(this, m_editor.TipoFiltro());
    m_editor.RiprendiDopoImportazione();
    MostraFiltro();
}

bool frmFiltri::Chiusura()
{
    // Closing is never refused; the editor's Chiudi always runs first.
    m_editor.Chiudi();
    return true;
}
