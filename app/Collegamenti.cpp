#include "Collegamenti.h"

#include "Configurazione.h"
#include "frmAbout.h"
#include "frmImpostazioni.h"
#include "frmMAIN.h"
#include "frmStampa.h"

void CollegaFinestre(frmMAIN& f)
{
    f.ReadConfiguration = [] { ::ReadConfiguration(); };
    f.collega(QStringLiteral("menuImpostazioni"), [&f] {
        frmImpostazioni d(&f);
        d.exec();
        ::ReadConfiguration();
    });
    f.collega(QStringLiteral("menuinfo"), [&f] {
        frmAbout a(&f);
        a.exec();
    });
    f.collega(QStringLiteral("menuSchedine"), [&f] { frmStampa::apri(&f); });
}
