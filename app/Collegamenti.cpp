/*
 * Fills the main window's hooks with lambdas that call into the rest of the program, so the main
 * window reaches the other windows only through what is set here. File commands each build a fresh
 * AvvisiFinestra on the main window at call time. Menu items are bound by object name through
 * collega. The archive window's hooks and the forecast hook are registered with AgganciArchivio.
 * Every lambda that captures the window keeps a reference to it, so the window must outlive them;
 * main creates it on its stack and runs the event loop while it lives.
 */
#include "Collegamenti.h"

#include "AvvisiFinestra.h"
#include "ColonneTxt.h"
#include "Configurazione.h"
#include "FileSistema.h"
#include "frmAbout.h"
#include "frmConsecutivi.h"
#include "frmDistanzaMinima.h"
#include "frmFiltri.h"
#include "frmFiltriDistanzaNumeri.h"
#include "frmFisse.h"
#include "frmImpostazioni.h"
#include "frmMAIN.h"
#include "frmMatr.h"
#include "frmPari.h"
#include "frmRidotto.h"
#include "frmSomma.h"
#include "frmSpoglio.h"
#include "frmSpoglioEstrazioni.h"
#include "frmVerificaSistemi.h"
#include "frmStampa.h"
#include "frmTabulato.h"
#include "frmUpdate.h"
#include "AgganciArchivio.h"
#include "Estrazione.h"

void CollegaFinestre(frmMAIN& f)
{
    f.ReadConfiguration = [] { ::ReadConfiguration(); };

    frmMAIN::FunzioniFile file;
    // Open and import results are dropped here, while the two save hooks return theirs to the main
    // window; each call gets its own notice sink parented to the main window.
    file.ApriFile = [&f](const QString& p) { AvvisiFinestra a(&f); ::ApriFile(p, a); };
    file.SalvaFile = [&f](const QString& p) { AvvisiFinestra a(&f); return ::SalvaFile(p, a); };
    file.ImportaColonneTxt = [&f](const QString& p) { AvvisiFinestra a(&f); ::ImportaColonneTxt(p, a); };
    file.SalvaColonneTxt = [&f](const QString& p) { AvvisiFinestra a(&f); return ::SalvaColonneTxt(p, a); };
    f.collegaFile(file);

    f.collega(QStringLiteral("menuImpostazioni"), [&f] {
        frmImpostazioni d(&f);
        // exec blocks until the dialog closes; the settings are then read again whatever the
        // dialog returned.
        d.exec();
        ::ReadConfiguration();
    });
    f.collega(QStringLiteral("menuinfo"), [&f] {
        frmAbout a(&f);
        a.exec();
    });
    f.collega(QStringLiteral("menuSchedine"), [&f] { frmStampa::apri(&f); });
    f.collega(QStringLiteral("menuTabulato"), [&f] {
        frmTabulato t(&f);
        t.exec();
    });
    f.collega(QStringLiteral("menuSpoglio"), [] { frmSpoglio::Mostra(); });
    f.collega(QStringLiteral("menuSpoglioEstrazioni"), [] { frmSpoglioEstrazioni::Mostra(); });
    f.collega(QStringLiteral("menuVerificaSistema"), [] { frmVerificaSistemi::Mostra(); });
    // the archive window refills the archive check's date lists when the archive changes
    FinestraArchivio& spoglio = AgganciArchivio::spoglioEstrazioni();
    // caricata only asks whether the archive window exists, while the other two hooks go through
    // Carica or Mostra.
    spoglio.caricata = [] { return frmSpoglioEstrazioni::Istanza() != nullptr; };
    spoglio.populateCmbEstrazioni = [] { return frmSpoglioEstrazioni::Carica()->populateCmbEstrazioni(); };
    spoglio.mostra = [] { frmSpoglioEstrazioni::Mostra(); };
    f.collega(QStringLiteral("menuArchivioEstrazioni"), [] { frmUpdate::Mostra(); });
    // When a draw is taken as the forecast, the current forecast is cleared and each number read
    // from index 1 to 20 that lies in 1..90 is clicked on the grid at index number minus one; for
    // example 37 clicks cell 36. Numbers outside 1..90 are skipped.
    AgganciArchivio::impostaPronostico([&f](const Estrazione& e) {
        f.CancellaPronostico();
        for (size_t j = 1; j <= 20; ++j)
            if (e.Numeri[j] >= 1 && e.Numeri[j] <= 90)
                f.GrigliaNumeriClick(e.Numeri[j] - 1);
    });
    f.collega(QStringLiteral("mnuElencoSistemiImmediati"), [&f] { frmMatr::apriElenco(&f); });
    f.collega(QStringLiteral("menuAdattaMatrice"), [&f] { frmMatr::apriAdatta(&f); });

    // condition windows: the main window refreshes their check marks afterwards
    f.collega(QStringLiteral("menuPariDispari"), [&f] { frmPari::apri(&f); });
    f.collega(QStringLiteral("menuSomma"), [&f] { frmSomma::apri(&f); });
    f.collega(QStringLiteral("menuFisse"), [&f] { frmFisse::apri(&f); });
    f.collega(QStringLiteral("menuConsecutivi"), [&f] { frmConsecutivi::apri(&f); });
    f.collega(QStringLiteral("menuDistanzaNumeri"), [&f] { frmFiltriDistanzaNumeri::apri(&f); });
    f.collega(QStringLiteral("menuRidotto"), [&f] { frmRidotto::apri(&f); });
    f.collega(QStringLiteral("menuDistanzaMinima"), [&f] { frmDistanzaMinima::apri(&f); });
    // The second argument picks the list: 0 with the AND menu, 1 with OR, 2 with XOR.
    f.collega(QStringLiteral("menuColonnaFiltroAND"), [&f] { frmFiltri::apri(&f, 0); });
    f.collega(QStringLiteral("menuColonnaFiltroOR"), [&f] { frmFiltri::apri(&f, 1); });
    f.collega(QStringLiteral("menuColonnaFiltroXOR"), [&f] { frmFiltri::apri(&f, 2); });
    // After the status bar is updated, an existing check window refreshes its from/to values; when
    // none exists nothing happens.
    f.dopoBarraStato = [] {
        if (frmSpoglio* s = frmSpoglio::Istanza())
            s->setValoreDalAl();
    };
}

// Loads the archive window hidden; main calls it after wiring, loading the configuration and
// resetting the system.
void CaricaFinestreNascoste()
{
    frmUpdate::Carica();
}
