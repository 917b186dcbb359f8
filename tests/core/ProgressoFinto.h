#pragma once
// A progress window that records what the engine told it and can press the
// stop button at a chosen event.

#include <QStringList>
#include <functional>

#include "Corpo.h"
#include "Motore.h"

class ProgressoFinto : public IProgressoCalcolo {
public:
    unsigned __int128 integrale = 0, elaborate = 0;
    int32_t sistema = 0;
    int percentuale = -1;
    // What the three count labels show: the counters as the last
    // mostraAvanzamento found them.
    unsigned __int128 integraleMostrato = 0, elaborateMostrate = 0;
    int32_t sistemaMostrato = 0;
    int eventi = 0;
    bool limite = false;
    QStringList messaggi;
    QString titoloErrore, testoErrore;
    // Called at each event processing with its ordinal (1, 2, ...).
    std::function<void(int)> suEvento;

    void impostaContatori(unsigned __int128 i, unsigned __int128 e, int32_t s) override
    {
        integrale = i;
        elaborate = e;
        sistema = s;
    }
    void mostraAvanzamento(int p) override
    {
        percentuale = p;
        integraleMostrato = integrale;
        elaborateMostrate = elaborate;
        sistemaMostrato = sistema;
    }
    void mostraLimite() override { limite = true; }
    void elaboraEventi() override
    {
        ++eventi;
        if (suEvento)
            suEvento(eventi);
    }
    void messaggio(const QString& t) override { messaggi << t; }
    void messaggioErrore(const QString& titolo, const QString& testo) override
    {
        titoloErrore = titolo;
        testoErrore = testo;
    }
};
