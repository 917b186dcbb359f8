/*
 * Builds the list the matrix window shows. ElencoFile gathers the ".mvor" names in a fixed order.
 * leggiVoce reads each file's header and reads the rest for the CRC and entry checks only when the
 * file passes the V and K filter. CaricaElencoMatrici collects the entries aside, adds the custom
 * entry when V > 0, sorts them by V and then replaces the global ElencoMatrici in one assignment.
 * FormattaCampo and RigaElencoMatrici turn one entry into a fixed-column line of the list box.
 */
#include "ElencoMatrici.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "Cartelle.h"
#include "Corpo.h"

QList<VoceMatrice> ElencoMatrici;

QString CartellaMatrici()
{
    return CartellaDati + QStringLiteral("/matrici/");
}

QStringList ElencoFile(const QString& cartella, const QString& estensione)
{
    QStringList nomi;
    // QDir::NoSort because the order is set by the sort below, not by the folder.
    const QStringList tutti = FileRegolari(QDir(cartella), {}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    // A name must be longer than the extension, so a file named just ".mvor" is skipped.
    for (const QString& n : tutti)
        if (n.size() > estensione.size() && n.endsWith(estensione, Qt::CaseInsensitive))
            nomi.append(n);
    // Names are compared without case first; names that differ only in case, such as "A.mvor" and
    // "a.mvor", fall back to the case-sensitive compare, so their order is fixed too.
    std::sort(nomi.begin(), nomi.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return nomi;
}

namespace {

// One read per file: the header decides whether it is listed, and only a
// listed file is read on for its CRC and entries.
bool leggiVoce(const QString& percorso, uint8_t V, VoceMatrice& voce)
{
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QByteArray dati = f.read(DIM_TESTATA_MATRICE);
    if (dati.size() < DIM_TESTATA_MATRICE)
        return false;
    const TestataMatrice t = DecodificaTestata(dati.constData());
    // With V = 0 every readable file passes. Otherwise both V and K must match: with V 10 and
    // LunghezzaColonna 6, a 10-number matrix of 5-number columns is left out.
    if (V != 0 && (t.NUMBERS_OF_MATRIX_V != V || t.LENGTH_OF_COLUMN_K != LunghezzaColonna))
        return false;
    const qint64 n = f.size();
    // The rest of the file is read only when the file is no larger than the biggest sound matrix;
    // it is appended to the header already read.
    if (n <= DIM_MASSIMA_MATRICE) {
        dati.append(f.read(n - DIM_TESTATA_MATRICE));
        if (f.error() != QFileDevice::NoError)
            return false;
    } else {
        dati.append(QByteArray(DIM_CRC_MATRICE, 0));   // too big to be sound: fails size and CRC
    }
    LetturaMatrice l = AnalizzaMatrice(dati, false);
    voce.testata = l.matrice.testata;
    voce.versioneOK = l.versioneOK;
    // crcOK is forced false for an oversized file, whatever its appended bytes compare to.
    voce.crcOK = l.crcOK && n <= DIM_MASSIMA_MATRICE;
    voce.difetto = l.difetto;
    return true;
}

// Cuts s to larghezza characters or pads it with blanks, so the custom entry's texts get the
// widths of a file header (60 for the description, 30 for the author).
QString riempi(const QString& s, int larghezza)
{
    QString r = s.left(larghezza);
    return r + QString(larghezza - r.size(), QLatin1Char(' '));
}

} // namespace

void CaricaElencoMatrici(uint8_t V)
{
    const QString cartella = CartellaMatrici();
    const QStringList files = ElencoFile(cartella, QStringLiteral(".mvor"));
    QList<VoceMatrice> elenco;
    elenco.reserve(files.size() + 1);
    for (const QString& nome : files) {
        VoceMatrice voce;
        if (!leggiVoce(cartella + nome, V, voce))
            continue;
        voce.nomeFile = nome;
        elenco.append(std::move(voce));
    }
    // The custom entry is added only in apply mode. It has no file, both its dates are now, and
    // its version and CRC flags are set so it can be chosen.
    if (V != 0) {
        VoceMatrice c;
        c.nomeFile = QLatin1String(NOME_CUSTOM);
        const QDateTime ora = QDateTime::currentDateTime();
        c.testata.VALID_FROM = ora;
        c.testata.VALID_TO = ora;
        c.testata.DESCRIPTION = riempi(QStringLiteral("Premi il pulsante File TXT e carica la tua matrice"), 60);
        c.testata.AUTHOR = riempi(QStringLiteral("UTENTE"), 30);
        c.versioneOK = c.crcOK = true;
        elenco.append(std::move(c));
    }
    // The sort runs after the custom entry is added. That entry's V stays 0 while every listed
    // file has V > 0 here, so it sorts to the top.
    OrdinaElencoMatrici(elenco);
    // Assigned last, so ElencoMatrici is never seen half-built.
    ElencoMatrici = std::move(elenco);
}

void OrdinaElencoMatrici(QList<VoceMatrice>& elenco)
{
    const qsizetype ultimo = elenco.size() - 1;
    // Pass i swaps position i with every later entry of smaller V. Trace of V 12, 10a, 10b: i = 0
    // gives 10a, 12, 10b; i = 1 gives 10a, 10b, 12.
    for (qsizetype i = 0; i <= ultimo; ++i)
        for (qsizetype j = i + 1; j <= ultimo; ++j)
            if (elenco[i].testata.NUMBERS_OF_MATRIX_V > elenco[j].testata.NUMBERS_OF_MATRIX_V)
                elenco.swapItemsAt(i, j);
}

QString FormattaCampo(qint64 valore, int larghezza, const QLocale& locale)
{
    // "#0" and "###,##0": the separator appears from a width of four on
    QLocale l = locale;
    // Width-2 fields never group, so V 90 stays "90". The width-6 column count does group: 150000
    // becomes "150,000" in an English locale. The result is left-padded to the width and never
    // cut.
    l.setNumberOptions(larghezza >= 4 ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    const QString s = l.toString(valore);
    return s.size() < larghezza ? QString(larghezza - s.size(), QLatin1Char(' ')) + s : s;
}

QString FormattaCampo(const QString& valore, int larghezza)
{
    return valore.size() < larghezza ? valore + QString(larghezza - valore.size(), QLatin1Char(' ')) : valore;
}

QString RigaElencoMatrici(const VoceMatrice& voce, const QLocale& locale)
{
    const TestataMatrice& t = voce.testata;
    // The NULs of an unfilled cover field become blanks, so the line shows no control characters.
    QString cover = t.PERCENTAGE_COVER;
    cover.replace(QChar(0), QLatin1Char(' '));
    const QString sep = QStringLiteral(" | ");
    return QLatin1Char(' ') + FormattaCampo(t.NUMBERS_OF_MATRIX_V, 2, locale) + sep +
           FormattaCampo(t.LENGTH_OF_COLUMN_K, 2, locale) + sep + FormattaCampo(t.GARANTY_T, 2, locale) + sep +
           FormattaCampo(t.PICK_UP_NUMBERS_M, 2, locale) + sep +
           FormattaCampo(t.FIXED_NUMBERS_OF_MATRIX_F, 2, locale) + sep +
           FormattaCampo(t.COLUMNS_OF_MATRIX_C, 6, locale) + sep + cover;
}
