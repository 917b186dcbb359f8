#pragma once
// The development and re-filter engine: turns the forecast into a system
// through the chain of condition tests. No widgets: the progress window is
// reached through IProgressoCalcolo.

#include <QString>
#include <cstdint>

#include "TestiSistema.h"   // the texts that go with a run

// What the engine needs of the progress window (frmCalcolo implements it,
// tests fake it). The stop request is the shared flag Interrompi.
class IProgressoCalcolo {
public:
    virtual ~IProgressoCalcolo() = default;
    // The three public counters: colonneIntegrale, colonneElaborate, colonneSistema.
    virtual void impostaContatori(unsigned __int128 integrale, unsigned __int128 elaborate, int32_t sistema) = 0;
    // Progress bar 0..100 and the three count labels from the counters, repainted.
    virtual void mostraAvanzamento(int percentuale) = 0;
    // labAllarm shows the column-limit notice.
    virtual void mostraLimite() = 0;
    // Processes pending window events (the stop button, Escape).
    virtual void elaboraEventi() = 0;
    // A message box with OK, no icon, the application's title.
    virtual void messaggio(const QString& testo) = 0;
    // A message box with the critical icon and OK; the column-limit message.
    virtual void messaggioErrore(const QString& titolo, const QString& testo) { messaggio(testo); }
};

// Develops every combination of the n numbers (ascending) of length
// LunghezzaColonna into Colonne.
void ElaboraSistema(IProgressoCalcolo& progresso, int n, const uint8_t* numeri);
// Passes the current columns through the chain again, keeping the survivors.
void FiltraSistema(IProgressoCalcolo& progresso);

// A development or re-filter without a reduction runs on `thread` worker
// threads (0: one per core, the default; 1: this thread only), in ranges of
// at least `porzioneMinima` candidates (0: the default). For tests and
// measurements.
void ImpostaParallelismoMotore(int thread, uint64_t porzioneMinima = 0);

// C(n, k), exact; 0 when k > n.
unsigned __int128 CombinazioniEsatte(int n, int k);
// C(n, k) as the program's double.
double Combinazioni(int n, int k);
