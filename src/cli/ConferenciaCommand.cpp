#include "CliCommands.h"
#include "ClientDataSet.h"
#include "CsvWriter.h"
#include "ModuloPrincipal.h"
#include "OpcoesPeriodo.h"
#include "QuadroReports.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "conferencia/Conferencia.h"

#include <QCommandLineParser>
#include <QDate>
#include <QDir>
#include <QLocale>

using namespace Qt::StringLiterals;

namespace {

struct Pedido {
    OpcoesPeriodo periodo;
    QString csv;
    QString pdf;
};

QString interpreta(const QStringList &args, Pedido &pedido)
{
    QCommandLineParser parser;
    const QCommandLineOption csv(u"csv"_s, {}, u"PASTA"_s);
    const QCommandLineOption pdf(u"pdf"_s, {}, u"ARQUIVO"_s);
    OpcoesPeriodo &periodo = pedido.periodo;
    if (const QString erro = periodo.analisa(parser, u"conferencia"_s, { csv, pdf }, args); !erro.isEmpty())
        return erro;
    if (!parser.positionalArguments().isEmpty())
        return u"Argumento inesperado: %1."_s.arg(parser.positionalArguments().first());
    if (const QString erro = periodo.interpreta(parser); !erro.isEmpty())
        return erro;
    pedido.csv = parser.value(csv);
    pedido.pdf = parser.value(pdf);
    return {};
}

QString figura(const Conferencia::Figura &f)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (f.tipo) {
    case Conferencia::Figura::Tipo::Quantidade:
        return brasil.toString(qint64(f.valor));
    case Conferencia::Figura::Tipo::Percentual:
        return brasil.toString(f.valor, 'f', 2) + u" %"_s;
    case Conferencia::Figura::Tipo::Valor:
        break;
    }
    return brasil.toString(f.valor, 'f', 2);
}

void escreveTexto(const Conferencia::Resultado &resultado, const TdmBase &modulo, QTextStream &out)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    out << Conferencia::kTitulo << '\n' << modulo.periodo() << u"   "_s << modulo.unidade() << '\n';
    QString grupo;
    for (const Conferencia::Verificacao &v : resultado.verificacoes) {
        if (v.grupo != grupo) {
            grupo = v.grupo;
            out << '\n' << grupo << '\n';
        }
        const bool ok = v.situacao == Conferencia::Situacao::Ok;
        out << (ok ? u"  [OK]      "_s : u"  [ATENÇÃO] "_s) << v.regra << '\n';
        for (const Conferencia::Figura &f : v.figuras)
            out << u"              "_s << f.rotulo << u": "_s << figura(f) << '\n';
        if (!v.linhas.isEmpty())
            out << u"              Id\tData\tConta\tCódigo\tFunção\tSubfunção\tFonte\tValor (R$)\n"_s;
        for (const Conferencia::LinhaDiario &l : v.linhas)
            out << u"              "_s
                << QStringList { QString::number(l.id), l.data.toString(u"dd/MM/yyyy"_s), l.conta, l.codigo,
                       l.funcao, l.subfuncao, l.fonte, brasil.toString(l.valor, 'f', 2) }
                       .join(u'\t')
                << '\n';
    }
    out << u"\nVerificações: %1; com ATENÇÃO: %2.\n"_s.arg(resultado.verificacoes.size())
               .arg(resultado.atencoes());
}

} // namespace

int runConferencia(const QStringList &args, QTextStream &out, QTextStream &err)
{
    Pedido pedido;
    const QString erroUso = interpreta(args, pedido);
    return ModuloPrincipal::executa(erroUso, pedido.periodo.local, err, [&](Tdm &modulo) {
        const DefinicaoQuadro definicao = Conferencia::definicao(modulo);
        TdmBase conferencia(definicao, modulo);
        if (!conferencia.imprime(pedido.periodo.pedido(modulo))) {
            QString mensagem = conferencia.MsgErro;
            mensagem.replace(QChar(13), u'\n');
            return CliStatus::termina(err, mensagem, CliStatus::Refused);
        }
        ClientDataSet &cds = conferencia.dataSet(Conferencia::kDataSet);
        const Conferencia::Resultado resultado = Conferencia::le(cds);

        if (!pedido.csv.isEmpty()) {
            if (!QDir().mkpath(pedido.csv))
                return CliStatus::termina(
                    err, u"Não foi possível criar a pasta %1."_s.arg(pedido.csv), CliStatus::Error);
            QString erro;
            if (!CsvWriter::write(cds, QDir(pedido.csv).filePath(cds.name() + u".csv"_s), &erro))
                return CliStatus::termina(err, erro, CliStatus::Error);
        }
        if (!pedido.pdf.isEmpty()) {
            QString erro;
            if (!QuadroReports::writePdf(conferencia, pedido.pdf, &erro))
                return CliStatus::termina(err, erro, CliStatus::Error);
        }
        if (pedido.csv.isEmpty() && pedido.pdf.isEmpty())
            escreveTexto(resultado, conferencia, out);
        out.flush();
        return resultado.tudoOk() ? CliStatus::Ok : CliStatus::Atencao;
    });
}
