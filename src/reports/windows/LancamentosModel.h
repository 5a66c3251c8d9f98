#pragma once

#include "DetalheValor.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

// The grid of the rows behind an amount: each part opens with a heading row (where its rows
// come from, how the amount counts them, their total), then its rows. Rows come to the view a
// page at a time as it scrolls (canFetchMore/fetchMore), so that a hundred thousand rows show
// at once and cost only what is seen.
class LancamentosModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The grid's columns are the journal row's own.
    using enum LancamentoDetalhe::Coluna;
    static constexpr int Pagina = 1000; // rows handed to the view at a time

    explicit LancamentosModel(QObject *parent = nullptr);

    void setDetalhe(std::shared_ptr<const DetalheValor> detalhe);
    const DetalheValor *detalhe() const { return m_detalhe.get(); }

    // Rows the grid has in all once every page is fetched (the parts' headings included).
    qsizetype linhasTotais() const { return m_totais; }
    // The part a grid row belongs to, and whether the row is that part's heading.
    int parcela(int linha) const;
    bool cabecalho(int linha) const;
    // The grid row of a part's heading.
    qsizetype inicio(int parcela) const { return m_inicios.at(size_t(parcela)); }
    // The journal row a grid row shows; nullptr on a heading.
    const LancamentoDetalhe *lancamento(int linha) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    QVariant textoCabecalho(const ParcelaValor &parcela, int coluna) const;

    std::shared_ptr<const DetalheValor> m_detalhe;
    std::vector<qsizetype> m_inicios; // grid row of each part's heading
    qsizetype m_totais = 0;
    int m_carregadas = 0;
};
