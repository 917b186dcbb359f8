#pragma once
#include <QString>

// One INI file (the settings file, a printer's calibration file) read and
// written key by key with the profile rules of ProfiloIni.
class classINI {
public:
    void setFileINI(const QString& percorso) { m_file = percorso; }
    QString FileINI() const { return m_file; }

    // The value cut to 254 characters; the default when the file or key is missing.
    QString getProperty(const QString& sezione, const QString& chiave, const QString& predefinito) const;
    // Rewrites the whole file atomically; false (and errore) when the key or
    // value holds a line end or the file cannot be written.
    bool setProperty(const QString& sezione, const QString& chiave, const QString& valore,
                     QString* errore = nullptr);

private:
    QString m_file;
};
