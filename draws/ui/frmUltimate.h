#pragma once
#include <QPointer>
#include <QWidget>
#include <array>

#include "ArchivioEstrazioni.h"
#include "Ultimate.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class QToolButton;
class VistaRighe;

// "Ultimate 5 minuti": the combinations of 2, 3 or 4 numbers that none of
// the latest five-minute draws contains, and the download of the last 30
// days of five-minute draws. Modeless, one at a time, deleted when closed.
class frmUltimate : public QWidget {
    Q_OBJECT
public:
    static frmUltimate* Istanza();
    static frmUltimate* Mostra();

    // The download step; tests replace it.
    Scaricatore scaricatore = DownloadFile;

    void optTipoGiocata_Click(int Index);
    void vsQta_Change();
    void cmdCalcolo_Click();
    void cmdUpdate_Click();

    int sorte() const { return m_sorte; }
    int quantita() const { return m_quantita; }
    const Decadimento& decadimento() const { return m_dec; }
    const EsitoUltimate& ultimoEsito() const { return m_esito; }

    QGroupBox* frameTipoGiocata;
    std::array<QPushButton*, 3> optTipoGiocata{};
    QScrollBar* vsQta;
    QLabel* lbQta;
    QLabel *lbDecadimento, *lbNumDecadimento;
    QLabel *lbEstrazioni, *lbNumEstrazioni;
    QToolButton* cmdCalcolo;
    QToolButton* cmdUpdate;
    VistaRighe* lbResult;
    QLabel* lbElaborazione;
    // what the last run used when the archive held fewer draws than D
    QLabel* lbAvviso;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    frmUltimate();
    void CalcolaDecadimento();
    void mostraValori();

    int m_sorte = 2;
    int m_quantita = 1;
    Decadimento m_dec;
    EsitoUltimate m_esito;
    bool m_occupato = false;
};
