/*
 * Decodes and checks matrix files. DecodificaTestata unpacks the 142-byte little-endian header,
 * and ControllaTestata and ControllaColonne check its shape and its entries. AnalizzaMatrice
 * combines these with the tag and CRC checks and turns the file's position-by-position block into
 * the column-by-column layout of Matrice. leggiFile reads a file in one go and caps oversized
 * ones; LeggiMatrice and ControllaCrcMatrice both build on it, while LeggiTestataMatrice reads the
 * header only.
 */
#include "Matrice.h"

#include <QFile>
#include <QtEndian>
#include <cmath>
#include <cstring>

#include "Ansi.h"
#include "cCRC32.h"

namespace {

// All n bytes of a fixed-width field, trailing NULs included, are converted through DaAnsi, so the
// field keeps its full width.
QString testoFisso(const char* p, int n)
{
    return DaAnsi(QByteArray(p, n));
}

// Reads 8 bytes as a little-endian double. memcpy takes the bits over without breaking aliasing
// rules, and the read needs no alignment.
double doppioLE(const char* p)
{
    const uint64_t bit = qFromLittleEndian<uint64_t>(p);
    double d;
    std::memcpy(&d, &bit, sizeof d);
    return d;
}

} // namespace

QDateTime DaDataOle(double giorni)
{
    // the calendar of the old runtime ends in 1/1/100 and 31/12/9999
    if (!std::isfinite(giorni) || giorni < -657434.0 || giorni >= 2958466.0)
        return {};
    // The whole days give the date and the fraction gives the time. Example: -1.25 gives
    // 29/12/1899 at 06:00, not 18:00, because the fraction is taken as its absolute value.
    const double intero = std::trunc(giorni);
    // before the epoch the fraction still counts forward from midnight
    const double frazione = std::fabs(giorni - intero);
    const QDate data = QDate(1899, 12, 30).addDays(static_cast<qint64>(intero));
    // Rounding a fraction just under 1 can reach 86,400,000 ms; the cap keeps the time on the same
    // day, at 23:59:59.999 at most.
    const qint64 ms = std::llround(frazione * 86400000.0);
    return QDateTime(data, QTime(0, 0)).addMSecs(std::min<qint64>(ms, 86399999));
}

QString TestoMatrice(const QString& campo)
{
    QString s = campo;
    s.replace(QChar(0), QLatin1Char(' '));
    return s.trimmed();
}

// Precondition: b holds at least 142 bytes. Fixed offsets: V K T M F at 0..4, C as int32 at 5,
// texts of 10, 30 and 60 bytes at 9, 19 and 49, the dates as doubles at 109 and 117, importata at
// 125, and the 15-byte tag at 127.
TestataMatrice DecodificaTestata(const char* b)
{
    TestataMatrice t;
    t.NUMBERS_OF_MATRIX_V = uint8_t(b[0]);
    t.LENGTH_OF_COLUMN_K = uint8_t(b[1]);
    t.GARANTY_T = uint8_t(b[2]);
    t.PICK_UP_NUMBERS_M = uint8_t(b[3]);
    t.FIXED_NUMBERS_OF_MATRIX_F = uint8_t(b[4]);
    t.COLUMNS_OF_MATRIX_C = qFromLittleEndian<int32_t>(b + 5);
    t.PERCENTAGE_COVER = testoFisso(b + 9, 10);
    t.AUTHOR = testoFisso(b + 19, 30);
    t.DESCRIPTION = testoFisso(b + 49, 60);
    t.VALID_FROM = DaDataOle(doppioLE(b + 109));
    t.VALID_TO = DaDataOle(doppioLE(b + 117));
    t.importata = qFromLittleEndian<int16_t>(b + 125);
    t.VERSION_TAG = testoFisso(b + 127, 15);
    return t;
}

QString ControllaTestata(const TestataMatrice& t)
{
    // Only the first failing check is reported, in the order V, K, T, F, C. C is signed in the
    // file, so a negative count is rejected here before any size is computed from it.
    const int V = t.NUMBERS_OF_MATRIX_V, K = t.LENGTH_OF_COLUMN_K;
    if (V < 1 || V > 90)
        return QStringLiteral("numeri della matrice %1 (devono essere da 1 a 90)").arg(V);
    if (K < 1 || K > 25)
        return QStringLiteral("lunghezza colonna %1 (deve essere da 1 a 25)").arg(K);
    if (t.GARANTY_T > K)
        return QStringLiteral("garanzia %1 oltre la lunghezza colonna %2").arg(t.GARANTY_T).arg(K);
    if (t.FIXED_NUMBERS_OF_MATRIX_F >= K)
        return QStringLiteral("%1 numeri fissi con colonne di %2 numeri").arg(t.FIXED_NUMBERS_OF_MATRIX_F).arg(K);
    if (t.COLUMNS_OF_MATRIX_C < 0 || t.COLUMNS_OF_MATRIX_C > MAX_COLONNE_MATRICE)
        return QStringLiteral("%1 colonne (al massimo 4000000)").arg(t.COLUMNS_OF_MATRIX_C);
    return {};
}

QString ControllaColonne(const TestataMatrice& t, const uint8_t* colonne)
{
    const int V = t.NUMBERS_OF_MATRIX_V, K = t.LENGTH_OF_COLUMN_K;
    for (int c = 0; c < t.COLUMNS_OF_MATRIX_C; ++c) {
        const uint8_t* r = colonne + size_t(c) * size_t(K);
        // Two 64-bit words cover entries 0..127, which is enough for V up to 90: entry 70 sets bit
        // 6 of word 1. The words are reset for each column, so a number may repeat across columns.
        uint64_t visti[2] = {0, 0};   // bit m: entry m seen in this column
        for (int p = 0; p < K; ++p) {
            const int m = r[p];
            if (m < 1 || m > V)
                return QStringLiteral("colonna %1: numero %2 fuori da 1..%3").arg(c + 1).arg(m).arg(V);
            uint64_t& parola = visti[m >> 6];
            const uint64_t bit = uint64_t(1) << (m & 63);
            if (parola & bit)
                return QStringLiteral("colonna %1: numero %2 ripetuto").arg(c + 1).arg(m);
            parola |= bit;
        }
    }
    return {};
}

LetturaMatrice AnalizzaMatrice(const QByteArray& dati, bool colonne)
{
    LetturaMatrice l;
    // Under 142 bytes nothing is decoded, and every flag stays false.
    if (dati.size() < DIM_TESTATA_MATRICE) {
        l.difetto = QStringLiteral("file più corto dell'intestazione");
        return l;
    }
    l.testataLetta = true;
    TestataMatrice& t = l.matrice.testata;
    t = DecodificaTestata(dati.constData());
    // The raw bytes are compared with the 15 characters of TAG_MATRICE; its closing NUL is not
    // part of the view.
    l.versioneOK = QByteArrayView(dati.constData() + 127, 15) == QByteArrayView(TAG_MATRICE);
    // The CRC covers all but the last 4 bytes. The size is at least 142 here, so corpo is never
    // negative.
    const qsizetype corpo = dati.size() - DIM_CRC_MATRICE;
    l.crcOK = cCRC32::GetByteArrayCrc32(QByteArrayView(dati.constData(), corpo)) ==
              qFromLittleEndian<uint32_t>(dati.constData() + corpo);

    // Tag and CRC faults are reported only through their flags. A bad header returns before the
    // expected size is computed from its K and C.
    l.difetto = ControllaTestata(t);
    if (!l.difetto.isEmpty())
        return l;
    const int K = t.LENGTH_OF_COLUMN_K, C = t.COLUMNS_OF_MATRIX_C;
    // Example: K 6 and C 1000 need 142 + 6000 + 4 = 6146 bytes.
    const qint64 attesa = DIM_TESTATA_MATRICE + qint64(K) * C + DIM_CRC_MATRICE;
    if (dati.size() != attesa) {
        l.difetto = QStringLiteral("il file è di %1 byte, ne servono %2").arg(dati.size()).arg(attesa);
        return l;
    }
    // the file holds position by position; memory holds column by column
    std::vector<uint8_t> blocco(size_t(K) * size_t(C));
    const auto* src = reinterpret_cast<const uint8_t*>(dati.constData() + DIM_TESTATA_MATRICE);
    // Transposes the block: file byte p * C + c goes to blocco[c * K + p]. With C 3 and K 2, the
    // file bytes a b c d e f become the columns (a d), (b e) and (c f).
    for (int p = 0; p < K; ++p) {
        const uint8_t* riga = src + size_t(p) * size_t(C);
        for (int c = 0; c < C; ++c)
            blocco[size_t(c) * K + p] = riga[c];
    }
    // Entries are checked even when the block is not kept, so a listing can still flag a matrix
    // with bad entries.
    l.difetto = ControllaColonne(t, blocco.data());
    if (colonne)
        l.matrice.colonne = std::move(blocco);
    return l;
}

namespace {

// The whole file, when its size allows a sound matrix; otherwise only the
// header, so a huge stray file is never read whole.
bool leggiFile(const QString& percorso, QByteArray& dati, QString* errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = percorso + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const qint64 n = f.size();
    // A file over the largest sound size is read only up to its header length.
    dati = f.read(n > DIM_MASSIMA_MATRICE ? DIM_TESTATA_MATRICE : n);
    if (f.error() != QFileDevice::NoError) {
        if (errore)
            *errore = percorso + QStringLiteral(": ") + f.errorString();
        return false;
    }
    if (n > DIM_MASSIMA_MATRICE)
        dati.append(QByteArray(DIM_CRC_MATRICE, 0));   // its CRC and size then fail
    return true;
}

} // namespace

bool LeggiTestataMatrice(const QString& percorso, TestataMatrice& testata, QString* errore)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) {
        if (errore)
            *errore = percorso + QStringLiteral(": ") + f.errorString();
        return false;
    }
    const QByteArray b = f.read(DIM_TESTATA_MATRICE);
    if (b.size() < DIM_TESTATA_MATRICE) {
        if (errore)
            *errore = percorso + QStringLiteral(": file più corto dell'intestazione");
        return false;
    }
    testata = DecodificaTestata(b.constData());
    return true;
}

bool LeggiMatrice(const QString& percorso, Matrice& matrice, QString* errore)
{
    QByteArray dati;
    if (!leggiFile(percorso, dati, errore))
        return false;
    // Reasons are reported in priority order: short file, wrong tag, wrong CRC, then the shape
    // fault. A damaged file therefore reports its CRC rather than what the damaged bytes decode
    // to.
    LetturaMatrice l = AnalizzaMatrice(dati);
    QString motivo;
    if (!l.testataLetta)
        motivo = QStringLiteral("file più corto dell'intestazione");
    else if (!l.versioneOK)
        motivo = QStringLiteral("formato non riconosciuto");
    else if (!l.crcOK)
        motivo = QStringLiteral("CRC errato");
    else
        motivo = l.difetto;
    if (!motivo.isEmpty()) {
        if (errore)
            *errore = percorso + QStringLiteral(": ") + motivo;
        return false;
    }
    // matrice is written only on success; on any failure it keeps its previous contents.
    matrice = std::move(l.matrice);
    return true;
}

bool ControllaCrcMatrice(const QString& percorso)
{
    QByteArray dati;
    // An oversized file is judged on its header followed by four zero bytes.
    if (!leggiFile(percorso, dati, nullptr) || dati.size() < DIM_CRC_MATRICE)
        return false;
    const qsizetype corpo = dati.size() - DIM_CRC_MATRICE;
    return cCRC32::GetByteArrayCrc32(QByteArrayView(dati.constData(), corpo)) ==
           qFromLittleEndian<uint32_t>(dati.constData() + corpo);
}
