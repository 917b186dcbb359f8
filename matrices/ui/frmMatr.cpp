/*
 * Builds the matrix dialog and runs its actions against the global ElencoMatrici, which apriElenco
 * or apriAdatta fill before the constructor copies it into the list widget. Picking a line shows
 * that entry's header and check flags and enables the apply button that suits it. The apply
 * handlers first run ordinaPronostico, then read the matrix and pass it to ApplicaMatrice through
 * DialogoFinestra, which asks for fixed numbers and confirmations. If the apply succeeds,
 * ImpostaSistemaDaMatrice sets the system, and concludi closes the dialog. The three static hooks
 * let tests replace the modal windows; when a hook is empty, the real dialog is shown.
 */
#include "frmMatr.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "ApplicaMatrice.h"
#include "Applicazione.h"
#include "AvvisiFinestra.h"
#include "Corpo.h"
#include "Domande.h"
#include "Download.h"
#include "Finestre.h"
#include "MatriceTxt.h"
#include "MultiLanguage.h"
#include "ScaricaMatrici.h"
#include "TranslateForm.h"
#include "Utilita.h"
#include "cCommonDialog.h"
#include "frmOrdinaPronostico.h"

// The default opens the number-order window modally. Its done() writes the order back before
// ApplicaMatrice runs.
std::function<void(QWidget*)> frmMatr::ordinaPronostico = [](QWidget* padre) {
    frmOrdinaPronostico f(padre);
    f.exec();
};
// Both hooks stay empty unless set, and DialogoFinestra then falls back to a real input box or
// message box.
std::function<bool(const QString&, QString&)> frmMatr::rispostaFissa;
std::function<bool(const QString&)> frmMatr::rispostaConferma;

namespace {

QString titoloApp() { return Applicazione::titolo(); }

// The window's side of the apply: input boxes at the screen's corner, the
// OK/Cancel confirmation, errors in a plain box.
class DialogoFinestra : public IDialogoMatrice {
public:
    explicit DialogoFinestra(QWidget* padre) : m_padre(padre) {}
    // risposta is in and out: it prefills the box and is replaced only on OK. Cancel returns false
    // and leaves it as it was. The hook gets no title.
    bool chiediFissa(const QString& domanda, const QString& titolo, QString& risposta) override
    {
        if (frmMatr::rispostaFissa)
            return frmMatr::rispostaFissa(domanda, risposta);
        QInputDialog d(m_padre);
        d.setWindowTitle(titolo);
        d.setLabelText(domanda);
        d.setTextValue(risposta);
        AllargaPerIlTitolo(&d);
        // The move is done before exec, so the box opens at the top-left corner instead of centred
        // on its parent.
        d.move(1, 1);
        if (d.exec() != QDialog::Accepted)
            return false;
        risposta = d.textValue();
        return true;
    }
    bool conferma(const QString& testo) override
    {
        QString t = testo;
        // A carriage return becomes a line feed, so a CRLF pair becomes two line feeds. This
        // happens before the hook is called, so tests see the same text as the box would.
        t.replace(u'\r', u'\n');
        if (frmMatr::rispostaConferma)
            return frmMatr::rispostaConferma(t);
        QMessageBox m(QMessageBox::NoIcon, titoloApp(), t, QMessageBox::Ok | QMessageBox::Cancel, m_padre);
        // Plain text, so markup characters in a matrix message are shown as typed.
        m.setTextFormat(Qt::PlainText);
        AllargaPerIlTitolo(&m);
        return m.exec() == QMessageBox::Ok;
    }
    void errore(const QString& testo) override
    {
        QString t = testo;
        t.replace(u'\r', u'\n');
        Domande::Messaggio(m_padre, t, titoloApp());
    }
    // Repaints and timers run while the apply loops, but clicks and keys are held back.
    void elaboraEventi() override { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
    QWidget* m_padre;
};

// With massimo at 0 or below, Qt's default maximum length is kept.
QLineEdit* casella(const char* nome, QWidget* padre, int massimo = 0)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nome));
    if (massimo > 0)
        e->setMaxLength(massimo);
    return e;
}

// Qt makes the first line current when a list gets the focus from the
// keyboard or the window opening; drawn with the focus band, with the details
// empty, it would read as a choice. The first arrow key still reaches it.
class ElencoSenzaRigaIniziale : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        // The state is taken before Qt handles the focus, so only a current line that Qt itself
        // created is cleared. A line the user had already chosen stays current.
        const bool nessuna = !currentIndex().isValid();
        QListWidget::focusInEvent(e);
        if (nessuna && currentIndex().isValid())
            selectionModel()->clearCurrentIndex();
    }
};

} // namespace

// Builds two group boxes, the list with its seven header boxes and the file box with the apply
// buttons, then loads the list.
frmMatr::frmMatr(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMatr"));
    setWindowTitle(QStringLiteral("Matrici Disponibili"));
    setModal(true);

    frameBaseInfo = new QGroupBox(this);
    frameBaseInfo->setObjectName(QStringLiteral("frameBaseInfo"));
    flVOR = new ElencoSenzaRigaIniziale(frameBaseInfo);
    flVOR->setObjectName(QStringLiteral("flVOR"));
    // The system fixed font is the fallback when Courier New is missing. The list lines are
    // column-aligned text, so they need equal-width characters.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setFamilies({QStringLiteral("Courier New"), mono.family()});
    flVOR->setFont(mono);
    // Wide enough for 60 zero digits, so a list line of that length is not cut.
    flVOR->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(60, u'0')));

    // Index i of both arrays goes to lblMatrix[i] and to the box numeri[i]. The file-box labels
    // use indices 10 and 11, so lblMatrix[7..9] stay null.
    const char* captions[] = {"V", "K", "T", "M", "F", "Colonne", "%"};
    const char* suggerimenti[] = {"Numeri della Matrice", "Lunghezza Colonna", "Garanzia della Matrice",
                                  "Numeri Estratti per la Garanzia", "Numero Fisse", "Colonne della Matrice",
                                  "Percentuale Garanzia di Vincita"};
    // Stores the label in lblMatrix at its index and tags it with PROPRIETA_INDICE, so the label
    // can be found by index.
    auto etichetta = [this](int i, const QString& testo, QWidget* padre) {
        QLabel* l = Etichetta("lblMatrix", testo, padre);
        l->setProperty(PROPRIETA_INDICE, i);
        lblMatrix[size_t(i)] = l;
        return l;
    };
    txtNumMatrix = casella("txtNumMatrix", frameBaseInfo);
    txtLenCol = casella("txtLenCol", frameBaseInfo);
    txtGaranty = casella("txtGaranty", frameBaseInfo);
    txtPickUp = casella("txtPickUp", frameBaseInfo);
    txtFixedNum = casella("txtFixedNum", frameBaseInfo);
    txtColMatrix = casella("txtColMatrix", frameBaseInfo);
    txtPercentage = casella("txtPercentage", frameBaseInfo);
    txtPercentage->setText(QStringLiteral("XXXXXXXXXX"));
    QLineEdit* numeri[] = {txtNumMatrix, txtLenCol, txtGaranty, txtPickUp, txtFixedNum, txtColMatrix, txtPercentage};
    auto* gb = new QGridLayout(frameBaseInfo);
    gb->addWidget(flVOR, 0, 0, 1, 7);
    for (int i = 0; i < 7; ++i) {
        QLabel* l = etichetta(i, QLatin1String(captions[i]), frameBaseInfo);
        l->setToolTip(QLatin1String(suggerimenti[i]));
        gb->addWidget(l, 1, i, Qt::AlignHCenter);
        gb->addWidget(numeri[i], 2, i);
        // The "Colonne" and "%" boxes (i 5 and 6) get 80 px, because their values are longer than
        // the one- or two-digit counts.
        numeri[i]->setMinimumWidth(i >= 5 ? 80 : 36);
    }

    frameInfo = new QGroupBox(this);
    frameInfo->setObjectName(QStringLiteral("frameInfo"));
    cmdUpdateMatrix = new QPushButton(frameInfo);
    cmdUpdateMatrix->setObjectName(QStringLiteral("cmdUpdateMatrix"));
    cmdUpdateMatrix->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdOpenDir = new QPushButton(frameInfo);
    cmdOpenDir->setObjectName(QStringLiteral("cmdOpenDir"));
    cmdOpenDir->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    txtFileName = casella("txtFileName", frameInfo);
    txtFileName->setToolTip(QStringLiteral("File Matrice"));
    // A limit of 10 fits a dd/MM/yyyy date, the format MostraMatrice writes.
    txtValidFrom = casella("txtValidFrom", frameInfo, 10);
    txtValidTo = casella("txtValidTo", frameInfo, 10);
    txtDescription = casella("txtDescription", frameInfo, 60);
    txtDescription->setToolTip(QStringLiteral("Descrizione Matrice"));
    txtAuthor = casella("txtAuthor", frameInfo, 30);
    txtAuthor->setToolTip(QStringLiteral("Autore Matrice"));
    lblChkVersion = Etichetta("lblChkVersion", QString(), frameInfo);
    lblOK = Etichetta("lblOK", QString(), frameInfo);
    // Without an auto-filled background, the Window colour that stato puts in the palette would
    // not be painted.
    for (QLabel* l : {lblChkVersion, lblOK})
        l->setAutoFillBackground(true);
    cmdAdatta = new QPushButton(QStringLiteral("&Adatta"), frameInfo);
    cmdAdatta->setObjectName(QStringLiteral("cmdAdatta"));
    cmdAdatta->setToolTip(QStringLiteral("Adatta la Matrice"));
    cmdMatriceTXT = new QPushButton(QStringLiteral("&File TXT"), frameInfo);
    cmdMatriceTXT->setObjectName(QStringLiteral("cmdMatriceTXT"));
    cmdMatriceTXT->setToolTip(QStringLiteral("Adatta Matrice Personalizzata"));
    // The apply buttons stay hidden until modoAdatta and disabled until MostraMatrice enables the
    // one that fits the picked line.
    for (QPushButton* b : {cmdAdatta, cmdMatriceTXT}) {
        b->hide();
        b->setEnabled(false);
    }
    // With no auto-default button, Enter in a box is left to eventFilter, which moves the focus
    // instead of clicking.
    for (QPushButton* b : {cmdUpdateMatrix, cmdOpenDir, cmdAdatta, cmdMatriceTXT})
        b->setAutoDefault(false);
    lbElaborazione = Etichetta("lbElaborazione", QStringLiteral("Elaborazione in corso"), frameInfo);
    lbElaborazione->hide();

    auto* gi = new QGridLayout(frameInfo);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(cmdUpdateMatrix);
    pulsanti->addWidget(cmdOpenDir);
    pulsanti->addWidget(txtFileName, 1);
    gi->addLayout(pulsanti, 0, 0, 1, 4);
    gi->addWidget(etichetta(10, QStringLiteral("Valida Dal"), frameInfo), 1, 0);
    gi->addWidget(txtValidFrom, 1, 1);
    gi->addWidget(etichetta(11, QStringLiteral("Valida Al"), frameInfo), 1, 2);
    gi->addWidget(txtValidTo, 1, 3);
    gi->addWidget(txtDescription, 2, 0, 1, 4);
    gi->addWidget(txtAuthor, 3, 0, 1, 4);
    gi->addWidget(lblChkVersion, 4, 0, 1, 2);
    gi->addWidget(lblOK, 4, 2, 1, 2);
    auto* applica = new QHBoxLayout;
    applica->addStretch();
    applica->addWidget(lbElaborazione);
    applica->addWidget(cmdMatriceTXT);
    applica->addWidget(cmdAdatta);
    gi->addLayout(applica, 5, 0, 1, 4);

    auto* l = new QVBoxLayout(this);
    l->addWidget(frameBaseInfo, 1);
    l->addWidget(frameInfo);

    // Every box gets select-all on focus and Enter-as-Tab from eventFilter.
    for (QLineEdit* e : {txtNumMatrix, txtLenCol, txtGaranty, txtPickUp, txtFixedNum, txtColMatrix, txtPercentage,
                         txtFileName, txtValidFrom, txtValidTo, txtDescription, txtAuthor})
        e->installEventFilter(this);

    // a line is shown once the user picks it
    connect(flVOR, &QListWidget::itemSelectionChanged, this, [this] {
        // Clearing the list also fires this signal. An empty selection is ignored, so the details
        // of the last line stay shown.
        const QList<QListWidgetItem*> scelte = flVOR->selectedItems();
        if (!scelte.isEmpty())
            flVOR_Click(flVOR->row(scelte.front()));
    });
    connect(cmdUpdateMatrix, &QPushButton::clicked, this, &frmMatr::cmdUpdateMatrix_Click);
    connect(cmdOpenDir, &QPushButton::clicked, this, &frmMatr::cmdOpenDir_Click);
    connect(cmdAdatta, &QPushButton::clicked, this, &frmMatr::cmdAdatta_Click);
    connect(cmdMatriceTXT, &QPushButton::clicked, this, &frmMatr::cmdMatriceTXT_Click);

    // the load
    fisseDigitate.reserve(size_t(std::max(LunghezzaColonna - 1, 0)));
    TranslateForm(this);
    // Fills the list and sets the counted title after TranslateForm, then sizes the dialog to the
    // filled list before centring it.
    PopolaElencoMatrici();
    adjustSize();
    CentraForm(this);
}

int frmMatr::apriElenco(QWidget* parent)
{
    // The constructor fills the widget from ElencoMatrici, so the list must be loaded before the
    // dialog is built.
    CaricaElencoMatrici(0);
    frmMatr f(parent);
    return f.exec();
}

int frmMatr::apriAdatta(QWidget* parent)
{
    // Loaded with the current forecast size, so only matrices that fit it are listed.
    CaricaElencoMatrici(Sistema.nNumeriPronostico);
    frmMatr f(parent);
    // Called after construction and before exec, so the dialog opens already in apply mode.
    f.modoAdatta();
    return f.exec();
}

void frmMatr::modoAdatta()
{
    cmdAdatta->show();
    cmdMatriceTXT->show();
    cmdOpenDir->hide();
    cmdUpdateMatrix->hide();
}

void frmMatr::PopolaElencoMatrici()
{
    // Entries with an empty file name are skipped. The title shows the count of added lines, for
    // example "… (12)" for twelve.
    flVOR->clear();
    for (const VoceMatrice& v : ElencoMatrici)
        if (!v.nomeFile.isEmpty())
            flVOR->addItem(RigaElencoMatrici(v));
    setWindowTitle(GetText(QStringLiteral("0019")) + QStringLiteral(" (") + QString::number(flVOR->count()) +
                   QLatin1Char(')'));
}

void frmMatr::stato(QLabel* l, bool ok, const QString& testo, const QString& dettaglio)
{
    // OK paints the label in the button colour with no text or tooltip. A failure paints it red,
    // shows testo, and puts dettaglio in the tooltip.
    QPalette p = l->palette();
    p.setColor(QPalette::Window, ok ? palette().color(QPalette::Button) : QColor(255, 0, 0));
    l->setPalette(p);
    l->setText(ok ? QString() : testo);
    l->setToolTip(ok ? QString() : SuggerimentoSemplice(dettaglio));
}

void frmMatr::MostraMatrice(const VoceMatrice& voce)
{
    const TestataMatrice& t = voce.testata;
    txtNumMatrix->setText(QString::number(t.NUMBERS_OF_MATRIX_V));
    txtLenCol->setText(QString::number(t.LENGTH_OF_COLUMN_K));
    txtGaranty->setText(QString::number(t.GARANTY_T));
    txtPickUp->setText(QString::number(t.PICK_UP_NUMBERS_M));
    txtFixedNum->setText(QString::number(t.FIXED_NUMBERS_OF_MATRIX_F));
    txtColMatrix->setText(QString::number(t.COLUMNS_OF_MATRIX_C));
    txtPercentage->setText(TestoMatrice(t.PERCENTAGE_COVER));
    txtAuthor->setText(TestoMatrice(t.AUTHOR));
    txtDescription->setText(TestoMatrice(t.DESCRIPTION));
    txtValidFrom->setText(t.VALID_FROM.date().toString(QStringLiteral("dd/MM/yyyy")));
    txtValidTo->setText(t.VALID_TO.date().toString(QStringLiteral("dd/MM/yyyy")));
    // a file of a wrong shape is as unusable as one of another format
    stato(lblChkVersion, voce.versioneOK && voce.difetto.isEmpty(), GetText(QStringLiteral("0008")), voce.difetto);
    stato(lblOK, voce.crcOK, GetText(QStringLiteral("0009")));
    // The custom entry can only go through the text-file button. Any other entry enables Adatta
    // only when applicabile() holds, so both buttons may end up disabled.
    const bool custom = voce.nomeFile == QLatin1String(NOME_CUSTOM);
    cmdMatriceTXT->setEnabled(custom);
    cmdAdatta->setEnabled(!custom && voce.applicabile());
    txtFileName->setText(voce.nomeFile);
}

void frmMatr::flVOR_Click(int riga)
{
    // A row outside ElencoMatrici leaves the shown details unchanged.
    if (riga >= 0 && riga < ElencoMatrici.size())
        MostraMatrice(ElencoMatrici[riga]);
}

void frmMatr::cmdUpdateMatrix_Click()
{
    // The download runs inside this call and blocks the window. The cursor, the hidden frame and
    // the disabled window all mark this, and all three are restored before any message box
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    frameInfo->hide();
    // An immediate paint, so the hidden frame disappears before the blocking download begins.
    repaint();
    setEnabled(false);
    AvvisiFinestra avvisi(this);
    const EsitoScaricamento e = ScaricaMatrici(&avvisi);
    // When the list itself failed, the old list and its widget lines are kept.
    if (e.elencoScaricato) {
        CaricaElencoMatrici(0);
        PopolaElencoMatrici();
    }
    QApplication::restoreOverrideCursor();
    frameInfo->show();
    setEnabled(true);
    // Write errors and a download error can both occur, so up to two boxes follow one another,
    // failed writes first.
    if (!e.errori.isEmpty())
        Domande::Messaggio(this,
                           ErroreProcedura(75, e.errori.join(QLatin1Char('\n')),
                                           QStringLiteral("cmdUpdateMatrix_Click of Form frmMatr")),
                           titoloApp());
    if (!e.erroreDownload.isEmpty())
        Domande::Messaggio(this, MessaggioScritturaDownload(e.erroreDownload), titoloApp());
}

void frmMatr::cmdOpenDir_Click()
{
    ApriDocumento(CartellaMatrici());
}

// Accepts the dialog whether or not the matrix was applied. ConcludiApplicazione gets the outcome.
void frmMatr::concludi(bool applicata)
{
    ConcludiApplicazione(applicata);
    setEnabled(true);
    accept();
}

void frmMatr::cmdAdatta_Click()
{
    const int riga = flVOR->currentRow();
    // With no current row, the click does nothing.
    if (riga < 0 || riga >= ElencoMatrici.size())
        return;
    // The order window runs before the file is read, so the forecast order is written back before
    // ApplicaMatrice uses it.
    ordinaPronostico(this);
    const VoceMatrice voce = ElencoMatrici[riga];
    setEnabled(false);
    Matrice m;
    QString errore;
    // A read failure shows the reason and re-enables the window, which stays open for another
    // choice.
    if (!LeggiMatrice(CartellaMatrici() + voce.nomeFile, m, &errore)) {
        Domande::Messaggio(this, MessaggioErroreMatrice(errore), titoloApp());
        setEnabled(true);
        return;
    }
    DialogoFinestra dialogo(this);
    // fisseDigitate collects the fixed numbers for ImpostaSistemaDaMatrice, which is called with
    // true here and with false for a text matrix.
    const bool applicata = ApplicaMatrice(m, dialogo, fisseDigitate);
    if (applicata)
        ImpostaSistemaDaMatrice(m, fisseDigitate, true);
    concludi(applicata);
}

void frmMatr::cmdMatriceTXT_Click()
{
    DialogoFile d;
    d.Filter = QStringLiteral("txt(*.txt)|*.txt");
    d.FilterIndex = 1;
    d.InitDir = CartellaDati + QStringLiteral("/txt");
    d.Owner = this;
    // A cancelled or empty file choice closes the dialog as not applied.
    if (!cCommonDialog().VBGetOpenFileName(d) || d.FileName.isEmpty()) {
        concludi(false);
        return;
    }
    // no click may reach the window while the text is read
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AvvisiFinestra avvisi(this);
    Matrice m;
    int numero = 0;
    QString errore;
    const bool letta = ImportaMatriceTXT(d.FileName, m, &numero, &errore, &avvisi);
    QApplication::restoreOverrideCursor();
    if (!letta)
        Domande::Messaggio(this, QStringLiteral("Error %1 (%2) ").arg(numero).arg(errore), QStringLiteral("ERROR"),
                           Domande::Icona::Avviso);
    // The text matrix must match the current column length K and forecast size V. A mismatch shows
    // both messages and keeps the dialog open.
    if (m.testata.LENGTH_OF_COLUMN_K != LunghezzaColonna || m.testata.NUMBERS_OF_MATRIX_V != Sistema.nNumeriPronostico) {
        Domande::Messaggio(this,
                           MessaggioErroreMatrice(GetText(QStringLiteral("0008")) + QLatin1Char('\n') +
                                                  GetText(QStringLiteral("0013"))),
                           titoloApp());
        setEnabled(true);
        return;
    }
    ordinaPronostico(this);
    DialogoFinestra dialogo(this);
    // A text matrix is applied with an empty list of fixed numbers.
    std::vector<uint8_t> nessuna;
    const bool applicata = ApplicaMatrice(m, dialogo, nessuna);
    if (applicata)
        ImpostaSistemaDaMatrice(m, nessuna, false);
    concludi(applicata);
}

bool frmMatr::eventFilter(QObject* o, QEvent* e)
{
    auto* casella = qobject_cast<QLineEdit*>(o);
    if (casella && e->type() == QEvent::FocusIn)
        QTimer::singleShot(0, casella, [casella] { casella->selectAll(); });
    // Enter and Return move to the next box and are consumed, except in the description.
    if (casella && casella != txtDescription && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
