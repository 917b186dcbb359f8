/*
 * Tests ImpaginaTabulato, which lays the system listing out page by page, and StampaTabulato,
 * which prints copies of it. The fixture's sistema() fills the global system with columns whose
 * first number is the column index, wrapped after 90, and picks numbers on the grid. impagina runs
 * the paginator to its end and rebuilds each page's blocks of columns from the text lines. Cases
 * check the page and block plans for several paper sizes, line wrapping around the two images and
 * the right edge, and the summary and conditions text. They also check the cost format and the
 * job's call order with copies, failures and stops.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "CartellaProva.h"
#include "Corpo.h"
#include "ImpaginaTabulato.h"
#include "StampaTabulato.h"

namespace {

// Lines a little shorter than the 250-twip step, as a 10-point font gives.
class MisuraFinta : public IMisuraTesto {
public:
    double altezzaRigaMm(const CarattereTesto& c) const override { return c.grassetto ? 4.3 : 4.1; }
};

constexpr double A4 = 297;
// Rule line of 100 em dashes. Each block's first row of columns follows one, which is how impagina
// tells blocks apart.
const QString RIGA = QString(100, QChar(0x2014));

// One block as the page shows it: its first column's number (column i holds
// number i at position 1, counting again after 90), its columns and its rows.
struct Blocco {
    int primo = 0, colonne = 0, righe = 0;
    bool operator==(const Blocco&) const = default;
};
// Lets gtest print a Blocco in failure messages.
void PrintTo(const Blocco& b, std::ostream* os) { *os << "{" << b.primo << "," << b.colonne << "," << b.righe << "}"; }

struct Pagina {
    QString testata;
    QList<Blocco> blocchi;
    QList<TestoPagina> testi;
};

bool rigaDiColonne(const QString& t)
{
    // A row of columns is nothing but "dd | " groups; 20 columns make the 100-character row.
    static const QRegularExpression r(QStringLiteral("^(\\d\\d \\| )+$"));
    return r.match(t).hasMatch();
}

QList<Pagina> impagina(const OpzioniTabulato& o)
{
    MisuraFinta misura;
    ImpaginaTabulato imp(o, misura);
    QList<Pagina> pagine;
    PaginaScheda p;
    while (imp.prossimaPagina(p)) {
        // pagina() counts from 1 and matches the pages produced so far.
        EXPECT_EQ(imp.pagina(), pagine.size() + 1);
        Pagina v;
        v.testata = p.testi.value(0).testo;
        v.testi = p.testi;
        for (qsizetype i = 0; i < p.testi.size(); ++i) {
            const QString& t = p.testi[i].testo;
            if (!rigaDiColonne(t))
                continue;
            // A row right after a rule opens a block, taking the number before its first bar as
            // primo and its bars as the column count. Every row then adds to the last block, so
            // the first row of a page must follow a rule.
            if (i > 0 && p.testi[i - 1].testo == RIGA)
                v.blocchi.append({t.left(2).toInt(), static_cast<int>(t.count(u'|')), 0});
            ++v.blocchi.last().righe;
        }
        pagine << v;
        // Stops a paginator that never reports its last page.
        if (pagine.size() > 1000)
            break;
    }
    return pagine;
}

class TabulatoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AzzeraSistema(false);
        opzioni.intestazione = "Circolo del 10rErive";
        opzioni.titoloFile = "prova.qsf";
        opzioni.carattere = "Consolas";
        opzioni.logo = ":/logo";
        opzioni.vietato = ":/vietato";
        opzioni.locale = QLocale(QLocale::English, QLocale::UnitedStates);
        TipoGiocata = 1;
        Importo = 1.0f;
        IndiceImporto = 0;
    }
    void TearDown() override
    {
        AzzeraSistema(false);
        LunghezzaColonna = 10;
        TipoGiocata = 1;
        Importo = 1.0f;
        IndiceImporto = 0;
    }
    void sistema(int colonne, int lunghezza, int numeriScelti)
    {
        LunghezzaColonna = static_cast<int16_t>(lunghezza);
        for (int i = 1; i <= colonne; ++i)
            for (int k = 1; k <= lunghezza; ++k)
                Colonne(i, k) = static_cast<uint8_t>(k == 1 ? (i - 1) % 90 + 1 : k);
        Sistema.NumeroColonne = colonne;
        for (int n = 1; n <= numeriScelti; ++n)
            ScegliNumeroGriglia(n);
        AggiornaNumeriDaGriglia();
    }
    CartellaProva dati;
    OpzioniTabulato opzioni;
};

TEST_F(TabulatoTest, PianiDellePagine)
{
    struct Caso {
        const char* nome;
        int colonne, lunghezza, numeri;
        bool pronostico;
        QSizeF pagina;
        QList<QList<Blocco>> pagine;
    };
    auto b = [](int primo, int colonne, int righe) { return Blocco{primo, colonne, righe}; };
    const QSizeF a4(210, A4);
    // Blocks hold 20 columns. A4 takes four blocks of ten rows without the forecast and three with
    // it. With one-row blocks the page count bounds them, four on page 1 and five later. Tiny
    // paper leaves page 1 to the summary and splits each 25-row block into 12, 12 and 1 rows.
    const Caso casi[] = {
        {"100 colonne senza pronostico", 100, 10, 12, false, a4,
         {{b(1, 20, 10), b(21, 20, 10), b(41, 20, 10), b(61, 20, 10)}, {b(81, 20, 10)}}},
        {"41 colonne", 41, 10, 12, false, a4, {{b(1, 20, 10), b(21, 20, 10), b(41, 1, 10)}}},
        {"60 colonne col pronostico", 60, 10, 12, true, a4, {{b(1, 20, 10), b(21, 20, 10), b(41, 20, 10)}}},
        {"61 colonne col pronostico", 61, 10, 12, true, a4,
         {{b(1, 20, 10), b(21, 20, 10), b(41, 20, 10)}, {b(61, 1, 10)}}},
        {"nessuna colonna", 0, 10, 12, true, a4, {{}}},
        // the page bounds the blocks too: five at most on later pages
        {"righe corte", 200, 1, 12, false, a4,
         {{b(1, 20, 1), b(21, 20, 1), b(41, 20, 1), b(61, 20, 1)},
          {b(81, 20, 1), b(11, 20, 1), b(31, 20, 1), b(51, 20, 1), b(71, 20, 1)},
          {b(1, 20, 1)}}},
        // ninety numbers leave room for two blocks of ten rows on a printer's page
        {"pronostico pieno, margini della stampante", 60, 10, 90, true, QSizeF(200, 284),
         {{b(1, 20, 10), b(21, 20, 10)}, {b(41, 20, 10)}}},
        {"lunghezza 25", 100, 25, 30, true, a4,
         {{b(1, 20, 25)}, {b(21, 20, 25), b(41, 20, 25)}, {b(61, 20, 25), b(81, 20, 25)}}},
        // a block taller than the paper goes on between its rows (a part
        // that starts at row k shows k in its first cell)
        {"carta piccola", 21, 25, 5, false, QSizeF(100, 80),
         {{}, {b(1, 20, 12)}, {b(13, 20, 12)}, {b(25, 20, 1)}, {b(21, 1, 12)}, {b(13, 1, 12)}, {b(25, 1, 1)}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        AzzeraSistema(false);
        sistema(c.colonne, c.lunghezza, c.numeri);
        opzioni.pronostico = c.pronostico;
        opzioni.paginaMm = c.pagina;
        const QList<Pagina> pagine = impagina(opzioni);
        ASSERT_EQ(pagine.size(), c.pagine.size());
        for (qsizetype n = 0; n < pagine.size(); ++n) {
            EXPECT_EQ(pagine[n].blocchi, c.pagine[n]) << "pagina " << n + 1;
            EXPECT_EQ(pagine[n].testata, n == 0 ? QString("Pag. 1 Circolo del 10rErive")
                                                : QString("Pag. %1 prova.qsf - ").arg(n + 1));
            // nothing lands below the printable area
            for (const TestoPagina& t : pagine[n].testi)
                EXPECT_LE(t.mm.y() + 4.3, c.pagina.height()) << t.testo.toStdString();
        }
        if (c.colonne == 0)
            EXPECT_EQ(pagine[0].testi.last().testo, "Colonne Sistema");
    }
}

TEST_F(TabulatoTest, OgniCopiaRipartedaPaginaUno)
{
    sistema(100, 10, 12);
    opzioni.pronostico = false;
    // Two paginators in a row must give identical pages, so nothing from one run carries into the
    // next.
    const QList<Pagina> prima = impagina(opzioni);
    const QList<Pagina> seconda = impagina(opzioni);
    ASSERT_EQ(seconda.size(), 2);
    for (int n = 0; n < 2; ++n) {
        ASSERT_EQ(prima[n].testi.size(), seconda[n].testi.size());
        for (qsizetype i = 0; i < prima[n].testi.size(); ++i) {
            EXPECT_EQ(prima[n].testi[i].testo, seconda[n].testi[i].testo);
            EXPECT_EQ(prima[n].testi[i].mm, seconda[n].testi[i].mm);
        }
    }
    // the continuation page: header, credit, an empty line, then the block
    const QList<TestoPagina>& t = prima[1].testi;
    EXPECT_EQ(t[1].testo, "Stampato con 10rEriveSolvianta 1.0.0");
    EXPECT_TRUE(t[0].carattere.grassetto && t[1].carattere.grassetto);
    EXPECT_FALSE(t[2].carattere.grassetto);
    EXPECT_EQ(t[2].testo, RIGA);
    EXPECT_DOUBLE_EQ(t[2].mm.y(), ImpaginaTabulato::mm(250) + 4.3 + 4.3 + 4.1);
    EXPECT_DOUBLE_EQ(t[0].mm.x(), ImpaginaTabulato::mm(120));
    // Page 2 continues at column 81, and column 91 wraps to 01; each "dd | " is 5 characters, 20
    // of them making 100.
    EXPECT_EQ(t[3].testo, "81 | 82 | 83 | 84 | 85 | 86 | 87 | 88 | 89 | 90 | 01 | 02 | 03 | 04 | 05 | 06 | 07 | 08 | 09 | 10 | ");
    EXPECT_EQ(t[3].testo.size(), 100);
    EXPECT_EQ(t[4].testo.left(10), "02 | 02 | ");
    // Rows of a block step by mm(250), not by the measured line height.
    EXPECT_DOUBLE_EQ(t[4].mm.y() - t[3].mm.y(), ImpaginaTabulato::mm(250));
    EXPECT_EQ(t[0].carattere, (CarattereTesto{"Consolas", 10, true}));
}

TEST_F(TabulatoTest, RiepilogoEPronostico)
{
    sistema(0, 1, 0);
    // 3,999,999 columns at 7.50 each give the 29,999,992.50 below, formatted with US grouping.
    Sistema.NumeroColonne = 3999999;   // the columns section is off: only the count is read
    for (int n : {10, 3, 5})
        ScegliNumeroGriglia(n);
    // a matrix's order, kept as the system holds it
    Sistema.pronostico = {};
    Sistema.pronostico[0] = 10;
    Sistema.pronostico[1] = 3;
    Sistema.pronostico[2] = 5;
    const auto prima = Sistema.pronostico;
    Sistema.DescrizioneSistema = "Somma";
    IndiceImporto = 3;   // 2.50 euro
    Importo = 2.5f;
    TipoGiocata = 3;
    opzioni.colonne = false;
    MisuraFinta misura;
    ImpaginaTabulato imp(opzioni, misura);
    PaginaScheda p;
    ASSERT_TRUE(imp.prossimaPagina(p));
    EXPECT_FALSE(imp.prossimaPagina(p));
    QStringList testi;
    for (const TestoPagina& t : p.testi)
        testi << t.testo;
    const QStringList attesi = {
        "Pag. 1 Circolo del 10rErive",
        "Stampato con 10rEriveSolvianta 1.0.0",
        RIGA,
        "Sistema: prova.qsf",
        "Colonne Sistema 3999999",
        "Costo totale: € 29,999,992.50",
        "Numeri scelti : 3\t - Descrizione : Somma - Tipo giocata : Doppio ORO",
        RIGA,
        "Pronostico",
        RIGA,
        "10 03 05 ",
        RIGA,
        "Condizioni",
        RIGA,
        "Somma   : -- " " --",
        "Pari    : ",
        "Dispari : ",
        "Fisse   : ",
        "Consecutivi : ",
    };
    EXPECT_EQ(testi, attesi);
    EXPECT_EQ(Sistema.pronostico, prima);
    // The column count sits mm(500) under the file line.
    EXPECT_DOUBLE_EQ(p.testi[4].mm.y() - p.testi[3].mm.y(), ImpaginaTabulato::mm(500));
    // the logo level with the file line, the banner 100 twips below the conditions' first line
    ASSERT_EQ(p.immagini.size(), 2);
    EXPECT_EQ(p.immagini[0].nome, ":/logo");
    EXPECT_DOUBLE_EQ(p.immagini[0].mm.x(), ImpaginaTabulato::mm(4000));
    EXPECT_DOUBLE_EQ(p.immagini[0].mm.y(), p.testi[3].mm.y());
    EXPECT_EQ(p.immagini[1].nome, ":/vietato");
    EXPECT_DOUBLE_EQ(p.immagini[1].mm.y(), p.testi[14].mm.y() + ImpaginaTabulato::mm(100));

    // the forecast no longer matches the grid: the grid's numbers, ascending
    Sistema.pronostico[0] = 1;
    // Once the forecast no longer matches the grid's picks, the grid's numbers are printed in
    // ascending order, and the stored forecast is not rewritten.
    EXPECT_EQ(PronosticoDaStampare(), (QList<int>{3, 5, 10}));
    EXPECT_EQ(Sistema.pronostico[0], 1);
}

TEST_F(TabulatoTest, RigheDeiNumeriScelti)
{
    // 30 numbers fill a line and leave an empty one; 31 spill onto a second
    struct Caso { int numeri; QStringList righe; int passiFinoAllaRegola; };
    const QString trenta = [] {
        QString s;
        for (int n = 1; n <= 30; ++n)
            s += QString::asprintf("%02d ", n);
        return s;
    }();
    const Caso casi[] = {
        {0, {}, 1},
        {2, {"01 02 "}, 1},
        {30, {trenta}, 2},
        {31, {trenta, "31 "}, 2},
    };
    for (const Caso& c : casi) {
        AzzeraSistema(false);
        sistema(0, 10, c.numeri);
        opzioni.colonne = false;
        MisuraFinta misura;
        ImpaginaTabulato imp(opzioni, misura);
        PaginaScheda p;
        ASSERT_TRUE(imp.prossimaPagina(p));
        // With the columns section off, the heading is the ninth text, as in the summary case
        // above.
        const qsizetype titolo = 8;   // "Pronostico"
        ASSERT_EQ(p.testi[titolo].testo, "Pronostico");
        // The first place below the rule under the heading; the gap to the next rule is counted in
        // mm(250) steps.
        const double inizio = p.testi[titolo + 1].mm.y() + 4.1;
        QStringList righe;
        qsizetype i = titolo + 2;
        for (; p.testi[i].testo != RIGA; ++i)
            righe << p.testi[i].testo;
        EXPECT_EQ(righe, c.righe) << c.numeri;
        EXPECT_NEAR(p.testi[i].mm.y() - inizio, c.passiFinoAllaRegola * ImpaginaTabulato::mm(250), 1e-9) << c.numeri;
    }
}

TEST_F(TabulatoTest, RigheDelleCondizioni)
{
    struct Caso {
        const char* nome;
        std::function<void()> imposta;
        QStringList righe;
    };
    const QString trentaFisse = [] {
        QString s;
        for (int n = 1; n <= 30; ++n)
            s += QString::asprintf("%02d ", n);
        return s;
    }();
    const Caso casi[] = {
        {"nessuna", [] {}, {"Somma   : --  --", "Pari    : ", "Dispari : ", "Fisse   : ", "Consecutivi : "}},
        {"somma",
         [] {
             Condizioni.SommaAttivo = VERO;
             Condizioni.SommaMinMax = {100, 250};
         },
         {"Somma   : 100 -- 250", "Pari    : ", "Dispari : ", "Fisse   : ", "Consecutivi : "}},
        {"pari e dispari della lunghezza",
         [] {
             Condizioni.PariAttivo = VERO;
             Condizioni.PariAmmessi[4] = VERO;
             Condizioni.PariAmmessi[6] = VERO;
             // Odd counts are the column length minus each even count, so with length 10 the even
             // counts 4, 6 and 12 give 6, 4 and −2.
             Condizioni.PariAmmessi[12] = VERO;   // more than the length: printed as it is
         },
         {"Somma   : --  --", "Pari    : 04 06 12 ", "Dispari : 06 04 -02 ", "Fisse   : ", "Consecutivi : "}},
        {"pari ammessi ma condizione spenta",
         [] { Condizioni.PariAmmessi[4] = VERO; },
         {"Somma   : --  --", "Pari    : ", "Dispari : ", "Fisse   : ", "Consecutivi : "}},
        {"fisse e consecutivi",
         [] {
             Condizioni.FisseAttive = VERO;
             Condizioni.Fisse[90] = 1;
             Condizioni.Fisse[7] = 1;
             condConsecutivi.attivo = VERO;
             // Bit k set means k consecutive numbers are allowed, so 0b110 prints 01 02; the fixed
             // numbers print in ascending order.
             condConsecutivi.presenze = 0b110;
         },
         {"Somma   : --  --", "Pari    : ", "Dispari : ", "Fisse   : 07 90 ", "Consecutivi : 01 02"}},
        {"trentuno fisse su due righe",
         [] {
             Condizioni.FisseAttive = VERO;
             for (int n = 1; n <= 31; ++n)
                 Condizioni.Fisse[n] = 1;
         },
         {"Somma   : --  --", "Pari    : ", "Dispari : ", "Fisse   : " + trentaFisse, "          31 ",
          "Consecutivi : "}},
    };
    for (const Caso& c : casi) {
        AzzeraSistema(false);
        // Set after the reset because the odd counts are derived from the length.
        LunghezzaColonna = 10;
        c.imposta();
        EXPECT_EQ(RigheCondizioni(), c.righe) << c.nome;
    }
}

// A fixed-pitch face as wide as Consolas (0.55 em), lines of a given height.
class MisuraLarga : public IMisuraTesto {
public:
    explicit MisuraLarga(double altezza) : m_altezza(altezza) {}
    double altezzaRigaMm(const CarattereTesto&) const override { return m_altezza; }
    double larghezzaTestoMm(const CarattereTesto& c, const QString& t) const override
    {
        // Width is characters × points × 0.55 × 25.4 / 72 mm: 100 characters at 10 points come to
        // about 194 mm.
        return static_cast<double>(t.size()) * c.punti * 0.55 * 25.4 / 72.0;
    }

private:
    double m_altezza;
};

// Where a line's values begin: after "name : ", or after its leading blanks.
qsizetype InizioValori(const QString& t)
{
    // For example, "Fisse   : 01" has its values from position 10, and a continuation line "
    // 31 " also from 10.
    const qsizetype due = t.indexOf(QStringLiteral(": "));
    if (due >= 0)
        return due + 2;
    qsizetype n = 0;
    while (n < t.size() && t[n] == u' ')
        ++n;
    return n;
}

// The lines as written, each continued under the place its values begin:
// the texts from `da` on are the pieces of `righe`, in order.
void Ricomponi(const QStringList& testi, qsizetype da, const QStringList& righe)
{
    qsizetype i = da;
    for (const QString& r : righe) {
        ASSERT_LT(i, testi.size());
        ASSERT_TRUE(r.startsWith(testi[i])) << testi[i].toStdString();
        qsizetype fatto = testi[i++].size();
        const qsizetype rientro = InizioValori(r);
        while (fatto < r.size()) {
            ASSERT_LT(i, testi.size());
            const QString& seguito = testi[i++];
            ASSERT_GT(seguito.size(), rientro);
            EXPECT_EQ(seguito.left(rientro), QString(rientro, u' '));
            EXPECT_EQ(seguito.mid(rientro), r.mid(fatto, seguito.size() - rientro)) << r.toStdString();
            fatto += seguito.size() - rientro;
        }
        EXPECT_EQ(fatto, r.size());
    }
}

TEST_F(TabulatoTest, NessunTestoSulleImmagini)
{
    struct Caso {
        const char* nome;
        QString titolo;
        std::function<void()> imposta;
        double altezza;
        QStringList fisse;   // the printed lines from "Fisse", when they are known
    };
    const auto fisse = [](int quante) {
        return [quante] {
            Condizioni.FisseAttive = VERO;
            for (int n = 1; n <= quante; ++n)
                Condizioni.Fisse[n] = 1;
        };
    };
    const Caso casi[] = {
        {"otto fisse stanno accanto al divieto", "prova.qsf", fisse(8), 4.1,
         {"Fisse   : 01 02 03 04 05 06 07 08 "}},
        {"nove fisse", "prova.qsf", fisse(9), 4.1, {"Fisse   : 01 02 03 04 05 06 07 08 ", "          09 "}},
        {"novanta fisse", "prova.qsf", fisse(90), 4.1, {}},
        {"nove pari ammessi", "prova.qsf",
         [] {
             Condizioni.PariAttivo = VERO;
             for (int i = 0; i < 9; ++i)
                 Condizioni.PariAmmessi[i] = VERO;
         },
         4.1, {}},
        {"tutti i consecutivi", "prova.qsf",
         [] {
             LunghezzaColonna = 25;
             condConsecutivi.attivo = VERO;
             condConsecutivi.presenze = 0x3FFFFFE;
         },
         4.1, {}},
        {"titolo di 36 caratteri", "Sistema del sabato sera 5 minuti.qsf", [] {}, 4.1, {}},
        {"titolo lungo senza spazi", QString(120, u'x') + ".qsf", [] {}, 4.1, {}},
        {"righe basse: le regole sotto il divieto", "prova.qsf", fisse(3), 2.5, {}},
        {"tutto insieme", "Il sistema del sabato sera, cinque minuti.qsf",
         [] {
             Condizioni.SommaAttivo = VERO;
             Condizioni.SommaMinMax = {100, 250};
             Condizioni.PariAttivo = VERO;
             for (int i = 0; i <= 25; ++i)
                 Condizioni.PariAmmessi[i] = VERO;
             Condizioni.FisseAttive = VERO;
             for (int n = 2; n <= 90; n += 2)
                 Condizioni.Fisse[n] = 1;
         },
         4.1, {}},
    };
    // one case stopped by a failed assertion leaves the others to run
    const auto prova = [&](const Caso& c) {
        AzzeraSistema(false);
        sistema(45, 10, 12);
        c.imposta();
        opzioni.titoloFile = c.titolo;
        MisuraLarga misura(c.altezza);
        ImpaginaTabulato imp(opzioni, misura);
        PaginaScheda p;
        ASSERT_TRUE(imp.prossimaPagina(p));
        ASSERT_EQ(p.immagini.size(), 2);
        for (const TestoPagina& t : p.testi) {
            // The text's box runs from its top-left, as wide as the fake face draws it and one
            // line tall.
            const QRectF riquadro(t.mm, QSizeF(misura.larghezzaTestoMm(t.carattere, t.testo), c.altezza));
            for (const ImmaginePagina& i : p.immagini)
                EXPECT_FALSE(riquadro.intersects(i.mm)) << t.testo.toStdString() << " su " << i.nome.toStdString();
        }
        QStringList testi;
        for (const TestoPagina& t : p.testi)
            testi << t.testo;
        ASSERT_EQ(testi[3].left(9), "Sistema: ");
        Ricomponi(testi, 3, {"Sistema: " + c.titolo});
        const qsizetype colonne = testi.indexOf(QStringLiteral("Colonne Sistema 45"));
        ASSERT_GT(colonne, 3);
        // the summary goes on as before: 500 twips below the title, or below all of it
        EXPECT_DOUBLE_EQ(p.testi[colonne].mm.y(),
                         std::max(p.testi[3].mm.y() + ImpaginaTabulato::mm(500), p.testi[colonne - 1].mm.y() + c.altezza));
        const qsizetype condizioni = testi.indexOf(QStringLiteral("Condizioni"));
        ASSERT_GT(condizioni, 0);
        // The conditions' lines start two texts after their heading, past the rule.
        Ricomponi(testi, condizioni + 2, RigheCondizioni());
        if (!c.fisse.isEmpty()) {
            const qsizetype f = testi.indexOf(c.fisse[0]);
            ASSERT_GT(f, condizioni);
            // Eight fixed numbers fit beside the banner; a ninth wraps onto an indented line that
            // still ends before the next condition.
            EXPECT_EQ(testi.mid(f, c.fisse.size()), c.fisse);
            EXPECT_EQ(testi[f + c.fisse.size()], "Consecutivi : ");
        }
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prova(c);
    }
}

// Every line goes on below where it would pass the paper's right edge, as
// wide as it is drawn; rules and rows of columns keep the design's width.
TEST_F(TabulatoTest, NessunTestoOltreIlBordo)
{
    struct Caso {
        const char* nome;
        QSizeF pagina;
        double punti;   // as the window sizes the face: a row of 100 characters fits, down to 6 points
        int numeri;
        QString intestazione, titolo;
        QStringList riepilogo;   // the summary's pieces, when they are known
    };
    const QString descrizione = "Sistema da Matrice - Ridotto Garanzia N-2";
    const Caso casi[] = {
        // its tab reaches the next stop: one character wide, the line would fit
        {"il riepilogo su A4", QSizeF(210, A4), 9.5, 10, "Circolo del 10rErive", "prova.qsf",
         {"Numeri scelti : 10\t - Descrizione : Sistema da Matrice - Ridotto Garanzia N-2 - Tipo giocata : ",
          "                Classico"}},
        {"carta più stretta di A5", QSizeF(105, 148), 6, 90,
         "Circolo ricreativo del 10rErive di San Giovanni in Persiceto, sezione dei giocatori del sabato",
         "Il sistema del sabato sera e della domenica sera, cinque minuti, ridotto.qsf", {}},
    };
    const auto prova = [&](const Caso& c) {
        AzzeraSistema(false);
        sistema(45, 10, c.numeri);
        Sistema.DescrizioneSistema = descrizione;
        opzioni.paginaMm = c.pagina;
        opzioni.punti = c.punti;
        opzioni.intestazione = c.intestazione;
        opzioni.titoloFile = c.titolo;
        QStringList prima = {
            "Pag. 1 " + c.intestazione,
            TestoCreditoScheda(),
            "Sistema: " + c.titolo,
            "Colonne Sistema 45",
            "Costo totale: " + TestoCostoTabulato(CostoColonnaCentesimi() * 45, opzioni.locale),
            QString("Numeri scelti : %1\t - Descrizione : %2 - Tipo giocata : Classico").arg(c.numeri).arg(descrizione),
            "Pronostico",
        };
        // The forecast lines, NUMERI_RIGA numbers each as "dd ", built to match the page.
        for (int n = 1; n <= c.numeri; n += ImpaginaTabulato::NUMERI_RIGA) {
            QString numeri;
            for (int k = n; k <= std::min(c.numeri, n + ImpaginaTabulato::NUMERI_RIGA - 1); ++k)
                numeri += QString::asprintf("%02d ", k);
            prima << numeri;
        }
        // Page 1's expected lines in order, leaving out rules and rows of columns, up to the
        // columns heading.
        prima << "Condizioni" << RigheCondizioni() << "Colonne Sistema";

        MisuraFinta misura;
        ImpaginaTabulato imp(opzioni, misura);
        PaginaScheda p;
        for (int n = 1; n < 100 && imp.prossimaPagina(p); ++n) {
            SCOPED_TRACE(n);
            QStringList testi;
            for (const TestoPagina& t : p.testi) {
                if (rigaDiColonne(t.testo)) {
                    // Rows keep the design width: 100 characters for 20 columns or 25 for the 5
                    // left of 45.
                    EXPECT_TRUE(t.testo.size() == 100 || t.testo.size() == 25) << t.testo.toStdString();
                    continue;
                }
                if (t.testo == RIGA)
                    continue;
                // Every other text's right end, as wide as it is drawn, stays within the paper.
                EXPECT_LE(t.mm.x() + misura.larghezzaTestoMm(t.carattere, t.testo), c.pagina.width())
                    << t.testo.toStdString();
                testi << t.testo;
            }
            const QStringList righe =
                n == 1 ? prima : QStringList{QString("Pag. %1 %2 - ").arg(n).arg(c.titolo), TestoCreditoScheda()};
            Ricomponi(testi, 0, righe);
            EXPECT_EQ(testi.last(), righe.last());
            if (n == 1 && !c.riepilogo.isEmpty()) {
                const qsizetype r = testi.indexOf(c.riepilogo[0]);
                ASSERT_GE(r, 0);
                EXPECT_EQ(testi.mid(r, c.riepilogo.size()), c.riepilogo);
            }
        }
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        prova(c);
    }
}

// What of the first page does not fit goes on on the next pages, under
// their header, as the blocks do: every line in its order, none below the
// paper, the banner on the page of the line it starts beside.
TEST_F(TabulatoTest, PrimaPaginaSullePagineSeguenti)
{
    // 45 columns of 2 rows, all 90 numbers picked and every fixed number set, at 6 points with 2.5
    // mm lines, make a first page far taller than A6.
    sistema(45, 2, 90);
    Condizioni.SommaAttivo = VERO;
    Condizioni.SommaMinMax = {10, 170};
    Condizioni.FisseAttive = VERO;
    for (int n = 1; n <= 90; ++n)
        Condizioni.Fisse[n] = 1;
    opzioni.punti = 6;
    const MisuraLarga misura(2.5);
    const auto testiDi = [&](const QSizeF& pagina, QList<PaginaScheda>& pagine) {
        opzioni.paginaMm = pagina;
        ImpaginaTabulato imp(opzioni, misura);
        QStringList testi;
        PaginaScheda p;
        while (imp.prossimaPagina(p) && pagine.size() < 100) {
            pagine << p;
            // From page 2 on, the header and credit are skipped, so the joined texts can be
            // compared with a single endless page.
            for (qsizetype i = imp.pagina() > 1 ? 2 : 0; i < p.testi.size(); ++i)
                testi << p.testi[i].testo;
        }
        return testi;
    };
    // A6 turned, and a page with no end of the same width
    const QSizeF a6(139.5, 96.5);
    QList<PaginaScheda> pagine, tutta;
    const QStringList testi = testiDi(a6, pagine);
    // A page 1e6 mm tall holds everything at once, so the A6 run must give the same lines in the
    // same order.
    EXPECT_EQ(testi, testiDi(QSizeF(a6.width(), 1e6), tutta));
    ASSERT_EQ(tutta.size(), 1);
    // the forecast section itself goes on on the second page
    ASSERT_GE(pagine.size(), 2);
    EXPECT_TRUE(std::none_of(pagine[0].testi.begin(), pagine[0].testi.end(),
                             [](const TestoPagina& t) { return t.testo == "Colonne Sistema"; }));
    const qsizetype somma = testi.indexOf("Somma   : 10 -- 170");
    ASSERT_GT(somma, 0);
    for (qsizetype n = 0; n < pagine.size(); ++n) {
        const PaginaScheda& p = pagine[n];
        for (const TestoPagina& t : p.testi)
            EXPECT_LE(t.mm.y() + 2.5, a6.height()) << "pagina " << n + 1 << ": " << t.testo.toStdString();
        for (const ImmaginePagina& i : p.immagini) {
            EXPECT_LE(i.mm.bottom(), a6.height()) << "pagina " << n + 1 << ": " << i.nome.toStdString();
            if (i.nome != ":/vietato")
                continue;
            const auto riga = std::find_if(p.testi.begin(), p.testi.end(),
                                           [](const TestoPagina& t) { return t.testo.startsWith("Somma"); });
            ASSERT_NE(riga, p.testi.end()) << "pagina " << n + 1;
            // The banner starts mm(100) below the Somma line on its own page.
            EXPECT_DOUBLE_EQ(i.mm.top(), riga->mm.y() + ImpaginaTabulato::mm(100));
        }
        if (n > 0) {
            EXPECT_EQ(p.testi[0].testo, QString("Pag. %1 prova.qsf - ").arg(n + 1));
            // an empty line under the header, as above a block
            EXPECT_DOUBLE_EQ(p.testi[2].mm.y(), ImpaginaTabulato::mm(250) + 2 * 2.5 + 2.5);
        }
    }
    // The columns heading is printed once across all pages.
    EXPECT_EQ(testi.count("Colonne Sistema"), 1);
}

TEST(CostoTabulato, CentesimiEsatti)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale it(QLocale::Italian, QLocale::Italy);
    struct Caso { int64_t centesimi; QLocale locale; QString testo; };
    // 4,000,000 × 60000 cents is 2.4 × 10^11, which needs the 64-bit count.
    const Caso casi[] = {
        {999999750, us, "€ 9,999,997.50"},   // 3,999,999 columns at 2.50
        {999999750, it, "€ 9.999.997,50"},
        {100, it, "€ 1,00"},
        {50, it, "€ ,50"},                   // "###,###,###.00" has no digit before the point
        {0, us, "€ .00"},
        {int64_t(4000000) * 60000, it, "€ 2.400.000.000,00"},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(TestoCostoTabulato(c.centesimi, c.locale), c.testo) << c.centesimi;
}

// ---------------------------------------------------------------- the job

class SuperficieFinta : public ISuperficieStampa {
public:
    QStringList chiamate;
    QStringList testate;
    bool separati = true;
    int fallisce = 0;   // the nth page fails to begin
    int pagine = 0;
    // The counter advances for every page begun, copies included, whether by a job's start or a
    // new page; the start numbered fallisce returns false.
    bool iniziaLavoro() override { chiamate << "inizia"; return ++pagine != fallisce; }
    bool nuovaPagina() override { chiamate << "nuova"; return ++pagine != fallisce; }
    // Keeps each drawn page's header to show which page of which copy came out.
    bool disegna(const PaginaScheda& p) override { chiamate << "disegna"; testate << p.testi[0].testo; return true; }
    bool terminaLavoro() override { chiamate << "termina"; return true; }
    void annullaLavoro() override { chiamate << "annulla"; }
    QString errore() const override { return "carta finita"; }
    QSizeF areaStampabileMm() const override { return {210, 297}; }
    bool lavoriSeparati() const override { return separati; }
    double altezzaRigaMm(const CarattereTesto& c) const override { return c.grassetto ? 4.3 : 4.1; }
};

class AvanzamentoFinto : public IAvanzamentoStampa {
public:
    int fermaA = 0;
    int eventi = 0;
    QList<QPair<int, int>> pagine;
    void mostraScheda(int) override {}
    void mostraPagina(int copia, int pagina) override { pagine.append({copia, pagina}); }
    // The cases imply one event check before each page: fermaA 1 stops before page 1 and 2 after
    // it.
    void elaboraEventi() override
    {
        if (++eventi == fermaA)
            StampaInterrotta = VERO;
    }
};

TEST_F(TabulatoTest, CopieELavori)
{
    sistema(100, 10, 12);
    opzioni.pronostico = false;
    opzioni.copie = 2;
    const QString p1 = "Pag. 1 Circolo del 10rErive", p2 = "Pag. 2 prova.qsf - ";
    struct Caso {
        const char* nome;
        bool separati;
        int fallisce, fermaA;
        bool riuscita, interrotta;
        int pagine;
        QStringList chiamate;
    };
    // Separate jobs give each copy its own start and end, while one job chains all four pages.
    // Failing the 4th start, copy 2's second page, cancels with 3 pages drawn. A stop before any
    // page makes no call at all.
    const Caso casi[] = {
        {"stampante: un lavoro per copia", true, 0, 0, true, false, 4,
         {"inizia", "disegna", "nuova", "disegna", "termina", "inizia", "disegna", "nuova", "disegna", "termina"}},
        {"file: le copie una dopo l'altra", false, 0, 0, true, false, 4,
         {"inizia", "disegna", "nuova", "disegna", "nuova", "disegna", "nuova", "disegna", "termina"}},
        {"guasto nella seconda copia: annullata", true, 4, 0, false, false, 3,
         {"inizia", "disegna", "nuova", "disegna", "termina", "inizia", "disegna", "nuova", "annulla"}},
        {"fermata alla seconda pagina", true, 0, 2, true, true, 1, {"inizia", "disegna", "termina"}},
        {"fermata prima di cominciare", true, 0, 1, true, true, 0, {}},
    };
    for (const Caso& c : casi) {
        StampaInterrotta = FALSO;
        SuperficieFinta s;
        s.separati = c.separati;
        s.fallisce = c.fallisce;
        AvanzamentoFinto a;
        a.fermaA = c.fermaA;
        const EsitoStampa e = StampaTabulato(opzioni, s, a);
        EXPECT_EQ(e.riuscita, c.riuscita) << c.nome;
        EXPECT_EQ(e.interrotta, c.interrotta) << c.nome;
        EXPECT_EQ(e.pagine, c.pagine) << c.nome;
        EXPECT_EQ(s.chiamate, c.chiamate) << c.nome;
        if (!c.riuscita)
            EXPECT_EQ(e.errore, "carta finita");
        if (c.pagine == 4) {
            EXPECT_EQ(s.testate, (QStringList{p1, p2, p1, p2})) << c.nome;
            EXPECT_EQ(a.pagine, (QList<QPair<int, int>>{{1, 1}, {1, 2}, {2, 1}, {2, 2}})) << c.nome;
        }
    }
    // Leaves the global stop flag clear for the tests that follow.
    StampaInterrotta = FALSO;
}

}
