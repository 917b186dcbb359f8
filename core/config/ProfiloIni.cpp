#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include "ProfiloIni.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <vector>

#include "Ansi.h"
#include "FileAtomico.h"
#include "LetturaLimitata.h"
#include "SalvataggioAtomico.h"

namespace {
// settings, calibration and language files are a few kilobytes
constexpr qint64 DIMENSIONE_MASSIMA_INI = 16 << 20;
// how SimpleIni's multi-line values begin
constexpr char TRE_MINORI[] = "<<<";

bool spazio(char c)
{
    return c == ' ' || c == '\t';
}

qsizetype fineRiga(const QByteArray& t, qsizetype da)
{
    while (da < t.size() && t[da] != '\r' && t[da] != '\n')
        ++da;
    return da;
}

qsizetype rigaSeguente(const QByteArray& t, qsizetype da)
{
    const qsizetype fine = fineRiga(t, da);
    if (fine == t.size())
        return fine;
    return fine + (t[fine] == '\r' && fine + 1 < t.size() && t[fine + 1] == '\n' ? 2 : 1);
}

// The start of the first line from `da` on that is FINE_TESTO alone; -1 when none.
qsizetype rigaDiChiusura(const QByteArray& t, qsizetype da)
{
    const QByteArrayView fine(ProfiloIni::FINE_TESTO);
    for (qsizetype i = t.indexOf(fine, da); i >= 0; i = t.indexOf(fine, i + 1)) {
        const qsizetype dopo = i + fine.size();
        if ((i == 0 || t[i - 1] == '\r' || t[i - 1] == '\n') && (dopo == t.size() || t[dopo] == '\r' || t[dopo] == '\n'))
            return i;
    }
    return -1;
}

// SimpleIni's multi-line values run to any tag, to a blank line or to the end
// of the file, swallowing the sections and keys on the way. So every value
// that begins with "<<<" is set aside before SimpleIni reads the text, and
// SimpleIni gets "<<<" and its number in daParte instead: the lines of a
// FINE_TESTO text that its closing line follows, joined by LF, or else the
// value as written. The lines are told apart as SimpleIni does.
QByteArray mettiDaParte(const QByteArray& t, std::vector<QByteArray>& daParte)
{
    static const QByteArray apertura = QByteArray(TRE_MINORI) + ProfiloIni::FINE_TESTO;
    QByteArray letto;
    letto.reserve(t.size());
    qsizetype copiato = 0;
    qsizetype chiusura = 0;   // the next closing line, once looked for
    qsizetype i = t.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < t.size()) {
        const qsizetype fine = fineRiga(t, i), seguente = rigaSeguente(t, i);
        qsizetype inizio = i;
        while (inizio < fine && spazio(t[inizio]))
            ++inizio;
        const char primo = inizio < fine ? t[inizio] : '\0';
        if (primo == '[') {
            // a section's name may begin on a later line: SimpleIni goes on after the line that holds it
            qsizetype nome = inizio + 1;
            while (nome < t.size() && (spazio(t[nome]) || t[nome] == '\r' || t[nome] == '\n'))
                ++nome;
            i = rigaSeguente(t, nome);
            continue;
        }
        const qsizetype uguale = QByteArrayView(t.constData() + inizio, fine - inizio).indexOf('=');
        if (uguale < 0 || primo == ';' || primo == '#' || primo == '=') {
            i = seguente;
            continue;
        }
        qsizetype v = inizio + uguale + 1, w = fine;
        while (v < w && spazio(t[v]))
            ++v;
        while (w > v && spazio(t[w - 1]))
            --w;
        QByteArray valore = t.sliced(v, w - v);
        if (!valore.startsWith(TRE_MINORI)) {
            i = seguente;
            continue;
        }
        qsizetype dopo = seguente;
        if (valore == apertura) {
            if (chiusura >= 0 && chiusura < seguente)
                chiusura = rigaDiChiusura(t, seguente);
            if (chiusura >= 0) {
                valore.clear();
                for (qsizetype r = seguente; r < chiusura; r = rigaSeguente(t, r)) {
                    if (r > seguente)
                        valore += '\n';
                    valore += t.sliced(r, fineRiga(t, r) - r);
                }
                dopo = rigaSeguente(t, chiusura);
            }
        }
        letto += t.sliced(copiato, v - copiato);
        letto += TRE_MINORI + QByteArray::number(daParte.size());
        letto += t.sliced(fine, seguente - fine);
        daParte.push_back(std::move(valore));
        copiato = i = dopo;
    }
    letto += t.sliced(copiato);
    return letto;
}
}

struct ProfiloIni::Dati {
    CSimpleIniA ini{false, true, false};   // case-blind, not UTF-8, multi-key so the first of two wins, no multi-line
    bool piuRighe = false;
    std::vector<QByteArray> daParte;       // the values that begin with "<<<", see mettiDaParte

    void svuota()
    {
        ini.Reset();
        daParte.clear();
    }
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
    d->piuRighe = si;
}

bool ProfiloIni::carica(const QString& percorso, QString* motivo)
{
    d->svuota();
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
    d->svuota();
    // A NUL would end the text early for SimpleIni; the profile functions stop there too.
    const qsizetype nul = dati.indexOf('\0');
    const QByteArray intero = nul >= 0 ? dati.left(nul) : dati;
    const QByteArray t = d->piuRighe ? mettiDaParte(intero, d->daParte) : intero;
    d->ini.LoadData(t.constData(), static_cast<size_t>(t.size()));
}

bool ProfiloIni::caricaPerRiscrivere(const QString& percorso, QString* errore)
{
    d->svuota();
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
    QByteArray letto(v);
    // with values set aside, every value that begins with "<<<" is one of them
    if (!d->daParte.empty() && letto.startsWith(TRE_MINORI)) {
        bool ok = false;
        const qsizetype n = letto.sliced(3).toLongLong(&ok);
        if (ok && n >= 0 && n < qsizetype(d->daParte.size()))
            letto = d->daParte[n];
    }
    return togliVirgolette(DaAnsi(letto).trimmed());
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
