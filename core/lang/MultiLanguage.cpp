#include "MultiLanguage.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include "Configurazione.h"
#include "Corpo.h"
#include "FileImpostazioni.h"
#include "ProfiloIni.h"
#include "TestiPredefiniti.h"

QString LinguaAttiva;

namespace {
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
    const QString atteso = LinguaAttiva + QStringLiteral(".lng");
    QDir dir(CartellaDati);
    if (QFileInfo::exists(dir.filePath(atteso)))
        return dir.filePath(atteso);
    const QStringList nomi = dir.entryList({QStringLiteral("*")}, QDir::Files);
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
    return p->valore(sezione, chiave).left(511);
}

bool EFileLingua(const QString& file)
{
    ProfiloIni p;
    return p.carica(file) && p.haSezione(QStringLiteral("Strings"));
}

bool EDatiLingua(const QByteArray& dati)
{
    ProfiloIni p;
    p.caricaDati(dati);
    return p.haSezione(QStringLiteral("Strings"));
}

QString GetText(const QString& id)
{
    if (LinguaAttiva.isEmpty()) {
        ProfiloIni impostazioni;
        if (impostazioni.carica(PercorsoImpostazioni())) {
            // the name becomes a path: only a plain name is taken
            const QString lingua =
                impostazioni.valoreProfilo(QStringLiteral("IMPOSTAZIONI"), QStringLiteral("LINGUA"));
            if (NomeLinguaValido(lingua))
                LinguaAttiva = lingua;
        }
    }
    QString t;
    if (!LinguaAttiva.isEmpty())
        t = ReadIniString(FileLingua(), QStringLiteral("Strings"), id);
    if (t.isEmpty())
        t = TestoPredefinito(id);
    return t;
}
