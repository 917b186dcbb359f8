/*
 * Clamps the stored reduction values to the column length on opening and stores them on closing,
 * except when guiBloccata is set. Closing one reduction switches the other off and returns its
 * message id.
 */
#include "RegoleRiduzioni.h"

#include <algorithm>

#include "CondizioniComuni.h"
#include "Corpo.h"

namespace {
bool bloccato()
{
    return guiBloccata != 0;
}
}

int RegoleRiduzioni::ApriGaranzia()
{
    const int v = std::min<int>(Condizioni.GaranziaN, LunghezzaColonnaValida());
    if (!bloccato())
        Condizioni.GaranziaN = static_cast<uint8_t>(v);
    return v;
}

int RegoleRiduzioni::ApriDistanzaMinima()
{
    // max(1, ...) keeps the range non-empty: with length 0 the distance still shows 1.
    const int v = std::clamp<int>(condDistanzaMinima.distanza, 1, std::max(1, LunghezzaColonnaValida()));
    if (!bloccato())
        condDistanzaMinima.distanza = static_cast<uint8_t>(v);
    return v;
}

QString RegoleRiduzioni::ChiudiGaranzia(int valore)
{
    if (bloccato())
        return QString();
    // The value is clamped to 0..255 to fit the byte it is stored in.
    Condizioni.GaranziaN = static_cast<uint8_t>(std::clamp(valore, 0, 255));
    if (Condizioni.RidottoAttivo != 0 && condDistanzaMinima.attivo != 0) {
        condDistanzaMinima.attivo = FALSO;
        return QStringLiteral("0021");
    }
    return QString();
}

QString RegoleRiduzioni::ChiudiDistanzaMinima(int valore)
{
    if (bloccato())
        return QString();
    condDistanzaMinima.distanza = static_cast<uint8_t>(std::clamp(valore, 0, 255));
    // The distance is stored even when the guarantee is then switched off.
    if (condDistanzaMinima.attivo != 0 && Condizioni.RidottoAttivo != 0) {
        Condizioni.RidottoAttivo = FALSO;
        return QStringLiteral("0005");
    }
    return QString();
}
