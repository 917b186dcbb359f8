#pragma once
#include <QEvent>
#include <QList>
#include <QPair>
#include <QString>

class QWidget;

// A widget that paints a whole control array itself (the number grid, the
// cells of a condition window) takes its members' texts through this.
class IControlloArray {
public:
    virtual ~IControlloArray() = default;
    virtual QString nomeArray() const = 0;          // the array's name in the language file
    virtual int numeroElementi() const = 0;         // members 0..n-1
    virtual void impostaCaption(int indice, const QString& testo) = 0;
    virtual void impostaToolTip(int indice, const QString& testo) { (void)indice; (void)testo; }
};

// Property holding the index of a member of a control array made of widgets.
inline constexpr char PROPRIETA_INDICE[] = "indice";

// Property of a control that shows a value of the system (a count, a total)
// rather than a caption: a language file never replaces its text.
inline constexpr char PROPRIETA_VALORE[] = "valore";

// A tool tip that shows `testo` as it stands: Qt renders a tool tip as rich
// text when it looks like markup, and texts from outside are plain text.
QString SuggerimentoSemplice(const QString& testo);

// Sets the captions and tool tips of the window and of every named control
// from the active language file; a missing or empty text keeps the built-in
// one. ".Tag" keys are read by nobody: program state never comes from them.
// Texts are shown as plain text.
// Afterwards the window receives an event of type EventoTradotta(): a window
// whose controls show the state of the system (counters, cells) shows it again,
// since the language file holds only their design texts.
void TranslateForm(QWidget* finestra);
QEvent::Type EventoTradotta();

// The texts the window shows now, under the keys TranslateForm reads them
// from: the window's and every named control's caption and tool tip and the
// tab captions, each key once. Controls showing a value of the system and
// members of a self-painted control array are left out.
QList<QPair<QString, QString>> TestiDellaFinestra(const QWidget* finestra);
