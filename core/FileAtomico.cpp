#include "FileAtomico.h"

#include <QIODevice>
#include <algorithm>

#include "SalvataggioAtomico.h"

bool ScriviFileAtomico(const QString& percorso, const QByteArray& contenuto, QString* errore)
{
    SalvataggioAtomico f(percorso);
    const bool ok = f.open(QIODevice::WriteOnly) && f.write(contenuto) == contenuto.size() && f.commit();
    if (!ok && errore)
        *errore = f.motivo();
    return ok;
}

LetturaLimitata LeggiFinoAlLimite(QIODevice& f, qint64 massimo, QByteArray& dati)
{
    constexpr qint64 BLOCCO = 8 << 20;
    dati.clear();
    for (;;) {
        const qint64 prima = dati.size();
        // one byte past the limit tells a file of exactly the limit from a larger one
        const qint64 chiesti = std::min(BLOCCO, massimo + 1 - prima);
        if (prima + chiesti > dati.capacity())
            dati.reserve(std::max<qint64>(2 * dati.capacity(), prima + chiesti));
        dati.resize(prima + chiesti);
        const qint64 n = f.read(dati.data() + prima, chiesti);
        if (n < 0) {
            dati.clear();
            return LetturaLimitata::Errore;
        }
        dati.resize(prima + n);
        if (dati.size() > massimo) {
            dati.clear();
            return LetturaLimitata::TroppoGrande;
        }
        if (n == 0)
            return LetturaLimitata::Letta;
    }
}
