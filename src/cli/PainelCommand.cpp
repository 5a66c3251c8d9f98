#include "CliCommands.h"
#include "ClientDataSet.h"
#include "CsvWriter.h"
#include "EnsinoError.h"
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
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// One file the command can write: its option and what writes it (an error message, or empty).
// Another output is one more entry of saidas().
struct Saida {
    QCommandLineOption opcao;
    std::function<QString(Tdm &, const PainelExercicio &, const QString &destino)> grava;
};

QString gravaCsv(Tdm &, const PainelExercicio &painel, const QString &pasta)
{
    if (!QDir().mkpath(pasta))
        return u"Não foi possível criar a pasta %1."_s.arg(pasta);
    ClientDataSet cds(QString::fromUtf16(SeriePainel::kDataSet));
    SeriePainel::preenche(painel, cds);
    QString erro;
    CsvWriter::write(cds, QDir(pasta).filePath(u"painel.csv"_s), &erro);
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
    static const QList<Saida> lista { { QCommandLineOption(u"csv"_s, {}, u"PASTA"_s), gravaCsv },
        { QCommandLineOption(u"pdf"_s, {}, u"ARQUIVO"_s), gravaPdf },
        { QCommandLineOption(u"xlsx"_s, {}, u"ARQUIVO"_s), gravaXlsx } };
    return lista;
}

struct Pedido {
    OpcoesPeriodo periodo;
    QStringList destinos; // by saidas(), empty when not asked
};

// The period options are the other commands' (unit, database, strategy); the period itself is
// 1 January to --ate, handed to them as their --inicio and --fim.
QString interpreta(const QStringList &args, Pedido &pedido)
{
    const QCommandLineOption ate(u"ate"_s, {}, u"DD/MM/AAAA"_s);
    OpcoesPeriodo &periodo = pedido.periodo;
    const auto opcoes = [&](QCommandLineParser &parser) {
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        periodo.adiciona(parser);
        parser.addOption(ate);
        for (const Saida &s : saidas())
            parser.addOption(s.opcao);
    };
    QCommandLineParser parser;
    opcoes(parser);
    if (!parser.parse(QStringList { u"ensino-cli painel"_s } + args))
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return u"Argumento inesperado: %1."_s.arg(parser.positionalArguments().first());
    if (parser.isSet(periodo.inicio) || parser.isSet(periodo.fim))
        return u"O painel vai de 1º de janeiro até a data de --ate: não use --inicio nem --fim."_s;
    if (!parser.isSet(ate))
        return u"Informe a data final do painel (--ate DD/MM/AAAA)."_s;
    const QString ateTexto = parser.value(ate);
    const QDate data = QDate::fromString(ateTexto, u"dd/MM/yyyy"_s);
    if (!data.isValid())
        return u"Data inválida em --ate: %1 (use DD/MM/AAAA)."_s.arg(ateTexto);
    QCommandLineParser comPeriodo;
    opcoes(comPeriodo);
    if (!comPeriodo.parse(QStringList { u"ensino-cli painel"_s } + args
            + QStringList {
                u"--inicio"_s, QDate(data.year(), 1, 1).toString(u"dd/MM/yyyy"_s), u"--fim"_s, ateTexto }))
        return comPeriodo.errorText();
    if (const QString erro = periodo.interpreta(comPeriodo); !erro.isEmpty())
        return erro;
    for (const Saida &s : saidas())
        pedido.destinos << (comPeriodo.isSet(s.opcao) ? comPeriodo.value(s.opcao) : QString());
    return {};
}

QString numero(double valor)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2);
}

void escreveTexto(const PainelExercicio &painel, QTextStream &out)
{
    out << u"Painel do exercício"_s << '\n'
        << textoPeriodo(painel.pedido) << u"   "_s << textoUnidade(painel.pedido.unidade) << '\n';
    const QStringList titulos { u"Mês"_s, u"Receita"_s, u"Empenhado"_s, u"Liquidado"_s, u"Pago"_s,
        u"% liq."_s, u"Mínimo (arrec.)"_s, u"Mínimo (prev.)"_s, u"Falta aplicar"_s, u"Situação"_s };
    for (qsizetype i = 0; i < painel.minimos.size(); ++i) {
        const MinimoLegal &m = painel.minimos[i];
        out << '\n' << m.descricao << u" — "_s << m.baseLegal << '\n';
        QList<QStringList> linhas { titulos };
        for (const MesPainel &mes : painel.meses) {
            const SituacaoMinimo &s = mes.minimos.at(i);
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
    Pedido pedido;
    const QString erroUso = interpreta(args, pedido);
    const auto falha = [&err](const QString &mensagem, int status) {
        err << mensagem << '\n';
        err.flush();
        return status;
    };
    if (!erroUso.isEmpty())
        return falha(erroUso, CliStatus::Usage);

    try {
        ModuloPrincipal modulo(err);
        if (const QString falta = modulo.abre(pedido.periodo.local); !falta.isEmpty())
            return falha(falta, CliStatus::Error);
        CalculoPainel calculo(*modulo, pedido.periodo.pedido(*modulo));
        if (const auto recusa = calculo.confere()) {
            QString mensagem = recusa->mensagem;
            mensagem.replace(QChar(13), u'\n');
            return falha(mensagem, CliStatus::Refused);
        }
        const PainelExercicio painel = calculo.executa();
        bool escreveu = false;
        for (qsizetype i = 0; i < saidas().size(); ++i) {
            if (pedido.destinos[i].isEmpty())
                continue;
            escreveu = true;
            if (const QString erro = saidas()[i].grava(*modulo, painel, pedido.destinos[i]); !erro.isEmpty())
                return falha(erro, CliStatus::Error);
        }
        if (!escreveu)
            escreveTexto(painel, out);
        out.flush();
        return painel.emDia ? CliStatus::Ok : CliStatus::Atencao;
    } catch (const EnsinoError &e) {
        return falha(e.message(), CliStatus::Error);
    }
}
