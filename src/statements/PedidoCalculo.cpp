/*
 * Formats a request's dates and unit as text: a quoted dd.MM.yyyy literal for SQL, dd/MM/yyyy for
 * display, and the header lines built from them.
 */
#include "PedidoCalculo.h"

using namespace Qt::StringLiterals;

QString literalSqlData(const QDate &data)
{
    return u"'"_s + data.toString(u"dd.MM.yyyy"_s) + u"'"_s;
}

QString textoData(const QDate &data)
{
    return data.toString(u"dd/MM/yyyy"_s);
}

QString textoPeriodo(const PedidoCalculo &pedido)
{
    return u"Período: "_s + textoData(pedido.inicio) + u"  até  "_s + textoData(pedido.fim);
}

QString textoUnidade(Unidade unidade)
{
    return unidade == Unidade::Milhar ? u"R$ 1000"_s : u"R$ 1"_s;
}
