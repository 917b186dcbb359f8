#pragma once
// The logical content of a result grid: every row (fixed header rows
// included), every cell's text and its optional style. The result windows
// fill it; the grid widget shows it, and the CSV file, the clipboard text, the
// filters and the column widths are all computed from it, without widgets.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

class DatiGriglia {
public:
    // The look of one cell. Colours are 0xRRGGBB with the top byte 0xFF;
    // 0 means the grid's own colour.
    struct Stile {
        uint32_t sfondo = 0;
        uint32_t testo = 0;
        bool grassetto = false;
    };

    // Empties the grid and gives it this shape; every text empty, no style.
    void imposta(int righe, int colonne, int fisse);
    int righe() const { return m_righe; }
    int colonne() const { return m_colonne; }
    // The first `fisse` rows are the fixed rows: always in view, never filtered.
    int fisse() const { return m_fisse; }

    const QString& testo(int riga, int colonna) const { return m_testi[indice(riga, colonna)]; }
    void impostaTesto(int riga, int colonna, const QString& testo) { m_testi[indice(riga, colonna)] = testo; }
    // Splits at tabs into the row from column 0, as one clip assignment does;
    // pieces beyond the last column are dropped.
    void impostaRiga(int riga, const QString& testoTab);

    Stile stile(int riga, int colonna) const;
    void impostaStile(int riga, int colonna, const Stile& stile);
    bool haStili() const { return !m_stili.empty(); }

    static constexpr uint32_t rgb(int r, int g, int b)
    {
        return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    }

private:
    size_t indice(int r, int c) const { return static_cast<size_t>(r) * static_cast<size_t>(m_colonne) + static_cast<size_t>(c); }
    int m_righe = 0;
    int m_colonne = 0;
    int m_fisse = 0;
    std::vector<QString> m_testi;
    std::vector<Stile> m_stili;   // allocated at the first style set
};

// ---------------------------------------------------------------- CSV and clipboard

// Every row from 0 (fixed and hidden ones included), each cell followed by
// ";", lines ended by CR LF, no quoting; Windows-1252.
QByteArray TestoCsv(const DatiGriglia& dati);
// Writes TestoCsv whole through QSaveFile: a failure leaves the old file as
// it was, returns false and says why in errore.
bool ScriviCsvGriglia(const DatiGriglia& dati, const QString& percorso, QString* errore = nullptr);

// The block between two corners (in any order): each row from top to bottom,
// hidden rows included, its cells from left to right joined by tabs, then
// CR LF.
QString TestoAppunti(const DatiGriglia& dati, int riga1, int colonna1, int riga2, int colonna2);

// ---------------------------------------------------------------- filters

// The filter text meaning any value.
inline constexpr QStringView FILTRO_TUTTI = u"*";

// The texts of a column below the fixed rows, in order of first appearance;
// texts that differ only in the case of letters count once (the first met).
QStringList TestiDistinti(const DatiGriglia& dati, int colonna);

// A row passes when every filter that is not "*" equals its cell exactly
// (case and blanks count). filtri holds one text per column; missing entries
// count as "*".
bool RigaPassaFiltri(const DatiGriglia& dati, int riga, const QStringList& filtri);

// The rows shown: the fixed rows, then the passing rows in order.
std::vector<int> RigheVisibili(const DatiGriglia& dati, const QStringList& filtri);

// ---------------------------------------------------------------- widths

struct LarghezzeGriglia {
    std::vector<int> colonne;   // each: widest text + margine
    int totale = 0;             // sum of the columns + riserva
};
// Fits each column to the widest of its texts (every row, fixed ones
// included). Each distinct text of a column is measured once, and not at all
// when its length times larghezzaCarattere (the widest character, 0 = no
// bound) cannot beat the widest text so far.
LarghezzeGriglia AdattaLarghezze(const DatiGriglia& dati, const std::function<int(const QString&)>& misura,
                                 int margine, int riserva, int larghezzaCarattere = 0);
// The same widths, with a bound per character: a text is not measured when
// the sum of its characters' advances (each as the font lays it out alone,
// fractional pixels, at most as fine as 1/64), rounded half up as a measure
// rounds, cannot beat the widest text so far. Each character is asked for
// once. A character whose advance within a text may not be its own (kerned,
// joined or replaced by its neighbours) gives infinity: a text holding one
// is always measured.
LarghezzeGriglia AdattaLarghezze(const DatiGriglia& dati, const std::function<int(const QString&)>& misura,
                                 int margine, int riserva,
                                 const std::function<double(char16_t)>& avanzoCarattere);

// How one font measures: a whole text, and each character's advance as above
// (empty: no bound).
struct MisureCarattere {
    std::function<int(const QString&)> misura;
    std::function<double(char16_t)> avanzoCarattere;
};
// The same widths for a grid whose cells are drawn in several fonts:
// carattere(riga, colonna) gives the index in caratteri of the font the cell
// is drawn in (empty: the first for every cell). A text is measured once per
// font.
LarghezzeGriglia AdattaLarghezze(const DatiGriglia& dati, const std::vector<MisureCarattere>& caratteri,
                                 const std::function<size_t(int, int)>& carattere, int margine, int riserva);
