#pragma once
#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// Centres the window on its screen.
void CentraForm(QWidget* finestra);
// Shrinks the window, title bar and borders included, to the free area of
// its screen (a 1024 x 768 window does not fit a 768-line screen), and moves
// a placed window back inside that area when it overruns an edge.
void AdattaAlloSchermo(QWidget* finestra);
// Closes every top-level window whose object name differs from `risparmia`
// (their close handlers run).
void ChiudiForms(const QString& risparmia);
// True while the window exists among the application's top-level windows.
bool FormIsLoaded(const QWidget* finestra);
// Opens a file or folder in its default program. Result > 32 on success, as
// the shell's, 0 on failure.
int ApriDocumento(const QString& percorso);
// Opens an https link in the browser, or an existing file or folder; any
// other address is refused (0).
int ApriLink(const QString& indirizzo);
// A named label that shows its text as plain text.
QLabel* Etichetta(const char* nome, const QString& testo, QWidget* padre);
// A masked box takes the digits typed next from its first free position
// when it is clicked past that place (anywhere when nothing is typed), also
// when it already had the focus.
void CasellaDaInizio(QLineEdit* casella);
// Enter on a focused push button of the window presses it, as Space does
// (outside dialogs Qt leaves Enter to the window).
void InvioSuiPulsanti(QWidget* finestra);
