#pragma once

#include "ExpressaoSql.h"
#include "OperacoesSql.h"
#include "ProvedorTabelas.h"
#include "TabelaMemoria.h"
#include "TipoSql.h"
#include "ValorSql.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

// The rows one evaluation step sees: one row per source of the query (the journal first, then
// each joined table in order; null where a left join found nothing) and, once rows are grouped,
// the group's sums.
struct LinhaAvaliada {
    std::vector<const std::vector<ValorSql> *> fontes;
    const std::vector<ValorSql> *somas = nullptr;
};

// An expression bound to the query's sources, with its declared type. Evaluates with the
// server's semantics (three-valued logic, text read as a number where a number meets it).
// Everything the server would fix when it prepares the query (operators, the type a CAST makes,
// how a text is read as a number) is fixed here once, not looked at again per row.
class ExpressaoCompilada {
public:
    struct Fonte {
        QString apelido;
        const TabelaMemoria *tabela;
    };

    // Binds `e` to the first `fontesVisiveis` sources; SUM nodes take consecutive indexes from
    // `contadorSomas` (null where no SUM may stand); an EXISTS finds its table in `provedor`.
    // Throws EnsinoError for a construct or column it cannot answer.
    ExpressaoCompilada(const ExpressaoSql &e, const std::vector<Fonte> &fontes, int fontesVisiveis,
        ProvedorTabelas *provedor, int *contadorSomas = nullptr, bool argumentoDeSoma = false);
    ~ExpressaoCompilada();
    ExpressaoCompilada(ExpressaoCompilada &&) noexcept;
    ExpressaoCompilada &operator=(ExpressaoCompilada &&) noexcept;

    // Adds this row's arguments of the SUM nodes into the group's sums.
    void acumula(const LinhaAvaliada &linha, std::vector<ValorSql> &somas) const;

    ValorSql valor(const LinhaAvaliada &linha) const;
    Logico verdade(const LinhaAvaliada &linha) const;

    const TipoSql &tipo() const { return m_tipo; }
    // The highest source index it reads (-1 for none).
    int fonteMaxima() const { return m_fonteMaxima; }
    // The name the server gives an unnamed result column of this expression.
    QString nomePadrao() const { return m_nomePadrao; }
    const ExpressaoCompilada &filho(int i) const { return m_filhos[size_t(i)]; }
    bool ehSoma() const { return m_no == ExpressaoSql::No::Sum; }
    bool ehColuna() const { return m_no == ExpressaoSql::No::Coluna; }
    int fonte() const { return m_fonte; }
    int coluna() const { return m_coluna; }
    // Whether evaluating it may read a text as a number or a date, which fails on some texts.
    bool converte() const { return m_converte; }

private:
    enum class Operador : quint8 { Igual, Diferente, Menor, MenorOuIgual, Maior, MaiorOuIgual };
    enum class Alvo : quint8 { Nenhum, Smallint, Inteiro, Bigint, Numerico, Texto, Data };

    struct Subconsulta;

    ValorSql calcula(const LinhaAvaliada &linha) const;
    bool existe(const LinhaAvaliada &linha) const;
    void compilaSubconsulta(const ExpressaoSql &e, const std::vector<Fonte> &fontes, int fontesVisiveis,
        ProvedorTabelas *provedor);
    void tipa();
    void preparaConversoes();
    // A condition whose truth the caller no longer needs, evaluated only for the conversions it
    // makes: a text the server would fail to read fails here too, whatever the order.
    void confereConversoes(const LinhaAvaliada &linha) const;
    // AND (`decide` false) and OR (`decide` true) in three-valued logic: `decide` on either side
    // is the result, and the right side is then only checked for its conversions; otherwise both
    // sides must hold the other value, or the result is unknown.
    Logico juncao(const LinhaAvaliada &linha, Logico decide) const;

    ExpressaoSql::No m_no;
    std::vector<ExpressaoCompilada> m_filhos;
    TipoSql m_tipo;
    ValorSql m_constante;
    Operador m_operador = Operador::Igual;
    OperacoesSql::Largura m_largura = OperacoesSql::Largura::Bits64; // a text read as a number
    bool m_converte = false;
    bool m_negado = false;
    Alvo m_alvo = Alvo::Nenhum;
    bool m_variavel = true; // CAST to VARCHAR
    int m_precisao = 0;
    int m_escalaCast = 0;
    int m_fonte = -1;
    int m_coluna = -1;
    int m_soma = -1;
    int m_fonteMaxima = -1;
    QString m_nomePadrao;
    std::unique_ptr<Subconsulta> m_sub; // Existe
};

// The table an EXISTS looks in, the values its rows' columns must equal (found through an
// index), and the rest of its condition, over the outer sources and its own row last.
struct ExpressaoCompilada::Subconsulta {
    const TabelaMemoria *tabela = nullptr;
    const IndiceJuncao *indice = nullptr;
    std::vector<ExpressaoCompilada> chaves;
    std::vector<ExpressaoCompilada> condicoes;
    int fonte = 0; // its row's index among the sources
};
