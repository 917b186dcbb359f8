#include "Collegamenti.h"

#include "AvvisiFinestra.h"
#include "ColonneTxt.h"
#include "Configurazione.h"
#include "FileSistema.h"
#include "frmAbout.h"
#include "frmFiltri.h"
#include "frmImpostazioni.h"
#include "frmMAIN.h"
#include "frmMatr.h"
#include "frmPari.h"
#include "frmSpoglio.h"
#include "frmStampa.h"

void CollegaFinestre(frmMAIN& f)
{
    f.ReadConfiguration = [] { ::ReadConfiguration(); };

    frmMAIN::FunzioniFile file;
    file.ApriFile = [&f](const QString& p) { AvvisiFinestra a(&f); ::ApriFile(p, a); };
    file.SalvaFile = [&f](const QString& p) { AvvisiFinestra a(&f); return ::SalvaFile(p, a); };
    file.ImportaColonneTxt = [&f](const QString& p) { AvvisiFinestra a(&f); ::ImportaColonneTxt(p, a); };
    file.SalvaColonneTxt = [&f](const QString& p) { AvvisiFinestra a(&f); return ::SalvaColonneTxt(p, a); };
    f.collegaFile(file);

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
    f.collega(QStringLiteral("menuSpoglio"), [] { frmSpoglio::Mostra(); });
    f.collega(QStringLiteral("mnuElencoSistemiImmediati"), [&f] { frmMatr::apriElenco(&f); });
    f.collega(QStringLiteral("menuAdattaMatrice"), [&f] { frmMatr::apriAdatta(&f); });

    // condition windows: the main window refreshes their check marks afterwards
    f.collega(QStringLiteral("menuPariDispari"), [&f] { frmPari::apri(&f); });
    f.collega(QStringLiteral("menuColonnaFiltroAND"), [&f] { frmFiltri::apri(&f, 0); });
    f.collega(QStringLiteral("menuColonnaFiltroOR"), [&f] { frmFiltri::apri(&f, 1); });
    f.collega(QStringLiteral("menuColonnaFiltroXOR"), [&f] { frmFiltri::apri(&f, 2); });
    f.dopoBarraStato = [] {
        if (frmSpoglio* s = frmSpoglio::Istanza())
            s->setValoreDalAl();
    };
}
