/*
 * Downloads the server's language list and each listed language into the temp folder, checks each
 * file's bytes with EDatiLingua, and installs it in CartellaDati under its ".lng" name. It also
 * fetches the translators' credits. Every fetch goes through DownloadFile, whose scrittura flag
 * tells the two kinds of failure apart. A local write failure stops the run and is reported. A
 * network or server failure only skips that file, or ends the run quietly. leggiTutto reads a file
 * whole up to 16 MiB, and gives empty bytes for a larger or unreadable file.
 */
#include "AggiornamentoLingue.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "Ansi.h"
#include "Cartelle.h"
#include "Corpo.h"
#include "Download.h"
#include "FileAtomico.h"
#include "LetturaLimitata.h"
#include "MultiLanguage.h"

namespace {
const QString PERCORSO_LINGUE = QStringLiteral("/public/10rerive/lingue/");
constexpr int MAX_VOCI_LISTA = 200;
constexpr int MAX_CARATTERI_RINGRAZIAMENTI = 4000;

QByteArray leggiTutto(const QString& percorso)
{
    // 16 << 20 is 16 MiB. A larger language file reads as empty, then fails EDatiLingua and is
    // listed as not a language file.
    constexpr qint64 DIMENSIONE_MASSIMA = 16 << 20;
    QFile f(percorso);
    QByteArray dati;
    if (!f.open(QIODevice::ReadOnly) || LeggiFinoAlLimite(f, DIMENSIONE_MASSIMA, dati) != LetturaLimitata::Letta)
        return QByteArray();
    return dati;
}
}

bool NomeFileLinguaValido(const QString& nome)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\.txt$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return forma.match(nome).hasMatch();
}

EsitoLingue ScaricaLingue()
{
    EsitoLingue esito;
    const QString temp = GetTempFolder();
    const QString lista = temp + QStringLiteral("10rerivelingue.txt");
    QString errore;
    bool scrittura = false;
    // When the list itself cannot be downloaded, listaScaricata stays false. A network failure
    // leaves erroreDownload empty, so the caller can say nothing.
    if (!DownloadFile(IndirizzoServer(PERCORSO_LINGUE + QStringLiteral("lista.txt")), lista, &errore, &scrittura)) {
        if (scrittura)
            esito.erroreDownload = errore;
        return esito;
    }
    esito.listaScaricata = true;

    QByteArray dati = leggiTutto(lista);
    // Without this, the byte-order mark would stick to the first name and make it fail
    // NomeFileLinguaValido.
    if (dati.startsWith("\xEF\xBB\xBF"))
        dati.remove(0, 3);
    int voci = 0;
    for (const QString& riga : DividiRighe(DaAnsi(dati))) {
        const QString nome = riga.trimmed();
        if (nome.isEmpty())
            continue;
        // Only non-blank lines count. The 201st one stops the loop, and the truncation is noted
        // once in scartate.
        if (++voci > MAX_VOCI_LISTA) {
            esito.scartate << QStringLiteral("lista troncata a %1 voci").arg(MAX_VOCI_LISTA);
            break;
        }
        if (!NomeFileLinguaValido(nome)) {
            esito.scartate << nome + QStringLiteral(": nome non valido");
            continue;
        }
        const QString scaricato = temp + nome;
        if (!DownloadFile(IndirizzoServer(PERCORSO_LINGUE + nome), scaricato, &errore, &scrittura)) {
            if (scrittura) {
                // every other file would fail the same way: one message is enough
                esito.erroreDownload = errore;
                break;
            }
            esito.scartate << nome + QStringLiteral(": ") + errore;
            continue;
        }
        // checked and installed from the same bytes: a second read could differ or fail
        const QByteArray dati = leggiTutto(scaricato);
        QFile::remove(scaricato);
        if (!EDatiLingua(dati)) {
            esito.scartate << nome + QStringLiteral(": non è un file di lingua");
            continue;
        }
        // The name was checked to end in ".txt" in any case, so chopping 4 characters always
        // removes exactly that. For example, "English.txt" becomes "English.lng".
        const QString nomeLng = nome.chopped(4) + QStringLiteral(".lng");
        const QDir dir(CartellaDati);
        const QString destinazione = dir.filePath(nomeLng);
        // The update stops at the first file that cannot be installed. Files installed before it
        // stay in place.
        if (!ScriviFileAtomico(destinazione, dati, &errore)) {
            esito.erroreScrittura = QDir::toNativeSeparators(destinazione) + QStringLiteral(": ") + errore;
            break;
        }
        // an earlier copy under another case of the name would shadow this one
        for (const QString& altro : dir.entryList({QStringLiteral("*.lng")}, QDir::Files))
            if (altro != nomeLng && altro.compare(nomeLng, Qt::CaseInsensitive) == 0)
                QFile::remove(dir.filePath(altro));
        esito.installate << destinazione;
    }
    return esito;
}

bool ScaricaRingraziamenti(QString* testo, QString* erroreScrittura)
{
    const QString file = GetTempFolder() + QStringLiteral("thankstolingue.txt");
    QString errore;
    bool scrittura = false;
    if (!DownloadFile(IndirizzoServer(PERCORSO_LINGUE + QStringLiteral("thankstolingue.txt")), file, &errore,
                      &scrittura)) {
        if (scrittura && erroreScrittura)
            *erroreScrittura = errore;
        return false;
    }
    QString messaggio;
    // Each line is prefixed with CRLF, so the message starts with a line break. The cap is checked
    // after each append and cuts the text to exactly 4000 characters.
    for (const QString& riga : DividiRighe(DaAnsi(leggiTutto(file)))) {
        messaggio += QStringLiteral("\r\n") + riga;
        if (messaggio.size() > MAX_CARATTERI_RINGRAZIAMENTI) {
            messaggio.truncate(MAX_CARATTERI_RINGRAZIAMENTI);
            break;
        }
    }
    // testo may be null. A successful download still returns true.
    if (testo)
        *testo = messaggio;
    return true;
}
