/*
 * Keeps a printer's calibration in a per-printer profile file and in the global Taratura. One
 * table drives the twelve millimetre fields, giving for each its key, member pointer and default,
 * so making defaults, reading and writing all walk the same list. Reading turns every missing or
 * unusable value into its default, so it always yields a complete calibration. Writing sets only
 * the fourteen keys of IMPOSTAZIONI and keeps the rest of the file. Millimetres go out through
 * FormattaMm and come back through LeggiMm, which also accepts a comma.
 */
#include "TaraturaStampa.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <charconv>
#include <cmath>

#include "Corpo.h"
#include "ProfiloIni.h"

TaraturaStampa Taratura;

namespace {
const QString SEZIONE = QStringLiteral("IMPOSTAZIONI");
const QString CHIAVE_STAMPANTE = QStringLiteral("STAMPANTE");
const QString CHIAVE_INTENSITA = QStringLiteral("INTENSITA_STAMPA");
const QString STAMPANTE_PREDEFINITA = QStringLiteral("NESSUNA");
}

const std::array<CampoTaratura, 12>& CampiTaratura()
{
    // Built on first use and shared by every caller; the position in this list is the order in
    // which keys are read and written.
    static const std::array<CampoTaratura, 12> campi = {{
        {"POSX_UNO", &TaraturaStampa::POSX_UNO, 10.8f},
        {"POSY_UNO", &TaraturaStampa::POSY_UNO, 26.0f},
        {"DISX_UNO", &TaraturaStampa::DISX_UNO, 7.8f},
        {"DISY_UNO", &TaraturaStampa::DISY_UNO, 7.8f},
        {"POSX_IMPORTI", &TaraturaStampa::POSX_IMPORTI, 10.8f},
        {"POSY_IMPORTI", &TaraturaStampa::POSY_IMPORTI, 100.0f},
        {"POSX_ESTRAZIONI", &TaraturaStampa::POSX_ESTRAZIONI, 10.8f},
        {"POSY_ESTRAZIONI", &TaraturaStampa::POSY_ESTRAZIONI, 112.0f},
        {"POSX_OPZIONIGIOCO", &TaraturaStampa::POSX_OPZIONIGIOCO, 14.8f},
        {"POSY_OPZIONIGIOCO", &TaraturaStampa::POSY_OPZIONIGIOCO, 142.0f},
        {"POSX_INTESTAZIONE", &TaraturaStampa::POSX_INTESTAZIONE, 3.0f},
        {"POSY_INTESTAZIONE", &TaraturaStampa::POSY_INTESTAZIONE, 183.0f},
    }};
    return campi;
}

TaraturaStampa TaraturaStampa::predefinita()
{
    TaraturaStampa t;
    // Each entry's member pointer picks the field, so the defaults come from the same table the
    // file uses.
    for (const CampoTaratura& c : CampiTaratura())
        t.*c.campo = c.predefinito;
    t.Stampante = STAMPANTE_PREDEFINITA;
    t.Intensita = INTENSITA_BASSA;
    return t;
}

QString NomeFileStampante(const QString& stampante)
{
    QString nome;
    nome.reserve(stampante.size());
    for (QChar c : stampante) {
        // Example: a printer named "Ufficio/2" gives "Ufficio_2"; letters and digits outside ASCII
        // stay, as isLetterOrNumber accepts them.
        const bool ammesso = c.isLetterOrNumber() || c == u' ' || c == u'_' || c == u'-' || c == u'.';
        nome += ammesso ? c : QChar(u'_');
    }
    // a file name has its limits; printer names are far shorter in practice
    nome.truncate(200);
    // An empty name, "." and ".." would name no file, the folder itself or its parent, so they
    // become underscores.
    if (nome.isEmpty() || nome == QLatin1String("."))
        return QStringLiteral("_");
    if (nome == QLatin1String(".."))
        return QStringLiteral("__");
    return nome;
}

QString FileTaratura(const QString& stampante)
{
    return QDir(CartellaDati).filePath(QStringLiteral("printer/") + NomeFileStampante(stampante) + QStringLiteral(".prn"));
}

QString FormattaMm(float valore)
{
    char buf[64];
    // Fixed notation without a precision gives the shortest digits that read back as the same
    // float: 10.8f becomes "10.8" and 26.0f becomes "26".
    const auto r = std::to_chars(buf, buf + sizeof buf, valore, std::chars_format::fixed);
    return QString::fromLatin1(buf, r.ptr - buf);
}

bool LeggiMm(const QString& testo, float* valore)
{
    // as the number conversion reads it: a leading "+" signs the number
    static const QRegularExpression forma(QStringLiteral("^\\+?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    QString t = testo.trimmed();
    if (!forma.match(t).hasMatch())
        return false;
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    t.replace(u',', u'.');
    // The pattern lets ",5" through; once the comma becomes a point, it reads as "0.5".
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    bool ok = false;
    const float v = t.toFloat(&ok);   // QString::toFloat reads the C locale
    // Negative values and values above MM_MASSIMO are refused too; every false return leaves
    // *valore untouched.
    if (!ok || !std::isfinite(v) || v < 0.0f || v > MM_MASSIMO)
        return false;
    *valore = v;
    return true;
}

TaraturaStampa LeggiTaraturaDa(const QString& percorso)
{
    ProfiloIni p;
    p.carica(percorso);   // an unreadable file reads as no file: defaults
    auto leggi = [&](const QString& chiave, const QString& predefinito) {
        return p.valoreProfilo(SEZIONE, chiave, predefinito);
    };
    TaraturaStampa t;
    for (const CampoTaratura& c : CampiTaratura()) {
        float v = c.predefinito;
        // The default's own text stands in for a missing key, so an absent entry reads as its
        // default, and an unusable one falls back to it as well.
        if (!LeggiMm(leggi(QLatin1String(c.chiave), FormattaMm(c.predefinito)), &v))
            v = c.predefinito;
        t.*c.campo = v;
    }
    t.Stampante = leggi(CHIAVE_STAMPANTE, STAMPANTE_PREDEFINITA);
    bool ok = false;
    // Example: "9999" gives INTENSITA_NORMALE; "abc", or "70000" (outside int16_t), gives
    // INTENSITA_BASSA.
    const int intensita = leggi(CHIAVE_INTENSITA, QString::number(INTENSITA_BASSA)).toInt(&ok);
    t.Intensita = ok && intensita >= INT16_MIN && intensita <= INT16_MAX ? static_cast<int16_t>(intensita)
                                                                        : INTENSITA_BASSA;
    return t;
}

void LeggiTaratura(const QString& percorso)
{
    Taratura = LeggiTaraturaDa(percorso);
}

bool ScriviTaratura(const QString& percorso, const TaraturaStampa& t, QString* errore)
{
    ProfiloIni p;
    // Loads the existing file so its other sections and keys survive the rewrite; a file that
    // cannot be read stops here, with the reason in errore.
    if (!p.caricaPerRiscrivere(percorso, errore))
        return false;
    bool ok = true;
    for (const CampoTaratura& c : CampiTaratura())
        ok = ok && p.imposta(SEZIONE, QLatin1String(c.chiave), FormattaMm(t.*c.campo));
    ok = ok && p.imposta(SEZIONE, CHIAVE_STAMPANTE, t.Stampante);
    ok = ok && p.imposta(SEZIONE, CHIAVE_INTENSITA, QString::number(t.Intensita));
    if (!ok) {
        if (errore)
            *errore = QStringLiteral("nome della stampante non valido");
        return false;
    }
    // The printer folder may not exist yet on a first calibration; a failure to create it shows up
    // as a failure of scrivi.
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    return p.scrivi(percorso, errore);
}
