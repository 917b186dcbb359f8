#pragma once
#include "SalvataggioAtomico.h"

// While alive, every write whose target is `bersaglio` (every write when it
// is empty) fails at `fase` as if the system had answered the errno `codice`.
class GuastoScrittura {
public:
    GuastoScrittura(FaseScrittura fase, int codice, const QString& bersaglio = QString())
    {
        SalvataggioAtomico::impostaGuasto(SalvataggioAtomico::Guasto{fase, codice, bersaglio});
    }
    ~GuastoScrittura() { SalvataggioAtomico::impostaGuasto(std::nullopt); }
    GuastoScrittura(const GuastoScrittura&) = delete;
    GuastoScrittura& operator=(const GuastoScrittura&) = delete;
};
