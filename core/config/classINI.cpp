/*
 * Reads or writes one key of the INI file named by m_file, loading the whole file on each call.
 */
#include "classINI.h"

#include "ProfiloIni.h"

QString classINI::getProperty(const QString& sezione, const QString& chiave, const QString& predefinito) const
{
    ProfiloIni p;
    // A failed load leaves the profile empty, so the caller's default comes back.
    p.carica(m_file);
    return p.valoreProfilo(sezione, chiave, predefinito);
}

bool classINI::setProperty(const QString& sezione, const QString& chiave, const QString& valore, QString* errore)
{
    ProfiloIni p;
    if (!p.caricaPerRiscrivere(m_file, errore))
        return false;
    if (!p.imposta(sezione, chiave, valore)) {
        if (errore)
            *errore = QStringLiteral("chiave o valore non valido");
        return false;
    }
    return p.scrivi(m_file, errore);
}
