/*
 * Runs open and save file dialogs over a DialogoFile record. mostra converts the pipe-separated
 * filter into Qt name filters, then either calls the hook set by impostaRispostaAutomatica or
 * shows a QFileDialog. It writes the chosen files, title and filter back into the record, or
 * clears them on cancel.
 */
#include "cCommonDialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
cCommonDialog::Risposta rispostaAutomatica;

// "*.txt" -> "*.txt *.TXT"; "*.*" -> "*"
QStringList varianti(const QString& modello)
{
    const QString m = modello.trimmed();
    if (m.isEmpty())
        return {};
    if (m == QLatin1String("*.*") || m == QLatin1String("*"))
        return {QStringLiteral("*")};
    QStringList v{m.toLower()};
    // A pattern whose upper and lower forms are equal appears once.
    if (m.toUpper() != v.front())
        v << m.toUpper();
    return v;
}
}

QStringList cCommonDialog::ConvertiFiltro(const QString& filtro)
{
    // the platform's form splits at "|" and at ":" alike
    const QStringList parti = filtro.split(QRegularExpression(QStringLiteral("[|:]")));
    QStringList risultato;
    static const QRegularExpression gruppoFinale(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Parts are taken as description and pattern pairs, and an odd trailing part is ignored.
    // "Testo (*.txt)|*.txt;*.csv" gives "Testo (*.txt *.TXT *.csv *.CSV)", with the old
    // parenthesised group replaced.
    for (qsizetype i = 0; i + 1 < parti.size(); i += 2) {
        QString descrizione = parti[i];
        descrizione.remove(gruppoFinale);
        QStringList modelli;
        for (const QString& m : parti[i + 1].split(QRegularExpression(QStringLiteral("[;,\\s]+")), Qt::SkipEmptyParts))
            for (const QString& v : varianti(m))
                if (!modelli.contains(v))
                    modelli << v;
        // A pair whose patterns are all blank adds no filter, so the indices of later filters
        // shift down.
        if (modelli.isEmpty())
            continue;
        risultato << descrizione.trimmed() + QStringLiteral(" (") + modelli.join(u' ') + u')';
    }
    return risultato;
}

QString cCommonDialog::VBGetFileTitle(const QString& percorso)
{
    if (percorso.isEmpty())
        return QString();
    QString p = percorso;
    // Backslashes become slashes, so a Windows-style path still yields its last component:
    // "C:\dati\a.csv" gives "a.csv".
    p.replace(u'\\', u'/');
    return QFileInfo(p).fileName();
}

void cCommonDialog::impostaRispostaAutomatica(Risposta r)
{
    rispostaAutomatica = std::move(r);
}

bool cCommonDialog::VBGetOpenFileName(DialogoFile& d)
{
    return mostra(d, false);
}

bool cCommonDialog::VBGetSaveFileName(DialogoFile& d)
{
    return mostra(d, true);
}

bool cCommonDialog::mostra(DialogoFile& d, bool salva)
{
    const QStringList filtri = ConvertiFiltro(d.Filter);
    bool ok = false;
    if (rispostaAutomatica) {
        // A hook that accepts may fill only FileName; FileNames then gets it as its single entry.
        ok = rispostaAutomatica(d, salva);
        if (ok && d.FileNames.isEmpty())
            d.FileNames = QStringList{d.FileName};
    } else {
        QFileDialog dlg(d.Owner, d.DlgTitle, d.InitDir);
        dlg.setAcceptMode(salva ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (salva)
            dlg.setFileMode(QFileDialog::AnyFile);
        else
            dlg.setFileMode(d.MultiSelect ? QFileDialog::ExistingFiles
                                          : (d.FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
        dlg.setOption(QFileDialog::DontConfirmOverwrite, !(salva && d.OverWritePrompt));
        dlg.setOption(QFileDialog::ReadOnly, d.ReadOnly);
        if (!filtri.isEmpty()) {
            dlg.setNameFilters(filtri);
            // FilterIndex is 1-based; a value out of range leaves Qt's default filter selected.
            if (d.FilterIndex >= 1 && d.FilterIndex <= filtri.size())
                dlg.selectNameFilter(filtri[d.FilterIndex - 1]);
        }
        if (!d.DefaultExt.isEmpty())
            dlg.setDefaultSuffix(d.DefaultExt);
        if (!d.FileName.isEmpty())
            dlg.selectFile(d.FileName);
        ok = dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty();
        if (ok) {
            d.FileNames = dlg.selectedFiles();
            d.FileName = d.FileNames.front();
            // indexOf gives -1 for a filter not in the list, so FilterIndex becomes 0 then.
            d.FilterIndex = static_cast<int>(filtri.indexOf(dlg.selectedNameFilter())) + 1;
        }
    }
    // A cancel or a refusal by the hook clears the outputs and the Filter, and sets FilterIndex to
    // -1.
    if (!ok) {
        d.FileName.clear();
        d.FileTitle.clear();
        d.FileNames.clear();
        d.Filter.clear();
        d.FilterIndex = -1;
        return false;
    }
    d.FileTitle = VBGetFileTitle(d.FileName);
    // Filter becomes the converted text of the chosen filter; with an index out of range it keeps
    // the caller's string.
    if (d.FilterIndex >= 1 && d.FilterIndex <= filtri.size())
        d.Filter = filtri[d.FilterIndex - 1];
    return true;
}
