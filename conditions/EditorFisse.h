#pragma once
// The fixed-numbers window without its widgets: the numbers picked among
// the forecast, at most one fewer than the column length so that every
// column keeps a free position.

#include <QString>
#include <array>

class EditorFisse {
public:
    // The load: the stored fixed numbers still in the forecast, counted into
    // nFisse at once.
    void Apri();

    int massimo() const { return m_massimo; }
    int conteggio() const { return m_conteggio; }
    bool selezionato(int numero) const { return m_sel[static_cast<size_t>(numero)]; }   // 1..90
    // More stored fixed numbers in the forecast than the length now allows
    // (it was lowered since): the user has to drop some.
    bool oltreIlMassimo() const { return m_conteggio > m_massimo; }
    QString MsgOltreIlMassimo() const;

    // A number of the forecast: unselects it, or selects it while the count
    // is below the most. False when nothing changed.
    bool Inverti(int numero);

    // The closing step: Fisse and nFisse from the selection.
    void Chiudi() const;

private:
    int m_massimo = 0;
    int m_conteggio = 0;
    std::array<bool, 91> m_sel{};   // index 1..90
};
