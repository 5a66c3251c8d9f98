#pragma once

#include <QDate>
#include <QString>

// Where a computation's queries are answered: the database, query by query (the reference),
// or memory, over one read of the journal.
enum class EstrategiaCalculo { Sql, Memoria };

// The unit the amounts are printed in; its value is what they are divided by.
enum class Unidade { Real = 1, Milhar = 1000 };

// The date of the period a refusal is about: each window puts the cursor on its own control.
enum class CampoPeriodo { Inicio, Fim };

// What one computation is asked for. The window, the batch and the command line each build it
// once; the computation reads it as given, so that every asker gets the same figures for the
// same request.
struct PedidoCalculo {
    QDate inicio;
    QDate fim;
    Unidade unidade = Unidade::Real;
    EstrategiaCalculo estrategia = EstrategiaCalculo::Sql;
    QString ano; // exercise year, four digits; without one every period is refused

    int divisor() const { return static_cast<int>(unidade); }

    friend bool operator==(const PedidoCalculo &, const PedidoCalculo &) = default;
};

// 'dd.mm.yyyy' with the quotes: the one form in which a date enters a statement's SQL.
QString literalSqlData(const QDate &data);
// dd/mm/yyyy: a date as the reports and the messages show it.
QString textoData(const QDate &data);
// "Período: 01/01/2019  até  31/03/2019": the period in a report's header.
QString textoPeriodo(const PedidoCalculo &pedido);
// "R$ 1" or "R$ 1000": the unit in a report's header.
QString textoUnidade(Unidade unidade);
