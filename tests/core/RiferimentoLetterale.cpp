/*
 * Enumerates every L-number combination of a given set of numbers, or re-reads the columns already
 * in the shared table, and passes each candidate through a chain of filter checks, appending
 * survivors to Colonne. Both entry points build a Stato and call catena once per candidate. catena
 * reads the global Condizioni and filter lists. For the reduction and minimum-distance checks it
 * compares the candidate against every kept column, using byte marks in Stato::segni. Progress
 * goes to IProgressoCalcolo when the rounded step changes and periodically inside long scans, and
 * Interrompi or reaching MAX_COLONNE ends the loop.
 */
#include "RiferimentoLetterale.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Corpo.h"

namespace {

using u128 = unsigned __int128;

// Per-run state shared by the checks: the totals reported as progress, kept as the count of
// columns written to Colonne rows 1..kept, the allowed-run lookup and the number marks.
struct Stato {
    IProgressoCalcolo& progresso;
    int L;
    int32_t kept = 0;
    u128 totale = 0, contatore = 0;
    // Indexed by longest run length; preparaConsecutivi fills 1..L and index 0 stays false.
    bool consecutiviAmmessi[26] = {};
    // Entry v is 1 while v belongs to the candidate being compared; it must be back to 0
    // afterwards or the next candidate would see stale marks.
    uint8_t segni[91] = {};

    // Called inside long scans so the progress sink can process pending events between steps.
    void eventi()
    {
        progresso.impostaContatori(totale, contatore, kept);
        progresso.elaboraEventi();
    }
};

// Guards every lookup indexed by a number's value.
bool numeroValido(int v) { return v >= 1 && v <= 90; }

// Passes only when the count of fixed numbers present equals nFisse exactly: with nFisse 2, a
// candidate holding one of them gives h=1 and fails.
bool verificaFisse(const Stato& s, const uint8_t* c)
{
    int h = 0;
    for (int k = 1; k <= s.L; ++k)
        if (numeroValido(c[k]) && Condizioni.Fisse[c[k]] == 1)
            ++h;
    return h == Condizioni.nFisse;
}

// Inclusive range check; for 3,10,20 the sum 33 passes when SommaMinMax is 30..40.
bool verificaSomma(const Stato& s, const uint8_t* c)
{
    int32_t somma = 0;
    for (int k = 1; k <= s.L; ++k)
        somma += c[k];
    return Condizioni.SommaMinMax[0] <= somma && somma <= Condizioni.SommaMinMax[1];
}

bool verificaPari(const Stato& s, const uint8_t* c)
{
    int e = 0;
    for (int k = 1; k <= s.L; ++k)
        if (c[k] % 2 == 0)
            ++e;
    // PariAmmessi is looked up by the count of even numbers, from 0 to L.
    return Condizioni.PariAmmessi[e] != 0;
}

bool verificaFiltro(const Stato& s, const uint8_t* c, const ColonnaFiltro& f)
{
    int h = 0;
    for (int k = 1; k <= s.L; ++k)
        if (numeroValido(c[k]) && f.numeri[c[k]] == 1)
            ++h;
    // Bit h of the presenze mask says whether h shared numbers are allowed; for example, h=2
    // passes only if the mask has the bit for 2 set.
    return (potenzeDi2[h] & f.presenze) != 0;
}

// Longest run of values rising by exactly one between adjacent positions, as they stand in c: for
// 4,5,6,9,10 the runs are 3 and 2, so migliore is 3, and a candidate with no such pair counts as
// 1.
bool verificaConsecutivi(const Stato& s, const uint8_t* c)
{
    int serie = 1, migliore = 1;
    for (int k = 1; k <= s.L - 1; ++k) {
        if (c[k + 1] == c[k] + 1) {
            ++serie;
            if (serie > migliore)
                migliore = serie;
        } else {
            serie = 1;
        }
    }
    return s.consecutiviAmmessi[migliore];
}

bool verificaDistanzaNumeri(const Stato& s, const uint8_t* c, const FiltroDistanza& f)
{
    int minima = 89, massima = 0;
    for (int j = 1; j <= f.nPosizioni; ++j) {
        const int p = f.posizioni[j];
        if (p < s.L) {
            // The byte cast wraps the difference modulo 256; for 5,8,20,22 with positions 1 and 3
            // the gaps are 3 and 2, giving minima 2 and massima 3.
            const int gap = static_cast<uint8_t>(c[p + 1] - c[p]);
            if (gap < minima)
                minima = gap;
            if (gap > massima)
                massima = gap;
        }
    }
    // A side whose list is empty is not constrained; when no listed position is below L, minima
    // stays 89 and massima stays 0.
    const bool okMin = f.nDistMin == 0 || (minima >= 1 && minima <= 89 && f.distMin[minima]);
    const bool okMax = f.nDistMax == 0 || (massima >= 1 && massima <= 89 && f.distMax[massima]);
    return okMin && okMax;
}

// Requires segna(..., 1) first; counts the numbers that kept column i shares with the current
// candidate.
int comuni(const Stato& s, int i)
{
    int h = 0;
    for (int k = 1; k <= s.L; ++k) {
        const int v = Colonne(i, k);
        if (numeroValido(v) && s.segni[v] == 1)
            ++h;
    }
    return h;
}

// Rejects the candidate when any kept column shares at least L − GaranziaN numbers with it,
// scanning from the newest row back; with L=6 and GaranziaN=2, sharing 4 rejects.
bool verificaRidotto(Stato& s)
{
    if (s.kept == 0)
        return true;
    for (int i = s.kept; i >= 1; --i) {
        if (static_cast<int16_t>(comuni(s, i)) >= static_cast<int16_t>(s.L - Condizioni.GaranziaN))
            return false;
        if (i % 50000 == 0)
            s.eventi();
    }
    return true;
}

// Rejects when any kept column shares more than L − distanza numbers; with L=6 and distanza 3, t
// is 3, so sharing 4 rejects.
bool verificaDistanzaMinima(Stato& s)
{
    if (s.kept == 0)
        return true;
    const uint8_t t = static_cast<uint8_t>(s.L - condDistanzaMinima.distanza);
    for (int i = s.kept; i >= 1; --i) {
        if (comuni(s, i) > t)
            return false;
        if (i % 50000 == 0)
            s.eventi();
    }
    return true;
}

void segna(Stato& s, const uint8_t* c, uint8_t valore)
{
    for (int k = 1; k <= s.L; ++k)
        if (numeroValido(c[k]))
            s.segni[c[k]] = valore;
}

// c[1..L]; true when kept.
bool catena(Stato& s, const uint8_t* c)
{
    // A full table or a stop request rejects without writing anything.
    if (s.kept >= MAX_COLONNE || Interrompi)
        return false;
    bool ok = true;
    // Checks run in a fixed order and each is skipped once ok is false, so the pairwise scans over
    // kept columns run last and only for candidates that passed everything else.
    if (Condizioni.FisseAttive)
        ok = verificaFisse(s, c);
    if (ok && Condizioni.SommaAttivo)
        ok = verificaSomma(s, c);
    if (ok && Condizioni.PariAttivo)
        ok = verificaPari(s, c);
    // AND filters: every one must pass, and the loop stops at the first failure.
    for (int j = 1; j <= nColonneFiltroAND && ok; ++j) {
        ok = verificaFiltro(s, c, colonneFiltroAND[j]);
        if (j % 50000 == 0)
            s.eventi();
    }
    // OR filters: at least one must pass, and the scan stops at the first that does.
    if (ok && nColonneFiltroOR >= 1) {
        bool uno = false;
        for (int j = 1; j <= nColonneFiltroOR && !uno; ++j) {
            uno = verificaFiltro(s, c, colonneFiltroOR[j]);
            if (j % 5000 == 0)
                s.eventi();
        }
        ok = uno;
    }
    if (ok && nColonneFiltroXOR >= 1) {
        int quanti = 0;
        // XOR filters: exactly one must pass; counting stops at 2 because more matches cannot
        // change the result.
        for (int j = 1; j <= nColonneFiltroXOR && quanti < 2; ++j) {
            if (verificaFiltro(s, c, colonneFiltroXOR[j]))
                ++quanti;
            if (j % 5000 == 0)
                s.eventi();
        }
        ok = quanti == 1;
    }
    if (ok && condConsecutivi.attivo)
        ok = verificaConsecutivi(s, c);
    // Distance filters combine like the OR filters: any single one passing is enough.
    if (ok && nFiltriDistanza != 0) {
        bool uno = false;
        for (int j = 1; j <= nFiltriDistanza && !uno; ++j) {
            uno = verificaDistanzaNumeri(s, c, filtriDistanza[j]);
            if (j % 5000 == 0)
                s.eventi();
        }
        ok = uno;
    }
    if (ok && Condizioni.RidottoAttivo) {
        // Marks are set just around each scan and cleared right after because segni is shared by
        // all candidates.
        segna(s, c, 1);
        ok = verificaRidotto(s);
        segna(s, c, 0);
    }
    if (ok && condDistanzaMinima.attivo) {
        segna(s, c, 1);
        ok = verificaDistanzaMinima(s);
        segna(s, c, 0);
    }
    if (!ok)
        return false;
    // Rows are 1-based, so the survivor is written at row kept after the increment.
    ++s.kept;
    for (int k = 1; k <= s.L; ++k)
        Colonne(s.kept, k) = c[k];
    return true;
}

void preparaConsecutivi(Stato& s)
{
    // Bit r of presenze allows a longest run of r.
    for (int r = 1; r <= s.L; ++r)
        s.consecutiviAmmessi[r] = (condConsecutivi.presenze & potenzeDi2[r]) != 0;
}

QString descrizione()
{
    QString d = CreaDescrizioneSistema();
    if (Interrompi)
        d += " - ***";
    return d;
}

} // namespace

// numeri holds n numbers with 0-based indexing; every combination of L of them is tried once.
void RiferimentoElabora(IProgressoCalcolo& progresso, int n, const uint8_t* numeri)
{
    Stato s{progresso, LunghezzaColonna};
    preparaConsecutivi(s);
    Interrompi = FALSO;
    // totale stays 0 when L is outside 1..25, so the loop body never runs.
    s.totale = (s.L >= 1 && s.L <= 25) ? CombinazioniEsatte(n, s.L) : 0;
    progresso.impostaContatori(s.totale, 0, 0);
    progresso.mostraAvanzamento(0);
    int ultimo = -1;
    Colonne.azzera();
    TempoInizio = QDateTime::currentDateTime();

    const int L = s.L;
    int idx[26];
    uint8_t c[26];
    // Combinations advance as index tuples in lexicographic order: the first is 1..L; after that
    // the rightmost index below n−L+k grows and the tail follows it. With n=5 and L=3, 1,2,5 has
    // idx[3] at its cap 5, so idx[2] grows, giving 1,3,4.
    for (s.contatore = 1; s.contatore <= s.totale; ++s.contatore) {
        if (s.contatore == 1) {
            for (int k = 1; k <= L; ++k)
                idx[k] = k;
        } else {
            int k = L;
            while (idx[k] >= n - L + k)
                --k;
            ++idx[k];
            for (int j = k + 1; j <= L; ++j)
                idx[j] = idx[j - 1] + 1;
        }
        for (int k = 1; k <= L; ++k)
            c[k] = numeri[idx[k] - 1];
        catena(s, c);
        // passo is contatore·250/totale rounded to nearest; with totale 1000 and contatore 3 it is
        // (1500+1000)/2000 = 1. (passo·4+5)/10 then turns it into a 0..100 percentage, and 250
        // gives 100.
        const int passo = static_cast<int>((s.contatore * 500 + s.totale) / (2 * s.totale));
        if (passo != ultimo) {
            ultimo = passo;
            progresso.impostaContatori(s.totale, s.contatore, s.kept);
            progresso.mostraAvanzamento((passo * 4 + 5) / 10);
            progresso.elaboraEventi();
        }
        // Reaching the limit on the very last candidate is not reported; with candidates left,
        // Interrompi ends the run after reporting.
        if (s.kept >= MAX_COLONNE && s.contatore < s.totale) {
            progresso.mostraLimite();
            progresso.impostaContatori(s.totale, s.contatore, s.kept);
            progresso.mostraAvanzamento((passo * 4 + 5) / 10);
            progresso.messaggioErrore(MsgLimiteColonneTitolo(), MsgLimiteColonne());
            Interrompi = VERO;
        }
        if (Interrompi)
            break;
    }
    // A loop that runs to completion leaves contatore at totale+1.
    if (s.contatore > s.totale)
        s.contatore = s.totale;
    // the window ends on the final counts
    progresso.impostaContatori(s.totale, s.contatore, s.kept);
    // ultimo is still −1 when no candidate was processed.
    progresso.mostraAvanzamento((std::max(ultimo, 0) * 4 + 5) / 10);
    Sistema.DescrizioneSistema = descrizione();
    Sistema.NumeroColonne = s.kept;
    progresso.messaggio(FormatDurata(TempoInizio, QDateTime::currentDateTime(), "D HH:MM:SS"));
}

// Re-runs the filter chain over the columns already stored, keeping only those that pass.
void RiferimentoFiltra(IProgressoCalcolo& progresso)
{
    Stato s{progresso, LunghezzaColonna};
    preparaConsecutivi(s);
    Interrompi = FALSO;
    const int N = Sistema.NumeroColonne;
    s.totale = static_cast<u128>(N);
    progresso.impostaContatori(s.totale, 0, 0);
    int ultimo = -1;

    // catena writes survivors into the same Colonne rows being read, and kept never exceeds i, so
    // the source rows are copied first as flat rows of MAX_LUNGHEZZA bytes.
    std::vector<uint8_t> copia(static_cast<size_t>(N) * MAX_LUNGHEZZA);
    if (N > 0)
        std::memcpy(copia.data(), Colonne.dati(), copia.size());
    // Clears up to the highest row ever written as well, so rows beyond the new count do not keep
    // old numbers.
    std::memset(Colonne.dati(), 0, static_cast<size_t>(std::max(N, Colonne.righeToccate())) * MAX_LUNGHEZZA);

    uint8_t c[26];
    for (int i = 1; i <= N; ++i) {
        for (int k = 1; k <= s.L; ++k)
            c[k] = copia[static_cast<size_t>(i - 1) * MAX_LUNGHEZZA + k - 1];
        catena(s, c);
        s.contatore = static_cast<u128>(i);
        // passo here is contatore·100/totale rounded, shown directly as a percentage: with N=3 and
        // i=1, (200+3)/6 = 33.
        const int passo = static_cast<int>((s.contatore * 200 + s.totale) / (2 * s.totale));
        if (passo != ultimo) {
            ultimo = passo;
            progresso.impostaContatori(s.totale, s.contatore, s.kept);
            progresso.mostraAvanzamento(passo);
            progresso.elaboraEventi();
        }
        if (s.kept >= MAX_COLONNE && i < N) {
            progresso.mostraLimite();
            progresso.messaggioErrore(MsgLimiteColonneTitolo(), MsgLimiteColonne());
            Interrompi = VERO;
        }
        if (Interrompi)
            break;
    }
    // With N at 0 the loop never runs and contatore stays 0.
    progresso.impostaContatori(s.totale, s.contatore, s.kept);
    progresso.mostraAvanzamento(std::max(ultimo, 0));
    Sistema.DescrizioneSistema = descrizione();
    Sistema.NumeroColonne = s.kept;
}
