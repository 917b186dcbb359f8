#pragma once
#include <QTemporaryDir>
#include <QtGlobal>

#include "Cartelle.h"
#include "Corpo.h"

// A fresh data folder for one test: RERIVE_APPDATA points into a temporary
// directory and the start-up's folders and paths are set beneath it.
class CartellaProva {
public:
    CartellaProva()
    {
        qputenv("RERIVE_APPDATA", dir.path().toUtf8());
        PreparaCartellaDati();
    }
    ~CartellaProva() { qunsetenv("RERIVE_APPDATA"); }
    QString radice() const { return dir.path(); }
    QTemporaryDir dir;
};
