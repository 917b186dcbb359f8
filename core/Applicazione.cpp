/*
 * Gives the title and version from build-time macros, the version's numeric parts, and the server
 * address, which the environment can override.
 */
#include "Applicazione.h"

#include <QStringList>
#include <QtGlobal>

namespace Applicazione {

QString titolo() { return QStringLiteral(RERIVE_APP_TITLE); }
QString versione() { return QStringLiteral(RERIVE_APP_VERSION); }

// A missing part gives 0, and so does a part toInt cannot read; for example, "1.0" has revision 0.
static int parteVersione(int i)
{
    const QStringList p = versione().split(u'.');
    return i < p.size() ? p[i].toInt() : 0;
}
int versioneMajor() { return parteVersione(0); }
int versioneMinor() { return parteVersione(1); }
int versioneRevision() { return parteVersione(2); }

QString indirizzoServer()
{
    QString s = qEnvironmentVariable("RERIVE_SERVER");
    if (s.isEmpty())
        s = QStringLiteral(RERIVE_SERVER_DEFAULT);
    // Every trailing slash is removed, so "x//" becomes "x" and paths can be joined with a single
    // '/'.
    while (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

}
