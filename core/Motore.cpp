#include "Motore.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "Coordinatore.h"
#include "Corpo.h"
#include "Esecuzione.h"
#include "Porzione.h"
#include "TestiSistema.h"
#include "Utilita.h"

// Combinations of the forecast in lexicographic order, depth first: those
// that begin with the d0 numbers of prefisso (indices; all of them when d0
// is 0). A subtree none of whose columns can pass the fixed numbers, the
// sum, the even count or an AND filter (bounds from the prefix and the
// numbers still available) is skipped whole and its size added to the
// examined count.
template <typename Es>
void sviluppaOrdinato(Es& es, const Albero& al, const int* prefisso, int d0)
{
    const int L = es.L;
    const int n = al.n;
    const uint8_t* a = al.a;
    const auto binom = al.binom;
    const TestColonna& t = es.test;
    const bool dopoCatena = !t.filtriOR.empty() || !t.filtriXOR.empty() || t.consecutiviAttivo
        || !t.distanze.empty() || es.ridotto || es.distanza;

    int idx[26], s[26] = {}, e[26] = {}, f[26] = {};
    Maschera mk[26];
    uint8_t v[MAX_LUNGHEZZA] = {};

    // the prefix: a node the bounds rule out rules out the whole range
    for (int d = 0; d < d0; ++d) {
        const int i = prefisso[d];
        const Maschera m = mk[d] | al.bit[i];
        const int somma = s[d] + a[i];
        const int nPari = e[d] + ((a[i] & 1) == 0);
        const int nFisse = f[d] + t.fisse.contiene(a[i]);
        es.battito.lavoro(al.unitaNodo);
        bool livelloFinito = false;
        if (!al.possibile(t, d, i, m, somma, nPari, nFisse, livelloFinito)) {
            es.elaborate += al.dimensione(prefisso, d0);
            es.dopoCandidato();
            return;
        }
        v[d] = a[i];
        mk[d + 1] = m;
        s[d + 1] = somma;
        e[d + 1] = nPari;
        f[d + 1] = nFisse;
    }

    int d = d0;
    idx[d0] = d0 == 0 ? 0 : prefisso[d0 - 1] + 1;
    bool nuovoLivello = true;
    for (;;) {
        const int i = idx[d];
        if (i > n - (L - d)) {
            if (d == d0)
                break;
            --d;
            ++idx[d];
            nuovoLivello = false;
            continue;
        }
        if (nuovoLivello && t.sommaAttiva) {
            // numbers too small to reach the least sum even with the largest
            // ones after them: jump past them in one go
            nuovoLivello = false;
            const int r = L - d - 1;
            const int serve = t.sommaMin - s[d] - (al.somme[n] - al.somme[n - r]);
            const int j = serve <= a[i] ? i : (serve > 90 ? n : al.primo[serve]);
            if (j > i) {
                es.elaborate += binom[n - i][L - d] - (n - j >= 0 ? binom[n - j][L - d] : 0);
                idx[d] = j;
                if (es.dopoCandidato())
                    return;
                continue;
            }
        }
        nuovoLivello = false;
        const int r = L - d - 1;
        const int resto = n - i - 1;
        const Maschera m = mk[d] | al.bit[i];
        const int somma = s[d] + a[i];
        const int nPari = e[d] + ((a[i] & 1) == 0);
        const int nFisse = f[d] + t.fisse.contiene(a[i]);
        es.battito.lavoro(al.unitaNodo);

        bool livelloFinito = false;
        if (!al.possibile(t, d, i, m, somma, nPari, nFisse, livelloFinito)) {
            if (livelloFinito) {
                es.elaborate += binom[n - i][L - d];
                idx[d] = n;
            } else {
                es.elaborate += binom[resto][r];
                ++idx[d];
            }
            if (es.dopoCandidato())
                return;
            continue;
        }
        v[d] = a[i];
        if (r > 0) {
            mk[d + 1] = m;
            s[d + 1] = somma;
            e[d + 1] = nPari;
            f[d + 1] = nFisse;
            idx[d + 1] = i + 1;
            ++d;
            nuovoLivello = true;
            continue;
        }
        // a whole column: what the bounds settled is exact here
        ++es.elaborate;
        bool accettato = true;
        if (dopoCatena) {
            if (!t.filtriOR.empty() && !t.verificaOR(v, m, true, es.battito))
                accettato = false;
            else if (!t.filtriXOR.empty() && !t.verificaXOR(v, m, true, es.battito))
                accettato = false;
            else if (t.consecutiviAttivo && !t.verificaConsecutivi(v))
                accettato = false;
            else if (!t.distanze.empty() && !t.verificaDistanze(v))
                accettato = false;
            else
                accettato = es.riduzioni(v, m);
        }
        if (accettato)
            es.conserva(v, m);
        ++idx[d];
        if (es.dopoCandidato())
            return;
    }
}

template void sviluppaOrdinato<Porzione>(Porzione& es, const Albero& al, const int* prefisso, int d0);

namespace {

// Any forecast (unsorted or with repeats): the successor of the index vector
// and the whole chain on each candidate.
void sviluppaGenerico(Esecuzione& es, int n, const uint8_t* a)
{
    const int L = es.L;
    int idx[26];
    uint8_t v[MAX_LUNGHEZZA] = {};
    for (int k = 1; k <= L; ++k)
        idx[k] = k;
    for (bool primo = true;; primo = false) {
        if (!primo) {
            int k = L;
            while (k >= 1 && idx[k] >= n - L + k)
                --k;
            if (k < 1)
                break;
            ++idx[k];
            for (int j = k + 1; j <= L; ++j)
                idx[j] = idx[j - 1] + 1;
        }
        for (int k = 1; k <= L; ++k)
            v[k - 1] = a[idx[k] - 1];
        if (es.esamina(v))
            break;
    }
}

const u128 (*tabellaBinomiale())[26]
{
    static u128 c[91][26];
    static bool pronta = false;
    if (!pronta) {
        for (int n = 0; n <= 90; ++n)
            for (int k = 0; k <= 25; ++k)
                c[n][k] = CombinazioniEsatte(n, k);
        pronta = true;
    }
    return c;
}

QString descrizioneFinale()
{
    QString d = CreaDescrizioneSistema();
    if (Interrompi)
        d += QStringLiteral(" - ***");
    return d;
}

// A run that ran out of memory ends as a stop does, with what it kept, and
// says so.
QString erroreMemoria(const char* procedura)
{
    Interrompi = VERO;
    return ErroreProcedura(7, QStringLiteral("Out of memory"),
                           QLatin1String(procedura) + QStringLiteral(" of Modulo corpo"));
}

} // namespace

void ElaboraSistema(IProgressoCalcolo& progresso, int n, const uint8_t* numeri)
{
    const int L = LunghezzaColonna;
    n = std::clamp(n, 0, 90);
    Interrompi = FALSO;
    const u128 totale = (L >= 1 && L <= MAX_LUNGHEZZA) ? CombinazioniEsatte(n, L) : 0;
    Esecuzione es(progresso, totale, 250);
    es.mostra();
    Colonne.azzera();
    TempoInizio = QDateTime::currentDateTime();

    bool ordinato = true, distinti = true;
    bool visti[256] = {};
    for (int i = 0; i < n; ++i) {
        if (numeri[i] < 1 || numeri[i] > 90 || visti[numeri[i]])
            distinti = false;
        visti[numeri[i]] = true;
        if (i > 0 && numeri[i] <= numeri[i - 1])
            ordinato = false;
    }
    std::vector<uint8_t> universo;
    for (int x = 1; x <= 90; ++x)
        if (visti[x])
            universo.push_back(static_cast<uint8_t>(x));
    es.preparaRiduzioni(universo, !distinti);

    QString errore;
    try {
        if (totale > 0) {
            const int nThread = threadDaUsare();
            if (ordinato && distinti) {
                const Albero al(es.test, n, numeri, tabellaBinomiale());
                // the reductions look at every column kept before: one thread
                const bool spartito = nThread > 1 && !es.ridotto && !es.distanza
                    && totale > dimensionePorzione(totale, nThread, u128{1} << 18)
                    && sviluppaInParallelo(es, al, nThread);
                if (!spartito)
                    sviluppaOrdinato(es, al, nullptr, 0);
            } else {
                sviluppaGenerico(es, n, numeri);
            }
        }
    } catch (const std::bad_alloc&) {
        errore = erroreMemoria("ElaboraSistema");
    }

    Sistema.DescrizioneSistema = descrizioneFinale();
    Sistema.NumeroColonne = es.sistema;
    // the window ends on the counts the status bar gives, not on its last step
    es.mostraFine();
    progresso.messaggio(errore.isEmpty()
                            ? FormatDurata(TempoInizio, QDateTime::currentDateTime(), QStringLiteral("D HH:MM:SS"))
                            : errore);
}

void FiltraSistema(IProgressoCalcolo& progresso)
{
    const int L = LunghezzaColonna;
    if (L < 1 || L > MAX_LUNGHEZZA)
        return;   // no length to read the columns with: leave them be
    Interrompi = FALSO;
    const int N = std::clamp(Sistema.NumeroColonne, 0, MAX_COLONNE);
    Esecuzione es(progresso, static_cast<u128>(N), 100);
    progresso.impostaContatori(es.integrale, 0, 0);
    const TabellaColonne& tabella = Colonne;

    // Kept rows are written from row 1 on and never overtake the row being
    // read, so the survivors are packed in place without a second table.
    // the numbers in use matter only to the reductions: no pass over the
    // table without them
    bool tuttePure = true;
    std::vector<uint8_t> universo;
    if (Condizioni.RidottoAttivo || condDistanzaMinima.attivo) {
        Maschera unione;
        for (int i = 1; i <= N; ++i) {
            Maschera m;
            tuttePure &= MascheraColonna(tabella.riga(i), L, m);
            unione = unione | m;
            es.battito.lavoro();
        }
        for (int x = 1; x <= 90; ++x)
            if (unione.contiene(x))
                universo.push_back(static_cast<uint8_t>(x));
    }
    es.preparaRiduzioni(universo, !tuttePure);

    QString errore;
    try {
        const int nThread = threadDaUsare();
        const bool spartito = nThread > 1 && !es.ridotto && !es.distanza
            && static_cast<u128>(N) > dimensionePorzione(static_cast<u128>(N), nThread, 65536)
            && filtraInParallelo(es, N, nThread);
        if (!spartito) {
            uint8_t v[MAX_LUNGHEZZA] = {};
            for (int i = 1; i <= N; ++i) {
                std::memcpy(v, tabella.riga(i), static_cast<size_t>(L));
                if (es.esamina(v))
                    break;
            }
        }
    } catch (const std::bad_alloc&) {
        errore = erroreMemoria("FiltraSistema");
    }
    // the rows not kept, examined or not, are gone
    const int fine = std::max(N, Colonne.righeToccate());
    if (fine > es.sistema)
        std::memset(Colonne.dati() + static_cast<size_t>(es.sistema) * MAX_LUNGHEZZA, 0,
                    static_cast<size_t>(fine - es.sistema) * MAX_LUNGHEZZA);

    Sistema.DescrizioneSistema = descrizioneFinale();
    Sistema.NumeroColonne = es.sistema;
    es.mostraFine();
    if (!errore.isEmpty())
        progresso.messaggio(errore);
}

unsigned __int128 CombinazioniEsatte(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    unsigned __int128 c = 1;
    for (int i = 0; i < k; ++i)
        c = c * static_cast<unsigned>(n - i) / static_cast<unsigned>(i + 1);
    return c;
}

double Combinazioni(int n, int k)
{
    return static_cast<double>(CombinazioniEsatte(n, k));
}
