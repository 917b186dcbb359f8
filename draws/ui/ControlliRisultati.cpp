/*
 * Helpers shared by the draw windows: builders for the CSV button and the busy label, colouring of
 * captions and option buttons, and a runner that brackets a long check. EseguiControllo swaps the
 * grid for the busy label and disables the command before the work. It then restores both
 * afterwards, whether the work finished or ran out of memory, and reports which of the two
 * happened.
 */
#include "ControlliRisultati.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <new>

#include "AvvisiFinestra.h"
#include "Corpo.h"
#include "Finestre.h"
#include "GrigliaRisultati.h"
#include "MultiLanguage.h"
#include "SpoglioEstrazioni.h"

QPushButton* CreaCmdCSV(QWidget* padre)
{
    auto* b = new QPushButton(padre->style()->standardIcon(QStyle::SP_DialogSaveButton), QString(), padre);
    b->setObjectName(QStringLiteral("cmdCSV"));
    b->setToolTip(QStringLiteral("Export to CSV"));
    return b;
}

void EsportaCsvSistema(GrigliaRisultati* griglia)
{
    // The path is the csv subfolder of CartellaDati plus the name NomeCsvSistema builds from
    // TitoloFile; the file is opened only when the grid reports the export succeeded.
    const QString percorso = QDir(CartellaDati).filePath(QStringLiteral("csv/") + NomeCsvSistema(TitoloFile));
    if (griglia->MSHFlexGridTocsv(percorso))
        ApriFileScritto(griglia->window(), percorso);
}

QLabel* CreaLblElaborazione(QWidget* padre)
{
    QLabel* l = Etichetta("lblElaborazione", QStringLiteral("Elaborazione in corso"), padre);
    l->setAlignment(Qt::AlignCenter);
    l->hide();
    return l;
}

void ColoraEtichetta(QLabel* l, const QColor& colore)
{
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(12);
    l->setFont(f);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, colore);
    p.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(p);
    l->setContentsMargins(6, 2, 6, 2);
}

void EvidenziaOpzione(std::span<QRadioButton* const> opzioni, int scelta)
{
    // Every option is recoloured, so exactly the one whose index equals scelta is highlighted; a
    // scelta outside the range highlights none.
    for (size_t k = 0; k < opzioni.size(); ++k)
        ColoraScelta(opzioni[k], static_cast<int>(k) == scelta);
}

bool EseguiControllo(QWidget* finestra, GrigliaRisultati* griglia, QLabel* elaborazione, QPushButton* comando,
                     const LavoroControllo& lavoro)
{
    griglia->hide();
    elaborazione->show();
    comando->setEnabled(false);
    // Turns false only when the work throws std::bad_alloc, the one exception caught here.
    bool memoria = true;
    {
        // The inner scope ends the notice object before the busy label is hidden and the grid
        // shown again.
        AvvisiFinestra avvisi(finestra);
        avvisi.impostaTesto(GetText(QStringLiteral("0029")) + QStringLiteral("..."));
        avvisi.attesa(true);
        // Lets the text and wait state paint before the work starts blocking the event loop.
        avvisi.elaboraEventi();
        try {
            // Each progress report also processes events, so the window repaints while the work
            // runs.
            lavoro([&avvisi](int percentuale) {
                avvisi.avanzamento(percentuale);
                avvisi.elaboraEventi();
            });
        } catch (const std::bad_alloc&) {
            memoria = false;
            griglia->InizializzaGriglia();
        }
    }
    elaborazione->hide();
    griglia->show();
    comando->setEnabled(true);
    return memoria;
}
