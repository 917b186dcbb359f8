/*
 * Holds helpers shared by the engine: shuffling and sorting the rows of the column table, turning
 * masks, byte lists, times and dates into compact text, and formatting large counts and cent
 * amounts with the locale's separators.
 */
#include "Utilita.h"

#include <QFileInfo>
#include <algorithm>
#include <optional>
#include <vector>

#include "BattitoFile.h"
#include "Corpo.h"
#include "cStringBuffer.h"

void MescolaColonne(std::mt19937_64& generatore, IAvvisiFile* avvisi)
{
    const int n = Sistema.NumeroColonne;
    const int l = LunghezzaColonna;
    std::optional<BattitoFile> battito;
    if (avvisi)
        battito.emplace(*avvisi);
    // Fisher-Yates: every order equally likely
    for (int i = n; i > 1; --i) {
        std::uniform_int_distribution<int> d(1, i);
        const int j = d(generatore);
        if (j != i)
            std::swap_ranges(Colonne.riga(i), Colonne.riga(i) + l, Colonne.riga(j));
        // Progress is reported only when i is a multiple of 65,536, so a shuffle of fewer rows
        // reports nothing.
        if (battito && (i & 0xFFFF) == 0)
            battito->batti(n - i, n);
    }
}

void MescolaColonne(IAvvisiFile* avvisi)
{
    std::random_device rd;
    // Two random_device draws are combined to fill the 64-bit seed.
    std::mt19937_64 g((static_cast<uint64_t>(rd()) << 32) ^ rd());
    MescolaColonne(g, avvisi);
}

void OrdinaColonna(TabellaColonne& tabella, int i)
{
    uint8_t* r = tabella.riga(i);
    std::sort(r, r + LunghezzaColonna);
}

QString NomeDaPercorso(const QString& percorso)
{
    QString p = percorso;
    p.replace(u'\\', u'/');
    return QFileInfo(p).fileName();
}

QString DueCifre(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

QString ErroreProcedura(int numero, const QString& descrizione, const QString& procedura)
{
    return QStringLiteral("Error %1 (%2) in procedure %3").arg(QString::number(numero), descrizione, procedura);
}

QString MaskToString(int32_t mask)
{
    QString s;
    // Bit i stands for the number i. Bits past 31 are never read, whatever LunghezzaColonna is.
    for (int i = 0; i <= LunghezzaColonna && i < 32; ++i) {
        if (mask & (uint32_t(1) << i))
            s += DueCifre(i) + u' ';
    }
    return s.trimmed();
}

QString ArrayToString(const uint8_t* lista, int n, int spazi)
{
    cStringBuffer b;
    const QString gap(spazi, u' ');
    for (int i = 0; i < n; ++i) {
        if (lista[i] != 0) {
            b.Add(DueCifre(lista[i]));
            b.Add(gap);
        }
    }
    return b.toString().trimmed();
}

QString OraToString(const QTime& t)
{
    return DueCifre(t.hour()) + DueCifre(t.minute()) + DueCifre(t.second());
}

QString DataToString(const QDate& d)
{
    return QString::number(d.year()) + DueCifre(d.month()) + DueCifre(d.day());
}

QString FormattaConteggio(unsigned __int128 n, const QLocale& locale)
{
    if (n <= static_cast<unsigned __int128>(UINT64_MAX))
        return locale.toString(static_cast<qulonglong>(n));
    std::string cifre;
    while (n > 0) {
        cifre.insert(cifre.begin(), static_cast<char>('0' + static_cast<int>(n % 10)));
        n /= 10;
    }
    const QString sep = locale.groupSeparator();
    QString out;
    const int len = static_cast<int>(cifre.size());
    for (int i = 0; i < len; ++i) {
        // A separator goes before each digit that starts a group of three, counted from the right.
        // With 21 digits, it comes before positions 3, 6 and so on up to 18.
        if (i > 0 && (len - i) % 3 == 0)
            out += sep;
        out += QChar(cifre[i]);
    }
    return out;
}

QString FormattaCentesimi(int64_t centesimi, const QLocale& locale)
{
    const bool negativo = centesimi < 0;
    // Negating centesimi + 1 keeps INT64_MIN from overflowing. For example, -5 gives a = 5, which
    // then prints as "-0" followed by the decimal point and "05".
    const uint64_t a = negativo ? static_cast<uint64_t>(-(centesimi + 1)) + 1 : static_cast<uint64_t>(centesimi);
    const QString intero = locale.toString(static_cast<qulonglong>(a / 100));
    const QString cent = DueCifre(static_cast<int>(a % 100));
    return (negativo ? QStringLiteral("-") : QString()) + intero + locale.decimalPoint() + cent;
}

QString FormattaEuro(int64_t centesimi, const QLocale& locale)
{
    return QStringLiteral("€ ") + FormattaCentesimi(centesimi, locale);
}
