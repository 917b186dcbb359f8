#pragma once
#include <QString>
#include <QUrlQuery>

// The address of a path on the maker's server ("/public/10rerive/ver.asp"),
// with an optional query, encoded.
QString IndirizzoServer(const QString& percorso, const QUrlQuery& query = QUrlQuery());

// Downloads the address into the file `destinazione`, synchronously (user
// input is held back while it waits). True only for an HTTP 2xx answer
// received whole within the time and size limits; the file is replaced only
// then, atomically. errore says what went wrong otherwise; scrittura is set
// when it was the local file that could not be written (the network and the
// server are not to blame), cleared otherwise.
bool DownloadFile(const QString& indirizzo, const QString& destinazione, QString* errore = nullptr,
                  bool* scrittura = nullptr);

// The one message for a download that could not be written: "Error 75
// (reason) in procedure DownloadFile of Modulo corpo".
QString MessaggioScritturaDownload(const QString& motivo);

// The limits every download is held to. Tests shorten them.
struct LimitiDownload {
    int inattivitaMs = 30000;      // no byte received for this long: give up
    int totaleMs = 300000;         // the whole transfer
    qint64 maxByte = 64LL * 1024 * 1024;
};
LimitiDownload& LimitiDownloadAttivi();
