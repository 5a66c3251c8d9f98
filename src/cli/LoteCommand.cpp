#include "CliCommands.h"
#include "ClientDataSet.h"
#include "ConnectionSettings.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "LoteQuadros.h"
#include "ModuloPrincipal.h"
#include "TableWriter.h"
#include "TdmBase.h"

#include <QCommandLineParser>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct PedidoLote {
    LoteQuadros::Pedido lote;
    QString banco;
    bool silencioso = false;
};

QString interpreta(const QStringList &args, PedidoLote &pedido)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption inicio(u"inicio"_s, {}, u"DD/MM/AAAA"_s);
    const QCommandLineOption fim(u"fim"_s, {}, u"DD/MM/AAAA"_s);
    const QCommandLineOption quadros(u"quadros"_s, {}, u"1,2,5.1,..."_s);
    const QCommandLineOption unidade(u"unidade"_s, {}, u"1|1000"_s, u"1"_s);
    const QCommandLineOption banco(u"banco"_s, {}, u"LOCAL"_s);
    const QCommandLineOption pdf(u"pdf"_s, {}, u"PASTA"_s);
    const QCommandLineOption csv(u"csv"_s, {}, u"PASTA"_s);
    const QCommandLineOption xlsx(u"xlsx"_s, {}, u"PASTA"_s);
    const QCommandLineOption estrategia(u"estrategia"_s, {}, u"sql|memoria"_s);
    const QCommandLineOption silencioso(u"silencioso"_s);
    parser.addOptions({ inicio, fim, quadros, unidade, banco, pdf, csv, xlsx, estrategia, silencioso });
    if (!parser.parse(QStringList { u"ensino-cli lote"_s } + args))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return u"Argumento inesperado: %1."_s.arg(parser.positionalArguments().first());

    LoteQuadros::Pedido &lote = pedido.lote;
    const QStringList numeros = parser.isSet(quadros) ? parser.value(quadros).split(u',', Qt::SkipEmptyParts)
                                                      : DefinicaoQuadro::numeros();
    for (const QString &numero : numeros) {
        const DefinicaoQuadro *definicao = DefinicaoQuadro::find(numero.trimmed());
        if (definicao == nullptr)
            return u"Quadro desconhecido: %1 (disponíveis: %2)."_s.arg(
                numero.trimmed(), DefinicaoQuadro::numeros().join(u", "_s));
        if (!lote.quadros.contains(definicao))
            lote.quadros << definicao;
    }
    if (lote.quadros.isEmpty())
        return u"Informe os quadros em --quadros: %1."_s.arg(DefinicaoQuadro::numeros().join(u", "_s));
    if (!parser.isSet(inicio) || !parser.isSet(fim))
        return u"Informe a data inicial (--inicio) e a data final (--fim)."_s;
    lote.inicioTexto = parser.value(inicio);
    lote.fimTexto = parser.value(fim);
    lote.inicio = QDate::fromString(lote.inicioTexto, u"dd/MM/yyyy"_s);
    lote.fim = QDate::fromString(lote.fimTexto, u"dd/MM/yyyy"_s);
    if (!lote.inicio.isValid())
        return u"Data inicial inválida: %1 (use DD/MM/AAAA)."_s.arg(lote.inicioTexto);
    if (!lote.fim.isValid())
        return u"Data final inválida: %1 (use DD/MM/AAAA)."_s.arg(lote.fimTexto);
    const QString unidadeTexto = parser.value(unidade);
    if (unidadeTexto != u"1"_s && unidadeTexto != u"1000"_s)
        return u"Unidade inválida: %1 (use 1 ou 1000)."_s.arg(unidadeTexto);
    lote.unidade = unidadeTexto.toInt();
    if (parser.isSet(banco) && parser.value(banco).trimmed().isEmpty())
        return u"Informe o local da base em --banco (não pode ser vazio)."_s;
    pedido.banco = parser.value(banco);
    const QString estrategiaTexto = parser.value(estrategia);
    if (parser.isSet(estrategia) && estrategiaTexto != u"sql"_s && estrategiaTexto != u"memoria"_s)
        return u"Estratégia inválida: %1 (use sql ou memoria)."_s.arg(estrategiaTexto);
    // Without the option, the program's own setting.
    lote.estrategia = !parser.isSet(estrategia) ? TdmBase::estrategiaConfigurada()
        : estrategiaTexto == u"memoria"_s       ? EstrategiaCalculo::Memoria
                                                : EstrategiaCalculo::Sql;
    for (const auto *opcao : { &pdf, &csv, &xlsx })
        if (parser.isSet(*opcao) && parser.value(*opcao).trimmed().isEmpty())
            return u"Informe a pasta em --%1 (não pode ser vazia)."_s.arg(opcao->names().first());
    lote.pastaPdf = parser.value(pdf);
    lote.pastaCsv = parser.value(csv);
    lote.pastaPlanilha = parser.value(xlsx);
    pedido.silencioso = parser.isSet(silencioso);
    return {};
}

} // namespace

int runLote(const QStringList &args, QTextStream &out, QTextStream &err)
{
    PedidoLote pedido;
    const QString erroUso = interpreta(args, pedido);
    auto termina = [&err](const QString &mensagem, int status) {
        err << mensagem << '\n';
        err.flush();
        return status;
    };
    if (!erroUso.isEmpty())
        return termina(erroUso, CliStatus::Usage);

    try {
        ModuloPrincipal modulo;
        if (!pedido.banco.isEmpty())
            (*modulo).connectTo(ConexaoParametros(pedido.banco));
        else if (!(*modulo).DataModuleCreate())
            return termina(u"Base de Dados do sistema não encontrada !!!"_s, CliStatus::Error);

        LoteQuadros lote(*modulo, pedido.lote);
        // Progress is for a person watching: never mixed into a file or a pipe.
        const bool mostraProgresso = !pedido.silencioso && isatty(STDERR_FILENO) == 1;
        if (mostraProgresso)
            lote.aoProgredir = [&err](const ProgressoLote &progresso) {
                err << '\r' << progresso.texto() << u"\x1b[K"_s;
                err.flush();
            };
        const LoteQuadros::Resultado resultado = lote.executa();
        if (mostraProgresso) {
            err << u"\r\x1b[K"_s;
            err.flush();
        }
        switch (resultado) {
        case LoteQuadros::Resultado::Recusado:
            return termina(lote.mensagem(), CliStatus::Refused);
        case LoteQuadros::Resultado::Falhou:
        case LoteQuadros::Resultado::Cancelado:
            return termina(lote.mensagem(), CliStatus::Error);
        case LoteQuadros::Resultado::Feito:
            break;
        }
        const LoteQuadros::Pedido &feito = pedido.lote;
        if (feito.pastaPdf.isEmpty() && feito.pastaCsv.isEmpty() && feito.pastaPlanilha.isEmpty()) {
            for (TdmBase *quadro : lote.modulos()) {
                out << u"Quadro "_s << quadro->definicao().numero << u"   "_s << quadro->periodo() << u"   "_s
                    << quadro->unidade() << '\n';
                for (ClientDataSet *dataSet : quadro->resultDataSets()) {
                    out << '\n' << dataSet->name() << '\n';
                    TableWriter::write(*dataSet, out);
                }
                out << '\n';
            }
        } else {
            for (const QString &arquivo : lote.arquivos())
                out << arquivo << '\n';
        }
        out.flush();
        return CliStatus::Ok;
    } catch (const EnsinoError &e) {
        return termina(e.message(), CliStatus::Error);
    }
}
