#pragma once
#include <QString>
#include <functional>

class QWidget;

// The message boxes of every window, their text shown as plain text. Tests
// answer them through impostaRispostaAutomatica instead of a real box.
class Domande {
public:
    enum class Icona { Nessuna, Domanda, Informazione, Avviso, Critica };

    // Yes/No; true on Yes.
    static bool SiNo(QWidget* padre, const QString& testo, const QString& titolo, Icona icona = Icona::Domanda);
    // OK only.
    static void Messaggio(QWidget* padre, const QString& testo, const QString& titolo, Icona icona = Icona::Nessuna);

    // Receives every box; its result answers a Yes/No box.
    using Risposta = std::function<bool(const QString& testo, const QString& titolo, Icona icona)>;
    static void impostaRispostaAutomatica(Risposta r);
};
