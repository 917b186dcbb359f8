/*
 * Looks up interface texts by id. GetText picks a language, FileLingua turns it into a file in the
 * data folder, and ReadIniString reads the Strings section through a single cached profile. A
 * missing language, file or text falls back to TestoPredefinito.
 */
#include "MultiLanguage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "Cartelle.h"
#include "Configurazione.h"
#include "Corpo.h"
#include "FileImpostazioni.h"
#include "ProfiloIni.h"
#include "TestiPredefiniti.h"

QString LinguaAttiva;

namespace {
// Holds one file's profile, kept as long as its path, modification time and size stay the same.
struct Cache {
    QString percorso;
    QDateTime modificato;
    qint64 dimensione = -1;
    ProfiloIni profilo;
    bool letto = false;
};
Cache cache;

const ProfiloIni* profiloDi(const QString& file)
{
    const QFileInfo fi(file);
    if (!fi.isFile())
        return nullptr;
    if (!cache.letto || cache.percorso != file || cache.modificato != fi.lastModified() ||
        cache.dimensione != fi.size()) {
        cache.profilo.consentiTestiSuPiuRighe();
        // A failed load is cached as unread, so profiloDi returns null and the next call tries to
        // load again.
        cache.letto = cache.profilo.carica(file);
        cache.percorso = file;
        cache.modificato = fi.lastModified();
        cache.dimensione = fi.size();
    }
    return cache.letto ? &cache.profilo : nullptr;
}
}

QString FileLingua()
{
    return FileLingua(LinguaAttiva);
}

QString FileLingua(const QString& lingua)
{
    const QString atteso = lingua + QStringLiteral(".lng");
    QDir dir(CartellaDati);
    // An exact name is tried first. The case-blind scan covers case-sensitive file systems, and
    // when nothing matches, the expected path is returned even though that file does not exist.
    if (QFileInfo::exists(dir.filePath(atteso)))
        return dir.filePath(atteso);
    const QStringList nomi = FileRegolari(dir, {QStringLiteral("*")}, QDir::Files, QDir::NoSort);
    for (const QString& n : nomi)
        if (n.compare(atteso, Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return dir.filePath(atteso);
}

QString ReadIniString(const QString& file, const QString& sezione, const QString& chiave)
{
    const ProfiloIni* p = profiloDi(file);
    if (!p)
        return QString();
    // Texts are cut to 511 characters.
    return p->valore(sezione, chiave).left(511);
}

bool EFileLingua(const QString& file)
{
    ProfiloIni p;
    p.consentiTestiSuPiuRighe();
    // A file counts as a language file only if it loads and has a Strings section.
    return p.carica(file) && p.haSezione(QStringLiteral("Strings"));
}

bool EDatiLingua(const QByteArray& dati)
{
    ProfiloIni p;
    p.consentiTestiSuPiuRighe();
    p.caricaDati(dati);
    return p.haSezione(QStringLiteral("Strings"));
}

QString GetText(const QString& id)
{
    // Before the settings are read the stored language is used for the text
    // only: whether a language is active is the settings' decision, and a
    // stored language without its file must still make the start ask.
    QString lingua = LinguaAttiva;
    if (lingua.isEmpty()) {
        ProfiloIni impostazioni;
        if (impostazioni.carica(PercorsoImpostazioni())) {
            // the name becomes a path: only a plain name is taken
            const QString memorizzata =
                impostazioni.valoreProfilo(QStringLiteral("IMPOSTAZIONI"), QStringLiteral("LINGUA"));
            if (NomeLinguaValido(memorizzata))
                lingua = memorizzata;
        }
    }
    QString t;
    if (!lingua.isEmpty())
        t = ReadIniString(FileLingua(lingua), QStringLiteral("Strings"), id);
    // An empty text in the language file also falls back to the built-in one.
    if (t.isEmpty())
        t = TestoPredefinito(id);
    return t;
}
