/*
 * Installs Qt's Italian qtbase translator at most once per process; once one is installed, later
 * calls return true without loading again.
 */
#include "TraduzioniQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool CaricaTraduzioniQt()
{
    static QTranslator* traduttore = nullptr;
    if (traduttore)
        return true;
    // The application object owns the translator. A failed load deletes it and leaves the static
    // null, so the next call tries again.
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    traduttore = t;
    return true;
}
