/*
 * Tests the filter editor and the compaction of the global AND, OR and XOR lists, which editor
 * indices 0, 1 and 2 open. The fixture picks 1..20 as the forecast with column length 10. Tests
 * write entries straight into a list, open an EditorFiltri, and check what Chiudi stores back and
 * how the list's count changes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EditorFiltri.h"
#include "FiltriProva.h"

namespace {

class EditorFiltriTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears the lists and counts so one test's entries cannot reach the next.
        AzzeraSistema(false);
        LunghezzaColonna = 10;
        for (int n = 1; n <= 20; ++n)
            ScegliNumeroGriglia(n);
    }
    void TearDown() override { AzzeraSistema(false); }
};

// Entries written at the given indices; the presenze field tells them apart.
struct Voce { int indice; Flag attivo; };

TEST_F(EditorFiltriTest, CompattazioneAccesiInTestaPoiSpentiInOrdine)
{
    struct Caso { const char* nome; std::vector<Voce> voci; };
    const Caso casi[] = {
        {"vuota", {}},
        {"gia compatta", {{1, VERO}, {2, VERO}, {3, VERO}}},
        {"acceso lontano", {{1, VERO}, {2, VERO}, {3, VERO}, {500, VERO}}},
        {"spenti in mezzo", {{2, FALSO}, {3, VERO}, {7, FALSO}, {9, VERO}, {MAX_FILTRI, VERO}}},
        {"flag da file", {{4, 1}, {5, FALSO}, {6, -7}}},
        {"ultimo spento", {{1, VERO}, {MAX_FILTRI, FALSO}}},
    };
    for (const Caso& c : casi) {
        AzzeraLista(colonneFiltroAND);
        for (const Voce& v : c.voci) {
            // presenze holds the index to tell entries apart, and index % 90 + 1 keeps the number
            // within 1..90.
            colonneFiltroAND[v.indice] = filtro({v.indice % 90 + 1}, v.indice, v.attivo);
            colonneFiltroAND.segnaScritte(v.indice);
        }
        // the plain stable partition over a full copy
        std::vector<ColonnaFiltro> copia(&colonneFiltroAND[1], &colonneFiltroAND[1] + MAX_FILTRI);
        std::vector<ColonnaFiltro> atteso;
        for (ColonnaFiltro e : copia)
            if (e.attivo != 0) {
                e.attivo = VERO;
                atteso.push_back(e);
            }
        const int accesi = static_cast<int>(atteso.size());
        for (const ColonnaFiltro& e : copia)
            if (e.attivo == 0)
                atteso.push_back(e);

        // CompattaFiltri returns how many entries are ON.
        EXPECT_EQ(CompattaFiltri(colonneFiltroAND), accesi) << c.nome;
        int diversi = 0;
        for (int j = 1; j <= MAX_FILTRI; ++j)
            diversi += uguali(colonneFiltroAND[j], atteso[static_cast<size_t>(j - 1)]) ? 0 : 1;
        EXPECT_EQ(diversi, 0) << c.nome;
    }
}

TEST_F(EditorFiltriTest, LaCompattazioneLasciaTuttoAlResetDelSistema)
{
    // an entry written by someone who did not record it is still cleared by
    // the reset once the list went through the editor's compaction
    colonneFiltroOR[140000] = filtro({3}, 8, FALSO);
    colonneFiltroOR[120000] = filtro({4}, 16, VERO);
    CompattaFiltri(colonneFiltroOR);
    EXPECT_EQ(colonneFiltroOR[1].presenze, 16);
    AzzeraSistema(false);
    for (int j : {1, 120000, 140000, MAX_FILTRI})
        EXPECT_TRUE(uguali(colonneFiltroOR[j], ColonnaFiltro{})) << j;
}

TEST_F(EditorFiltriTest, PaginazioneLimitataESalvata)
{
    // Moves stop at 1 and at MAX_FILTRI instead of going past them.
    struct Caso { int da; int passo; int a; };   // passo 0: to the last panel, -MAX: to the first
    const Caso casi[] = {
        {50, -100, 1}, {1, -1, 1}, {2, -1, 1}, {101, -100, 1}, {102, -100, 2},
        {149950, 100, MAX_FILTRI}, {149900, 100, MAX_FILTRI}, {149899, 100, 149999},
        {MAX_FILTRI, 1, MAX_FILTRI}, {77, 0, MAX_FILTRI}, {77, -MAX_FILTRI, 1},
    };
    EditorFiltri e(0);
    e.Apri();
    for (const Caso& c : casi) {
        e.VaiAPannello(c.da);
        // The jump is checked first, so a failed case does not hide which move went wrong.
        ASSERT_EQ(e.pannello(), c.da);
        if (c.passo == 0)
            e.VaiAPannello(EditorFiltri::NUMERO_PANNELLI);
        else if (c.passo < 0)
            e.PannelloPrecedente(-c.passo);
        else
            e.PannelloSuccessivo(c.passo);
        EXPECT_EQ(e.pannello(), c.a) << c.da << " " << c.passo;
    }

    // what is shown is stored when the panel is left, also at the last one
    e.VaiAPannello(MAX_FILTRI);
    e.InvertiNumero(5);
    e.InvertiPresenza(3);
    e.PannelloSuccessivo(1);
    EXPECT_TRUE(uguali(colonneFiltroAND[MAX_FILTRI], filtro({5}, 8, FALSO)));
    // Leaving the panel and coming back reloads it from the list, so number 5 is shown only on the
    // last panel.
    e.PannelloPrecedente(1);
    EXPECT_FALSE(e.numeroSelezionato(5));
    e.PannelloSuccessivo(1);
    EXPECT_TRUE(e.numeroSelezionato(5));
    EXPECT_EQ(e.selezionati(), 1);
}

TEST_F(EditorFiltriTest, ContatoriOnOff)
{
    nColonneFiltroXOR = 2;
    colonneFiltroXOR[1] = filtro({1}, 1, VERO);
    colonneFiltroXOR[2] = filtro({2}, 1, VERO);
    colonneFiltroXOR.segnaScritte(2);
    EditorFiltri e(2);
    e.Apri();
    EXPECT_EQ(e.contaON(), 2);
    EXPECT_EQ(e.contaOFF(), MAX_FILTRI - 2);
    EXPECT_TRUE(e.acceso());

    // PremiStato returns whether the state changed: 0 turns the panel ON and 1 turns it OFF.
    EXPECT_FALSE(e.PremiStato(0));      // already ON
    EXPECT_EQ(e.contaON(), 2);
    EXPECT_TRUE(e.PremiStato(1));
    EXPECT_EQ(e.contaON(), 1);
    EXPECT_TRUE(e.PremiStato(0));
    EXPECT_EQ(e.contaON(), 2);

    // The ON count drops at once, but the list entry keeps its old contents until the panel is
    // stored.
    e.CancellaPannello();               // ON panel cleared
    EXPECT_EQ(e.contaON(), 1);
    EXPECT_FALSE(e.acceso());
    EXPECT_EQ(e.selezionati(), 0);
    EXPECT_TRUE(uguali(colonneFiltroXOR[1], filtro({1}, 1, VERO)));   // not stored yet
    e.CancellaPannello();               // OFF panel cleared
    EXPECT_EQ(e.contaON(), 1);

    e.VaiAPannello(500);
    e.InvertiNumero(9);
    e.PremiStato(0);
    // Panel 1 was cleared and left OFF, and panel 500 turned ON with 9 and no presence bits. The
    // compaction puts the old panel 2 first, panel 500 second and the empty panel 1 third, and the
    // count becomes the 2 ON entries.
    e.Chiudi();
    EXPECT_EQ(nColonneFiltroXOR, 2);
    EXPECT_TRUE(uguali(colonneFiltroXOR[1], filtro({2}, 1, VERO)));
    EXPECT_TRUE(uguali(colonneFiltroXOR[2], filtro({9}, 0, VERO)));
    EXPECT_TRUE(uguali(colonneFiltroXOR[3], ColonnaFiltro{}));   // the cleared panel 1, now OFF
}

TEST_F(EditorFiltriTest, NumeriFuoriPronosticoEBitOltreLaLunghezza)
{
    // numbers 1..20 are the forecast; the record also holds 30 and 90, and
    // hit counts above the column length
    const ColonnaFiltro importato = filtro({2, 20, 30, 90}, (1 << 2) | (1 << 15) | (1 << 25), 1);
    colonneFiltroOR[1] = importato;
    colonneFiltroOR[2] = importato;
    colonneFiltroOR.segnaScritte(2);
    nColonneFiltroOR = 2;
    EditorFiltri e(1);
    e.Apri();
    EXPECT_TRUE(e.acceso());            // a non-zero flag from a file reads as ON
    // Only 2 and 20 count, because 30 and 90 are outside the forecast.
    EXPECT_EQ(e.selezionati(), 2);
    EXPECT_FALSE(e.numeroSelezionato(30));
    // Numbers outside the forecast or outside 1..90 cannot be toggled.
    EXPECT_FALSE(e.InvertiNumero(30));
    EXPECT_FALSE(e.InvertiNumero(0));
    EXPECT_FALSE(e.InvertiNumero(91));
    EXPECT_TRUE(e.presenzaAccettata(15));
    EXPECT_TRUE(e.presenzaAccettata(25));

    e.Chiudi();
    // The entry that was shown loses 30 and 90 but keeps its presence bits. The entry never shown
    // keeps everything, and only its flag becomes VERO.
    const ColonnaFiltro visto = filtro({2, 20}, (1 << 2) | (1 << 15) | (1 << 25), VERO);
    EXPECT_TRUE(uguali(colonneFiltroOR[1], visto));
    ColonnaFiltro nonVisto = importato;
    nonVisto.attivo = VERO;
    EXPECT_TRUE(uguali(colonneFiltroOR[2], nonVisto));
    EXPECT_EQ(nColonneFiltroOR, 2);
}

TEST_F(EditorFiltriTest, CancellaListaEImportazione)
{
    for (int j = 1; j <= 3; ++j)
        colonneFiltroAND[j] = filtro({j}, 2, VERO);
    colonneFiltroAND[90000] = filtro({4}, 2, FALSO);
    colonneFiltroAND.segnaScritte(90000);
    nColonneFiltroAND = 3;
    EditorFiltri e(0);
    e.Apri();
    e.VaiAPannello(7);
    // Clearing the list returns to panel 1 and empties every entry, the far one at 90000 included.
    e.CancellaLista();
    EXPECT_EQ(e.pannello(), 1);
    EXPECT_EQ(e.contaON(), 0);
    EXPECT_EQ(nColonneFiltroAND, 3);    // the count changes on closing
    for (int j : {1, 3, 7, 90000})
        EXPECT_TRUE(uguali(colonneFiltroAND[j], ColonnaFiltro{})) << j;

    // the import replaced the list and its count: the shown panel is dropped
    e.InvertiNumero(6);
    colonneFiltroAND[1] = filtro({11, 12}, 4, VERO);
    nColonneFiltroAND = 1;
    e.RiprendiDopoImportazione();
    EXPECT_EQ(e.contaON(), 1);
    EXPECT_TRUE(e.numeroSelezionato(11));
    EXPECT_FALSE(e.numeroSelezionato(6));
    e.Chiudi();
    EXPECT_EQ(nColonneFiltroAND, 1);
}

}
