/*
 * Base dialog of the condition windows: modal and without the context help button. done() is the
 * single exit, so the subclass's Chiusura runs on accept, reject or close alike. showEvent rearms
 * it for each showing. The lock is the global guiBloccata, applied to the registered frame by
 * applicaBlocco.
 */
#include "FinestraCondizione.h"

#include "Applicazione.h"
#include "CondizioniComuni.h"
#include "Corpo.h"
#include "Domande.h"
#include "Finestre.h"

FinestraCondizione::FinestraCondizione(const QString& nome, const QString& titolo, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(nome);
    setWindowTitle(titolo);
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

bool FinestraCondizione::PuoAprire(QWidget* parent)
{
    if (PronosticoBastaPerCondizioni())
        return true;
    Domande::Messaggio(parent, MsgPronosticoInsufficiente(), Applicazione::titolo(), Domande::Icona::Avviso);
    return false;
}

bool FinestraCondizione::solaLettura()
{
    // Read on every call, so any nonzero guiBloccata locks every window.
    return guiBloccata != 0;
}

void FinestraCondizione::applicaBlocco()
{
    if (m_frame)
        m_frame->setEnabled(!solaLettura());
}

void FinestraCondizione::centra()
{
    AllargaPerIlTitolo(this);
    adjustSize();
    CentraForm(this);
}

void FinestraCondizione::showEvent(QShowEvent* e)
{
    m_chiusa = false;
    QDialog::showEvent(e);
}

void FinestraCondizione::done(int r)
{
    // A false from Chiusura returns without closing and leaves m_chiusa clear, so the next attempt
    // runs Chiusura again; once it succeeds, a second call of done does not run it twice.
    if (!m_chiusa) {
        if (!Chiusura())
            return;
        m_chiusa = true;
    }
    QDialog::done(r);
}
