/*
 * Stores a grid's cell texts in one row-major vector, and their styles in a second vector
 * allocated only when a style is first set. From them it derives the CSV file, clipboard blocks,
 * per-column filters and fitted column widths. Cell indices must lie inside the shape set by
 * imposta, because the accessors index the vectors directly. Width fitting measures each distinct
 * text of a column once per font. It skips the measure when a cached sum of per-character advances
 * shows the text cannot be wider than the widest so far.
 */
#include "DatiGriglia.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>

#include "Ansi.h"
#include "FileAtomico.h"

void DatiGriglia::imposta(int righe, int colonne, int fisse)
{
    m_righe = qMax(0, righe);
    m_colonne = qMax(0, colonne);
    // Negative sizes become 0 and the fixed rows are held within 0..righe; earlier styles are
    // dropped, so haStili is false again.
    m_fisse = qBound(0, fisse, m_righe);
    m_testi.assign(static_cast<size_t>(m_righe) * static_cast<size_t>(m_colonne), QString());
    m_stili.clear();
}

void DatiGriglia::impostaRiga(int riga, const QString& testoTab)
{
    int c = 0;
    qsizetype inizio = 0;
    // Example: "a\tb" on three columns sets column 0 to a and column 1 to b, then stops at the
    // missing tab and leaves column 2 unchanged; an empty text sets column 0 to empty.
    while (c < m_colonne) {
        const qsizetype tab = testoTab.indexOf(u'\t', inizio);
        impostaTesto(riga, c++, testoTab.mid(inizio, tab < 0 ? -1 : tab - inizio));
        if (tab < 0)
            break;
        inizio = tab + 1;
    }
}

DatiGriglia::Stile DatiGriglia::stile(int riga, int colonna) const
{
    // Until a style is set the vector is empty, and every cell reads as the default style.
    return m_stili.empty() ? Stile{} : m_stili[indice(riga, colonna)];
}

void DatiGriglia::impostaStile(int riga, int colonna, const Stile& stile)
{
    // The first style set allocates one default entry per cell, matching m_testi.
    if (m_stili.empty())
        m_stili.resize(m_testi.size());
    m_stili[indice(riga, colonna)] = stile;
}

QByteArray TestoCsv(const DatiGriglia& dati)
{
    QString testo;
    qsizetype stima = 0;
    // The reserve estimates every row as long as row 0, plus one separator per cell and the CR LF.
    for (int c = 0; c < dati.colonne() && dati.righe() > 0; ++c)
        stima += dati.testo(0, c).size() + 1;
    testo.reserve((stima + 2) * dati.righe());
    for (int r = 0; r < dati.righe(); ++r) {
        for (int c = 0; c < dati.colonne(); ++c) {
            testo += dati.testo(r, c);
            testo += u';';
        }
        testo += QLatin1StringView("\r\n");
    }
    return InAnsi(testo);
}

bool ScriviCsvGriglia(const DatiGriglia& dati, const QString& percorso, QString* errore)
{
    return ScriviFileAtomico(percorso, TestoCsv(dati), errore);
}

QString TestoAppunti(const DatiGriglia& dati, int riga1, int colonna1, int riga2, int colonna2)
{
    QString testo;
    // An empty grid returns empty text, because clamping to righe() - 1 would otherwise give -1.
    if (dati.righe() == 0 || dati.colonne() == 0)
        return testo;
    // The corners are ordered and clamped into the grid: (5,3) and (2,1) copy rows 2..5 and
    // columns 1..3.
    const int alto = qBound(0, qMin(riga1, riga2), dati.righe() - 1);
    const int basso = qBound(0, qMax(riga1, riga2), dati.righe() - 1);
    const int sinistra = qBound(0, qMin(colonna1, colonna2), dati.colonne() - 1);
    const int destra = qBound(0, qMax(colonna1, colonna2), dati.colonne() - 1);
    for (int r = alto; r <= basso; ++r) {
        for (int c = sinistra; c <= destra; ++c) {
            if (c > sinistra)
                testo += u'\t';
            testo += dati.testo(r, c);
        }
        testo += QLatin1StringView("\r\n");
    }
    return testo;
}

QStringList TestiDistinti(const DatiGriglia& dati, int colonna)
{
    QStringList testi;
    QSet<QString> visti;
    for (int r = dati.fisse(); r < dati.righe(); ++r) {
        const QString& t = dati.testo(r, colonna);
        // The case-folded text is the key, so Roma and ROMA count once and the spelling met first
        // is kept.
        const QString chiave = t.toCaseFolded();
        if (visti.contains(chiave))
            continue;
        visti.insert(chiave);
        testi.append(t);
    }
    return testi;
}

static bool filtroAttivo(const QStringList& filtri, int c)
{
    // A column past the end of filtri counts as "*".
    return c < filtri.size() && filtri[c] != FILTRO_TUTTI;
}

bool RigaPassaFiltri(const DatiGriglia& dati, int riga, const QStringList& filtri)
{
    const int n = qMin(dati.colonne(), static_cast<int>(filtri.size()));
    for (int c = 0; c < n; ++c)
        if (filtroAttivo(filtri, c) && dati.testo(riga, c) != filtri[c])
            return false;
    return true;
}

std::vector<int> RigheVisibili(const DatiGriglia& dati, const QStringList& filtri)
{
    std::vector<int> righe;
    righe.reserve(static_cast<size_t>(dati.righe()));
    // When no filter is active every row is kept without comparing cells; the fixed rows are kept
    // either way.
    bool qualcuno = false;
    for (int c = 0; c < dati.colonne(); ++c)
        qualcuno = qualcuno || filtroAttivo(filtri, c);
    for (int r = 0; r < dati.righe(); ++r)
        if (r < dati.fisse() || !qualcuno || RigaPassaFiltri(dati, r, filtri))
            righe.push_back(r);
    return righe;
}

namespace {

// Each character's advance asked for once, kept in 64ths of a pixel rounded
// up, as a text layout adds them: a table for Latin-1, where nearly every
// grid text lies, a hash beyond it.
class AvanziCaratteri {
public:
    static constexpr int64_t SENZA_LIMITE = -1;

    explicit AvanziCaratteri(const std::function<double(char16_t)>& larghezza) : m_larghezza(larghezza)
    {
        // NON_CHIESTO (-2) marks an advance not yet asked for. SENZA_LIMITE (-1) stays cached once
        // a character returns it, so both read below 0 in noto.
        m_latino.fill(NON_CHIESTO);
    }
    // The advance when it is already known, else below 0.
    int64_t noto(char16_t c) const { return c < m_latino.size() ? m_latino[c] : NON_CHIESTO; }
    int64_t operator()(char16_t c)
    {
        if (c < m_latino.size()) {
            int64_t& a = m_latino[c];
            if (a == NON_CHIESTO)
                a = chiedi(c);
            return a;
        }
        const auto i = m_altri.constFind(c);
        if (i != m_altri.constEnd())
            return *i;
        return *m_altri.insert(c, chiedi(c));
    }

private:
    static constexpr int64_t NON_CHIESTO = -2;
    int64_t chiedi(char16_t c) const
    {
        const double a = m_larghezza(c);
        if (!std::isfinite(a))
            return SENZA_LIMITE;
        // Advances are kept in 64ths of a pixel, rounded up and never negative: 7.3 px becomes
        // 468. A non-finite advance becomes SENZA_LIMITE.
        return std::max<int64_t>(0, static_cast<int64_t>(std::ceil(a * 64.0)));
    }
    const std::function<double(char16_t)>& m_larghezza;
    std::array<int64_t, 256> m_latino;
    QHash<char16_t, int64_t> m_altri;
};

}

LarghezzeGriglia AdattaLarghezze(const DatiGriglia& dati, const std::function<int(const QString&)>& misura,
                                 int margine, int riserva, int larghezzaCarattere)
{
    // A width of 0 or less gives an empty advance function, so no text is skipped; otherwise every
    // character gets the same advance.
    if (larghezzaCarattere <= 0)
        return AdattaLarghezze(dati, misura, margine, riserva, std::function<double(char16_t)>());
    return AdattaLarghezze(dati, misura, margine, riserva,
                           [larghezzaCarattere](char16_t) { return static_cast<double>(larghezzaCarattere); });
}

LarghezzeGriglia AdattaLarghezze(const DatiGriglia& dati, const std::function<int(const QString&)>& misura,
                                 int margine, int riserva,
                                 const std::function<double(char16_t)>& avanzoCarattere)
{
    return AdattaLarghezze(dati, {MisureCarattere{misura, avanzoCarattere}}, {}, margine, riserva);
}

namespace {

// What the fitting keeps per font.
struct MisureFatte {
    explicit MisureFatte(const MisureCarattere& m) : misure(m), avanzo(m.avanzoCarattere) {}
    const MisureCarattere& misure;
    AvanziCaratteri avanzo;
    QSet<QString> misurati;   // in the current column
};

}

LarghezzeGriglia AdattaLarghezze(const DatiGriglia& dati, const std::vector<MisureCarattere>& caratteri,
                                 const std::function<size_t(int, int)>& carattere, int margine, int riserva)
{
    LarghezzeGriglia esito;
    esito.colonne.reserve(static_cast<size_t>(dati.colonne()));
    std::vector<MisureFatte> fatte;
    fatte.reserve(caratteri.size());
    for (const MisureCarattere& m : caratteri)
        fatte.emplace_back(m);
    // a measure rounds the text's whole advance half up, so the bound does too
    const auto troppoCorto = [](MisureFatte& f, const QString& t, int w) {
        if (!f.misure.avanzoCarattere)
            return false;
        int64_t somma = 0;
        for (const QChar c : t) {
            int64_t a = f.avanzo.noto(c.unicode());
            // An unknown advance is asked for once; an unbounded one means the text has to be
            // measured.
            if (a < 0 && (a = f.avanzo(c.unicode())) == AvanziCaratteri::SENZA_LIMITE)
                return false;
            somma += a;
        }
        // Adding 32 rounds half up. A sum of 2600 (40.625 px) bounds the text at 41, so with 40 as
        // the widest it is measured; a sum of 2560 gives 40, and the text is skipped.
        return (somma + 32) / 64 <= w;
    };
    for (int c = 0; c < dati.colonne(); ++c) {
        for (MisureFatte& f : fatte)
            f.misurati.clear();
        int w = 0;
        for (int r = 0; r < dati.righe(); ++r) {
            const QString& t = dati.testo(r, c);
            // Empty texts are skipped, since they cannot exceed w, which starts at 0.
            if (t.isEmpty())
                continue;
            // Without a font function every cell uses the first font. misurati is kept per font
            // because the same text can measure differently in another font.
            MisureFatte& f = fatte[carattere ? carattere(r, c) : 0];
            if (troppoCorto(f, t, w) || f.misurati.contains(t))
                continue;
            f.misurati.insert(t);
            w = qMax(w, f.misure.misura(t));
        }
        // Each column gets its widest measure plus margine; riserva is added only once, to the
        // total.
        esito.colonne.push_back(w + margine);
        esito.totale += w + margine;
    }
    esito.totale += riserva;
    return esito;
}
