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
#include "frmImportFiltri.h"
#include "frmMAIN.h"
#include "frmMatr.h"
#include "frmPari.h"
#include "frmRidotto.h"
#include "frmSomma.h"
#include "frmSpoglio.h"
#include "frmSpoglioEstrazioni.h"
#include "frmVerificaSistemi.h"
#include "frmStampa.h"
#include "frmStatistiche.h"
#include "frmTabulato.h"
#include "frmUpdate.h"
#include "AgganciArchivio.h"
#include "ArchivioEstrazioni.h"
#include "Estrazione.h"
#include "frmUltimate.h"
#include "Download5min.h"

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
    f.collega(QStringLiteral("menuTabulato"), [&f] {
        frmTabulato t(&f);
        t.exec();
    });
    f.collega(QStringLiteral("menuSpoglio"), [] { frmSpoglio::Mostra(); });
    f.collega(QStringLiteral("menuSpoglioEstrazioni"), [] { frmSpoglioEstrazioni::Mostra(); });
    f.collega(QStringLiteral("menuVerificaSistema"), [] { frmVerificaSistemi::Mostra(); });
    // the archive window refills the archive check's date lists when the archive changes
    FinestraArchivio& spoglio = AgganciArchivio::spoglioEstrazioni();
    spoglio.caricata = [] { return frmSpoglioEstrazioni::Istanza() != nullptr; };
    spoglio.populateCmbEstrazioni = [] { return frmSpoglioEstrazioni::Carica()->populateCmbEstrazioni(); };
    spoglio.mostra = [] { frmSpoglioEstrazioni::Mostra(); };
    f.collega(QStringLiteral("mnuElencoSistemiImmediati"), [&f] { frmMatr::apriElenco(&f); });
    f.collega(QStringLiteral("menuAdattaMatrice"), [&f] { frmMatr::apriAdatta(&f); });
    f.collega(QStringLiteral("menuArchivioEstrazioni"), [] { frmUpdate::Mostra(); });
    f.collega(QStringLiteral("menuStatistiche"), [] { frmStatistiche::Mostra(); });
    frmStatistiche::Aggancia();
    AgganciArchivio::impostaPronostico(
        [&f](const Estrazione& e) { f.PronosticoDaNumeri(std::vector<int>(e.Numeri.begin() + 1, e.Numeri.end())); });
    f.fontiPronostico.arrayFrequenzaNumeri = [] {
        const frmStatistiche* s = frmStatistiche::Istanza();
        return s ? s->arrayFrequenzaNumeri()[1] : ClassificaNumeri{};
    };
    f.fontiPronostico.ultimoRecord = [] { return Archivio.conta(); };
    f.fontiPronostico.numeriRecord = [](int record) {
        const Estrazione& e = Archivio[record];
        return std::vector<int>(e.Numeri.begin() + 1, e.Numeri.end());
    };
    f.collega(QStringLiteral("menuUltimate"), [] { frmUltimate::Mostra(); });
    // the analysis' download rewrites the five-minute file: the archive
    // window reloads it when that is the archive loaded
    ImpostaDopoDownload5min([] {
        frmUpdate* u = frmUpdate::Istanza();
        if (u && TipoArchivio == ARCHIVIO_5MIN && !u->occupato())
            u->OptArchivio_Click(ARCHIVIO_5MIN);
    });

    // condition windows: the main window refreshes their check marks afterwards
    f.collega(QStringLiteral("menuPariDispari"), [&f] { frmPari::apri(&f); });
    f.collega(QStringLiteral("menuSomma"), [&f] { frmSomma::apri(&f); });
    f.collega(QStringLiteral("menuFisse"), [&f] { frmFisse::apri(&f); });
    f.collega(QStringLiteral("menuConsecutivi"), [&f] { frmConsecutivi::apri(&f); });
    f.collega(QStringLiteral("menuDistanzaNumeri"), [&f] { frmFiltriDistanzaNumeri::apri(&f); });
    f.collega(QStringLiteral("menuRidotto"), [&f] { frmRidotto::apri(&f); });
    f.collega(QStringLiteral("menuDistanzaMinima"), [&f] { frmDistanzaMinima::apri(&f); });
    f.collega(QStringLiteral("menuColonnaFiltroAND"), [&f] { frmFiltri::apri(&f, 0); });
    f.collega(QStringLiteral("menuColonnaFiltroOR"), [&f] { frmFiltri::apri(&f, 1); });
    f.collega(QStringLiteral("menuColonnaFiltroXOR"), [&f] { frmFiltri::apri(&f, 2); });
    frmFiltri::impostaImportazione([](QWidget* parent, int tipo) { frmImportFiltri::apri(parent, tipo); });
    f.dopoBarraStato = [] {
        if (frmSpoglio* s = frmSpoglio::Istanza())
            s->setValoreDalAl();
    };
}

void CaricaFinestreNascoste()
{
    frmUpdate::Carica();
    frmStatistiche::Carica();
}
