#pragma once
// The texts of a system: its description, the column-limit message and the
// elapsed time of a development.

#include <QDateTime>
#include <QString>

QString CreaDescrizioneSistema();
// The text of the column-limit message; the engine shows it through
// IProgressoCalcolo::messaggioErrore with the title MsgLimiteColonneTitolo().
QString MsgLimiteColonne();
QString MsgLimiteColonneTitolo();
QString FormatDurata(const QDateTime& inizio, const QDateTime& fine, const QString& formato);
