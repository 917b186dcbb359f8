#pragma once
// The straightforward engine, written as the loop is described: positions,
// byte marks and linear scans, with the decided mends. The engine must give
// the same columns; the benchmark measures against it.

#include <cstdint>

#include "Motore.h"

void RiferimentoElabora(IProgressoCalcolo& progresso, int n, const uint8_t* numeri);
void RiferimentoFiltra(IProgressoCalcolo& progresso);
