/*
 * Moves window texts between widgets and the active language file, under keys in the section named
 * after the window. TranslateForm reads each key and applies it, and TestiDellaFinestra gathers
 * the texts shown now under the same keys. Both skip unnamed and qt_-prefixed objects, take an
 * array index from PROPRIETA_INDICE, and skip captions of PROPRIETA_VALORE controls.
 */
#include "TranslateForm.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSet>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>
#include <algorithm>

#include "MultiLanguage.h"

namespace {

// With nome "cmd" and suffix ".Caption", index -1 gives "cmd.Caption" and index 2 gives
// "cmd(2).Caption".
QString chiave(const QString& nome, int indice, const char* suffisso)
{
    if (indice < 0)
        return nome + QLatin1String(suffisso);
    return nome + u'(' + QString::number(indice) + u')' + QLatin1String(suffisso);
}

// Sets the one visible text of each supported class, and leaves other classes untouched; labels
// are forced to plain text so that markup from the file shows literally.
void impostaCaption(QObject* o, const QString& t)
{
    if (auto* l = qobject_cast<QLabel*>(o)) {
        l->setTextFormat(Qt::PlainText);
        l->setText(t);
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        b->setText(t);
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        g->setTitle(t);
    } else if (auto* m = qobject_cast<QMenu*>(o)) {
        m->setTitle(t);
    } else if (auto* a = qobject_cast<QAction*>(o)) {
        a->setText(t);
    }
}

// Widgets and actions take the tool tip through SuggerimentoSemplice; other objects are ignored.
void impostaToolTip(QObject* o, const QString& t)
{
    if (auto* w = qobject_cast<QWidget*>(o))
        w->setToolTip(SuggerimentoSemplice(t));
    else if (auto* a = qobject_cast<QAction*>(o))
        a->setToolTip(SuggerimentoSemplice(t));
}

}

QString SuggerimentoSemplice(const QString& testo)
{
    // Text that Qt would take for markup becomes rich text that shows it literally, with white
    // space kept; any other text is returned unchanged.
    return Qt::mightBeRichText(testo) ? Qt::convertFromPlainText(testo, Qt::WhiteSpacePre) : testo;
}

void TranslateForm(QWidget* finestra)
{
    // Without an active language nothing is read, so the built-in texts stay.
    if (!finestra || LinguaAttiva.isEmpty())
        return;
    const QString file = FileLingua();
    const QString sezione = finestra->objectName();
    auto leggi = [&](const QString& k) { return ReadIniString(file, sezione, k); };

    QString v = leggi(chiave(sezione, -1, ".Caption"));
    if (!v.isEmpty())
        finestra->setWindowTitle(v);
    v = leggi(chiave(sezione, -1, ".ToolTipText"));
    if (!v.isEmpty())
        finestra->setToolTip(SuggerimentoSemplice(v));

    // findChildren searches recursively, so every descendant is reached, not only direct children.
    const QList<QObject*> controlli = finestra->findChildren<QObject*>();
    for (QObject* o : controlli) {
        const QString nome = o->objectName();
        if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_")))
            continue;
        // A self-painted array is filled member by member for indices 0 to numeroElementi()-1, and
        // its own object keys are never read.
        if (auto* arr = dynamic_cast<IControlloArray*>(o)) {
            const QString n = arr->nomeArray();
            for (int i = 0; i < arr->numeroElementi(); ++i) {
                if (!(v = leggi(chiave(n, i, ".Caption"))).isEmpty())
                    arr->impostaCaption(i, v);
                if (!(v = leggi(chiave(n, i, ".ToolTipText"))).isEmpty())
                    arr->impostaToolTip(i, SuggerimentoSemplice(v));
            }
            continue;
        }
        // Without a valid indice property toInt fails, and the plain key without parentheses is
        // used.
        bool ok = false;
        int indice = o->property(PROPRIETA_INDICE).toInt(&ok);
        if (!ok)
            indice = -1;
        // Controls marked as showing a value never take a caption, though their tool tip is still
        // translated.
        if (!o->property(PROPRIETA_VALORE).toBool() && !(v = leggi(chiave(nome, indice, ".Caption"))).isEmpty())
            impostaCaption(o, v);
        if (!(v = leggi(chiave(nome, indice, ".ToolTipText"))).isEmpty())
            impostaToolTip(o, v);
        // Tab captions use their own key form, such as "tab.TabCaption(0)", read for each current
        // tab.
        if (auto* tab = qobject_cast<QTabWidget*>(o)) {
            for (int i = 0; i < tab->count(); ++i) {
                v = leggi(nome + QStringLiteral(".TabCaption(") + QString::number(i) + u')');
                if (!v.isEmpty())
                    tab->setTabText(i, v);
            }
        }
    }
    // Sent synchronously after all texts are set, so the window can show its counters and cells
    // again over any design text just applied.
    QEvent tradotta(EventoTradotta());
    QCoreApplication::sendEvent(finestra, &tradotta);
}

QList<QPair<QString, QString>> TestiDellaFinestra(const QWidget* finestra)
{
    QList<QPair<QString, QString>> testi;
    if (!finestra)
        return testi;
    QSet<QString> chiavi;
    // Keeps the first value found for a key, comparing keys case-insensitively; an empty text has
    // no letter and is therefore skipped.
    auto aggiungi = [&](const QString& k, const QString& v) {
        // a rich tool tip is one the window built, and a text without a
        // letter a value shown (a count, an amount): neither is a design text
        const bool parole = std::any_of(v.begin(), v.end(), [](QChar c) { return c.isLetter(); });
        if (parole && !Qt::mightBeRichText(v) && !chiavi.contains(k.toLower())) {
            chiavi.insert(k.toLower());
            testi.append({k, v});
        }
    };
    const QString sezione = finestra->objectName();
    aggiungi(chiave(sezione, -1, ".Caption"), finestra->windowTitle());
    aggiungi(chiave(sezione, -1, ".ToolTipText"), finestra->toolTip());

    for (const QObject* o : finestra->findChildren<QObject*>()) {
        const QString nome = o->objectName();
        if (nome.isEmpty() || nome.startsWith(QLatin1String("qt_")) || dynamic_cast<const IControlloArray*>(o))
            continue;
        bool ok = false;
        int indice = o->property(PROPRIETA_INDICE).toInt(&ok);
        if (!ok)
            indice = -1;
        QString caption, suggerimento;
        if (auto* l = qobject_cast<const QLabel*>(o))
            caption = l->text();
        else if (auto* b = qobject_cast<const QAbstractButton*>(o))
            caption = b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(o))
            caption = g->title();
        else if (auto* m = qobject_cast<const QMenu*>(o))
            caption = m->title();
        else if (auto* a = qobject_cast<const QAction*>(o))
            caption = a->text();
        if (auto* w = qobject_cast<const QWidget*>(o))
            suggerimento = w->toolTip();
        else if (auto* a = qobject_cast<const QAction*>(o)) {
            // an action without a tool tip of its own answers with its text
            QAction semplice;
            semplice.setText(a->text());
            if (a->toolTip() != semplice.toolTip())
                suggerimento = a->toolTip();
        }
        if (!o->property(PROPRIETA_VALORE).toBool())
            aggiungi(chiave(nome, indice, ".Caption"), caption);
        aggiungi(chiave(nome, indice, ".ToolTipText"), suggerimento);
        if (auto* tab = qobject_cast<const QTabWidget*>(o))
            for (int i = 0; i < tab->count(); ++i)
                aggiungi(nome + QStringLiteral(".TabCaption(") + QString::number(i) + u')', tab->tabText(i));
    }
    return testi;
}

QEvent::Type EventoTradotta()
{
    // Registered on the first call only; every later call returns the same type, so sender and
    // receivers agree.
    static const auto tipo = static_cast<QEvent::Type>(QEvent::registerEventType());
    return tipo;
}
