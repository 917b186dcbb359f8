#pragma once
// The download of the matrices from the maker's server.

#include <QString>
#include <QStringList>

class IAvvisiFile;

// A name from the server's list that may become a file name: letters,
// digits, "_" and "-", one ".DAT" extension in any case, at most 64
// characters.
bool NomeMatriceValido(const QString& nome);

struct EsitoScaricamento {
    bool elencoScaricato = false;  // false: the list itself failed, nothing else was tried
    int installate = 0;
    QStringList scartate;          // names refused or files that failed their checks
    QStringList errori;            // writes that failed
    QString erroreDownload;        // a download that could not be written into the temp folder, with the
                                   // system's reason; the rest is not tried
};

// Downloads the list, then each matrix it names into the temp folder; a
// matrix that passes every check is written into "matrici" as NAME.mvor
// through a temporary file renamed over the target, and only then is a file
// whose name differs from it only by case removed.
EsitoScaricamento ScaricaMatrici(IAvvisiFile* avvisi = nullptr);
