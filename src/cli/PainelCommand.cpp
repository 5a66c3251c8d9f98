/*
 * Runs the painel command, which follows the legal minimums month by month from 1 January to
 * --ate. interpreta() reads --ate and passes the period to the shared OpcoesPeriodo checks.
 * runPainel() computes the panel with CalculoPainel and writes the files asked for through the
 * saidas() table. When no file is asked for, it prints one text table per minimum. The exit status
 * shows whether every minimum is on pace.
 */
#include "CliCommands.h"
#include "ClientDataSet.h"
#include "CsvWriter.h"
#include "GravacaoLote.h"
#include "ModuloPrincipal.h"
#include "OpcoesPeriodo.h"
#include "PlanilhaPainel.h"
#include "RelatorioPainel.h"
#include "Tdm.h"
#include "painel/CalculoPainel.h"
#include "painel/SeriePainel.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// One file the command can write: where it was asked for, the file's name when the option names
// a folder (--csv), and what writes it (an error message, or empty). Another output is one more
// entry of saidas().
struct Saida {
    // Member pointers into OpcoesPeriodo and its Destinos, so one table entry both registers the
    // option and finds its value.
    QCommandLineOption OpcoesPeriodo::*opcao;
    QString OpcoesPeriodo::Destinos::*destino;
    // Set only for an option that names a folder; the file gets this name inside that folder.
    QString nomeNaPasta;
    QString (*grava)(Tdm &, const PainelExercicio &, const QString &arquivo);
};

QString gravaCsv(Tdm &, const PainelExercicio &painel, const QString &arquivo)
{
    // The series is first laid out as a data set so that the generic CSV writer can write it.
    ClientDataSet cds(QString::fromUtf16(SeriePainel::kDataSet));
    SeriePainel::preenche(painel, cds);
    QString erro;
    CsvWriter::write(cds, arquivo, &erro);
    return erro;
}

// The printed panel, with the signatures configured for the client's company (the command line
// never asks).
QString gravaPdf(Tdm &modulo, const PainelExercicio &painel, const QString &arquivo)
{
    RelatorioPainel relatorio(modulo, painel);
    relatorio.setAssinaturas(modulo.AssinaturasDoLote(modulo.EmpresaDoCliente()));
    QString erro;
    relatorio.gravaPdf(arquivo, &erro);
    return erro;
}

QString gravaXlsx(Tdm &modulo, const PainelExercicio &painel, const QString &arquivo)
{
    QString erro;
    PlanilhaPainel::grava(painel, modulo.DadosDoCliente().nome, arquivo, &erro);
    return erro;
}

const QList<Saida> &saidas()
{
    // The order here is the order in which the options are offered and the files are written.
    static const QList<Saida> lista {
        { &OpcoesPeriodo::csv, &OpcoesPeriodo::Destinos::csv, u"painel.csv"_s, gravaCsv },
        { &OpcoesPeriodo::pdf, &OpcoesPeriodo::Destinos::pdf, {}, gravaPdf },
        { &OpcoesPeriodo::xlsx, &OpcoesPeriodo::Destinos::xlsx, {}, gravaXlsx },
    };
    return lista;
}

// The files asked for replace the older ones all together or not at all, as the statements'
// files do: a failure at the last one keeps every older file. The error, or empty.
QString gravaArquivos(Tdm &modulo, const PainelExercicio &painel, const OpcoesPeriodo::Destinos &destinos)
{
    GravacaoLote gravacao;
    for (const Saida &s : saidas()) {
        // An option not given leaves its destination empty and is skipped.
        const QString &destino = destinos.*s.destino;
        if (destino.isEmpty())
            continue;
        const QString temporario
            = gravacao.temporario(s.nomeNaPasta.isEmpty() ? destino : QDir(destino).filePath(s.nomeNaPasta));
        if (temporario.isEmpty())
            return gravacao.mensagem(gravacao.erro());
        if (const QString erro = s.grava(modulo, painel, temporario); !erro.isEmpty())
            return gravacao.mensagem(erro);
    }
    return gravacao.conclui() ? QString() : gravacao.erro();
}

// The period options are the other commands' (unit, database, strategy); the period itself is
// 1 January to --ate, handed to them as their --inicio and --fim.
QString interpreta(const QStringList &args, OpcoesPeriodo &periodo)
{
    const QCommandLineOption ate(u"ate"_s, {}, u"DD/MM/AAAA"_s);
    QList<QCommandLineOption> opcoes { ate };
    for (const Saida &s : saidas())
        opcoes << periodo.*s.opcao;
    QCommandLineParser parser;
    // The first parse only checks that --inicio and --fim are absent and reads --ate.
    if (const QString erro = periodo.analisa(parser, u"painel"_s, opcoes, args); !erro.isEmpty())
        return erro;
    if (parser.isSet(periodo.inicio) || parser.isSet(periodo.fim))
        return u"O painel vai de 1º de janeiro até a data de --ate: não use --inicio nem --fim."_s;
    if (!parser.isSet(ate))
        return u"Informe a data final do painel (--ate DD/MM/AAAA)."_s;
    const QString ateTexto = parser.value(ate);
    const QDate data = QDate::fromString(ateTexto, u"dd/MM/yyyy"_s);
    if (!data.isValid())
        return u"Data inválida em --ate: %1 (use DD/MM/AAAA)."_s.arg(ateTexto);
    // A second parse of the same arguments, with --inicio and --fim added, lets interpreta() check
    // the period exactly as for the other commands. --inicio becomes 01/01 of the year of --ate,
    // and --fim is --ate as typed.
    QCommandLineParser comPeriodo;
    const QStringList periodoPainel { u"--inicio"_s, QDate(data.year(), 1, 1).toString(u"dd/MM/yyyy"_s),
        u"--fim"_s, ateTexto };
    if (const QString erro = periodo.analisa(comPeriodo, u"painel"_s, opcoes, args + periodoPainel);
        !erro.isEmpty())
        return erro;
    return periodo.interpreta(comPeriodo);
}

QString numero(double valor)
{
    // Brazilian format with two decimals: 1234.5 gives 1.234,50.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

void escreveTexto(const PainelExercicio &painel, QTextStream &out)
{
    out << u"Painel do exercício"_s << '\n'
        << textoPeriodo(painel.pedido) << u"   "_s << textoUnidade(painel.pedido.unidade) << '\n';
    const QStringList titulos { u"Mês"_s, u"Receita"_s, u"Empenhado"_s, u"Liquidado"_s, u"Pago"_s,
        u"% liq."_s, u"Mínimo (arrec.)"_s, u"Mínimo (prev.)"_s, u"Falta aplicar"_s, u"Situação"_s };
    // painel.minimos and each month's minimos are parallel lists: index i in both refers to the
    // same minimum.
    for (qsizetype i = 0; i < painel.minimos.size(); ++i) {
        const MinimoLegal &m = painel.minimos[i];
        out << '\n' << m.descricao << u" — "_s << m.baseLegal << '\n';
        QList<QStringList> linhas { titulos };
        for (const MesPainel &mes : painel.meses) {
            const SituacaoMinimo &s = mes.minimos.at(i);
            // A partial month gets an asterisk, which the note after the tables explains.
            linhas << QStringList { mes.fim.toString(u"dd/MM/yyyy"_s) + (mes.parcial ? u"*"_s : QString()),
                numero(s.receitaBase), numero(s.aplicado[0]), numero(s.aplicado[1]), numero(s.aplicado[2]),
                numero(s.percentualAplicado[1]), numero(s.minimoSobreArrecadado),
                numero(s.minimoSobrePrevisto), numero(s.faltaAplicar), SeriePainel::situacao(s) };
        }
        QList<qsizetype> larguras(titulos.size(), 0);
        for (const QStringList &l : std::as_const(linhas))
            for (qsizetype c = 0; c < l.size(); ++c)
                larguras[c] = std::max(larguras[c], l[c].size());
        for (const QStringList &l : std::as_const(linhas)) {
            QStringList celulas;
            for (qsizetype c = 0; c < l.size(); ++c)
                celulas << (c == 0 || c == l.size() - 1 ? l[c].leftJustified(larguras[c])
                                                        : l[c].rightJustified(larguras[c]));
            out << u"  "_s << celulas.join(u"  "_s).trimmed() << '\n';
        }
        // The closing sentence comes from the last month listed.
        if (!painel.meses.isEmpty())
            out << u"  "_s << painel.meses.last().minimos.at(i).frase << '\n';
    }
    if (std::any_of(painel.meses.cbegin(), painel.meses.cend(), [](const MesPainel &m) { return m.parcial; }))
        out << u"\n* mês posterior ao último lançamento do Diário: parcial.\n"_s;
    out << (painel.emDia ? u"\nTodos os mínimos atingidos ou no ritmo.\n"_s
                         : u"\nATENÇÃO: algum mínimo abaixo do ritmo necessário.\n"_s);
}

} // namespace

int runPainel(const QStringList &args, QTextStream &out, QTextStream &err)
{
    OpcoesPeriodo periodo;
    const QString erroUso = interpreta(args, periodo);
    return ModuloPrincipal::executa(erroUso, periodo.local, err, [&](Tdm &modulo) {
        CalculoPainel calculo(modulo, periodo.pedido(modulo));
        // A refused request ends the command before anything is computed.
        if (const auto recusa = calculo.confere())
            return CliStatus::recusa(err, recusa->mensagem);
        const PainelExercicio painel = calculo.executa();
        if (const QString erro = gravaArquivos(modulo, painel, periodo.destinos); !erro.isEmpty())
            return CliStatus::termina(err, erro, CliStatus::Error);
        // The text goes to standard output only when no file is asked for.
        if (periodo.destinos.nenhum())
            escreveTexto(painel, out);
        out.flush();
        // Atencao is returned even when files were written, so a script can see that some minimum
        // is behind.
        return painel.emDia ? CliStatus::Ok : CliStatus::Atencao;
    });
}
