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

// Fits the listing to the surface's paper, before the job begins: the page
// area, and the size at which a row of columns (100 characters) fits across.
// That is the design's 10 points, smaller by half points down to 6; where a
// row does not fit at 6 points the paper turns to landscape, and where it
// still does not fit the font shrinks on until it does, so no column is
// ever cut off at the paper's edge.
void AdattaTabulatoAllaCarta(OpzioniTabulato& opzioni, ISuperficieStampa& superficie);
