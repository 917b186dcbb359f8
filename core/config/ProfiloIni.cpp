#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "ProfiloIni.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "Ansi.h"
#include "FileAtomico.h"
#include "LetturaLimitata.h"
#include "SalvataggioAtomico.h"

namespace {
// settings, calibration and language files are a few kilobytes
constexpr qint64 DIMENSIONE_MASSIMA_INI = 16 << 20;
}

struct ProfiloIni::Dati {
    CSimpleIniA ini{false, true, false};   // case-blind, not UTF-8, multi-key so the first of two wins, no multi-line
};

ProfiloIni::ProfiloIni() : d(std::make_unique<Dati>())
{
    d->ini.SetSpaces(false);
    d->ini.SetQuotes(false);
}
ProfiloIni::~ProfiloIni() = default;
ProfiloIni::ProfiloIni(ProfiloIni&&) noexcept = default;
ProfiloIni& ProfiloIni::operator=(ProfiloIni&&) noexcept = default;

void ProfiloIni::impostaPiuRighe(bool si)
{
    d->ini.SetMultiLine(si);
}

bool ProfiloIni::carica(const QString& percorso, QString* motivo)
{
    d->ini.Reset();
    if (QFileInfo(percorso).isDir()) {
        if (motivo)
            *motivo = DescrizioneErroreSistema(EISDIR);
        return false;
    }
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (motivo)
            *motivo = f.errorString();
        return false;
    }
    // a read that stops halfway must not pass for a shorter file (it would be
    // rewritten without the rest); a device or pipe is read only to the limit
    QByteArray dati;
    switch (LeggiFinoAlLimite(f, DIMENSIONE_MASSIMA_INI, dati)) {
    case LetturaLimitata::Letta:
        break;
    case LetturaLimitata::TroppoGrande:
        if (motivo)
            *motivo = QStringLiteral("file troppo grande");
        return false;
    case LetturaLimitata::Errore:
        if (motivo)
            *motivo = f.errorString();
        return false;
    }
    caricaDati(dati);
    return true;
}

void ProfiloIni::caricaDati(const QByteArray& dati)
{
    d->ini.Reset();
    // A NUL would end the text early for SimpleIni; the profile functions stop there too.
    const qsizetype nul = dati.indexOf('\0');
    const QByteArray t = nul >= 0 ? dati.left(nul) : dati;
    d->ini.LoadData(t.constData(), static_cast<size_t>(t.size()));
}

bool ProfiloIni::caricaPerRiscrivere(const QString& percorso, QString* errore)
{
    d->ini.Reset();
    QString motivo;
    if (!QFileInfo::exists(percorso) || carica(percorso, &motivo))
        return true;
    if (errore)
        *errore = motivo;
    return false;
}

static QString togliVirgolette(QString v)
{
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

QString ProfiloIni::valore(const QString& sezione, const QString& chiave, const QString& predefinito,
                           bool* trovato) const
{
    const QByteArray s = InAnsi(sezione), k = InAnsi(chiave);
    const char* v = d->ini.GetValue(s.constData(), k.constData(), nullptr);
    if (trovato)
        *trovato = v != nullptr;
    if (!v)
        return predefinito;
    return togliVirgolette(DaAnsi(QByteArray(v)).trimmed());
}

bool ProfiloIni::haSezione(const QString& sezione) const
{
    return d->ini.GetSectionSize(InAnsi(sezione).constData()) >= 0;
}

static bool haFineRiga(const QString& s)
{
    return s.contains(u'\r') || s.contains(u'\n');
}

bool ProfiloIni::imposta(const QString& sezione, const QString& chiave, const QString& valore)
{
    if (haFineRiga(sezione) || haFineRiga(chiave) || haFineRiga(valore) || chiave.trimmed().isEmpty())
        return false;
    const QByteArray s = InAnsi(sezione), k = InAnsi(chiave), v = InAnsi(valore);
    return d->ini.SetValue(s.constData(), k.constData(), v.constData(), nullptr, true) >= 0;
}

QByteArray ProfiloIni::salva() const
{
    std::string out;
    d->ini.Save(out, false);
    QByteArray b = QByteArray::fromStdString(out);
    // SimpleIni writes LF on this platform; the files keep the Windows form
    b.replace("\r\n", "\n");
    b.replace("\n", "\r\n");
    return b;
}

bool ProfiloIni::scrivi(const QString& percorso, QString* errore) const
{
    return ScriviFileAtomico(percorso, salva(), errore);
}
