/*
 * Builds the user-facing texts of a system: a one-line description chosen from the active
 * conditions, the column-limit message with its title, and an elapsed time in one of several fixed
 * layouts. The description and messages take their words from GetText by id, so they follow the
 * active language. FormatDurata writes its units in English.
 */
#include "TestiSistema.h"

#include <algorithm>
#include <cstdint>

#include "Corpo.h"
#include "MultiLanguage.h"
#include "Utilita.h"

QString CreaDescrizioneSistema()
{
    // Any of these filters or conditions marks the system as conditioned. The conditioned word is
    // then appended to the reduced or minimum-distance description, or stands alone when neither
    // is active.
    const bool altre = nColonneFiltroAND >= 1 || nColonneFiltroOR >= 1 || nColonneFiltroXOR >= 1
        || condConsecutivi.attivo || nFiltriDistanza != 0 || Condizioni.FisseAttive
        || Condizioni.PariAttivo || Condizioni.SommaAttivo;
    const QString condizionato = GetText(QStringLiteral("0060"));
    // A reduced system takes precedence over minimum distance: with both active, only the
    // guarantee shows. For example, GaranziaN 4 gives the 0018 text followed by " N-4".
    if (Condizioni.RidottoAttivo) {
        QString d = GetText(QStringLiteral("0018")) + QStringLiteral(" N-") + QString::number(Condizioni.GaranziaN);
        return altre ? d + QLatin1Char(' ') + condizionato : d;
    }
    if (condDistanzaMinima.attivo) {
        QString d = GetText(QStringLiteral("0061")) + QStringLiteral(" [")
            + QString::number(condDistanzaMinima.distanza) + QLatin1Char(']');
        return altre ? d + QStringLiteral(" - ") + condizionato : d;
    }
    return altre ? condizionato : GetText(QStringLiteral("0062"));
}

QString MsgLimiteColonne()
{
    // "0064" is the hit-count caption ("Punti k") of the check window: the
    // count here has a text of its own
    return GetText(QStringLiteral("0012")) + QStringLiteral("\r\n") + QStringLiteral("Colonne:")
        + QLatin1Char(' ') + FormattaConteggio(MAX_COLONNE);
}

QString MsgLimiteColonneTitolo()
{
    return GetText(QStringLiteral("0055"));
}

QString FormatDurata(const QDateTime& inizio, const QDateTime& fine, const QString& formato)
{
    // whole seconds; a reversed pair counts as no time at all
    const int64_t s = std::max<int64_t>(0, inizio.secsTo(fine));
    // Worked: s = 90 gives 119 / 60 = 1 minute and s = 91 gives 120 / 60 = 2. In the same way, 90
    // minutes round to 1 hour and 91 minutes to 2.
    const int64_t minutiArr = (s + 29) / 60;        // to the minute, 30 s round down
    const int64_t oreArr = (s / 60 + 29) / 60;      // to the hour, 30 min round down

    auto parola = [](int64_t x, const char* uno, const char* molti) {
        return QString::number(x) + QLatin1Char(' ') + QLatin1String(x == 1 ? uno : molti);
    };
    auto giorni = [&](int64_t g) { return parola(g, "Day", "Days"); };
    auto ore = [&](int64_t h) { return parola(h, "Hour", "Hours"); };
    auto minuti = [&](int64_t mi) { return parola(mi, "Minute", "Minutes"); };
    auto secondi = [&](int64_t x) { return parola(x, "Second", "Seconds"); };
    auto due = [](int64_t x) { return DueCifre(static_cast<int>(x)); };

    // The layouts with seconds use these exact parts. Dm, Hm and Mm come from the rounded minutes,
    // so "D H M" of 86,395 s reads "1 Day 0 Hours 0 Minutes", while "D H M S" reads "0 Days 23
    // Hours 59 Minutes 55 Seconds".
    const int64_t D = s / 86400, H = s % 86400 / 3600, Mi = s % 3600 / 60, S = s % 60;
    const int64_t Dm = minutiArr / 1440, Hm = minutiArr % 1440 / 60, Mm = minutiArr % 60;
    const QChar sp(' '), dp(':');

    if (formato == QLatin1String("D H"))
        return giorni(oreArr / 24) + sp + ore(oreArr % 24);
    if (formato == QLatin1String("D H M"))
        return giorni(Dm) + sp + ore(Hm) + sp + minuti(Mm);
    if (formato == QLatin1String("D H M S"))
        return giorni(D) + sp + ore(H) + sp + minuti(Mi) + sp + secondi(S);
    if (formato == QLatin1String("D H:MM"))
        return giorni(Dm) + sp + QString::number(Hm) + dp + due(Mm);
    if (formato == QLatin1String("D HH:MM"))
        return giorni(Dm) + sp + due(Hm) + dp + due(Mm);
    if (formato == QLatin1String("D HH:MM:SS"))
        return giorni(D) + sp + due(H) + dp + due(Mi) + dp + due(S);
    if (formato == QLatin1String("H M"))
        return ore(minutiArr / 60) + sp + minuti(Mm);
    if (formato == QLatin1String("H:MM"))
        return QString::number(minutiArr / 60) + dp + due(Mm);
    // Hours are not folded into days here, so 90,000 s reads 25:00:00.
    if (formato == QLatin1String("H:MM:SS"))
        return QString::number(s / 3600) + dp + due(Mi) + dp + due(S);
    if (formato == QLatin1String("M S"))
        return minuti(s / 60) + sp + secondi(S);
    if (formato == QLatin1String("M:SS"))
        return QString::number(s / 60) + dp + due(S);
    // Any layout not listed above gives an empty string.
    return QString();
}
