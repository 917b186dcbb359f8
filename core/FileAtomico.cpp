/*
 * Opens a SalvataggioAtomico on the path, writes every byte and commits; the first failed step
 * skips the rest, and errore gets motivo().
 */
#include "FileAtomico.h"

#include <QIODevice>

#include "SalvataggioAtomico.h"

bool ScriviFileAtomico(const QString& percorso, const QByteArray& contenuto, QString* errore)
{
    SalvataggioAtomico f(percorso);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size() && f.commit();
    if (!ok && errore)
        *errore = f.motivo();
    return ok;
}
