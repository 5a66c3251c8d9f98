/*
 * Runs the lote command, which computes several statements for one period in one run, plus the
 * period check when "C" is listed. interpreta() turns --quadros and the shared period options into
 * a LoteQuadros::Pedido. runLote() completes that request with what only the open database knows:
 * the computation request with its year, and the signatures. It then runs LoteQuadros and either
 * prints every computed table or lists the files written into the --pdf, --csv and --xlsx folders.
 */
#include "CliCommands.h"
#include "ClientDataSet.h"
#include "DefinicaoQuadro.h"
#include "LoteQuadros.h"
#include "ModuloPrincipal.h"
#include "OpcoesPeriodo.h"
#include "TableWriter.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "conferencia/Conferencia.h"

#include <QCommandLineParser>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct PedidoLote {
    LoteQuadros::Pedido lote; // all but its computation request, made once the database is open
    OpcoesPeriodo periodo;
    bool silencioso = false;
};

QString interpreta(const QStringList &args, PedidoLote &pedido)
{
    QCommandLineParser parser;
    const QCommandLineOption quadros(u"quadros"_s, {}, u"1,2,5.1,..."_s);
    const QCommandLineOption silencioso(u"silencioso"_s);
    OpcoesPeriodo &periodo = pedido.periodo; // --pdf, --csv and --xlsx are folders
    if (const QString erro = periodo.analisa(
            parser, u"lote"_s, { quadros, periodo.pdf, periodo.csv, periodo.xlsx, silencioso }, args);
        !erro.isEmpty())
        return erro;

    LoteQuadros::Pedido &lote = pedido.lote;
    // Without --quadros every statement is computed, but not the period check, which needs an
    // explicit C. Empty items, as in "1,,2", are skipped.
    const QStringList numeros = parser.isSet(quadros) ? parser.value(quadros).split(u',', Qt::SkipEmptyParts)
                                                      : DefinicaoQuadro::numeros();
    const QString disponiveis = (DefinicaoQuadro::numeros() << Conferencia::kNumero).join(u", "_s);
    for (const QString &numero : numeros) {
        // "C", as the statement list shows it, is the period check.
        if (numero.trimmed().compare(Conferencia::kNumero, Qt::CaseInsensitive) == 0) {
            lote.conferencia = true;
            continue;
        }
        const DefinicaoQuadro *definicao = DefinicaoQuadro::find(numero.trimmed());
        if (definicao == nullptr)
            return u"Quadro desconhecido: %1 (disponíveis: %2)."_s.arg(numero.trimmed(), disponiveis);
        // A statement listed twice is computed once, in the place it was first listed.
        if (!lote.quadros.contains(definicao))
            lote.quadros << definicao;
    }
    // Also reached when --quadros holds only commas.
    if (lote.quadros.isEmpty() && !lote.conferencia)
        return u"Informe os quadros em --quadros: %1."_s.arg(disponiveis);
    if (const QString erro = periodo.interpreta(parser); !erro.isEmpty())
        return erro;
    // A folder option given blank would otherwise read as not asked for, since an empty
    // destination means none.
    for (const auto *opcao : { &periodo.pdf, &periodo.csv, &periodo.xlsx })
        if (parser.isSet(*opcao) && parser.value(*opcao).trimmed().isEmpty())
            return u"Informe a pasta em --%1 (não pode ser vazia)."_s.arg(opcao->names().first());
    lote.pastaPdf = periodo.destinos.pdf;
    lote.pastaCsv = periodo.destinos.csv;
    lote.pastaPlanilha = periodo.destinos.xlsx;
    pedido.silencioso = parser.isSet(silencioso);
    return {};
}

} // namespace

int runLote(const QStringList &args, QTextStream &out, QTextStream &err)
{
    PedidoLote pedido;
    const QString erroUso = interpreta(args, pedido);
    return ModuloPrincipal::executa(erroUso, pedido.periodo.local, err, [&](Tdm &modulo) {
        // The request needs the database's exercise year, so it is built only now that the module
        // is open.
        pedido.lote.calculo = pedido.periodo.pedido(modulo);

        // Signed as configured for the client's company; the command line asks nothing.
        pedido.lote.assinaturas = modulo.AssinaturasDoLote(modulo.EmpresaDoCliente());
        LoteQuadros lote(modulo, pedido.lote);
        // Progress is for a person watching: never mixed into a file or a pipe.
        const bool mostraProgresso = !pedido.silencioso && isatty(STDERR_FILENO) == 1;
        if (mostraProgresso)
            lote.aoProgredir = [&err](const ProgressoLote &progresso) {
                // \r returns to the start of the line, and the escape sequence erases the rest of
                // a longer earlier text, so each update overwrites the last.
                err << '\r' << progresso.texto() << u"\x1b[K"_s;
                err.flush();
            };
        const LoteQuadros::Resultado resultado = lote.executa();
        if (mostraProgresso) {
            // Clears the progress line before any message or table is written.
            err << u"\r\x1b[K"_s;
            err.flush();
        }
        switch (resultado) {
        // A refused request and a failure end with different statuses; a cancelled run counts as a
        // failure.
        case LoteQuadros::Resultado::Recusado:
            return CliStatus::termina(err, lote.mensagem(), CliStatus::Refused);
        case LoteQuadros::Resultado::Falhou:
        case LoteQuadros::Resultado::Cancelado:
            return CliStatus::termina(err, lote.mensagem(), CliStatus::Error);
        case LoteQuadros::Resultado::Feito:
            break;
        }
        const LoteQuadros::Pedido &feito = pedido.lote;
        // With no folder asked for, every statement's tables go to standard output, each headed by
        // its name, period and unit.
        if (feito.pastaPdf.isEmpty() && feito.pastaCsv.isEmpty() && feito.pastaPlanilha.isEmpty()) {
            for (TdmBase *quadro : lote.modulos()) {
                out << LoteQuadros::nomeParaUsuario(quadro->definicao().numero) << u"   "_s
                    << quadro->periodo() << u"   "_s << quadro->unidade() << '\n';
                for (ClientDataSet *dataSet : quadro->resultDataSets()) {
                    out << '\n' << dataSet->name() << '\n';
                    TableWriter::write(*dataSet, out);
                }
                out << '\n';
            }
        } else {
            // Otherwise only the paths of the files written are listed.
            for (const QString &arquivo : lote.arquivos())
                out << arquivo << '\n';
        }
        out.flush();
        return CliStatus::Ok;
    });
}
