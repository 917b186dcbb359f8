#pragma once
#include <QByteArray>
#include <QString>

// Writes the whole content to a temporary file beside the target and renames
// it over the target. On failure the old file is as it was, the result is
// false and errore (when given) says what went wrong.
bool ScriviFileAtomico(const QString& percorso, const QByteArray& contenuto, QString* errore = nullptr);
