/*
 * Saves and loads the system file: a header, the columns packed at L bytes each, then an optional
 * block of tagged condition records. Saving builds the header and block in byte arrays with
 * Scrittore and streams the columns from Colonne through ScritturaAtomica. Loading reads the whole
 * file into one buffer and parses it with Lettore into a SistemaLetto staging copy, checking each
 * field as it goes. Only when the check ends with Esito::Valido does applica overwrite the globals
 * and refresh the main window. BattitoFile is ticked inside every long loop on both paths.
 */
#include "FileSistema.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <vector>

#include "Ansi.h"
#include "Applicazione.h"
#include "BattitoFile.h"
#include "Corpo.h"
#include "Impostazioni.h"
#include "LetturaLimitata.h"
#include "MultiLanguage.h"
#include "ScritturaAtomica.h"
#include "Utilita.h"

namespace {

// The version digit is the tag's last character, which leggiSistema reads at index LUNGHEZZA_TAG -
// 1.
constexpr int LUNGHEZZA_TAG = 11;
// A power of two, so that (i & (COLONNE_PER_BATTITO - 1)) == 0 holds at columns 0, 65536, 131072
// and so on.
constexpr int COLONNE_PER_BATTITO = 1 << 16;
// Read size per call in leggiTutto: 8 MiB.
constexpr qint64 BLOCCO_LETTURA = 8 << 20;
// A full table with the longest description and full lists stays well below
// this; anything larger is not one of our files.
constexpr qint64 DIMENSIONE_MASSIMA = 160LL << 20;
// Keeps the description length within the int16 that codificaTestata writes before it.
constexpr int MAX_DESCRIZIONE = 32767;
// Bytes of one filter record after its id: 90 number marks + 4 for presenze + 2 for the flag = 96.
constexpr int DIM_FILTRO = 96;
// Bytes of one distance record after its id: 1 + 25 positions + 1 + 89×2 + 1 + 89×2 + 2 for the
// flag = 386.
constexpr int DIM_DISTANZA = 386;
// Error number shown for a failed write: the I/O error of the old runtime.
constexpr int ERRORE_SCRITTURA = 75;
// Error number shown when memory runs out, as the checks show it.
constexpr int ERRORE_MEMORIA = 7;

// ---------------------------------------------------------------- writing

class Scrittore {
public:
    // Appends to a byte array it only borrows, so that array must outlive the writer.
    explicit Scrittore(QByteArray& b) : m_b(b) {}
    void u8(uint8_t v) { m_b.append(static_cast<char>(v)); }
    void i16(int16_t v)
    {
        char c[2];
        qToLittleEndian(v, c);
        m_b.append(c, 2);
    }
    void i32(int32_t v)
    {
        char c[4];
        qToLittleEndian(v, c);
        m_b.append(c, 4);
    }
    // A flag is stored as a 16-bit VERO or FALSO, so any non-zero value is written as VERO.
    void flag(Flag f) { i16(f != 0 ? VERO : FALSO); }
    void byte(const uint8_t* p, int n) { m_b.append(reinterpret_cast<const char*>(p), n); }

private:
    QByteArray& m_b;
};

// Numbers 1..90 are written and index 0 is skipped, giving the 96 bytes after the id that
// leggiFiltro checks with DIM_FILTRO.
void scriviFiltro(Scrittore& w, int32_t id, const ColonnaFiltro& c)
{
    w.i32(id);
    w.byte(&c.numeri[1], 90);
    w.i32(c.presenze);
    w.flag(c.attivo);
}

// The lists are 1-based and only active entries are written, so a reloaded list is compact and
// numbered again from 1.
void scriviLista(Scrittore& w, int32_t id, const ListaFiltri& lista, int n)
{
    for (int i = 1; i <= n; ++i)
        if (lista[i].attivo != 0)
            scriviFiltro(w, id, lista[i]);
}

// With none of these conditions set, the file ends right after the columns, which leggiBlocco
// accepts as a file with no block.
bool bloccoNecessario()
{
    return nColonneFiltroAND > 0 || nColonneFiltroOR > 0 || nColonneFiltroXOR > 0 || nFiltriDistanza != 0
           || condConsecutivi.attivo != 0 || condDistanzaMinima.attivo != 0;
}

// The minimum distance record is 1 + 2 bytes and the consecutive record 4 + 2, the sizes
// leggiBlocco checks with ha(3) and ha(6).
void scriviBlocco(Scrittore& w)
{
    w.i32(MARCATORE_BLOCCO);
    if (condDistanzaMinima.attivo != 0) {
        w.i32(ID_DISTANZA_MINIMA);
        w.u8(condDistanzaMinima.distanza);
        w.flag(condDistanzaMinima.attivo);
    }
    scriviLista(w, ID_FILTRO_AND, colonneFiltroAND, nColonneFiltroAND);
    scriviLista(w, ID_FILTRO_OR, colonneFiltroOR, nColonneFiltroOR);
    scriviLista(w, ID_FILTRO_XOR, colonneFiltroXOR, nColonneFiltroXOR);
    if (condConsecutivi.attivo != 0) {
        w.i32(ID_CONSECUTIVI);
        w.i32(condConsecutivi.presenze);
        w.flag(condConsecutivi.attivo);
    }
    // The j <= 25 bound matches the 25 records that leggiDistanza accepts.
    for (int j = 1; j <= nFiltriDistanza && j <= 25; ++j) {
        const FiltroDistanza& f = filtriDistanza[j];
        if (f.attivo == 0)
            continue;
        w.i32(ID_FILTRO_DISTANZA);
        w.u8(f.nPosizioni);
        w.byte(&f.posizioni[1], 25);
        w.u8(f.nDistMin);
        for (int d = 1; d <= 89; ++d)
            w.flag(f.distMin[d]);
        w.u8(f.nDistMax);
        for (int d = 1; d <= 89; ++d)
            w.flag(f.distMax[d]);
        w.flag(f.attivo);
    }
    w.i32(ID_FINE_BLOCCO);
    w.i32(ID_FINE_FILE);
}

// The header up to the columns.
QByteArray codificaTestata()
{
    // Fixed header bytes: 11 tag + 2 + 1 + 4 + 2 + 90 + 3 flags × 2 + 26 flags × 2 + 4 + 90 + 1 +
    // 2 + 1 = 266, hence the reserve below.
    const QByteArray descrizione = InAnsi(Sistema.DescrizioneSistema).left(MAX_DESCRIZIONE);
    QByteArray dati;
    dati.reserve(266 + descrizione.size());
    Scrittore w(dati);
    dati.append(TAG_SISTEMA_V5, LUNGHEZZA_TAG);
    w.i16(LunghezzaColonna);
    w.u8(Sistema.nNumeriPronostico);
    w.i32(Sistema.NumeroColonne);
    w.i16(static_cast<int16_t>(descrizione.size()));
    dati.append(descrizione);
    w.byte(Sistema.pronostico.data(), 90);
    w.flag(Condizioni.PariAttivo);
    w.flag(Condizioni.SommaAttivo);
    w.flag(Condizioni.FisseAttive);
    // Written for as many entries as the array has; the reader of this tag reads 26 of them back.
    for (Flag f : Condizioni.PariAmmessi)
        w.flag(f);
    w.i16(Condizioni.SommaMinMax[0]);
    w.i16(Condizioni.SommaMinMax[1]);
    w.byte(&Condizioni.Fisse[1], 90);
    w.u8(Condizioni.nFisse);
    w.flag(Condizioni.RidottoAttivo);
    w.u8(Condizioni.GaranziaN);
    return dati;
}

// Returns false when opening or concludi fails. Rows in Colonne are MAX_LUNGHEZZA bytes apart, but
// only the first L bytes of each are written, straight into the space that file.spazio hands out.
bool scriviSistema(ScritturaAtomica& file, BattitoFile& battito)
{
    if (!file.apri())
        return false;
    file.aggiungi(codificaTestata());
    const int L = LunghezzaColonna;
    const int C = Sistema.NumeroColonne;
    const uint8_t* src = Colonne.dati();
    for (int i = 0; i < C; ++i) {
        std::memcpy(file.spazio(L), src + qsizetype(i) * MAX_LUNGHEZZA, L);
        file.scritti(L);
        if ((i & (COLONNE_PER_BATTITO - 1)) == 0)
            battito.batti(i, C);
    }
    if (bloccoNecessario()) {
        QByteArray blocco;
        Scrittore w(blocco);
        scriviBlocco(w);
        file.aggiungi(blocco);
    }
    return file.concludi();
}

// ---------------------------------------------------------------- reading

// Reads little-endian values; past the end it yields 0 and remembers it.
class Lettore {
public:
    // Points into the array without copying it, so that array must stay alive and unchanged while
    // the reader is used.
    explicit Lettore(const QByteArray& b)
        : m_p(reinterpret_cast<const uint8_t*>(b.constData())), m_n(b.size()) {}
    bool corto() const { return m_corto; }
    qsizetype posizione() const { return m_pos; }
    qsizetype resto() const { return m_n - m_pos; }
    bool ha(qsizetype n) const { return resto() >= n; }
    void salta(qsizetype n) { prendi(n); }
    // A short read moves the position to the end, so every later read also fails and yields 0.
    // Callers can then check corto() once after a group of reads.
    const uint8_t* prendi(qsizetype n)
    {
        if (!ha(n)) {
            m_corto = true;
            m_pos = m_n;
            return nullptr;
        }
        const uint8_t* p = m_p + m_pos;
        m_pos += n;
        return p;
    }
    uint8_t u8()
    {
        const uint8_t* p = prendi(1);
        return p ? *p : 0;
    }
    int16_t i16()
    {
        const uint8_t* p = prendi(2);
        return p ? qFromLittleEndian<int16_t>(p) : 0;
    }
    int32_t i32()
    {
        const uint8_t* p = prendi(4);
        return p ? qFromLittleEndian<int32_t>(p) : 0;
    }
    Flag flag() { return comeFlag(i16() != 0); }
    void byte(uint8_t* dst, int n)
    {
        const uint8_t* p = prendi(n);
        if (p)
            std::memcpy(dst, p, n);
    }

private:
    const uint8_t* m_p;
    qsizetype m_n;
    qsizetype m_pos = 0;
    bool m_corto = false;
};

// The staging copy: a whole file, checked, before it replaces anything. The
// columns stay in the file's buffer, from inizioColonne.
struct SistemaLetto {
    // Kept when the version is below 3, because those files store no column length.
    int16_t lunghezza = 10;
    TestataSistema testata;
    CondizioniSistema condizioni;
    qsizetype inizioColonne = 0;
    // Holds the first four bytes after the columns even when they are not MARCATORE_BLOCCO;
    // applica copies it into MarcatoreCondizioni either way.
    int32_t marcatore = 0;
    // The index order AND, OR, XOR is also the order of the global lists in applica.
    std::vector<ColonnaFiltro> filtri[3];   // AND, OR, XOR
    std::vector<FiltroDistanza> distanze;
    CondizioneConsecutivi consecutivi;
    CondizioneDistanzaMinima distanzaMinima;
    // Set together with id on the first unknown record id; ApriFile shows that id after loading.
    bool idSconosciuto = false;
    int32_t id = 0;
};

enum class Esito { Valido, Incompatibile, Danneggiato };

// danno stores the detail, sets Danneggiato and returns it, so a reader can end with return
// v.danno(...).
struct Verifica {
    Esito esito = Esito::Valido;
    QString dettaglio;
    Esito danno(const QString& d)
    {
        dettaglio = d;
        return esito = Esito::Danneggiato;
    }
};

// A record cut by the end of the file ends the block (Esito::Valido with
// `fine`): the records before it stay.
Esito leggiFiltro(Lettore& r, std::vector<ColonnaFiltro>& lista, const char* nome, Verifica& v, bool& fine)
{
    // The size test comes before any read, so a cut record leaves nothing half-filled in the list.
    if (!r.ha(DIM_FILTRO))
        return fine = true, Esito::Valido;
    // Too many records counts as damage, unlike a record cut short by the end of the file.
    if (lista.size() >= static_cast<size_t>(MAX_FILTRI))
        return v.danno(QStringLiteral("più di %1 colonne filtro %2").arg(MAX_FILTRI).arg(QLatin1String(nome)));
    ColonnaFiltro c;
    r.byte(&c.numeri[1], 90);
    // any non-zero byte is a mark: the engine and the editor then read it alike
    for (int n = 1; n <= 90; ++n)
        c.numeri[n] = c.numeri[n] != 0 ? 1 : 0;
    c.presenze = r.i32();
    c.attivo = r.flag();
    lista.push_back(c);
    return Esito::Valido;
}

// Same pattern as leggiFiltro: the whole record must be present first, then at most 25 records are
// kept.
Esito leggiDistanza(Lettore& r, SistemaLetto& s, Verifica& v, bool& fine)
{
    if (!r.ha(DIM_DISTANZA))
        return fine = true, Esito::Valido;
    if (s.distanze.size() >= 25)
        return v.danno(QStringLiteral("più di 25 condizioni sulle distanze"));
    FiltroDistanza f;
    f.nPosizioni = r.u8();
    r.byte(&f.posizioni[1], 25);
    f.nDistMin = r.u8();
    for (int d = 1; d <= 89; ++d)
        f.distMin[d] = r.flag();
    f.nDistMax = r.u8();
    for (int d = 1; d <= 89; ++d)
        f.distMax[d] = r.flag();
    f.attivo = r.flag();
    // the gap counts only say whether a side is tested: any value is read as
    // the writer wrote it; the position count indexes the positions
    if (f.nPosizioni > 25)
        return v.danno(QStringLiteral("condizione sulle distanze con conteggi non validi"));
    // Only the first nPosizioni positions are checked, and each must be in 1..24.
    for (int j = 1; j <= f.nPosizioni; ++j)
        if (f.posizioni[j] < 1 || f.posizioni[j] > 24)
            return v.danno(QStringLiteral("posizione %1 non valida in una condizione sulle distanze").arg(int(f.posizioni[j])));
    s.distanze.push_back(f);
    return Esito::Valido;
}

// After the columns: bytes that do not begin with the marker are no block,
// and a block that meets the end of the file ends there.
Esito leggiBlocco(Lettore& r, SistemaLetto& s, Verifica& v)
{
    // Fewer than 4 bytes after the columns means there is no block, and the file is still valid.
    if (!r.ha(4))
        return Esito::Valido;
    // If these four bytes are not the marker, they and anything after them are ignored.
    s.marcatore = r.i32();
    if (s.marcatore != MARCATORE_BLOCCO)
        return Esito::Valido;
    // The loop ends through a return or when a reader sets fine on a record cut by the end of the
    // file.
    for (bool fine = false; !fine;) {
        if (!r.ha(4))
            return Esito::Valido;
        const int32_t id = r.i32();
        Esito e = Esito::Valido;
        switch (id) {
        case ID_FINE_BLOCCO:
        case ID_FINE_FILE:
            return Esito::Valido;
        case ID_DISTANZA_MINIMA:
            // A cut record ends the block; the records read before it are kept.
            if (!r.ha(3))
                return Esito::Valido;
            s.distanzaMinima.distanza = r.u8();
            s.distanzaMinima.attivo = r.flag();
            break;
        case ID_FILTRO_AND:
            e = leggiFiltro(r, s.filtri[0], "AND", v, fine);
            break;
        case ID_FILTRO_OR:
            e = leggiFiltro(r, s.filtri[1], "OR", v, fine);
            break;
        case ID_FILTRO_XOR:
            e = leggiFiltro(r, s.filtri[2], "XOR", v, fine);
            break;
        case ID_CONSECUTIVI:
            if (!r.ha(6))
                return Esito::Valido;
            s.consecutivi.presenze = r.i32();
            s.consecutivi.attivo = r.flag();
            break;
        case ID_FILTRO_DISTANZA:
            e = leggiDistanza(r, s, v, fine);
            break;
        default:
            // what follows has an unknown size: keep what was read and stop
            s.idSconosciuto = true;
            s.id = id;
            return Esito::Valido;
        }
        if (e != Esito::Valido)
            return e;
    }
    return Esito::Valido;
}

// Checks run in order: tag, header fields, forecast numbers, column bytes, then the block. A
// failure fills v and returns its Esito, and nothing global is touched here.
Esito leggiSistema(const QByteArray& dati, SistemaLetto& s, Verifica& v, BattitoFile& battito)
{
    if (dati.size() < LUNGHEZZA_TAG)
        return v.danno(QStringLiteral("file troppo corto"));
    const QByteArray tag = dati.left(LUNGHEZZA_TAG);
    int versione = 0;
    // A tag whose last character is '4' gives version 4; a tag matching none of the list leaves 0.
    for (const char* t : {TAG_SISTEMA_V2, TAG_SISTEMA_V3, TAG_SISTEMA_V4, TAG_SISTEMA_V5})
        if (tag == t)
            versione = t[LUNGHEZZA_TAG - 1] - '0';
    if (versione == 0) {
        // An unmatched tag that has the common prefix and compares greater than the V5 tag, byte
        // by byte, is reported as coming from a newer program, not as unknown.
        const bool recente = tag.startsWith("10eqf") && tag > QByteArray(TAG_SISTEMA_V5);
        v.dettaglio = recente ? QStringLiteral("versione più recente del programma")
                              : QStringLiteral("formato sconosciuto");
        return v.esito = Esito::Incompatibile;
    }

    Lettore r(dati);
    r.salta(LUNGHEZZA_TAG);
    // Versions before 3 have no length field, so the reader does not advance here.
    s.lunghezza = versione >= 3 ? r.i16() : 10;
    TestataSistema& t = s.testata;
    t.nNumeriPronostico = r.u8();
    t.NumeroColonne = r.i32();
    const int16_t nDescrizione = r.i16();
    // One check covers all four reads, because a short read fails every read after it.
    if (r.corto())
        return v.danno(QStringLiteral("intestazione troncata"));
    if (s.lunghezza < 1 || s.lunghezza > MAX_LUNGHEZZA)
        return v.danno(QStringLiteral("lunghezza delle colonne %1 fuori da 1..25").arg(s.lunghezza));
    if (t.nNumeriPronostico > 90)
        return v.danno(QStringLiteral("%1 numeri nel pronostico (al massimo 90)").arg(int(t.nNumeriPronostico)));
    if (t.NumeroColonne < 0 || t.NumeroColonne > MAX_COLONNE)
        return v.danno(QStringLiteral("numero di colonne %1 fuori da 0..%2").arg(t.NumeroColonne).arg(MAX_COLONNE));
    // A negative length is rejected before it reaches prendi.
    if (nDescrizione < 0)
        return v.danno(QStringLiteral("lunghezza della descrizione non valida"));
    // A description cut by the end of the file fails prendi here and is reported by the corto()
    // check below.
    if (const uint8_t* p = r.prendi(nDescrizione))
        t.DescrizioneSistema = DaAnsi(QByteArray(reinterpret_cast<const char*>(p), nDescrizione));
    r.byte(t.pronostico.data(), 90);

    CondizioniSistema& c = s.condizioni;
    c.PariAttivo = r.flag();
    c.SommaAttivo = r.flag();
    c.FisseAttive = r.flag();
    // Versions up to 3 store 11 even-count flags and later ones 26; entries not read keep the
    // defaults of CondizioniSistema.
    const int nPari = versione <= 3 ? 11 : 26;
    for (int e = 0; e < nPari; ++e)
        c.PariAmmessi[e] = r.flag();
    c.SommaMinMax[0] = r.i16();
    c.SommaMinMax[1] = r.i16();
    r.byte(&c.Fisse[1], 90);
    c.nFisse = r.u8();
    c.RidottoAttivo = r.flag();
    c.GaranziaN = r.u8();
    if (r.corto())
        return v.danno(QStringLiteral("intestazione troncata"));

    // Only the first nNumeriPronostico entries are checked: each must be in 1..90 and appear once.
    std::array<bool, 91> visto{};
    for (int j = 0; j < t.nNumeriPronostico; ++j) {
        const uint8_t n = t.pronostico[j];
        if (n < 1 || n > 90)
            return v.danno(QStringLiteral("numero %1 non valido nel pronostico").arg(int(n)));
        if (visto[n])
            return v.danno(QStringLiteral("numero %1 ripetuto nel pronostico").arg(int(n)));
        visto[n] = true;
    }

    const int L = s.lunghezza;
    const int C = t.NumeroColonne;
    s.inizioColonne = r.posizione();
    // The detail gives the whole columns present: with L = 6 and 20 bytes left, it reports 3.
    if (!r.ha(qsizetype(C) * L))
        return v.danno(QStringLiteral("%1 colonne complete invece di %2").arg(r.resto() / L).arg(C));
    const uint8_t* col = r.prendi(qsizetype(C) * L);
    // Works in chunks of COLONNE_PER_BATTITO columns, so the window is ticked between chunks.
    for (int i = 0; i < C; i += COLONNE_PER_BATTITO) {
        const int fine = std::min(C, i + COLONNE_PER_BATTITO);
        const uint8_t* p = col + qsizetype(i) * L;
        const qsizetype n = qsizetype(fine - i) * L;
        // branch-free over the chunk; look for the culprit only when one is there
        unsigned fuori = 0;
        // As uint8_t, p[k] - 1 turns 0 into 255, so one comparison rejects both 0 and 91..255,
        // while 1..90 map to 0..89.
        for (qsizetype k = 0; k < n; ++k)
            fuori |= static_cast<unsigned>(static_cast<uint8_t>(p[k] - 1) >= 90);
        if (fuori) {
            // The loop has no bound because fuori proves a bad byte exists in this chunk. The
            // column is 1-based: with L = 6, k = 13 in the first chunk gives column 3.
            for (qsizetype k = 0;; ++k)
                if (static_cast<uint8_t>(p[k] - 1) >= 90)
                    return v.danno(QStringLiteral("numero %1 non valido nella colonna %2")
                                       .arg(int(p[k]))
                                       .arg(i + 1 + k / L));
        }
        battito.batti(i, C);
    }

    return leggiBlocco(r, s, v);
}

// dati must be the same buffer leggiSistema checked, since inizioColonne is an offset into it.
// Packed rows of L bytes are spread to MAX_LUNGHEZZA-byte rows in Colonne.
void applica(const QString& percorso, const QByteArray& dati, const SistemaLetto& s, BattitoFile& battito)
{
    NomeFile = percorso;
    LunghezzaColonna = s.lunghezza;
    AzzeraSistema(false);
    FileDelSistema = percorso;

    const int L = s.lunghezza;
    const int C = s.testata.NumeroColonne;
    const uint8_t* src = reinterpret_cast<const uint8_t*>(dati.constData()) + s.inizioColonne;
    uint8_t* dst = Colonne.dati();
    for (int i = 0; i < C; ++i) {
        std::memcpy(dst + qsizetype(i) * MAX_LUNGHEZZA, src + qsizetype(i) * L, L);
        if ((i & (COLONNE_PER_BATTITO - 1)) == 0)
            battito.batti(i, C);
    }
    Colonne.segnaScritte(C);
    Sistema.NumeroColonne = C;
    Sistema.DescrizioneSistema = s.testata.DescrizioneSistema;
    Sistema.pronostico = s.testata.pronostico;
    Condizioni = s.condizioni;

    // The staged lists go into the 1-based global lists, and each count is set to the number
    // copied.
    ListaFiltri* liste[3] = {&colonneFiltroAND, &colonneFiltroOR, &colonneFiltroXOR};
    int32_t* conteggi[3] = {&nColonneFiltroAND, &nColonneFiltroOR, &nColonneFiltroXOR};
    for (int l = 0; l < 3; ++l) {
        const int n = static_cast<int>(s.filtri[l].size());
        for (int i = 0; i < n; ++i)
            (*liste[l])[i + 1] = s.filtri[l][i];
        liste[l]->segnaScritte(n);
        *conteggi[l] = n;
    }
    nFiltriDistanza = static_cast<uint8_t>(s.distanze.size());
    for (size_t j = 0; j < s.distanze.size(); ++j)
        filtriDistanza[j + 1] = s.distanze[j];
    condConsecutivi = s.consecutivi;
    condDistanzaMinima = s.distanzaMinima;
    MarcatoreCondizioni = s.marcatore;

    // Each forecast number is chosen on the grid before nNumeriPronostico is set.
    for (int j = 0; j < s.testata.nNumeriPronostico; ++j)
        ScegliNumeroGriglia(s.testata.pronostico[j]);
    Sistema.nNumeriPronostico = s.testata.nNumeriPronostico;

    IFinestraPrincipale& f = FinestraPrincipale();
    f.AggiornaDaStato();
    // The interface is locked only when the loaded system has at least one column.
    if (C >= 1)
        f.LockGUI();
    TitoloFile = TitoloFileMinuscolo(NomeFile);
    f.ViewStatusBar();
}

void sbloccaSeRicalcolo()
{
    if (Impostazioni.RicalcoloAttivo != 0)
        FinestraPrincipale().Sblocca_x_Ricalcolo();
}

// Reads the whole file into one buffer, in large pieces so the windows stay
// alive on slow media.
bool leggiTutto(QFile& f, QByteArray& dati, BattitoFile& battito)
{
    const qint64 dimensione = f.size();
    // ControllaMemoriaLettura is called before the resize; a failed allocation throws
    // std::bad_alloc, which ApriFile catches.
    ControllaMemoriaLettura();
    dati.resize(dimensione);
    qint64 letti = 0;
    while (letti < dimensione) {
        const qint64 n = f.read(dati.data() + letti, std::min(BLOCCO_LETTURA, dimensione - letti));
        // A read error returns false. A zero read stops early, and the buffer is cut to the bytes
        // read, so the truncation checks of leggiSistema then apply.
        if (n < 0)
            return false;
        if (n == 0)
            break;
        letti += n;
        battito.batti(letti, dimensione);
    }
    dati.resize(letti);
    return true;
}

} // namespace

QString TitoloFileMinuscolo(const QString& percorso)
{
    return NomeDaPercorso(percorso).toLower();
}

// An empty path returns false with no message. The grid numbers are copied in first, and the title
// changes only after a successful write.
bool SalvaFile(const QString& percorso, IAvvisiFile& avvisi)
{
    if (percorso.isEmpty())
        return false;
    AggiornaNumeriDaGriglia();
    avvisi.attesa(true);
    BattitoFile battito(avvisi);
    ScritturaAtomica file(percorso);
    if (!scriviSistema(file, battito)) {
        avvisi.attesa(false);
        avvisi.messaggio(ErroreProcedura(ERRORE_SCRITTURA, file.errore(), QStringLiteral("SalvaFile of Modulo corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return false;
    }
    TitoloFile = TitoloFileMinuscolo(percorso);
    FinestraPrincipale().ViewStatusBar();
    avvisi.attesa(false);
    return true;
}

bool ApriFile(const QString& percorsoDato, IAvvisiFile& avvisi)
{
    QString percorso = percorsoDato;
    // Double quotes are removed anywhere in the path, not just at its ends.
    percorso.remove(u'"');
    // The recalculation unlock runs even when no file is given.
    if (percorso.isEmpty()) {
        sbloccaSeRicalcolo();
        return false;
    }

    avvisi.attesa(true);
    BattitoFile battito(avvisi);
    QFile f(percorso);
    QByteArray dati;
    const auto erroreIO = [&]() {
        avvisi.attesa(false);
        avvisi.messaggio(ErroreProcedura(f.error(), f.errorString(), QStringLiteral("ApriFile of Modulo corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return false;
    };
    if (!f.open(QIODevice::ReadOnly))
        return erroreIO();

    SistemaLetto letto;
    Verifica v;
    try {
        // A file over DIMENSIONE_MASSIMA is reported as damaged without being read, and a read
        // failure is reported with QFile's own error.
        if (f.size() > DIMENSIONE_MASSIMA)
            v.danno(QStringLiteral("file troppo grande"));
        else if (!leggiTutto(f, dati, battito))
            return erroreIO();
        else
            leggiSistema(dati, letto, v, battito);
    } catch (const std::bad_alloc&) {
        // nothing was changed yet: the message the checks give, and the system stays
        avvisi.attesa(false);
        avvisi.messaggio(ErroreProcedura(ERRORE_MEMORIA, QStringLiteral("Out of memory"),
                                         QStringLiteral("ApriFile of Modulo corpo")),
                         Applicazione::titolo(), IAvvisiFile::Icona::Nessuna);
        return false;
    }
    f.close();

    // Incompatible and damaged files get different opening texts; either way the path and detail
    // follow, and the loaded system stays as it was.
    if (v.esito != Esito::Valido) {
        avvisi.attesa(false);
        const QString testo = GetText(v.esito == Esito::Incompatibile ? QStringLiteral("0008") : QStringLiteral("0058"))
                              + QStringLiteral("\r\n") + QDir::toNativeSeparators(percorso) + QStringLiteral("\r\n")
                              + v.dettaglio;
        avvisi.messaggio(testo, GetText(QStringLiteral("0055")), IAvvisiFile::Icona::Critica);
        return false;
    }

    // The globals change only here, after the whole file has passed its checks. A record with an
    // unknown id is reported after the records before it were applied.
    applica(percorso, dati, letto, battito);
    avvisi.attesa(false);
    if (letto.idSconosciuto)
        avvisi.messaggio(QStringLiteral("Condizione non riconosciuta\r\nID : %1").arg(letto.id),
                         QStringLiteral("E R R O R E"), IAvvisiFile::Icona::Critica);
    sbloccaSeRicalcolo();
    return true;
}
