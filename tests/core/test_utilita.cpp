/*
 * Tests the helpers that format and parse data: number masks and arrays as text, time and date
 * stamps, exact counts and euro amounts per locale, the growing string buffer, the shuffling and
 * sorting of columns, Windows-1252 text, line splitting and reading a device up to a limit.
 * Several helpers read the globals LunghezzaColonna, Sistema and Colonne, which each test sets
 * before calling them.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "Ansi.h"
#include "Corpo.h"
#include "LetturaLimitata.h"
#include "TuboProva.h"
#include "Utilita.h"
#include "cStringBuffer.h"

namespace {

TEST(Formati, MaskToString)
{
    LunghezzaColonna = 10;
    struct Caso { int32_t mask; const char* atteso; };
    const Caso casi[] = {
        {(1 << 3) | (1 << 5), "03 05"},
        {0, ""},
        {1, "00"},
        {1 << 10, "10"},
        {1 << 11, ""},              // beyond the column length
        {(1 << 1) | (1 << 2) | (1 << 9), "01 02 09"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(MaskToString(c.mask), c.atteso) << c.mask;
}

TEST(Formati, ArrayToString)
{
    const uint8_t a[] = {5, 0, 12};
    // Zeros are skipped and the third argument is the count of spaces between the numbers shown,
    // so 5, 0, 12 with 2 becomes 05, two spaces, 12; with 0 the numbers are joined.
    EXPECT_EQ(ArrayToString(a, 3, 2), "05  12");
    EXPECT_EQ(ArrayToString(a, 3, 0), "0512");
    const uint8_t z[] = {0, 0};
    EXPECT_EQ(ArrayToString(z, 2, 1), "");
    const uint8_t b[] = {90, 1};
    EXPECT_EQ(ArrayToString(b, 2, 1), "90 01");
}

TEST(Formati, OraEData)
{
    // Times come out as HHMMSS and dates as YYYYMMDD, each field zero-padded.
    EXPECT_EQ(OraToString(QTime(9, 5, 7)), "090507");
    EXPECT_EQ(OraToString(QTime(23, 59, 0)), "235900");
    EXPECT_EQ(DataToString(QDate(2024, 2, 3)), "20240203");
    EXPECT_EQ(DataToString(QDate(1999, 12, 31)), "19991231");
}

TEST(Formati, ConteggiEsattiEDenaro)
{
    const QLocale it(QLocale::Italian, QLocale::Italy);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // C(90,25) does not fit in 64 bits
    unsigned __int128 c = 1;
    // Multiplying before dividing keeps each step exact, since after step i the value is C(90, i +
    // 1).
    for (int i = 0; i < 25; ++i)
        c = c * (90 - i) / (i + 1);
    EXPECT_EQ(FormattaConteggio(c, en), "11,613,412,635,260,273,974,818");
    EXPECT_EQ(FormattaConteggio(c, it), "11.613.412.635.260.273.974.818");
    EXPECT_EQ(FormattaConteggio(0, en), "0");
    EXPECT_EQ(FormattaConteggio(1234567, it), "1.234.567");
    // The amount is in cents, so 123456 is 1,234.56 euro, written after the euro sign with the
    // locale's separators; a minus sign goes after the symbol.
    EXPECT_EQ(FormattaEuro(123456, it), "€ 1.234,56");
    EXPECT_EQ(FormattaEuro(5, en), "€ 0.05");
    EXPECT_EQ(FormattaEuro(-250, it), "€ -2,50");
    EXPECT_EQ(FormattaEuro(INT64_C(400000000000000), it), "€ 4.000.000.000.000,00");
}

TEST(StringBuffer, CresceAPassiDiMille)
{
    cStringBuffer b;
    b.Add("");
    // An empty string allocates nothing, 1500 characters round the space up to the next thousand,
    // 2000, and clear keeps that space.
    EXPECT_EQ(b.allocati(), 0);
    b.Add(QString(1500, u'x'));
    EXPECT_EQ(b.allocati(), 2000);
    EXPECT_EQ(b.toString(), QString(1500, u'x'));
    b.Add("ab");
    EXPECT_EQ(b.toString().right(3), "xab");
    b.clear();
    EXPECT_EQ(b.toString(), "");
    EXPECT_EQ(b.allocati(), 2000);
    b.Add("nuovo");
    EXPECT_EQ(b.toString(), "nuovo");
}

void riempi(int n, int l)
{
    LunghezzaColonna = static_cast<int16_t>(l);
    Sistema.NumeroColonne = n;
    for (int i = 1; i <= n; ++i)
        for (int k = 1; k <= l; ++k)
            Colonne(i, k) = static_cast<uint8_t>((i * 7 + k) % 90 + 1);
}

TEST(Mescola, PermutazioneDelleColonne)
{
    riempi(500, 6);
    std::multiset<std::vector<uint8_t>> prima;
    for (int i = 1; i <= 500; ++i)
        prima.insert(std::vector<uint8_t>(Colonne.riga(i), Colonne.riga(i) + 6));
    std::mt19937_64 g(42);
    MescolaColonne(g);
    std::multiset<std::vector<uint8_t>> dopo;
    int ferme = 0;
    for (int i = 1; i <= 500; ++i) {
        dopo.insert(std::vector<uint8_t>(Colonne.riga(i), Colonne.riga(i) + 6));
        ferme += Colonne(i, 1) == static_cast<uint8_t>((i * 7 + 1) % 90 + 1) ? 1 : 0;
    }
    // Rows are compared as a multiset, so the shuffle must move whole rows without losing or
    // doubling any.
    EXPECT_EQ(prima, dopo);
    // A uniform shuffle of 500 rows leaves about one row in place on average, so 50 or more would
    // mean rows are not being moved.
    EXPECT_LT(ferme, 50);

    riempi(1, 6);
    MescolaColonne(g);
    // A single column has nowhere to go.
    EXPECT_EQ(Colonne(1, 1), (7 + 1) % 90 + 1);
}

TEST(Mescola, OgniOrdineEgualmenteProbabile)
{
    // 3 columns: 6 orders, each about 1/6 of 60,000 shuffles
    std::mt19937_64 g(7);
    std::map<std::vector<uint8_t>, int> conta;
    LunghezzaColonna = 1;
    Sistema.NumeroColonne = 3;
    for (int t = 0; t < 60000; ++t) {
        for (int i = 1; i <= 3; ++i)
            Colonne(i, 1) = static_cast<uint8_t>(i);
        MescolaColonne(g);
        ++conta[{Colonne(1, 1), Colonne(2, 1), Colonne(3, 1)}];
    }
    ASSERT_EQ(conta.size(), 6u);
    for (const auto& [ordine, n] : conta)
        EXPECT_NEAR(n, 10000, 400);
}

TEST(Mescola, OrdinaColonna)
{
    LunghezzaColonna = 5;
    const uint8_t v[] = {40, 3, 90, 3, 1};
    std::copy(v, v + 5, Colonne.riga(1));
    Colonne(1, 6) = 2;   // beyond the length: untouched
    // Only the first LunghezzaColonna entries are sorted, ascending, and the repeated 3 is kept.
    OrdinaColonna(Colonne, 1);
    EXPECT_EQ(std::vector<uint8_t>(Colonne.riga(1), Colonne.riga(1) + 6), (std::vector<uint8_t>{1, 3, 3, 40, 90, 2}));
}

TEST(Testo, Windows1252)
{
    EXPECT_EQ(DaAnsi(QByteArray("\x80", 1)), QString(QChar(0x20AC)));
    EXPECT_EQ(DaAnsi("citt\xe0"), QString::fromUtf8("città"));
    EXPECT_EQ(InAnsi(QString::fromUtf8("€ è")), QByteArray("\x80 \xe8"));
}

TEST(Testo, RigheSuCrLfCrELf)
{
    // CR LF, a lone CR and a lone LF each end a line. A final terminator adds no empty line, and
    // empty input gives no lines. A CR followed by CR LF leaves one empty line between.
    EXPECT_EQ(DividiRighe(QByteArray("a\r\nb\rc\nd")), (QList<QByteArray>{"a", "b", "c", "d"}));
    EXPECT_EQ(DividiRighe(QByteArray("a\n\nb\n")), (QList<QByteArray>{"a", "", "b"}));
    EXPECT_EQ(DividiRighe(QByteArray("")), QList<QByteArray>{});
    EXPECT_EQ(DividiRighe(QString("x\r\r\ny")), (QStringList{"x", "", "y"}));
}

}

namespace {

// Readers stop at their limit by counting what they read: a device or a pipe
// reports size 0 and may never end.
TEST(LetturaLimitata, ContaCiòCheLegge)
{
    QTemporaryDir dir;
    const QString dieci = dir.filePath("dieci");
    {
        QFile f(dieci);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0123456789");
    }
    struct Caso { QString percorso; qint64 massimo; LetturaLimitata esito; qsizetype letti; };
    const Caso casi[] = {
        {dieci, 10, LetturaLimitata::Letta, 10},
        {dieci, 100, LetturaLimitata::Letta, 10},
        {dieci, 9, LetturaLimitata::TroppoGrande, 0},
        {"/dev/null", 10, LetturaLimitata::Letta, 0},
        {"/dev/zero", 1 << 20, LetturaLimitata::TroppoGrande, 0},
        {"/dev/zero", 20 << 20, LetturaLimitata::TroppoGrande, 0},   // more than one block
    };
    for (const Caso& c : casi) {
        QFile f(c.percorso);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.percorso.toStdString();
        QByteArray dati = "prima";
        // The limit is inclusive: ten bytes pass a limit of 10 and fail at 9. dati is replaced
        // rather than appended to, and it is left empty when the input is too large.
        EXPECT_EQ(LeggiFinoAlLimite(f, c.massimo, dati), c.esito) << c.percorso.toStdString() << " " << c.massimo;
        EXPECT_EQ(dati.size(), c.letti);
    }
    // a device that fails to read
    QBuffer chiuso;
    QByteArray dati;
    // A QBuffer never opened cannot be read, which gives Errore.
    EXPECT_EQ(LeggiFinoAlLimite(chiuso, 10, dati), LetturaLimitata::Errore);
}

// The buffer grows with what is read, never with the limit: a settings file
// of a few bytes takes a few bytes, a large file about its size, a pipe at
// most half as much again as it gave.
TEST(LetturaLimitata, MemoriaInProporzioneAiDati)
{
    // 256 MiB is far above every input, so the capacity reflects only what the reader allocates
    // for the data read.
    constexpr qint64 LIMITE = 256LL << 20;
    QTemporaryDir dir;
    const QString piccolo = dir.filePath("piccolo.ini");
    const QString grande = dir.filePath("grande.txt");
    const qint64 dimensioneGrande = (12 << 20) + 345;
    {
        QFile f(piccolo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300, 'a'));
        QFile g(grande);
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(QByteArray(dimensioneGrande, 'b'));
    }
    struct Caso { const char* nome; std::function<std::unique_ptr<QIODevice>()> apri; qint64 letti; qint64 capacita; };
    const auto file = [](const QString& p) {
        return [p] {
            auto f = std::make_unique<QFile>(p);
            EXPECT_TRUE(f->open(QIODevice::ReadOnly));
            return std::unique_ptr<QIODevice>(std::move(f));
        };
    };
    const auto tubo = [](qint64 n) { return [n] { return std::unique_ptr<QIODevice>(std::make_unique<TuboProva>(n)); }; };
    const Caso casi[] = {
        {"file piccolo", file(piccolo), 300, 4 << 10},
        {"file grande", file(grande), dimensioneGrande, dimensioneGrande + (4 << 10)},
        {"tubo piccolo", tubo(300), 300, 1 << 20},
        {"tubo grande", tubo(3 << 20), 3 << 20, (3 << 20) * 3 / 2 + (64 << 10)},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const std::unique_ptr<QIODevice> d = c.apri();
        QByteArray dati;
        ASSERT_EQ(LeggiFinoAlLimite(*d, LIMITE, dati), LetturaLimitata::Letta);
        EXPECT_EQ(dati.size(), c.letti);
        EXPECT_LE(dati.capacity(), c.capacita);
    }
}

}
