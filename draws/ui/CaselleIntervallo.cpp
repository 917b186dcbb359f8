/*
 * Creates the four editable boxes of a draw range (dates from/to and contest from/to) with their
 * labels, and turns their texts into a range through CalcolaIntervallo. populateCmbEstrazioni
 * refills the date lists from the archive. The window stays disabled while the lists are refilled
 * and is re-enabled on both exits.
 */
#include "CaselleIntervallo.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

#include "Domande.h"
#include "Finestre.h"

static QComboBox* casella(const char* nome, QWidget* padre)
{
    auto* c = new QComboBox(padre);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // NoInsert keeps typed text from being added to the list as a new item.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

CaselleIntervallo CaselleIntervallo::Crea(QWidget* padre)
{
    CaselleIntervallo c;
    c.cmbDal = casella("cmbDal", padre);
    c.cmbAl = casella("cmbAl", padre);
    c.cmbConcDal = casella("cmbConcDal", padre);
    c.cmbConcAl = casella("cmbConcAl", padre);
    QStringList numeri;
    for (int i = 1; i <= MAX_CONCORSO; ++i)
        numeri.append(QString::number(i));
    for (QComboBox* conc : {c.cmbConcDal, c.cmbConcAl}) {
        conc->addItems(numeri);
        // The list holds 1..MAX_CONCORSO, but typing accepts anything in 0..32767.
        conc->lineEdit()->setValidator(new QIntValidator(0, 32767, conc));
    }
    c.lblConc[0] = Etichetta("lblConc0", QStringLiteral("CONC"), padre);
    c.lblConc[1] = Etichetta("lblConc1", QStringLiteral("CONC"), padre);
    c.lblDAL = Etichetta("lblDAL", QStringLiteral("DAL"), padre);
    c.lblAL = Etichetta("lblAL", QStringLiteral("AL"), padre);
    return c;
}

IntervalloEstrazioni CaselleIntervallo::intervallo(const ArchivioEstrazioni& archivio) const
{
    return CalcolaIntervallo(cmbDal->currentText(), cmbAl->currentText(), cmbConcDal->currentText(),
                             cmbConcAl->currentText(), archivio);
}

bool populateCmbEstrazioni(QWidget* finestra, CaselleIntervallo& c, const ArchivioEstrazioni& archivio,
                           int32_t tipoArchivio, ElencatoreDate elenca)
{
    finestra->setEnabled(false);
    // For ARCHIVIO_SERALE the contest boxes and their labels are hidden and disabled; any other
    // type shows them.
    const bool conConcorsi = tipoArchivio != ARCHIVIO_SERALE;
    for (QWidget* w : {static_cast<QWidget*>(c.lblConc[0]), static_cast<QWidget*>(c.lblConc[1]),
                       static_cast<QWidget*>(c.cmbConcDal), static_cast<QWidget*>(c.cmbConcAl)}) {
        w->setVisible(conConcorsi);
        w->setEnabled(conConcorsi);
    }
    // The contest range is reset to the first and last contest before the dates are listed.
    c.cmbConcDal->setCurrentIndex(0);
    c.cmbConcAl->setCurrentIndex(c.cmbConcAl->count() - 1);
    for (QComboBox* d : {c.cmbDal, c.cmbAl}) {
        d->hide();
        d->setEnabled(false);
        d->clear();
    }
    // Lets the hidden, disabled state be painted before the date listing starts.
    QCoreApplication::processEvents();

    // Without a caller-supplied lister, ElencaDate is used.
    const ElencoDate elenco = elenca ? elenca(archivio) : ElencaDate(archivio);
    c.cmbDal->addItems(elenco.date);
    c.cmbAl->addItems(elenco.date);
    // When the archive is over the limit, the lists are filled with nothing selected. The date
    // boxes stay hidden and disabled, and the result is false.
    if (elenco.oltreLimite) {
        c.cmbDal->setCurrentIndex(-1);
        c.cmbAl->setCurrentIndex(-1);
        Domande::Messaggio(finestra,
                           QStringLiteral("Error : Archivio superiore alla dimensione massima...Spoglio Estrazioni non disponibile"),
                           QStringLiteral("Errore dimensione archivio"), Domande::Icona::Critica);
        finestra->setEnabled(true);
        return false;
    }
    // First and last date selected, so the range starts as the whole archive.
    c.cmbDal->setCurrentIndex(0);
    c.cmbAl->setCurrentIndex(c.cmbAl->count() - 1);
    for (QComboBox* d : {c.cmbDal, c.cmbAl}) {
        d->show();
        d->setEnabled(true);
    }
    finestra->setEnabled(true);
    return true;
}
