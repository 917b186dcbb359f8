#pragma once
// Controls the draw windows build alike: around a result grid, coloured
// totals and a row of options.

#include <span>

class GrigliaRisultati;
class QColor;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

// The save-picture button that writes the grid as CSV.
QPushButton* CreaCmdCSV(QWidget* padre);
// Writes the grid to the data folder's csv/ under the system's name and opens it.
void EsportaCsvSistema(GrigliaRisultati* griglia);
// The label shown in place of the grid while a check runs.
QLabel* CreaLblElaborazione(QWidget* padre);
// A caption or total: white bold 12-point text on the given colour.
void ColoraEtichetta(QLabel* etichetta, const QColor& colore);
// The chosen option yellow with black text, the others greyed on the
// button colour.
void EvidenziaOpzione(std::span<QRadioButton* const> opzioni, int scelta);
