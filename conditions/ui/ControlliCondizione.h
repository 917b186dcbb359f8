#pragma once
// Controls the condition windows build alike: picture buttons, captions and
// bordered value labels, and the paging buttons and counts of the list editors.

#include <QStyle>
#include <QToolButton>

class QGridLayout;
class QHBoxLayout;
class QLabel;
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

// Steps the editor's shown panel from the six paging buttons, then calls
// `mostra` to paint the panel it has moved to.
template <class Editor, class Mostra>
void CollegaPaginazione(const PaginazionePannelli& p, QWidget* finestra, Editor& editor, Mostra mostra)
{
    auto passo = [&editor, mostra, finestra](QToolButton* b, auto muovi) {
        QObject::connect(b, &QToolButton::clicked, finestra, [&editor, mostra, muovi] {
            muovi(editor);
            mostra();
        });
    };
    passo(p.cmdBOTTOM, [](Editor& e) { e.VaiAPannello(1); });
    passo(p.cmdPrev2, [](Editor& e) { e.PannelloPrecedente(Editor::PASSO_GRANDE); });
    passo(p.cmdPrev1, [](Editor& e) { e.PannelloPrecedente(1); });
    passo(p.cmdNext1, [](Editor& e) { e.PannelloSuccessivo(1); });
    passo(p.cmdNext2, [](Editor& e) { e.PannelloSuccessivo(Editor::PASSO_GRANDE); });
    passo(p.cmdTOP, [](Editor& e) { e.VaiAPannello(Editor::NUMERO_PANNELLI); });
}

// The ID / TOT / ON / OFF captions over their bordered counts, in a grid.
struct ContatoriPannelli {
    QLabel *lblid, *lbltot, *lblon, *lbloff;
    QLabel *lblnFiltro, *lblTotFiltri, *lblTotFiltriON, *lblTotFiltriOFF;
    QGridLayout* griglia;
};
ContatoriPannelli CreaContatori(QWidget* frame);
