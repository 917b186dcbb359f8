#pragma once
// The draw archives: the loaded table Archivio, the archive files of 34-byte
// records, and their rebuilding from draw text (downloaded or the user's).

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "Download.h"
#include "Estrazione.h"
#include "IMessaggiArchivio.h"

// A loaded archive: draws 1..conta() in file order, the last the newest.
// It always holds at least one record: an archive without draws is one
// record whose date is not a valid date and whose numbers are all 0.
class ArchivioEstrazioni {
public:
    ArchivioEstrazioni();   // the empty archive
    explicit ArchivioEstrazioni(std::vector<Estrazione> estrazioni);

    int conta() const { return static_cast<int>(m_estrazioni.size()); }
    // Record i, 1..conta().
    const Estrazione& operator[](int i) const { return m_estrazioni[static_cast<size_t>(i - 1)]; }
    const Estrazione& ultima() const { return m_estrazioni.back(); }
    bool vuoto() const;
    const std::vector<Estrazione>& estrazioni() const { return m_estrazioni; }

private:
    std::vector<Estrazione> m_estrazioni;
};

// Which archive Archivio holds.
constexpr int32_t ARCHIVIO_SERALE = 0;
constexpr int32_t ARCHIVIO_5MIN = 1;
constexpr int32_t ARCHIVIO_MANUALE = 2;

extern ArchivioEstrazioni Archivio;
extern int32_t TipoArchivio;

// FileArchivio, FileArchivio5min or FileArchivioManuale for a TipoArchivio.
QString FileDiArchivio(int32_t tipo);

// Server paths of the draw texts.
inline constexpr const char* PERCORSO_ARCHIVIO = "/public/10rerive/archivioro2.asp";
inline constexpr const char* PERCORSO_ARCHIVIO_5MIN = "/public/10rerive5min/archivioro2.asp";

// The open dialog of the manual import: starts on the desktop folder
// (GetSpecialFolder(CARTELLA_DESKTOP)), this filter with its first entry,
// the file must exist, no title, no default extension.
inline constexpr const char* FILTRO_ARCHIVIO_MANUALE = "Archive(*.txt,*.dat)|*.txt;*.dat";

// Reads an archive file in one pass. The folder and a missing file are
// created (the file empty); the file itself is only read. Records whose date
// is not a date are dropped silently, as is a trailing piece shorter than a
// record; records with numbers outside 1..90, repeated, or gold numbers above
// 90 are dropped and reported once. Any error is reported and gives the empty
// archive.
ArchivioEstrazioni LoadArchivioDAT(const QString& percorso, IMessaggiArchivio& messaggi);

// What became of an archive update.
struct EsitoArchivio {
    enum Stato {
        Aggiornato,   // the archive file was replaced
        Invariato,    // nothing changed: no draw in the text, a failed download, a refused or cancelled choice
        Errore,       // a file that cannot be read or written: the old archive stays
    };
    Stato stato = Invariato;
    int estrazioni = 0;     // draws written
    int scartate = 0;       // lines of 24 fields that are no valid draw, whatever is wrong in them
    int numeroErrore = 0;   // with Errore: 53 file not found, 75 access error, 7 too large
    QString errore;         // with Errore: what went wrong, naming the file
};

// Rebuilds the archive file from a draw text: one draw per line of exactly 24
// fields after tab - , ; . | became spaces; other 24-field lines are counted
// in `scartate`. The archive is replaced only when the text was read whole
// and gave at least one draw. Shows
// nothing; the caller reports.
EsitoArchivio ConvertArchivioTmpToDat(const QString& percorsoTesto, const QString& percorsoArchivio);

// The download step, replaceable in tests: address, target file, error
// text, set when the target could not be written.
using Scaricatore =
    std::function<bool(const QString& indirizzo, const QString& destinazione, QString* errore, bool* scrittura)>;

// Fetches the evening draws into FileDownload and rebuilds FileArchivio.
// A failed download or an answer without draws shows "0049" and leaves the
// archive as it was; a download that could not be written shows its own
// reason instead. Skipped lines are reported once. A conversion error is
// left to the caller (stato Errore). FileDownload is gone afterwards,
// whatever the outcome.
EsitoArchivio DownloadArchivio(IMessaggiArchivio& messaggi, const Scaricatore& scarica = DownloadFile);

// The same for the five-minute draws from today plus `giorni` (negative:
// days back) into FileArchivio5min.
EsitoArchivio DownloadArchivio5min(int16_t giorni, IMessaggiArchivio& messaggi,
                                   const Scaricatore& scarica = DownloadFile);
// The address of the five-minute request from the given day.
QString IndirizzoArchivio5min(const QDate& dal);

// Rebuilds FileArchivioManuale from the draw text the user chose (empty: the
// dialog was cancelled, nothing changes). The manual archive itself is
// refused; a text without draws leaves the archive and says so.
EsitoArchivio ImportaArchivioManuale(const QString& percorsoScelto, IMessaggiArchivio& messaggi);
