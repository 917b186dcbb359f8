#include "FileAtomico.h"

#include <QSaveFile>

bool ScriviFileAtomico(const QString& percorso, const QByteArray& contenuto, QString* errore)
{
    QSaveFile f(percorso);
    if (!f.open(QIODevice::WriteOnly)) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    if (f.write(contenuto) != contenuto.size()) {
        if (errore)
            *errore = f.errorString();
        f.cancelWriting();
        return false;
    }
    if (!f.commit()) {
        if (errore)
            *errore = f.errorString();
        return false;
    }
    return true;
}
