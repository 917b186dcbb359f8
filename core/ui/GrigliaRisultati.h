#pragma once
// The result grid every result window uses: a QTableView over DatiGriglia,
// with the fixed rows kept in view above the scrolling rows, the filter bar
// (one combo per column over the header), CSV export, clipboard copy and the
// fitting of column widths.

#include <QAbstractTableModel>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <utility>
#include <vector>

#include "DatiGriglia.h"

class QCheckBox;
class QComboBox;
class QTableView;

// Shows chosen rows of a DatiGriglia. The view asks only for what it paints.
class ModelloGriglia : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelloGriglia(const DatiGriglia& dati, QObject* padre);
    // The logical rows shown, in order; a reset in one go.
    void impostaRighe(std::vector<int> righe);
    // The fixed view shows row 0 as its header.
    void impostaIntestazione(bool siNo) { m_intestazione = siNo; }
    int rigaLogica(int rigaVista) const;
    int rigaVista(int rigaLogica) const;   // -1 when not shown
    const std::vector<int>& righe() const { return m_righe; }

    int rowCount(const QModelIndex& padre = QModelIndex()) const override;
    int columnCount(const QModelIndex& padre = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;
    QVariant headerData(int sezione, Qt::Orientation o, int ruolo = Qt::DisplayRole) const override;
    // Columns follow the data; call after the shape changed.
    void ricarica() { beginResetModel(); endResetModel(); }
    // Whether a cell of the data is drawn in carattereGrassetto(), resolved
    // against the view's font.
    bool grassetto(int rigaLogica, int colonna) const;
    const QFont& carattereGrassetto() const { return m_grassetto; }

private:
    const DatiGriglia& m_dati;
    std::vector<int> m_righe;
    bool m_intestazione = false;
    QFont m_grassetto;
};

class GrigliaRisultati : public QWidget {
    Q_OBJECT
public:
    explicit GrigliaRisultati(QWidget* padre = nullptr);

    // The logical grid. After changing it call aggiorna().
    DatiGriglia& dati() { return m_dati; }
    const DatiGriglia& dati() const { return m_dati; }
    // Shows the current content of dati(); filters shown are removed first.
    void aggiorna();

    // 1 column, 2 rows, 1 fixed row, the header cell "-"; filters off.
    void InizializzaGriglia();
    // Fits the column widths to the texts (widest + 230 twips each) and
    // returns the grid's fitted width in pixels (their sum + 300 twips).
    int AutoSizeGrid();
    // Writes every row (fixed and filtered-out ones included) to a CSV file;
    // a failure is reported in a message box and gives false.
    bool MSHFlexGridTocsv(const QString& percorso);
    // The selected block (rows hidden by a filter inside it included) to the
    // clipboard; the selection stays as it was.
    void CopyMSHFlexGridToClipBoard();

    // The filter bar.
    bool filtriAttivi() const { return m_filtriAttivi; }
    void setFiltriAttivi(bool attivi);   // what clicking chkFiltri does
    // A check box "&Filtri" that switches the filters and follows them.
    QCheckBox* creaChkFiltri(QWidget* padre);
    QComboBox* cmbFilter(int colonna) const;   // nullptr without filters
    QStringList filtri() const;                // one text per column, "*" = any

    // The logical row of the current cell, -1 without one.
    int rigaCorrente() const;
    // Makes a logical row current and selected (when shown) and brings it into view.
    void impostaRigaCorrente(int rigaLogica);
    // The logical rows shown under the fixed rows.
    const std::vector<int>& righeMostrate() const;

    QTableView* vista() const { return m_vista; }
    QTableView* vistaFisse() const { return m_vistaFisse; }

signals:
    // A row was activated (double click, Enter): its logical row.
    void rigaAttivata(int rigaLogica);
    void filtriCambiati(bool attivi);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CreaFiltri();
    void RimuoviFiltri();
    void PosizionaFiltri();
    void ApplicaFiltri();
    void sistemaFisse();
    void allineaScorrimento();

    DatiGriglia m_dati;
    ModelloGriglia* m_modelloFisse = nullptr;
    ModelloGriglia* m_modello = nullptr;
    QTableView* m_vistaFisse = nullptr;
    QTableView* m_vista = nullptr;
    std::vector<QComboBox*> m_cmbFilter;
    // Per column, the widest text's width found by the last fitting; empty
    // when the content changed since.
    std::vector<int> m_testoPiuLargo;
    // Per column while the filters are shown: its width before, and as widened for its combo.
    std::vector<std::pair<int, int>> m_larghezzeSenzaFiltri;
    QPointer<QCheckBox> m_chkFiltri;
    bool m_filtriAttivi = false;
    bool m_riempimento = false;
    bool m_sincronia = false;
};
