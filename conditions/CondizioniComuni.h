#pragma once
// What every condition window shares that is not a widget.

#include <QLocale>
#include <QString>

// A condition window reads the forecast up to the column length: it opens
// only while the forecast holds at least LunghezzaColonna numbers.
bool PronosticoBastaPerCondizioni();
QString MsgPronosticoInsufficiente();

// Counts of the condition windows, "###,#00": at least two digits, thousands
// grouped by the locale.
QString FormattaContatore(int n, const QLocale& locale = QLocale());

// The column length as a count of usable cells (0..25 whatever the state holds).
int LunghezzaColonnaValida();
