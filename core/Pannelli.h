#pragma once
// Paging of the system viewer: panels of ten columns, from 1 to the last.

#include <QString>

class TabellaColonne;

class Pannelli {
public:
    explicit Pannelli(int numeroColonne);
    int primo() const { return 1; }
    int ultimo() const { return m_ultimo; }
    int corrente() const { return m_corrente; }
    void successivo(int n);
    void precedente(int n);
    void vaiAlPrimo() { m_corrente = 1; }
    void vaiAllUltimo() { m_corrente = m_ultimo; }

    // Line r (0..9) of panel p: two blanks and the numbers "03-17-45-90";
    // lines past the last column show the blanks alone.
    static QString TestoRiga(const TabellaColonne& colonne, int numeroColonne, int lunghezza, int p, int r);

private:
    int m_ultimo;
    int m_corrente = 1;
};
