#include "GlifiLiberi.h"

#include <QHash>
#include <QSet>
#include <QtGlobal>
#include <array>
#include <atomic>
#include <iterator>
#include <utility>

namespace {

constexpr int GLIFI = 65536;

// Offsets may point many times at the same records, so reading a table is
// bounded by its size, not by its offsets: a table read more than this many
// values per byte is not read to the end and leaves no glyph free. A font's
// own tables take less than one.
constexpr qint64 LETTURE_PER_BYTE = 16;
constexpr qint64 LETTURE_MINIME = 4096;

std::atomic<qint64> g_letture{0};

// A set of glyph indexes, one bit each.
class InsiemeGlifi {
public:
    bool contiene(quint32 g) const { return m_parole[g / 64] >> (g % 64) & 1; }
    void aggiungi(quint32 g) { m_parole[g / 64] |= quint64(1) << (g % 64); }
    void aggiungi(quint32 primo, quint32 ultimo)
    {
        for (quint32 p = primo / 64; p <= ultimo / 64; ++p)
            m_parole[p] |= maschera(p, primo, ultimo);
    }
    bool tocca(quint32 primo, quint32 ultimo) const
    {
        for (quint32 p = primo / 64; p <= ultimo / 64; ++p)
            if (m_parole[p] & maschera(p, primo, ultimo))
                return true;
        return false;
    }

private:
    // The bits of word p that lie between primo and ultimo.
    static quint64 maschera(quint32 p, quint32 primo, quint32 ultimo)
    {
        const quint32 da = p == primo / 64 ? primo % 64 : 0;
        const quint32 a = p == ultimo / 64 ? ultimo % 64 : 63;
        return (~quint64(0) >> (63 - a)) & (~quint64(0) << da);
    }
    std::array<quint64, GLIFI / 64> m_parole{};
};

// The lookup types that differ between the two tables.
enum Tipo {
    SOSTITUZIONE_LEGATURA = 4,
    SOSTITUZIONE_CONTESTO = 5,
    SOSTITUZIONE_CATENA = 6,
    SOSTITUZIONE_ESTENSIONE = 7,
    SOSTITUZIONE_INVERSA = 8,
    POSIZIONE_ACCENTO_BASE = 4,
    POSIZIONE_ACCENTO_LEGATURA = 5,
    POSIZIONE_ACCENTO_ACCENTO = 6,
    POSIZIONE_CONTESTO = 7,
    POSIZIONE_CATENA = 8,
    POSIZIONE_ESTENSIONE = 9,
};

// The features the shaper turns on by itself for a horizontal text, in
// either direction.
bool sempreApplicata(quint32 tag)
{
    static const QSet<QByteArray> sempre{"abvm", "blwm", "ccmp", "locl", "mark", "mkmk", "rlig", "rvrn",
                                         "calt", "clig", "curs", "dist", "kern", "liga", "rclt", "ltra",
                                         "ltrm", "rtla", "rtlm", "rand", "trak", "Harf", "HARF", "Buzz",
                                         "BUZZ"};
    const char nome[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
    return sempre.contains(QByteArray(nome, 4));
}

class LetturaRegole {
public:
    LetturaRegole(const InsiemeGlifi& possibili, InsiemeGlifi& regolati)
        : m_possibili(possibili), m_regolati(regolati)
    {
    }

    ~LetturaRegole() { g_letture += m_letture; }

    bool tabella(const QByteArray& t, bool posizione)
    {
        if (t.isEmpty())
            return true;
        inizia(t);
        m_segnate.clear();
        m_legature.clear();
        m_toccano.clear();
        m_regole.clear();
        const quint32 versione = u32(0);
        if (versione != 0x00010000 && versione != 0x00010001)
            return false;
        const qsizetype elenco = u16(8);
        if (elenco == 0)
            return m_ok;
        const int quante = u16(elenco);
        const std::vector<bool> attive = regoleApplicate(quante, versione == 0x00010001 ? u32(10) : 0);
        for (int i = 0; i < quante && m_ok; ++i) {
            const qsizetype regola = elenco + u16(elenco + 2 + 2 * i);
            if (!attive[static_cast<size_t>(i)] || m_regole.contains(regola))
                continue;
            m_regole.insert(regola);
            const int tipo = u16(regola);
            const int parti = u16(regola + 4);
            for (int k = 0; k < parti && m_ok; ++k)
                m_ok = sottotabella(regola + u16(regola + 6 + 2 * k), posizione, tipo, true);
        }
        return m_ok;
    }

    // The old kerning table, which the shaper applies when the GPOS table
    // has no kerning of its own: pairs of glyphs, each acting from its left
    // glyph. Only the Windows version with pair lists is known here.
    bool crenatura(const QByteArray& t)
    {
        if (t.isEmpty())
            return true;
        inizia(t);
        if (u16(0) != 0)
            return false;
        const int quante = u16(2);
        qsizetype pos = 4;
        for (int i = 0; i < quante && m_ok; ++i) {
            const quint32 lunghezza = u16(pos + 2);
            const quint32 formato = u16(pos + 4) >> 8;
            if (formato != 0)
                return false;
            const int coppie = u16(pos + 6);
            for (int k = 0; k < coppie && m_ok; ++k)
                m_regolati.aggiungi(u16(pos + 14 + 6 * k));
            // a pair list past 64 KiB overflows its length field
            pos += qMax<qsizetype>(lunghezza, 14 + 6 * qsizetype(coppie));
        }
        return m_ok;
    }

private:
    void inizia(const QByteArray& t)
    {
        m_t = &t;
        m_limite = m_letture + LETTURE_MINIME + LETTURE_PER_BYTE * t.size();
    }
    // Work that reads no value, counted as values read.
    void spendi(qint64 quanto)
    {
        m_letture += quanto;
        if (m_letture > m_limite)
            m_ok = false;
    }
    quint32 u16(qsizetype pos)
    {
        if (++m_letture > m_limite || pos < 0 || pos + 2 > m_t->size()) {
            m_ok = false;
            return 0;
        }
        return quint32(uchar(m_t->at(pos))) << 8 | uchar(m_t->at(pos + 1));
    }
    quint32 u32(qsizetype pos) { return u16(pos) << 16 | u16(pos + 2); }

    // The lookups the shaper applies to any text: those of the features it
    // turns on by itself, in every script and language of the font, and of
    // the features a script or language requires. Any other lookup is
    // reached only through a feature the text asks for, or from a contextual
    // lookup that must first match where a rule starts.
    std::vector<bool> regoleApplicate(int quante, quint32 variazioni)
    {
        std::vector<bool> attive(static_cast<size_t>(quante));
        QSet<int> obbligatorie;
        if (const qsizetype scritture = u16(4)) {
            const int n = u16(scritture);
            for (int i = 0; i < n && m_ok; ++i) {
                const qsizetype s = scritture + u16(scritture + 2 + 6 * i + 4);
                std::vector<qsizetype> lingue;
                if (const quint32 predefinita = u16(s))
                    lingue.push_back(s + predefinita);
                const int m = u16(s + 2);
                for (int k = 0; k < m && m_ok; ++k)
                    lingue.push_back(s + u16(s + 4 + 6 * k + 4));
                for (qsizetype l : lingue)
                    if (const quint32 f = u16(l + 2); f != 0xFFFF)
                        obbligatorie.insert(static_cast<int>(f));
            }
        }
        const auto accendi = [&](qsizetype caratteristica) {
            const int n = u16(caratteristica + 2);
            for (int k = 0; k < n && m_ok; ++k)
                if (const quint32 r = u16(caratteristica + 4 + 2 * k); r < quint32(quante))
                    attive[r] = true;
        };
        const qsizetype elenco = u16(6);
        const int n = elenco != 0 ? static_cast<int>(u16(elenco)) : 0;
        std::vector<bool> applicate(static_cast<size_t>(n));
        for (int i = 0; i < n && m_ok; ++i) {
            applicate[static_cast<size_t>(i)] = obbligatorie.contains(i) || sempreApplicata(u32(elenco + 2 + 6 * i));
            if (applicate[static_cast<size_t>(i)])
                accendi(elenco + u16(elenco + 2 + 6 * i + 4));
        }
        // A variable font may swap a feature's lookups for others.
        if (variazioni != 0) {
            const quint32 record = u32(variazioni + 4);
            for (quint32 i = 0; i < record && m_ok; ++i) {
                const quint32 sostituzioni = u32(variazioni + 8 + 8 * qsizetype(i) + 4);
                if (sostituzioni == 0)
                    continue;
                const qsizetype ts = variazioni + sostituzioni;
                const int m = u16(ts + 4);
                for (int k = 0; k < m && m_ok; ++k) {
                    const quint32 f = u16(ts + 6 + 6 * k);
                    if (f < quint32(n) && applicate[f])
                        accendi(ts + u32(ts + 6 + 6 * k + 2));
                }
            }
        }
        return attive;
    }

    // Calls fai(first, last, index of first) for each run of glyphs of the
    // coverage table at pos.
    template<class F>
    bool copertura(qsizetype pos, F fai)
    {
        const quint32 formato = u16(pos);
        const int quanti = u16(pos + 2);
        if (formato == 1) {
            for (int i = 0; i < quanti && m_ok; ++i) {
                const quint32 g = u16(pos + 4 + 2 * i);
                fai(g, g, quint32(i));
            }
        } else if (formato == 2) {
            for (int i = 0; i < quanti && m_ok; ++i) {
                const quint32 primo = u16(pos + 4 + 6 * i), ultimo = u16(pos + 6 + 6 * i);
                if (primo > ultimo)
                    return false;
                spendi((ultimo - primo) / 64);
                fai(primo, ultimo, u16(pos + 8 + 6 * i));
            }
        } else {
            return false;
        }
        return m_ok;
    }

    // The glyphs a subtable starts at.
    bool segna(qsizetype pos)
    {
        if (m_segnate.contains(pos))
            return m_ok;
        m_segnate.insert(pos);
        return copertura(pos, [this](quint32 primo, quint32 ultimo, quint32) { m_regolati.aggiungi(primo, ultimo); });
    }

    // Whether a coverage holds a glyph a text may hold.
    bool tocca(qsizetype pos)
    {
        const auto i = m_toccano.constFind(pos);
        if (i != m_toccano.constEnd())
            return *i;
        bool si = false;
        const bool letta = copertura(pos, [&](quint32 primo, quint32 ultimo, quint32) {
            si = si || m_possibili.tocca(primo, ultimo);
        });
        m_ok = m_ok && letta;
        m_toccano.insert(pos, si);
        return si;
    }

    // A ligature starts at its first glyph and forms only where all its
    // other components follow: a glyph starts none whose components a text
    // cannot hold (the marks that compose with a letter, say).
    bool legature(qsizetype pos)
    {
        if (m_legature.contains(pos))
            return m_ok;
        m_legature.insert(pos);
        const qsizetype insiemi = pos + 6;
        const int quanti = u16(pos + 4);
        return copertura(pos + u16(pos + 2), [&](quint32 primo, quint32 ultimo, quint32 indice) {
            for (quint32 g = primo; g <= ultimo && m_ok; ++g, ++indice) {
                if (indice >= quint32(quanti)) {
                    m_ok = false;
                    return;
                }
                const qsizetype insieme = pos + u16(insiemi + 2 * indice);
                const int n = u16(insieme);
                bool forma = false;
                for (int k = 0; k < n && !forma && m_ok; ++k) {
                    const qsizetype legatura = insieme + u16(insieme + 2 + 2 * k);
                    const int componenti = u16(legatura + 2);
                    forma = true;
                    for (int c = 1; c < componenti && forma && m_ok; ++c)
                        forma = m_possibili.contiene(u16(legatura + 4 + 2 * (c - 1)));
                }
                if (forma)
                    m_regolati.aggiungi(g);
            }
        });
    }

    // A rule of a contextual subtable given by a coverage for each glyph of
    // its sequence can match only where every one of them holds a glyph of
    // the text: it starts at its first input glyph.
    bool sequenza(qsizetype pos, const std::vector<qsizetype>& coperture, int primoIngresso)
    {
        if (primoIngresso >= static_cast<int>(coperture.size()))
            return m_ok;
        for (qsizetype c : coperture)
            if (!tocca(pos + c) || !m_ok)
                return m_ok;
        return segna(pos + coperture[static_cast<size_t>(primoIngresso)]);
    }

    // The offsets of a list of coverage offsets preceded by its count at pos,
    // appended to coperture; returns the position after the list.
    qsizetype elencoCoperture(qsizetype pos, std::vector<qsizetype>& coperture)
    {
        const int n = u16(pos);
        for (int i = 0; i < n && m_ok; ++i)
            coperture.push_back(u16(pos + 2 + 2 * i));
        return pos + 2 + 2 * qsizetype(n);
    }

    bool sottotabella(qsizetype pos, bool posizione, int tipo, bool estendibile)
    {
        const quint32 formato = u16(pos);
        if (!m_ok)
            return false;
        const int estensione = posizione ? POSIZIONE_ESTENSIONE : SOSTITUZIONE_ESTENSIONE;
        if (tipo == estensione) {
            const int vero = u16(pos + 2);
            const quint32 scarto = u32(pos + 4);
            if (!estendibile || formato != 1 || vero == estensione || !m_ok)
                return false;
            return sottotabella(pos + scarto, posizione, vero, false);
        }
        const bool contesto = tipo == (posizione ? POSIZIONE_CONTESTO : SOSTITUZIONE_CONTESTO);
        const bool catena = tipo == (posizione ? POSIZIONE_CATENA : SOSTITUZIONE_CATENA);
        std::vector<qsizetype> coperture;
        if (contesto || catena) {
            if (formato == 1 || formato == 2)
                return segna(pos + u16(pos + 2));
            if (formato != 3)
                return false;
            if (contesto) {
                const int n = u16(pos + 2);
                for (int i = 0; i < n && m_ok; ++i)
                    coperture.push_back(u16(pos + 6 + 2 * i));
                return sequenza(pos, coperture, 0);
            }
            qsizetype dopo = elencoCoperture(pos + 2, coperture);
            const int indietro = static_cast<int>(coperture.size());
            dopo = elencoCoperture(dopo, coperture);
            if (static_cast<int>(coperture.size()) == indietro)
                return m_ok;
            elencoCoperture(dopo, coperture);
            return sequenza(pos, coperture, indietro);
        }
        if (!posizione && tipo == SOSTITUZIONE_INVERSA) {
            if (formato != 1)
                return false;
            coperture.push_back(u16(pos + 2));
            elencoCoperture(elencoCoperture(pos + 4, coperture), coperture);
            return sequenza(pos, coperture, 0);
        }
        if (!posizione && tipo == SOSTITUZIONE_LEGATURA) {
            if (formato != 1)
                return false;
            return legature(pos);
        }
        int formati = 0;   // the formats a type has: 1, or 1 and 2
        if (posizione) {
            if (tipo == 1 || tipo == 2)
                formati = 2;
            else if (tipo == 3 || tipo == POSIZIONE_ACCENTO_BASE || tipo == POSIZIONE_ACCENTO_LEGATURA
                     || tipo == POSIZIONE_ACCENTO_ACCENTO)
                formati = 1;
        } else {
            if (tipo == 1)
                formati = 2;
            else if (tipo == 2 || tipo == 3)
                formati = 1;
        }
        if (formato < 1 || formato > quint32(formati))
            return false;
        // a mark attachment starts at the mark
        return segna(pos + u16(pos + 2));
    }

    const InsiemeGlifi& m_possibili;
    InsiemeGlifi& m_regolati;   // the glyphs a rule starts at
    const QByteArray* m_t = nullptr;
    qint64 m_letture = 0;
    qint64 m_limite = 0;
    // lookups and coverages already read: a table may share them
    QSet<qsizetype> m_regole;
    QSet<qsizetype> m_segnate;
    QSet<qsizetype> m_legature;
    QHash<qsizetype, bool> m_toccano;
    bool m_ok = true;
};

}

std::vector<bool> GlifiLiberi(const std::function<QByteArray(const char*)>& tabella,
                              const std::vector<bool>& possibili)
{
    std::vector<bool> liberi(GLIFI);
    // Apple's layout tables are not read here.
    for (const char* aat : {"morx", "mort", "kerx", "trak"})
        if (!tabella(aat).isEmpty())
            return liberi;
    InsiemeGlifi possibiliGlifi, regolati;
    for (size_t g = 0; g < possibili.size() && g < size_t(GLIFI); ++g)
        if (possibili[g])
            possibiliGlifi.aggiungi(static_cast<quint32>(g));
    LetturaRegole lettura(possibiliGlifi, regolati);
    if (!lettura.tabella(tabella("GSUB"), false) || !lettura.tabella(tabella("GPOS"), true)
        || !lettura.crenatura(tabella("kern")))
        return liberi;
    for (quint32 g = 0; g < quint32(GLIFI); ++g)
        liberi[g] = possibiliGlifi.contiene(g) && !regolati.contiene(g);
    return liberi;
}

qint64 ValoriLettiDalleTabelle()
{
    return g_letture;
}

std::vector<bool> CaratteriLiberi(const std::function<QByteArray(const char*)>& tabella,
                                  const std::function<QList<quint32>(const QString&)>& glifi)
{
    // The ideographs, the Yi and Hangul syllables, the surrogates and the
    // private use area, three quarters of the code units, hold none of them.
    const std::pair<char32_t, char32_t> altrove[] = {
        {0x3400, 0x4DBF}, {0x4E00, 0xA4CF}, {0xAC00, 0xFAFF}, {0x10000, 0x10000}};
    QString semplici;
    const auto* salto = std::begin(altrove);
    for (char32_t c = 0x20; c < 0x10000; ++c) {
        if (c == salto->first) {
            c = salto++->second;
            continue;
        }
        const QChar q(static_cast<char16_t>(c));
        const QChar::Category k = q.category();
        const QChar::Direction d = q.direction();
        if (q.isPrint() && !q.isMark() && k != QChar::Other_Format && k != QChar::Separator_Line
            && k != QChar::Separator_Paragraph && c != 0x2044 && c != 0x2215 && c != 0xFFFC
            && (q.script() == QChar::Script_Common || q.script() == QChar::Script_Latin)
            && (d == QChar::DirL || d == QChar::DirEN || d == QChar::DirES || d == QChar::DirET || d == QChar::DirCS
                || d == QChar::DirWS || d == QChar::DirON))
            semplici += q;
    }
    const QList<quint32> g = glifi(semplici);
    std::vector<bool> liberi(0x10000);
    if (g.size() != semplici.size())
        return liberi;
    std::vector<bool> possibili(GLIFI);
    for (quint32 x : g)
        if (x != 0 && x < GLIFI)
            possibili[x] = true;
    const std::vector<bool> glifiLiberi = GlifiLiberi(tabella, possibili);
    for (qsizetype i = 0; i < semplici.size(); ++i) {
        const quint32 x = g[i];
        liberi[semplici[i].unicode()] = x != 0 && x < GLIFI && glifiLiberi[x];
    }
    return liberi;
}
