/*
 * ModelloRighe keeps the text as bytes plus a table of line starts and builds each row's string
 * only on request. VistaRighe shows that model in a list view with equal-height rows and puts the
 * selected rows on the clipboard on the copy key.
 */
#include "VistaRighe.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QKeyEvent>
#include <algorithm>

void ModelloRighe::impostaTesto(QByteArray testo)
{
    beginResetModel();
    m_testo = std::move(testo);
    m_inizi.clear();
    // One slot per newline, plus one for an unterminated last line and one for the end marker.
    m_inizi.reserve(size_t(m_testo.count('\n')) + 2);
    const char* p = m_testo.constData();
    const qsizetype n = m_testo.size();
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (p[i] == '\n') {
            m_inizi.push_back(inizio);
            inizio = i + 1;
        }
    // A last line without a newline still gets a start; text ending in a newline adds none.
    // "a\r\nb" gives starts 0 and 3, end 4: two rows.
    if (inizio < n)
        m_inizi.push_back(inizio);
    m_inizi.push_back(n);
    endResetModel();
}

QString ModelloRighe::riga(int i) const
{
    qsizetype a = m_inizi[size_t(i)], b = m_inizi[size_t(i) + 1];
    // Trims the CR LF; row 0 of that example spans 0..3 and comes out as "a".
    while (b > a && (m_testo[b - 1] == '\n' || m_testo[b - 1] == '\r'))
        --b;
    return QString::fromLatin1(m_testo.constData() + a, b - a);
}

int ModelloRighe::rowCount(const QModelIndex& parent) const
{
    // The end marker makes the row count one less than the table size; before any text the table
    // is empty and there are no rows.
    return parent.isValid() || m_inizi.empty() ? 0 : int(m_inizi.size()) - 1;
}

QVariant ModelloRighe::data(const QModelIndex& index, int role) const
{
    if (role == Qt::DisplayRole && index.isValid())
        return riga(index.row());
    return {};
}

VistaRighe::VistaRighe(QWidget* parent)
    : QListView(parent), m_modello(new ModelloRighe(this))
{
    setModel(m_modello);
    // Equal row sizes spare the view from measuring every row, which keeps millions of rows cheap.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void VistaRighe::impostaTesto(QByteArray testo)
{
    m_modello->impostaTesto(std::move(testo));
}

QString VistaRighe::testoSelezionato() const
{
    QModelIndexList scelte = selectionModel()->selectedRows();
    // selectedRows comes in selection order; sorting by row copies the lines in text order.
    std::sort(scelte.begin(), scelte.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString s;
    for (const QModelIndex& i : scelte)
        s += m_modello->riga(i.row()) + QStringLiteral("\r\n");
    return s;
}

void VistaRighe::keyPressEvent(QKeyEvent* e)
{
    if (e->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(testoSelezionato());
        e->accept();
        return;
    }
    QListView::keyPressEvent(e);
}
