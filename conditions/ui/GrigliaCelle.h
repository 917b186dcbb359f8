#pragma once
// A selection array painted as one widget: bordered cells with a centred
// caption, each selected or not. Pressing on a cell and dragging inverts
// every cell the pointer enters, in this array or in any other of the same
// window (the array under the press holds the mouse, so it hit-tests for all).

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "RegolaTrascinamento.h"
#include "TranslateForm.h"

class GrigliaCelle : public QWidget, public IControlloArray {
    Q_OBJECT
public:
    // Cells primo..ultimo, laid out `perRiga` to a row in index order.
    GrigliaCelle(const QString& nome, int primo, int ultimo, int perRiga, QWidget* parent = nullptr);

    int primoIndice() const { return m_primo; }
    int ultimoIndice() const { return m_primo + static_cast<int>(m_celle.size()) - 1; }

    void impostaColoriSelezione(const QColor& sfondo, const QColor& testo);
    // The look of a cell not selected before its first change (white and
    // black unless set).
    void impostaColoriIniziali(const QColor& sfondo, const QColor& testo);
    void impostaDimensioneCella(const QSize& dim);

    bool selezionata(int i) const { return cella(i).selezionata; }
    // Any change of the selection gives the cell its plain colours from then on.
    void impostaSelezionata(int i, bool sel);
    bool visibile(int i) const { return cella(i).visibile; }
    void impostaVisibile(int i, bool vis);
    // Grey italic caption: the number is not in the forecast.
    bool fuoriPronostico(int i) const { return cella(i).fuori; }
    void impostaFuoriPronostico(int i, bool fuori);
    QString caption(int i) const { return cella(i).caption; }
    void impostaCaption(int i, const QString& testo) override;
    void impostaToolTip(int i, const QString& testo) override;

    // Colours as painted now.
    QColor sfondo(int i) const;
    QColor coloreTesto(int i) const;

    QRect rettangoloCella(int i) const;
    // The visible cell at a point of this widget, or -1.
    int cellaA(const QPoint& p) const;

    QString nomeArray() const override { return objectName(); }
    int numeroElementi() const override { return ultimoIndice() + 1; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // The drag rule says cell `indice` is to be inverted; the window's toggle
    // decides what that means.
    void inverti(int indice);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    struct Cella {
        QString caption;
        QString toolTip;
        bool selezionata = false;
        bool visibile = true;
        bool fuori = false;
        bool cambiata = false;
    };
    const Cella& cella(int i) const { return m_celle[static_cast<size_t>(i - m_primo)]; }
    Cella& cella(int i) { return m_celle[static_cast<size_t>(i - m_primo)]; }
    bool valido(int i) const { return i >= m_primo && i <= ultimoIndice(); }
    void notificaTrascinamento(int indice, int stato);
    void seguiPuntatore(const QPoint& puntoLocale);

    std::vector<Cella> m_celle;
    int m_primo;
    int m_perRiga;
    QSize m_dimCella{30, 24};
    QColor m_selSfondo{255, 0, 0};
    QColor m_selTesto{255, 255, 255};
    QColor m_iniSfondo{255, 255, 255};
    QColor m_iniTesto{0, 0, 0};
    RegolaTrascinamento m_regola;

    // while this array holds the mouse: the array and cell under the pointer
    bool m_trascina = false;
    QPointer<GrigliaCelle> m_sotto;
    int m_cellaSotto = -1;
};
