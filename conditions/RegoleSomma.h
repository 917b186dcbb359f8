#pragma once
// The sum window without its widgets: the sums a column of the current
// length can reach, what the boxes show on opening, and the checks of a
// closing attempt.

#include <QString>
#include <QStringList>
#include <cstdint>

class RegoleSomma {
public:
    // Four digits: the largest possible sum reaches 1950 at length 25.
    static constexpr int CIFRE = 4;

    // From the chosen numbers, ascending, n >= L >= 1.
    static RegoleSomma DaPronostico(const uint8_t* pronostico, int n, int L);
    // From the shared forecast (rebuilt from the grid) and column length.
    static RegoleSomma DaStato();

    int minimo() const { return m_minimo; }
    int massimo() const { return m_massimo; }

    // A stored bound is shown when set and within reach, else the reachable one.
    int daIniziale(int memorizzato) const { return entro(memorizzato) ? memorizzato : m_minimo; }
    int aIniziale(int memorizzato) const { return entro(memorizzato) ? memorizzato : m_massimo; }

    enum class Casella { Nessuna, Da, A };
    struct Esito {
        QStringList messaggi;               // ids of the messages, in order
        Casella fuoco = Casella::Nessuna;   // the box of the last failing check
        bool chiude() const { return messaggi.isEmpty(); }
    };
    // The three checks of a closing attempt. An empty box counts as the
    // bound it leaves open (From the smallest sum, To the largest).
    Esito Controlla(const QString& da, const QString& a) const;
    // What every attempt stores, whatever the checks said: a box that is
    // not empty replaces its bound.
    static void Memorizza(const QString& da, const QString& a, int16_t* sommaMinMax);

private:
    bool entro(int v) const { return v != 0 && v >= m_minimo && v <= m_massimo; }
    int m_minimo = 0;
    int m_massimo = 0;
};
