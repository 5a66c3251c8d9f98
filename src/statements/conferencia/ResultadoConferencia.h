#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the period check found: each verification with its rule, the figures it compared and
// its verdict, and for the journal checks the rows that fell through.
namespace Conferencia {

enum class Situacao { Ok, Atencao };

// A figure shown beside a rule: an amount in the statements' unit, a percentage or a count.
struct Figura {
    enum class Tipo { Valor, Percentual, Quantidade };
    QString rotulo;
    double valor = 0;
    Tipo tipo = Tipo::Valor;
};

// One journal row a statement's conditions cannot classify.
struct LinhaDiario {
    qint64 id = 0;
    QDate data;
    QString conta;
    QString codigo;
    QString funcao;
    QString subfuncao;
    QString fonte;
    double valor = 0; // debit minus credit, in reais
};

struct Verificacao {
    QString grupo;
    QString regra; // plain Portuguese, as printed
    QList<Figura> figuras;
    Situacao situacao = Situacao::Ok;
    QList<LinhaDiario> linhas; // journal checks only: the first rows found
};

struct Resultado {
    QList<Verificacao> verificacoes;

    int atencoes() const
    {
        int n = 0;
        for (const Verificacao &v : verificacoes)
            n += v.situacao == Situacao::Atencao ? 1 : 0;
        return n;
    }
    bool tudoOk() const { return atencoes() == 0; }
};

// The group names, in the order they print.
inline const QString grupoConcordancia = QStringLiteral("CONCORDÂNCIA ENTRE QUADROS");
inline const QString grupoTotais = QStringLiteral("TOTAIS DAS SEÇÕES");
inline const QString grupoPercentuais = QStringLiteral("PERCENTUAIS");
inline const QString grupoMinimos = QStringLiteral("APLICAÇÕES MÍNIMAS LEGAIS");
inline const QString grupoLancamentos = QStringLiteral("LANÇAMENTOS QUE OS QUADROS NÃO CLASSIFICAM");

// How many rows of each journal check are listed.
constexpr int kLinhasListadas = 20;

} // namespace Conferencia
