#include "StampaTabulato.h"

#include "Corpo.h"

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
