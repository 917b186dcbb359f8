/*
 * Exercises the rules behind the condition windows without any widget: RegoleSomma for the sum
 * range, EditorFisse for fixed numbers, RegoleConsecutivi for runs, CalcolaLimitiDistanza and
 * EditorDistanze for number gaps, and RegoleRiduzioni for guarantee and minimum distance. The pure
 * functions take a forecast as an array of bytes, its size and a column length. The editors read
 * and write the globals Condizioni, filtriDistanza and condDistanzaMinima, so the Stato fixture
 * resets the system, unlocks it and sets a column of 10 before each test, and clears the forecast
 * after. Most tests run a table of cases in a loop and stream the length or inputs on failure to
 * tell rows apart.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Corpo.h"
#include "EditorDistanze.h"
#include "EditorFisse.h"
#include "RegoleConsecutivi.h"
#include "RegoleRiduzioni.h"
#include "RegoleSomma.h"

namespace {

void scegli(std::initializer_list<int> numeri)
{
    // Clearing first makes the forecast exactly the given numbers.
    CancellaPronosticoStato();
    for (int n : numeri)
        ScegliNumeroGriglia(n);
}

std::vector<uint8_t> da(std::initializer_list<int> numeri)
{
    // Narrows the ints to bytes so a forecast can be written as a brace list; the numbers used
    // here all fit in a byte.
    return std::vector<uint8_t>(numeri.begin(), numeri.end());
}

class Stato : public ::testing::Test {
protected:
    void SetUp() override
    {
        AzzeraSistema(false);
        guiBloccata = 0;
        LunghezzaColonna = 10;
    }
    void TearDown() override
    {
        guiBloccata = 0;
        // Leaves no forecast behind for a test that never picks one.
        CancellaPronosticoStato();
    }
};

// ---------------------------------------------------------------- sum

TEST(Somma, LimitiPossibili)
{
    // Each case holds a forecast, a column length and the expected smallest and largest sums.
    struct Caso { std::vector<uint8_t> p; int L; int min; int max; };
    std::vector<uint8_t> alti;
    for (int n = 66; n <= 90; ++n)
        alti.push_back(static_cast<uint8_t>(n));
    // The expected bounds add the L lowest and the L highest forecast numbers. For 66..90 with L
    // 12, 66..77 sum to 858 and 79..90 to 1014. With L 25 every number is taken, so both are 1950.
    const Caso casi[] = {
        {da({1, 2, 3, 10, 20}), 3, 6, 33},
        {da({5, 6, 7}), 3, 18, 18},          // forecast as long as the column
        {da({40}), 1, 40, 40},
        {alti, 12, 66 * 12 + 66, 1014},      // 66..77 and 79..90
        {alti, 25, 1950, 1950},
    };
    for (const Caso& c : casi) {
        // The forecast is passed as pointer and count, and the column length separately.
        const RegoleSomma r = RegoleSomma::DaPronostico(c.p.data(), static_cast<int>(c.p.size()), c.L);
        EXPECT_EQ(r.minimo(), c.min) << c.L;
        EXPECT_EQ(r.massimo(), c.max) << c.L;
    }
}

TEST(Somma, ValoriMostratiAllApertura)
{
    const auto p = da({1, 2, 3, 10, 20});
    const RegoleSomma r = RegoleSomma::DaPronostico(p.data(), 5, 3);   // 6..33
    struct Caso { int memorizzato; int da; int a; };
    // The stored value is used for both boxes. 0, or anything outside 6..33 such as 5, 34 or -3,
    // opens with 6 and 33, while a value inside, such as 20, shows in both boxes.
    const Caso casi[] = {{0, 6, 33}, {6, 6, 6}, {33, 33, 33}, {20, 20, 20}, {5, 6, 33}, {34, 6, 33}, {-3, 6, 33}};
    for (const Caso& c : casi) {
        EXPECT_EQ(r.daIniziale(c.memorizzato), c.da) << c.memorizzato;
        EXPECT_EQ(r.aIniziale(c.memorizzato), c.a) << c.memorizzato;
    }
}

TEST(Somma, ControlliDellaChiusura)
{
    const auto p = da({1, 2, 3, 10, 20});
    const RegoleSomma r = RegoleSomma::DaPronostico(p.data(), 5, 3);   // 6..33
    using C = RegoleSomma::Casella;
    struct Caso { const char* da; const char* a; QStringList messaggi; C fuoco; };
    // Each case holds the two box texts, the message keys expected in order, and the box to focus.
    // Empty boxes stand for 6 and 33 only in the check. From 1950 with To 1951 raises only 0024,
    // the key also raised when To is 34.
    const Caso casi[] = {
        {"6", "33", {}, C::Nessuna},
        {"12", "12", {}, C::Nessuna},                        // Da equal to A
        {"20", "10", {"0022"}, C::A},
        {"5", "33", {"0023"}, C::Da},
        {"6", "34", {"0024"}, C::A},
        {"5", "4", {"0022", "0023"}, C::Da},                 // two messages, focus on the last
        {"40", "", {"0022"}, C::A},                          // empty To is the largest sum
        {"", "", {}, C::Nessuna},                            // both empty: closes
        {"", "5", {"0022"}, C::A},                           // empty From is the smallest sum
        {"1950", "1951", {"0024"}, C::A},
        {"34", "", {"0022"}, C::A},                          // above the largest with To empty
    };
    for (const Caso& c : casi) {
        const RegoleSomma::Esito e = r.Controlla(QString::fromLatin1(c.da), QString::fromLatin1(c.a));
        EXPECT_EQ(e.messaggi, c.messaggi) << c.da << " " << c.a;
        EXPECT_EQ(e.fuoco, c.fuoco) << c.da << " " << c.a;
        // chiude() is true exactly when no message was raised.
        EXPECT_EQ(e.chiude(), c.messaggi.isEmpty());
    }
}

TEST(Somma, OgniCasellaPienaMemorizzata)
{
    struct Caso { const char* da; const char* a; int16_t min; int16_t max; };
    // Starting from 100 and 200, a box with text overwrites its bound without any check, so 9999
    // is stored as typed. An empty box keeps its bound, so "" with "30" gives 100 and 30.
    const Caso casi[] = {{"7", "30", 7, 30}, {"", "30", 100, 30}, {"7", "", 7, 200}, {"", "", 100, 200},
                         {"1950", "9999", 1950, 9999}, {"0", "0", 0, 0}};
    for (const Caso& c : casi) {
        // A fresh pair for each case keeps one case from feeding the next.
        int16_t s[2] = {100, 200};
        RegoleSomma::Memorizza(QString::fromLatin1(c.da), QString::fromLatin1(c.a), s);
        EXPECT_EQ(s[0], c.min) << c.da;
        EXPECT_EQ(s[1], c.max) << c.a;
    }
}

// ---------------------------------------------------------------- fixed numbers

TEST_F(Stato, FisseLimiteEConteggio)
{
    // Twelve forecast numbers with a column of 10: at most 9 fixed, one less than the column.
    scegli({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
    Condizioni.Fisse[3] = 1;
    Condizioni.Fisse[50] = 1;   // no longer in the forecast
    Condizioni.nFisse = 2;
    EditorFisse e;
    // Opening drops a fixed number no longer in the forecast. 50 goes, so the count is 1 and
    // nFisse is already rewritten to 1 before any close.
    e.Apri();
    EXPECT_EQ(e.massimo(), 9);
    EXPECT_EQ(e.conteggio(), 1);
    EXPECT_EQ(Condizioni.nFisse, 1);
    EXPECT_FALSE(e.selezionato(50));
    EXPECT_FALSE(e.Inverti(50));        // outside the forecast
    // Adding 4..11, eight numbers, to 3 reaches the limit of 9.
    for (int n = 4; n <= 11; ++n)
        EXPECT_TRUE(e.Inverti(n));
    EXPECT_EQ(e.conteggio(), 9);
    EXPECT_FALSE(e.Inverti(12));        // the tenth stays out
    EXPECT_TRUE(e.Inverti(4));          // unselecting frees room
    EXPECT_TRUE(e.Inverti(12));
    // Closing writes the selection back: 4 cleared, 12 set, 50 left at 0, and nFisse the count of
    // 9.
    e.Chiudi();
    EXPECT_EQ(Condizioni.nFisse, 9);
    EXPECT_EQ(Condizioni.Fisse[50], 0);
    EXPECT_EQ(Condizioni.Fisse[4], 0);
    EXPECT_EQ(Condizioni.Fisse[12], 1);
}

TEST_F(Stato, FisseConColonnaDiUno)
{
    // A column of 1 leaves room for no fixed number, so even a forecast number cannot be selected.
    LunghezzaColonna = 1;
    scegli({1, 2});
    EditorFisse e;
    e.Apri();
    EXPECT_EQ(e.massimo(), 0);
    EXPECT_FALSE(e.Inverti(1));
}

TEST_F(Stato, FisseOltreIlMassimoDopoLunghezzaAbbassata)
{
    scegli({1, 2, 3, 4, 5, 6, 7, 8});
    for (int n = 1; n <= 6; ++n)
        Condizioni.Fisse[static_cast<size_t>(n)] = 1;
    // Six stored fixed numbers with a column of 4 (limit 3): opening keeps all six and reports
    // being over the limit, with a message naming the count of 6.
    LunghezzaColonna = 4;   // at most 3 now
    EditorFisse e;
    e.Apri();
    EXPECT_TRUE(e.oltreIlMassimo());
    EXPECT_EQ(e.conteggio(), 6);
    EXPECT_TRUE(e.MsgOltreIlMassimo().contains(QStringLiteral("6")));
    EXPECT_FALSE(e.Inverti(7));          // the limit holds for new ones
    // Deselecting 1..3 brings the count down to the limit of 3, so 7 still has no room until 4
    // goes as well.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(e.Inverti(n));      // deselecting is allowed
    EXPECT_FALSE(e.oltreIlMassimo());
    EXPECT_FALSE(e.Inverti(7));
    EXPECT_TRUE(e.Inverti(4));
    EXPECT_TRUE(e.Inverti(7));
    EXPECT_EQ(e.conteggio(), 3);
}

// ---------------------------------------------------------------- consecutive runs

TEST(Consecutivi, SerieGuida)
{
    struct Caso { std::vector<uint8_t> p; int L; int atteso; };
    std::vector<uint8_t> dodici;
    for (int n = 1; n <= 12; ++n)
        dodici.push_back(static_cast<uint8_t>(n));
    // The expected value is the longest run of consecutive forecast numbers, capped at the column
    // length. 5, 6, 7 gives 3. 1..12 with L 10 gives 10. The run 5..8 with L 3 gives 3. Numbers
    // with no neighbour in the forecast give 1.
    const Caso casi[] = {
        {da({5, 6, 7, 20}), 10, 3},
        {dodici, 10, 10},
        {da({1, 3, 5, 7}), 2, 1},
        {da({1, 2}), 1, 1},
        {da({1}), 1, 1},
        {da({1, 2, 5, 6, 7, 8, 40}), 3, 3},
        {da({1, 2, 3, 10, 11}), 5, 3},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(RegoleConsecutivi::SerieGuida(c.p.data(), static_cast<int>(c.p.size()), c.L), c.atteso) << c.L;
}

TEST(Consecutivi, MascheraECelle)
{
    // Each case holds a mask, the cells 1..25 it sets, and the mask rebuilt from those cells.
    struct Caso { int32_t maschera; std::vector<int> celle; int32_t riscritta; };
    const Caso casi[] = {
        {0, {}, 0},
        {4 + 8 + 16, {2, 3, 4}, 28},
        {(1 << 25) | (1 << 1), {1, 25}, (1 << 25) | 2},
        {1 | (1 << 26) | (1 << 5), {5}, 1 << 5},   // bits 0 and 26 mean nothing
    };
    for (const Caso& c : casi) {
        // Cell r follows bit r for r 1..25, and rebuilding keeps only those bits. So 4+8+16 sets
        // cells 2, 3, 4 and gives back 28, while bits 0 and 26 are lost.
        const auto celle = RegoleConsecutivi::CelleDaMaschera(c.maschera);
        std::vector<int> accese;
        for (int r = 1; r <= 25; ++r)
            if (celle[static_cast<size_t>(r)])
                accese.push_back(r);
        EXPECT_EQ(accese, c.celle) << c.maschera;
        EXPECT_EQ(RegoleConsecutivi::MascheraDaCelle(celle), c.riscritta) << c.maschera;
    }
}

// ---------------------------------------------------------------- number gaps

TEST(Distanze, Limiti)
{
    struct Caso { std::vector<uint8_t> p; int L; int min; int max; };
    // For 3, 10, 11, 30, 45 with L 3, the smallest gap is 1 (10 to 11). The largest is 35 (10 to
    // 45, in the column 3 10 45), since one number must sit below the gap's lower end. When the
    // column takes every number, as 10, 20, 30 with L 3, both limits are the one gap 10.
    const Caso casi[] = {
        {da({3, 10, 11, 30, 45}), 3, 1, 35},
        {da({1, 50, 51, 52}), 3, 1, 50},     // the column 1 51 52
        {da({1, 50, 51, 52}), 4, 1, 49},
        {da({10, 20, 30}), 2, 10, 20},
        {da({10, 20, 30}), 3, 10, 10},
        {da({1, 90}), 2, 89, 89},
        {da({5}), 1, 0, 0},                  // length 1: no pair at all
        {da({5, 9}), 1, 0, 0},
    };
    for (const Caso& c : casi) {
        const LimitiDistanza d = CalcolaLimitiDistanza(c.p.data(), static_cast<int>(c.p.size()), c.L);
        // The forecast's last number is streamed with L to tell rows apart.
        EXPECT_EQ(d.minimo, c.min) << c.L << " " << int(c.p.back());
        EXPECT_EQ(d.massimo, c.max) << c.L << " " << int(c.p.back());
    }
    const auto p = da({10, 20, 30});
    const LimitiDistanza d = CalcolaLimitiDistanza(p.data(), 3, 2);
    // usabile accepts a gap only within minimum..maximum, here 10..20. A default LimitiDistanza
    // refuses even 0.
    EXPECT_FALSE(d.usabile(9));
    EXPECT_TRUE(d.usabile(10));
    EXPECT_TRUE(d.usabile(20));
    EXPECT_FALSE(d.usabile(21));
    EXPECT_FALSE(LimitiDistanza{}.usabile(0));
}

TEST(Distanze, LimiteMassimoComeLaForzaBruta)
{
    // every column of every small forecast: the largest gap it shows is
    // within the bound, and the bound is reached
    const std::vector<uint8_t> p = da({2, 3, 9, 17, 18, 40, 41, 77});
    const int n = static_cast<int>(p.size());
    // Brute force: every L-number subset of the 8, in ascending order, is a possible column, and
    // the best is the largest gap between adjacent chosen numbers.
    for (int L = 2; L <= n; ++L) {
        int migliore = 0;
        // m runs over all 256 subsets of the 8 numbers, and the GCC/Clang popcount keeps those
        // with exactly L members.
        for (unsigned m = 0; m < (1u << n); ++m) {
            if (__builtin_popcount(m) != L)
                continue;
            // prec is the index of the previous chosen number, -1 before the first, so the first
            // contributes no gap.
            int prec = -1;
            for (int i = 0; i < n; ++i)
                if (m & (1u << i)) {
                    if (prec >= 0)
                        migliore = std::max(migliore, p[static_cast<size_t>(i)] - p[static_cast<size_t>(prec)]);
                    prec = i;
                }
        }
        EXPECT_EQ(CalcolaLimitiDistanza(p.data(), n, L).massimo, migliore) << L;
    }
}

// Builds a filter record: pair positions are stored from index 1, since nPosizioni is incremented
// before use, and each gap flag is set VERO and counted.
FiltroDistanza record(std::initializer_list<int> coppie, std::initializer_list<int> min, std::initializer_list<int> max,
                      bool acceso)
{
    FiltroDistanza f;
    for (int c : coppie)
        f.posizioni[++f.nPosizioni] = static_cast<uint8_t>(c);
    for (int g : min) {
        f.distMin[static_cast<size_t>(g)] = VERO;
        ++f.nDistMin;
    }
    for (int g : max) {
        f.distMax[static_cast<size_t>(g)] = VERO;
        ++f.nDistMax;
    }
    f.attivo = comeFlag(acceso);
    return f;
}

// Compares every field, counts included, since the tests check whole records after reordering.
bool uguali(const FiltroDistanza& a, const FiltroDistanza& b)
{
    return a.nPosizioni == b.nPosizioni && a.posizioni == b.posizioni && a.nDistMin == b.nDistMin
        && a.distMin == b.distMin && a.nDistMax == b.nDistMax && a.distMax == b.distMax && a.attivo == b.attivo;
}

TEST_F(Stato, DistanzeRecordECelle)
{
    EditorDistanze e;
    // pairs read back ascending whatever their stored order; positions 0
    // and above 24 are not shown and so not kept
    FiltroDistanza f = record({}, {1, 89}, {5}, true);
    // Positions 0, 25 and 200 are dropped when shown, and 7, 3, 24 read back as 3, 7, 24.
    const uint8_t posizioni[] = {7, 0, 3, 25, 200, 24};
    for (uint8_t p : posizioni)
        f.posizioni[++f.nPosizioni] = p;
    e.MostraFiltroDistanza(f);
    EXPECT_TRUE(e.coppia(3) && e.coppia(7) && e.coppia(24));
    EXPECT_TRUE(e.acceso());
    EXPECT_TRUE(uguali(e.LeggiFiltroDistanza(), record({3, 7, 24}, {1, 89}, {5}, true)));

    // Each call flips one flag: pair 3 off, minimum gap 2 on, maximum gap 5 off. The out-of-range
    // pair 0 and maximum gap 90 leave the record unchanged.
    e.InvertiCoppia(3);
    e.InvertiDistanzaMin(2);
    e.InvertiDistanzaMax(5);
    e.InvertiCoppia(0);      // no such cell
    e.InvertiDistanzaMax(90);
    EXPECT_TRUE(uguali(e.LeggiFiltroDistanza(), record({7, 24}, {1, 2, 89}, {}, true)));
}

TEST_F(Stato, DistanzePaginazione)
{
    EditorDistanze e;
    e.Apri();
    // Panels run from 1 to 25 and every step is clamped. Back 5 from 1 stays at 1, forward 20 from
    // 2 gives 22, forward 5 stops at 25 rather than 27, and going to 1 or 25 lands there.
    struct Passo { int tipo; int n; int atteso; };   // 0 back, 1 forward, 2 go to
    const Passo passi[] = {{0, 5, 1}, {1, 1, 2}, {1, 20, 22}, {1, 5, 25}, {1, 1, 25}, {0, 5, 20}, {2, 1, 1}, {2, 25, 25}};
    for (const Passo& p : passi) {
        if (p.tipo == 0)
            e.PannelloPrecedente(p.n);
        else if (p.tipo == 1)
            e.PannelloSuccessivo(p.n);
        else
            e.VaiAPannello(p.n);
        EXPECT_EQ(e.pannello(), p.atteso);
    }
}

TEST_F(Stato, DistanzeCompattazioneAllaChiusura)
{
    // Twenty-five OFF records, record j with pair j%24+1 and minimum gap j, so each is
    // recognisable after reordering. Record 25 has pair 2.
    for (int j = 1; j <= 25; ++j)
        filtriDistanza[static_cast<size_t>(j)] = record({j % 24 + 1}, {j}, {}, false);
    EditorDistanze e;
    e.Apri();
    e.VaiAPannello(2);
    // PremiStato(0) returns true when it switches a panel ON and false when the panel is already
    // ON.
    EXPECT_TRUE(e.PremiStato(0));
    EXPECT_FALSE(e.PremiStato(0));
    e.VaiAPannello(5);
    EXPECT_TRUE(e.PremiStato(0));
    EXPECT_EQ(e.contaON(), 2);
    EXPECT_EQ(e.contaOFF(), 23);
    // Closing compacts: ON records first in panel order (2, 5), then the OFF ones in their former
    // order (1, 3, 4, 6, ...), and nFiltriDistanza counts the ON ones.
    e.Chiudi();
    EXPECT_EQ(nFiltriDistanza, 2);
    const int ordine[] = {2, 5, 1, 3, 4, 6, 7};
    for (int k = 0; k < 7; ++k) {
        const int j = ordine[k];
        EXPECT_TRUE(uguali(filtriDistanza[static_cast<size_t>(k + 1)], record({j % 24 + 1}, {j}, {}, k < 2))) << k;
    }
    // Record 25 keeps the last slot, since every ON record came from before it.
    EXPECT_TRUE(uguali(filtriDistanza[25], record({2}, {25}, {}, false)));

    // reopening: the former panel 2 is panel 1, totals 2 and 23
    EditorDistanze r;
    r.Apri();
    EXPECT_EQ(r.contaON(), 2);
    EXPECT_TRUE(r.distanzaMin(2));
    EXPECT_TRUE(r.acceso());
}

TEST_F(Stato, DistanzeCancellazioneEPannelloAccesoVuoto)
{
    EditorDistanze e;
    e.Apri();
    e.InvertiCoppia(1);
    e.PremiStato(0);
    EXPECT_EQ(e.contaON(), 1);
    e.CancellaPannello();            // an ON panel cleared
    EXPECT_EQ(e.contaON(), 0);
    EXPECT_FALSE(e.coppia(1));
    e.CancellaPannello();            // an OFF one leaves the count
    EXPECT_EQ(e.contaON(), 0);
    e.VaiAPannello(2);
    // Leaving a cleared panel stores an all-empty record in its slot.
    EXPECT_TRUE(uguali(filtriDistanza[1], FiltroDistanza{}));
    e.PremiStato(0);                 // ON with nothing chosen still counts
    e.Chiudi();
    EXPECT_EQ(nFiltriDistanza, 1);
    // The ON panel 2 is compacted into slot 1 with no pairs and no gaps, and it alone is counted.
    EXPECT_TRUE(uguali(filtriDistanza[1], record({}, {}, {}, true)));
}

// ---------------------------------------------------------------- reductions

TEST_F(Stato, RiduzioniCaricamento)
{
    // Each case holds the column length, the stored guarantee and distance, the lock, the values
    // the openers return, and the values stored afterwards.
    struct Caso { int L; int garanzia; int distanza; bool bloccato; int garMostrata; int distMostrata; int garDopo; int distDopo; };
    const Caso casi[] = {
        {5, 8, 0, false, 5, 1, 5, 1},      // clamped to the length, a reset distance to 1
        {1, 3, 3, false, 1, 1, 1, 1},
        {10, 4, 7, false, 4, 7, 4, 7},
        {5, 8, 0, true, 5, 1, 8, 0},       // locked: shown clamped, nothing stored
    };
    for (const Caso& c : casi) {
        LunghezzaColonna = static_cast<int16_t>(c.L);
        Condizioni.GaranziaN = static_cast<uint8_t>(c.garanzia);
        condDistanzaMinima.distanza = static_cast<uint8_t>(c.distanza);
        guiBloccata = c.bloccato ? -1 : 0;
        // An opener returns the value to show and, unless locked, stores it. With length 5,
        // guarantee 8 becomes 5, and a distance of 0 becomes 1.
        EXPECT_EQ(RegoleRiduzioni::ApriGaranzia(), c.garMostrata) << c.L;
        EXPECT_EQ(RegoleRiduzioni::ApriDistanzaMinima(), c.distMostrata) << c.L;
        EXPECT_EQ(Condizioni.GaranziaN, c.garDopo) << c.L;
        EXPECT_EQ(condDistanzaMinima.distanza, c.distDopo) << c.L;
    }
}

TEST_F(Stato, RiduzioniEsclusioneReciproca)
{
    struct Caso { bool garanzia; bool ridotto; bool distanza; bool bloccato; const char* msg; bool ridottoDopo; bool distanzaDopo; };
    const Caso casi[] = {
        {true, true, true, false, "0021", true, false},
        {false, true, true, false, "0005", false, true},
        {true, true, false, false, "", true, false},
        {false, false, true, false, "", false, true},
        {true, true, true, true, "", true, true},      // locked: nothing switched
        {false, true, true, true, "", true, true},
    };
    for (const Caso& c : casi) {
        Condizioni.RidottoAttivo = comeFlag(c.ridotto);
        condDistanzaMinima.attivo = comeFlag(c.distanza);
        Condizioni.GaranziaN = 9;
        condDistanzaMinima.distanza = 9;
        guiBloccata = c.bloccato ? -1 : 0;
        // Closing the guarantee with reduced and minimum distance both ON returns key 0021 and
        // switches minimum distance OFF. Closing minimum distance returns 0005 and switches
        // reduced OFF. Without a conflict the result is empty and nothing switches.
        const QString m = c.garanzia ? RegoleRiduzioni::ChiudiGaranzia(3) : RegoleRiduzioni::ChiudiDistanzaMinima(4);
        EXPECT_EQ(m, QString::fromLatin1(c.msg));
        EXPECT_EQ(Condizioni.RidottoAttivo, comeFlag(c.ridottoDopo));
        EXPECT_EQ(condDistanzaMinima.attivo, comeFlag(c.distanzaDopo));
        // The closing value, 3 or 4, is stored only by the window being closed and only when
        // unlocked; otherwise 9 stays.
        EXPECT_EQ(Condizioni.GaranziaN, c.garanzia && !c.bloccato ? 3 : 9);
        EXPECT_EQ(condDistanzaMinima.distanza, !c.garanzia && !c.bloccato ? 4 : 9);
    }
}

}
