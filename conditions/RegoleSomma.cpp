/*
 * Derives the sum bounds of a column from the forecast and checks and stores the values typed in
 * the From and To boxes.
 */
#include "RegoleSomma.h"

#include <algorithm>

#include "Corpo.h"

RegoleSomma RegoleSomma::DaPronostico(const uint8_t* pronostico, int n, int L)
{
    RegoleSomma r;
    // Example: {1,5,9,20} with L 2 gives 1+5 = 6 and 9+20 = 29; an L above n sums every number.
    L = std::clamp(L, 0, n);
    for (int i = 0; i < L; ++i) {
        r.m_minimo += pronostico[i];
        r.m_massimo += pronostico[n - L + i];
    }
    return r;
}

RegoleSomma RegoleSomma::DaStato()
{
    // The forecast array is rebuilt from the grid before it is read.
    AggiornaNumeriDaGriglia();
    return DaPronostico(Sistema.pronostico.data(), ContaNumeriGriglia(), LunghezzaColonna);
}

RegoleSomma::Esito RegoleSomma::Controlla(const QString& da, const QString& a) const
{
    const int vDa = da.isEmpty() ? m_minimo : da.toInt();
    const int vA = a.isEmpty() ? m_massimo : a.toInt();
    Esito e;
    // The checks do not stop at the first failure: From 5, To 3 with minimum 6 gives "0022" then
    // "0023", with focus on From.
    if (vDa > vA) {
        e.messaggi << QStringLiteral("0022");
        e.fuoco = Casella::A;
    }
    if (vDa < m_minimo) {
        e.messaggi << QStringLiteral("0023");
        e.fuoco = Casella::Da;
    }
    if (vA > m_massimo) {
        e.messaggi << QStringLiteral("0024");
        e.fuoco = Casella::A;
    }
    return e;
}

// left(CIFRE) keeps the first four characters, so longer text is cut before conversion.
void RegoleSomma::Memorizza(const QString& da, const QString& a, int16_t* sommaMinMax)
{
    // the boxes hold at most four digits, well inside 16 bits
    if (!da.isEmpty())
        sommaMinMax[0] = static_cast<int16_t>(da.left(CIFRE).toInt());
    if (!a.isEmpty())
        sommaMinMax[1] = static_cast<int16_t>(a.left(CIFRE).toInt());
}
