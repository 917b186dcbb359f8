#pragma once
#include <QList>
#include <QLocale>
#include <QSizeF>
#include <QString>
#include <cstdint>

#include "PaginaScheda.h"

// What the listing is asked to print besides the current system.
struct OpzioniTabulato {
    bool pronostico = true;          // the forecast and conditions section
    bool colonne = true;             // the columns section
    int copie = 1;
    QString intestazione;
    QString titoloFile;
    QString carattere;               // a fixed-pitch family: rows are 100 characters
    double punti = 10;               // smaller only where 100 characters would not fit across
    QString logo, vietato;           // the pictures, colour or black and white
    QSizeF paginaMm{210, 297};       // the printable area
    QLocale locale;
};

// Lays out one copy of the listing of the current system, a page at a time:
// nothing but the page under way is held, so the largest system prints in
// constant memory. The shared state must not change while a copy is laid out.
class ImpaginaTabulato {
public:
    // Layout measures, in twips (1/1440 inch) as the listing was designed.
    static constexpr int MARGINE = 120;
    static constexpr int PRIMA_RIGA = 250;
    static constexpr int PASSO = 250;
    static constexpr int X_IMMAGINI = 4000;
    static constexpr int SOTTO_VIETATO = 100;
    static constexpr int DOPO_TITOLO = 500;
    static constexpr int COLONNE_BLOCCO = 20;
    static constexpr int NUMERI_RIGA = 30;
    static constexpr int LARGHEZZA_RIGA = 100;   // characters of a rule and of a full row
    // The pictures' boxes, in millimetres.
    static constexpr double LOGO_L = 40, LOGO_A = 12;
    static constexpr double VIETATO_L = 60, VIETATO_A = 18;

    static double mm(double twip) { return twip * 25.4 / 1440.0; }

    ImpaginaTabulato(const OpzioniTabulato& opzioni, const IMisuraTesto& misura);

    // Lays out the next page of the copy into `pagina`; false once the copy
    // is complete. Pages are numbered from 1.
    bool prossimaPagina(PaginaScheda& pagina);
    int pagina() const { return m_pagina; }

private:
    CarattereTesto carattere(bool grassetto) const;
    // A line that would reach a picture or the paper's right edge goes on
    // below, under the place where its values begin; its pieces are `passo`
    // apart, the line's height when 0.
    void testo(PaginaScheda& p, const QString& t, bool grassetto = false, double passo = 0);
    // A rule is as wide as a row of columns: the design's width, never broken.
    void tracciaRegola(PaginaScheda& p);
    double spazioRiga(const PaginaScheda& p, double altezza) const;
    void intestazione(PaginaScheda& p);
    void sezioni(PaginaScheda& p);
    // Moves onto the page what of the sections follows on from m_taglio and
    // fits below m_y, up to a place where no picture is cut; true once they
    // are all on the paper.
    bool portaSezioni(PaginaScheda& p);
    void pronostico(PaginaScheda& p);
    QString riga(int blocco, int k) const;
    bool entra(double altezza) const { return m_y + altezza <= m_altezzaPagina + 1e-9; }

    OpzioniTabulato m_o;
    const IMisuraTesto& m_misura;
    double m_h = 0, m_hGrassetto = 0, m_altezzaPagina = 0;
    int m_lunghezza = 0;
    int m_colonne = 0;
    int m_blocchi = 0;
    int m_pagina = 0;
    int m_blocco = 0;        // the next block, from 0
    int m_riga = 0;          // the next row of a block split across pages, 0 = none
    // The first page's heading, summary, forecast and conditions, laid out
    // once under its header as if the page had no end; what does not fit
    // goes on on the next pages, as the blocks do.
    PaginaScheda m_sezioni;
    double m_taglio = 0;     // where what is left of m_sezioni begins, infinite once none is
    double m_fineSezioni = 0;
    bool m_finito = false;
    double m_y = 0;          // top of the next line, mm
};

// The summary's total cost: "€ ###,###,###.00" with the locale's separators.
QString TestoCostoTabulato(int64_t centesimi, const QLocale& locale);

// The forecast the listing prints: the numbers chosen on the grid, in the
// order the system holds them when it holds the same numbers (a matrix
// keeps its order), else ascending. The system is left as it is.
QList<int> PronosticoDaStampare();

// The condition lines of the forecast section, from the shared state.
QStringList RigheCondizioni();
