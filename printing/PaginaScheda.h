#pragma once
#include <QList>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <array>
#include <cstdint>

#include "TaraturaStampa.h"

// What one printed page holds, in millimetres from the top-left corner of
// the printable page, built before anything is painted.
struct CarattereTesto {
    QString nome;
    double punti = 10;
    bool grassetto = false;
    bool operator==(const CarattereTesto&) const = default;
};

struct RiquadroPagina {
    QRectF mm;
    bool pieno = true;   // filled black, else the outline only
};

// A picture of the program's own (a resource name) drawn into its box.
struct ImmaginePagina {
    QRectF mm;
    QString nome;
};

struct TestoPagina {
    QPointF mm;          // top-left corner of the line
    QString testo;
    CarattereTesto carattere;
};

// The height of a line of text on the device that will print it: texts that
// follow one another start that far apart.
class IMisuraTesto {
public:
    virtual ~IMisuraTesto() = default;
    virtual double altezzaRigaMm(const CarattereTesto& carattere) const = 0;
    // The width of a line of text there, as it is drawn. Where no device
    // tells, a fixed-pitch face: three fifths of the size a character, and a
    // tab that reaches the next stop as Qt draws it, every 80 pixels of a
    // 96-dpi screen from the start of the line.
    virtual double larghezzaTestoMm(const CarattereTesto& carattere, const QString& testo) const;
};

// One playslip as the print procedure fills it.
struct DatiScheda {
    int numero = 0;                      // playslip number = column number
    QList<int> numeri;                   // the column's positions 1..LunghezzaColonna
    int indiceImporto = 0;               // 0..9
    std::array<bool, 3> estrazioni{};    // "5 Min", "Serale", "Immediata"
    int tipoGiocata = 1;                 // 1 Classico, 2 Numero ORO, 3 Doppio ORO
    int64_t costoColonnaCentesimi = 0;
    QString intestazione;
    QString titoloFile;
    QLocale locale;
};

struct PaginaScheda {
    QList<RiquadroPagina> riquadri;
    QList<ImmaginePagina> immagini;   // drawn under the texts
    QList<TestoPagina> testi;

    // The playslip: the column's numbers 1..90 in ascending order, the stake,
    // the draws and the play option, filled; the four lines of text.
    static PaginaScheda scheda(const TaraturaStampa& t, const DatiScheda& d, const IMisuraTesto& misura);
    // The calibration test: all 107 boxes outlined and the texts of a
    // playslip numbered 0 of "Test.qsf" costing one column.
    static PaginaScheda test(const TaraturaStampa& t, const QString& intestazione, int64_t costoColonnaCentesimi,
                             const QLocale& locale, const IMisuraTesto& misura);
};

// The amount line: fifteen spaces, the euro sign, a space, "#0.00".
QString TestoImportoScheda(int64_t centesimi, const QLocale& locale);
// The one-line credit printed under the amount.
QString TestoCreditoScheda();
