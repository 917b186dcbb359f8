/*
 * Lays out a listing as pages of positioned text and pictures in millimetres. Each call to
 * prossimaPagina fills one page, and it returns false once everything is out. On page 1 the
 * sections (title, counts, cost, forecast and conditions) are laid out once into m_sezioni.
 * portaSezioni then copies as much of them as fits onto each page, shifted below that page's
 * header. After that come the blocks of up to COLONNE_BLOCCO columns, each printed as
 * LunghezzaColonna rows and split between pages when too tall. testo wraps lines against the width
 * that IMisuraTesto measures, stopping short of any picture beside the line.
 */
#include "ImpaginaTabulato.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Corpo.h"
#include "MultiLanguage.h"
#include "Utilita.h"

namespace {

QString regola()
{
    // A row of em dashes as long as the listing line.
    return QString(ImpaginaTabulato::LARGHEZZA_RIGA, QChar(0x2014));
}

// "0#": two digits, the sign in front
QString ZeroCancelletto(int v)
{
    // -3 gives "-03"; 7 gives "07".
    return v < 0 ? u'-' + DueCifre(-v) : DueCifre(v);
}

QString NomeTipoGiocata(int tipo)
{
    switch (tipo) {
    case 1: return QStringLiteral("Classico");
    case 2: return QStringLiteral("Numero ORO");
    case 3: return QStringLiteral("Doppio ORO");
    default: return QString();
    }
}

}

QString TestoCostoTabulato(int64_t centesimi, const QLocale& locale)
{
    const bool negativo = centesimi < 0;
    // The negation is done in unsigned arithmetic, so the most negative value does not overflow.
    // 150 gives "€ 1.50" with a "." decimal point, 5 gives "€ .05", and -250 gives "€ -2.50". The
    // euros are grouped as the locale groups them.
    const uint64_t a = negativo ? 0 - static_cast<uint64_t>(centesimi) : static_cast<uint64_t>(centesimi);
    // "###,###,###.00": no digit before the point when the euros are 0
    const QString euro = a >= 100 ? locale.toString(static_cast<qulonglong>(a / 100)) : QString();
    return QStringLiteral("€ ") + (negativo ? QStringLiteral("-") : QString()) + euro + locale.decimalPoint()
           + DueCifre(static_cast<int>(a % 100));
}

QList<int> PronosticoDaStampare()
{
    // The grid numbers are collected in ascending order.
    QList<int> griglia;
    std::array<bool, 91> scelto{};
    for (int i = 0; i < 90; ++i)
        if (grigliaNumeri[i]) {
            griglia.append(i + 1);
            scelto[i + 1] = true;
        }
    // the system's order counts only while it holds exactly the grid's numbers
    std::array<bool, 91> visto{};
    // The first griglia.size() entries of Sistema.pronostico must be a permutation of the grid.
    // For grid {3,7,12}, an order of {12,3,7} prints as "12 3 7", while {12,3,3} falls back to "3
    // 7 12".
    for (int i = 0; i < griglia.size(); ++i) {
        const int n = Sistema.pronostico[i];
        if (n < 1 || n > 90 || !scelto[n] || visto[n])
            return griglia;
        visto[n] = true;
    }
    QList<int> r;
    for (int i = 0; i < griglia.size(); ++i)
        r.append(Sistema.pronostico[i]);
    return r;
}

// Returns at least five lines: sum, even, odd, one or more lines of fixed numbers, and
// consecutives.
QStringList RigheCondizioni()
{
    QStringList r;
    QString somma = GetText(QStringLiteral("0036"));
    if (Condizioni.SommaAttivo)
        somma += QStringLiteral("   : ") + QString::number(Condizioni.SommaMinMax[0]) + QStringLiteral(" -- ")
                 + QString::number(Condizioni.SommaMinMax[1]);
    else
        somma += QStringLiteral("   : -- ") + QStringLiteral(" --");
    r << somma;

    QString pari = GetText(QStringLiteral("0033")) + QStringLiteral("    : ");
    QString dispari = GetText(QStringLiteral("0034")) + QStringLiteral(" : ");
    if (Condizioni.PariAttivo)
        for (int i = 0; i <= 25; ++i)
            if (Condizioni.PariAmmessi[i]) {
                pari += ZeroCancelletto(i) + u' ';
                dispari += ZeroCancelletto(LunghezzaColonna - i) + u' ';
            }
    r << pari << dispari;

    // up to 90 fixed numbers: thirty to a line, as the forecast, so none
    // runs off the paper
    const QString testaFisse = GetText(QStringLiteral("0046")) + QStringLiteral("   : ");
    QString fisse = testaFisse;
    if (Condizioni.FisseAttive) {
        int sullaRiga = 0;
        for (int n = 1; n <= 90; ++n)
            if (Condizioni.Fisse[n] == 1) {
                // After NUMERI_RIGA numbers, the line is closed. The next one starts with blanks
                // as wide as the heading, and testo treats those leading blanks as the indent if
                // it has to wrap.
                if (sullaRiga == ImpaginaTabulato::NUMERI_RIGA) {
                    r << fisse;
                    fisse = QString(testaFisse.size(), u' ');
                    sullaRiga = 0;
                }
                fisse += ZeroCancelletto(n) + u' ';
                ++sullaRiga;
            }
    }
    r << fisse;

    QString consecutivi = GetText(QStringLiteral("0035")) + QStringLiteral(" : ");
    if (condConsecutivi.attivo)
        consecutivi += MaskToString(condConsecutivi.presenze);
    r << consecutivi;
    return r;
}

ImpaginaTabulato::ImpaginaTabulato(const OpzioniTabulato& opzioni, const IMisuraTesto& misura)
    : m_o(opzioni), m_misura(misura)
{
    // Line heights are measured once for the regular and bold font and reused for every step and
    // fit check.
    m_h = m_misura.altezzaRigaMm(carattere(false));
    m_hGrassetto = m_misura.altezzaRigaMm(carattere(true));
    m_altezzaPagina = m_o.paginaMm.height();
    // The column length and count are clamped to what the layout holds. The block count is the
    // column count divided by COLONNE_BLOCCO, rounded up, or zero when columns are not printed.
    m_lunghezza = qBound(1, static_cast<int>(LunghezzaColonna), MAX_LUNGHEZZA);
    m_colonne = qBound(0, static_cast<int>(Sistema.NumeroColonne), MAX_COLONNE);
    m_blocchi = m_o.colonne ? (m_colonne + COLONNE_BLOCCO - 1) / COLONNE_BLOCCO : 0;
}

CarattereTesto ImpaginaTabulato::carattere(bool grassetto) const
{
    return CarattereTesto{m_o.carattere, m_o.punti, grassetto};
}

double ImpaginaTabulato::spazioRiga(const PaginaScheda& p, double altezza) const
{
    // The width runs to the page width less a margin. It is narrowed to a picture's left edge less
    // a margin when the picture overlaps the band from m_y to m_y plus the line height.
    double spazio = m_o.paginaMm.width() - mm(MARGINE);
    for (const ImmaginePagina& i : p.immagini)
        if (m_y < i.mm.bottom() && m_y + altezza > i.mm.top())
            spazio = std::min(spazio, i.mm.left() - mm(MARGINE));
    return spazio;
}

void ImpaginaTabulato::testo(PaginaScheda& p, const QString& t, bool grassetto, double passo)
{
    const CarattereTesto c = carattere(grassetto);
    const double altezza = grassetto ? m_hGrassetto : m_h;
    // A step of 0 means one line height.
    if (passo == 0)
        passo = altezza;
    const auto entraSullaRiga = [&](const QString& s) {
        return m_misura.larghezzaTestoMm(c, s) <= spazioRiga(p, altezza);
    };
    if (entraSullaRiga(t)) {
        p.testi.append({QPointF(mm(MARGINE), m_y), t, c});
        m_y += passo;
        return;
    }
    // the values begin after "name : ", or after the blanks of a line that
    // already continues one
    qsizetype rientro = t.indexOf(QStringLiteral(": "));
    if (rientro >= 0) {
        rientro += 2;
    } else {
        rientro = 0;
        while (rientro < t.size() && t[rientro] == u' ')
            ++rientro;
    }
    // If the indent leaves no text, or the indent plus one character does not fit, the wrap starts
    // at the left edge.
    if (rientro >= t.size() || !entraSullaRiga(t.left(rientro + 1)))
        rientro = 0;
    QString davanti = t.left(rientro);
    QString resto = t.mid(rientro);
    while (!resto.isEmpty()) {
        qsizetype n = resto.size();
        if (!entraSullaRiga(davanti + resto)) {
            // At least one character goes on each line, even when none fits, so the loop always
            // ends.
            n = 1;
            while (n < resto.size() && entraSullaRiga(davanti + resto.left(n + 1)))
                ++n;
            // whole values where a blank allows
            const qsizetype spazio = resto.left(n).lastIndexOf(u' ');
            // The line is cut back to its last blank only when more text follows.
            if (spazio >= 0 && n < resto.size())
                n = spazio + 1;
        }
        p.testi.append({QPointF(mm(MARGINE), m_y), davanti + resto.left(n), c});
        m_y += passo;
        resto = resto.mid(n);
        davanti = QString(rientro, u' ');
    }
}

void ImpaginaTabulato::tracciaRegola(PaginaScheda& p)
{
    p.testi.append({QPointF(mm(MARGINE), m_y), regola(), carattere(false)});
    m_y += m_h;
}

void ImpaginaTabulato::intestazione(PaginaScheda& p)
{
    // Each page starts at PRIMA_RIGA. Page 1 heads with the given heading; later pages head with
    // the file title.
    m_y = mm(PRIMA_RIGA);
    const QString numero = QStringLiteral("Pag. ") + QString::number(m_pagina) + u' ';
    if (m_pagina == 1) {
        testo(p, numero + m_o.intestazione, true);
        testo(p, TestoCreditoScheda(), true);
    } else {
        testo(p, numero + m_o.titoloFile + QStringLiteral(" - "), true);
        testo(p, TestoCreditoScheda(), true);
        m_y += m_h;   // an empty line before the next block
    }
}

void ImpaginaTabulato::sezioni(PaginaScheda& p)
{
    tracciaRegola(p);
    // The logo's top is the title line, and the next text is pushed at least DOPO_TITOLO below it,
    // so the logo is not overlapped.
    const double titolo = m_y;
    p.immagini.append({QRectF(mm(X_IMMAGINI), titolo, LOGO_L, LOGO_A), m_o.logo});
    testo(p, GetText(QStringLiteral("0040")) + u' ' + m_o.titoloFile);
    m_y = std::max(m_y, titolo + mm(DOPO_TITOLO));
    testo(p, GetText(QStringLiteral("0003")) + u' ' + QString::number(m_colonne));
    m_y += mm(PASSO);
    // The cost is the per-column cost in cents times the printed column count.
    testo(p, GetText(QStringLiteral("0041")) + u' ' + TestoCostoTabulato(CostoColonnaCentesimi() * m_colonne, m_o.locale));
    m_y += mm(PASSO);
    testo(p, GetText(QStringLiteral("0042")) + QStringLiteral(" : ") + QString::number(Sistema.nNumeriPronostico) + u'\t'
                 + QStringLiteral(" - ") + GetText(QStringLiteral("0043")) + QStringLiteral(" : ")
                 + Sistema.DescrizioneSistema + QStringLiteral(" - Tipo giocata : ") + NomeTipoGiocata(TipoGiocata));
    m_y += mm(PASSO);
    if (m_o.pronostico)
        pronostico(p);
    if (m_o.colonne)
        testo(p, GetText(QStringLiteral("0003")));
}

void ImpaginaTabulato::pronostico(PaginaScheda& p)
{
    tracciaRegola(p);
    testo(p, GetText(QStringLiteral("0044")));
    tracciaRegola(p);
    const QList<int> numeri = PronosticoDaStampare();
    QString riga;
    for (int i = 0; i < numeri.size(); ++i) {
        riga += DueCifre(numeri[i]) + u' ';
        if ((i + 1) % NUMERI_RIGA == 0) {
            testo(p, riga, false, mm(PASSO));
            riga.clear();
        }
    }
    if (!riga.isEmpty())
        testo(p, riga, false, mm(PASSO));
    else
        m_y += mm(PASSO);   // after a full line of thirty this leaves an empty one
    tracciaRegola(p);
    testo(p, GetText(QStringLiteral("0045")));
    tracciaRegola(p);
    // The banner goes just below the rule. The condition lines then wrap short of it, because
    // spazioRiga sees it.
    const QRectF vietato(mm(X_IMMAGINI), m_y + mm(SOTTO_VIETATO), VIETATO_L, VIETATO_A);
    p.immagini.append({vietato, m_o.vietato});
    for (const QString& r : RigheCondizioni())
        testo(p, r);
    m_y += mm(PASSO);
    // the rules that follow run across the whole page: below the banner,
    // however small the lines are
    m_y = std::max(m_y, vietato.bottom());
}

QString ImpaginaTabulato::riga(int blocco, int k) const
{
    QString r;
    r.reserve(LARGHEZZA_RIGA);
    // Block 0 starts at column 1. The last block stops at m_colonne, so it may hold fewer columns.
    const int primo = blocco * COLONNE_BLOCCO + 1;
    const int ultimo = std::min(primo + COLONNE_BLOCCO - 1, m_colonne);
    for (int i = primo; i <= ultimo; ++i) {
        r += DueCifre(Colonne(i, k));
        r += QStringLiteral(" | ");
    }
    return r;
}

// m_sezioni was laid out once in page-1 coordinates. Each call copies the items from m_taglio down
// to a chosen cut, shifted by sposta so the first one lands at this page's m_y. For example, with
// m_y at 20 and m_taglio at 100, an item at 100 is drawn at 20. It returns false while some
// sections remain, and true once all are out, with m_y set below their end.
bool ImpaginaTabulato::portaSezioni(PaginaScheda& p)
{
    constexpr double TOLLERANZA = 1e-9;
    // what is left that begins above `taglio`
    const auto primaDi = [this](double alto, double taglio) {
        return alto >= m_taglio - TOLLERANZA && alto < taglio - TOLLERANZA;
    };
    // a page may end above any line, never through a picture
    const auto pulito = [this](double taglio) {
        return std::none_of(m_sezioni.immagini.begin(), m_sezioni.immagini.end(), [taglio](const ImmaginePagina& i) {
            return i.mm.top() < taglio - TOLLERANZA && i.mm.bottom() > taglio + TOLLERANZA;
        });
    };
    // One shift for the whole page keeps the sections' spacing as laid out.
    const double sposta = m_y - m_taglio;
    const auto entra = [&](double taglio) {
        double basso = m_y;
        for (const TestoPagina& t : m_sezioni.testi)
            if (primaDi(t.mm.y(), taglio))
                basso = std::max(basso, t.mm.y() + (t.carattere.grassetto ? m_hGrassetto : m_h) + sposta);
        for (const ImmaginePagina& i : m_sezioni.immagini)
            if (primaDi(i.mm.top(), taglio))
                basso = std::max(basso, i.mm.bottom() + sposta);
        // The cut fits when the lowest copied item ends on the paper.
        return basso <= m_altezzaPagina + TOLLERANZA;
    };
    QList<double> tagli;
    for (const TestoPagina& t : m_sezioni.testi)
        if (t.mm.y() > m_taglio + TOLLERANZA)
            tagli.append(t.mm.y());
    std::sort(tagli.begin(), tagli.end());
    // The infinite cut means everything left. No picture straddles it, so it is always a
    // candidate.
    tagli.append(std::numeric_limits<double>::infinity());   // all that is left

    // The furthest clean place that leaves everything above it on the
    // paper; where not even the first fits (paper smaller than any the
    // listing is meant for) that one goes all the same, so the copy ends.
    double taglio = m_taglio;
    for (const double c : tagli) {
        if (!pulito(c))
            continue;
        const bool sta = entra(c);
        // The first clean cut is taken even when it does not fit, so each call moves forward.
        if (sta || taglio == m_taglio)
            taglio = c;
        if (!sta)
            break;
    }
    for (const ImmaginePagina& i : m_sezioni.immagini)
        if (primaDi(i.mm.top(), taglio))
            p.immagini.append({i.mm.translated(0, sposta), i.nome});
    for (const TestoPagina& t : m_sezioni.testi)
        if (primaDi(t.mm.y(), taglio))
            p.testi.append({t.mm + QPointF(0, sposta), t.testo, t.carattere});
    m_taglio = taglio;
    // A partial copy ends the page with sections only, and the blocks wait.
    if (!std::isinf(taglio))
        return false;
    m_y = m_fineSezioni + sposta;
    m_sezioni = PaginaScheda();
    return true;
}

bool ImpaginaTabulato::prossimaPagina(PaginaScheda& p)
{
    // Once finished, every further call returns false and leaves p untouched.
    if (m_finito)
        return false;
    p = PaginaScheda();
    ++m_pagina;
    intestazione(p);
    if (m_pagina == 1) {
        // The sections start where page 1's header ends. They are laid out off-page, and m_y is
        // put back so portaSezioni copies them from there.
        m_taglio = m_y;
        sezioni(m_sezioni);
        m_fineSezioni = m_y;
        m_y = m_taglio;
    }
    // A page with nothing else takes up to 5 blocks. After sections, it takes 3 with the forecast
    // or 4 without.
    int limite = 5;
    bool vuota = true;   // nothing under the header yet
    if (!std::isinf(m_taglio)) {   // the sections are not all on the paper yet
        if (!portaSezioni(p))
            return true;
        limite = m_o.pronostico ? 3 : 4;
        vuota = false;
    }
    // A block moves to the next page when it does not fit below what the
    // page holds; one taller than a whole page is split between rows there.
    const double passo = mm(PASSO);
    int blocchi = 0;
    while (m_blocco < m_blocchi && blocchi < limite) {
        const int righe = m_lunghezza - m_riga;
        // The first block on an empty page goes even if it does not fit, so it can be split. Any
        // other block needs room for two rules plus its remaining rows.
        if (!(vuota && blocchi == 0) && !entra(m_h + righe * passo + m_h))
            break;
        ++blocchi;
        tracciaRegola(p);
        int k = m_riga + 1;
        for (; k <= m_lunghezza; ++k) {
            // At least one row goes per page. A row is stopped when it and the closing rule would
            // pass the page bottom.
            if (k > m_riga + 1 && m_y + passo + m_h > m_altezzaPagina)
                break;
            p.testi.append({QPointF(mm(MARGINE), m_y), riga(m_blocco, k), carattere(false)});
            m_y += passo;
        }
        tracciaRegola(p);
        // A split block records its last printed row in m_riga, and the next page resumes from the
        // row after it.
        if (k <= m_lunghezza) {
            m_riga = k - 1;
            break;
        }
        m_riga = 0;
        ++m_blocco;
        // A blank step separates finished blocks.
        m_y += passo;
    }
    // With no blocks at all, the first page whose sections are all out is also the last.
    m_finito = m_blocco >= m_blocchi;
    return true;
}
