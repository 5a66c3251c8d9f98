/*
 * Runs the "quadro" command: the arguments become a request holding one table definition and its
 * period options, and the usage error, the local database and a callback then go to
 * ModuloPrincipal::executa. The callback builds a TdmBase from the definition and prints it for
 * the requested period. It writes the asked CSV, PDF and XLSX destinations through one
 * GravacaoLote batch, or, when none was asked, writes the period, the unit and each result dataset
 * as text tables to standard output. A refused print returns through CliStatus::recusa with the
 * table's message, and a failed write ends with CliStatus::Error.
 */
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

// quadro is passed by address to OpcoesPeriodo::analisa, and runQuadro dereferences it inside the
// callback.
struct Pedido {
    const DefinicaoQuadro *quadro = nullptr;
    OpcoesPeriodo periodo; // --csv is a folder, --pdf and --xlsx files
};

// Fills the request or says what is wrong with the arguments.
QString interpreta(const QStringList &args, Pedido &pedido)
{
    QCommandLineParser parser;
    OpcoesPeriodo &periodo = pedido.periodo;
    // Both steps share one parser. analisa is told that only csv, pdf and xlsx are destinations
    // here, and its error ends the parsing before interpreta reads the period.
    if (const QString erro = periodo.analisa(
            parser, u"quadro"_s, { periodo.csv, periodo.pdf, periodo.xlsx }, args, &pedido.quadro);
        !erro.isEmpty())
        return erro;
    return periodo.interpreta(parser);
}

// The files asked for replace the older ones all together or not at all: a failure at the
// last one keeps every older file. The error, or empty.
QString gravaArquivos(const OpcoesPeriodo::Destinos &destinos, TdmBase &quadro)
{
    GravacaoLote gravacao;
    // Each writer fills a temporary path that the batch hands out for its destination. An empty
    // path means the batch could not make one, and both that failure and a writer's own reason
    // come back as the batch's message.
    auto escreve = [&gravacao](const QString &destino, const auto &escritor) {
        const QString temporario = gravacao.temporario(destino);
        if (temporario.isEmpty())
            return gravacao.mensagem(gravacao.erro());
        QString erro;
        return escritor(temporario, &erro) ? QString() : gravacao.mensagem(erro);
    };
    // One CSV per result dataset, named after the dataset, inside the --csv folder. The first
    // failure returns before conclui, so the older files all stay.
    if (!destinos.csv.isEmpty()) {
        for (ClientDataSet *dataSet : quadro.resultDataSets()) {
            const QString erro = escreve(QDir(destinos.csv).filePath(dataSet->name() + u".csv"_s),
                [dataSet](const QString &arquivo, QString *motivo) {
                    return CsvWriter::write(*dataSet, arquivo, motivo);
                });
            if (!erro.isEmpty())
                return erro;
        }
    }
    if (!destinos.pdf.isEmpty()) {
        const QString erro = escreve(destinos.pdf, [&quadro](const QString &arquivo, QString *motivo) {
            return QuadroReports::writePdf(quadro, arquivo, motivo);
        });
        if (!erro.isEmpty())
            return erro;
    }
    if (!destinos.xlsx.isEmpty()) {
        const QString erro = escreve(destinos.xlsx, [&quadro](const QString &arquivo, QString *motivo) {
            return exportaPlanilha({ &quadro }, arquivo, motivo);
        });
        if (!erro.isEmpty())
            return erro;
    }
    // Only here do the temporary files take the place of the destinations. Any earlier return
    // leaves every destination untouched.
    return gravacao.conclui() ? QString() : gravacao.erro();
}

} // namespace

int runQuadro(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Pedido pedido;
    const QString erroUso = interpreta(args, pedido);
    return ModuloPrincipal::executa(erroUso, pedido.periodo.local, err, [&](Tdm &modulo) {
        // The unique_ptr owns the table for the whole callback, including the later calls to
        // resultDataSets and TableWriter.
        auto quadro = std::make_unique<TdmBase>(*pedido.quadro, modulo);
        if (!quadro->imprime(pedido.periodo.pedido(modulo)))
            return CliStatus::recusa(err, quadro->MsgErro);

        // Files are written before anything goes to standard output, and a write error ends the
        // command without printing the table.
        if (const QString erro = gravaArquivos(pedido.periodo.destinos, *quadro); !erro.isEmpty())
            return CliStatus::termina(err, erro, CliStatus::Error);
        // Text output is only for a request without --csv, --pdf or --xlsx.
        if (pedido.periodo.destinos.nenhum()) {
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
