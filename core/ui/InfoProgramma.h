#pragma once
#include <QString>

// The maker's addresses opened by the about and new-version windows. Fixed
// here: a language file may change the captions, never where a click leads.
inline constexpr char INDIRIZZO_SITO[] = "https://www.10rerive.example/";
inline constexpr char INDIRIZZO_DOWNLOAD[] = "https://www.10rerive.example/download/";

// "Version 2.3.1"
QString TestoVersione();
// The one-line edition and build label of the main window's caption, the
// splash and the about window.
QString EtichettaEdizione();
