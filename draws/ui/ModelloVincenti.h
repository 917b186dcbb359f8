#pragma once
#include <QAbstractListModel>
#include <cstdint>
#include <vector>

// The winning columns of one hit count as list lines "C. n". A check may
// produce millions of them: the view asks only for the rows it paints.
class ModelloVincenti : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void imposta(std::vector<int32_t> colonne);
    void svuota() { imposta({}); }
    int32_t colonna(int riga) const { return m_colonne[static_cast<size_t>(riga)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& indice, int ruolo = Qt::DisplayRole) const override;

private:
    std::vector<int32_t> m_colonne;
};
