#pragma once
// Which writer: ScriviFileAtomico (FileAtomico.h) when the whole content is
// already in one buffer; ScritturaAtomica when a large file is made piece by
// piece, so no buffer of the whole file is needed; SalvataggioAtomico itself
// only where a QIODevice must be handed on (a download written as it arrives,
// the PDF writer). Each replaces the target only when everything was written.
#include <QSaveFile>
#include <QString>
#include <optional>

// The points of a write where it can fail.
enum class FaseScrittura { Apertura, Scrittura, Conferma };

// The QSaveFile every writer of the program goes through: the target is
// replaced only by a commit after every write went well, and the first
// failure keeps the system's reason in words (disk full, permission denied,
// a folder in the way, no such folder) for the message. Writes go straight to
// the system, so a disk that fills up mid-write gives its own reason instead
// of a short count without one.
class SalvataggioAtomico : public QSaveFile {
public:
    explicit SalvataggioAtomico(const QString& percorso);

    // Write only (any other mode is refused).
    bool open(OpenMode modo) override;
    // Replaces the target when everything went well; otherwise discards the
    // temporary file, leaves the target as it was and returns false.
    bool commit();
    // The reason of the first failure; errorString() says the same.
    QString motivo() const { return m_motivo.isEmpty() ? errorString() : m_motivo; }
    bool fallito() const { return !m_motivo.isEmpty(); }

    // Tests make any writer fail through this: while set, every write whose
    // target is `bersaglio` (every target when empty) fails at `fase` as if
    // the system had answered the errno value `codice`.
    struct Guasto {
        FaseScrittura fase;
        int codice;
        QString bersaglio;
    };
    static void impostaGuasto(std::optional<Guasto> guasto);

protected:
    qint64 writeData(const char* dati, qint64 n) override;

private:
    bool guasto(FaseScrittura fase);
    void fallisci(const QString& motivo);
    QString m_motivo;
};

// The system's words for an errno value.
QString DescrizioneErroreSistema(int codice);
