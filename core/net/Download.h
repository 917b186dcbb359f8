#pragma once
#include <QString>
#include <QUrlQuery>

// The address of a path on the maker's server ("/public/10rerive/ver.asp"),
// with an optional query, encoded.
QString IndirizzoServer(const QString& percorso, const QUrlQuery& query = QUrlQuery());

// Downloads the address into the file `destinazione`, synchronously (user
// input is held back while it waits). True only for an HTTP 2xx answer
// received whole within the time and size limits; the file is replaced only
// then, atomically. errore says what went wrong otherwise.
bool DownloadFile(const QString& indirizzo, const QString& destinazione, QString* errore = nullptr);
