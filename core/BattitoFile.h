#pragma once
#include <QElapsedTimer>

#include "IAvvisiFile.h"

// Keeps the windows alive during bulk work without paying per item: the
// caller ticks it in chunks and it reaches the window at most every 50 ms,
// well inside the 100 ms the interface must never wait.
class BattitoFile {
public:
    explicit BattitoFile(IAvvisiFile& avvisi) : m_avvisi(avvisi) { m_orologio.start(); }

    void batti(qint64 fatto, qint64 totale)
    {
        if (m_orologio.elapsed() < INTERVALLO_MS)
            return;
        m_avvisi.avanzamento(totale > 0 ? static_cast<int>(fatto * 100 / totale) : 0);
        m_avvisi.elaboraEventi();
        m_orologio.restart();
    }

private:
    static constexpr qint64 INTERVALLO_MS = 50;
    IAvvisiFile& m_avvisi;
    QElapsedTimer m_orologio;
};
