/*
 * Imports a text matrix. The file is read in blocks of 1 MiB and split into lines at CR, LF or CR
 * LF, even where a line end falls across a block edge. Each line goes to Lettore::riga, which
 * parses its numbers, fixes K from the first non-empty line and appends the column. After the last
 * line, the numbers used must be exactly 1..maxV; the result then gets a header built from the
 * counts, with empty texts and importata -1. Any failure empties the matrix and reports a number
 * and a text through esci.
 */
#include "MatriceTxt.h"

#include <QFile>
#include <array>
#include <vector>

#include "BattitoFile.h"
#include "IAvvisiFile.h"

namespace {

constexpr qint64 BLOCCO = 1 << 20;
constexpr int ERRORE_TIPO = 13;   // the old runtime's type mismatch

// Used when no avvisi is given, so BattitoFile always has a target; its messages are then dropped.
class NessunAvviso : public IAvvisiFile {
public:
    void messaggio(const QString&, const QString&, Icona) override {}
};

struct Lettore {
    std::vector<uint8_t> valori;      // C x K, column by column
    // usati[v] is true when number v appeared in some column; index 0 is never set.
    std::array<bool, 91> usati{};
    // K stays -1 until the first non-empty line fixes it.
    int K = -1;
    int C = 0;
    int maxV = 0;
    int numero = 0;
    QString errore;

    // One line without its end; false stops the reading (an error, or the
    // line limit reached).
    bool riga(const char* a, const char* b, qint64 nRiga)
    {
        uint8_t item[26];
        int n = 0;
        const char* p = a;
        while (p < b) {
            while (p < b && (*p == ' ' || *p == '\t'))
                ++p;
            if (p == b)
                break;
            const char* inizio = p;
            while (p < b && *p != ' ' && *p != '\t')
                ++p;
            int v = 0;
            for (const char* q = inizio; q < p; ++q) {
                // Only digits are allowed. A sign, a decimal point or any other character is a
                // type error, quoted with at most 20 characters of the item.
                if (*q < '0' || *q > '9')
                    return fallisci(ERRORE_TIPO, QStringLiteral("\"%1\" non è un numero, riga %2")
                                                     .arg(QString::fromLatin1(inizio, p - inizio).left(20))
                                                     .arg(nRiga));
                // The value is clamped at 1000 so a long run of digits cannot overflow; anything
                // over 90 fails the range check anyway. Leading zeros are accepted, so "007" is 7.
                v = std::min(v * 10 + (*q - '0'), 1000);
            }
            if (v < 1 || v > 90)
                return fallisci(ERRORE_MATRICE, QStringLiteral("numero %1 fuori da 1..90, riga %2")
                                                    .arg(QString::fromLatin1(inizio, p - inizio).left(20))
                                                    .arg(nRiga));
            // A 26th item is refused before it is stored. On the first line K is still -1, so the
            // limit of 25 is reported; on a later line the count already differs from K.
            if (n == 25)
                return fallisci(ERRORE_MATRICE,
                                K < 0 ? QStringLiteral("più di 25 numeri nella prima colonna, riga %1").arg(nRiga)
                                      : QStringLiteral("Matrice con colonne a lunghezza multipla"));
            item[n++] = uint8_t(v);
        }
        // Blank or whitespace-only lines are skipped and do not count toward C, though they still
        // advance nRiga for the messages.
        if (n == 0)
            return true;
        if (K < 0)
            K = n;
        else if (n != K)
            return fallisci(ERRORE_MATRICE, QStringLiteral("Matrice con colonne a lunghezza multipla"));
        for (int i = 0; i < n; ++i) {
            usati[item[i]] = true;
            maxV = std::max<int>(maxV, item[i]);
        }
        valori.insert(valori.end(), item, item + n);
        // After the 100,000th column it returns false with no error set, so reading ends as a
        // success and the rest of the file is ignored.
        return ++C < MAX_RIGHE_MATRICE_TXT;
    }

    bool fallisci(int n, const QString& e)
    {
        numero = n;
        errore = e;
        return false;
    }
};

} // namespace

bool ImportaMatriceTXT(const QString& percorso, Matrice& matrice, int* numero, QString* errore,
                       IAvvisiFile* avvisi)
{
    // Reset first, so the matrix is empty both on failure and for an empty path, which counts as a
    // success.
    matrice = Matrice{};
    auto esci = [&](int n, const QString& e) {
        if (numero)
            *numero = n;
        if (errore)
            *errore = e;
        matrice = Matrice{};
        return false;
    };
    if (percorso.isEmpty())
        return true;
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return esci(53, percorso + QStringLiteral(": ") + f.errorString());

    NessunAvviso muto;
    BattitoFile battito(avvisi ? *avvisi : muto);
    Lettore l;
    QByteArray resto;
    qint64 nRiga = 0, letti = 0;
    const qint64 totale = f.size();
    bool continua = true, dopoCR = false;
    while (continua) {
        QByteArray pezzo = f.read(BLOCCO);
        if (pezzo.isEmpty()) {
            if (f.error() != QFileDevice::NoError)
                return esci(57, percorso + QStringLiteral(": ") + f.errorString());
            // The last line may have no line end; it is parsed once the file is exhausted.
            if (!resto.isEmpty())
                continua = l.riga(resto.constData(), resto.constData() + resto.size(), ++nRiga);
            break;
        }
        letti += pezzo.size();
        battito.batti(letti, totale);
        resto.append(pezzo);
        const char* d = resto.constData();
        qsizetype inizio = 0;
        for (qsizetype i = 0; i < resto.size() && continua; ++i) {
            const char c = d[i];
            if (c != '\r' && c != '\n') {
                dopoCR = false;
                continue;
            }
            // the LF of a CR LF closes no line of its own
            if (!(c == '\n' && dopoCR && i == inizio))
                continua = l.riga(d + inizio, d + i, ++nRiga);
            // dopoCR carries over into the next block, so a CR ending one block and an LF starting
            // the next still make a single line end.
            dopoCR = c == '\r';
            inizio = i + 1;
        }
        // The unfinished tail is kept, and the next block is appended to it.
        resto = resto.mid(inizio);
        // A tail over 1 MiB with no line end stops the import, so one endless line is never
        // gathered whole.
        if (continua && resto.size() > BLOCCO)
            return esci(ERRORE_MATRICE, QStringLiteral("riga %1 troppo lunga").arg(nRiga + 1));
    }
    if (!l.errore.isEmpty())
        return esci(l.numero, l.errore);
    // Every number from 1 to maxV must appear somewhere: columns using 1, 2 and 4 fail because 3
    // is missing.
    for (int v = 1; v <= l.maxV; ++v)
        if (!l.usati[v])
            return esci(ERRORE_MATRICE, QStringLiteral("Matrice con sviluppo non sequenziale"));

    TestataMatrice& t = matrice.testata;
    t.NUMBERS_OF_MATRIX_V = uint8_t(l.maxV);
    // A file with no non-empty line leaves K at -1, stored as 0, with C 0.
    t.LENGTH_OF_COLUMN_K = uint8_t(std::max(l.K, 0));
    t.COLUMNS_OF_MATRIX_C = l.C;
    t.VALID_FROM = t.VALID_TO = QDateTime::currentDateTime();
    t.importata = -1;
    // The texts are emptied rather than filled with NULs, so a text matrix shows no cover, author
    // or description.
    t.PERCENTAGE_COVER.clear();
    t.AUTHOR.clear();
    t.DESCRIPTION.clear();
    t.VERSION_TAG.clear();
    matrice.colonne = std::move(l.valori);
    return true;
}
