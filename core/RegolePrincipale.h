#pragma once
// Rules of the main window that need no widget: which commands each state
// enables, the counts and money it shows, and what "Elabora Sistema" does.

#include <QLocale>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The three states of the main window.
enum class StatoPrincipale {
    Modifica,    // forecast being edited
    Bloccato,    // developed: forecast locked, system commands on
    Ricalcolo,   // developed but re-filterable
};

// Enabled state of every control the states drive.
struct AbilitazioniPrincipale {
    bool cmdAdatta, cmdCalcolo, cmdCancella, cmdModifiche, cmdSchedine, cmdSpoglio, cmdTabulato, cmdVisualizza;
    bool frameNumeri, frameLenCol;
    bool menuAdattaMatrice, menuCalcolo, menuCondizioni, menuOperazioni, menuMescola, menuModifiche, menuSpoglio,
        menuVisualizza, menustampa;
};

// Develop and condition commands only when at least a column's worth of
// numbers is chosen.
bool ComandiSviluppoAbilitati(int numeriScelti, int lunghezza);
AbilitazioniPrincipale CalcolaAbilitazioni(StatoPrincipale stato, int numeriScelti, int lunghezza);

// C(n, L) when n >= L, else 0.
unsigned __int128 ColonneIntegrali(int numeriScelti, int lunghezza);

// "<text> [07]"
QString TestoContatoreNumeri(const QString& testo, int numeriScelti);

// Play type 1..3 from option 0..2, stake from option 0..9; both update CostoColonna.
void ImpostaTipoGiocata(int indice);
void ImpostaImporto(int indice);
// Cost of the whole system in cents: column cost x NumeroColonne, exact.
int64_t CostoSistemaCentesimi();

struct TestiBarraStato {
    QString nome, combinazioni, costo, tipo;
};
TestiBarraStato BarraStato(const QLocale& locale = QLocale());

// A click on grid cell 0..89 chooses the number or unchooses it, with
// nNumeriPronostico kept equal to the count of marks; false outside the grid.
bool InvertiNumeroGriglia(int indice);

// "Elabora Sistema" re-filters a system that has columns, else develops.
bool DaRifiltrare();
// Before developing: a fixed number no longer chosen on the grid stops being
// fixed; the required count never goes below 0.
void TogliFisseNonScelte();
// "Modifica Sistema": the columns go, forecast and conditions stay.
void SvuotaColonne();

// The default system file of the data folder and the title of a path (lower case).
QString NomeFileNuovo();
QString TitoloDaNome(const QString& percorso);
// "Salva": the file in the systems folder named after the current file, with
// ".qsf" whatever the case of its extension.
QString NomeFileSalva(const QString& nomeFile);
// True when saving to `destinazione` would replace a file the system did not
// come from (`fileDelSistema`, empty for a new system).
bool SalvaSovrascriveAltro(const QString& destinazione, const QString& fileDelSistema);
// The proposed names of "Salva con nome" and of the text export.
QString NomePropostoSistema(const QString& nomeFile);
QString NomePropostoTesto(const QString& nomeFile);

// Commands that act only under a condition; otherwise they do nothing.
bool PuoVisualizzare();        // the system has columns
bool PuoSpogliare();           // column length at most 10

// ---- the forecast popup
// Its items, in menu order.
enum class VocePopup {
    CancellaPronostico,
    Pronostico90Numeri,
    PiuFrequenti10,
    MenoFrequenti10,
    PiuFrequenti30,
    MenoFrequenti30,
    UltimaEstrazione,
};
// The numbers of the frequency ranking: entry 1 the most frequent, entry 90
// the least (entry 0 unused; 0 = no number).
using ClassificaNumeri = std::array<int32_t, 91>;
// Offered only while the system has no columns.
bool PopupPronosticoDisponibile();
// The numbers an item chooses, in the order it chooses them; `ultima` holds
// the newest draw's numbers.
std::vector<int> NumeriVocePopup(VocePopup voce, const ClassificaNumeri& classifica, const std::vector<int>& ultima);
// The record of the draw k places before the newest of an archive whose
// last record is `ultimo` (0 = the newest).
int RecordDallUltima(int ultimo, int k);
// The forecast becomes exactly these numbers: cleared, then each number in
// 1..90 chosen (set, never toggled, so a repeated number cannot drop one).
void ImpostaPronostico(const std::vector<int>& numeri);
