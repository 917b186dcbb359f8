#pragma once
#include <QDir>
#include <QString>
#include <QStringList>

// Shell folder numbers the program asks for.
constexpr int CARTELLA_DATI_COMUNI = 35;   // common application data
constexpr int CARTELLA_DESKTOP = 16;

QString GetSpecialFolder(int numero);
// The data folder (no trailing separator): RERIVE_APPDATA when set, else the
// user's generic data location, joined with the application's title.
QString GetDataFolder();
// The temp folder, ending in the separator; created when missing.
QString GetTempFolder();
// Creates the folder and its missing parents; true only when this call
// created it (an existing folder gives false).
bool CreaCartella(const QString& percorso);

// The names of the regular files of a folder that entryList(nomi, filtri,
// ordine) would give: a FIFO or a device waits or never ends when opened, so
// none is listed, not even through a link.
QStringList FileRegolari(const QDir& cartella, const QStringList& nomi, QDir::Filters filtri, QDir::SortFlags ordine);

// Start-up: sets CartellaDati, creates it and its seven subfolders, fixes the
// archive and download paths. Returns the folders that could not be made.
QStringList PreparaCartellaDati();
// The subfolders, in the order they are created.
const QStringList& SottocartelleDati();

// Waits while window events go on (monotonic clock).
void Attendi(float millisecondi);
