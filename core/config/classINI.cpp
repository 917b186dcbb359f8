#include "classINI.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "FileAtomico.h"
#include "ProfiloIni.h"

QString classINI::getProperty(const QString& sezione, const QString& chiave, const QString& predefinito) const
{
    ProfiloIni p;
    p.carica(m_file);
    return p.valore(sezione, chiave, predefinito).left(254);
}

bool classINI::setProperty(const QString& sezione, const QString& chiave, const QString& valore, QString* errore)
{
    ProfiloIni p;
    if (QFileInfo::exists(m_file) && !p.carica(m_file)) {
        // never rewrite a file we could not read: its other keys would be lost
        if (errore)
            *errore = QStringLiteral("lettura non riuscita");
        return false;
    }
    if (!p.imposta(sezione, chiave, valore)) {
        if (errore)
            *errore = QStringLiteral("chiave o valore non valido");
        return false;
    }
    return ScriviFileAtomico(m_file, p.salva(), errore);
}
