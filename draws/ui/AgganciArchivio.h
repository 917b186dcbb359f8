#pragma once
// The windows that follow the loaded archive, as the archive window sees
// them. Each window plugs its own functions in when it exists; until then
// every hook does nothing and the archive window works on its own.

#include <functional>

struct Estrazione;

struct FinestraArchivio {
    std::function<bool()> caricata;                // the window is loaded
    std::function<bool()> populateCmbEstrazioni;   // fills its date lists (loads the window)
    std::function<void()> refreshStat;             // the statistics only
    std::function<void()> mostra;                  // shows it modeless
};

namespace AgganciArchivio {

// The statistics window and the archive check.
FinestraArchivio& statistiche();
FinestraArchivio& spoglioEstrazioni();

// Any other window that reads Archivio (the filter import, the analysis):
// called after every load, in order of registration. The result removes it.
int registra(std::function<void()> dopoCaricamento);
void rimuovi(int id);

// After Archivio changed: the statistics' date lists, then their figures,
// then the archive check's date lists, then the other windows. Only windows
// already loaded are touched.
void AggiornaFinestre();

// A draw of the archive becomes the main window's forecast. Set by the main
// window's side; numbers outside 1..90 are never passed on.
void impostaPronostico(std::function<void(const Estrazione&)> f);
void PronosticoDaEstrazione(const Estrazione& e);
bool pronosticoCollegato();

}
