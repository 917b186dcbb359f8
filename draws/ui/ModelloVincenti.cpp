/*
 * Backs a list view with a vector of column numbers: imposta swaps the whole vector inside a model
 * reset, and data formats a row only when the view asks for it.
 */
#include "ModelloVincenti.h"

void ModelloVincenti::imposta(std::vector<int32_t> colonne)
{
    beginResetModel();
    m_colonne = std::move(colonne);
    endResetModel();
}

int ModelloVincenti::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_colonne.size());
}

QVariant ModelloVincenti::data(const QModelIndex& indice, int ruolo) const
{
    if (ruolo != Qt::DisplayRole || !indice.isValid() || indice.row() >= rowCount())
        return {};
    return QStringLiteral("C. ") + QString::number(m_colonne[static_cast<size_t>(indice.row())]);
}
