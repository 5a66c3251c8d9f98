/*
 * Builds the context from the request, with the end date as an SQL literal and the unit divisor.
 */
#include "ContextoCalculo.h"

ContextoCalculo::ContextoCalculo(FonteConsultas &fonte, const PedidoCalculo &pedidoFeito)
    : pedido(pedidoFeito)
    , Ano(pedidoFeito.ano)
    , DataFim(literalSqlData(pedidoFeito.fim))
    , Divisor(pedidoFeito.divisor())
    , m_fonte(fonte)
{
}
