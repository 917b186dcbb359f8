#pragma once
#include <QString>
#include <functional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QUrl;
class QWidget;

// Centres the window on its screen.
void CentraForm(QWidget* finestra);
// Shrinks the window, title bar and borders included, to the free area of
// its screen (a 1024 x 768 window does not fit a 768-line screen), and moves
// a placed window back inside that area when it overruns an edge.
void AdattaAlloSchermo(QWidget* finestra);
// The width that shows the window's whole title in a title bar: the title in
// bold beside the window icon and three buttons of 32 px, as common desktops
// draw them, at most the free width of the screen.
int LarghezzaPerIlTitolo(const QWidget* finestra);
// A window that sizes itself to its layout (a message box, an input box, a
// small dialog) keeps the title's width however often it lays out: its layout
// is given that width too.
void AllargaPerIlTitolo(QWidget* finestra);
// Shows a modeless window in front of the others, restored when the user had
// minimised it: without a taskbar an iconic window is out of reach.
void MostraInPrimoPiano(QWidget* finestra);
// Closes every top-level window whose object name differs from `risparmia`
// (their close handlers run).
void ChiudiForms(const QString& risparmia);
// True while the window exists among the application's top-level windows.
bool FormIsLoaded(const QWidget* finestra);
// Opens a file or folder in its default program. Result > 32 on success, as
// the shell's, 0 on failure.
int ApriDocumento(const QString& percorso);
// Opens a file the program has just written in its default program (through
// `apri` when given); when nothing opens it, one message says where the file
// is, so the user can reach it. True when it opened.
bool ApriFileScritto(QWidget* padre, const QString& percorso,
                     const std::function<int(const QString&)>& apri = {});
// Replaces what hands a file or link to the system (empty: the system's own);
// tests use it to fake a desktop without a viewer.
void ImpostaApriUrl(std::function<bool(const QUrl&)> apri);
// Opens an https link in the browser, or an existing file or folder; any
// other address is refused (0).
int ApriLink(const QString& indirizzo);
// The look of an option or check box the program marks: yellow with black
// text when chosen, the button face with grey text otherwise. Both the
// window and the button roles are set, since a button fills its background
// with the latter.
void ColoraScelta(QAbstractButton* opzione, bool scelto);
// The same look as a push button's style sheet: without a border of its own
// the style's button face would hide the colour.
QString StileScelta(bool scelto);
// A named label that shows its text as plain text.
QLabel* Etichetta(const char* nome, const QString& testo, QWidget* padre);
// A masked box takes the digits typed next from its first free position
// when it is clicked past that place (anywhere when nothing is typed), also
// when it already had the focus.
void CasellaDaInizio(QLineEdit* casella);
// Enter on a focused push button of the window presses it, as Space does
// (outside dialogs Qt leaves Enter to the window).
void InvioSuiPulsanti(QWidget* finestra);
