/*
 * Builds the version label and the edition label as text from the version numbers and build string
 * that Applicazione reports.
 */
#include "InfoProgramma.h"

#include "Applicazione.h"

QString TestoVersione()
{
    return QStringLiteral("Version %1.%2.%3")
        .arg(Applicazione::versioneMajor())
        .arg(Applicazione::versioneMinor())
        .arg(Applicazione::versioneRevision());
}

QString EtichettaEdizione()
{
    return QStringLiteral("Edizione Linux - build %1").arg(Applicazione::versione());
}
