#pragma once
#include "LetturaLimitata.h"

// While alive, the readers of whole files run out of memory as a failed
// allocation does.
class GuastoMemoria {
public:
    GuastoMemoria() { ImpostaGuastoMemoriaLettura(true); }
    ~GuastoMemoria() { ImpostaGuastoMemoriaLettura(false); }
    GuastoMemoria(const GuastoMemoria&) = delete;
    GuastoMemoria& operator=(const GuastoMemoria&) = delete;
};
