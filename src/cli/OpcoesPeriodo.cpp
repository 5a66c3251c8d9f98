#include "OpcoesPeriodo.h"

#include "TdmBase.h"

using namespace Qt::StringLiterals;

void OpcoesPeriodo::adiciona(QCommandLineParser &parser) const
{
    parser.addOptions({ inicio, fim, unidade, banco, estrategia });
}

QString OpcoesPeriodo::interpreta(const QCommandLineParser &parser)
{
    if (!parser.isSet(inicio) || !parser.isSet(fim))
        return u"Informe a data inicial (--inicio) e a data final (--fim)."_s;
    inicioTexto = parser.value(inicio);
    fimTexto = parser.value(fim);
    dataInicio = QDate::fromString(inicioTexto, u"dd/MM/yyyy"_s);
    dataFim = QDate::fromString(fimTexto, u"dd/MM/yyyy"_s);
    if (!dataInicio.isValid())
        return u"Data inicial inválida: %1 (use DD/MM/AAAA)."_s.arg(inicioTexto);
    if (!dataFim.isValid())
        return u"Data final inválida: %1 (use DD/MM/AAAA)."_s.arg(fimTexto);
    const QString unidadeTexto = parser.value(unidade);
    if (unidadeTexto != u"1"_s && unidadeTexto != u"1000"_s)
        return u"Unidade inválida: %1 (use 1 ou 1000)."_s.arg(unidadeTexto);
    divisor = unidadeTexto.toInt();
    if (parser.isSet(banco) && parser.value(banco).trimmed().isEmpty())
        return u"Informe o local da base em --banco (não pode ser vazio)."_s;
    local = parser.value(banco);
    const QString estrategiaTexto = parser.value(estrategia);
    if (parser.isSet(estrategia) && estrategiaTexto != u"sql"_s && estrategiaTexto != u"memoria"_s)
        return u"Estratégia inválida: %1 (use sql ou memoria)."_s.arg(estrategiaTexto);
    estrategiaCalculo = !parser.isSet(estrategia) ? TdmBase::estrategiaConfigurada()
        : estrategiaTexto == u"memoria"_s         ? EstrategiaCalculo::Memoria
                                                  : EstrategiaCalculo::Sql;
    return {};
}
