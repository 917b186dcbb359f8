#include "NewVersion.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "Applicazione.h"
#include "Ansi.h"
#include "Cartelle.h"
#include "Download.h"
#include "Utilita.h"

namespace {
constexpr int LUNGHEZZA_MASSIMA = 40;
constexpr int PARTI_LOCALI = 3;          // major.minor.revision
constexpr int ERRORE_FINE_FILE = 62;     // the classic "Input past end of file"

// A part without its leading zeros: then the longer text is the greater number.
QString cifre(const QStringList& parti, int i)
{
    if (i >= parti.size())
        return QString();
    QString p = parti[i];
    while (p.startsWith(u'0'))
        p.remove(0, 1);
    return p;
}
}

QString LeggiVersione(const QByteArray& testo)
{
    QByteArray dati = testo;
    if (dati.startsWith("\xEF\xBB\xBF"))
        dati.remove(0, 3);
    const QList<QByteArray> righe = DividiRighe(dati);
    if (righe.isEmpty())
        return QString();
    const QString riga = QString::fromLatin1(righe.first()).trimmed();
    static const QRegularExpression forma(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    if (riga.size() > LUNGHEZZA_MASSIMA || !forma.match(riga).hasMatch())
        return QString();
    return riga;
}

int ConfrontaVersioni(const QString& a, const QString& b, int parti)
{
    const QStringList pa = a.split(u'.'), pb = b.split(u'.');
    const int n = parti > 0 ? parti : int(std::max(pa.size(), pb.size()));
    for (int i = 0; i < n; ++i) {
        const QString x = cifre(pa, i), y = cifre(pb, i);
        if (x.size() != y.size())
            return x.size() < y.size() ? -1 : 1;
        if (const int c = x.compare(y); c != 0)
            return c < 0 ? -1 : 1;
    }
    return 0;
}

ControlloVersione NewVersion()
{
    ControlloVersione r;
    r.locale = QStringLiteral("%1.%2.%3")
                   .arg(Applicazione::versioneMajor())
                   .arg(Applicazione::versioneMinor())
                   .arg(Applicazione::versioneRevision());
    const QString file = GetTempFolder() + QStringLiteral("10esolvvorver.txt");
    bool scrittura = false;
    if (!DownloadFile(IndirizzoServer(QStringLiteral("/public/10rerive/ver.asp")), file, &r.errore, &scrittura)) {
        // a server that cannot be reached ends the check quietly; a file that cannot be written does not
        if (scrittura)
            r.messaggio = MessaggioScritturaDownload(r.errore);
        return r;
    }

    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        r.errore = f.errorString();
        return r;
    }
    // the first line is all that counts; the cap keeps a huge answer out of memory
    const QByteArray testo = f.read(4096);
    f.close();
    if (testo.isEmpty()) {
        r.errore = QStringLiteral("Input past end of file");
        r.messaggio = ErroreProcedura(ERRORE_FINE_FILE, r.errore, QStringLiteral("NewVersion of Modulo corpo"));
        return r;
    }
    r.remota = LeggiVersione(testo);
    if (r.remota.isEmpty()) {
        r.errore = QStringLiteral("Versione non valida");
        return r;
    }
    // a fourth part on the server (a build number) does not make a newer version
    if (ConfrontaVersioni(r.remota, r.locale, PARTI_LOCALI) > 0) {
        r.esito = EsitoVersione::Nuova;
        return r;
    }
    r.esito = EsitoVersione::NonNuova;
    QFile::remove(file);
    return r;
}
