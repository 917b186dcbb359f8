/*
 * Works out the main window's state from the program's shared globals. This covers which commands
 * and menus are enabled for a state and a count of chosen numbers, the status bar texts and cost,
 * file names under the data folder, and the numbers the forecast grid and its popup pick. The
 * functions stand apart, except that the enabling one builds on ComandiSviluppoAbilitati and
 * ImpostaPronostico clears the forecast before it chooses each number.
 */
#include "RegolePrincipale.h"

#include <QDir>
#include <QFileInfo>

#include "Corpo.h"
#include "Motore.h"
#include "Utilita.h"

bool ComandiSviluppoAbilitati(int numeriScelti, int lunghezza)
{
    // 6 chosen numbers enable developing a length of 6; 5 do not.
    return numeriScelti >= lunghezza;
}

AbilitazioniPrincipale CalcolaAbilitazioni(StatoPrincipale stato, int numeriScelti, int lunghezza)
{
    const bool regola = ComandiSviluppoAbilitati(numeriScelti, lunghezza);
    const bool modifica = stato == StatoPrincipale::Modifica;
    // re-filtering needs as many numbers as developing would
    const bool calcolo = modifica ? regola : (stato == StatoPrincipale::Ricalcolo && regola);
    // The commands that work on an existing system are on in every state but Modifica.
    const bool sistema = !modifica;

    AbilitazioniPrincipale a{};
    a.cmdAdatta = modifica && regola;
    a.cmdCalcolo = calcolo;
    a.cmdCancella = modifica;
    a.cmdModifiche = sistema;
    a.cmdSchedine = sistema;
    a.cmdSpoglio = sistema;
    a.cmdTabulato = sistema;
    a.cmdVisualizza = sistema;
    a.frameNumeri = modifica;
    a.frameLenCol = modifica;
    a.menuAdattaMatrice = modifica;
    a.menuCalcolo = modifica || calcolo;
    a.menuCondizioni = regola;
    a.menuOperazioni = regola;
    a.menuMescola = sistema;
    a.menuModifiche = sistema;
    a.menuSpoglio = sistema;
    a.menuVisualizza = sistema;
    a.menustampa = sistema;
    return a;
}

unsigned __int128 ColonneIntegrali(int numeriScelti, int lunghezza)
{
    // A length below 1 or fewer numbers than the length give 0; CombinazioniEsatte alone would
    // count a length of 0 as one column.
    if (lunghezza < 1 || numeriScelti < lunghezza)
        return 0;
    return CombinazioniEsatte(numeriScelti, lunghezza);
}

QString TestoContatoreNumeri(const QString& testo, int numeriScelti)
{
    return testo + QStringLiteral(" [") + DueCifre(numeriScelti) + u']';
}

void ImpostaTipoGiocata(int indice)
{
    if (indice < 0 || indice > 2)
        return;
    // Index 0..2 maps to TipoGiocata 1..3, and CostoColonna becomes that multiple of Importo; an
    // index outside that range changes nothing.
    TipoGiocata = static_cast<uint8_t>(indice + 1);
    CostoColonna = static_cast<float>(TipoGiocata) * Importo;
}

void ImpostaImporto(int indice)
{
    if (indice < 0 || indice >= static_cast<int>(IMPORTI_CENTESIMI.size()))
        return;
    IndiceImporto = static_cast<float>(indice);
    // The table holds cents, so 50 gives an Importo of 0.5; CostoColonna is worked out again with
    // the current TipoGiocata.
    Importo = static_cast<float>(IMPORTI_CENTESIMI[indice]) / 100.0f;
    CostoColonna = static_cast<float>(TipoGiocata) * Importo;
}

int64_t CostoSistemaCentesimi()
{
    return CostoColonnaCentesimi() * static_cast<int64_t>(Sistema.NumeroColonne);
}

TestiBarraStato BarraStato(const QLocale& locale)
{
    TestiBarraStato t;
    t.nome = TitoloFile;
    // A negative column count is shown as 0.
    t.combinazioni = FormattaConteggio(static_cast<unsigned __int128>(std::max(Sistema.NumeroColonne, 0)), locale);
    t.costo = FormattaEuro(CostoSistemaCentesimi(), locale);
    t.tipo = Sistema.DescrizioneSistema;
    return t;
}

bool DaRifiltrare()
{
    return Sistema.NumeroColonne != 0;
}

bool InvertiNumeroGriglia(int indice)
{
    if (indice < 0 || indice >= 90)
        return false;
    // The toggle keeps nNumeriPronostico equal to the number of chosen cells; an index outside
    // 0..89 changes nothing and returns false.
    grigliaNumeri[indice] = !grigliaNumeri[indice];
    if (grigliaNumeri[indice])
        ++Sistema.nNumeriPronostico;
    else
        --Sistema.nNumeriPronostico;
    return true;
}

void TogliFisseNonScelte()
{
    for (int i = 1; i <= 90; ++i) {
        // Fisse is indexed 1..90 while grigliaNumeri is indexed 0..89, hence i - 1; nFisse is
        // never taken below 0.
        if (Condizioni.Fisse[i] == 1 && !grigliaNumeri[i - 1]) {
            Condizioni.Fisse[i] = 0;
            if (Condizioni.nFisse > 0)
                --Condizioni.nFisse;
        }
    }
}

void SvuotaColonne()
{
    Colonne.azzera();
    Sistema.NumeroColonne = 0;
    Sistema.DescrizioneSistema.clear();
}

QString NomeFileNuovo()
{
    return CartellaDati + QStringLiteral("/sistemi/nuovo.qsf");
}

QString TitoloDaNome(const QString& percorso)
{
    return NomeDaPercorso(percorso).toLower();
}

QString NomeFileSalva(const QString& nomeFile)
{
    QString nome = NomeDaPercorso(nomeFile);
    const qsizetype punto = nome.lastIndexOf(u'.');
    // "sistema.txt" gives "sistema.qsf"; a name that ends up empty becomes "nuovo".
    if (punto > 0)
        nome.truncate(punto);
    if (nome.isEmpty())
        nome = QStringLiteral("nuovo");
    return CartellaDati + QStringLiteral("/sistemi/") + nome + QStringLiteral(".qsf");
}

bool SalvaSovrascriveAltro(const QString& destinazione, const QString& nomeFile)
{
    const QFileInfo d(destinazione);
    if (!d.exists())
        return false;
    // Backslashes become slashes, so a stored name written with them compares with the paths
    // QFileInfo builds.
    QString origine = nomeFile;
    origine.replace(u'\\', u'/');
    const QFileInfo o(origine);
    // When the source exists, canonical paths resolve links and "..", so one file under two
    // spellings does not count as another file; otherwise only the cleaned absolute paths are
    // compared.
    if (o.exists())
        return d.canonicalFilePath() != o.canonicalFilePath();
    return QDir::cleanPath(d.absoluteFilePath()) != QDir::cleanPath(o.absoluteFilePath());
}

QString NomePropostoSistema(const QString& nomeFile)
{
    return NomeDaPercorso(nomeFile).replace(QStringLiteral(".txt"), QStringLiteral(".qsf"));
}

QString NomePropostoTesto(const QString& nomeFile)
{
    return NomeDaPercorso(nomeFile).replace(QStringLiteral(".qsf"), QStringLiteral(".txt"));
}

bool PuoVisualizzare()
{
    return Sistema.NumeroColonne > 0;
}

bool PuoSpogliare()
{
    return LunghezzaColonna <= 10;
}

bool PopupPronosticoDisponibile()
{
    return Sistema.NumeroColonne == 0;
}

std::vector<int> NumeriVocePopup(VocePopup voce, const ClassificaNumeri& classifica, const std::vector<int>& ultima)
{
    std::vector<int> numeri;
    auto piu = [&](int n) {
        for (int i = 1; i <= n; ++i)
            numeri.push_back(classifica[static_cast<size_t>(i)]);
    };
    // the least frequent first
    auto meno = [&](int n) {
        // Positions 90 down to 91 - n: for n of 10 that is 90..81, read from the least frequent
        // end of the classification.
        for (int i = 90; i >= 91 - n; --i)
            numeri.push_back(classifica[static_cast<size_t>(i)]);
    };
    switch (voce) {
    case VocePopup::CancellaPronostico: break;
    case VocePopup::Pronostico90Numeri:
        for (int n = 1; n <= 90; ++n)
            numeri.push_back(n);
        break;
    case VocePopup::PiuFrequenti10: piu(10); break;
    case VocePopup::MenoFrequenti10: meno(10); break;
    case VocePopup::PiuFrequenti30: piu(30); break;
    case VocePopup::MenoFrequenti30: meno(30); break;
    case VocePopup::UltimaEstrazione: numeri = ultima; break;
    }
    return numeri;
}

int RecordDallUltima(int ultimo, int k)
{
    return ultimo - k;
}

void ImpostaPronostico(const std::vector<int>& numeri)
{
    // Cleared first, so the grid ends up holding only the given numbers.
    CancellaPronosticoStato();
    for (int n : numeri)
        ScegliNumeroGriglia(n);
}
