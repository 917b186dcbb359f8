#pragma once
// Filter records built and compared by value in the condition tests.
#include <initializer_list>

#include "Corpo.h"

inline ColonnaFiltro filtro(std::initializer_list<int> numeri, int32_t presenze, Flag attivo)
{
    ColonnaFiltro f;
    for (int n : numeri)
        f.numeri[n] = 1;
    f.presenze = presenze;
    f.attivo = attivo;
    return f;
}

inline bool uguali(const ColonnaFiltro& a, const ColonnaFiltro& b)
{
    return a.numeri == b.numeri && a.presenze == b.presenze && a.attivo == b.attivo;
}
