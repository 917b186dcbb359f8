#pragma once
#include <QString>

// The active language: the name of its file in the data folder, without
// extension. Empty until a language is chosen.
extern QString LinguaAttiva;

// The language file of LinguaAttiva, found whatever the case of its name;
// the expected path when none exists.
QString FileLingua();
QString FileLingua(const QString& lingua);

// The text of a four-digit message id, from the active language or, while
// none is active, the one stored in the settings (LinguaAttiva stays as it
// is). Falls back to the built-in Italian text when the file lacks the key.
QString GetText(const QString& id);

// One value of a language file (sections and keys without regard to case,
// one pair of quotes stripped, at most 511 characters; a value
// "<<<FINE_TESTO" is the lines up to the line FINE_TESTO, joined by LF, when
// that line follows); "" when missing.
// The parsed file is kept until the file or the path changes.
QString ReadIniString(const QString& file, const QString& sezione, const QString& chiave);

// True when the file parses as a language file (it has a "Strings" section).
bool EFileLingua(const QString& file);
// The same test on a file's bytes already in memory.
bool EDatiLingua(const QByteArray& dati);
