#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVariant>
#include <vector>

class ClientDataSet;

// The read-only grid content of the account consultation: the named fields of every row of a
// dataset, dates as dd/mm/yyyy and the amount as currency.
class ConsultaContasModel : public QAbstractTableModel {
    Q_OBJECT

public:
    ConsultaContasModel(QStringList campos, QString campoMoeda, QObject *parent = nullptr);

    // Column captions for the user; without them the field names are the captions.
    void setTitulos(QStringList titulos) { m_titulos = std::move(titulos); }
    // The field shown in a column.
    QString campo(int coluna) const { return m_campos.value(coluna); }

    void carrega(ClientDataSet &dataSet); // copies every row (the dataset's cursor ends at its end)
    void limpa();
    double soma() const; // of the currency field over all rows

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // "R$ 1.234,50": the program's currency text.
    static QString textoMoeda(double value);

private:
    QStringList m_campos;
    QStringList m_titulos;
    int m_colunaMoeda = -1;
    std::vector<std::vector<QVariant>> m_linhas;
};
