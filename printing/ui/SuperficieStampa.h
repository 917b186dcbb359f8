#pragma once
#include <QPageSize>
#include <QPainter>
#include <QString>
#include <memory>
#include <optional>

#include "StampaSchede.h"

class QWidget;

class QPageLayout;
class QPagedPaintDevice;
class QPaintDevice;
class QPrinter;
class QPdfWriter;
class SalvataggioAtomico;

// Puts page plans on an installed printer or into a PDF file. Millimetres
// become device units here; the painter is never scaled, so fonts keep their
// size in points.
class SuperficieStampa : public ISuperficieStampa {
public:
    // The installed printer of that name, on the paper it is set up with,
    // print quality from the calibration.
    SuperficieStampa(const QString& stampante, int16_t intensita);
    // A PDF file, A4 without margins; it replaces the file only when the job ends well.
    explicit SuperficieStampa(const QString& filePdf);
    ~SuperficieStampa() override;

    bool iniziaLavoro() override;
    bool nuovaPagina() override;
    bool disegna(const PaginaScheda& pagina) override;
    bool terminaLavoro() override;
    void annullaLavoro() override;
    QString errore() const override { return m_errore; }
    bool lavoriSeparati() const override { return !m_pdf; }
    double altezzaRigaMm(const CarattereTesto& carattere) const override;
    double larghezzaTestoMm(const CarattereTesto& carattere, const QString& testo) const override;
    QSizeF areaStampabileMm() const override;
    QSizeF areaGirataMm() const override;
    bool giraOrizzontale() override;

    // The name the print queue shows for the job.
    void nomeLavoro(const QString& nome);

    // The device name the program prints to: `scelta` when it is installed,
    // otherwise the last one chosen while it stays installed, otherwise the
    // system's default; "" when no printer is installed (print to PDF).
    static QString ScegliStampante(const QString& scelta);
    // The surface for a print job: the printer when one is named, otherwise
    // a PDF file the user picks (nullptr when the dialog is cancelled). The
    // question opens in the folder of the last PDF chosen, at first in the
    // user's documents.
    static std::unique_ptr<SuperficieStampa> Apri(QWidget* owner, const QString& stampante, int intensita,
                                                  const QString& titoloPdf, const QString& nomePdf);

    // Paints the plan on any device (printer, PDF, picture).
    static void DisegnaPagina(QPainter& p, QPaintDevice& dispositivo, const PaginaScheda& pagina);
    static QFont Carattere(const CarattereTesto& c);

    // Tests stand in for an installed printer: `nome` is listed among the
    // installed printers and set up with `carta`; when `file` is named its
    // jobs go into that PDF file instead of its queue. Nothing gives the
    // machine's printers back.
    struct StampanteProva {
        QString nome;
        QPageSize carta;
        QString file;
    };
    static void impostaStampanteProva(std::optional<StampanteProva> stampante);

private:
    QPagedPaintDevice* dispositivo() const;
    QPageLayout impaginazione() const;

    std::unique_ptr<QPrinter> m_stampante;
    std::unique_ptr<SalvataggioAtomico> m_file;
    std::unique_ptr<QPdfWriter> m_pdf;
    QPainter m_painter;
    QString m_errore;
};
