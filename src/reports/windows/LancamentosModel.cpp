/*
 * Lays out the rows behind an amount as one flat grid: setDetalhe records the grid row where each
 * part's heading falls, parcela, cabecalho and lancamento map any grid row back to its part and
 * journal row from those starts, and data draws a heading or a journal row from that mapping.
 * rowCount reports only the rows loaded so far; fetchMore adds a page each time the view asks,
 * until every row of every part is loaded.
 */
#include "LancamentosModel.h"

#include "PlanilhaLancamentos.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

using namespace Qt::StringLiterals;

LancamentosModel::LancamentosModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void LancamentosModel::setDetalhe(std::shared_ptr<const DetalheValor> detalhe)
{
    // The reset brackets the whole rebuild, so the view never reads starts or counts that belong
    // to the old detail.
    beginResetModel();
    m_detalhe = std::move(detalhe);
    m_inicios.clear();
    m_totais = 0;
    if (m_detalhe)
        for (const ParcelaValor &parcela : m_detalhe->parcelas) {
            // Each part takes its heading row plus one row per journal row: parts of 2 and 0 rows
            // give starts {0, 3} and 4 rows in all. A part with no rows still gets its heading.
            m_inicios.push_back(m_totais);
            m_totais += 1 + qsizetype(parcela.lancamentos.size());
        }
    // The first page is loaded at once: at most Pagina rows, or fewer when the grid is smaller.
    m_carregadas = int(std::min<qsizetype>(m_totais, Pagina));
    endResetModel();
}

int LancamentosModel::parcela(int linha) const
{
    // upper_bound finds the first part starting after the row, so the part before it holds the
    // row. With starts {0, 3}, row 2 gives 0 and row 3 gives 1. With no parts the result is -1.
    const auto depois = std::upper_bound(m_inicios.begin(), m_inicios.end(), qsizetype(linha));
    return int(depois - m_inicios.begin()) - 1;
}

bool LancamentosModel::cabecalho(int linha) const
{
    const int indice = parcela(linha);
    // The row is a heading only when it is exactly where its part starts.
    return indice >= 0 && m_inicios[size_t(indice)] == linha;
}

const LancamentoDetalhe *LancamentosModel::lancamento(int linha) const
{
    const int indice = parcela(linha);
    if (indice < 0 || linha >= m_totais || cabecalho(linha))
        return nullptr;
    const ParcelaValor &parte = m_detalhe->parcelas.at(indice);
    // The heading takes the part's first row, so the journal rows begin one row after the start.
    // With starts {0, 3}, row 2 is the part's second row, at index 1.
    return &parte.lancamentos[size_t(linha - m_inicios[size_t(indice)] - 1)];
}

int LancamentosModel::rowCount(const QModelIndex &parent) const
{
    // Only rows already handed to the view count. The rest arrive through fetchMore.
    return parent.isValid() ? 0 : m_carregadas;
}

int LancamentosModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Colunas;
}

bool LancamentosModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_carregadas < m_totais;
}

void LancamentosModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    // The grid grows by one page, but never past m_totais. For example, 2500 rows load as 1000,
    // then 2000, then 2500.
    const int ate = int(std::min<qsizetype>(m_totais, qsizetype(m_carregadas) + Pagina));
    beginInsertRows({}, m_carregadas, ate - 1);
    m_carregadas = ate;
    endInsertRows();
}

QVariant LancamentosModel::textoCabecalho(const ParcelaValor &parcela, int coluna) const
{
    if (coluna == Data) {
        const qsizetype quantos = qsizetype(parcela.lancamentos.size());
        // For example "<part title> — 3 lançamentos", with the singular used when a part has
        // exactly one row.
        return u"%1 — %2 %3"_s.arg(PlanilhaLancamentos::tituloParcela(parcela))
            .arg(quantos)
            .arg(quantos == 1 ? u"lançamento"_s : u"lançamentos"_s);
    }
    if (coluna == Valor)
        return PlanilhaLancamentos::textoCentavos(parcela.totalCentavos);
    return {};
}

QVariant LancamentosModel::data(const QModelIndex &index, int role) const
{
    // A row not yet fetched, or a model with no detail, shows nothing.
    if (!index.isValid() || index.row() >= m_carregadas || !m_detalhe)
        return {};
    const int coluna = index.column();
    const bool valor = coluna == Debito || coluna == Credito || coluna == Valor;
    if (cabecalho(index.row())) {
        const ParcelaValor &parte = m_detalhe->parcelas.at(parcela(index.row()));
        switch (role) {
        case Qt::DisplayRole:
            return textoCabecalho(parte, coluna);
        case Qt::ToolTipRole:
            return parte.condicoes;
        case Qt::FontRole: {
            QFont negrito;
            negrito.setBold(true);
            return negrito;
        }
        case Qt::BackgroundRole:
            return QBrush(QColor(222, 232, 244));
        case Qt::ForegroundRole:
            return coluna == Valor && parte.totalCentavos < 0 ? QBrush(QColor(176, 0, 0)) : QVariant();
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignVCenter | (valor ? Qt::AlignRight : Qt::AlignLeft));
        default:
            return {};
        }
    }
    // Not null here: the row is below m_carregadas, which never exceeds m_totais, and it is not a
    // heading.
    const LancamentoDetalhe &l = *lancamento(index.row());
    // On a column that holds no amount, the row's valor is taken but goes unused, because every
    // role that reads it is gated by `valor`.
    const qint64 centavos = coluna == Debito ? l.debito : coluna == Credito ? l.credito : l.valor;
    switch (role) {
    case Qt::DisplayRole:
        switch (coluna) {
        case Data:
            return l.data.toString(u"dd/MM/yyyy"_s);
        case Lancamento:
            return QString::number(l.id);
        case Conta:
            return l.conta;
        case Receita:
            return l.receita;
        case ReceitaNome:
            return l.receitaNome;
        case Funcao:
            return l.funcao;
        case Subfuncao:
            return l.subfuncao;
        case Categoria:
            return l.categoria;
        case Vinculo:
            return l.vinculo;
        case Fonte:
            return l.fonte;
        default:
            // The remaining columns (Debito, Credito and Valor) show the cents picked above as
            // text.
            return PlanilhaLancamentos::textoCentavos(centavos);
        }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (valor ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ForegroundRole:
        // A negative amount in red as well as with its sign: a reversal stands out.
        return valor && centavos < 0 ? QBrush(QColor(176, 0, 0)) : QVariant();
    default:
        return {};
    }
}

QVariant LancamentosModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titulos { u"Data"_s, u"Lançamento"_s, u"Conta"_s, u"Receita"_s,
        u"Nome da receita"_s, u"Função"_s, u"Subfunção"_s, u"Categoria econômica"_s, u"Vínculo"_s, u"Fonte"_s,
        u"Débito"_s, u"Crédito"_s, u"Valor"_s };
    // Titles are matched to columns by position. A section outside the list gets an empty string.
    return titulos.value(section);
}
