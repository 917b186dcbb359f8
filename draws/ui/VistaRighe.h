#pragma once
// A read-only view of a large text of CR LF lines: the text is kept as it is
// and only the rows in sight are drawn, so millions of lines show at once
// (a text editor lays out every line first). Rows can be selected; Ctrl+C
// copies the selected lines.

#include <QAbstractListModel>
#include <QByteArray>
#include <QListView>
#include <vector>

class ModelloRighe : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    // ASCII or Latin-1 text, lines ended by CR LF (a last line without end too).
    void impostaTesto(QByteArray testo);
    const QByteArray& testo() const { return m_testo; }
    QString riga(int i) const;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QByteArray m_testo;
    std::vector<qsizetype> m_inizi;   // start of each line, and one past the end
};

class VistaRighe : public QListView {
    Q_OBJECT
public:
    explicit VistaRighe(QWidget* parent = nullptr);
    void impostaTesto(QByteArray testo);
    const QByteArray& testo() const { return m_modello->testo(); }
    int righe() const { return m_modello->rowCount(); }
    QString riga(int i) const { return m_modello->riga(i); }
    // The selected lines in order, each with CR LF.
    QString testoSelezionato() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ModelloRighe* m_modello;
};
