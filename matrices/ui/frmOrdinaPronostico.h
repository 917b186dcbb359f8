#pragma once
// "Ordine Pronostico": the chosen numbers as labels; dragging one onto
// another swaps them, "Rnd" shuffles them. Closing writes the order into
// pronostico; there is no cancel.

#include <QDialog>
#include <QWidget>

#include "OrdinePronostico.h"

class QFrame;
class QLabel;
class QPushButton;

// The 90 labels labPronosticoOrdinato(0..89), painted as one widget.
class EtichetteOrdine : public QWidget {
    Q_OBJECT
public:
    explicit EtichetteOrdine(OrdinePronostico& ordine, QWidget* parent = nullptr);
    QRect rettangoloCella(int i) const;
    // The shown label at a point, or -1.
    int cellaA(const QPoint& p) const;
    QString caption(int i) const;
    QSize sizeHint() const override;

signals:
    // A label was dropped on another (or on itself).
    void rilascia(int da, int su);
    // The pointer is over a label while dragging (-1: over none).
    void sopra(int daTrascinata, int sotto);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    static constexpr int PER_RIGA = 10;
    OrdinePronostico& m_ordine;
    QSize m_cella{30, 24};
    int m_trascinata = -1;
};

class frmOrdinaPronostico : public QDialog {
    Q_OBJECT
public:
    explicit frmOrdinaPronostico(QWidget* parent = nullptr);

    void MostraPronostico();
    void PronosticoCasuale();
    void labPronosticoOrdinato_DragDrop(int Source, int Index);
    const OrdinePronostico& ordine() const { return m_ordine; }

    void done(int r) override;

    QLabel* titleOrdinePronostico;
    QFrame* frameOrdinePronostico;
    EtichetteOrdine* labPronosticoOrdinato;
    QLabel* l1;
    QPushButton* cmdPronosticoRnd;

private:
    OrdinePronostico m_ordine;
};
