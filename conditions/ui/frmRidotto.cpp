/*
 * Shows the reduction with guarantee as a FinestraRiduzione built from the NOMI names, and
 * supplies only the parts that differ. The constructor takes the starting value from
 * RegoleRiduzioni::ApriGaranzia and loads the bar with range 0 to the valid column length, with
 * the pair on when RidottoAttivo is VERO. scriviStato stores each on/off change. Chiusura hands
 * the bar's value to RegoleRiduzioni::ChiudiGaranzia.
 */
#include "frmRidotto.h"

#include <QScrollBar>

#include "Applicazione.h"
#include "CondizioniComuni.h"
#include "Corpo.h"
#include "Domande.h"
#include "MultiLanguage.h"
#include "RegoleRiduzioni.h"

namespace {
const FinestraRiduzione::Nomi NOMI = {"frmRidotto", "Ridotto a Garanzia", "frameNx", "N-x", "hsRidottoNx",
                                      "lblRidottoNx", "optCondizione", "Condizione    "};
}

frmRidotto::frmRidotto(QWidget* parent)
    : FinestraRiduzione(NOMI, parent)
{
    const int valore = RegoleRiduzioni::ApriGaranzia();
    carica(0, LunghezzaColonnaValida(), valore, Condizioni.RidottoAttivo == VERO);
}

int frmRidotto::apri(QWidget* parent)
{
    if (!PuoAprire(parent))
        return QDialog::Rejected;
    frmRidotto f(parent);
    return f.exec();
}

void frmRidotto::scriviStato(bool acceso)
{
    Condizioni.RidottoAttivo = comeFlag(acceso);
}

bool frmRidotto::Chiusura()
{
    // A non-empty result is the text id of a warning to show. Closing itself is never refused.
    const QString id = RegoleRiduzioni::ChiudiGaranzia(barra->value());
    if (!id.isEmpty())
        Domande::Messaggio(this, GetText(id), Applicazione::titolo(), Domande::Icona::Avviso);
    return true;
}
