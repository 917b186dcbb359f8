#include "Motore.h"

#include "Corpo.h"

// Placeholder bodies: the engine proper replaces this file.

void ElaboraSistema(IProgressoCalcolo&, int, const uint8_t*) {}
void FiltraSistema(IProgressoCalcolo&) {}

unsigned __int128 CombinazioniEsatte(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    unsigned __int128 c = 1;
    for (int i = 0; i < k; ++i)
        c = c * static_cast<unsigned>(n - i) / static_cast<unsigned>(i + 1);
    return c;
}

double Combinazioni(int n, int k) { return static_cast<double>(CombinazioniEsatte(n, k)); }
QString CreaDescrizioneSistema() { return QString(); }
QString MsgLimiteColonne() { return QString(); }
QString FormatDurata(const QDateTime&, const QDateTime&, const QString&) { return QString(); }
