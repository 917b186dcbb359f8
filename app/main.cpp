/*
 * Starts the Qt application with its name, version, Qt translations and icon, then prepares the
 * data folder and shows the splash. A newer-version check can end the program before the main
 * window is built. Otherwise the main window is wired, configured, reset and joined by the hidden
 * windows, then shown; a path given on the command line is opened before the event loop runs.
 */
#include <QApplication>
#include <QDir>

#include "Applicazione.h"
#include "Cartelle.h"
#include "Corpo.h"
#include "Domande.h"
#include "Collegamenti.h"
#include "Finestre.h"
#include "frmMAIN.h"
#include "frmNewVersion.h"
#include "frmSplash.h"
#include "TraduzioniQt.h"
#include "Immagini.h"

namespace {

// The whole command line after the program's name, joined by blanks, every
// double quote removed: the path of a system file to open.
QString RigaDiComando(const QStringList& argomenti)
{
    // A path split at its blanks is joined back: arguments prog, "C:\My and Sys.qsf" give C:\My
    // Sys.qsf once the quote is removed.
    QString riga = argomenti.mid(1).join(u' ');
    riga.remove(u'"');
    return riga.trimmed();
}

int Main(QApplication& app)
{
    InizializzaStato();

    const QStringList mancanti = PreparaCartellaDati();
    // A folder that could not be created is only reported; start-up goes on.
    if (!mancanti.isEmpty())
        Domande::Messaggio(nullptr, QStringLiteral("Impossibile creare la cartella:\n") + mancanti.join(u'\n'),
                           Applicazione::titolo());

    frmSplash::Mostra();
    // A true result ends the program with 0 before any main window exists.
    if (ControllaNuovaVersione())
        return 0;

    frmMAIN finestra;   // loaded, not shown yet
    CollegaFinestre(finestra);
    finestra.CaricaConfigurazione();
    AzzeraSistema(false);
    CaricaFinestreNascoste();
    // Keeps the splash up for half a second more before closing it.
    Attendi(500);
    frmSplash::Chiudi();

    AdattaAlloSchermo(&finestra);
    finestra.show();
    finestra.MostraVociNascoste();

    const QString daAprire = RigaDiComando(app.arguments());
    // An empty line, as when the program is started with no arguments, opens nothing.
    if (!daAprire.isEmpty())
        finestra.ApriFileRigaDiComando(daAprire);
    return app.exec();
}

}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(Applicazione::titolo());
    QApplication::setApplicationVersion(Applicazione::versione());
    CaricaTraduzioniQt();
    QApplication::setWindowIcon(IconaProgramma());
    return Main(app);
}
