#pragma once
// Controls the condition windows build alike: picture buttons, captions and
// bordered value labels, and the six paging buttons of the list editors.

#include <QStyle>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

QToolButton* PulsanteCondizione(QWidget* parent, const char* nome, QStyle::StandardPixmap icona,
                                const QString& suggerimento);

// A caption, or (riquadro) a bordered label that shows a value of the
// system, so a language file never replaces its text.
QLabel* EtichettaCondizione(QWidget* parent, const char* nome, const QString& testo, bool riquadro);

// The six paging buttons of a list editor, on the window outside its
// condition frame; any key on one of the four step buttons steps too.
struct PaginazionePannelli {
    QToolButton *cmdBOTTOM, *cmdPrev2, *cmdPrev1, *cmdNext1, *cmdNext2, *cmdTOP;
    QHBoxLayout* riga;
};
PaginazionePannelli CreaPaginazione(QWidget* finestra);
