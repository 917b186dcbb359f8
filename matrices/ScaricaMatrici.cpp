/*
 * Downloads matrices from the server. The list file is fetched into the temporary folder. Each of
 * its lines, upper-cased, must match a strict name form; the named file is then downloaded, read,
 * checked as a sound matrix and written atomically into the matrix folder as ".mvor". The result
 * counts the files installed, lists the rejected names and the local errors, and records a
 * download error when DownloadFile sets scrittura.
 */
#include "ScaricaMatrici.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrlQuery>

#include "Ansi.h"
#include "Cartelle.h"
#include "Download.h"
#include "ElencoMatrici.h"
#include "FileAtomico.h"
#include "IAvvisiFile.h"

bool NomeMatriceValido(const QString& nome)
{
    // Only letters, digits, '_' and '-' are allowed before a ".dat" extension, up to 64
    // characters, so a name holds no path separator and no dot besides the extension.
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_-]+\\.[Dd][Aa][Tt]$"));
    return nome.size() <= 64 && forma.match(nome).hasMatch();
}

EsitoScaricamento ScaricaMatrici(IAvvisiFile* avvisi)
{
    EsitoScaricamento esito;
    const QString temp = GetTempFolder();
    const QString fileElenco = temp + QStringLiteral("10rerivematrici.txt");
    QString errore;
    bool scrittura = false;
    if (!DownloadFile(IndirizzoServer(QStringLiteral("/public/10rerive/lista.asp")), fileElenco, &errore,
                      &scrittura)) {
        // A failed list download with scrittura unset returns with nothing reported except
        // elencoScaricato false.
        if (scrittura)
            esito.erroreDownload = errore;
        return esito;
    }
    esito.elencoScaricato = true;

    QFile f(fileElenco);
    if (!f.open(QIODevice::ReadOnly)) {
        esito.errori.append(fileElenco + QStringLiteral(": ") + f.errorString());
        return esito;
    }
    // At most 1 MiB of the list is read.
    const QStringList righe = DividiRighe(DaAnsi(f.read(1 << 20)));
    f.close();

    const QString cartella = CartellaMatrici();
    for (const QString& riga : righe) {
        if (avvisi)
            avvisi->elaboraEventi();
        // Names are upper-cased before the check, so the ".mvor" name written is upper case too.
        const QString nome = riga.trimmed().toUpper();
        if (nome.isEmpty())
            continue;
        if (!NomeMatriceValido(nome)) {
            esito.scartate.append(nome.left(64));
            continue;
        }
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("file"), nome);
        const QString scaricato = temp + nome;
        if (!DownloadFile(IndirizzoServer(QStringLiteral("/public/10rerive/matrici/download.aspx"), query), scaricato,
                          &errore, &scrittura)) {
            if (scrittura) {
                // every other file would fail the same way: one message is enough
                esito.erroreDownload = errore;
                break;
            }
            continue;   // a failed file is skipped quietly, as the list goes on
        }
        QFile s(scaricato);
        // Reading one byte beyond the largest sound size makes an oversized file fail the size
        // check in AnalizzaMatrice.
        const QByteArray dati = s.open(QIODevice::ReadOnly) ? s.read(DIM_MASSIMA_MATRICE + 1) : QByteArray();
        s.close();
        // The downloaded copy is removed before the checks, whatever their result.
        QFile::remove(scaricato);
        if (!AnalizzaMatrice(dati, false).valida()) {
            esito.scartate.append(nome);
            continue;
        }
        // ABC.DAT becomes ABC.mvor: the four characters cut are ".DAT".
        const QString bersaglio = nome.left(nome.size() - 4) + QStringLiteral(".mvor");
        if (!ScriviFileAtomico(cartella + bersaglio, dati, &errore)) {
            esito.errori.append(QDir::toNativeSeparators(cartella + bersaglio) + QStringLiteral(": ") + errore);
            continue;
        }
        // the same matrix under another case of its name goes only now
        for (const QString& altro : QDir(cartella).entryList(QDir::Files | QDir::Hidden))
            if (altro != bersaglio && altro.compare(bersaglio, Qt::CaseInsensitive) == 0)
                QFile::remove(cartella + altro);
        ++esito.installate;
    }
    return esito;
}
