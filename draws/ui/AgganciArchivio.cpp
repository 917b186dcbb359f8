/*
 * Holds process-wide hook slots: two named windows, a map of other callbacks keyed by rising ids,
 * and the forecast callback. AggiornaFinestre calls them in a fixed order, skipping empty hooks.
 */
#include "AgganciArchivio.h"

#include <map>

#include "Estrazione.h"

namespace AgganciArchivio {

namespace {
FinestraArchivio s_statistiche;
FinestraArchivio s_spoglio;
std::map<int, std::function<void()>> s_altre;
int s_prossimo = 1;
std::function<void(const Estrazione&)> s_pronostico;

bool caricata(const FinestraArchivio& f)
{
    // A window whose caricata hook is unset counts as not loaded, so none of its hooks run.
    return f.caricata && f.caricata();
}
}

FinestraArchivio& statistiche() { return s_statistiche; }
FinestraArchivio& spoglioEstrazioni() { return s_spoglio; }

int registra(std::function<void()> dopoCaricamento)
{
    // Ids start at 1 and are never reused. Because they rise, the map's order is the order of
    // registration.
    s_altre.emplace(s_prossimo, std::move(dopoCaricamento));
    return s_prossimo++;
}

void rimuovi(int id)
{
    s_altre.erase(id);
}

void AggiornaFinestre()
{
    if (caricata(s_statistiche)) {
        if (s_statistiche.populateCmbEstrazioni)
            s_statistiche.populateCmbEstrazioni();
        if (s_statistiche.refreshStat)
            s_statistiche.refreshStat();
    }
    if (caricata(s_spoglio) && s_spoglio.populateCmbEstrazioni)
        s_spoglio.populateCmbEstrazioni();
    // a copy: a hook may register or remove others
    const auto altre = s_altre;
    for (const auto& [id, f] : altre)
        if (f)
            f();
}

void impostaPronostico(std::function<void(const Estrazione&)> f)
{
    s_pronostico = std::move(f);
}

bool pronosticoCollegato()
{
    return bool(s_pronostico);
}

void PronosticoDaEstrazione(const Estrazione& e)
{
    if (!s_pronostico)
        return;
    Estrazione valida = e;
    // Numbers above 90 become 0 in a copy, leaving the caller's draw unchanged.
    for (size_t j = 1; j <= 20; ++j)
        if (valida.Numeri[j] > 90)
            valida.Numeri[j] = 0;
    s_pronostico(valida);
}

}
