#pragma once
// The analysis as a plain loop: every combination tested against the filter
// column of each draw in turn, stopping at the first it fails. The fast
// analysis must give exactly this text.

#include <QByteArray>

#include "FiltriImportati.h"
#include "Ultimate.h"

inline QByteArray UltimateDiretto(int k, int D, const ArchivioEstrazioni& archivio)
{
    std::vector<ColonnaFiltro> filtri;
    for (const Estrazione* e : EstrazioniUltimate(archivio, D))
        filtri.push_back(ArrayToFiltro(e->Numeri.data() + 1, 20, (1 << k) - 1));
    cCombinazioni c;
    c.create(90, k);
    QByteArray testo;
    while (c.hasNext()) {
        c.getNext();
        bool passa = true;
        for (const ColonnaFiltro& f : filtri) {
            if (f.attivo == 0) {
                passa = false;
                break;
            }
            int presenze = 0;
            for (int i = 1; i <= k; ++i)
                presenze += f.numeri[c.valAt(i)];
            if (!(f.presenze >> presenze & 1)) {
                passa = false;
                break;
            }
        }
        if (passa) {
            for (int i = 1; i <= k; ++i) {
                const int n = c.valAt(i);
                if (n >= 10)
                    testo += char('0' + n / 10);
                testo += char('0' + n % 10);
                testo += ' ';
            }
            testo += "\r\n";
        }
    }
    return testo;
}
