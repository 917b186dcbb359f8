/*
 * Lists the language files in the data folder and applies the stored language once the settings
 * have been read.
 */
#include "Configurazione.h"

#include <QDir>
#include <QRegularExpression>

#include "Cartelle.h"
#include "Corpo.h"
#include "FileImpostazioni.h"
#include "MultiLanguage.h"

bool NomeLinguaValido(const QString& nome)
{
    static const QRegularExpression forma(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return forma.match(nome).hasMatch();
}

QStringList ElencoLingue()
{
    const QDir dir(CartellaDati);
    const QStringList file = FileRegolari(dir, {QStringLiteral("*.lng")}, QDir::Files | QDir::Readable,
                                          QDir::Name | QDir::IgnoreCase);
    QStringList lingue;
    for (const QString& f : file) {
        // entryList matches the pattern without regard to case
        const QString nome = f.chopped(4).toUpper();
        if (NomeLinguaValido(nome) && !lingue.contains(nome))
            lingue << nome;
    }
    return lingue;
}

void ReadConfiguration()
{
    Impostazioni = LeggiImpostazioni(PercorsoImpostazioni());
    const QString lingua = Impostazioni.Lingua;
    if (NomeLinguaValido(lingua) && ElencoLingue().contains(lingua.toUpper()))
        LinguaAttiva = lingua;
}
