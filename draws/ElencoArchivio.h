#pragma once
// The archive window's listing: one text line per draw, newest first, and
// which record each line stands for.

#include <QString>
#include <QStringList>
#include <vector>

#include "ArchivioEstrazioni.h"

// "  dd/mm/yyyy   |   nnn   |   01   02 ...   |        oo       |      dd" + 24 blanks.
QString RigaArchivio(const Estrazione& e);

struct ElencoArchivio {
    QStringList righe;
    std::vector<int> record;   // row -> record position in the archive (1-based)
};
// Every record from the newest back; a record whose first number is 0 (the
// empty archive's single record among them) gets no row.
ElencoArchivio ElencaArchivio(const ArchivioEstrazioni& archivio);
