#pragma once

#include "ContextoCalculo.h"
#include "FonteConsultasSql.h"
#include "Tdm.h"

// A request of the exercise 2019 from `inicio` up to `fim`, amounts divided by `divisor` (1 or
// 1000), query by query.
inline PedidoCalculo pedido2019(const QDate &fim, int divisor = 1, const QDate &inicio = QDate(2019, 1, 1))
{
    return { inicio, fim, divisor == 1000 ? Unidade::Milhar : Unidade::Real, EstrategiaCalculo::Sql,
        QStringLiteral("2019") };
}

// One computation on a main data module's connection, as a print makes it but without the
// read snapshot: each query runs in a transaction of its own.
class CalculoTeste {
public:
    CalculoTeste(Tdm &modulo, const PedidoCalculo &pedido)
        : m_fonte(modulo.Conexao)
        , ctx(m_fonte, pedido)
    {
    }

private:
    FonteConsultasSql m_fonte;

public:
    ContextoCalculo ctx;
};
