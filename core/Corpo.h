#pragma once
// The program-wide state of the current system. Every window and procedure
// reads and changes it directly; nothing here knows about widgets.

#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

#include "TabellaColonne.h"

using Flag = int16_t;   // 0 false, -1 true: the width and values stored in files
constexpr Flag VERO = -1;
constexpr Flag FALSO = 0;
inline Flag comeFlag(bool b) { return b ? VERO : FALSO; }

constexpr int MAX_COLONNE = TabellaColonne::MAX_RIGHE;   // 4,000,000
constexpr int MAX_LUNGHEZZA = TabellaColonne::MAX_POSIZIONI;  // 25
constexpr int MAX_FILTRI = 150000;
constexpr int MAX_FILTRI_DISTANZA = 25;

// ---------------------------------------------------------------- records

struct TestataSistema {
    uint8_t nNumeriPronostico = 0;
    int32_t NumeroColonne = 0;
    QString DescrizioneSistema;
    std::array<uint8_t, 90> pronostico{};   // index 0..89
};

struct CondizioniSistema {
    Flag PariAttivo = 0;
    Flag SommaAttivo = 0;
    Flag FisseAttive = 0;
    std::array<Flag, 26> PariAmmessi{};     // index 0..25
    std::array<int16_t, 2> SommaMinMax{};
    std::array<uint8_t, 91> Fisse{};        // index 1..90 (0 unused)
    uint8_t nFisse = 0;
    Flag RidottoAttivo = 0;
    uint8_t GaranziaN = 0;
};

struct ColonnaFiltro {
    std::array<uint8_t, 91> numeri{};       // index 1..90 (0 unused)
    int32_t presenze = 0;                   // bit h: exactly h hits accepted
    Flag attivo = 0;
};

struct FiltroDistanza {
    uint8_t nPosizioni = 0;
    std::array<uint8_t, 26> posizioni{};    // index 1..25
    uint8_t nDistMin = 0;
    std::array<Flag, 90> distMin{};         // index 1..89
    uint8_t nDistMax = 0;
    std::array<Flag, 90> distMax{};         // index 1..89
    Flag attivo = 0;
};

struct CondizioneConsecutivi {
    int32_t presenze = 0;                   // bit r: longest run r accepted
    Flag attivo = 0;
};

struct CondizioneDistanzaMinima {
    uint8_t distanza = 0;
    Flag attivo = 0;
};

// A fixed block of 150,000 filter records, index 1..150,000, allocated once.
class ListaFiltri {
public:
    ListaFiltri();
    ~ListaFiltri();
    ListaFiltri(const ListaFiltri&) = delete;
    ListaFiltri& operator=(const ListaFiltri&) = delete;
    // Writable access records how far the list was touched, so the reset
    // clears exactly that far.
    ColonnaFiltro& operator[](int i) { segnaScritte(i); return m_dati[i]; }
    const ColonnaFiltro& operator[](int i) const { return m_dati[i]; }
    // Zeroes every entry touched since the last reset.
    void azzera();
    void segnaScritte(int n) { if (n > m_toccate) m_toccate = n; }
private:
    ColonnaFiltro* m_dati;
    int m_toccate = 0;
};

// ---------------------------------------------------------------- the main window

// What the shared-state procedures need of the main window. The main window
// implements it; tests fake it. Until one is registered a stand-in keeps the
// grid marks of the core in step on its own.
class IFinestraPrincipale {
public:
    virtual ~IFinestraPrincipale() = default;
    virtual void UnlockGUI() = 0;
    virtual void UnlockMenuConditions() = 0;
    virtual void CancellaPronostico() = 0;
    virtual void ViewStatusBar() = 0;
    // Used by the readers of system files and text columns, the engine's
    // callers and the matrices; a fake may leave them empty.
    virtual void LockGUI() { guiBloccataImposta(-1); }
    virtual void Sblocca_x_Ricalcolo() { guiBloccataImposta(0); }
    // Re-reads LunghezzaColonna, grigliaNumeri and the condition check marks
    // (StatoMenuCondizioni) from the shared state after a reader changed them.
    virtual void AggiornaDaStato() {}
private:
    static void guiBloccataImposta(int32_t v);
};
void ImpostaFinestraPrincipale(IFinestraPrincipale* finestra);  // nullptr = stand-in
IFinestraPrincipale& FinestraPrincipale();

// ---------------------------------------------------------------- state

// play settings
extern int16_t LunghezzaColonna;
extern uint8_t TipoGiocata;
extern float Importo;
extern float IndiceImporto;
extern float CostoColonna;

// the stakes of the ten options, in cents, and their labels' values
constexpr std::array<int, 10> IMPORTI_CENTESIMI = {100, 150, 200, 250, 300, 500, 1000, 2000, 5000, 20000};
// cost of one column in cents: play type x stake, exact
int64_t CostoColonnaCentesimi();

extern TestataSistema Sistema;
extern CondizioniSistema Condizioni;
extern ListaFiltri colonneFiltroAND, colonneFiltroOR, colonneFiltroXOR;
extern int32_t nColonneFiltroAND, nColonneFiltroOR, nColonneFiltroXOR;
extern std::array<FiltroDistanza, 26> filtriDistanza;   // index 1..25
extern uint8_t nFiltriDistanza;
extern CondizioneConsecutivi condConsecutivi;
extern CondizioneDistanzaMinima condDistanzaMinima;
extern TabellaColonne Colonne;
extern int32_t MarcatoreCondizioni;   // condition-block marker of the system-file reader

// The marks of the main grid: entry i = number i+1 chosen. The grid widget
// paints these; the loaders and the rebuild of the forecast read them here.
extern std::array<bool, 90> grigliaNumeri;

// flags and counters
extern int32_t guiBloccata;
extern Flag Interrompi;
extern Flag StampaInterrotta;
extern Flag InChiusura;
extern std::array<int32_t, 26> potenzeDi2;
extern QDateTime TempoInizio;

// paths
extern QString CartellaDati;
extern QString FileArchivio, FileArchivio5min, FileArchivioManuale, FileDownload;
extern QString NomeFile, TitoloFile;
// The system file the current system was opened from or last saved to; empty
// for a new system (the reset clears it). "Salva" replaces only this file
// without asking.
extern QString FileDelSistema;

// the draw under check: the 20 numbers (index 1..20) and the gold numbers,
// 0 = none; they outlive the check window
extern std::array<uint8_t, 21> EstrazioneSpoglio;
extern uint8_t NumeroOro;
extern uint8_t DoppioOro;

// ---------------------------------------------------------------- procedures

// Start values of step 1..3 of the start-up.
void InizializzaStato();

void AzzeraSistema(bool mantieniPronostico);
void AggiornaNumeriDaGriglia();

// The core half of the main window's clearing of the forecast: every grid
// number unchosen and the count 0 (the bytes of the forecast stay).
void CancellaPronosticoStato();
// Sets a grid number chosen (never toggles it); numbers outside 1..90 are
// skipped. Keeps nNumeriPronostico equal to the count of marks.
void ScegliNumeroGriglia(int numero);
int ContaNumeriGriglia();

// Which condition menu items carry a check mark, from the shared state.
struct MenuCondizioni {
    bool Somma, Fisse, PariDispari, Ridotto, DistanzaMinima;
    bool ColonnaFiltroAND, ColonnaFiltroOR, ColonnaFiltroXOR, Consecutivi, DistanzaNumeri;
};
MenuCondizioni StatoMenuCondizioni();
