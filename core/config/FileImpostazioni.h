#pragma once
#include <QString>

#include "Impostazioni.h"

// The settings file "10rerivevor.ini" of the data folder, section
// "IMPOSTAZIONI".
QString PercorsoImpostazioni();

inline constexpr char INTESTAZIONE_PREDEFINITA[] = "RICEVITORIA XXXX - CAMBIA LE IMPOSTAZIONI DAL MENU FILE";
constexpr int LUNGHEZZA_INTESTAZIONE = 55;

// The five keys; a missing file or key gives its default, a key present
// with an empty value gives "".
ImpostazioniProgramma LeggiImpostazioni(const QString& file);
// Writes the five keys in their fixed order in one atomic rewrite; the
// file's other sections and keys stay. An empty StampanteTabulato is
// written empty (no printer chosen).
bool ScriviImpostazioni(const QString& file, const ImpostazioniProgramma& valori, QString* errore = nullptr);
