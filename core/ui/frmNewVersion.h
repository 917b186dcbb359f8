#pragma once
#include <QDialog>

class QLabel;
class EtichettaLink;

// Shown modally when the maker's server offers a newer version; the program
// ends after it closes.
class frmNewVersion : public QDialog {
    Q_OBJECT
public:
    explicit frmNewVersion(QWidget* parent = nullptr);

    QString localVersion() const { return m_localVersion; }
    void setLocalVersion(const QString& v);
    QString remoteVersion() const { return m_remoteVersion; }
    void setRemoteVersion(const QString& v);

    QLabel* lblLocale;
    QLabel* lbLocalVersion;
    QLabel* lblServer;
    QLabel* lbRemoteVersion;
    EtichettaLink* lbURL;

private:
    QString m_localVersion, m_remoteVersion;
};

// Start-up's version check: when the server offers a newer version, shows
// frmNewVersion modally, closes every window and returns true (the program
// must end). Any failure is silent and returns false.
bool ControllaNuovaVersione(QWidget* parent = nullptr);
