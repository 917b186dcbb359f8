#pragma once
#include <QPointF>
#include <QRectF>

#include "TaraturaStampa.h"

// Where each mark of a playslip falls, in millimetres, for a calibration.
// A mark is a 2 mm square with its top-left corner at the position.
namespace GeometriaScheda {

constexpr double LATO_MARCA = 2.0;
constexpr int NUMERI = 90;
constexpr int IMPORTI = 10;       // stake options, 1 euro first
constexpr int ESTRAZIONI = 3;     // 0 five minutes, 1 evening, 2 immediate
constexpr int OPZIONI = 4;        // 0 "Numero ORO", 1 "Doppio ORO", 2 Extra, 3 Gong

QRectF MarcaNumero(const TaraturaStampa& t, int numero);       // 1..90
QRectF MarcaImporto(const TaraturaStampa& t, int indice);      // 0..9
QRectF MarcaEstrazione(const TaraturaStampa& t, int indice);   // 0..2
QRectF MarcaOpzione(const TaraturaStampa& t, int indice);      // 0..3

// Top-left corners of the heading and of the playslip-number line.
QPointF Intestazione(const TaraturaStampa& t);
QPointF NumeroScheda(const TaraturaStampa& t);

}
