/*
 * Tests the listing of archive dates and CalcolaIntervallo, which turns the from and to dates and
 * the from and to draw numbers typed in the boxes into a 1-based range of archive positions
 * inizio..fine. Archives come from the local archivio helper, with draws numbered 1..n on each
 * day, so positions are easy to count by hand. Refused inputs are checked by error number and,
 * where relevant, by the date quoted in the message.
 */
#include <gtest/gtest.h>

#include "AiutoArchivio.h"
#include "IntervalloEstrazioni.h"
#include "MultiLanguage.h"

namespace {

struct Giorno {
    const char* data;
    int estrazioni;   // numbered 1..estrazioni
};

// Draws of each day get numbers 1..estrazioni, in the order the days are given.
ArchivioEstrazioni archivio(std::initializer_list<Giorno> giorni)
{
    std::vector<Estrazione> v;
    for (const Giorno& g : giorni)
        for (int n = 1; n <= g.estrazioni; ++n)
            v.push_back(estrazione(g.data, n));
    return ArchivioEstrazioni(std::move(v));
}

}  // namespace

TEST(ElencoDate, OgniGiornoUnaVoltaNellOrdineDelFile)
{
    // The archive has 3 + 2 + 2 + 1 draws. The second run of 01/03 adds no entry, and the
    // nine-character date gains a trailing space.
    const ArchivioEstrazioni a = archivio({{"01/03/2026", 3}, {"02/03/2026", 2}, {"01/03/2026", 2}, {"3/03/2026", 1}});
    const ElencoDate e = ElencaDate(a);
    EXPECT_FALSE(e.oltreLimite);
    EXPECT_EQ(e.date, (QStringList{"01/03/2026", "02/03/2026", "3/03/2026 "}));
}

TEST(ElencoDate, ArchivioVuotoDaUnaVoceVuota)
{
    // An empty archive still yields one entry, an empty string, so a list built from it is never
    // empty.
    const ElencoDate e = ElencaDate(ArchivioEstrazioni());
    EXPECT_EQ(e.date, QStringList{QString()});
    EXPECT_FALSE(e.oltreLimite);
}

TEST(ElencoDate, OltreIlLimiteSiFermaAllaPrimaDataInPiu)
{
    std::vector<Estrazione> v;
    QDate d(1900, 1, 1);
    for (int i = 0; i < MAX_DATE_ELENCO + 5; ++i, d = d.addDays(1))
        v.push_back(estrazione(d.toString("dd/MM/yyyy").toLatin1().constData(), 1));
    // With one date per day for MAX_DATE_ELENCO + 5 days, listing stops after adding the first
    // date past the limit. That gives MAX_DATE_ELENCO + 1 entries with oltreLimite true, while
    // exactly MAX_DATE_ELENCO dates is not over the limit.
    const ElencoDate e = ElencaDate(ArchivioEstrazioni(std::move(v)));
    EXPECT_TRUE(e.oltreLimite);
    EXPECT_EQ(e.date.size(), MAX_DATE_ELENCO + 1);
    v.clear();
    d = QDate(1900, 1, 1);
    for (int i = 0; i < MAX_DATE_ELENCO; ++i, d = d.addDays(1))
        v.push_back(estrazione(d.toString("dd/MM/yyyy").toLatin1().constData(), 1));
    EXPECT_FALSE(ElencaDate(ArchivioEstrazioni(std::move(v))).oltreLimite);
}

TEST(RegolaIntervallo, Tabella)
{
    // treGiorni spans positions 1..288, 289..576 and 577..864; corto spans 1..150 and 151..438;
    // ritorno spans 1..5, 6..10 and 11..15, with 01/03 coming back at the end.
    const ArchivioEstrazioni treGiorni = archivio({{"01/03/2026", 288}, {"02/03/2026", 288}, {"03/03/2026", 288}});
    const ArchivioEstrazioni corto = archivio({{"01/03/2026", 150}, {"02/03/2026", 288}});
    const ArchivioEstrazioni ritorno = archivio({{"01/03/2026", 5}, {"02/03/2026", 5}, {"01/03/2026", 5}});
    // Evening draws: one a day, numbered on through the year.
    std::vector<Estrazione> sere;
    for (int g = 1; g <= 5; ++g)
        sere.push_back(estrazione(QStringLiteral("0%1/03/2026").arg(g).toLatin1().constData(), 60 + g));
    const ArchivioEstrazioni serale(std::move(sere));

    struct Caso {
        const char* nome;
        const ArchivioEstrazioni& a;
        const char *dal, *al, *concDal, *concAl;
        int inizio, fine;
    };
    // From draw 100 of day 1 to draw 50 of day 3 gives 100..576 + 50. On corto, draw 200 does not
    // exist on 01/03, so the start falls on its last draw, 150, and 999 on 02/03 ends at that
    // day's last draw, 438. When the to-number is below the from-number on one day, fine is held
    // at inizio, 288 + 100 = 388. A returning date resolves to its first run: 01/03 alone ends at
    // 5, and 02/03 draw 4 is 6 + 3 = 9.
    const Caso casi[] = {
        {"tre giorni, 100 del primo .. 50 del terzo", treGiorni, "01/03/2026", "03/03/2026", "100", "50", 100, 576 + 50},
        {"tutto", treGiorni, "01/03/2026", "03/03/2026", "1", "288", 1, 864},
        {"giorno che si ferma a 150", corto, "01/03/2026", "02/03/2026", "200", "288", 150, 438},
        {"stesso giorno, ultimo sotto il primo", treGiorni, "02/03/2026", "02/03/2026", "100", "50", 388, 388},
        {"numero mai raggiunto nell'ultimo giorno", corto, "02/03/2026", "02/03/2026", "1", "999", 151, 438},
        {"giorno che ritorna: ci si ferma al primo", ritorno, "01/03/2026", "01/03/2026", "1", "288", 1, 5},
        {"giorno che ritorna, fino al secondo giorno", ritorno, "01/03/2026", "02/03/2026", "3", "4", 3, 9},
        {"serale: dal primo all'ultimo giorno", serale, "02/03/2026", "04/03/2026", "1", "288", 2, 4},
        {"numeri con spazi", treGiorni, "01/03/2026", "01/03/2026", " 7 ", "8", 7, 8},
    };
    for (const Caso& c : casi) {
        // Evening draws 62 and 64 fall inside 1..288, so the serale case gives positions 2..4.
        // Spaces around a number are ignored.
        const IntervalloEstrazioni i = CalcolaIntervallo(c.dal, c.al, c.concDal, c.concAl, c.a);
        EXPECT_TRUE(i.valido()) << c.nome << ": " << i.errore.toStdString();
        EXPECT_EQ(i.inizio, c.inizio) << c.nome;
        EXPECT_EQ(i.fine, c.fine) << c.nome;
    }
}

TEST(RegolaIntervallo, IngressiRifiutati)
{
    const ArchivioEstrazioni a = archivio({{"01/03/2026", 10}, {"02/03/2026", 10}});
    struct Caso {
        const char* nome;
        const char *dal, *al, *concDal, *concAl;
        int numero;
        const char* contiene;
    };
    // Dates out of order or absent from the archive give ERRORE_APPLICAZIONE, with the missing
    // date in the text. A text that is not a date, a decimal or an empty number gives 13, and
    // 40000 gives 6.
    const Caso casi[] = {
        {"ultima data prima della prima", "02/03/2026", "01/03/2026", "1", "288", ERRORE_APPLICAZIONE, nullptr},
        {"data assente", "28/02/2026", "02/03/2026", "1", "288", ERRORE_APPLICAZIONE, "28/02/2026"},
        {"ultima data assente", "01/03/2026", "04/03/2026", "1", "288", ERRORE_APPLICAZIONE, "04/03/2026"},
        {"non una data", "pippo", "02/03/2026", "1", "288", 13, nullptr},
        {"numero con decimali", "01/03/2026", "02/03/2026", "1.5", "288", 13, nullptr},
        {"numero vuoto", "01/03/2026", "02/03/2026", "1", "", 13, nullptr},
        {"numero troppo grande", "01/03/2026", "02/03/2026", "1", "40000", 6, nullptr},
    };
    for (const Caso& c : casi) {
        const IntervalloEstrazioni i = CalcolaIntervallo(c.dal, c.al, c.concDal, c.concAl, a);
        EXPECT_EQ(i.numeroErrore, c.numero) << c.nome;
        if (c.contiene) {
            EXPECT_TRUE(i.errore.contains(QString::fromLatin1(c.contiene))) << c.nome << ": " << i.errore.toStdString();
        }
    }
    // For dates in the wrong order, the message is exactly the translated text 0022 with nothing
    // added.
    EXPECT_EQ(CalcolaIntervallo("02/03/2026", "01/03/2026", "1", "2", a).errore, GetText("0022"));
}

TEST(RegolaIntervallo, ArchivioVuotoNonEUnaData)
{
    const ArchivioEstrazioni vuoto;
    // The empty entry from an empty archive's date list, fed back as both dates, is refused with
    // 13 like any other non-date text.
    const QString voce = ElencaDate(vuoto).date.front();
    EXPECT_EQ(CalcolaIntervallo(voce, voce, "1", "288", vuoto).numeroErrore, 13);
}
