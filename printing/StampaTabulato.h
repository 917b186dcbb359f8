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
// row does not fit at 6 points and the paper turned to landscape is wider,
// it turns and the size is fitted again; where a row still does not fit the
// type shrinks on by tenths of a point until it does, down to 1 point and
// no further. At that floor a row needs some 24 mm of printable width: on
// narrower paper, far smaller than any the listing is meant for, the rows
// run past the paper's edge.
void AdattaTabulatoAllaCarta(OpzioniTabulato& opzioni, ISuperficieStampa& superficie);
