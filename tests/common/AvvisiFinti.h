#pragma once
#include <QString>
#include <QStringList>

#include "Corpo.h"
#include "IAvvisiFile.h"

// Records what the file procedures ask of the windows.
class AvvisiFinti : public IAvvisiFile {
public:
    struct Messaggio {
        QString testo, titolo;
        Icona icona;
    };
    QList<Messaggio> messaggi;
    int attese = 0;          // attesa(true) not yet balanced
    bool attesaSbilanciata = false;

    void messaggio(const QString& testo, const QString& titolo, Icona icona) override
    {
        if (attese != 0)
            attesaSbilanciata = true;   // a message under the hourglass
        messaggi.append({testo, titolo, icona});
    }
    void attesa(bool attiva) override { attese += attiva ? 1 : -1; }
};

// The main window's hooks, counted; the grid marks stay in the core.
class FinestraFinta : public IFinestraPrincipale {
public:
    int lock = 0, sblocca = 0, aggiorna = 0, statusBar = 0;
    void UnlockGUI() override { guiBloccata = 0; }
    void UnlockMenuConditions() override {}
    void CancellaPronostico() override { CancellaPronosticoStato(); }
    void ViewStatusBar() override { ++statusBar; }
    void LockGUI() override
    {
        ++lock;
        IFinestraPrincipale::LockGUI();
    }
    void Sblocca_x_Ricalcolo() override
    {
        ++sblocca;
        IFinestraPrincipale::Sblocca_x_Ricalcolo();
    }
    void AggiornaDaStato() override { ++aggiorna; }
    void azzeraConteggi() { lock = sblocca = aggiorna = statusBar = 0; }
};
