/*
 * Updates the draw archives from the server or from a text file the user chose, always through
 * ConvertArchivioTmpToDat. Both downloads go through scaricaEConverti. The Scaricatore writes
 * FileDownload, the text is converted into the target archive, and FileDownload is removed. Every
 * message goes to IMessaggiArchivio. ImportaArchivioManuale converts the chosen file straight into
 * FileArchivioManuale.
 */
#include "ArchivioEstrazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrlQuery>

#include "Corpo.h"
#include "MultiLanguage.h"
#include "Utilita.h"

static QString nativo(const QString& p) { return QDir::toNativeSeparators(p); }

static void avvisaScartate(const EsitoArchivio& e, const QString& origine, IMessaggiArchivio& m)
{
    // Warns only after a successful replacement. For example, an update with 3 discarded lines
    // reports the origin followed by 3.
    if (e.stato == EsitoArchivio::Aggiornato && e.scartate > 0)
        m.messaggio(QStringLiteral("%1: righe scartate (campi non numerici o troppo grandi, data non valida, numeri fuori da 1..90 o ripetuti, numeri oro oltre 90): %2.")
                        .arg(origine, QString::number(e.scartate)),
                    IMessaggiArchivio::Icona::Esclamazione);
}

static EsitoArchivio scaricaEConverti(const QString& indirizzo, const QString& archivio, IMessaggiArchivio& messaggi,
                                      const Scaricatore& scarica)
{
    EsitoArchivio esito;
    QString errore;
    bool scrittura = false;
    // scarica sets scrittura when the server answered but the answer could not be written to
    // FileDownload.
    const bool scaricato = scarica(indirizzo, FileDownload, &errore, &scrittura);
    if (scaricato)
        esito = ConvertArchivioTmpToDat(FileDownload, archivio);
    // the answer (up to the download limit) is of no use once converted
    QFile::remove(FileDownload);
    // A write failure shows the reason from MessaggioScritturaDownload instead of message "0049".
    if (!scaricato && scrittura) {
        // the server answered: saying it failed would blame the wrong side
        messaggi.messaggio(MessaggioScritturaDownload(errore), IMessaggiArchivio::Icona::Nessuna);
        return esito;
    }
    // A failed download and an answer with no draws both show "0049". An Errore from the
    // conversion gets past this check, stays silent in avvisaScartate, and is returned for the
    // caller to report.
    if (!scaricato || esito.stato == EsitoArchivio::Invariato) {
        // an answer without draws is no archive: keep the one we have
        messaggi.messaggio(GetText(QStringLiteral("0049")), IMessaggiArchivio::Icona::Critica);
        return esito;
    }
    avvisaScartate(esito, indirizzo, messaggi);
    return esito;
}

EsitoArchivio DownloadArchivio(IMessaggiArchivio& messaggi, const Scaricatore& scarica)
{
    return scaricaEConverti(IndirizzoServer(QString::fromLatin1(PERCORSO_ARCHIVIO)), FileArchivio, messaggi, scarica);
}

QString IndirizzoArchivio5min(const QDate& dal)
{
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("dal"), DataToString(dal));
    return IndirizzoServer(QString::fromLatin1(PERCORSO_ARCHIVIO_5MIN), q);
}

EsitoArchivio DownloadArchivio5min(int16_t giorni, IMessaggiArchivio& messaggi, const Scaricatore& scarica)
{
    // A negative giorni counts back. With -7 the request asks for the draws from the date a week
    // before today.
    const QDate dal = QDate::currentDate().addDays(giorni);
    return scaricaEConverti(IndirizzoArchivio5min(dal), FileArchivio5min, messaggi, scarica);
}

EsitoArchivio ImportaArchivioManuale(const QString& percorsoScelto, IMessaggiArchivio& messaggi)
{
    EsitoArchivio esito;
    // An empty path means the dialog was cancelled, so the result is Invariato and nothing is
    // shown.
    if (percorsoScelto.isEmpty())
        return esito;
    const QFileInfo scelto(percorsoScelto);
    const QFileInfo archivio(FileArchivioManuale);
    // Both files must exist because canonicalFilePath is empty for a missing file. Two missing
    // files would otherwise compare equal.
    if (scelto.exists() && archivio.exists() && scelto.canonicalFilePath() == archivio.canonicalFilePath()) {
        messaggi.messaggio(QStringLiteral("%1 è l'archivio manuale stesso: scegliere il file di testo delle estrazioni.")
                               .arg(nativo(percorsoScelto)),
                           IMessaggiArchivio::Icona::Esclamazione);
        return esito;
    }
    esito = ConvertArchivioTmpToDat(percorsoScelto, FileArchivioManuale);
    if (esito.stato == EsitoArchivio::Invariato)
        messaggi.messaggio(QStringLiteral("%1 non contiene estrazioni: l'archivio resta com'era.").arg(nativo(percorsoScelto)),
                           IMessaggiArchivio::Icona::Esclamazione);
    // After Errore or Invariato this is silent, because avvisaScartate acts only on Aggiornato.
    avvisaScartate(esito, nativo(percorsoScelto), messaggi);
    return esito;
}
