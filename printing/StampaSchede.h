#pragma once
#include <QLocale>
#include <QSizeF>
#include <QString>
#include <array>

#include "PaginaScheda.h"
#include "TaraturaStampa.h"

class TabellaColonne;

// Where the pages go: an installed printer or a PDF file. Pages are started
// only when a playslip is about to be drawn, so no job ever holds a blank page.
class ISuperficieStampa : public IMisuraTesto {
public:
    virtual bool iniziaLavoro() = 0;   // begins the job with its first page
    virtual bool nuovaPagina() = 0;    // ejects the page and begins the next
    virtual bool disegna(const PaginaScheda& pagina) = 0;
    virtual bool terminaLavoro() = 0;  // the pages drawn so far come out
    virtual void annullaLavoro() = 0;  // nothing comes out
    virtual QString errore() const = 0;
    // The area the pages are laid out on, in millimetres.
    virtual QSizeF areaStampabileMm() const = 0;
    // The area the pages would have on the paper turned to landscape,
    // nothing turned yet; empty where the surface cannot turn.
    virtual QSizeF areaGirataMm() const { return {}; }
    // Turns the paper to landscape for the jobs to come; false where the
    // surface cannot.
    virtual bool giraOrizzontale() { return false; }
    // A printer takes each copy of a listing as a job of its own; a file
    // holds them all, one after the other.
    virtual bool lavoriSeparati() const { return true; }
};

// The print progress: shows the playslip under way and lets pending window
// events run, among them the stop button setting StampaInterrotta.
class IAvanzamentoStampa {
public:
    virtual ~IAvanzamentoStampa() = default;
    virtual void mostraScheda(int numero) = 0;
    // The listing's page under way.
    virtual void mostraPagina(int copia, int pagina) { mostraScheda(pagina); }
    virtual void elaboraEventi() = 0;
};

// The value of a range box: the number at the start of its text, 0 when it
// has none (an empty box).
qint64 ValoreIntervallo(const QString& testo);

struct IntervalloSchede {
    int da = 0;
    int a = 0;
};

// The checks of the range boxes against the window's limits mDa..mA, in
// their order: "" when the range is good (the last playslip is then lowered
// to numeroColonne), else the message id "0022", "0023" or "0024".
QString ControllaIntervallo(const QString& testoDa, const QString& testoA, int mDa, int mA, int numeroColonne,
                            IntervalloSchede* intervallo);

// Why the current system cannot be printed in this range, "" when it can:
// a column holding a number outside 1..90, or a stake or play type that has
// no box on the playslip. Looked at before anything is printed.
QString ControllaStampabile(const TabellaColonne& colonne, int lunghezza, const IntervalloSchede& intervallo);

struct OpzioniStampaSchede {
    IntervalloSchede intervallo;
    std::array<bool, 3> estrazioni{};
    QString intestazione;
    QString titoloFile;
    QLocale locale;
};

struct EsitoStampa {
    int pagine = 0;
    bool interrotta = false;
    bool riuscita = true;
    QString errore;
};

// The playslips of the range, one page each, from the current system
// (Colonne, LunghezzaColonna, IndiceImporto, TipoGiocata, the column cost).
// Before each one the events run and StampaInterrotta is looked at; a stop
// ends the job with the pages so far, a stop before the first abandons it,
// a failure abandons it and says why.
EsitoStampa StampaSchede(const OpzioniStampaSchede& opzioni, const TaraturaStampa& t, ISuperficieStampa& superficie,
                         IAvanzamentoStampa& avanzamento);
