#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

// The built-in Italian message texts "0001".."0064", used when no language
// file is active or the active one lacks the key. "" for an unknown id.
QString TestoPredefinito(const QString& id);
// Every id with a built-in text, in order.
QStringList IdPredefiniti();

// A language file of the built-in texts ("Strings" section, ANSI).
QByteArray FileLinguaPredefinito();

// With no language file in the data folder, writes "Italiano.lng" of the
// built-in texts, so a first start without the server can choose a
// language. True when a language file is there afterwards.
bool ScriviLinguaPredefinita(QString* errore = nullptr);
