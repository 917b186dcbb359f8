#pragma once
// Controls the draw windows build alike: around a result grid, coloured
// totals and a row of options.

#include <functional>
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

// Runs a check with the grid hidden behind the busy label, `comando` off and
// the wait cursor on; `lavoro` gets the callback that shows the share done
// and lets events through. False when memory ran out: the grid is then
// emptied.
using LavoroControllo = std::function<void(const std::function<void(int)>& avanzamento)>;
bool EseguiControllo(QWidget* finestra, GrigliaRisultati* griglia, QLabel* elaborazione, QPushButton* comando,
                     const LavoroControllo& lavoro);
