#pragma once
// The range boxes of the windows that work on a range of draws (the archive
// check and the statistics): two date lists, two draw-number boxes and their
// captions, filled from Archivio by one helper.

#include <QString>
#include <array>

#include "IntervalloEstrazioni.h"

class QComboBox;
class QLabel;
class QWidget;

struct CaselleIntervallo {
    QComboBox* cmbDal = nullptr;
    QComboBox* cmbAl = nullptr;
    QComboBox* cmbConcDal = nullptr;
    QComboBox* cmbConcAl = nullptr;
    std::array<QLabel*, 2> lblConc{};
    QLabel* lblDAL = nullptr;
    QLabel* lblAL = nullptr;

    // Creates the controls as children of padre (named as above; the
    // draw-number boxes hold "1".."288" and take whole numbers only). The
    // caller lays them out.
    static CaselleIntervallo Crea(QWidget* padre);

    // The range of `archivio` the boxes name (see CalcolaIntervallo).
    IntervalloEstrazioni intervallo(const ArchivioEstrazioni& archivio) const;
};

// Which dates a window lists; none = ElencaDate, the list of the archive
// check and the statistics.
using ElencatoreDate = ElencoDate (*)(const ArchivioEstrazioni&);

// Fills the date lists from `archivio` and shows the draw-number boxes for
// the five-minute and own archives. `finestra` is disabled meanwhile; its
// object name goes into the error message. False when the list is over its
// limit (after the message) or on an error: the date lists then stay hidden.
bool populateCmbEstrazioni(QWidget* finestra, CaselleIntervallo& caselle, const ArchivioEstrazioni& archivio,
                           int32_t tipoArchivio, ElencatoreDate elenca = nullptr);
