#include "ElencoArchivio.h"

#include "Utilita.h"

// VB's Format(n, "000"): at least three digits, the sign before them.
static QString treCifre(int n)
{
    const QString cifre = QStringLiteral("%1").arg(qAbs(n), 3, 10, QLatin1Char('0'));
    return n < 0 ? u'-' + cifre : cifre;
}

static QString oro(uint8_t n)
{
    return n > 0 ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QStringLiteral("  ");
}

QString RigaArchivio(const Estrazione& e)
{
    QString riga;
    riga.reserve(140);
    riga += QLatin1StringView("  ");
    riga += e.testoData();
    riga += QLatin1StringView("   |   ");
    riga += treCifre(e.Numero);
    riga += QLatin1StringView("   |   ");
    riga += ArrayToString(e.Numeri.data() + 1, 20, 3);
    riga += QLatin1StringView("   |        ");
    riga += oro(e.Oro);
    riga += QLatin1StringView("       |      ");
    riga += oro(e.DoppioOro);
    riga += QString(24, u' ');
    return riga;
}

ElencoArchivio ElencaArchivio(const ArchivioEstrazioni& archivio)
{
    ElencoArchivio elenco;
    elenco.righe.reserve(archivio.conta());
    elenco.record.reserve(static_cast<size_t>(archivio.conta()));
    for (int i = archivio.conta(); i >= 1; --i) {
        if (archivio[i].Numeri[1] == 0)
            continue;
        elenco.righe.append(RigaArchivio(archivio[i]));
        elenco.record.push_back(i);
    }
    return elenco;
}
