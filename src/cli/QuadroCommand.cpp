#include "CliCommands.h"
#include "ClientDataSet.h"
#include "ConnectionSettings.h"
#include "CsvWriter.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "ExportaPlanilha.h"
#include "ModuloPrincipal.h"
#include "QuadroReports.h"
#include "TableWriter.h"
#include "Tdm.h"
#include "TdmBase.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

struct Pedido {
    const DefinicaoQuadro *quadro = nullptr;
    QString inicioTexto;
    QString fimTexto;
    QDate inicio;
    QDate fim;
    int unidade = 1;
    QString banco;
    QString csv;
    QString pdf;
    QString xlsx;
    TdmBase::Estrategia estrategia = TdmBase::Estrategia::Sql;
};

QDate leData(const QString &texto)
{
    return QDate::fromString(texto, u"dd/MM/yyyy"_s);
}

// Fills the request or says what is wrong with the arguments.
QString interpreta(const QStringList &args, Pedido &pedido)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption inicio(u"inicio"_s, {}, u"DD/MM/AAAA"_s);
    const QCommandLineOption fim(u"fim"_s, {}, u"DD/MM/AAAA"_s);
    const QCommandLineOption unidade(u"unidade"_s, {}, u"1|1000"_s, u"1"_s);
    const QCommandLineOption banco(u"banco"_s, {}, u"LOCAL"_s);
    const QCommandLineOption csv(u"csv"_s, {}, u"PASTA"_s);
    const QCommandLineOption pdf(u"pdf"_s, {}, u"ARQUIVO"_s);
    const QCommandLineOption xlsx(u"xlsx"_s, {}, u"ARQUIVO"_s);
    const QCommandLineOption estrategia(u"estrategia"_s, {}, u"sql|memoria"_s);
    parser.addOptions({ inicio, fim, unidade, banco, csv, pdf, xlsx, estrategia });
    parser.addPositionalArgument(u"N"_s, {});
    if (!parser.parse(QStringList { u"ensino-cli quadro"_s } + args))
        return parser.errorText();

    const QStringList posicionais = parser.positionalArguments();
    if (posicionais.size() != 1)
        return u"Informe um quadro: %1."_s.arg(DefinicaoQuadro::numeros().join(u", "_s));
    pedido.quadro = DefinicaoQuadro::find(posicionais.first());
    if (!pedido.quadro)
        return u"Quadro desconhecido: %1 (disponíveis: %2)."_s.arg(
            posicionais.first(), DefinicaoQuadro::numeros().join(u", "_s));
    if (!parser.isSet(inicio) || !parser.isSet(fim))
        return u"Informe a data inicial (--inicio) e a data final (--fim)."_s;
    pedido.inicioTexto = parser.value(inicio);
    pedido.fimTexto = parser.value(fim);
    pedido.inicio = leData(pedido.inicioTexto);
    pedido.fim = leData(pedido.fimTexto);
    if (!pedido.inicio.isValid())
        return u"Data inicial inválida: %1 (use DD/MM/AAAA)."_s.arg(pedido.inicioTexto);
    if (!pedido.fim.isValid())
        return u"Data final inválida: %1 (use DD/MM/AAAA)."_s.arg(pedido.fimTexto);
    const QString unidadeTexto = parser.value(unidade);
    if (unidadeTexto != u"1"_s && unidadeTexto != u"1000"_s)
        return u"Unidade inválida: %1 (use 1 ou 1000)."_s.arg(unidadeTexto);
    pedido.unidade = unidadeTexto.toInt();
    if (parser.isSet(banco) && parser.value(banco).trimmed().isEmpty())
        return u"Informe o local da base em --banco (não pode ser vazio)."_s;
    pedido.banco = parser.value(banco);
    // Without the option, the program's own setting.
    const QString estrategiaTexto = parser.value(estrategia);
    if (parser.isSet(estrategia) && estrategiaTexto != u"sql"_s && estrategiaTexto != u"memoria"_s)
        return u"Estratégia inválida: %1 (use sql ou memoria)."_s.arg(estrategiaTexto);
    pedido.estrategia = !parser.isSet(estrategia) ? TdmBase::estrategiaConfigurada()
        : estrategiaTexto == u"memoria"_s         ? TdmBase::Estrategia::Memoria
                                                  : TdmBase::Estrategia::Sql;
    pedido.csv = parser.value(csv);
    pedido.pdf = parser.value(pdf);
    pedido.xlsx = parser.value(xlsx);
    return {};
}

} // namespace

int runQuadro(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Pedido pedido;
    const QString erroUso = interpreta(args, pedido);
    if (!erroUso.isEmpty()) {
        err << erroUso << '\n';
        err.flush();
        return CliStatus::Usage;
    }

    try {
        ModuloPrincipal modulo;
        if (!pedido.banco.isEmpty()) {
            (*modulo).connectTo(ConexaoParametros(pedido.banco));
        } else if (!(*modulo).DataModuleCreate()) {
            err << u"Base de Dados do sistema não encontrada !!!"_s << '\n'
                << u"Local procurado: "_s << Tdm::LocalProcurado() << '\n';
            err.flush();
            return CliStatus::Error;
        }

        auto quadro = std::make_unique<TdmBase>(*pedido.quadro, *modulo);
        quadro->Ano = TdmBase::anoDoCliente(*modulo);
        quadro->grUnidIndex = pedido.unidade == 1000 ? 1 : 0;
        quadro->estrategia = pedido.estrategia;
        if (!quadro->imprime(pedido.inicioTexto, pedido.fimTexto, pedido.inicio, pedido.fim)) {
            QString mensagem = quadro->MsgErro;
            mensagem.replace(QChar(13), u'\n');
            err << mensagem << '\n';
            err.flush();
            return CliStatus::Refused;
        }

        if (!pedido.csv.isEmpty()) {
            if (!QDir().mkpath(pedido.csv)) {
                err << u"Não foi possível criar a pasta %1."_s.arg(pedido.csv) << '\n';
                err.flush();
                return CliStatus::Error;
            }
            for (ClientDataSet *dataSet : quadro->resultDataSets()) {
                QString erro;
                if (!CsvWriter::write(
                        *dataSet, QDir(pedido.csv).filePath(dataSet->name() + u".csv"_s), &erro)) {
                    err << erro << '\n';
                    err.flush();
                    return CliStatus::Error;
                }
            }
        }
        if (!pedido.pdf.isEmpty()) {
            QString erro;
            if (!QuadroReports::writePdf(*quadro, pedido.pdf, &erro)) {
                err << erro << '\n';
                err.flush();
                return CliStatus::Error;
            }
        }
        if (!pedido.xlsx.isEmpty()) {
            QString erro;
            if (!exportaPlanilha({ quadro.get() }, pedido.xlsx, &erro)) {
                err << erro << '\n';
                err.flush();
                return CliStatus::Error;
            }
        }
        if (pedido.csv.isEmpty() && pedido.pdf.isEmpty() && pedido.xlsx.isEmpty()) {
            out << quadro->periodo() << u"   "_s << quadro->unidade() << '\n';
            for (ClientDataSet *dataSet : quadro->resultDataSets()) {
                out << '\n' << dataSet->name() << '\n';
                TableWriter::write(*dataSet, out);
            }
        }
        out.flush();
        return CliStatus::Ok;
    } catch (const EnsinoError &e) {
        err << e.message() << '\n';
        err.flush();
        return CliStatus::Error;
    }
}
