#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

// An INI file read and written by the Windows profile rules: sections and
// keys compare without regard to case, values are trimmed and lose one pair
// of surrounding quotes, the first of two equal keys wins, a missing key
// gives the caller's default and a key with an empty value gives "".
// Text is Windows-1252 in the file.
class ProfiloIni {
public:
    ProfiloIni();
    ~ProfiloIni();
    ProfiloIni(ProfiloIni&&) noexcept;
    ProfiloIni& operator=(ProfiloIni&&) noexcept;

    // False when the file cannot be read (the profile is then empty; motivo,
    // when given, has the system's reason).
    bool carica(const QString& percorso, QString* motivo = nullptr);
    // Before a rewrite: a missing file is an empty profile; an existing file
    // that cannot be read gives false and errore, as rewriting it would lose
    // its other keys.
    bool caricaPerRiscrivere(const QString& percorso, QString* errore);
    void caricaDati(const QByteArray& dati);
    // Language files only: a value "<<<FINE_TESTO" takes the lines up to the
    // line FINE_TESTO, joined by LF, when that line follows; any other value
    // reads as written. Applies to the next load.
    void consentiTestiSuPiuRighe() { impostaPiuRighe(true); }
    // The line that closes a text of several lines.
    static constexpr char FINE_TESTO[] = "FINE_TESTO";

    // The value, or the default (trovato false) when the section or key is missing.
    QString valore(const QString& sezione, const QString& chiave, const QString& predefinito = QString(),
                   bool* trovato = nullptr) const;
    // valore() cut to 254 characters, as the profile functions return it.
    QString valoreProfilo(const QString& sezione, const QString& chiave, const QString& predefinito = QString()) const
    {
        return valore(sezione, chiave, predefinito).left(254);
    }
    bool haSezione(const QString& sezione) const;

    // CR or LF in any of the three is refused (false): it would split the line.
    bool imposta(const QString& sezione, const QString& chiave, const QString& valore);
    // The file as the profile functions would leave it (CR LF line ends).
    QByteArray salva() const;
    // salva() written over the file atomically.
    bool scrivi(const QString& percorso, QString* errore) const;

private:
    void impostaPiuRighe(bool si);
    struct Dati;
    std::unique_ptr<Dati> d;
};
