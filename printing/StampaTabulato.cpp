/*
 * Fits the listing's font and paper to the surface, turning to landscape when a row fits no other
 * way. It then prints the requested copies, laying out each copy with a fresh ImpaginaTabulato and
 * drawing each page as soon as it is laid out. On a printer every copy is a job of its own, while
 * a file gets them all in one job.
 */
#include "StampaTabulato.h"

#include <cmath>

#include "Corpo.h"

namespace {

constexpr double PUNTI_MINIMI = 6;
constexpr int DECIMI_ULTIMI = 10;   // 1 point

// Measured bold, the widest the face draws it.
bool rigaEntra(const OpzioniTabulato& o, const IMisuraTesto& misura, double punti)
{
    // The test row is 100 zeros, measured bold.
    const QString riga(ImpaginaTabulato::LARGHEZZA_RIGA, u'0');
    return misura.larghezzaTestoMm({o.carattere, punti, true}, riga)
           <= o.paginaMm.width() - ImpaginaTabulato::mm(ImpaginaTabulato::MARGINE);
}

void adattaCarattere(OpzioniTabulato& o, const IMisuraTesto& misura)
{
    // The size goes down from 10 in half-point steps and stops at the first size that fits, or at
    // 6.
    o.punti = 10;
    while (o.punti > PUNTI_MINIMI && !rigaEntra(o, misura, o.punti))
        o.punti -= 0.5;
}

}

void AdattaTabulatoAllaCarta(OpzioniTabulato& o, ISuperficieStampa& superficie)
{
    o.paginaMm = superficie.areaStampabileMm();
    adattaCarattere(o, superficie);
    // The paper is turned only when even 6 points does not fit, the turned area is wider, and the
    // turn succeeds. The area is then read again.
    if (!rigaEntra(o, superficie, o.punti) && superficie.areaGirataMm().width() > o.paginaMm.width()
        && superficie.giraOrizzontale()) {
        o.paginaMm = superficie.areaStampabileMm();
        adattaCarattere(o, superficie);
    }
    // counted in whole tenths: tenths added up in floating point pass the floor
    for (int decimi = static_cast<int>(std::lround(o.punti * 10));
         decimi > DECIMI_ULTIMI && !rigaEntra(o, superficie, o.punti);)
        o.punti = --decimi / 10.0;
}

EsitoStampa StampaTabulato(const OpzioniTabulato& o, ISuperficieStampa& superficie, IAvanzamentoStampa& avanzamento)
{
    EsitoStampa esito;
    bool aperto = false;
    auto fallita = [&] {
        esito.riuscita = false;
        esito.errore = superficie.errore();
        superficie.annullaLavoro();
        return esito;
    };
    PaginaScheda pagina;
    for (int copia = 1; copia <= o.copie && !esito.interrotta; ++copia) {
        // A new layout for each copy, since it holds one copy's progress.
        ImpaginaTabulato impagina(o, superficie);
        for (;;) {
            avanzamento.elaboraEventi();
            if (StampaInterrotta) {
                esito.interrotta = true;
                break;
            }
            if (!impagina.prossimaPagina(pagina))
                break;
            avanzamento.mostraPagina(copia, impagina.pagina());
            const bool pronta = aperto ? superficie.nuovaPagina() : superficie.iniziaLavoro();
            aperto = true;
            if (!pronta || !superficie.disegna(pagina))
                return fallita();
            ++esito.pagine;
        }
        // A copy that produced no pages leaves aperto false, so it ends no job.
        if (aperto && superficie.lavoriSeparati()) {
            if (!superficie.terminaLavoro())
                return fallita();
            aperto = false;
        }
    }
    if (aperto && !superficie.terminaLavoro())
        return fallita();
    return esito;
}
