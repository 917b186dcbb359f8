#include "LetturaLimitata.h"

#include <QIODevice>
#include <algorithm>
#include <atomic>
#include <new>

LetturaLimitata LeggiFinoAlLimite(QIODevice& f, qint64 massimo, QByteArray& dati)
{
    // a source with no size starts small and grows by half of what it holds
    constexpr qint64 PRIMO_PEZZO = 64 << 10;
    dati.clear();
    // one byte past the limit tells a file of exactly the limit from a larger one
    const qint64 tetto = massimo + 1;
    const qint64 resto = f.isSequential() ? 0 : f.size() - f.pos();
    if (resto > massimo)
        return LetturaLimitata::TroppoGrande;
    // a file that tells its size is read into one buffer of that size; the
    // byte past it finds the end, or a file that grew meanwhile
    qint64 capacita = std::min(tetto, resto > 0 ? resto + 1 : PRIMO_PEZZO);
    for (;;) {
        const qint64 prima = dati.size();
        if (prima == capacita)
            capacita = std::min(tetto, capacita + std::max(capacita / 2, PRIMO_PEZZO));
        if (capacita > dati.capacity())
            dati.reserve(capacita);
        dati.resize(capacita);
        const qint64 n = f.read(dati.data() + prima, capacita - prima);
        if (n < 0) {
            dati.clear();
            return LetturaLimitata::Errore;
        }
        dati.resize(prima + n);
        if (dati.size() > massimo) {
            dati.clear();
            return LetturaLimitata::TroppoGrande;
        }
        if (n == 0)
            return LetturaLimitata::Letta;
    }
}

namespace {
std::atomic<bool> guastoMemoria{false};
}

void ImpostaGuastoMemoriaLettura(bool attivo)
{
    guastoMemoria = attivo;
}

void ControllaMemoriaLettura()
{
    if (guastoMemoria)
        throw std::bad_alloc();
}
