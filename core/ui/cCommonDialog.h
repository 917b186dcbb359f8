#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Open and save dialogs with the program's filter form: "|"-separated
// description and pattern pairs ("File TXT (*.txt)|*.txt"). Each caller
// fills the fields it needs; on return the fields say what the user chose.
struct DialogoFile {
    QString FileName;          // in: proposed name; out: chosen path
    QString FileTitle;         // out: the chosen file's name
    QStringList FileNames;     // out: every chosen path (several with MultiSelect)
    bool FileMustExist = true;
    bool MultiSelect = false;
    bool ReadOnly = false;
    bool HideReadOnly = true;
    bool OverWritePrompt = true;
    QString Filter;            // in: the filter text; out: the chosen entry
    int FilterIndex = 1;       // in/out, from 1; -1 after a cancel
    QString InitDir;
    QString DlgTitle;
    QString DefaultExt;
    QWidget* Owner = nullptr;
};

class cCommonDialog {
public:
    bool VBGetOpenFileName(DialogoFile& d);
    bool VBGetSaveFileName(DialogoFile& d);
    // The file name of a path without its folders; "" for an empty path.
    static QString VBGetFileTitle(const QString& percorso);

    // The filter text in Qt's form: one entry per pair, every extension
    // matched in lower and upper case ("File TXT (*.txt *.TXT)").
    static QStringList ConvertiFiltro(const QString& filtro);

    // Tests answer the dialogs through this instead of a real dialog; the
    // function fills the fields as a user would and returns the confirmation.
    using Risposta = std::function<bool(DialogoFile& d, bool salva)>;
    static void impostaRispostaAutomatica(Risposta r);

private:
    bool mostra(DialogoFile& d, bool salva);
};
