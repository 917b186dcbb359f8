/*
 * Builds what a playslip page or the calibration test page holds, as lists of boxes (filled or
 * outlined) and placed text lines, with every position taken from GeometriaScheda and the
 * calibration `t`. It also supplies the fallback text width and the amount and credit lines. Both
 * builders end with the same four text lines, each one placed below the one above by that one's
 * measured line height.
 */
#include "PaginaScheda.h"

#include <cmath>

#include "Applicazione.h"
#include "GeometriaScheda.h"
#include "MultiLanguage.h"
#include "Utilita.h"

namespace {

const CarattereTesto INTESTAZIONE{QStringLiteral("Comic Sans MS"), 8, false};
const CarattereTesto NUMERO_SCHEDA{QStringLiteral("Comic Sans MS"), 10, true};
const CarattereTesto IMPORTO{QStringLiteral("Arial"), 20, true};
const CarattereTesto CREDITO{QStringLiteral("Comic Sans MS"), 10, false};

// The amount goes one NUMERO_SCHEDA line below the number line, and the credit one IMPORTO line
// below the amount, so a device that reports taller lines moves them down and they do not overlap.
void aggiungiTesti(PaginaScheda& p, const TaraturaStampa& t, const QString& intestazione, const QString& rigaNumero,
                   int64_t centesimi, const QLocale& locale, const IMisuraTesto& misura)
{
    p.testi.append({GeometriaScheda::Intestazione(t), intestazione, INTESTAZIONE});
    const QPointF numero = GeometriaScheda::NumeroScheda(t);
    p.testi.append({numero, rigaNumero, NUMERO_SCHEDA});
    const QPointF importo(t.POSX_UNO, numero.y() + misura.altezzaRigaMm(NUMERO_SCHEDA));
    p.testi.append({importo, TestoImportoScheda(centesimi, locale), IMPORTO});
    const QPointF credito(t.POSX_INTESTAZIONE, importo.y() + misura.altezzaRigaMm(IMPORTO));
    p.testi.append({credito, TestoCreditoScheda(), CREDITO});
}

}

double IMisuraTesto::larghezzaTestoMm(const CarattereTesto& carattere, const QString& testo) const
{
    // 80 pixels at 96 dpi is about 21.17 mm. A tab always moves to the next stop, even from a
    // stop: x = 0 gives 21.17, and x = 21.17 gives 42.33.
    constexpr double TABULAZIONE = 80.0 / 96.0 * 25.4;
    // At 10 points a character is 6 points, about 2.117 mm, so a row of 100 characters is about
    // 211.7 mm wide.
    const double passo = carattere.punti * 0.6 * 25.4 / 72.0;
    double x = 0;
    for (const QChar c : testo)
        x = c == u'\t' ? (std::floor(x / TABULAZIONE) + 1) * TABULAZIONE : x + passo;
    return x;
}

QString TestoImportoScheda(int64_t centesimi, const QLocale& locale)
{
    const bool negativo = centesimi < 0;
    // The magnitude is taken in unsigned arithmetic, so the most negative value does not overflow.
    // For example, -150 gives a = 150, printed as "-", then 1, the locale's decimal point, and the
    // cents from 50. No group separators are added.
    const uint64_t a = negativo ? 0 - static_cast<uint64_t>(centesimi) : static_cast<uint64_t>(centesimi);
    return QStringLiteral("               € ") + (negativo ? QStringLiteral("-") : QString()) + QString::number(a / 100)
           + locale.decimalPoint() + DueCifre(static_cast<int>(a % 100));
}

QString TestoCreditoScheda()
{
    return QStringLiteral("Stampato con ") + Applicazione::titolo() + u' ' + Applicazione::versione();
}

PaginaScheda PaginaScheda::scheda(const TaraturaStampa& t, const DatiScheda& d, const IMisuraTesto& misura)
{
    PaginaScheda p;
    // Indexing by number merges duplicates into one box, and the boxes come out ascending whatever
    // order the column holds.
    std::array<bool, GeometriaScheda::NUMERI + 1> presente{};
    // Any nonzero number sets this, even one out of range. A column of zeros costs 0.
    bool qualcuno = false;
    for (int n : d.numeri) {
        if (n != 0)
            qualcuno = true;
        // a number outside 1..90 would land on the stake or draw boxes
        if (n >= 1 && n <= GeometriaScheda::NUMERI)
            presente[n] = true;
    }
    for (int n = 1; n <= GeometriaScheda::NUMERI; ++n)
        if (presente[n])
            p.riquadri.append({GeometriaScheda::MarcaNumero(t, n), true});
    // An index outside the stake boxes marks nothing, and the amount is still printed.
    if (d.indiceImporto >= 0 && d.indiceImporto < GeometriaScheda::IMPORTI)
        p.riquadri.append({GeometriaScheda::MarcaImporto(t, d.indiceImporto), true});
    int estrazioni = 0;
    for (int k = 0; k < GeometriaScheda::ESTRAZIONI; ++k)
        if (d.estrazioni[k]) {
            p.riquadri.append({GeometriaScheda::MarcaEstrazione(t, k), true});
            ++estrazioni;
        }
    // Type 1, or any value other than 2 or 3, marks no option box.
    if (d.tipoGiocata == 2)
        p.riquadri.append({GeometriaScheda::MarcaOpzione(t, 0), true});
    else if (d.tipoGiocata == 3)
        p.riquadri.append({GeometriaScheda::MarcaOpzione(t, 1), true});

    const QString rigaNumero = d.titoloFile + u' ' + GetText(QStringLiteral("0030")) + QStringLiteral(" n.")
                               + d.locale.toString(d.numero);
    // The cost is the column cost times the draws marked. For example, 150 cents with 2 draws
    // gives 300, shown as 3 and 00.
    const int64_t centesimi = qualcuno ? d.costoColonnaCentesimi * estrazioni : 0;
    aggiungiTesti(p, t, d.intestazione, rigaNumero, centesimi, d.locale, misura);
    return p;
}

PaginaScheda PaginaScheda::test(const TaraturaStampa& t, const QString& intestazione, int64_t costoColonnaCentesimi,
                                const QLocale& locale, const IMisuraTesto& misura)
{
    PaginaScheda p;
    // Every box has pieno false, so it is outlined only, and the cost is printed as given.
    for (int n = 1; n <= GeometriaScheda::NUMERI; ++n)
        p.riquadri.append({GeometriaScheda::MarcaNumero(t, n), false});
    for (int i = 0; i < GeometriaScheda::IMPORTI; ++i)
        p.riquadri.append({GeometriaScheda::MarcaImporto(t, i), false});
    for (int k = 0; k < GeometriaScheda::ESTRAZIONI; ++k)
        p.riquadri.append({GeometriaScheda::MarcaEstrazione(t, k), false});
    for (int k = 0; k < GeometriaScheda::OPZIONI; ++k)
        p.riquadri.append({GeometriaScheda::MarcaOpzione(t, k), false});
    aggiungiTesti(p, t, intestazione, QStringLiteral("Test.qsf Scheda n. ") + locale.toString(0), costoColonnaCentesimi,
                  locale, misura);
    return p;
}
