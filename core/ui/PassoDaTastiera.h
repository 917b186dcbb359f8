#pragma once
#include <QObject>
#include <initializer_list>

class QAbstractButton;

// The step buttons of a paging window: any key on one steps like a click,
// auto-repeat included; focus moves, Escape and the modifier keys keep
// their usual meaning. Lives as a child of the window.
class PassoDaTastiera : public QObject {
    Q_OBJECT
public:
    PassoDaTastiera(QObject* finestra, std::initializer_list<QAbstractButton*> pulsanti);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};
