/*
 * Builds a modal dialog that shows the local and server versions and a link to the download
 * address. ControllaNuovaVersione runs NewVersion, shows any message it returned, and only when
 * the outcome is EsitoVersione::Nuova fills and runs this dialog. It then calls ChiudiForms and
 * returns true.
 */
#include "frmNewVersion.h"

#include <QGridLayout>
#include <QLabel>

#include "Applicazione.h"
#include "Domande.h"
#include "EtichettaLink.h"
#include "Finestre.h"
#include "InfoProgramma.h"
#include "NewVersion.h"
#include "TranslateForm.h"

namespace {
// the versions come from the server: shown as plain text, never long
constexpr int MAX_CARATTERI_VERSIONE = 40;
}

frmNewVersion::frmNewVersion(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNewVersion"));
    setModal(true);
    setWindowTitle(QStringLiteral("Nuova Versione Disponibile!!"));
    lblLocale = Etichetta("lblLocale", QStringLiteral("Versione Locale"), this);
    lbLocalVersion = Etichetta("lbLocalVersion", QStringLiteral("00.00.00"), this);
    lblServer = Etichetta("lblServer", QStringLiteral("Versione sul Server"), this);
    lbRemoteVersion = Etichetta("lbRemoteVersion", QStringLiteral("Label1"), this);
    lbURL = new EtichettaLink(QLatin1String(INDIRIZZO_DOWNLOAD), this);
    lbURL->setObjectName(QStringLiteral("lbURL"));

    auto* g = new QGridLayout(this);
    g->addWidget(lblLocale, 0, 0);
    g->addWidget(lbLocalVersion, 0, 1);
    g->addWidget(lblServer, 1, 0);
    g->addWidget(lbRemoteVersion, 1, 1);
    g->addWidget(lbURL, 2, 0, 1, 2);

    // Clicking the link opens the download address and closes the dialog, which ends the exec()
    // call in ControllaNuovaVersione.
    connect(lbURL, &EtichettaLink::clicked, this, [this] {
        ApriLink(QLatin1String(INDIRIZZO_DOWNLOAD));
        close();
    });
    TranslateForm(this);
    // Sizing comes after the title and label texts are settled, so that adjustSize and CentraForm
    // work on the final size.
    AllargaPerIlTitolo(this);
    adjustSize();
    CentraForm(this);
}

void frmNewVersion::setLocalVersion(const QString& v)
{
    m_localVersion = v;
    // Only the label is cut to MAX_CARATTERI_VERSIONE characters. A 50-character version shows its
    // first 40 characters, while localVersion() still returns all 50.
    lbLocalVersion->setText(v.left(MAX_CARATTERI_VERSIONE));
}

void frmNewVersion::setRemoteVersion(const QString& v)
{
    m_remoteVersion = v;
    lbRemoteVersion->setText(v.left(MAX_CARATTERI_VERSIONE));
}

bool ControllaNuovaVersione(QWidget* parent)
{
    const ControlloVersione r = NewVersion();
    // A message is shown whatever the outcome, so an error text appears even when false is
    // returned.
    if (!r.messaggio.isEmpty())
        Domande::Messaggio(parent, r.messaggio, Applicazione::titolo());
    if (r.esito != EsitoVersione::Nuova)
        return false;
    frmNewVersion f(parent);
    f.setLocalVersion(r.locale);
    f.setRemoteVersion(r.remota);
    f.exec();
    // This runs however the dialog was closed, whether through the link or the window's close
    // button.
    ChiudiForms(QString());
    return true;
}
