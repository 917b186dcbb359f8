#pragma once
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

#include "CaselleIntervallo.h"
#include "Statistiche.h"

class QChartView;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// "Statistiche Archivio Estrazioni": the statistics of a range of draws of
// Archivio as bar charts, and their file. One program-wide instance, loaded
// hidden at start-up so the forecast popup always has its ranking; closing
// it only hides it until the program ends.
class frmStatistiche : public QWidget {
    Q_OBJECT
public:
    static frmStatistiche* Istanza();
    // Loads the window hidden (computing the statistics) when it is not loaded yet.
    static frmStatistiche* Carica();
    static frmStatistiche* Mostra();
    // Plugs the window into the archive window's hooks.
    static void Aggancia();
    // The clock that names the statistics file; tests fix it.
    static void impostaOrologio(std::function<QDateTime()> orologio);
    ~frmStatistiche() override;

    // Counts and numbers, most frequent first (columns 1..90).
    TabellaFrequenze arrayFrequenzaNumeri() const { return m_stat.statFrequenza; }
    // Recomputes everything and shows the first chart.
    void refreshStat();
    bool populateCmbEstrazioni();

    void optStat_Click(int Index);
    void cmdTxt_Click();
    const StatisticheEstrazioni& statistiche() const { return m_stat; }
    // The statistics file; empty while none was written.
    QString fileCSV() const { return m_fileCSV; }
    // Opens a file in its program; tests replace it.
    std::function<int(const QString&)> apriDocumento;

    CaselleIntervallo caselle;
    QPushButton* cmdRefresh = nullptr;
    QPushButton* cmdTxt = nullptr;
    QFrame* frameContainer = nullptr;
    QChartView* chartStat = nullptr;
    std::array<QRadioButton*, GRAFICI_STATISTICHE> optStat{};
    QLabel* lbElaborazione = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    frmStatistiche();
    void creaControlli();
    void Statistiche(const QString& percorso);
    void disegnaGrafico(int scelta);

    StatisticheEstrazioni m_stat;
    QString m_fileCSV;
};
