#pragma once
#include <QString>
#include <array>
#include <cstdint>

// The calibration of one printer: where the marks of a playslip fall, in
// millimetres from the top-left corner of the printable page.
struct TaraturaStampa {
    QString Stampante;
    float POSX_UNO = 0, POSY_UNO = 0;
    float DISX_UNO = 0, DISY_UNO = 0;
    float POSX_IMPORTI = 0, POSY_IMPORTI = 0;
    float POSX_ESTRAZIONI = 0, POSY_ESTRAZIONI = 0;
    float POSX_OPZIONIGIOCO = 0, POSY_OPZIONIGIOCO = 0;
    float POSX_INTESTAZIONE = 0, POSY_INTESTAZIONE = 0;
    int16_t Intensita = 0;

    // The values a printer has until it is calibrated.
    static TaraturaStampa predefinita();
};

// The last calibration read or edited.
extern TaraturaStampa Taratura;

constexpr int16_t INTENSITA_NORMALE = 9999;
constexpr int16_t INTENSITA_BASSA = 1111;
// The calibration window's scroll bars reach 300.0 mm; nothing beyond is kept.
constexpr float MM_MASSIMO = 300.0f;

// The twelve millimetre values in the order of the file.
struct CampoTaratura {
    const char* chiave;
    float TaraturaStampa::*campo;
    float predefinito;
};
const std::array<CampoTaratura, 12>& CampiTaratura();

// A printer name as a file name: anything but letters, digits, space, "_",
// "-" and "." becomes "_", and the result is never "", "." or "..".
QString NomeFileStampante(const QString& stampante);
// CartellaDati/printer/<safe name>.prn
QString FileTaratura(const QString& stampante);

// Shortest text that reads back as the same float, "." as separator.
QString FormattaMm(float valore);
// "." or "," as separator; false for an empty, non-numeric or out-of-range
// (outside 0..MM_MASSIMO) text.
bool LeggiMm(const QString& testo, float* valore);

// The calibration in the file; defaults for a missing file, a missing key or
// a value that is empty, not a number or out of range.
TaraturaStampa LeggiTaraturaDa(const QString& percorso);
// Fills Taratura from the file.
void LeggiTaratura(const QString& percorso);
// Writes the fourteen keys in one atomic rewrite; other keys of the file
// stay. False, with the reason, when the file cannot be read or written.
bool ScriviTaratura(const QString& percorso, const TaraturaStampa& t, QString* errore = nullptr);
