/*
 * Checks that the forecast is long enough for a condition window, builds its message, formats
 * counters and clamps the column length.
 */
#include "CondizioniComuni.h"

#include <algorithm>

#include "Corpo.h"

bool PronosticoBastaPerCondizioni()
{
    return LunghezzaColonna >= 1 && LunghezzaColonna <= MAX_LUNGHEZZA
        && ContaNumeriGriglia() >= LunghezzaColonna;
}

QString MsgPronosticoInsufficiente()
{
    return QStringLiteral("Il pronostico deve contenere almeno %1 numeri (la lunghezza della colonna).")
        .arg(LunghezzaColonna);
}

QString FormattaContatore(int n, const QLocale& locale)
{
    QString s = locale.toString(n < 0 ? -n : n);
    // A leading zero pads one-digit values before the sign is added: 5 gives "05", -5 gives "-05",
    // 1234 gives "1,234" in an English locale.
    if (n > -10 && n < 10)
        s.prepend(locale.zeroDigit());
    if (n < 0)
        s.prepend(locale.negativeSign());
    return s;
}

int LunghezzaColonnaValida()
{
    return std::clamp<int>(LunghezzaColonna, 0, MAX_LUNGHEZZA);
}
