/*
 * Turns a print calibration into millimetre rectangles for each playslip mark. Numbers fill a grid
 * ten wide from POSX_UNO/POSY_UNO; stakes, draws and options lie along single rows.
 */
#include "GeometriaScheda.h"

namespace GeometriaScheda {

namespace {
QRectF marca(float x, float y)
{
    return QRectF(x, y, LATO_MARCA, LATO_MARCA);
}
}

QRectF MarcaNumero(const TaraturaStampa& t, int numero)
{
    // stepped in single precision as the calibration was measured with it
    float x = t.POSX_UNO, y = t.POSY_UNO;
    // Number 23 steps twice across ((23-1)%10) and twice down ((23-1)/10).
    for (int c = 0; c < (numero - 1) % 10; ++c)
        x += t.DISX_UNO;
    for (int r = 0; r < (numero - 1) / 10; ++r)
        y += t.DISY_UNO;
    return marca(x, y);
}

QRectF MarcaImporto(const TaraturaStampa& t, int indice)
{
    return marca(t.POSX_IMPORTI + static_cast<float>(indice) * t.DISX_UNO, t.POSY_IMPORTI);
}

QRectF MarcaEstrazione(const TaraturaStampa& t, int indice)
{
    static constexpr float passi[ESTRAZIONI] = {2.0f, 5.0f, 9.0f};
    // Draws use whole multiples of DISX_UNO, but option offsets are fixed millimetres added
    // without that pitch.
    return marca(t.POSX_ESTRAZIONI + passi[indice] * t.DISX_UNO, t.POSY_ESTRAZIONI);
}

QRectF MarcaOpzione(const TaraturaStampa& t, int indice)
{
    static constexpr float scarti[OPZIONI] = {0.0f, 19.0f, 39.0f, 60.0f};
    return marca(t.POSX_OPZIONIGIOCO + scarti[indice], t.POSY_OPZIONIGIOCO);
}

QPointF Intestazione(const TaraturaStampa& t)
{
    return QPointF(t.POSX_INTESTAZIONE, t.POSY_INTESTAZIONE);
}

QPointF NumeroScheda(const TaraturaStampa& t)
{
    // The playslip-number line sits three row pitches above number 1.
    return QPointF(t.POSX_INTESTAZIONE, t.POSY_UNO - 3.0f * t.DISY_UNO);
}

}
