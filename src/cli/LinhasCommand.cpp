/*
 * Answers the linhas command: for one value of a statement, it lists the journal entries that make
 * it up. The value is addressed by line, column, optional part, data set and record. interpreta()
 * turns the arguments into an EnderecoValor plus the shared period options. runLinhas() opens the
 * database through ModuloPrincipal::executa and calls detalhaValor, then either writes CSV/XLSX
 * files through gravaArquivos() or prints each part as an aligned table through imprime(). The
 * exit status separates a usage error, a refused address, a value with no entries, a file failure
 * and a total that differs from the printed value.
 */
#include "CliCommands.h"
#include "DefinicaoQuadro.h"
#include "GravacaoLote.h"
#include "ModuloPrincipal.h"
#include "OpcoesPeriodo.h"
#include "PlanilhaLancamentos.h"
#include "QuadroReports.h"
#include "detalhe/Detalhamento.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace {

struct Pedido {
    EnderecoValor endereco;
    OpcoesPeriodo periodo; // --csv and --xlsx are files
};

// Fills `pedido` from the arguments and returns the first problem found, or empty. The statement
// number is the positional argument read by analisa(). analisa() returns an error whenever it
// cannot find the statement, so `quadro` is set once that check passes.
QString interpreta(const QStringList &args, Pedido &pedido)
{
    QCommandLineParser parser;
    const QCommandLineOption linha(u"linha"_s, {}, u"SEQ|ORDEM"_s);
    const QCommandLineOption parte(u"parte"_s, {}, u"QUADRO"_s);
    const QCommandLineOption conjunto(u"conjunto"_s, {}, u"CONJUNTO"_s);
    const QCommandLineOption registro(u"registro"_s, {}, u"K"_s, u"1"_s);
    const QCommandLineOption coluna(u"coluna"_s, {}, u"CAMPO"_s);
    OpcoesPeriodo &periodo = pedido.periodo;
    const DefinicaoQuadro *quadro = nullptr;
    if (const QString erro = periodo.analisa(parser, u"linhas"_s,
            { linha, parte, conjunto, registro, coluna, periodo.csv, periodo.xlsx }, args, &quadro);
        !erro.isEmpty())
        return erro;
    EnderecoValor &e = pedido.endereco;
    e.quadro = quadro->numero;
    bool ok = false;
    // The value is read before the check. An absent --linha gives an empty text, which also leaves
    // ok false.
    e.linha = parser.value(linha).toInt(&ok);
    if (!parser.isSet(linha) || !ok)
        return u"Informe a linha (--linha, o SEQ ou a ORDEM da linha no quadro)."_s;
    if (!parser.isSet(coluna))
        return u"Informe a coluna (--coluna, o nome do campo do valor, como EMPENHADO ou VALOR2)."_s;
    // Field names are compared in upper case, so --coluna empenhado names the same field as
    // EMPENHADO.
    e.campo = parser.value(coluna).trimmed().toUpper();
    // -1 stands for no --parte given.
    e.quadroParte = -1;
    if (parser.isSet(parte)) {
        e.quadroParte = parser.value(parte).toInt(&ok);
        if (!ok)
            return u"Parte inválida: %1 (o número do campo QUADRO da linha)."_s.arg(parser.value(parte));
    }
    // --registro counts from 1 on the command line and from 0 here. 1 gives 0 and 3 gives 2, while
    // 0 becomes -1 and is refused.
    e.ocorrencia = parser.value(registro).toInt(&ok) - 1;
    if (!ok || e.ocorrencia < 0)
        return u"Registro inválido: %1 (1 para o primeiro registro da linha)."_s.arg(parser.value(registro));
    e.dataSet = parser.value(conjunto).trimmed();
    // An empty --conjunto is accepted without a check; a named one must be among the statement's
    // data sets.
    if (!e.dataSet.isEmpty() && !quadro->dataSets.contains(e.dataSet))
        return u"O quadro %1 não tem o conjunto %2 (tem: %3)."_s.arg(
            quadro->numero, e.dataSet, quadro->dataSets.join(u", "_s));
    // Dates, unit, database, strategy and output files come last, from the options shared with the
    // other commands.
    return periodo.interpreta(parser);
}

QString reais(qint64 centavos)
{
    return PlanilhaLancamentos::textoCentavos(centavos);
}

QString texto(double valor)
{
    return PlanilhaLancamentos::textoValor(valor);
}

const QStringList &legendas()
{
    // Column titles in the same order as the cells textosDe() builds; the two lists must stay
    // aligned.
    static const QStringList lista { u"Parte"_s, u"Lançamento"_s, u"Data"_s, u"Conta"_s, u"Receita"_s,
        u"Nome da receita"_s, u"Função"_s, u"Subfunção"_s, u"Categoria"_s, u"Vínculo"_s, u"Fonte"_s,
        u"Débito"_s, u"Crédito"_s, u"Valor"_s };
    return lista;
}

QStringList textosDe(const ParcelaValor &p, const LancamentoDetalhe &l)
{
    return { p.origem, QString::number(l.id), l.data.toString(u"dd/MM/yyyy"_s), l.conta, l.receita,
        l.receitaNome, l.funcao, l.subfuncao, l.categoria, l.vinculo, l.fonte, reais(l.debito),
        reais(l.credito), reais(l.valor) };
}

QString cabecalho(const DetalheValor &d)
{
    // Three lines: the statement title; then the line number, the part when it is nonzero, the
    // line title and the column title; then the printed value with the divisor in parentheses.
    return u"%1\nLinha %2%3 — %4, coluna %5\nValor impresso: %6 (R$ %7)\n"_s.arg(d.tituloQuadro,
        QString::number(d.endereco.linha),
        d.endereco.quadroParte ? u" da parte %1"_s.arg(d.endereco.quadroParte) : QString(), d.tituloLinha,
        d.tituloColuna, texto(d.impresso), QString::number(d.divisor));
}

QString gravaArquivos(const OpcoesPeriodo::Destinos &destinos, const DetalheValor &d)
{
    // Each file is written to a temporary that gravacao hands out, and conclui() puts them all in
    // place at the end. Returning early with an error skips conclui().
    GravacaoLote gravacao;
    // escritor is one of the PlanilhaLancamentos writers. It is called with the detail, the
    // temporary path and a place for its error text.
    auto escreve = [&gravacao, &d](const QString &destino, auto escritor) {
        const QString temporario = gravacao.temporario(destino);
        if (temporario.isEmpty())
            return gravacao.mensagem(gravacao.erro());
        QString erro;
        return escritor(d, temporario, &erro) ? QString() : gravacao.mensagem(erro);
    };
    if (!destinos.csv.isEmpty()) {
        if (const QString erro = escreve(destinos.csv, &PlanilhaLancamentos::gravaCsv); !erro.isEmpty())
            return erro;
    }
    if (!destinos.xlsx.isEmpty()) {
        if (const QString erro = escreve(destinos.xlsx, &PlanilhaLancamentos::gravaPlanilha); !erro.isEmpty())
            return erro;
    }
    return gravacao.conclui() ? QString() : gravacao.erro();
}

void imprime(const DetalheValor &d, QTextStream &out)
{
    out << cabecalho(d);
    for (const ParcelaValor &p : d.parcelas) {
        // The sign of p.sinal says whether the part's entries add to the value or subtract from
        // it.
        out << u"\n%1 (%2)\n"_s.arg(p.origem, p.sinal > 0 ? u"soma"_s : u"subtrai"_s);
        out << u"Condições: "_s << p.condicoes << '\n';
        // The Parte column is dropped from the printed table because the heading above already
        // names the part.
        QList<QStringList> linhas { legendas().mid(1) };
        for (const LancamentoDetalhe &l : p.lancamentos)
            linhas << textosDe(p, l).mid(1);
        // Each column is as wide as its longest cell, the title included.
        QList<qsizetype> larguras(linhas.first().size(), 0);
        for (const QStringList &linha : linhas) {
            for (qsizetype c = 0; c < linha.size(); ++c)
                larguras[c] = std::max(larguras[c], linha[c].size());
        }
        for (const QStringList &linha : linhas) {
            QStringList celulas;
            for (qsizetype c = 0; c < linha.size(); ++c)
                celulas << (c >= linha.size() - 3 ? linha[c].rightJustified(larguras[c])
                                                  : linha[c].leftJustified(larguras[c]));
            out << celulas.join(u"  "_s).trimmed() << '\n';
        }
        out << u"Total da parte: %1 em %2 lançamento(s)\n"_s.arg(reais(p.totalCentavos))
                   .arg(p.lancamentos.size());
    }
    out << u"\nTotal dos lançamentos no quadro: %1 (impresso: %2)\n"_s.arg(texto(d.total), texto(d.impresso));
}

} // namespace

int runLinhas(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Pedido pedido;
    const QString erroUso = interpreta(args, pedido);
    return ModuloPrincipal::executa(erroUso, pedido.periodo.local, err, [&](Tdm &modulo) {
        auto resposta = detalhaValor(modulo, pedido.periodo.pedido(modulo), pedido.endereco);
        // A refusal of the whole request comes back in place of a result.
        if (const auto *recusa = std::get_if<CalculoPeriodo::Recusa>(&resposta))
            return CliStatus::recusa(err, recusa->mensagem);
        ResultadoDetalhe &r = std::get<ResultadoDetalhe>(resposta);
        // The column title is set from the address here, before any header is printed.
        r.detalhe.tituloColuna = QuadroReports::legendaColuna(r.detalhe.endereco);
        // An address the statement does not have is a usage error.
        if (r.recusa == TipoRecusa::Endereco)
            return CliStatus::termina(err, r.motivo, CliStatus::Usage);
        // Any other refusal still prints the header, so the user sees which value was asked for,
        // and ends with SemLancamentos.
        if (r.recusado()) {
            out << cabecalho(r.detalhe);
            out.flush();
            return CliStatus::termina(err, r.motivo, CliStatus::SemLancamentos);
        }
        if (const QString erro = gravaArquivos(pedido.periodo.destinos, r.detalhe); !erro.isEmpty())
            return CliStatus::termina(err, erro, CliStatus::Error);
        // When files are asked for, only the total line is printed; the full tables go to the
        // files.
        if (pedido.periodo.destinos.nenhum())
            imprime(r.detalhe, out);
        else
            out << u"Total dos lançamentos no quadro: %1 (impresso: %2)\n"_s.arg(
                texto(r.detalhe.total), texto(r.detalhe.impresso));
        out.flush();
        // A difference between the entries' total and the printed value is reported after all
        // output is flushed, with its own status.
        if (!r.detalhe.divergencia.isEmpty())
            return CliStatus::termina(err, r.detalhe.divergencia, CliStatus::Divergencia);
        return CliStatus::Ok;
    });
}
