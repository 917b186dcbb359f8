#pragma once
// The five-minute "Ultimate" analysis: the combinations of k numbers out of
// 90 that none of the latest D five-minute draws contains.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "ArchivioEstrazioni.h"
#include "Motore.h"

// The k-combinations of 1..n in lexicographic order.
class cCombinazioni {
public:
    // False, with numeroErrore()/errore() set, when k > n.
    bool create(int n, int k);
    void clear();
    double size() const { return m_totale; }
    int32_t Index() const;
    bool hasNext() const { return m_indice < m_totale; }
    uint8_t valAt(int i) const { return m_comb[static_cast<size_t>(i)]; }   // i = 1..k
    void getNext();
    QString toString() const;
    std::vector<uint8_t> toByteArray() const;

    int numeroErrore() const { return m_numeroErrore; }
    QString errore() const { return m_errore; }

private:
    int m_n = 0, m_k = 0;
    std::vector<uint8_t> m_comb;   // index 1..k
    double m_totale = 0;
    double m_indice = 0;
    int m_numeroErrore = 0;
    QString m_errore;
};

// What the window shows for a k and a wanted count N.
struct Decadimento {
    double comb90 = 0, comb20 = 0;
    double decadimento = 0;           // ln((C(90,k) - C(20,k)) / C(90,k))
    int32_t estrazioniValutate = 0;   // D
};
Decadimento CalcolaDecadimento(int k, int N);
// D: C(90,k) * q^D = N, to the nearest integer (halves to even).
int32_t CalcolaEstrazioniUltimate(int k, int N);

struct EsitoUltimate {
    QByteArray testo;         // "7 81 \r\n" per combination found, lexicographic order
    int32_t trovate = 0;
    int32_t esaminate = 0;
    int32_t estrazioni = 0;   // draws used (fewer than D when the archive is short)
    bool interrotta = false;
};

// The k-combinations (k = 2..4) of 1..90 contained in none of the latest D
// draws of `archivio` (the last record the newest). Draws holding a number
// outside 1..90 or a repeated number are skipped; the empty archive has no
// draw. Progress and the stop (Interrompi) go through `progresso` 75 times
// over the run; a stop leaves a prefix of the full result.
EsitoUltimate ElaboraUltimate(int k, int D, const ArchivioEstrazioni& archivio, IProgressoCalcolo& progresso);

// The same on a local copy of the five-minute archive file, FileArchivio5min;
// Archivio and the current system stay as they are.
EsitoUltimate ElaboraUltimate(int k, int D, IProgressoCalcolo& progresso, IMessaggiArchivio& messaggi);

// The draws the analysis uses: the latest D good ones, newest first.
std::vector<const Estrazione*> EstrazioniUltimate(const ArchivioEstrazioni& archivio, int D);
