#pragma once

#include "DetalheValor.h"
#include "PedidoCalculo.h"
#include "RespostasGravadas.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <vector>

struct DefinicaoQuadro;

// One amount a statement prints, as its result datasets hold it.
struct CelulaQuadro {
    EnderecoValor endereco;
    double valor = 0;
    QString tituloLinha;
    bool percentual = false; // a share of another amount, never a sum of journal rows
};

// A statement's result datasets, made and prepared as a print makes them.
struct DataSetsQuadro {
    explicit DataSetsQuadro(const DefinicaoQuadro &quadro);
    std::vector<std::unique_ptr<ClientDataSet>> dataSets;
    QList<ClientDataSet *> lista;
};

// An answer row an amount is made of, and how the amount counts it.
struct OrigemValor {
    int resposta = -1;
    int campo = -1; // the answer's amount field
    int linha = -1; // the answer row
    int sinal = 1;

    friend bool operator==(const OrigemValor &, const OrigemValor &) = default;
};

// Why an amount cannot be listed as journal rows.
enum class TipoRecusa {
    Nenhuma,
    Percentual, // a share of other amounts, as the statement prints it
    Fator, // it moves by another multiple than +1 or -1 of its rows (a percentage, a minimum)
    SemOrigem, // no query answer moves it (a constant, a parameter)
    ForaDoDiario, // it comes from an answer that is no sum of journal rows
    Instavel, // moving its rows changed which queries the statement asks
    Endereco // no such statement, dataset, line or column: the message names what exists
};

struct LinhagemValor {
    std::vector<OrigemValor> origens;
    TipoRecusa recusa = TipoRecusa::Nenhuma;
    QString motivo; // Portuguese, when refused
};

// Finds which answer rows each amount of a statement is made of, without touching the
// generators: the statement is computed again from the recorded answers with one answer's
// amount moved by known weights, and the amounts that move by those weights (or their
// opposites) are made of that answer's rows. First whole answers, then, of those that move an
// amount, each row: rows are moved twelve at a time by powers of three (balanced ternary reads
// back which rows moved an amount and with which sign) and checked by the reversed powers,
// which a factor other than +1/-1 (a percentage, a minimum, a limit) cannot satisfy.
class RastreioQuadros {
public:
    RastreioQuadros(const RespostasGravadas &gravadas, const PedidoCalculo &pedido);

    // The statement's amounts computed from the recorded answers, in the datasets' order.
    const std::vector<CelulaQuadro> &celulas(const DefinicaoQuadro &quadro);

    // What each amount asked is made of (every amount of the statement when `so` is empty),
    // keyed by chave(endereco).
    std::map<QString, LinhagemValor> linhagem(
        const DefinicaoQuadro &quadro, const std::optional<EnderecoValor> &so = std::nullopt);

    // "Quadro 1 — 0050 TOTAL DAS RECEITAS": the first statement line an answer row lands in,
    // in the order of the statement list.
    QString origem(const OrigemValor &origem);

    static QString chave(const EnderecoValor &endereco);
    // The statement's amounts as its result datasets hold them.
    static std::vector<CelulaQuadro> extraiCelulas(
        const QString &numero, const QList<ClientDataSet *> &dataSets);

    // Statement computations run so far (the benchmark reports it).
    int calculos() const { return m_calculos; }

private:
    using Valores = QHash<QString, double>;
    std::optional<Valores> calcula(const DefinicaoQuadro &quadro,
        const std::vector<Perturbacao> &perturbacoes, QSet<int> *pedidas = nullptr, bool tolerante = false);
    // Which rows of one answer field move which amounts: amount key -> origins, or refused.
    struct Decomposicao {
        std::map<QString, std::vector<OrigemValor>> origens;
        QSet<QString> fatores;
        bool instavel = false;
    };
    const Decomposicao &decompoe(const DefinicaoQuadro &quadro, int resposta, int campo);
    const Valores &base(const DefinicaoQuadro &quadro);
    std::vector<int> camposDeValor(int resposta) const;

    const RespostasGravadas &m_gravadas;
    PedidoCalculo m_pedido;
    FonteRepetidora m_fonte;
    QHash<QString, std::vector<CelulaQuadro>> m_celulas;
    QHash<QString, Valores> m_bases;
    QHash<QString, QSet<int>> m_pedidasPorQuadro;
    QHash<QString, QSet<int>> m_pedidasTolerantes;
    std::map<std::tuple<QString, int, int>, Decomposicao> m_decomposicoes;
    QHash<int, QString> m_donos; // answer -> statement number that asks it first
    int m_calculos = 0;
};
