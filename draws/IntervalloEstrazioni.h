#pragma once
// The date lists of the windows that work on a range of draws, and the rule
// that turns two dates and two draw numbers into a range of Archivio.

#include <QString>
#include <QStringList>

#include "ArchivioEstrazioni.h"

// At most this many distinct dates are listed.
constexpr int MAX_DATE_ELENCO = 32000;
// The draw-number items "1".."288".
constexpr int MAX_CONCORSO = 288;

struct ElencoDate {
    QStringList date;      // in order of first appearance, each once
    bool oltreLimite = false;   // more than MAX_DATE_ELENCO distinct dates: date stops at the first beyond
};
// Every distinct Data text of the archive, exactly as stored (10 characters),
// in the order it first appears. The empty archive gives one empty item.
ElencoDate ElencaDate(const ArchivioEstrazioni& archivio, int limite = MAX_DATE_ELENCO);

// Error number of the program's own errors: the application-error base plus 10000.
constexpr int ERRORE_APPLICAZIONE = -2147221504 + 10000;

struct IntervalloEstrazioni {
    int inizio = 0;   // record positions of the archive, 1-based, both included
    int fine = -1;    // fine < inizio: empty
    int numeroErrore = 0;   // 0: the range is good
    QString errore;         // with numeroErrore: the description for the caller's message
    bool valido() const { return numeroErrore == 0; }
};

// The range rule over the texts of the four boxes. Refused, with nothing to
// run: a draw number that is not a whole number (13) or too large (6); a date
// that is not a date (13); a last date before the first (ERRORE_APPLICAZIONE,
// language text "0022"); a date the archive does not carry (ERRORE_APPLICAZIONE,
// a message naming the date).
IntervalloEstrazioni CalcolaIntervallo(const QString& dal, const QString& al, const QString& concDal,
                                       const QString& concAl, const ArchivioEstrazioni& archivio);
