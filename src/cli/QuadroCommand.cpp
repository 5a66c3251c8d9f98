#include "CliCommands.h"
#include "ClientDataSet.h"
#include "CsvWriter.h"
#include "DefinicaoQuadro.h"
#include "ExportaPlanilha.h"
#include "GravacaoLote.h"
#include "ModuloPrincipal.h"
#include "OpcoesPeriodo.h"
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
    OpcoesPeriodo periodo;
    QString csv;
    QString pdf;
    QString xlsx;
};

// Fills the request or says what is wrong with the arguments.
QString interpreta(const QStringList &args, Pedido &pedido)
{
    QCommandLineParser parser;
    const QCommandLineOption csv(u"csv"_s, {}, u"PASTA"_s);
    const QCommandLineOption pdf(u"pdf"_s, {}, u"ARQUIVO"_s);
    const QCommandLineOption xlsx(u"xlsx"_s, {}, u"ARQUIVO"_s);
    OpcoesPeriodo &periodo = pedido.periodo;
    parser.addPositionalArgument(u"N"_s, {});
    if (const QString erro = periodo.analisa(parser, u"quadro"_s, { csv, pdf, xlsx }, args); !erro.isEmpty())
        return erro;

    const QStringList posicionais = parser.positionalArguments();
    if (posicionais.size() != 1)
        return u"Informe um quadro: %1."_s.arg(DefinicaoQuadro::numeros().join(u", "_s));
    pedido.quadro = DefinicaoQuadro::find(posicionais.first());
    if (!pedido.quadro)
        return u"Quadro desconhecido: %1 (disponíveis: %2)."_s.arg(
            posicionais.first(), DefinicaoQuadro::numeros().join(u", "_s));
    if (const QString erro = periodo.interpreta(parser); !erro.isEmpty())
        return erro;
    pedido.csv = parser.value(csv);
    pedido.pdf = parser.value(pdf);
    pedido.xlsx = parser.value(xlsx);
    return {};
}

// The files asked for replace the older ones all together or not at all: a failure at the
// last one keeps every older file. The error, or empty.
QString gravaArquivos(const Pedido &pedido, TdmBase &quadro)
{
    GravacaoLote gravacao;
    auto escreve = [&gravacao](const QString &destino, const auto &escritor) {
        const QString temporario = gravacao.temporario(destino);
        if (temporario.isEmpty())
            return gravacao.mensagem(gravacao.erro());
        QString erro;
        return escritor(temporario, &erro) ? QString() : gravacao.mensagem(erro);
    };
    if (!pedido.csv.isEmpty()) {
        for (ClientDataSet *dataSet : quadro.resultDataSets()) {
            const QString erro = escreve(QDir(pedido.csv).filePath(dataSet->name() + u".csv"_s),
                [dataSet](const QString &arquivo, QString *motivo) {
                    return CsvWriter::write(*dataSet, arquivo, motivo);
                });
            if (!erro.isEmpty())
                return erro;
        }
    }
    if (!pedido.pdf.isEmpty()) {
        const QString erro = escreve(pedido.pdf, [&quadro](const QString &arquivo, QString *motivo) {
            return QuadroReports::writePdf(quadro, arquivo, motivo);
        });
        if (!erro.isEmpty())
            return erro;
    }
    if (!pedido.xlsx.isEmpty()) {
        const QString erro = escreve(pedido.xlsx, [&quadro](const QString &arquivo, QString *motivo) {
            return exportaPlanilha({ &quadro }, arquivo, motivo);
        });
        if (!erro.isEmpty())
            return erro;
    }
    return gravacao.conclui() ? QString() : gravacao.erro();
}

} // namespace

int runQuadro(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Pedido pedido;
    const QString erroUso = interpreta(args, pedido);
    return ModuloPrincipal::executa(erroUso, pedido.periodo.local, err, [&](Tdm &modulo) {
        auto quadro = std::make_unique<TdmBase>(*pedido.quadro, modulo);
        if (!quadro->imprime(pedido.periodo.pedido(modulo))) {
            QString mensagem = quadro->MsgErro;
            mensagem.replace(QChar(13), u'\n');
            return CliStatus::termina(err, mensagem, CliStatus::Refused);
        }

        if (const QString erro = gravaArquivos(pedido, *quadro); !erro.isEmpty())
            return CliStatus::termina(err, erro, CliStatus::Error);
        if (pedido.csv.isEmpty() && pedido.pdf.isEmpty() && pedido.xlsx.isEmpty()) {
            out << quadro->periodo() << u"   "_s << quadro->unidade() << '\n';
            for (ClientDataSet *dataSet : quadro->resultDataSets()) {
                out << '\n' << dataSet->name() << '\n';
                TableWriter::write(*dataSet, out);
            }
        }
        out.flush();
        return CliStatus::Ok;
    });
}
