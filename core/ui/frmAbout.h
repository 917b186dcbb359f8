#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class EtichettaLink;

// The about window, shown modally from the main window's "&Info" item.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    EtichettaLink* lbURL;
    QPushButton* cmdOK;
};
