#pragma once
#include "ImpaginaTabulato.h"
#include "StampaSchede.h"

// The listing of the current system, each copy laid out and painted a page
// at a time, its pages numbered from 1. Before each page the events run and
// StampaInterrotta is looked at: a stop ends the job with the pages so far
// and prints no further copy. A failure abandons the job under way, so
// nothing half printed stays queued, and says why.
EsitoStampa StampaTabulato(const OpzioniTabulato& opzioni, ISuperficieStampa& superficie,
                           IAvanzamentoStampa& avanzamento);
