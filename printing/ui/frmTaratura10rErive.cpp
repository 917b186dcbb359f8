/*
 * Edits one printer's playslip calibration. Twelve scroll bars, an X and a Y in each of six
 * frames, hold positions in tenths of a millimetre, from 0 to 3000. Read-only boxes show each
 * value in millimetres, and every change redraws a small picture of the test page. carica reads
 * the calibration file of STAMPANTE into the global Taratura, and MostraTaratura copies it into
 * the controls; AggiornaTaratura copies the controls back before a save or a test print. Bars are
 * matched to calibration fields by index through CampiTaratura, so the order of RIQUADRI and the
 * field index r*2+axis must agree with the order of CampiTaratura.
 */
#include "frmTaratura10rErive.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cmath>

#include "Applicazione.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"
#include "Impostazioni.h"
#include "MultiLanguage.h"
#include "PaginaScheda.h"
#include "SuperficieStampa.h"
#include "TaraturaStampa.h"
#include "TranslateForm.h"
#include "cCommonDialog.h"

namespace {

const QString CAPTION = QStringLiteral("Taratura Scheda 10rErive");

// The frames and their controls, in the order of the calibration's fields.
struct Riquadro {
    // Object name given to the frame's group box.
    const char* nome;
    const char* titolo;
    // Bases of the control names: the scroll bar gets a "vs" prefix and the text box a "txt"
    // prefix.
    const char* x;
    const char* y;
};
const Riquadro RIQUADRI[6] = {
    {"frameNumero1", "Posizione NUMERO 1", "PosX_UNO", "PosY_UNO"},
    {"frameDisTraNumeri", "Distanza tra i numeri", "DisX_UNO", "DisY_UNO"},
    {"framePosImporto", "Posizione IMPORTO", "PosX_IMPORTO", "PosY_IMPORTO"},
    {"framePosEstrazioni", "Posizione ESTRAZIONI", "PosX_ESTRAZIONI", "PosY_ESTRAZIONI"},
    {"frmOpzioniGioco", "Posiione OPZIONI DI GIOCO", "PosX_OPZIONIGIOCO", "PosY_OPZIONIGIOCO"},
    {"framePosIntestazione", "Posizione INTESTAZIONE", "PosX_INTESTAZIONE", "PosY_INTESTAZIONE"},
};

// Upper bound of every scroll bar, in tenths: 3000 tenths is 300 mm.
constexpr int DECIMI_MASSIMI = 3000;
constexpr int ERRORE_STAMPANTE = 482;   // the classic "Printer error"

// A fixed line height for the window's picture, which has no printer.
class MisuraAnteprima : public IMisuraTesto {
public:
    // Point size to millimetres, plus a 1.2 line spacing: 12 points give 12 * 25.4 / 72 = 4.233
    // mm, so a 5.08 mm line.
    double altezzaRigaMm(const CarattereTesto& c) const override { return c.punti * 25.4 / 72.0 * 1.2; }
};

void messaggio(QWidget* w, Domande::Icona icona, const QString& testo)
{
    Domande::Messaggio(w, testo, Applicazione::titolo(), icona);
}

}

frmTaratura10rErive::frmTaratura10rErive(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTaratura10rErive"));
    setWindowTitle(CAPTION);
    setModal(true);

    auto* principale = new QHBoxLayout(this);
    auto* colonna = new QVBoxLayout;
    principale->addLayout(colonna);
    auto* griglia = new QGridLayout;
    colonna->addLayout(griglia);
    // Labels are numbered Label1 to Label12 across all frames, in creation order.
    int etichetta = 1;
    for (int r = 0; r < 6; ++r) {
        auto* g = new QGroupBox(QString::fromLatin1(RIQUADRI[r].titolo), this);
        g->setObjectName(QString::fromLatin1(RIQUADRI[r].nome));
        auto* gl = new QGridLayout(g);
        for (int asse = 0; asse < 2; ++asse) {
            // Field index: the Y of the third frame (IMPORTO, r = 2) is 2 * 2 + 1 = 5.
            const int campo = r * 2 + asse;
            const QString nome = QString::fromLatin1(asse == 0 ? RIQUADRI[r].x : RIQUADRI[r].y);
            auto* lab = new QLabel(asse == 0 ? QStringLiteral("X :") : QStringLiteral("Y :"), g);
            lab->setObjectName(QStringLiteral("Label%1").arg(etichetta++));
            auto* vs = new QScrollBar(Qt::Horizontal, g);
            vs->setObjectName(QStringLiteral("vs") + nome);
            vs->setRange(0, DECIMI_MASSIMI);
            vs->setMinimumWidth(140);
            auto* txt = new QLineEdit(g);
            txt->setObjectName(QStringLiteral("txt") + nome);
            txt->setAlignment(Qt::AlignRight);
            txt->setMaxLength(5);
            txt->setReadOnly(true);   // the scroll bars carry the values
            txt->setFixedWidth(60);
            gl->addWidget(lab, asse, 0);
            gl->addWidget(vs, asse, 1);
            gl->addWidget(txt, asse, 2);
            m_vs[campo] = vs;
            m_txt[campo] = txt;
            // campo is captured by value, so each bar updates only its own box.
            connect(vs, &QScrollBar::valueChanged, this, [this, campo] { vs_Change(campo); });
        }
        // The frames form a grid of three rows and two columns: frame r goes to row r / 2, column
        // r % 2, so r = 3 lands in row 1, column 1.
        griglia->addWidget(g, r / 2, r % 2);
    }

    auto* riga = new QHBoxLayout;
    colonna->addLayout(riga);
    auto* frameStampante = new QGroupBox(QStringLiteral("&Stampante"), this);
    frameStampante->setObjectName(QStringLiteral("frameStampante"));
    auto* fs = new QVBoxLayout(frameStampante);
    cmbStampante = new QComboBox(frameStampante);
    cmbStampante->setObjectName(QStringLiteral("cmbStampante"));
    cmbStampante->setMinimumWidth(220);
    fs->addWidget(cmbStampante);
    riga->addWidget(frameStampante, 2);

    auto* frameQualita = new QGroupBox(QStringLiteral("Qualita' di stampa"), this);
    frameQualita->setObjectName(QStringLiteral("frameQualitaStampa"));
    auto* fq = new QHBoxLayout(frameQualita);
    const QString testiQualita[2] = {QStringLiteral("&Normale"), QStringLiteral("&Bassa")};
    for (int i = 0; i < 2; ++i) {
        optColor[i] = new QPushButton(testiQualita[i], frameQualita);
        optColor[i]->setObjectName(QStringLiteral("optColor"));
        optColor[i]->setProperty(PROPRIETA_INDICE, i);
        optColor[i]->setCheckable(true);
        // Checkable, auto-exclusive buttons act as a pair of radio buttons; optColor_Click also
        // sets both states explicitly and restyles them.
        optColor[i]->setAutoExclusive(true);
        optColor[i]->setAutoDefault(false);
        fq->addWidget(optColor[i]);
        connect(optColor[i], &QPushButton::clicked, this, [this, i] { optColor_Click(i); });
    }
    riga->addWidget(frameQualita, 1);

    colonna->addStretch(1);
    auto* pulsanti = new QHBoxLayout;
    colonna->addLayout(pulsanti);
    cmdTest = new QPushButton(QStringLiteral("Test Taratura"), this);
    cmdTest->setObjectName(QStringLiteral("cmdTest"));
    cmdSalva = new QPushButton(QStringLiteral("Salva Taratura"), this);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    for (QPushButton* b : {cmdTest, cmdSalva}) {
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    connect(cmdTest, &QPushButton::clicked, this, &frmTaratura10rErive::cmdTest_Click);
    connect(cmdSalva, &QPushButton::clicked, this, &frmTaratura10rErive::cmdSalva_Click);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Fixed size; aggiornaAnteprima scales the picture into it and keeps the aspect ratio.
    Image1->setFixedSize(230, 470);
    Image1->setFrameShape(QFrame::Box);
    principale->addWidget(Image1);
}

void frmTaratura10rErive::apri(QWidget* parent, const QString& stampante)
{
    // The window lives on the stack: exec blocks until it closes, and it is destroyed on return.
    // setSTAMPANTE must come before carica, which reads that printer's file.
    frmTaratura10rErive f(parent);
    f.setSTAMPANTE(stampante);
    f.carica();
    f.exec();
}

void frmTaratura10rErive::carica()
{
    TranslateForm(this);
    adjustSize();
    CentraForm(this);
    // The calibration is read only after the window is translated and centred; MostraTaratura may
    // then show messages over it.
    LeggiTaratura(FileTaratura(m_stampante));
    MostraTaratura();
}

void frmTaratura10rErive::MostraTaratura()
{
    const auto& campi = CampiTaratura();
    for (size_t i = 0; i < campi.size(); ++i) {
        // tenths, ties to even; the file reader keeps every value within 0..300 mm
        const float decimi = Taratura.*campi[i].campo * 10.0f;
        // With signals blocked, setValue does not reach vs_Change through the connection.
        // vs_Change is then called once explicitly, so the box is filled even when the value did
        // not change and no signal would fire.
        m_vs[i]->blockSignals(true);
        m_vs[i]->setValue(static_cast<int>(std::nearbyint(decimi)));
        m_vs[i]->blockSignals(false);
        vs_Change(static_cast<int>(i));
    }

    cmbStampante->clear();
    const QStringList installate = QPrinterInfo::availablePrinterNames();
    cmbStampante->addItems(installate);
    // indexOf returns -1 when the calibration's printer is not installed, which leaves the list
    // with no selection.
    cmbStampante->setCurrentIndex(installate.indexOf(Taratura.Stampante));
    // In that case a warning is shown and the list falls back to the window's printer, or to the
    // first printer when that one is missing too: qMax(0, -1) is 0.
    if (!installate.isEmpty() && cmbStampante->currentIndex() < 0) {
        messaggio(this, Domande::Icona::Critica, QStringLiteral("Stampante non configurata"));
        cmbStampante->setCurrentIndex(qMax(0, installate.indexOf(m_stampante)));
    }
    // With no printers installed the list stays empty and message 0048 is shown.
    if (installate.isEmpty())
        messaggio(this, Domande::Icona::Critica, GetText(QStringLiteral("0048")));

    // Any intensity other than normal is shown as low quality.
    const int indice = Taratura.Intensita == INTENSITA_NORMALE ? 0 : 1;
    optColor[indice]->setChecked(true);
    optColor_Click(indice);
}

void frmTaratura10rErive::AggiornaTaratura()
{
    const auto& campi = CampiTaratura();
    for (size_t i = 0; i < campi.size(); ++i)
        Taratura.*campi[i].campo = static_cast<float>(m_vs[i]->value()) / 10.0f;
    // The printer stored is the list's current text, which is empty when no printer is installed.
    Taratura.Stampante = cmbStampante->currentText();
}

void frmTaratura10rErive::optColor_Click(int indice)
{
    for (int i = 0; i < 2; ++i) {
        const bool scelto = i == indice;
        optColor[i]->setChecked(scelto);
        optColor[i]->setStyleSheet(StileScelta(scelto));
    }
    // The choice goes into Taratura at once, not only on save.
    Taratura.Intensita = indice == 0 ? INTENSITA_NORMALE : INTENSITA_BASSA;
}

void frmTaratura10rErive::vs_Change(int campo)
{
    // In the current locale with the shortest form: 124 shows as "12,4" in Italian, and 120 as
    // "12".
    m_txt[campo]->setText(QLocale().toString(m_vs[campo]->value() / 10.0, 'g', QLocale::FloatingPointShortest));
    aggiornaAnteprima();
}

void frmTaratura10rErive::aggiornaAnteprima()
{
    // A local copy built from the bars, so redrawing the picture never changes Taratura.
    TaraturaStampa t;
    const auto& campi = CampiTaratura();
    for (size_t i = 0; i < campi.size(); ++i)
        t.*campi[i].campo = static_cast<float>(m_vs[i]->value()) / 10.0f;
    // a playslip-sized picture at a few pixels per millimetre
    constexpr double pxmm = 2.2;
    // A playslip-sized picture, 105 by 215 mm at 2.2 px/mm, is 231 by 473 pixels. 2200 dots per
    // metre makes the page's millimetres land on the right pixels.
    QImage img(QSize(105 * pxmm, 215 * pxmm), QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(pxmm * 1000));
    img.setDotsPerMeterY(qRound(pxmm * 1000));
    img.fill(QColor(255, 235, 235));
    QPainter p(&img);
    // Kept in m_anteprima, so anteprima() returns exactly what the picture shows.
    m_anteprima = paginaTest(t, MisuraAnteprima());
    SuperficieStampa::DisegnaPagina(p, img, m_anteprima);
    p.end();
    Image1->setPixmap(QPixmap::fromImage(img).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

PaginaScheda frmTaratura10rErive::paginaTest(const TaraturaStampa& t, const IMisuraTesto& misura)
{
    // The header from the settings, the cost of a column in cents and the current locale go onto
    // the page.
    return PaginaScheda::test(t, Impostazioni.Intestazione, CostoColonnaCentesimi(), QLocale(), misura);
}

void frmTaratura10rErive::cmdSalva_Click()
{
    // The controls are copied into Taratura first, so the file holds what the window shows.
    AggiornaTaratura();
    const QString file = FileTaratura(m_stampante);
    QString errore;
    // On failure the message names the file, with native separators, and the reason, and the title
    // is left as it was.
    if (!ScriviTaratura(file, Taratura, &errore)) {
        messaggio(this, Domande::Icona::Critica,
                  QStringLiteral("Taratura non salvata in %1: %2").arg(QDir::toNativeSeparators(file), errore));
        return;
    }
    // A successful save adds the file's name to the title.
    setWindowTitle(CAPTION + QStringLiteral(" (") + cCommonDialog::VBGetFileTitle(file) + u')');
}

void frmTaratura10rErive::cmdTest_Click()
{
    AggiornaTaratura();
    // The test goes to the printer chosen in the list, not necessarily STAMPANTE.
    const QString stampante = SuperficieStampa::ScegliStampante(cmbStampante->currentText());
    std::unique_ptr<SuperficieStampa> superficie = SuperficieStampa::Apri(
        this, stampante, Taratura.Intensita, QStringLiteral("Test Taratura: file PDF"), QStringLiteral("TestTaratura.pdf"));
    if (!superficie)
        return;
    // This time the page is measured by the surface itself, not by the fixed line height of the
    // picture.
    const PaginaScheda pagina = paginaTest(Taratura, *superficie);
    // The first step that fails skips the rest. The reason is read before the job is cancelled,
    // and it is reported as error 482.
    if (!superficie->iniziaLavoro() || !superficie->disegna(pagina) || !superficie->terminaLavoro()) {
        const QString motivo = superficie->errore();
        superficie->annullaLavoro();
        messaggio(this, Domande::Icona::Nessuna,
                  QStringLiteral("Error %1 (%2) in procedure Taratura of Form frmTaratura10rErive")
                      .arg(ERRORE_STAMPANTE)
                      .arg(motivo));
    }
}
