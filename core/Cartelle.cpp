/*
 * Finds and creates the program's folders. GetDataFolder joins the data location with the title,
 * GetTempFolder creates its subfolder on demand, and CreaCartella builds missing parents
 * recursively. PreparaCartellaDati, run at start-up, sets the global CartellaDati and the archive
 * and download file paths that other code reads. Attendi waits while still processing window
 * events.
 */
#include "Cartelle.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include "Applicazione.h"
#include "Corpo.h"

QString GetSpecialFolder(int numero)
{
    // Only the desktop number is handled separately; every other number gives RERIVE_APPDATA or
    // the generic data location.
    if (numero == CARTELLA_DESKTOP)
        return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString env = qEnvironmentVariable("RERIVE_APPDATA");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString GetDataFolder()
{
    return GetSpecialFolder(CARTELLA_DATI_COMUNI) + u'/' + Applicazione::titolo();
}

QString GetTempFolder()
{
    const QString t = GetDataFolder() + QStringLiteral("/temp/");
    if (!QFileInfo(t).isDir())
        CreaCartella(t);
    return t;
}

QStringList FileRegolari(const QDir& cartella, const QStringList& nomi, QDir::Filters filtri, QDir::SortFlags ordine)
{
    QStringList file;
    for (const QFileInfo& f : cartella.entryInfoList(nomi, filtri, ordine))
        if (f.isFile())
            file << f.fileName();
    return file;
}

// The parent is found by cutting at the last '/'. For "/a/b" it is "/a", whose own parent is "/".
// With a trailing separator, as in GetTempFolder's ".../temp/", the parent is the folder itself.
// The recursive call creates it, and this call then returns false because the path exists.
bool CreaCartella(const QString& percorso)
{
    const qsizetype sep = percorso.lastIndexOf(u'/');
    if (sep < 0)
        return false;
    // a leading separator is the root, which always exists
    const QString padre = sep == 0 ? QStringLiteral("/") : percorso.left(sep);
    if (padre.isEmpty())
        return false;
    if (!QFileInfo(padre).isDir() && !CreaCartella(padre))
        return false;
    // Any existing path, whether a folder or a file, gives false and is left untouched.
    if (QFileInfo::exists(percorso))
        return false;
    return QDir().mkdir(percorso);
}

const QStringList& SottocartelleDati()
{
    static const QStringList s = {QStringLiteral("temp"), QStringLiteral("txt"), QStringLiteral("sistemi"),
                                  QStringLiteral("archivio"), QStringLiteral("csv"), QStringLiteral("matrici"),
                                  QStringLiteral("printer")};
    return s;
}

QStringList PreparaCartellaDati()
{
    QStringList mancanti;
    CartellaDati = GetDataFolder();
    // The results of CreaCartella are ignored because false also means "already there". Each
    // folder is judged only by whether it exists afterwards.
    for (const QString& s : SottocartelleDati()) {
        const QString p = CartellaDati + u'/' + s;
        CreaCartella(p);
        if (!QFileInfo(p).isDir())
            mancanti << QDir::toNativeSeparators(p);
    }
    // the data folder itself is made on the way to its first subfolder; when
    // it is missing, it is the one to name
    if (!QFileInfo(CartellaDati).isDir())
        mancanti = QStringList{QDir::toNativeSeparators(CartellaDati)};

    // GetTempFolder also creates the temp folder when it is still missing.
    FileDownload = GetTempFolder() + QStringLiteral("10rerivevor_download2.dat");
    FileArchivio = CartellaDati + QStringLiteral("/archivio/10rerivevor2.dat");
    FileArchivio5min = CartellaDati + QStringLiteral("/archivio/10rerivevor5min2.dat");
    FileArchivioManuale = CartellaDati + QStringLiteral("/archivio/10rerivevormanuale2.dat");
    return mancanti;
}

void Attendi(float millisecondi)
{
    QElapsedTimer t;
    t.start();
    // Fractions are truncated, so 2.9 waits about 2 ms, and zero or a negative value returns at
    // once. Sleeping in 4 ms slices keeps the loop from spinning.
    const qint64 fine = static_cast<qint64>(millisecondi);
    while (t.elapsed() < fine) {
        QThread::msleep(4);
        QCoreApplication::processEvents();
    }
}
