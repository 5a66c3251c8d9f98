/*
 * Reads the options that the computing commands share, in two steps. analisa() registers them
 * together with a command's own options, parses, and checks the positional statement number.
 * interpreta() then checks the dates, unit, database, strategy and output destinations and stores
 * them in m_pedido, local and destinos. pedido() adds the year once a database is open.
 */
#include "OpcoesPeriodo.h"

#include "DefinicaoQuadro.h"
#include "TdmBase.h"

#include <utility>

using namespace Qt::StringLiterals;

void OpcoesPeriodo::adiciona(QCommandLineParser &parser) const
{
    parser.addOptions({ inicio, fim, unidade, banco, estrategia });
}

QString OpcoesPeriodo::analisa(QCommandLineParser &parser, const QString &comando,
    const QList<QCommandLineOption> &opcoes, const QStringList &args, const DefinicaoQuadro **quadro) const
{
    // Lets -inicio be read as --inicio rather than as a group of one-letter options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    adiciona(parser);
    parser.addOptions(opcoes);
    if (quadro)
        parser.addPositionalArgument(u"N"_s, {});
    // QCommandLineParser takes the first item as the program name, so one is put before the
    // arguments.
    if (!parser.parse(QStringList { u"ensino-cli "_s + comando } + args))
        return parser.errorText();
    const QStringList posicionais = parser.positionalArguments();
    // A command that takes no statement refuses any positional argument.
    if (!quadro)
        return posicionais.isEmpty() ? QString() : u"Argumento inesperado: %1."_s.arg(posicionais.first());
    if (posicionais.size() != 1)
        return u"Informe um quadro: %1."_s.arg(DefinicaoQuadro::numeros().join(u", "_s));
    *quadro = DefinicaoQuadro::find(posicionais.first());
    if (!*quadro)
        return u"Quadro desconhecido: %1 (disponíveis: %2)."_s.arg(
            posicionais.first(), DefinicaoQuadro::numeros().join(u", "_s));
    return {};
}

QString OpcoesPeriodo::interpreta(const QCommandLineParser &parser)
{
    if (!parser.isSet(inicio) || !parser.isSet(fim))
        return u"Informe a data inicial (--inicio) e a data final (--fim)."_s;
    const QString inicioTexto = parser.value(inicio);
    const QString fimTexto = parser.value(fim);
    // Exactly the form the reports show a date in, so that the header repeats what was typed.
    m_pedido.inicio = QDate::fromString(inicioTexto, u"dd/MM/yyyy"_s);
    m_pedido.fim = QDate::fromString(fimTexto, u"dd/MM/yyyy"_s);
    if (!m_pedido.inicio.isValid())
        return u"Data inicial inválida: %1 (use DD/MM/AAAA)."_s.arg(inicioTexto);
    if (!m_pedido.fim.isValid())
        return u"Data final inválida: %1 (use DD/MM/AAAA)."_s.arg(fimTexto);
    const QString unidadeTexto = parser.value(unidade);
    // --unidade defaults to 1, so it always has a value; only 1 and 1000 are accepted.
    if (unidadeTexto != u"1"_s && unidadeTexto != u"1000"_s)
        return u"Unidade inválida: %1 (use 1 ou 1000)."_s.arg(unidadeTexto);
    m_pedido.unidade = unidadeTexto == u"1000"_s ? Unidade::Milhar : Unidade::Real;
    // A --banco given blank is refused. When it is left out, local stays empty and the configured
    // database is used.
    if (parser.isSet(banco) && parser.value(banco).trimmed().isEmpty())
        return u"Informe o local da base em --banco (não pode ser vazio)."_s;
    local = parser.value(banco);
    const QString estrategiaTexto = parser.value(estrategia);
    if (parser.isSet(estrategia) && estrategiaTexto != u"sql"_s && estrategiaTexto != u"memoria"_s)
        return u"Estratégia inválida: %1 (use sql ou memoria)."_s.arg(estrategiaTexto);
    m_pedido.estrategia = !parser.isSet(estrategia) ? TdmBase::estrategiaConfigurada()
        : estrategiaTexto == u"memoria"_s           ? EstrategiaCalculo::Memoria
                                                    : EstrategiaCalculo::Sql;
    // Only the files the command offers can have been given (any other is an unknown option).
    const QStringList dadas = parser.optionNames();
    // Checking the names given, instead of asking the parser about each option, avoids querying
    // options the command never registered.
    for (const auto &[opcao, destino] : { std::pair { &csv, &destinos.csv },
             std::pair { &pdf, &destinos.pdf }, std::pair { &xlsx, &destinos.xlsx } })
        if (dadas.contains(opcao->names().constFirst()))
            *destino = parser.value(*opcao);
    return {};
}

PedidoCalculo OpcoesPeriodo::pedido(Tdm &modulo) const
{
    // A copy, so the parsed request itself stays without a year.
    PedidoCalculo pedido = m_pedido;
    pedido.ano = TdmBase::anoDoCliente(modulo);
    return pedido;
}
