#include "Corpo.h"

#include <cstdlib>
#include <new>

int16_t LunghezzaColonna = 10;
uint8_t TipoGiocata = 1;
float Importo = 1.0f;
float IndiceImporto = 0;
float CostoColonna = 1.0f;

TestataSistema Sistema;
CondizioniSistema Condizioni;
ListaFiltri colonneFiltroAND, colonneFiltroOR, colonneFiltroXOR;
int32_t nColonneFiltroAND = 0, nColonneFiltroOR = 0, nColonneFiltroXOR = 0;
std::array<FiltroDistanza, 26> filtriDistanza{};
uint8_t nFiltriDistanza = 0;
CondizioneConsecutivi condConsecutivi;
CondizioneDistanzaMinima condDistanzaMinima;
TabellaColonne Colonne;
int32_t MarcatoreCondizioni = 0;
std::array<bool, 90> grigliaNumeri{};

int32_t guiBloccata = 0;
Flag Interrompi = 0;
Flag StampaInterrotta = 0;
Flag InChiusura = 0;
std::array<int32_t, 26> potenzeDi2{};
QDateTime TempoInizio;

QString CartellaDati;
QString FileArchivio, FileArchivio5min, FileArchivioManuale, FileDownload;
QString NomeFile, TitoloFile;
QString FileDelSistema;

std::array<uint8_t, 21> EstrazioneSpoglio{};
uint8_t NumeroOro = 0;
uint8_t DoppioOro = 0;

// ---------------------------------------------------------------- filter lists

ListaFiltri::ListaFiltri()
{
    // zero pages until written, like the column table
    m_dati = static_cast<ColonnaFiltro*>(std::calloc(MAX_FILTRI + 1, sizeof(ColonnaFiltro)));
    // The block holds MAX_FILTRI + 1 records so that indices 1..MAX_FILTRI are valid and record 0
    // is unused; a failed allocation throws std::bad_alloc, as new would.
    if (!m_dati)
        throw std::bad_alloc();
}

ListaFiltri::~ListaFiltri()
{
    std::free(m_dati);
}

void ListaFiltri::azzera()
{
    // Only records 1 up to the highest index marked by the writable operator[] or segnaScritte are
    // zeroed, which restores the all-zero block without walking all 150,000 records.
    for (int i = 1; i <= m_toccate; ++i)
        m_dati[i] = ColonnaFiltro{};
    m_toccate = 0;
}

// ---------------------------------------------------------------- main window link

namespace {
// Without a main window (tests, start-up before it loads) the reset still
// has to clear the grid marks the window would clear.
class FinestraAssente final : public IFinestraPrincipale {
public:
    // Clears the lock the way a window would; with no window there is no menu or status bar to
    // update.
    void UnlockGUI() override { guiBloccata = 0; }
    void UnlockMenuConditions() override {}
    void CancellaPronostico() override { CancellaPronosticoStato(); }
    void ViewStatusBar() override {}
};
FinestraAssente finestraAssente;
IFinestraPrincipale* finestraPrincipale = &finestraAssente;
}

void ImpostaFinestraPrincipale(IFinestraPrincipale* finestra)
{
    finestraPrincipale = finestra ? finestra : &finestraAssente;
}

IFinestraPrincipale& FinestraPrincipale()
{
    return *finestraPrincipale;
}

void IFinestraPrincipale::guiBloccataImposta(int32_t v)
{
    guiBloccata = v;
}

// ---------------------------------------------------------------- procedures

MenuCondizioni StatoMenuCondizioni()
{
    MenuCondizioni m{};
    m.Somma = Condizioni.SommaAttivo != 0;
    m.Fisse = Condizioni.FisseAttive != 0;
    m.PariDispari = Condizioni.PariAttivo != 0;
    m.Ridotto = Condizioni.RidottoAttivo != 0;
    m.DistanzaMinima = condDistanzaMinima.attivo != 0;
    // A filter list counts as set when it holds at least one record, whatever the attivo flags of
    // its records.
    m.ColonnaFiltroAND = nColonneFiltroAND >= 1;
    m.ColonnaFiltroOR = nColonneFiltroOR >= 1;
    m.ColonnaFiltroXOR = nColonneFiltroXOR >= 1;
    m.Consecutivi = condConsecutivi.attivo != 0;
    m.DistanzaNumeri = nFiltriDistanza != 0;
    return m;
}

int64_t CostoColonnaCentesimi()
{
    int indice = static_cast<int>(IndiceImporto);
    // Example: IndiceImporto 2 gives 200 cents, and with TipoGiocata 3 the column costs 600. An
    // index outside the ten options falls back to Importo rounded half up: 1.5 gives 150.5, which
    // is truncated to 150.
    int64_t stake = (indice >= 0 && indice < static_cast<int>(IMPORTI_CENTESIMI.size()))
                        ? IMPORTI_CENTESIMI[indice]
                        : static_cast<int64_t>(Importo * 100.0f + 0.5f);
    return stake * TipoGiocata;
}

void InizializzaStato()
{
    InChiusura = FALSO;
    // 1 << 25 is the largest entry and still fits in int32_t.
    for (int i = 0; i <= 25; ++i)
        potenzeDi2[i] = int32_t(1) << i;
    LunghezzaColonna = 10;
    Importo = 1.0f;
    TipoGiocata = 1;
}

void AzzeraSistema(bool mantieniPronostico)
{
    IFinestraPrincipale& f = FinestraPrincipale();
    // The window is unlocked, and cleared unless the forecast is kept, before the state is reset.
    // ViewStatusBar runs after the column table and its count are emptied but before the
    // conditions and filters are reset.
    f.UnlockGUI();
    f.UnlockMenuConditions();
    if (!mantieniPronostico)
        f.CancellaPronostico();

    Colonne.azzera();
    Sistema.NumeroColonne = 0;
    Sistema.DescrizioneSistema.clear();
    f.ViewStatusBar();

    Condizioni = CondizioniSistema{};
    colonneFiltroAND.azzera();
    colonneFiltroOR.azzera();
    colonneFiltroXOR.azzera();
    nColonneFiltroAND = nColonneFiltroOR = nColonneFiltroXOR = 0;

    condConsecutivi = CondizioneConsecutivi{};
    filtriDistanza.fill(FiltroDistanza{});
    nFiltriDistanza = 0;
    condDistanzaMinima = CondizioneDistanzaMinima{};

    MarcatoreCondizioni = 0;
    // Set directly as well, so the lock is cleared even when the registered window's UnlockGUI
    // leaves it.
    guiBloccata = 0;
    FileDelSistema.clear();
}

void AggiornaNumeriDaGriglia()
{
    int k = 0;
    // Example with 3 and 7 chosen: pronostico[0] ends as 3, pronostico[1] as 7 and pronostico[2]
    // as 0, while the later bytes keep what they held.
    for (int i = 0; i < 90; ++i) {
        if (grigliaNumeri[i]) {
            Sistema.pronostico[k] = static_cast<uint8_t>(i + 1);
            ++k;
        } else {
            // an unchosen cell writes 0 at the current position without advancing
            Sistema.pronostico[k] = 0;
        }
        if (k >= 90)
            break;
    }
}

void CancellaPronosticoStato()
{
    grigliaNumeri.fill(false);
    Sistema.nNumeriPronostico = 0;
}

int ContaNumeriGriglia()
{
    int n = 0;
    for (bool b : grigliaNumeri)
        n += b ? 1 : 0;
    return n;
}

void ScegliNumeroGriglia(int numero)
{
    if (numero < 1 || numero > 90)
        return;
    grigliaNumeri[numero - 1] = true;
    // Recounting all 90 marks means that choosing an already chosen number leaves the count
    // unchanged.
    Sistema.nNumeriPronostico = static_cast<uint8_t>(ContaNumeriGriglia());
}
