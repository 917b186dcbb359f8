/*
 * Builds the sum condition window: the lowest and highest possible sums shown in white boxes, two
 * digit boxes for the bounds "DA" and "A", and an on/off pair. The constructor takes a RegoleSomma
 * from the state, shows its minimum and maximum, and fills the boxes from the stored SommaMinMax
 * through daIniziale and aIniziale. The pair writes SommaAttivo at each click. The bounds are
 * checked and stored only in Chiusura, whose result decides whether the window may close.
 */
#include "frmSomma.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "ControlliCondizione.h"
#include "CoppiaOnOff.h"
#include "Corpo.h"
#include "Domande.h"
#include "MultiLanguage.h"
#include "TranslateForm.h"

namespace {

// Boxed labels need autofill as well as the white Window colour, because a QLabel paints no
// background of its own.
QLabel* etichetta(QWidget* parent, const char* nome, const QString& testo, bool riquadro)
{
    QLabel* l = EtichettaCondizione(parent, nome, testo, riquadro);
    if (riquadro) {
        // the possible sums on white
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, Qt::white);
        l->setPalette(p);
    }
    return l;
}

// The validator accepts zero to four decimal digits, so an empty box can be typed and reaches
// Chiusura as an empty string.
QLineEdit* casella(QWidget* parent, const char* nome)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(nome));
    e->setMaxLength(RegoleSomma::CIFRE);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), e));
    e->setPlaceholderText(QStringLiteral("____"));
    e->setAlignment(Qt::AlignCenter);
    e->setFixedWidth(64);
    return e;
}

}

frmSomma::frmSomma(QWidget* parent)
    : FinestraCondizione(QStringLiteral("frmSomma"), QStringLiteral("  Somma"), parent)
{
    frameSomma = new QFrame(this);
    frameSomma->setObjectName(QStringLiteral("frameSomma"));
    impostaFrameCondizione(frameSomma);

    optCondSomma = new CoppiaOnOff(QStringLiteral("optCondSomma"), QStringLiteral("Condizione"), frameSomma);
    lblMin = etichetta(frameSomma, "lblMin", QStringLiteral("Minimo"), false);
    labMin = etichetta(frameSomma, "labMin", QString(), true);
    lblMax = etichetta(frameSomma, "lblMax", QStringLiteral("Massimo"), false);
    labMax = etichetta(frameSomma, "labMax", QString(), true);
    lblDA = etichetta(frameSomma, "lblDA", QStringLiteral("DA"), false);
    meDa = casella(frameSomma, "meDa");
    lblA = etichetta(frameSomma, "lblA", QStringLiteral("A"), false);
    meA = casella(frameSomma, "meA");

    auto* g = new QGridLayout;
    g->addWidget(lblMin, 0, 0);
    g->addWidget(labMin, 0, 1);
    g->addWidget(lblMax, 0, 2);
    g->addWidget(labMax, 0, 3);
    g->addWidget(lblDA, 1, 0);
    g->addWidget(meDa, 1, 1);
    g->addWidget(lblA, 1, 2);
    g->addWidget(meA, 1, 3);
    auto* lf = new QVBoxLayout(frameSomma);
    lf->setContentsMargins(0, 0, 0, 0);
    lf->addLayout(g);
    lf->addWidget(optCondSomma, 0, Qt::AlignHCenter);
    auto* l = new QVBoxLayout(this);
    l->addWidget(frameSomma);
    l->setSizeConstraint(QLayout::SetFixedSize);

    connect(optCondSomma, &CoppiaOnOff::clic, this, &frmSomma::optCondSomma_Click);
    // Enter in one box moves to the other
    connect(meA, &QLineEdit::returnPressed, meDa, [this] { meDa->setFocus(Qt::TabFocusReason); });
    connect(meDa, &QLineEdit::returnPressed, meA, [this] { meA->setFocus(Qt::TabFocusReason); });
    // The window watches both boxes so that eventFilter can select their text when either one
    // gains focus.
    meDa->installEventFilter(this);
    meA->installEventFilter(this);

    // the load
    TranslateForm(this);
    // The shown minimum and maximum, and the starting bounds, all come from the same rules object
    // that Chiusura later checks against.
    m_regole = RegoleSomma::DaStato();
    labMin->setText(QString::number(m_regole.minimo()));
    labMax->setText(QString::number(m_regole.massimo()));
    meDa->setText(QString::number(m_regole.daIniziale(Condizioni.SommaMinMax[0])));
    meA->setText(QString::number(m_regole.aIniziale(Condizioni.SommaMinMax[1])));
    // The same 0 = on, 1 = off convention as the pair's clic signal.
    optCondSomma_Click(Condizioni.SommaAttivo != 0 ? 0 : 1);
    applicaBlocco();
    centra();
}

int frmSomma::apri(QWidget* parent)
{
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmSomma f(parent);
    return f.exec();
}

void frmSomma::optCondSomma_Click(int Index)
{
    Condizioni.SommaAttivo = comeFlag(Index == 0);
    optCondSomma->mostra(Index);
}

bool frmSomma::eventFilter(QObject* o, QEvent* e)
{
    // a box taking the focus selects its whole content; the selection is
    // made once the click that gave the focus has placed the cursor
    if (e->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(o))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return FinestraCondizione::eventFilter(o, e);
}

bool frmSomma::Chiusura()
{
    // A read-only window closes without checking or storing the bounds.
    if (solaLettura())
        return true;
    const QString da = meDa->text();
    const QString a = meA->text();
    // The result carries the message ids to show, the box that should take focus, and whether
    // closing is allowed.
    const RegoleSomma::Esito esito = m_regole.Controlla(da, a);
    for (const QString& id : esito.messaggi) {
        QApplication::beep();
        Domande::Messaggio(this, GetText(id), QStringLiteral(" !!! ERROR !!! "), Domande::Icona::Avviso);
    }
    if (esito.fuoco == RegoleSomma::Casella::Da)
        meDa->setFocus(Qt::OtherFocusReason);
    else if (esito.fuoco == RegoleSomma::Casella::A)
        meA->setFocus(Qt::OtherFocusReason);
    // stored at every attempt, also one the checks refuse
    RegoleSomma::Memorizza(da, a, Condizioni.SommaMinMax.data());
    // A false result keeps the window open, with the bounds already stored and the focus on the
    // box that was named.
    return esito.chiude();
}
