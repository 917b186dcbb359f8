/*
 * Builds the import dialog. Two radio buttons choose between a text file and a range of the loaded
 * archive. A grid of hit counts from 0 to 25 sets which counts are accepted, and a popup menu
 * fills the range with recent draws or days. cmdProcess asks for confirmation, turns the visible
 * selected cells into a bit mask and hands the list type, the source and the mask to
 * loadFileToFilters or loadArchiveToFilters, then accepts. While that runs, m_inCorso is set, and
 * reject, close and the popup do nothing, so the dialog cannot be left in the middle of an import.
 */
#include "frmImportFiltri.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "ArchivioEstrazioni.h"
#include "AvvisiFinestra.h"
#include "ColonneTxt.h"
#include "CondizioniComuni.h"
#include "Corpo.h"
#include "Domande.h"
#include "FiltriDaArchivio.h"
#include "Finestre.h"
#include "GrigliaCelle.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"
#include "Utilita.h"
#include "cCommonDialog.h"

frmImportFiltri::frmImportFiltri(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImportFiltri"));
    setWindowTitle(QStringLiteral("Importa Colonne Filtro"));
    // The close button is kept and the context-help button is removed.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
                   & ~Qt::WindowContextHelpButtonHint);

    // Button 0 is the file source and button 1 the archive source; each one passes its own index
    // to the handler.
    for (int i = 0; i < 2; ++i) {
        optImportSource[size_t(i)] = new QRadioButton(this);
        optImportSource[size_t(i)]->setObjectName(QStringLiteral("optImportSource(%1)").arg(i));
        connect(optImportSource[size_t(i)], &QRadioButton::clicked, this, [this, i] { optImportSource_Click(i); });
    }

    frameDaFile = new QGroupBox(QStringLiteral("Importa da File"), this);
    frameDaFile->setObjectName(QStringLiteral("frameDaFile"));
    cmdImportaFiltri = new QToolButton(frameDaFile);
    cmdImportaFiltri->setObjectName(QStringLiteral("cmdImportaFiltri"));
    cmdImportaFiltri->setIcon(style()->standardIcon(QStyle::SP_DialogOpenButton));
    cmdImportaFiltri->setIconSize(QSize(24, 24));
    auto* lf = new QHBoxLayout(frameDaFile);
    lf->addWidget(cmdImportaFiltri);
    lf->addStretch();
    connect(cmdImportaFiltri, &QToolButton::clicked, this, &frmImportFiltri::cmdImportaFiltri_Click);

    frameDateArchivio = new QGroupBox(QStringLiteral("Importa da Archivio"), this);
    frameDateArchivio->setObjectName(QStringLiteral("frameDateArchivio"));
    caselle = CaselleIntervallo::Crea(frameDateArchivio);
    lbMnu = new QLabel(frameDateArchivio);
    lbMnu->setObjectName(QStringLiteral("lbMnu"));
    lbMnu->setFixedSize(8, 9);
    lbMnu->setAutoFillBackground(true);
    lbMnu->setStyleSheet(QStringLiteral("background-color: #FF0000;"));
    // Both the small label and the archive frame are watched by eventFilter, which opens the
    // popup.
    lbMnu->installEventFilter(this);
    frameDateArchivio->installEventFilter(this);
    auto* la = new QGridLayout(frameDateArchivio);
    la->addWidget(caselle.lblDAL, 0, 0);
    la->addWidget(caselle.lblConc[0], 0, 1);
    la->addWidget(caselle.cmbDal, 1, 0);
    la->addWidget(caselle.cmbConcDal, 1, 1);
    la->addWidget(caselle.lblAL, 2, 0);
    la->addWidget(caselle.lblConc[1], 2, 1);
    la->addWidget(caselle.cmbAl, 3, 0);
    la->addWidget(caselle.cmbConcAl, 3, 1);
    la->addWidget(lbMnu, 0, 2, Qt::AlignRight | Qt::AlignTop);

    cmdProcess = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("Importa Colonne"), this);
    cmdProcess->setObjectName(QStringLiteral("cmdProcess"));
    cmdProcess->setAutoDefault(false);
    connect(cmdProcess, &QPushButton::clicked, this, &frmImportFiltri::cmdProcess_Click);

    framePresenze = new QGroupBox(QStringLiteral("Presenze"), this);
    framePresenze->setObjectName(QStringLiteral("framePresenze"));
    framePresenze->setToolTip(QStringLiteral("Imposta le presenze per ogni colonna"));
    // Cell h stands for a hit count of h, from 0 to 25.
    lbPresenze = new GrigliaCelle(QStringLiteral("lbPresenze"), 0, 25, 13, framePresenze);
    lbPresenze->impostaColoriSelezione(QColor(255, 0, 0), QColor(255, 255, 0));
    for (int h = 0; h <= 25; ++h)
        lbPresenze->impostaCaption(h, DueCifre(h));
    // These cells are toggled here alone; maschera reads their state only when the import starts.
    connect(lbPresenze, &GrigliaCelle::inverti, this,
            [this](int h) { lbPresenze->impostaSelezionata(h, !lbPresenze->selezionata(h)); });
    auto* lp = new QVBoxLayout(framePresenze);
    lp->addWidget(lbPresenze);

    menuPopup = new QMenu(this);
    menuPopup->setObjectName(QStringLiteral("menuPopup"));
    const auto voce = [this](const char* nome, const QString& testo) {
        QAction* a = menuPopup->addAction(testo);
        a->setObjectName(QLatin1String(nome));
        return a;
    };
    mnuCercaAmbo = voce("mnuCercaAmbo", QStringLiteral("Genesi Ambo (ultime 157 estrazioni)"));
    mnuCercaTerno = voce("mnuCercaTerno", QStringLiteral("Genesi Terno (ultime 1.152 estrazioni)"));
    mnuCercaQuaterna = voce("mnuCercaQuaterna", QStringLiteral("Genesi Quaterna (ultime 7.200 estrazioni)"));
    mnulast5days = voce("mnulast5days", QStringLiteral("ultimi 5 giorni"));
    mnulast10days = voce("mnulast10days", QStringLiteral("ultimi 10 giorni"));
    // The draw entries pass the counts named in their text, 157, 1152 and 7200; the day entries
    // below pass 5 or 10.
    connect(mnuCercaAmbo, &QAction::triggered, this, [this] { ultimeEstrazioni(157); });
    connect(mnuCercaTerno, &QAction::triggered, this, [this] { ultimeEstrazioni(1152); });
    connect(mnuCercaQuaterna, &QAction::triggered, this, [this] { ultimeEstrazioni(7200); });
    connect(mnulast5days, &QAction::triggered, this, [this] { ultimeDate(5); });
    connect(mnulast10days, &QAction::triggered, this, [this] { ultimeDate(10); });

    auto* sorgenti = new QGridLayout;
    sorgenti->addWidget(optImportSource[0], 0, 0, Qt::AlignTop);
    sorgenti->addWidget(frameDaFile, 0, 1);
    sorgenti->addWidget(optImportSource[1], 1, 0, Qt::AlignTop);
    sorgenti->addWidget(frameDateArchivio, 1, 1);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(cmdProcess);
    auto* l = new QVBoxLayout(this);
    l->addLayout(sorgenti);
    l->addWidget(framePresenze);
    l->addLayout(pulsanti);
    l->setSizeConstraint(QLayout::SetFixedSize);

    // the load
    TranslateForm(this);
    // Counts above the column length are hidden: with L = 6, cells 7 to 25 go and 0 to 6 stay.
    for (int h = LunghezzaColonnaValida() + 1; h <= 25; ++h)
        lbPresenze->impostaVisibile(h, false);
    // The handler is called directly because setChecked does not emit clicked.
    optImportSource[1]->setChecked(true);
    optImportSource_Click(1);
    populateCmbEstrazioni();
    adjustSize();
    CentraForm(this);
}

void frmImportFiltri::apri(QWidget* parent, int tipo)
{
    frmImportFiltri f(parent);
    f.TipoFiltro = tipo;
    f.exec();
}

bool frmImportFiltri::populateCmbEstrazioni()
{
    // The :: prefix calls the free function of the same name instead of this member.
    return ::populateCmbEstrazioni(this, caselle, Archivio, TipoArchivio, ElencaDateImportazione);
}

void frmImportFiltri::optImportSource_Click(int Index)
{
    const bool archivio = Index == 1;
    frameDateArchivio->setEnabled(archivio);
    // The from and to date boxes follow the archive choice; the two boxes for the draw within a
    // date are also disabled when TipoArchivio is ARCHIVIO_SERALE.
    for (QComboBox* c : {caselle.cmbDal, caselle.cmbAl, caselle.cmbConcDal, caselle.cmbConcAl})
        c->setEnabled(archivio && (c == caselle.cmbDal || c == caselle.cmbAl || TipoArchivio != ARCHIVIO_SERALE));
    frameDaFile->setEnabled(!archivio);
    cmdImportaFiltri->setEnabled(!archivio);
    // The archive can be processed at once, but a file source only after a file has been chosen.
    cmdProcess->setEnabled(archivio || !m_file.isEmpty());
}

QString frmImportFiltri::scegliFile()
{
    // When sceltaFile is set, it replaces the open dialog.
    if (sceltaFile)
        return sceltaFile();
    DialogoFile d;
    d.Owner = this;
    d.Filter = QStringLiteral("File TXT (*.txt)|*.txt");
    d.FilterIndex = 1;
    d.InitDir = CartellaDati + QStringLiteral("/txt");
    d.FileMustExist = true;
    cCommonDialog dialogo;
    // A cancelled dialog gives an empty string.
    return dialogo.VBGetOpenFileName(d) ? d.FileName : QString();
}

void frmImportFiltri::cmdImportaFiltri_Click()
{
    // a cancel forgets the file chosen before, as the button then says
    m_file = scegliFile();
    // After a cancel, m_file is empty, so the button is disabled again even if a file had been
    // chosen before.
    cmdProcess->setEnabled(!m_file.isEmpty());
}

int32_t frmImportFiltri::maschera() const
{
    int32_t m = 0;
    // Hidden cells are skipped, so a selection left behind in them never reaches the mask. With
    // visible cells 0, 2 and 5 selected, the mask is 1 + 4 + 32 = 37, and the highest bit used is
    // 25.
    for (int h = 0; h <= 25; ++h)
        if (lbPresenze->visibile(h) && lbPresenze->selezionata(h))
            m |= int32_t(1) << h;
    return m;
}

void frmImportFiltri::cmdProcess_Click()
{
    // A second click while an import is running is ignored.
    if (m_inCorso)
        return;
    const int32_t mask = maschera();
    // Answering no returns before anything is disabled, so the dialog stays as it was.
    if (!Domande::SiNo(this, GetText(QStringLiteral("0006")) + QStringLiteral("\r\n") + GetText(QStringLiteral("0007")),
                       Applicazione::titolo(), Domande::Icona::Nessuna))
        return;
    // The flag and the disabled controls stop a second import, and a change of source, while this
    // one runs.
    m_inCorso = true;
    cmdProcess->setEnabled(false);
    for (QRadioButton* o : optImportSource)
        o->setEnabled(false);
    AvvisiFinestra avvisi(this);
    // The checked radio button decides the source; the archive call takes the current text of all
    // four boxes.
    if (optImportSource[0]->isChecked())
        loadFileToFilters(TipoFiltro, m_file, mask, avvisi);
    else
        loadArchiveToFilters(TipoFiltro, caselle.cmbDal->currentText(), caselle.cmbAl->currentText(),
                             caselle.cmbConcDal->currentText(), caselle.cmbConcAl->currentText(), mask, Archivio,
                             avvisi);
    m_inCorso = false;
    // The dialog is accepted only after the load call has returned.
    accept();
}

void frmImportFiltri::mostraIntervallo(const TestiIntervallo& t)
{
    caselle.cmbAl->setCurrentText(t.al);
    caselle.cmbDal->setCurrentText(t.dal);
    caselle.cmbConcAl->setCurrentText(t.concAl);
    caselle.cmbConcDal->setCurrentText(t.concDal);
}

void frmImportFiltri::ultimeEstrazioni(int n)
{
    mostraIntervallo(UltimeEstrazioni(Archivio, n));
}

void frmImportFiltri::ultimeDate(int n)
{
    mostraIntervallo(UltimeDate(Archivio, n));
}

void frmImportFiltri::mostraPopup(const QPoint& dove)
{
    // The popup stays closed during an import and while the archive source is not chosen.
    if (m_inCorso || !frameDateArchivio->isEnabled())
        return;
    menuPopup->popup(dove);
}

bool frmImportFiltri::eventFilter(QObject* o, QEvent* e)
{
    // the menu opens once as the pointer enters the little label, not again
    // for every move over it
    if (o == lbMnu && e->type() == QEvent::Enter)
        mostraPopup(QCursor::pos());
    else if (o == frameDateArchivio && e->type() == QEvent::ContextMenu && Sistema.NumeroColonne == 0)
        mostraPopup(static_cast<QContextMenuEvent*>(e)->globalPos());
    // Every event still goes on to the base class, so the watched widgets handle it as usual.
    return QDialog::eventFilter(o, e);
}

void frmImportFiltri::reject()
{
    // Escape and the window's close button are both ignored while an import runs.
    if (m_inCorso)
        return;
    QDialog::reject();
}

void frmImportFiltri::closeEvent(QCloseEvent* e)
{
    if (m_inCorso) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}
