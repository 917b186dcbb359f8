/*
 * Applies a loaded matrix to the forecast numbers in Sistema.pronostico. ControllaApplicazione
 * checks the matrix header against the current settings. ApplicaMatrice then asks for each fixed
 * number through IDialogoMatrice and calls ScriviColonneMatrice. That function turns each matrix
 * column of 1-based positions into a sorted column of real numbers in Colonne.
 * ImpostaSistemaDaMatrice uses the fixed numbers collected by ApplicaMatrice to set the
 * conditions, and ConcludiApplicazione refreshes the main window.
 */
#include "ApplicaMatrice.h"

#include <QElapsedTimer>
#include <QLocale>
#include <algorithm>
#include <cfenv>
#include <cmath>

#include "Corpo.h"
#include "Impostazioni.h"
#include "MultiLanguage.h"

namespace {

constexpr QChar CR = u'\r';

bool numeroRisposta(const QString& risposta, double& valore)
{
    const QString s = risposta.trimmed();
    bool ok = false;
    // The C locale is tried first and then the user's locale, so "12.0" and "12,0" are both read
    // as 12 in a comma-decimal locale.
    valore = QLocale::c().toDouble(s, &ok);
    if (!ok)
        valore = QLocale().toDouble(s, &ok);
    // Infinity and NaN are refused.
    return ok && std::isfinite(valore);
}

} // namespace

bool ControllaFissa(const QString& risposta, int i)
{
    double v = 0;
    if (!numeroRisposta(risposta, v) || v < 0.5 || v > 90.5)
        return false;
    // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4; 0.5 becomes 0, which the
    // next check refuses.
    const int n = static_cast<int>(std::nearbyint(v));   // halves to the even one
    if (n < 1 || n > 90)
        return false;
    auto& p = Sistema.pronostico;
    const int quanti = Sistema.nNumeriPronostico;
    // the numbers before i are fixed already: a number typed twice is refused
    for (int j = i; j < quanti; ++j) {
        if (p[j] == n) {
            // The number is swapped into position i. For example, with {5,12,30}, i = 0 and answer
            // 30, the forecast becomes {30,12,5}.
            p[j] = p[i];
            p[i] = uint8_t(n);
            return true;
        }
    }
    // This is also reached for a number that is not in the forecast.
    return false;
}

QString MessaggioErroreMatrice(const QString& descrizione)
{
    return QStringLiteral("Error %1 (%2)").arg(ERRORE_MATRICE).arg(descrizione);
}

QString ControllaApplicazione(const Matrice& m)
{
    const TestataMatrice& t = m.testata;
    if (t.COLUMNS_OF_MATRIX_C > MAX_COLONNE_MATRICE)
        return GetText(QStringLiteral("0012")) + CR + GetText(QStringLiteral("0013"));
    if (t.LENGTH_OF_COLUMN_K != LunghezzaColonna || t.NUMBERS_OF_MATRIX_V != Sistema.nNumeriPronostico)
        return GetText(QStringLiteral("0008")) + CR + GetText(QStringLiteral("0013"));
    QString difetto = ControllaTestata(t);
    // The column data must hold exactly C × K bytes, one byte per position.
    if (difetto.isEmpty() && m.colonne.size() != size_t(t.COLUMNS_OF_MATRIX_C) * t.LENGTH_OF_COLUMN_K)
        difetto = QStringLiteral("colonne incomplete");
    if (difetto.isEmpty())
        difetto = ControllaColonne(t, m.colonne.data());
    if (!difetto.isEmpty())
        return GetText(QStringLiteral("0013")) + CR + difetto;
    // An empty string means the matrix can be applied.
    return {};
}

bool ApplicaMatrice(const Matrice& m, IDialogoMatrice& dialogo, std::vector<uint8_t>& fisseDigitate)
{
    // If the user cancels partway, the vector keeps only the answers given so far.
    fisseDigitate.clear();
    const QString difetto = ControllaApplicazione(m);
    if (!difetto.isEmpty()) {
        dialogo.errore(MessaggioErroreMatrice(difetto));
        return false;
    }
    const int F = m.testata.FIXED_NUMBERS_OF_MATRIX_F;
    if (F > 0) {
        QString elenco;
        for (int i = 0; i < F; ++i) {
            const QString domanda = GetText(QStringLiteral("0015")) + QLatin1Char(' ') + QString::number(i + 1) +
                                    QStringLiteral(" ?");
            for (;;) {
                // Each prompt is prefilled with the number that currently stands at position i.
                QString risposta = QString::number(Sistema.pronostico[i]);
                if (!dialogo.chiediFissa(domanda, GetText(QStringLiteral("0016")), risposta))
                    return false;
                if (ControllaFissa(risposta, i))
                    break;
            }
            // Each fixed number is listed with two digits and zero padding, for example "07   ".
            elenco += QStringLiteral("%1   ").arg(Sistema.pronostico[i], 2, 10, QLatin1Char('0'));
            fisseDigitate.push_back(Sistema.pronostico[i]);
        }
        if (!dialogo.conferma(GetText(QStringLiteral("0014")) + CR + CR + elenco + CR + CR))
            return false;
    }
    // The old system is cleared only after every answer has been confirmed.
    AzzeraSistema(true);
    ScriviColonneMatrice(m, &dialogo);
    return true;
}

void ScriviColonneMatrice(const Matrice& m, IDialogoMatrice* dialogo)
{
    const int K = m.testata.LENGTH_OF_COLUMN_K;
    const int C = m.testata.COLUMNS_OF_MATRIX_C;
    const uint8_t* p = Sistema.pronostico.data();
    const uint8_t* src = m.colonne.data();
    uint8_t* dst = Colonne.dati();
    Colonne.segnaScritte(C);
    QElapsedTimer orologio;
    orologio.start();
    for (int c = 0; c < C; ++c) {
        // Destination rows are MAX_POSIZIONI apart, whatever K is.
        uint8_t* r = dst + size_t(c) * TabellaColonne::MAX_POSIZIONI;
        const uint8_t* s = src + size_t(c) * K;
        for (int k = 0; k < K; ++k)
            r[k] = p[s[k] - 1];
        // insertion sort: a column holds at most 25 numbers
        for (int a = 1; a < K; ++a) {
            const uint8_t v = r[a];
            int b = a - 1;
            while (b >= 0 && r[b] > v) {
                r[b + 1] = r[b];
                --b;
            }
            r[b + 1] = v;
        }
        // Events are processed at most once every 4096 columns, and only after 50 ms have passed
        // since the last time.
        if (dialogo && (c & 0xFFF) == 0xFFF && orologio.elapsed() >= 50) {
            dialogo->elaboraEventi();
            orologio.restart();
        }
    }
    // The column count is set only after every column has been written.
    Sistema.NumeroColonne = C;
}

void ImpostaSistemaDaMatrice(const Matrice& m, const std::vector<uint8_t>& fisseDigitate, bool daFile)
{
    Sistema.DescrizioneSistema = GetText(QStringLiteral("0017"));
    if (!daFile)
        return;
    const TestataMatrice& t = m.testata;
    if (t.FIXED_NUMBERS_OF_MATRIX_F > 0) {
        // Each typed number from 1 to 90 gets a flag; other values are skipped.
        Condizioni.nFisse = t.FIXED_NUMBERS_OF_MATRIX_F;
        for (uint8_t n : fisseDigitate)
            if (n >= 1 && n <= 90)
                Condizioni.Fisse[n] = 1;
        Condizioni.FisseAttive = VERO;
    }
    if (t.LENGTH_OF_COLUMN_K != t.GARANTY_T) {
        Condizioni.RidottoAttivo = VERO;
        // For example, K = 6 and T = 4 give GaranziaN = 2 and a description ending in "N-2".
        Condizioni.GaranziaN = uint8_t(t.LENGTH_OF_COLUMN_K - t.GARANTY_T);
        Sistema.DescrizioneSistema =
            GetText(QStringLiteral("0018")) + QStringLiteral(" N-") + QString::number(t.LENGTH_OF_COLUMN_K - t.GARANTY_T);
    }
}

void ConcludiApplicazione(bool applicata)
{
    IFinestraPrincipale& f = FinestraPrincipale();
    if (applicata) {
        f.AggiornaDaStato();
        // The interface is locked only when there are columns.
        if (Sistema.NumeroColonne > 0)
            f.LockGUI();
        f.ViewStatusBar();
    }
    // This runs whether or not the matrix was applied.
    if (Impostazioni.RicalcoloAttivo != 0)
        f.Sblocca_x_Ricalcolo();
}
