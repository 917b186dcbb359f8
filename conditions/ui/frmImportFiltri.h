#pragma once
#include <QDialog>
#include <array>
#include <functional>

#include "CaselleIntervallo.h"

struct TestiIntervallo;

class GrigliaCelle;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Importa Colonne Filtro": replaces a whole filter list by the columns of a
// text file or by the draws of a range of the loaded archive, every column
// with the hit counts chosen here and ON. Shown modally by the filter editor.
class frmImportFiltri : public QDialog {
    Q_OBJECT
public:
    explicit frmImportFiltri(QWidget* parent = nullptr);

    // The list to replace: 0 AND, 1 OR, 2 XOR.
    int TipoFiltro = 0;

    // Opens the window modally for the list `tipo`.
    static void apri(QWidget* parent, int tipo);

    // The file the user picks; "" = cancelled. Tests replace it; by default
    // the open dialog asks.
    std::function<QString()> sceltaFile;

    bool populateCmbEstrazioni();
    void optImportSource_Click(int Index);
    void cmdImportaFiltri_Click();
    void cmdProcess_Click();
    // The accepted hit counts of the visible cells, as a mask.
    int32_t maschera() const;
    bool importazioneInCorso() const { return m_inCorso; }
    QString fileScelto() const { return m_file; }

    std::array<QRadioButton*, 2> optImportSource{};
    QGroupBox* frameDaFile;
    QToolButton* cmdImportaFiltri;
    QGroupBox* frameDateArchivio;
    CaselleIntervallo caselle;
    QLabel* lbMnu;
    QPushButton* cmdProcess;
    QGroupBox* framePresenze;
    GrigliaCelle* lbPresenze;
    QMenu* menuPopup;
    QAction *mnuCercaAmbo, *mnuCercaTerno, *mnuCercaQuaterna, *mnulast5days, *mnulast10days;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraPopup(const QPoint& dove);
    void ultimeEstrazioni(int n);
    void ultimeDate(int n);
    void mostraIntervallo(const TestiIntervallo& t);
    QString scegliFile();

    QString m_file;
    bool m_inCorso = false;
};
