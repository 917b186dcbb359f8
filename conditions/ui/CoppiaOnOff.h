#pragma once
// The ON/OFF pair of a condition window: two option buttons drawn as push
// buttons inside the frame "frameStatoCond". The chosen one is yellow with
// black text, the other button-face with grey text.

#include <QGroupBox>

class QButtonGroup;
class QPushButton;

class CoppiaOnOff : public QGroupBox {
    Q_OBJECT
public:
    // `nomeArray` names the buttons (optCond, optCondizione, ...), index 0 "ON"
    // and 1 "OFF".
    CoppiaOnOff(const QString& nomeArray, const QString& titolo, QWidget* parent = nullptr);

    // Shows `indice` as the chosen button (0 ON, 1 OFF); writes no flag.
    void mostra(int indice);
    int scelta() const { return m_scelta; }
    // The Tag of a list editor's button: "1" on the chosen one.
    QString tag(int indice) const { return indice == m_scelta ? QStringLiteral("1") : QStringLiteral("0"); }
    QPushButton* pulsante(int indice) const;

signals:
    // A button of the pair was clicked, by the mouse or the keyboard.
    void clic(int indice);

private:
    QButtonGroup* m_gruppo;
    int m_scelta = 1;
};
