#pragma once
#include <QWidget>

class QFrame;
class QLabel;

// The splash window shown while the program starts.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // Start-up: shown modeless and painted at once; later closed.
    static void Mostra();
    static void Chiudi();
    static frmSplash* Attivo();

    QLabel* Image1;
    QFrame* Frame1;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lbVersion;
    QLabel* lblPlatform;
};
