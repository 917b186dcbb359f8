/*
 * Tests cCommonDialog: turning filters written as description|pattern pairs into Qt filter
 * strings, taking the file title from a Unix or Windows path, and the results left after a
 * cancelled or answered dialog, with impostaRispostaAutomatica answering in place of the user.
 */
#include <gtest/gtest.h>

#include "cCommonDialog.h"

namespace {

TEST(Dialoghi, FiltriNellaFormaDiQt)
{
    struct Caso { QString filtro; QStringList atteso; };
    const Caso casi[] = {
        {"File TXT (*.txt)|*.txt", {"File TXT (*.txt *.TXT)"}},
        {"Archive(*.txt,*.dat)|*.txt;*.dat", {"Archive (*.txt *.TXT *.dat *.DAT)"}},
        {"Sistemi (*.qsf)|*.qsf|Tutti i file (*.*)|*.*", {"Sistemi (*.qsf *.QSF)", "Tutti i file (*)"}},
        {"Matrici|*.MVOR", {"Matrici (*.mvor *.MVOR)"}},
        {"", {}},
        {"solo descrizione", {}},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(cCommonDialog::ConvertiFiltro(c.filtro), c.atteso) << c.filtro.toStdString();
}

TEST(Dialoghi, TitoloDelFile)
{
    EXPECT_EQ(cCommonDialog::VBGetFileTitle("/a/b/c/sistema.qsf"), "sistema.qsf");
    EXPECT_EQ(cCommonDialog::VBGetFileTitle("C:\\dati\\x.txt"), "x.txt");
    EXPECT_EQ(cCommonDialog::VBGetFileTitle(""), "");
}

TEST(Dialoghi, AnnullaSvuotaIRisultati)
{
    cCommonDialog::impostaRispostaAutomatica([](DialogoFile&, bool) { return false; });
    cCommonDialog cd;
    DialogoFile d;
    d.FileName = "proposto.txt";
    d.Filter = "File TXT (*.txt)|*.txt";
    // Cancelling empties FileName and Filter and sets FilterIndex to -1.
    EXPECT_FALSE(cd.VBGetOpenFileName(d));
    EXPECT_TRUE(d.FileName.isEmpty());
    EXPECT_TRUE(d.Filter.isEmpty());
    EXPECT_EQ(d.FilterIndex, -1);

    cCommonDialog::impostaRispostaAutomatica([](DialogoFile& d, bool salva) {
        d.FileName = salva ? "/x/salvato.qsf" : "/x/aperto.txt";
        return true;
    });
    DialogoFile s;
    s.Filter = "Sistemi (*.qsf)|*.qsf";
    EXPECT_TRUE(cd.VBGetSaveFileName(s));
    EXPECT_EQ(s.FileTitle, "salvato.qsf");
    EXPECT_EQ(s.Filter, "Sistemi (*.qsf *.QSF)");
    // Clears the automatic answer for the tests that follow.
    cCommonDialog::impostaRispostaAutomatica({});
}

}
