#pragma once
// Keeps a long run answering: pending window events are processed at least
// every few tens of milliseconds of work, whatever the fixed points do.

#include <QElapsedTimer>
#include <cstdint>

#include "Motore.h"

class Battito {
public:
    static constexpr int64_t INTERVALLO_MS = 50;

    Battito(IProgressoCalcolo& progresso, const unsigned __int128& integrale,
            const unsigned __int128& elaborate, const int32_t& sistema)
        : m_progresso(progresso), m_integrale(integrale), m_elaborate(elaborate), m_sistema(sistema)
    {
        m_orologio.start();
    }

    // A unit is roughly a few nanoseconds of work; the clock is read only
    // every so many units.
    void lavoro(uint32_t unita = 1)
    {
        m_unita += unita;
        if (m_unita >= 4096) {
            m_unita = 0;
            if (m_orologio.elapsed() >= INTERVALLO_MS)
                eventi();
        }
    }

    // Counters to the window, then its events (the stop question reads them).
    void eventi()
    {
        m_progresso.impostaContatori(m_integrale, m_elaborate, m_sistema);
        m_progresso.elaboraEventi();
        m_orologio.restart();
    }

    IProgressoCalcolo& progresso() { return m_progresso; }

private:
    IProgressoCalcolo& m_progresso;
    const unsigned __int128& m_integrale;
    const unsigned __int128& m_elaborate;
    const int32_t& m_sistema;
    QElapsedTimer m_orologio;
    uint32_t m_unita = 0;
};
