/*
 * A plain-text label drawn blue and underlined under a pointing-hand cursor, emitting clicked on a
 * left-button release.
 */
#pragma once
#include <QLabel>
#include <QMouseEvent>

// A label drawn as a web link that reports a click.
class EtichettaLink : public QLabel {
    Q_OBJECT
public:
    explicit EtichettaLink(const QString& testo, QWidget* parent = nullptr) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(testo);
        setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
        setCursor(Qt::PointingHandCursor);
    }
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // A press that is dragged off the label and released outside it emits nothing.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            emit clicked();
    }
};
