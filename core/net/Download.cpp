/*
 * Fetches one HTTP or HTTPS address into a file, synchronously. DownloadFile runs a QNetworkReply
 * inside a local QEventLoop. Each readyRead block is streamed into a SalvataggioAtomico and
 * counted against the limits. metaDataChanged, readyRead and a single-shot timer can each call
 * interrompi, which keeps the first reason and aborts the reply. After the loop the checks run in
 * a fixed order: local write failure under a 2xx status, the kept reason, network error, status,
 * then Content-Length. Only after all of them does commit replace the target. IndirizzoServer
 * builds the addresses on Applicazione::indirizzoServer.
 */
#include "Download.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "Applicazione.h"
#include "SalvataggioAtomico.h"
#include "Utilita.h"

LimitiDownload& LimitiDownloadAttivi()
{
    // One shared set of limits that tests change through this reference. DownloadFile copies it at
    // the start, so a change during a download does not affect it.
    static LimitiDownload limiti;
    return limiti;
}

QString IndirizzoServer(const QString& percorso, const QUrlQuery& query)
{
    QUrl url(Applicazione::indirizzoServer());
    // decoded mode: every character of the path that needs it is encoded
    url.setPath(url.path() + percorso, QUrl::DecodedMode);
    if (!query.isEmpty())
        url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

QString MessaggioScritturaDownload(const QString& motivo)
{
    // the old runtime's number for a file that cannot be written
    return ErroreProcedura(75, motivo, QStringLiteral("DownloadFile of Modulo corpo"));
}

bool DownloadFile(const QString& indirizzo, const QString& destinazione, QString* errore, bool* scrittura)
{
    // Cleared first, so a caller that reuses the flag never sees a true left over from an earlier
    // call.
    if (scrittura)
        *scrittura = false;
    auto fallisci = [errore](const QString& motivo) {
        if (errore)
            *errore = motivo;
        return false;
    };
    const QString nomeFile = QDir::toNativeSeparators(destinazione) + QStringLiteral(": ");
    auto nonScritto = [&](const QString& motivo) {
        if (scrittura)
            *scrittura = true;
        return fallisci(nomeFile + motivo);
    };
    // Only an absolute http or https address with a host is accepted.
    const QUrl url(indirizzo, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")))
        return fallisci(QStringLiteral("Indirizzo non valido: ") + indirizzo);
    // Without a QCoreApplication, the network manager and the event loop below cannot run.
    if (!QCoreApplication::instance())
        return fallisci(QStringLiteral("Nessuna applicazione attiva"));

    // the target is replaced only by commit(), after every check has passed
    SalvataggioAtomico file(destinazione);
    if (!file.open(QIODevice::WriteOnly))
        return nonScritto(file.motivo());

    const LimitiDownload limiti = LimitiDownloadAttivi();
    QNetworkAccessManager rete;
    QNetworkRequest richiesta(url);
    richiesta.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    richiesta.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A redirect from https to http is refused, and at most 5 redirects are followed.
    richiesta.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    richiesta.setMaximumRedirectsAllowed(5);
    // Qt aborts the reply when no data moves for inattivitaMs. That abort shows up later as
    // OperationCanceledError.
    richiesta.setTransferTimeout(limiti.inattivitaMs);
    // an encoded body would make Content-Length useless for the completeness check
    richiesta.setRawHeader("Accept-Encoding", "identity");

    QNetworkReply* risposta = rete.get(richiesta);
    QString problema;
    qint64 ricevuti = 0;
    // Only the first reason is kept. abort() makes the reply finish, which ends the wait loop.
    auto interrompi = [&](const QString& motivo) {
        if (problema.isEmpty())
            problema = motivo;
        risposta->abort();
    };
    auto leggi = [&] {
        // After a problem, or once the reply is closed, nothing more is written.
        if (!problema.isEmpty() || !risposta->isOpen())
            return;
        const QByteArray blocco = risposta->readAll();
        ricevuti += blocco.size();
        // Bytes are counted before writing, so a server that sends no Content-Length is still
        // capped. The block that crosses maxByte is never written.
        if (ricevuti > limiti.maxByte)
            interrompi(QStringLiteral("File troppo grande"));
        else if (file.write(blocco) != blocco.size())
            interrompi(nomeFile + file.motivo());
    };
    // the handlers capture locals that die before the reply does
    struct Scollega {
        // Declared after every local the handlers capture, so its destructor disconnects them
        // first on every return path.
        QNetworkReply* r;
        ~Scollega() { QObject::disconnect(r, nullptr, nullptr, nullptr); }
    } scollega{risposta};
    // A declared length over the cap stops the transfer before any body arrives.
    QObject::connect(risposta, &QNetworkReply::metaDataChanged, [&] {
        const QVariant lunghezza = risposta->header(QNetworkRequest::ContentLengthHeader);
        if (lunghezza.isValid() && lunghezza.toLongLong() > limiti.maxByte)
            interrompi(QStringLiteral("File troppo grande"));
    });
    QObject::connect(risposta, &QNetworkReply::readyRead, leggi);

    QEventLoop attesa;
    QObject::connect(risposta, &QNetworkReply::finished, &attesa, &QEventLoop::quit);
    QTimer scadenza;
    scadenza.setSingleShot(true);
    QObject::connect(&scadenza, &QTimer::timeout, [&] { interrompi(QStringLiteral("Tempo scaduto")); });
    scadenza.start(limiti.totaleMs);
    // socket and timer events go on; clicks and keys wait until the download ends
    if (!risposta->isFinished())
        attesa.exec(QEventLoop::ExcludeUserInputEvents);
    scadenza.stop();
    // Picks up data that arrived after the last readyRead.
    leggi();

    // a server that failed is the cause even when its error page could not be stored
    const int statoRisposta = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Under a 2xx status, a failed write is the cause, so scrittura is set. Under any other
    // status, the failure to store the error page is ignored, and the status is reported below.
    if (file.fallito() && statoRisposta >= 200 && statoRisposta <= 299) {
        if (scrittura)
            *scrittura = true;
        return fallisci(problema.isEmpty() ? nomeFile + file.motivo() : problema);
    }
    if (!problema.isEmpty())
        return fallisci(problema);
    // Without a kept reason, a cancelled reply here comes from the inactivity timeout set on the
    // request.
    if (risposta->error() == QNetworkReply::OperationCanceledError)
        return fallisci(QStringLiteral("Tempo scaduto"));
    if (risposta->error() != QNetworkReply::NoError)
        return fallisci(risposta->errorString());
    const int stato = risposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (stato < 200 || stato > 299)
        return fallisci(QStringLiteral("Risposta HTTP ") + QString::number(stato));
    const QVariant lunghezza = risposta->header(QNetworkRequest::ContentLengthHeader);
    // For example, a declared 1000 bytes with 900 received is refused, and the target is left as
    // it was.
    if (lunghezza.isValid() && lunghezza.toLongLong() != ricevuti)
        return fallisci(QStringLiteral("Risposta incompleta"));
    if (!file.commit())
        return nonScritto(file.motivo());
    return true;
}
