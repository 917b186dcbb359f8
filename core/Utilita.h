#pragma once
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <random>

class IAvvisiFile;
class TabellaColonne;

// Puts the first NumeroColonne columns of the current system in a uniformly
// random order (contents unchanged). The question is the window's business.
// With avvisi, a long shuffle keeps the windows answering and shows progress.
void MescolaColonne(std::mt19937_64& generatore, IAvvisiFile* avvisi = nullptr);
void MescolaColonne(IAvvisiFile* avvisi = nullptr);

// Sorts positions 1..LunghezzaColonna of row i ascending.
void OrdinaColonna(TabellaColonne& tabella, int i);

// The bit numbers 0..LunghezzaColonna set in the mask, "03 05".
QString MaskToString(int32_t mask);
// The non-zero entries as two digits, each followed by `spazi` blanks, trimmed.
QString ArrayToString(const uint8_t* lista, int n, int spazi);
QString OraToString(const QTime& t);
// The name of a path without its folders; a backslash separates folders as "/" does.
QString NomeDaPercorso(const QString& percorso);
// Two digits with a leading zero, "07".
QString DueCifre(int v);
// The message of a failed procedure: "Error n (descrizione) in procedure X".
QString ErroreProcedura(int numero, const QString& descrizione, const QString& procedura);
QString DataToString(const QDate& d);

// Exact counts up to C(90,25) with the locale's grouping.
QString FormattaConteggio(unsigned __int128 n, const QLocale& locale = QLocale());
// Money in cents as "1.234,50" in the locale's separators, cents always shown.
QString FormattaCentesimi(int64_t centesimi, const QLocale& locale = QLocale());
// Money in cents as "€ 1.234,50" in the locale's separators.
QString FormattaEuro(int64_t centesimi, const QLocale& locale = QLocale());
