/*
 * The minimum-distance window built on FinestraRiduzione. The bar runs from 1 to the valid column
 * length, and starts at what RegoleRiduzioni::ApriDistanzaMinima returns. On closing the bar's
 * value goes to ChiudiDistanzaMinima. A non-empty message id it returns is shown translated as a
 * warning, and the window closes either way.
 */
#include "frmDistanzaMinima.h"

#include <QScrollBar>
#include <algorithm>

#include "Applicazione.h"
#include "CondizioniComuni.h"
#include "Corpo.h"
#include "Domande.h"
#include "MultiLanguage.h"
#include "RegoleRiduzioni.h"

namespace {
const FinestraRiduzione::Nomi NOMI = {"frmDistanzaMinima", " Ridotto Distanza Minima", "framePresenze", "Distanza",
                                      "hsDistanzaMinima",  "lblDistanzaMinima",        "optCond",       "Condizione"};
}

frmDistanzaMinima::frmDistanzaMinima(QWidget* parent)
    : FinestraRiduzione(NOMI, parent)
{
    const int valore = RegoleRiduzioni::ApriDistanzaMinima();
    // std::max keeps the range non-empty; a valid length of 0 gives 1..1.
    carica(1, std::max(1, LunghezzaColonnaValida()), valore, condDistanzaMinima.attivo == VERO);
}

int frmDistanzaMinima::apri(QWidget* parent)
{
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmDistanzaMinima f(parent);
    return f.exec();
}

void frmDistanzaMinima::scriviStato(bool acceso)
{
    condDistanzaMinima.attivo = comeFlag(acceso);
}

bool frmDistanzaMinima::Chiusura()
{
    const QString id = RegoleRiduzioni::ChiudiDistanzaMinima(barra->value());
    if (!id.isEmpty())
        Domande::Messaggio(this, GetText(id), Applicazione::titolo(), Domande::Icona::Avviso);
    return true;
}
