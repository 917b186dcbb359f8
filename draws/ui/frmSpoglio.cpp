/*
 * Window that checks the columns of the current system against one draw of 20 numbers plus the
 * gold numbers. The boxes write their values into the program-wide draw (EstrazioneSpoglio,
 * NumeroOro, DoppioOro) as they lose the focus. The check button stores them all, reloads the
 * prize tables through init, then validates the draw, the column range and the gold numbers in
 * turn before handing a ParametriSpoglio to Spoglia. Spoglia runs EseguiSpoglio with the window
 * disabled and m_inCorso set, then loads the winning columns of each hit count 0..10 into that
 * count's list model. One instance is kept in a QPointer, and closing the window deletes it.
 */
#include "frmSpoglio.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "Applicazione.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "ModelloVincenti.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"

namespace {

// QPointer turns null when the window deletes itself on close, so Carica then builds a fresh one.
QPointer<frmSpoglio> istanza;

QString dueCifre(int n)
{
    // Zero stands for an empty box; 7 shows as "07".
    return n == 0 ? QString() : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QLineEdit* casella(QWidget* padre, const QString& nome, const QString& maschera, int indice = -1)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nome);
    // digits permitted, not required: Enter must work in a half-typed box
    e->setInputMask(maschera + QStringLiteral(";_"));
    CasellaDaInizio(e);
    if (indice >= 0)
        e->setProperty(PROPRIETA_INDICE, indice);
    const int cifre = maschera.size();
    // Room for the mask's digits plus two more and a 12-pixel margin: a two-digit box is as wide
    // as "0000" plus 12.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(cifre + 2, u'0')) + 12);
    return e;
}

QLabel* etichetta(QWidget* padre, const QString& nome, const QString& testo, int indice = -1)
{
    auto* l = new QLabel(testo, padre);
    l->setObjectName(nome);
    l->setTextFormat(Qt::PlainText);
    if (indice >= 0)
        l->setProperty(PROPRIETA_INDICE, indice);
    return l;
}

}

// ---------------------------------------------------------------- instance

frmSpoglio* frmSpoglio::Istanza()
{
    return istanza.data();
}

frmSpoglio* frmSpoglio::Carica()
{
    // Also true after a close, since the window deleted itself and the pointer reads null.
    if (!istanza)
        istanza = new frmSpoglio();
    return istanza.data();
}

frmSpoglio* frmSpoglio::Mostra()
{
    frmSpoglio* f = Carica();
    MostraInPrimoPiano(f);
    return f;
}

frmSpoglio::frmSpoglio()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("frmSpoglio"));
    setWindowTitle(QStringLiteral("Spoglio"));
    // On close the window is deleted and istanza becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    creaControlli();
    adjustSize();

    CentraForm(this);
    TranslateForm(this);
    InvioSuiPulsanti(this);
    // When init fails it returns before touching any control; the next line still sets the counts.
    init();
    // The counts start at "0", replacing the "-" that init writes.
    svuotaRisultati(QStringLiteral("0"));
    setValoreDalAl();
}

frmSpoglio::~frmSpoglio() = default;

void frmSpoglio::creaControlli()
{
    auto* principale = new QVBoxLayout(this);

    auto* estrazione = new QGridLayout;
    // Twenty boxes in two rows of ten: box i goes to row i/10, column i%10, so box 13 sits in row
    // 1, column 3.
    for (int i = 0; i < 20; ++i) {
        meSpoglio[i] = casella(this, QStringLiteral("meSpoglio"), QStringLiteral("00"), i);
        estrazione->addWidget(meSpoglio[i], i / 10, i % 10);
        // The filter selects the text on entry and stores the value on exit.
        meSpoglio[i]->installEventFilter(this);
        connect(meSpoglio[i], &QLineEdit::returnPressed, this, [this, i] {
            // Enter moves to the next box; from the twentieth it moves to the check button.
            if (i < 19)
                meSpoglio[i + 1]->setFocus();
            else
                cmdSpoglio->setFocus();
        });
    }
    principale->addLayout(estrazione);

    auto* riga = new QHBoxLayout;
    meNumORO = casella(this, QStringLiteral("meNumORO"), QStringLiteral("00"));
    meDoppioOro = casella(this, QStringLiteral("meDoppioOro"), QStringLiteral("00"));
    meNumORO->installEventFilter(this);
    meDoppioOro->installEventFilter(this);
    riga->addWidget(etichetta(this, QStringLiteral("lblNumOro"), QStringLiteral("Numero ORO")));
    riga->addWidget(meNumORO);
    riga->addSpacing(12);
    riga->addWidget(etichetta(this, QStringLiteral("lblDoppioORO"), QStringLiteral("Doppio ORO")));
    riga->addWidget(meDoppioOro);
    riga->addStretch();
    principale->addLayout(riga);

    riga = new QHBoxLayout;
    meDa = casella(this, QStringLiteral("meDa"), QStringLiteral("0000000"));
    meA = casella(this, QStringLiteral("meA"), QStringLiteral("0000000"));
    riga->addWidget(etichetta(this, QStringLiteral("lblColVincente"), QStringLiteral("Colonna vincente")));
    riga->addWidget(etichetta(this, QStringLiteral("lblDA"), QStringLiteral("DA")));
    riga->addWidget(meDa);
    riga->addWidget(etichetta(this, QStringLiteral("lblA"), QStringLiteral("A")));
    riga->addWidget(meA);
    riga->addStretch();
    cmdSpoglio = new QPushButton(this);
    cmdSpoglio->setObjectName(QStringLiteral("cmdSpoglio"));
    cmdSpoglio->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    cmdCancella = new QPushButton(this);
    cmdCancella->setObjectName(QStringLiteral("cmdCancella"));
    cmdCancella->setIcon(style()->standardIcon(QStyle::SP_DialogResetButton));
    riga->addWidget(cmdSpoglio);
    riga->addWidget(cmdCancella);
    principale->addLayout(riga);
    connect(cmdSpoglio, &QPushButton::clicked, this, &frmSpoglio::cmdSpoglio_Click);
    connect(cmdCancella, &QPushButton::clicked, this, &frmSpoglio::cmdCancella_Click);

    // the caption lies under the results and shows while they are hidden
    auto* risultati = new QGridLayout;
    lbElaborazione = etichetta(this, QStringLiteral("lbElaborazione"), QStringLiteral("Elaborazione in corso"));
    lbElaborazione->setAlignment(Qt::AlignCenter);
    risultati->addWidget(lbElaborazione, 0, 0);
    frameVincite = new QGroupBox(this);
    frameVincite->setObjectName(QStringLiteral("frameVincite"));
    frameVincite->setAutoFillBackground(true);
    risultati->addWidget(frameVincite, 0, 0);
    principale->addLayout(risultati, 1);

    auto* griglia = new QGridLayout(frameVincite);
    QFont carattere(QStringLiteral("Courier New"));
    carattere.setStyleHint(QFont::Monospace);
    // One column for each hit count 0..10: caption, list of winning columns and count.
    for (int k = 0; k <= 10; ++k) {
        lblCategoria[k] = etichetta(frameVincite, QStringLiteral("lblCategoria"), QStringLiteral("Punti %1").arg(k), k);
        listVin[k] = new QListView(frameVincite);
        listVin[k]->setObjectName(QStringLiteral("listVin"));
        listVin[k]->setProperty(PROPRIETA_INDICE, k);
        listVin[k]->setUniformItemSizes(true);
        listVin[k]->setFont(carattere);
        listVin[k]->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // eleven lists side by side must fit a 1366-pixel screen: room for the
        // longest entry and the frame, no more
        listVin[k]->setMinimumWidth(QFontMetrics(carattere).horizontalAdvance(QStringLiteral("C. 4000000"))
                                    + 2 * listVin[k]->frameWidth() + 4);
        // Parented to its list, so the model is deleted along with it.
        modelloVin[k] = new ModelloVincenti(listVin[k]);
        listVin[k]->setModel(modelloVin[k]);
        labVincite[k] = etichetta(frameVincite, QStringLiteral("labVincite"), QStringLiteral("-"), k);
        griglia->addWidget(lblCategoria[k], 0, k);
        griglia->addWidget(listVin[k], 1, k);
        griglia->addWidget(labVincite[k], 2, k);
    }
    // Only the row of lists grows with the window.
    griglia->setRowStretch(1, 1);

    auto* totali = new QHBoxLayout;
    lblMaxPunti = etichetta(frameVincite, QStringLiteral("lblMaxPunti"), QStringLiteral("-"));
    lblMinPunti = etichetta(frameVincite, QStringLiteral("lblMinPunti"), QStringLiteral("-"));
    labTot = etichetta(frameVincite, QStringLiteral("labTot"), QStringLiteral("-"));
    // results and categories follow the check, not the language file
    for (QLabel* l : {lblMaxPunti, lblMinPunti, labTot})
        l->setProperty(PROPRIETA_VALORE, true);
    for (int k = 0; k <= 10; ++k) {
        labVincite[k]->setProperty(PROPRIETA_VALORE, true);
        lblCategoria[k]->setProperty(PROPRIETA_VALORE, true);
    }
    totali->addWidget(etichetta(frameVincite, QStringLiteral("labMaxPunti"), QStringLiteral("Max")));
    totali->addWidget(lblMaxPunti);
    totali->addSpacing(16);
    totali->addWidget(etichetta(frameVincite, QStringLiteral("labMinPunti"), QStringLiteral("Min")));
    totali->addWidget(lblMinPunti);
    totali->addStretch();
    totali->addWidget(etichetta(frameVincite, QStringLiteral("lblTot"), QStringLiteral("Tot")));
    totali->addWidget(labTot);
    // The totals span all eleven columns under the lists.
    griglia->addLayout(totali, 3, 0, 1, 11);

    resize(1000, 560);
}

// ---------------------------------------------------------------- public members

bool frmSpoglio::init()
{
    // Returning here leaves every control as it was, as the header states.
    if (!CaricaTabellePremi(LunghezzaColonna, m_tabelle))
        return false;

    svuotaRisultati(QStringLiteral("-"));

    // A category that is not active shows "-" and is disabled together with its list and count.
    const std::array<bool, 11> attive = CategorieAttive(TipoGiocata, LunghezzaColonna, m_tabelle);
    for (int k = 0; k <= 10; ++k) {
        lblCategoria[k]->setText(attive[k] ? GetText(QStringLiteral("0064")) + u' ' + QString::number(k)
                                           : QStringLiteral("-"));
        lblCategoria[k]->setEnabled(attive[k]);
        listVin[k]->setEnabled(attive[k]);
        labVincite[k]->setEnabled(attive[k]);
    }

    for (int i = 0; i < 20; ++i)
        meSpoglio[i]->setText(dueCifre(EstrazioneSpoglio[i + 1]));
    meNumORO->setText(dueCifre(NumeroOro));
    meDoppioOro->setText(dueCifre(DoppioOro));
    return true;
}

void frmSpoglio::setValoreDalAl()
{
    meDa->setText(QStringLiteral("1"));
    meA->setText(QString::number(Sistema.NumeroColonne));
}

// ---------------------------------------------------------------- events

bool frmSpoglio::eventFilter(QObject* oggetto, QEvent* evento)
{
    auto* e = qobject_cast<QLineEdit*>(oggetto);
    if (e && evento->type() == QEvent::FocusIn) {
        // after the click that gave the focus has placed the cursor
        QTimer::singleShot(0, e, &QLineEdit::selectAll);
    } else if (e && evento->type() == QEvent::FocusOut) {
        // Storing on exit keeps the program-wide draw in step with the boxes without pressing the
        // check button.
        memorizzaCasella(e);
    }
    // The event is never consumed; the box still handles its own focus.
    return QWidget::eventFilter(oggetto, evento);
}

void frmSpoglio::closeEvent(QCloseEvent* evento)
{
    // the close box still reaches a window while its check processes events
    if (m_inCorso) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

// A box's value goes into the draw under check; 0 (empty) keeps the stored one.
void frmSpoglio::memorizzaCasella(QLineEdit* e)
{
    const int64_t v = ValoreCasella(e->text());
    if (v == 0)
        return;
    const auto b = static_cast<uint8_t>(v);   // two digits at most
    if (e == meNumORO) {
        NumeroOro = b;
        return;
    }
    if (e == meDoppioOro) {
        DoppioOro = b;
        return;
    }
    // Box i writes slot i+1, the same mapping init reads; a box that is none of these changes
    // nothing.
    for (int i = 0; i < 20; ++i)
        if (e == meSpoglio[i])
            EstrazioneSpoglio[i + 1] = b;
}

void frmSpoglio::svuotaRisultati(const QString& testoConteggio)
{
    for (int k = 0; k <= 10; ++k) {
        // Each model reset empties its list.
        modelloVin[k]->svuota();
        labVincite[k]->setText(testoConteggio);
    }
}

void frmSpoglio::cmdCancella_Click()
{
    svuotaRisultati(QStringLiteral("-"));
    // The stored draw is cleared as well as the boxes, so a later init does not refill them.
    EstrazioneSpoglio.fill(0);
    NumeroOro = 0;
    DoppioOro = 0;
    for (QLineEdit* e : meSpoglio)
        e->clear();
    meNumORO->clear();
    meDoppioOro->clear();
    lblMaxPunti->setText(QStringLiteral("-"));
    lblMinPunti->setText(QStringLiteral("-"));
    labTot->setText(QStringLiteral("-"));
    meSpoglio[0]->setFocus();
}

void frmSpoglio::cmdSpoglio_Click()
{
    // the box being typed in may not have lost the focus yet
    for (QLineEdit* e : meSpoglio)
        memorizzaCasella(e);
    memorizzaCasella(meNumORO);
    memorizzaCasella(meDoppioOro);

    // init reloads the prize tables for the current column length and rewrites the boxes from the
    // values just stored; false means columns longer than 10.
    if (!init()) {
        Domande::Messaggio(this, QStringLiteral("NON disponibile per colonne con lunghezza > 10"),
                           QStringLiteral("Warning"), Domande::Icona::Critica);
        return;
    }

    std::array<QString, 20> testi;
    for (int i = 0; i < 20; ++i)
        testi[i] = meSpoglio[i]->text();
    // The texts, as OrdinaCaselle leaves them, are written back into the boxes and read as
    // numbers, with empty boxes giving 0.
    OrdinaCaselle(testi);
    std::array<int64_t, 20> valori{};
    for (int i = 0; i < 20; ++i) {
        meSpoglio[i]->setText(testi[i]);
        valori[i] = ValoreCasella(testi[i]);
    }

    // Failure text is the text of idTesto, followed by the value in brackets when conValore is
    // set: a value of 91 adds "[91]".
    auto testoEsito = [](const EsitoVerifica& e) {
        QString t = GetText(e.idTesto);
        if (e.conValore)
            t += u'[' + QString::number(e.valore) + u']';
        return t;
    };

    EsitoVerifica esito = VerificaEstrazione(valori);
    if (!esito.ok()) {
        Domande::Messaggio(this, testoEsito(esito), Applicazione::titolo(), Domande::Icona::Avviso);
        // esito.casella is the index of the box to correct.
        meSpoglio[esito.casella]->setFocus();
        return;
    }

    const int64_t da = ValoreCasella(meDa->text());
    const int64_t a = ValoreCasella(meA->text());
    // The DA and A boxes are checked against the number of columns in the system.
    esito = VerificaIntervallo(da, a, Sistema.NumeroColonne);
    if (!esito.ok()) {
        Domande::Messaggio(this, testoEsito(esito), QStringLiteral(" !!! ERROR !!! "), Domande::Icona::Avviso);
        return;
    }

    ParametriSpoglio p;
    p.prima = static_cast<int>(da);
    p.ultima = static_cast<int>(a);
    for (int i = 0; i < 20; ++i) {
        // The checked values replace the stored draw before the run.
        EstrazioneSpoglio[i + 1] = static_cast<uint8_t>(valori[i]);
        p.estratti[i] = EstrazioneSpoglio[i + 1];
    }
    // Reread from the boxes, so an empty gold box now gives 0, whereas leaving the box kept the
    // stored value.
    NumeroOro = static_cast<uint8_t>(ValoreCasella(meNumORO->text()));
    DoppioOro = static_cast<uint8_t>(ValoreCasella(meDoppioOro->text()));

    esito = VerificaOro(TipoGiocata, p.estratti, NumeroOro, DoppioOro);
    if (!esito.ok()) {
        Domande::Messaggio(this, testoEsito(esito), Applicazione::titolo(), Domande::Icona::Avviso);
        (esito.campo == EsitoVerifica::Campo::NumeroOro ? meNumORO : meDoppioOro)->setFocus();
        return;
    }

    p.numeroOro = NumeroOro;
    p.doppioOro = DoppioOro;
    p.tipoGiocata = TipoGiocata;
    p.lunghezza = LunghezzaColonna;
    p.importoCentesimi = ImportoInCentesimi(Importo);
    p.numeroColonne = Sistema.NumeroColonne;
    Spoglia(p);
}

void frmSpoglio::Spoglia(const ParametriSpoglio& p)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabled and with the results hidden; repaint draws this at once, because the run keeps the
    // event loop busy.
    setEnabled(false);
    frameVincite->hide();
    repaint();
    svuotaRisultati(QStringLiteral("-"));

    RisultatoSpoglio r;
    QString errore;
    // Set for the whole run, so closeEvent refuses to close the window while processEvents lets
    // the close box through.
    m_inCorso = true;
    try {
        // no user input meanwhile: another window must not change the system under check
        EseguiSpoglio(Colonne, m_tabelle, p, r,
                      [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    } catch (const std::exception& e) {
        // Any std::exception becomes text for the message at the end; whatever r holds by then
        // still reaches the lists.
        errore = QString::fromLocal8Bit(e.what());
    }
    m_inCorso = false;

    for (int k = 0; k <= 10; ++k) {
        // The vector is moved into the model, leaving r's copy empty.
        modelloVin[k]->imposta(std::move(r.vincenti[k]));
        // Counts are written only on success; after an error they keep the "-" set before the run.
        if (errore.isEmpty())
            labVincite[k]->setText(QString::number(modelloVin[k]->rowCount()));
    }
    if (errore.isEmpty()) {
        lblMaxPunti->setText(u' ' + QString::number(r.maxPunti));
        lblMinPunti->setText(u' ' + QString::number(r.minPunti));
        labTot->setText(FormattaTotale(r.totaleCentesimi));
    }

    // Cursor and controls come back before any error box, so the message does not appear under a
    // wait cursor.
    QApplication::restoreOverrideCursor();
    setEnabled(true);
    frameVincite->show();
    repaint();
    if (!errore.isEmpty())
        Domande::Messaggio(this,
                           QStringLiteral("Error 0 (") + errore
                               + QStringLiteral(") in procedure cmdSpoglio_Click of Form frmSpoglio"),
                           Applicazione::titolo());
}
