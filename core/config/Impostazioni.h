#pragma once
#include <QString>
#include <cstdint>

#include "Corpo.h"

// The values of the settings file "10rerivevor.ini".
struct ImpostazioniProgramma {
    QString StampanteTabulato = QStringLiteral("NESSUNA");
    QString Intestazione;
    Flag RicalcoloAttivo = 0;
    uint8_t SorgenteRicalcolo = 1;
    QString Lingua;
};

extern ImpostazioniProgramma Impostazioni;
