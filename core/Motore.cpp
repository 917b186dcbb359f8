#include "Motore.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "Battito.h"
#include "Corpo.h"
#include "MultiLanguage.h"
#include "Riduzione.h"
#include "TestColonna.h"
#include "Utilita.h"

namespace {

using u128 = unsigned __int128;

// The progress steps: step = counter x passi / totale to the nearest whole
// number. The next counter at which the step changes is kept, so the hot
// loop compares instead of dividing.
class Avanzamento {
public:
    Avanzamento(u128 totale, int passi) : m_totale(totale), m_passi(static_cast<unsigned>(passi)) {}

    bool scaduto(u128 contatore) const { return contatore >= m_prossimo; }

    bool cambiato(u128 contatore)
    {
        if (contatore < m_prossimo || m_totale == 0)
            return false;
        const int passo = static_cast<int>((contatore * 2 * m_passi + m_totale) / (2 * m_totale));
        // smallest counter whose step exceeds this one
        const u128 num = m_totale * (2 * static_cast<unsigned>(passo) + 1);
        m_prossimo = (num + 2 * m_passi - 1) / (2 * m_passi);
        if (passo == m_ultimo)
            return false;
        m_ultimo = passo;
        return true;
    }
    int passo() const { return m_ultimo < 0 ? 0 : m_ultimo; }

private:
    u128 m_totale;
    unsigned m_passi;
    int m_ultimo = -1;
    u128 m_prossimo = 0;
};

// One run of developing or re-filtering: the prepared tests, the counters,
// the reductions and the writes into Colonne.
class Esecuzione {
public:
    Esecuzione(IProgressoCalcolo& progresso, u128 totale, int passi)
        : L(LunghezzaColonna), test(L), progresso(progresso),
          battito(progresso, integrale, elaborate, sistema), avanzamento(totale, passi), m_passi(passi)
    {
        integrale = totale;
    }

    void preparaRiduzioni(const std::vector<uint8_t>& universo, bool letterale)
    {
        if (Condizioni.RidottoAttivo)
            ridotto.emplace(L - static_cast<int>(Condizioni.GaranziaN), L, universo, letterale);
        if (condDistanzaMinima.attivo) {
            const int t = static_cast<uint8_t>(L - condDistanzaMinima.distanza);
            distanza.emplace(t + 1, L, universo, letterale);
        }
    }

    bool riduzioni(const uint8_t* v, const Maschera& m)
    {
        if (ridotto && !ridotto->accetta(v, m, sistema, battito))
            return false;
        if (distanza && !distanza->accetta(v, m, sistema, battito))
            return false;
        return true;
    }

    // v holds MAX_LUNGHEZZA bytes, zero after position L: one fixed-size copy.
    void conserva(const uint8_t* v, const Maschera& m)
    {
        ++sistema;
        std::memcpy(Colonne.riga(sistema), v, MAX_LUNGHEZZA);
        if (ridotto)
            ridotto->aggiungi(m, battito);
        if (distanza)
            distanza->aggiungi(m, battito);
    }

    // The whole chain on one column, then the bookkeeping after a candidate.
    // True when the run must end.
    bool esamina(const uint8_t* v)
    {
        Maschera m;
        const bool pura = MascheraColonna(v, L, m);
        battito.lavoro();
        if (test.accetta(v, m, pura, battito) && riduzioni(v, m))
            conserva(v, m);
        ++elaborate;
        return dopoCandidato();
    }

    int percentuale() const
    {
        return m_passi == 250 ? (avanzamento.passo() * 4 + 5) / 10 : avanzamento.passo();
    }

    void mostra()
    {
        progresso.impostaContatori(integrale, elaborate, sistema);
        progresso.mostraAvanzamento(percentuale());
    }

    // After each candidate (or skipped block): the progress step, the
    // column limit and the stop request. True when the run must end.
    bool dopoCandidato()
    {
        if (!avanzamento.scaduto(elaborate) && sistema < MAX_COLONNE)
            return Interrompi != 0;
        return dopoCandidatoLento();
    }

    bool dopoCandidatoLento()
    {
        if (avanzamento.cambiato(elaborate)) {
            mostra();
            battito.eventi();
        }
        if (sistema >= MAX_COLONNE) {
            // a run that ends exactly at the limit with nothing left is complete
            if (elaborate < integrale) {
                progresso.mostraLimite();
                if (m_passi == 250)
                    mostra();
                progresso.messaggioErrore(MsgLimiteColonneTitolo(), MsgLimiteColonne());
                Interrompi = VERO;
            }
            return true;
        }
        return Interrompi != 0;
    }

    const int L;
    const TestColonna test;
    IProgressoCalcolo& progresso;
    u128 integrale = 0, elaborate = 0;
    int32_t sistema = 0;
    Battito battito;
    std::optional<Riduzione> ridotto, distanza;

private:
    Avanzamento avanzamento;
    int m_passi;
};

// Combinations of the forecast in lexicographic order, depth first. A
// subtree none of whose columns can pass the fixed numbers, the sum, the even
// count or an AND filter (bounds from the prefix and the numbers still
// available) is skipped whole and its size added to the examined count.
void sviluppaOrdinato(Esecuzione& es, int n, const uint8_t* a, const u128 binom[91][26])
{
    const int L = es.L;
    const TestColonna& t = es.test;

    std::vector<Maschera> bit(n), coda(n + 1);
    std::vector<int> somme(n + 1, 0), fisseCoda(n + 1, 0), pariCoda(n + 1, 0);
    for (int i = 0; i < n; ++i) {
        bit[i].aggiungi(a[i]);
        somme[i + 1] = somme[i] + a[i];
    }
    for (int i = n - 1; i >= 0; --i) {
        coda[i] = coda[i + 1] | bit[i];
        fisseCoda[i] = fisseCoda[i + 1] + t.fisse.contiene(a[i]);
        pariCoda[i] = pariCoda[i + 1] + ((a[i] & 1) == 0);
    }
    auto intervallo = [](int lo, int hi) -> uint32_t {
        // bits lo..hi (lo <= hi <= 25)
        return static_cast<uint32_t>((uint64_t{2} << hi) - (uint64_t{1} << lo));
    };
    const uint32_t unitaNodo = 1 + static_cast<uint32_t>(t.filtriAND.size() >> 3);
    const bool dopoCatena = !t.filtriOR.empty() || !t.filtriXOR.empty() || t.consecutiviAttivo
        || !t.distanze.empty() || es.ridotto || es.distanza;

    // primo[x]: the first index whose number is x or more
    int primo[92];
    for (int x = 0, i = 0; x <= 91; ++x) {
        while (i < n && a[i] < x)
            ++i;
        primo[x] = i;
    }

    int idx[26], s[26] = {}, e[26] = {}, f[26] = {};
    Maschera mk[26];
    uint8_t v[MAX_LUNGHEZZA] = {};
    int d = 0;
    idx[0] = 0;
    bool nuovoLivello = true;
    for (;;) {
        const int i = idx[d];
        if (i > n - (L - d)) {
            if (d == 0)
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
            const int serve = t.sommaMin - s[d] - (somme[n] - somme[n - r]);
            const int j = serve <= a[i] ? i : (serve > 90 ? n : primo[serve]);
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
        const Maschera m = mk[d] | bit[i];
        const int somma = s[d] + a[i];
        const int nPari = e[d] + ((a[i] & 1) == 0);
        const int nFisse = f[d] + t.fisse.contiene(a[i]);
        es.battito.lavoro(unitaNodo);

        bool possibile = true, livelloFinito = false;
        if (t.sommaAttiva) {
            if (somma + somme[i + 1 + r] - somme[i + 1] > t.sommaMax)
                possibile = false, livelloFinito = true;   // larger numbers only raise the least sum
            else if (somma + somme[n] - somme[n - r] < t.sommaMin)
                possibile = false;
        }
        if (possibile && t.fisseAttive) {
            const int disp = fisseCoda[i + 1];
            possibile = t.nFisse >= nFisse + std::max(0, r - (resto - disp))
                && t.nFisse <= nFisse + std::min(r, disp);
        }
        if (possibile && t.pariAttivo) {
            const int disp = pariCoda[i + 1];
            possibile = (t.pariAmmessi & intervallo(nPari + std::max(0, r - (resto - disp)),
                                                    nPari + std::min(r, disp))) != 0;
        }
        if (possibile && !t.filtriAND.empty()) {
            auto puoPassare = [&](const FiltroPreparato& fp) {
                const int h = Comuni(m, fp.numeri);
                const int disp = Comuni(coda[i + 1], fp.numeri);
                return (fp.presenze & intervallo(h + std::max(0, r - (resto - disp)), h + std::min(r, disp))) != 0;
            };
            possibile = puoPassare(t.filtriAND[t.ultimoScartoAND]);
            for (size_t j = 0; possibile && j < t.filtriAND.size(); ++j) {
                if (!puoPassare(t.filtriAND[j])) {
                    t.ultimoScartoAND = j;
                    possibile = false;
                }
            }
        }
        if (!possibile) {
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

    if (totale > 0) {
        if (ordinato && distinti)
            sviluppaOrdinato(es, n, numeri, tabellaBinomiale());
        else
            sviluppaGenerico(es, n, numeri);
    }

    // the window's counters follow every candidate, not only the steps
    progresso.impostaContatori(es.integrale, es.elaborate, es.sistema);
    Sistema.DescrizioneSistema = descrizioneFinale();
    Sistema.NumeroColonne = es.sistema;
    progresso.messaggio(FormatDurata(TempoInizio, QDateTime::currentDateTime(), QStringLiteral("D HH:MM:SS")));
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

    uint8_t v[MAX_LUNGHEZZA] = {};
    for (int i = 1; i <= N; ++i) {
        std::memcpy(v, tabella.riga(i), static_cast<size_t>(L));
        if (es.esamina(v))
            break;
    }
    // the rows not kept, examined or not, are gone
    const int fine = std::max(N, Colonne.righeToccate());
    if (fine > es.sistema)
        std::memset(Colonne.dati() + static_cast<size_t>(es.sistema) * MAX_LUNGHEZZA, 0,
                    static_cast<size_t>(fine - es.sistema) * MAX_LUNGHEZZA);

    progresso.impostaContatori(es.integrale, es.elaborate, es.sistema);
    Sistema.DescrizioneSistema = descrizioneFinale();
    Sistema.NumeroColonne = es.sistema;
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

QString CreaDescrizioneSistema()
{
    const bool altre = nColonneFiltroAND >= 1 || nColonneFiltroOR >= 1 || nColonneFiltroXOR >= 1
        || condConsecutivi.attivo || nFiltriDistanza != 0 || Condizioni.FisseAttive
        || Condizioni.PariAttivo || Condizioni.SommaAttivo;
    const QString condizionato = GetText(QStringLiteral("0060"));
    if (Condizioni.RidottoAttivo) {
        QString d = GetText(QStringLiteral("0018")) + QStringLiteral(" N-") + QString::number(Condizioni.GaranziaN);
        return altre ? d + QLatin1Char(' ') + condizionato : d;
    }
    if (condDistanzaMinima.attivo) {
        QString d = GetText(QStringLiteral("0061")) + QStringLiteral(" [")
            + QString::number(condDistanzaMinima.distanza) + QLatin1Char(']');
        return altre ? d + QStringLiteral(" - ") + condizionato : d;
    }
    return altre ? condizionato : GetText(QStringLiteral("0062"));
}

QString MsgLimiteColonne()
{
    // "0064" is the hit-count caption ("Punti k") of the check window: the
    // count here has a text of its own
    return GetText(QStringLiteral("0012")) + QStringLiteral("\r\n") + QStringLiteral("Colonne:")
        + QLatin1Char(' ') + FormattaConteggio(MAX_COLONNE);
}

QString MsgLimiteColonneTitolo()
{
    return GetText(QStringLiteral("0055"));
}

QString FormatDurata(const QDateTime& inizio, const QDateTime& fine, const QString& formato)
{
    // whole seconds; a reversed pair counts as no time at all
    const int64_t s = std::max<int64_t>(0, inizio.secsTo(fine));
    const int64_t minutiArr = (s + 29) / 60;        // to the minute, 30 s round down
    const int64_t oreArr = (s / 60 + 29) / 60;      // to the hour, 30 min round down

    auto parola = [](int64_t x, const char* uno, const char* molti) {
        return QString::number(x) + QLatin1Char(' ') + QLatin1String(x == 1 ? uno : molti);
    };
    auto giorni = [&](int64_t g) { return parola(g, "Day", "Days"); };
    auto ore = [&](int64_t h) { return parola(h, "Hour", "Hours"); };
    auto minuti = [&](int64_t mi) { return parola(mi, "Minute", "Minutes"); };
    auto secondi = [&](int64_t x) { return parola(x, "Second", "Seconds"); };
    auto due = [](int64_t x) { return DueCifre(static_cast<int>(x)); };

    const int64_t D = s / 86400, H = s % 86400 / 3600, Mi = s % 3600 / 60, S = s % 60;
    const int64_t Dm = minutiArr / 1440, Hm = minutiArr % 1440 / 60, Mm = minutiArr % 60;
    const QChar sp(' '), dp(':');

    if (formato == QLatin1String("D H"))
        return giorni(oreArr / 24) + sp + ore(oreArr % 24);
    if (formato == QLatin1String("D H M"))
        return giorni(Dm) + sp + ore(Hm) + sp + minuti(Mm);
    if (formato == QLatin1String("D H M S"))
        return giorni(D) + sp + ore(H) + sp + minuti(Mi) + sp + secondi(S);
    if (formato == QLatin1String("D H:MM"))
        return giorni(Dm) + sp + QString::number(Hm) + dp + due(Mm);
    if (formato == QLatin1String("D HH:MM"))
        return giorni(Dm) + sp + due(Hm) + dp + due(Mm);
    if (formato == QLatin1String("D HH:MM:SS"))
        return giorni(D) + sp + due(H) + dp + due(Mi) + dp + due(S);
    if (formato == QLatin1String("H M"))
        return ore(minutiArr / 60) + sp + minuti(Mm);
    if (formato == QLatin1String("H:MM"))
        return QString::number(minutiArr / 60) + dp + due(Mm);
    if (formato == QLatin1String("H:MM:SS"))
        return QString::number(s / 3600) + dp + due(Mi) + dp + due(S);
    if (formato == QLatin1String("M S"))
        return minuti(s / 60) + sp + secondi(S);
    if (formato == QLatin1String("M:SS"))
        return QString::number(s / 60) + dp + due(S);
    return QString();
}
