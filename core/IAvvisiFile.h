#pragma once
#include <QString>

// What the readers and writers of system files and column text need of the
// windows: message boxes, the hourglass, a progress window for long reads and
// writes, and the processing of pending events. The main window implements
// it; tests fake it.
class IAvvisiFile {
public:
    enum class Icona { Nessuna, Critica, Informazione, Esclamazione };

    virtual ~IAvvisiFile() = default;
    // A message box with the OK button; the text is plain text.
    virtual void messaggio(const QString& testo, const QString& titolo, Icona icona) = 0;
    // Hourglass pointer on (true) and back to the default (false). Every
    // attesa(true) is followed by attesa(false) before the procedure returns,
    // and before any message; the progress window, if shown, closes then too.
    virtual void attesa(bool attiva) {}
    // Progress 0..100 of the work under way. Called at most every few tens of
    // milliseconds; the window shows an application-modal progress window once
    // the work has lasted longer than a moment.
    virtual void avanzamento(int percentuale) {}
    // Processes pending window events; called right after avanzamento.
    virtual void elaboraEventi() {}
};
