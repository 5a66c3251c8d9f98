/*
 * A read-only table model that keeps a snapshot of a dataset. carrega copies the configured fields
 * of each row into memory, so afterwards the grid does not depend on the dataset's cursor. The
 * currency column is found by name once, at construction: data right-aligns it and formats it as
 * reais, and soma totals it. Dates are formatted, and column headers come from the captions given,
 * falling back to the field names.
 */
#include "ConsultaContasModel.h"

#include "ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

using namespace Qt::StringLiterals;

ConsultaContasModel::ConsultaContasModel(QStringList campos, QString campoMoeda, QObject *parent)
    : QAbstractTableModel(parent)
    , m_campos(std::move(campos))
    , m_colunaMoeda(int(m_campos.indexOf(campoMoeda)))
{
}

void ConsultaContasModel::carrega(ClientDataSet &dataSet)
{
    // A full reset is used because every row may change; limpa uses the same begin and end pair.
    beginResetModel();
    m_linhas.clear();
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        std::vector<QVariant> linha;
        linha.reserve(size_t(m_campos.size()));
        // Values are kept in field order, one per column, so data can index them by column number.
        for (const QString &campo : std::as_const(m_campos))
            linha.push_back(dataSet.value(campo));
        m_linhas.push_back(std::move(linha));
    }
    endResetModel();
}

void ConsultaContasModel::limpa()
{
    beginResetModel();
    m_linhas.clear();
    endResetModel();
}

double ConsultaContasModel::soma() const
{
    double total = 0;
    if (m_colunaMoeda >= 0) {
        for (const auto &linha : m_linhas)
            total += linha[size_t(m_colunaMoeda)].toDouble();
    }
    // The total is rounded to cents to drop floating-point residue: 0.1 + 0.2 gives 0.3 rather
    // than 0.30000000000000004.
    return std::round(total * 100) / 100;
}

int ConsultaContasModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int ConsultaContasModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_campos.size());
}

QString ConsultaContasModel::textoMoeda(double value)
{
    const QString number = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(std::fabs(value), 'f', 2);
    // The minus sign is kept only when the rounded text is not zero. So -0.004 prints as "R$ 0,00"
    // rather than "-R$ 0,00", while -1234.5 gives "-R$ 1.234,50".
    return (value < 0 && number != u"0,00" ? u"-R$ "_s : u"R$ "_s) + number;
}

QVariant ConsultaContasModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const QVariant &value = m_linhas[size_t(index.row())][size_t(index.column())];
    const bool moeda = index.column() == m_colunaMoeda;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(
            moeda ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    if (!value.isValid() || value.isNull())
        return QString();
    if (moeda)
        return textoMoeda(value.toDouble());
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(u"dd/MM/yyyy"_s);
    if (value.metaType().id() == QMetaType::QDateTime) {
        const QDateTime stamp = value.toDateTime();
        // A timestamp at midnight is shown as the date alone.
        return stamp.time() == QTime(0, 0) ? stamp.date().toString(u"dd/MM/yyyy"_s)
                                           : stamp.toString(u"dd/MM/yyyy HH:mm:ss"_s);
    }
    return value.toString();
}

QVariant ConsultaContasModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_titulos.value(section, m_campos.value(section));
    return {};
}
