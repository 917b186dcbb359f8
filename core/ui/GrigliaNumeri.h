#pragma once
#include <QFont>
#include <QWidget>
#include <array>

#include "TranslateForm.h"

// The 90 cells of the main window's number grid (grnum(0..89)), painted and
// hit-tested here: Qt gives the pressed widget the mouse, so one widget has
// to see the whole sweep of a drag. The marks are the shared grigliaNumeri.
class GrigliaNumeri : public QWidget, public IControlloArray {
    Q_OBJECT
public:
    explicit GrigliaNumeri(QWidget* parent = nullptr);

    QString nomeArray() const override { return QStringLiteral("grnum"); }
    int numeroElementi() const override { return 90; }
    void impostaCaption(int indice, const QString& testo) override;
    void impostaToolTip(int indice, const QString& testo) override;
    QString caption(int indice) const;

    // The painted cell; the cells leave gaps between them.
    QRect rettangoloCella(int indice) const;
    // The cell under the point, -1 in a gap or outside.
    int cellaAl(const QPoint& p) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The font of the cells' digits, scaled so two of them fit a cell.
    QFont carattereCella(bool grassetto) const;

signals:
    // A press on a cell, and every cell the pointer enters while dragging.
    void cellaToccata(int indice);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::array<QString, 90> m_caption;
    std::array<QString, 90> m_toolTip;
    bool m_trascina = false;
    int m_cellaSotto = -1;
};
