/*
 * Helpers shared by the program's windows: fitting a window to its screen's free area, centring
 * it, widening it to show its title, bringing it forward, closing or finding top-level windows,
 * opening files and links, colouring marked options, and steering a masked line edit's cursor.
 * Files and https links reach the desktop through apriUrl, which calls the function stored by
 * ImpostaApriUrl when one is set and QDesktopServices otherwise. ApriDocumento and ApriLink report
 * success as a value above 32 and failure as 0, and ApriFileScritto reads that rule to decide
 * whether to tell the user where the file is. AdattaAlloSchermo and LarghezzaPerIlTitolo share
 * cornice, which assumes a frame for a window not yet shown.
 */
#include "Finestre.h"

#include <algorithm>

#include <QAbstractButton>
#include <QEvent>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QUrl>
#include <QWidget>

#include "Applicazione.h"
#include "Domande.h"

namespace {
// Empty until ImpostaApriUrl stores a function; an empty one passed there restores the system's
// opener.
std::function<bool(const QUrl&)> s_apriUrl;

bool apriUrl(const QUrl& url)
{
    return s_apriUrl ? s_apriUrl(url) : QDesktopServices::openUrl(url);
}

QScreen* schermo(const QWidget* finestra)
{
    return finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
}

// Title bar and borders. Before the first show the window manager has not
// framed the window yet: allow for them.
QSize cornice(const QWidget* finestra)
{
    const QSize c = finestra->frameSize() - finestra->size();
    if (!finestra->isVisible() || c.width() <= 0 || c.height() <= 0)
        return QSize(16, 40);
    return c;
}
}

void CentraForm(QWidget* finestra)
{
    if (!finestra)
        return;
    QScreen* s = finestra->screen() ? finestra->screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect area = s->availableGeometry();
    // For a top-level window move() places the frame, so the frame size, title bar included, is
    // centred: an area of 1920 x 1040 with an 800 x 600 frame puts the frame at (560, 220).
    const QSize dim = finestra->frameSize().isValid() ? finestra->frameSize() : finestra->size();
    finestra->move(area.center() - QPoint(dim.width() / 2, dim.height() / 2));
}

void AdattaAlloSchermo(QWidget* finestra)
{
    if (!finestra)
        return;
    QScreen* s = schermo(finestra);
    if (!s)
        return;
    const QSize cornice = ::cornice(finestra);
    const QRect area = s->availableGeometry();
    // The client size may not exceed the free area less the frame: on a 1366 x 728 area with a 16
    // x 40 frame, a 1024 x 768 window becomes 1024 x 688, and a window already small enough is
    // unchanged.
    finestra->resize(finestra->size().boundedTo(area.size() - cornice));
    // A window placed by us (or already on screen) and then widened may run
    // past the right or bottom edge: slide it back. One never placed is left
    // to the window manager.
    if (!finestra->isVisible() && !finestra->testAttribute(Qt::WA_Moved))
        return;
    // The outer rectangle starts at pos(), which is the frame's corner, and is widened by the
    // frame so the title bar and borders count.
    QRect esterno(finestra->pos(), finestra->size() + cornice);
    if (esterno.right() > area.right())
        esterno.moveRight(area.right());
    if (esterno.bottom() > area.bottom())
        esterno.moveBottom(area.bottom());
    // Left and top are clamped after right and bottom, so a window larger than the area ends with
    // its top-left corner, and title bar, inside it.
    esterno.moveLeft(std::max(esterno.left(), area.left()));
    esterno.moveTop(std::max(esterno.top(), area.top()));
    if (esterno.topLeft() != finestra->pos())
        finestra->move(esterno.topLeft());
}

int LarghezzaPerIlTitolo(const QWidget* finestra)
{
    // Four 32-pixel slots: the window icon and the three title-bar buttons.
    constexpr int ICONA_E_PULSANTI = 4 * 32;
    QFont grassetto = QApplication::font();
    grassetto.setBold(true);
    const int larghezza = QFontMetrics(grassetto).horizontalAdvance(finestra->windowTitle()) + ICONA_E_PULSANTI;
    const QScreen* s = schermo(finestra);
    // Capped at the free width less the frame: a 2000-pixel title on a 1366-pixel area with a
    // 16-pixel frame gives 1350.
    return s ? std::min(larghezza, s->availableGeometry().width() - cornice(finestra).width()) : larghezza;
}

void AllargaPerIlTitolo(QWidget* finestra)
{
    // an input box makes its layout only when it is shown or asked for its parts
    if (auto* domanda = qobject_cast<QInputDialog*>(finestra))
        domanda->labelText();
    QLayout* layout = finestra->layout();
    if (!layout)
        return;
    const QMargins margini = layout->contentsMargins();
    // The layout's margins add to its contents, so they are subtracted to make the whole width
    // equal the title width.
    const int larghezza = LarghezzaPerIlTitolo(finestra) - margini.left() - margini.right();
    auto* spazio = new QSpacerItem(larghezza, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* griglia = qobject_cast<QGridLayout*>(layout))
        griglia->addItem(spazio, griglia->rowCount(), 0, 1, griglia->columnCount());
    else
        layout->addItem(spazio);
}

void MostraInPrimoPiano(QWidget* finestra)
{
    // Only the minimised bit is cleared; a maximised or full-screen state is kept.
    finestra->setWindowState((finestra->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

void ChiudiForms(const QString& risparmia)
{
    // a close handler may delete other windows: hold them weakly
    QList<QPointer<QWidget>> finestre;
    // The list is taken before any window closes, since closing may change the set of top-level
    // windows.
    for (QWidget* w : QApplication::topLevelWidgets())
        finestre << w;
    for (const QPointer<QWidget>& w : finestre)
        if (w && w->objectName() != risparmia)
            w->close();
}

bool FormIsLoaded(const QWidget* finestra)
{
    if (!finestra)
        return false;
    const QWidgetList l = QApplication::topLevelWidgets();
    // Only the address is compared, so a pointer to a window already deleted is never dereferenced
    // here.
    return std::find(l.cbegin(), l.cend(), finestra) != l.cend();
}

int ApriDocumento(const QString& percorso)
{
    if (!QFileInfo::exists(percorso))
        return 0;
    // 33 is the smallest value callers read as success under the greater-than-32 rule.
    return apriUrl(QUrl::fromLocalFile(percorso)) ? 33 : 0;
}

bool ApriFileScritto(QWidget* padre, const QString& percorso, const std::function<int(const QString&)>& apri)
{
    // A given apri replaces ApriDocumento entirely and its result is judged by the same
    // greater-than-32 rule.
    if ((apri ? apri(percorso) : ApriDocumento(percorso)) > 32)
        return true;
    // without a viewer the file is still there: tell where
    Domande::Messaggio(padre,
                       QStringLiteral("Nessun programma del sistema può aprire il file.\n"
                                      "Il file è stato scritto in:\n")
                           + QDir::toNativeSeparators(QFileInfo(percorso).absoluteFilePath()),
                       Applicazione::titolo(), Domande::Icona::Informazione);
    return false;
}

void ImpostaApriUrl(std::function<bool(const QUrl&)> apri)
{
    s_apriUrl = std::move(apri);
}

int ApriLink(const QString& indirizzo)
{
    // Strict parsing rejects malformed text; anything that is not https with a host, such as an
    // http address, is treated as a path and opens only if a file or folder of that name exists.
    const QUrl url(indirizzo, QUrl::StrictMode);
    if (url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty())
        return apriUrl(url) ? 33 : 0;
    return ApriDocumento(indirizzo);
}

void ColoraScelta(QAbstractButton* opzione, bool scelto)
{
    const QPalette sistema = QApplication::palette();
    // Unchosen options take the system button face rather than keeping their own palette, so
    // removing the mark restores the plain look.
    const QColor sfondo = scelto ? QColor(255, 255, 0) : sistema.color(QPalette::Button);
    const QColor testo = scelto ? QColor(Qt::black) : sistema.color(QPalette::Disabled, QPalette::WindowText);
    QPalette p = opzione->palette();
    // the mark stays while a busy window disables its options
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(g, QPalette::Window, sfondo);
        p.setColor(g, QPalette::Button, sfondo);
    }
    // The disabled text colour is left to the palette, so a disabled option still shows its text
    // greyed.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::WindowText, testo);
        p.setColor(g, QPalette::ButtonText, testo);
    }
    opzione->setPalette(p);
    // Without automatic filling the Window colour set above would not be painted behind the
    // option.
    opzione->setAutoFillBackground(true);
}

QString StileScelta(bool scelto)
{
    // The same disabled text grey that ColoraScelta uses for an unchosen option, as a colour name
    // for the style sheet.
    const QString grigio = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText).name();
    return QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #A0A0A0;"
                          " border-radius: 3px; padding: 4px 8px; }"
                          " QPushButton:focus { border: 1px dotted #000000; }")
        .arg(scelto ? QStringLiteral("#FFFF00") : QStringLiteral("palette(button)"),
             scelto ? QStringLiteral("#000000") : grigio);
}

QLabel* Etichetta(const char* nome, const QString& testo, QWidget* padre)
{
    auto* l = new QLabel(padre);
    l->setObjectName(QLatin1String(nome));
    l->setTextFormat(Qt::PlainText);
    l->setText(testo);
    return l;
}

namespace {
// The first position of the mask still showing its blank, -1 when the box is full.
int primoPostoLibero(const QLineEdit* c)
{
    const QString maschera = c->inputMask();
    const qsizetype separatore = maschera.lastIndexOf(u';');
    // The blank is the character after the mask's last ';', a space when the mask names none; for
    // the mask "99/99;_" it is '_'.
    const QChar vuoto = separatore >= 0 && separatore + 1 < maschera.size() ? maschera.at(separatore + 1) : QChar(u' ');
    // indexOf gives -1 when no blank remains in the shown text, that is when the box is full.
    return static_cast<int>(c->displayText().indexOf(vuoto));
}

class FiltroCasellaDaInizio : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::FocusIn) {
            // The filter is installed only by CasellaDaInizio, so the watched object is always a
            // QLineEdit.
            auto* c = static_cast<QLineEdit*>(o);
            // the click has placed the cursor by now; with nothing typed its place means nothing
            if (c->text().isEmpty()) {
                c->setCursorPosition(0);
            } else if (!c->hasSelectedText()) {
                // past the first free place a typed digit finds no room and is dropped
                const int libero = primoPostoLibero(c);
                // With display text "12/__" and blank '_', a click at position 4 moves the cursor
                // back to 3; a click before 3 stays where it is.
                if (libero >= 0 && c->cursorPosition() > libero)
                    c->setCursorPosition(libero);
            }
        }
        // The event is never consumed, so the line edit still handles the click or focus itself.
        return false;
    }
};
}

void CasellaDaInizio(QLineEdit* casella)
{
    // The filter is a child of the box and is destroyed with it.
    casella->installEventFilter(new FiltroCasellaDaInizio(casella));
}

void InvioSuiPulsanti(QWidget* finestra)
{
    // Only push buttons existing at the time of the call are changed; buttons added later keep
    // their setting.
    for (QPushButton* p : finestra->findChildren<QPushButton*>())
        p->setAutoDefault(true);
}
