#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The built-in Italian message texts "0001".."0064", used when no language
// file is active or the active one lacks the key. "" for an unknown id.
QString TestoPredefinito(const QString& id);
// Every id with a built-in text, in order.
QStringList IdPredefiniti();

// The design texts of one window, under the keys the language file gives
// them (its section is the window's name).
struct TestiFinestra {
    QString sezione;
    QList<QPair<QString, QString>> testi;   // key, text
};

// A language file of the built-in texts (ANSI): every message in "Strings",
// then a section for each window given. A text of several lines is written
// in the multi-line form the language reader takes; a text the file cannot
// give back as it is (outside the ANSI code page, spaces or a line break at
// an end of a text of several lines) is left out, as a missing key gives the
// built-in text anyway.
QByteArray FileLinguaPredefinito(const QList<TestiFinestra>& finestre = {});

// With no language file in the data folder, writes "Italiano.lng" of the
// built-in texts and the given windows, so a first start without the server
// can choose a language. True when a language file is there afterwards;
// otherwise errore has the system's reason.
bool ScriviLinguaPredefinita(QString* errore = nullptr, const QList<TestiFinestra>& finestre = {});
// Where ScriviLinguaPredefinita writes.
QString FileLinguaPredefinita();
