#pragma once
// The message boxes of the condition windows: the application's title, the
// text shown as plain text. Tests answer them through a hook instead.

#include <QString>
#include <functional>

class QWidget;

class Messaggio {
public:
    // Yes and No, no icon; true on Yes.
    static bool SiNo(QWidget* parent, const QString& testo);
    // OK with the exclamation icon.
    static void Avviso(QWidget* parent, const QString& testo);

    // The function receives the text and returns the answer (true = Yes / OK).
    using Risposta = std::function<bool(const QString& testo)>;
    static void impostaRispostaAutomatica(Risposta r);
};
