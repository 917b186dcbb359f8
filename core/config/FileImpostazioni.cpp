/*
 * Reads and writes the program settings through ProfiloIni, mapping the five keys of the
 * IMPOSTAZIONI section to ImpostazioniProgramma fields and back. Reading falls back to defaults
 * for missing keys. Writing loads the existing file first so its other keys survive, then sets all
 * five keys before anything is written.
 */
#include "FileImpostazioni.h"

#include <QDir>

#include "ProfiloIni.h"

namespace {
const QString SEZIONE = QStringLiteral("IMPOSTAZIONI");
const QString K_INTESTAZIONE = QStringLiteral("INTESTAZIONE");
const QString K_STAMPANTE = QStringLiteral("STAMPANTE TABULATO");
const QString K_MODALITA = QStringLiteral("MODALITA' RICALCOLO");
const QString K_SORGENTE = QStringLiteral("SORGENTE RICALCOLO");
const QString K_LINGUA = QStringLiteral("LINGUA");
}

QString PercorsoImpostazioni() { return QDir(CartellaDati).filePath(QStringLiteral("10rerivevor.ini")); }

ImpostazioniProgramma LeggiImpostazioni(const QString& file)
{
    // one read for the five keys
    ProfiloIni ini;
    ini.carica(file);
    auto leggi = [&](const QString& chiave, const QString& predefinito) {
        return ini.valoreProfilo(SEZIONE, chiave, predefinito);
    };
    ImpostazioniProgramma v;
    // The heading is cut to 55 characters before its blanks are trimmed, so a value with leading
    // or trailing blanks ends up shorter than 55.
    v.Intestazione = leggi(K_INTESTAZIONE, QLatin1String(INTESTAZIONE_PREDEFINITA)).left(LUNGHEZZA_INTESTAZIONE);
    // only blanks are trimmed, as the heading may end in other characters
    while (v.Intestazione.startsWith(u' '))
        v.Intestazione.remove(0, 1);
    while (v.Intestazione.endsWith(u' '))
        v.Intestazione.chop(1);
    v.StampanteTabulato = leggi(K_STAMPANTE, QStringLiteral("NESSUNA"));
    // Any stored value other than "1", an empty one included, selects source 2.
    v.SorgenteRicalcolo = leggi(K_SORGENTE, QStringLiteral("1")) == QLatin1String("1") ? 1 : 2;
    // Only the exact upper-case "TRUE" turns recalculation on.
    v.RicalcoloAttivo = comeFlag(leggi(K_MODALITA, QStringLiteral("FALSE")) == QLatin1String("TRUE"));
    v.Lingua = leggi(K_LINGUA, QString());
    return v;
}

bool ScriviImpostazioni(const QString& file, const ImpostazioniProgramma& valori, QString* errore)
{
    ProfiloIni p;
    if (!p.caricaPerRiscrivere(file, errore)) {
        if (errore)
            errore->prepend(file + QStringLiteral(": "));
        return false;
    }
    // The && chain stops at the first refused key. The file is then left untouched, because scrivi
    // is never reached.
    const bool ok = p.imposta(SEZIONE, K_INTESTAZIONE, valori.Intestazione) &&
                    p.imposta(SEZIONE, K_STAMPANTE, valori.StampanteTabulato) &&
                    p.imposta(SEZIONE, K_MODALITA, valori.RicalcoloAttivo ? QStringLiteral("TRUE") : QStringLiteral("FALSE")) &&
                    p.imposta(SEZIONE, K_SORGENTE, valori.SorgenteRicalcolo == 2 ? QStringLiteral("2") : QStringLiteral("1")) &&
                    p.imposta(SEZIONE, K_LINGUA, valori.Lingua);
    if (!ok) {
        if (errore)
            *errore = file + QStringLiteral(": valore non valido");
        return false;
    }
    return p.scrivi(file, errore);
}
