#pragma once
// The matrix list the matrix window shows: one entry per matrix file of the
// folder "matrici", and in apply mode the custom entry.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QList>

#include "Matrice.h"

struct VoceMatrice {
    QString nomeFile;          // the name inside "matrici"; "CUSTOM" for the custom entry
    bool versioneOK = false;
    bool crcOK = false;
    TestataMatrice testata;
    QString difetto;           // a fault of shape, size or entries; "" = sound
    bool applicabile() const { return versioneOK && crcOK && difetto.isEmpty(); }
};

extern QList<VoceMatrice> ElencoMatrici;

inline const char NOME_CUSTOM[] = "CUSTOM";

// The folder of the matrix files, ending in the separator.
QString CartellaMatrici();

// The names of the files in the folder whose extension is `estensione`
// (".mvor", any case), ordered by name without regard to case, so the list
// does not depend on the order the folder gives them in. Empty when none.
QStringList ElencoFile(const QString& cartella, const QString& estensione);

// Rebuilds ElencoMatrici: V = 0 lists every matrix file, V > 0 those whose V
// equals it and whose K equals LunghezzaColonna, then the custom entry.
// Each file is read once; a file whose header cannot be read (vanished,
// locked, too short) is left out and the listing goes on. The list is built
// aside and replaces the old one whole at the end, then sorted.
void CaricaElencoMatrici(uint8_t V);

// The exchange sort by V (swap when strictly greater): its tie order is the
// one users know.
void OrdinaElencoMatrici(QList<VoceMatrice>& elenco);

// One field of a list line: a number right-aligned in `larghezza` with the
// locale's grouping from four digits of width on, a text left-aligned;
// never cut.
QString FormattaCampo(qint64 valore, int larghezza, const QLocale& locale = QLocale());
QString FormattaCampo(const QString& valore, int larghezza);

// The list box line of one entry.
QString RigaElencoMatrici(const VoceMatrice& voce, const QLocale& locale = QLocale());
