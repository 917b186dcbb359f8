#pragma once
#include <QString>
#include <QStringList>

struct EsitoLingue {
    bool listaScaricata = false;
    QStringList installate;    // files written into the data folder
    QStringList scartate;      // names or files refused, with the reason
    QString erroreScrittura;   // a file that could not be installed, with the system's reason; the rest is not tried
    QString erroreDownload;    // a download that could not be written into the temp folder, with the
                               // system's reason; the rest is not tried
};

// A name from the server's list usable as a file name: letters, digits,
// "_" and "-", ending in ".txt".
bool NomeFileLinguaValido(const QString& nome);

// Downloads the server's language list into the temp folder, then every
// listed file with a valid name. A file that parses as a language file is
// moved into the data folder under its listed name with ".lng" (the case of
// the list kept), replacing the old one atomically; anything else is skipped.
// A file that cannot be installed, or a download that cannot be written,
// stops the update with its reason. A downloaded language file is removed
// from the temp folder whatever becomes of it.
EsitoLingue ScaricaLingue();

// The translators' credits, each line preceded by a line break and the
// whole capped; false when the download fails, with erroreScrittura set when
// the server answered but the file could not be written.
bool ScaricaRingraziamenti(QString* testo, QString* erroreScrittura = nullptr);
