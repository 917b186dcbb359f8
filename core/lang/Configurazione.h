#pragma once
#include <QString>
#include <QStringList>

// Reads the settings file into Impostazioni; the stored language becomes
// LinguaAttiva when its file is in the data folder (whatever the case of the
// file's name). Otherwise LinguaAttiva keeps its value.
void ReadConfiguration();

// A language name usable as a file name: letters, digits, "_" and "-".
bool NomeLinguaValido(const QString& nome);

// The languages installed in the data folder: every "*.lng" file with a
// valid name, in upper case, once each, in the folder's name order.
QStringList ElencoLingue();
