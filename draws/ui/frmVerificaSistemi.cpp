/*
 * Hosts the system-check window. It loads two column text files into m_colonne, compares every
 * column of the second file against those of the first, lists the result in a grid, and can export
 * it as CSV. Mostra creates the window on demand. Because of WA_DeleteOnClose a closed window is
 * destroyed, and the next Mostra starts with no files loaded. m_inCorso marks a running
 * comparison: it blocks a second start and keeps the window from closing while the columns are
 * still read.
 */
#include "frmVerificaSistemi.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "Applicazione.h"
#include "AvvisiFinestra.h"
#include "ControlliRisultati.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "GrigliaRisultati.h"
#include "MultiLanguage.h"
#include "SpoglioEstrazioni.h"
#include "TranslateForm.h"
#include "Utilita.h"
#include "VerificaSistemi.h"
#include "cCommonDialog.h"

namespace {

// Becomes null once the window is deleted, so Mostra builds a new one.
QPointer<frmVerificaSistemi> istanza;

}

frmVerificaSistemi* frmVerificaSistemi::Istanza()
{
    return istanza.data();
}

frmVerificaSistemi* frmVerificaSistemi::Mostra()
{
    if (!istanza)
        istanza = new frmVerificaSistemi();
    MostraInPrimoPiano(istanza);
    return istanza.data();
}

frmVerificaSistemi::frmVerificaSistemi()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmVerificaSistemi"));
    setWindowTitle(QStringLiteral("Verifica Sistemi"));
    setAttribute(Qt::WA_DeleteOnClose);
    creaControlli();
    // The size is fixed, so the user cannot resize the window.
    setFixedSize(820, 540);
    CentraForm(this);
    TranslateForm(this);
    lblElaborazione->setText(GetText(QStringLiteral("0029")) + QStringLiteral("\r\n...."));
    flexGrid->InizializzaGriglia();
}

frmVerificaSistemi::~frmVerificaSistemi() = default;

void frmVerificaSistemi::creaControlli()
{
    auto* principale = new QVBoxLayout(this);
    auto* file = new QGridLayout;
    // The lambda builds one file row: button and label for file n go in grid row n - 1, and the
    // button passes n to cmdLoad_Click.
    auto carica = [&](int n, QPushButton*& bottone, QLabel*& etichetta) {
        bottone = new QPushButton(QStringLiteral("..."), this);
        bottone->setObjectName(QStringLiteral("cmdLoad%1").arg(n));
        etichetta = new QLabel(QStringLiteral("File%1").arg(n), this);
        etichetta->setObjectName(QStringLiteral("lblFile%1").arg(n));
        // A file name is shown as plain text, never read as markup.
        etichetta->setTextFormat(Qt::PlainText);
        file->addWidget(bottone, n - 1, 0);
        file->addWidget(etichetta, n - 1, 1);
        connect(bottone, &QPushButton::clicked, this, [this, n] { cmdLoad_Click(n); });
    };
    carica(1, cmdLoad1, lblFile1);
    carica(2, cmdLoad2, lblFile2);
    file->setColumnStretch(1, 1);
    principale->addLayout(file);

    auto* comandi = new QHBoxLayout;
    cmdVerificaSistema = new QPushButton(QStringLiteral("&Verifica"), this);
    cmdVerificaSistema->setObjectName(QStringLiteral("cmdVerificaSistema"));
    connect(cmdVerificaSistema, &QPushButton::clicked, this, &frmVerificaSistemi::cmdVerificaSistema_Click);
    comandi->addWidget(cmdVerificaSistema);
    flexGrid = new GrigliaRisultati(this);
    // The filter checkbox is created by the grid, which ties it to that grid.
    chkFiltri = flexGrid->creaChkFiltri(this);
    comandi->addWidget(chkFiltri);
    cmdCSV = CreaCmdCSV(this);
    connect(cmdCSV, &QPushButton::clicked, this, &frmVerificaSistemi::cmdCSV_Click);
    comandi->addWidget(cmdCSV);
    comandi->addStretch(1);
    lbNumeroEstrazioni = Etichetta("lbNumeroEstrazioni", QStringLiteral("Numero Colonne"), this);
    lblNumEstr = Etichetta("lblNumEstr", QStringLiteral("0"), this);
    for (QLabel* l : {lbNumeroEstrazioni, lblNumEstr}) {
        ColoraEtichetta(l, QColor(0, 0, 255));
        comandi->addWidget(l);
    }
    principale->addLayout(comandi);

    lblElaborazione = CreaLblElaborazione(this);
    principale->addWidget(flexGrid, 1);
    principale->addWidget(lblElaborazione, 1);
}

void frmVerificaSistemi::cmdLoad_Click(int n)
{
    QPushButton* bottone = n == 1 ? cmdLoad1 : cmdLoad2;
    QLabel* etichetta = n == 1 ? lblFile1 : lblFile2;
    // The button is off while its dialog is open, so a second click cannot open another dialog.
    bottone->setEnabled(false);
    DialogoFile d;
    d.Owner = this;
    d.InitDir = QDir(CartellaDati).filePath(QStringLiteral("txt"));
    d.Filter = QStringLiteral("File TXT (*.txt)|*.txt");
    d.FilterIndex = 1;
    d.FileMustExist = true;
    // The last path chosen for this slot is offered again.
    d.FileName = m_percorso[n - 1];
    // A cancelled dialog, or a file that could not be read, leaves the loaded
    // file and its name on screen: what is shown is what is compared.
    if (cCommonDialog().VBGetOpenFileName(d)) {
        AvvisiFinestra avvisi(this);
        std::vector<ColonnaTxt> colonne = LoadTxtToColonneArray(d.FileName, avvisi);
        // An empty result counts as a failure and keeps the columns loaded before.
        if (!colonne.empty()) {
            m_colonne[n - 1] = std::move(colonne);
            m_percorso[n - 1] = d.FileName;
            // Only the file's title is shown; the full path is kept in m_percorso.
            etichetta->setText(cCommonDialog::VBGetFileTitle(d.FileName));
        }
    }
    bottone->setEnabled(true);
}

void frmVerificaSistemi::closeEvent(QCloseEvent* evento)
{
    // the workers read this window's columns until the comparison ends
    if (m_inCorso) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

void frmVerificaSistemi::cmdVerificaSistema_Click()
{
    if (m_inCorso)
        return;
    // The flag is cleared only after VerificaSistema returns, so closeEvent refuses to close
    // during the whole run.
    m_inCorso = true;
    setEnabled(false);
    // Filters are turned off and the grid is emptied before the run, so no old rows stay under the
    // new result.
    flexGrid->setFiltriAttivi(false);
    flexGrid->InizializzaGriglia();
    VerificaSistema();
    setEnabled(true);
    m_inCorso = false;
}

void frmVerificaSistemi::VerificaSistema()
{
    RisultatoVerifica r;
    bool fatto = false;
    // EseguiControllo runs the comparison and returns false when memory ran out; fatto records
    // whether the comparison itself succeeded.
    const bool memoria = EseguiControllo(this, flexGrid, lblElaborazione, cmdVerificaSistema,
                                         [&](const std::function<void(int)>& avanzamento) {
        fatto = ::VerificaSistema(m_colonne[0], m_colonne[1], r, 0, avanzamento);
        if (fatto) {
            DatiGriglia& d = flexGrid->dati();
            const int righe = static_cast<int>(r.righe);
            // The grid gets one heading row, one row per result and one totals row, with five
            // columns beyond the column length. For example, 10 results of length 6 give a 12 × 11
            // grid.
            d.imposta(righe + 2, r.lunghezza + 5, 1);
            d.impostaRiga(0, IntestazioneVerifica(r.lunghezza).join(u'\t'));
            for (int i = 0; i < righe; ++i)
                d.impostaRiga(i + 1, CelleVerifica(r, i, m_colonne[1][static_cast<size_t>(i)]).join(u'\t'));
            d.impostaRiga(righe + 1, CelleTotaliVerifica(r).join(u'\t'));
            flexGrid->aggiorna();
        }
    });
    if (!memoria)
        r = RisultatoVerifica{};
    if (!fatto || !memoria) {
        // a file not loaded since the window opened, or no memory for the result
        Domande::Messaggio(this,
                           memoria ? ErroreProcedura(9, QStringLiteral("Subscript out of range"),
                                                     QStringLiteral("VerificaSistema of Form frmVerificaSistemi"))
                                   : ErroreProcedura(7, QStringLiteral("Out of memory"),
                                                     QStringLiteral("VerificaSistema of Form frmVerificaSistemi")),
                           Applicazione::titolo());
        return;
    }
    // The count uses the user's locale, which adds digit grouping.
    lblNumEstr->setText(QLocale().toString(static_cast<qlonglong>(r.righe)));
    flexGrid->AutoSizeGrid();
}

void frmVerificaSistemi::cmdCSV_Click()
{
    EsportaCsvSistema(flexGrid);
}
