#pragma once
// Filter columns from a range of draws of the loaded archive, and the ranges
// the import window's popup menu proposes.

#include <QString>
#include <cstdint>

#include "ArchivioEstrazioni.h"
#include "FiltriImportati.h"
#include "IAvvisiFile.h"
#include "IntervalloEstrazioni.h"

// Reads the draws of the range the four box texts name into a staging list,
// one filter column per draw, at most MAX_FILTRI (`limite` then set). Refused
// with the error set and nothing read: an empty date text, a from date later
// than the to date ("Data DAL > Data AL"), a date that is no date or not in
// the archive, a draw number that is not a whole number, a draw holding a
// number outside 1..90. Shows nothing.
FiltriImportati LeggiFiltriArchivio(const QString& dataDal, const QString& dataAl, const QString& concDal,
                                    const QString& concAl, int32_t presenze, const ArchivioEstrazioni& archivio);

// The archive import of a filter list (TipoFiltro `tipo`): replaces the list
// and its count only when the whole range was read; otherwise shows the error
// box of loadArchiveToFilters, changes nothing and gives -1. At the limit the
// warning follows the replacement. The result is the new count.
int loadArchiveToFilters(int tipo, const QString& dataDal, const QString& dataAl, const QString& concDal,
                         const QString& concAl, int32_t presenze, const ArchivioEstrazioni& archivio,
                         IAvvisiFile& avvisi);

// The date lists of the import window: the Data of every record that differs
// from the record before it, so a day whose records lie in several groups is
// listed once per group, and no limit (oltreLimite stays false). The empty
// archive gives one empty item.
ElencoDate ElencaDateImportazione(const ArchivioEstrazioni& archivio);

// The texts the popup menu puts into the four range boxes.
struct TestiIntervallo {
    QString dal, al, concDal, concAl;
};
// The last n draws: from max(1, last - n + 1) to the last record, with their
// draw numbers.
TestiIntervallo UltimeEstrazioni(const ArchivioEstrazioni& archivio, int n);
// The draws of the last n dates: from the first record of the n-th most
// recent date (the first record when there are fewer), draw numbers 1..288.
TestiIntervallo UltimeDate(const ArchivioEstrazioni& archivio, int n);
