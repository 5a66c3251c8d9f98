#pragma once

#include "CalculoPeriodo.h"
#include "DetalheValor.h"
#include "RastreioQuadros.h"
#include "RespostasGravadas.h"

#include <QHash>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <variant>
#include <vector>

class ContextoCalculo;
class FbTransaction;
class Tdm;
struct DefinicaoQuadro;

// The rows behind one amount, or why there are none to show. A refusal is an expected answer
// (a percentage is no sum of rows), not an error.
struct ResultadoDetalhe {
    DetalheValor detalhe; // endereco and the titles always; the parts when not refused
    TipoRecusa recusa = TipoRecusa::Nenhuma;
    QString motivo; // Portuguese, when refused

    bool recusado() const { return recusa != TipoRecusa::Nenhuma; }
};

// The rows behind the amounts of the statements of one computation. Each statement asked is
// computed once on the computation's own source (SQL or memory, its snapshot), its answers
// recorded; which answer rows an amount is made of is found by computing the statement again
// from those answers (RastreioQuadros); the journal rows of each answer row are read by the
// query's own conditions in the same snapshot (ConsultaLinhas).
class Detalhamento {
public:
    Detalhamento(ContextoCalculo &ctx, FbTransaction &transacao);
    ~Detalhamento();
    Detalhamento(const Detalhamento &) = delete;
    Detalhamento &operator=(const Detalhamento &) = delete;

    // The amount at `endereco`. An empty dataSet takes the first of the statement's datasets
    // that has the line and the column; quadroParte -1 takes the only part that has them.
    ResultadoDetalhe detalha(EnderecoValor endereco);
    // Every amount of the statement, in the datasets' order.
    std::vector<ResultadoDetalhe> detalhaTodos(const DefinicaoQuadro &quadro);

    // Computes (and records) the statements not computed yet: a caller that asks about several
    // statements records them all first, so that each answer's first statement is known.
    void grava(const DefinicaoQuadro &quadro);
    void gravaTodos();

    // The amounts as the computation printed them.
    const std::vector<CelulaQuadro> &impressos(const DefinicaoQuadro &quadro);

    RastreioQuadros &rastreio() { return *m_rastreio; }
    // Row queries sent to the database so far.
    int consultasDeLinhas() const { return m_consultasDeLinhas; }

private:
    ResultadoDetalhe monta(
        const DefinicaoQuadro &quadro, const CelulaQuadro &celula, const LinhagemValor &linhagem);
    // The part an answer row makes, or the refusal's reason.
    std::variant<ParcelaValor, QString> parcela(const OrigemValor &origem);

    ContextoCalculo &m_ctx;
    FbTransaction &m_transacao;
    RespostasGravadas m_gravadas;
    std::unique_ptr<RastreioQuadros> m_rastreio;
    QHash<QString, std::vector<CelulaQuadro>> m_impressos;
    std::map<std::tuple<int, int, int>, std::variant<ParcelaValor, QString>> m_parcelas;
    int m_consultasDeLinhas = 0;
};

// For a front end (the window, the command line): the period checks, then one computation in
// one snapshot, as a print of the statement would make. A refused period comes back as such.
std::variant<CalculoPeriodo::Recusa, ResultadoDetalhe> detalhaValor(Tdm &modulo, const PedidoCalculo &pedido,
    const EnderecoValor &endereco, const std::function<bool()> &cancelado = {});

// "A soma dos lançamentos, 1.234,56, difere do valor impresso, 1.234,57." or empty.
QString divergenciaDe(double total, double impresso);
