#pragma once
#include <QByteArray>
#include <QString>

enum class EsitoVersione { Nuova, NonNuova, Fallita };

struct ControlloVersione {
    EsitoVersione esito = EsitoVersione::Fallita;
    QString locale;   // major.minor.revision of this program
    QString remota;   // the server's version line, cleaned
    QString errore;   // why it failed
    QString messaggio; // the error to show the user; empty when the check fails quietly
};

// The version line of a server's version text: the first line without a
// byte-order mark and blanks. Empty when it is not digits separated by dots
// (or absurdly long).
QString LeggiVersione(const QByteArray& testo);

// Compares two well-formed versions part by part as whole numbers of any
// length; a missing part counts 0. Negative, 0 or positive as a < = > b.
// With parti > 0 only the first parti parts count.
int ConfrontaVersioni(const QString& a, const QString& b, int parti = 0);

// Downloads the server's version text into the temp folder and compares it
// with this program's version. The file is deleted unless the server's
// version is newer. No window: the caller shows frmNewVersion and ends.
ControlloVersione NewVersion();
