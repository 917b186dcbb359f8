/*
 * A QSaveFile that keeps the first failure's reason in m_motivo and replays it as errorString().
 * open checks the target before opening and writes unbuffered, writeData retries short writes, and
 * commit discards the temporary file once anything failed. A Guasto set by tests sits in one
 * process-wide slot and makes the matching phase fail as if the system had answered its errno.
 */
#include "SalvataggioAtomico.h"

#include <QFileInfo>
#include <cerrno>

namespace {

// Function-local static, set and cleared only through impostaGuasto.
std::optional<SalvataggioAtomico::Guasto>& guastoImpostato()
{
    static std::optional<SalvataggioAtomico::Guasto> g;
    return g;
}

}

QString DescrizioneErroreSistema(int codice)
{
    return qt_error_string(codice);
}

void SalvataggioAtomico::impostaGuasto(std::optional<Guasto> guasto)
{
    guastoImpostato() = std::move(guasto);
}

SalvataggioAtomico::SalvataggioAtomico(const QString& percorso) : QSaveFile(percorso) {}

bool SalvataggioAtomico::guasto(FaseScrittura fase)
{
    const auto& g = guastoImpostato();
    if (!g || g->fase != fase)
        return false;
    // An empty bersaglio matches every target; otherwise the paths are compared as absolute paths.
    if (!g->bersaglio.isEmpty() && QFileInfo(g->bersaglio).absoluteFilePath() != QFileInfo(fileName()).absoluteFilePath())
        return false;
    fallisci(DescrizioneErroreSistema(g->codice));
    return true;
}

void SalvataggioAtomico::fallisci(const QString& motivo)
{
    // Only the first reason is kept; later failures set errorString back to it.
    if (m_motivo.isEmpty())
        m_motivo = motivo;
    setErrorString(m_motivo);
}

bool SalvataggioAtomico::open(OpenMode modo)
{
    if (guasto(FaseScrittura::Apertura))
        return false;
    // Qt's own texts for these two are not the system's; the reasons are
    const QFileInfo bersaglio(fileName());
    if (bersaglio.isDir()) {
        fallisci(DescrizioneErroreSistema(EISDIR));
        return false;
    }
    if (bersaglio.exists() && !bersaglio.isWritable()) {
        fallisci(DescrizioneErroreSistema(EACCES));
        return false;
    }
    // errno is cleared so that a stale value from an earlier call is not reported. Unbuffered
    // sends every write through writeData.
    errno = 0;
    if (QSaveFile::open(modo | QIODevice::Unbuffered))
        return true;
    const int e = errno;
    // Qt's error text comes first, then the system's text for errno, then a fixed text.
    fallisci(error() != QFileDevice::NoError ? errorString()
             : e != 0                        ? DescrizioneErroreSistema(e)
                                             : QStringLiteral("apertura non riuscita"));
    return false;
}

qint64 SalvataggioAtomico::writeData(const char* dati, qint64 n)
{
    if (fallito() || guasto(FaseScrittura::Scrittura))
        return -1;
    // a short count without an error is what a filling disk gives first:
    // the rest is written again, and the system then tells why it fails
    qint64 fatti = 0;
    while (fatti < n) {
        errno = 0;
        const qint64 k = QSaveFile::writeData(dati + fatti, n - fatti);
        if (k > 0) {
            fatti += k;
            continue;
        }
        const int e = errno;
        fallisci(error() != QFileDevice::NoError ? errorString()
                 : e != 0                        ? DescrizioneErroreSistema(e)
                                                 : DescrizioneErroreSistema(ENOSPC));
        return -1;
    }
    return n;
}

bool SalvataggioAtomico::commit()
{
    // A file that was never opened, or whose open failed, cannot commit; a reason already kept is
    // not replaced.
    if (!isOpen()) {
        if (!fallito())
            fallisci(QStringLiteral("file non aperto"));
        return false;
    }
    if (!fallito())
        guasto(FaseScrittura::Conferma);
    if (fallito()) {
        cancelWriting();
        QSaveFile::commit();   // discards the temporary file
        // Set again after the discarding commit, so errorString() still gives the first reason.
        setErrorString(m_motivo);
        return false;
    }
    errno = 0;
    if (QSaveFile::commit())
        return true;
    const int e = errno;
    fallisci(error() != QFileDevice::NoError ? errorString()
             : e != 0                        ? DescrizioneErroreSistema(e)
                                             : QStringLiteral("conferma non riuscita"));
    return false;
}
