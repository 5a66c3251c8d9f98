/*
 * Implements the "conferencia" command: parses the period options, computes the verification
 * statement on the database, reads its verifications and writes them as CSV in a folder, as a PDF
 * file, or, when neither is asked, as text on standard output. The exit status is Refused when the
 * posting check rejects the period, Error when an output cannot be written, Atencao when any
 * verification is not OK, and Ok otherwise.
 */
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

// --csv is a folder, --pdf a file.
QString interpreta(const QStringList &args, OpcoesPeriodo &periodo)
{
    QCommandLineParser parser;
    // An empty string means the arguments were accepted; otherwise it carries the usage error.
    if (const QString erro = periodo.analisa(parser, u"conferencia"_s, { periodo.csv, periodo.pdf }, args);
        !erro.isEmpty())
        return erro;
    return periodo.interpreta(parser);
}

QString figura(const Conferencia::Figura &f)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (f.tipo) {
    case Conferencia::Figura::Tipo::Quantidade:
        // Counts drop any fraction through the qint64 cast and show Brazilian grouping: 1234 gives
        // "1.234".
        return brasil.toString(qint64(f.valor));
    case Conferencia::Figura::Tipo::Percentual:
        return brasil.toString(f.valor, 'f', 2) + u" %"_s;
    case Conferencia::Figura::Tipo::Valor:
        break;
    }
    // Values and percentages keep two decimals with a comma: 1234.5 gives "1.234,50", and as a
    // percentage 25 gives "25,00 %".
    return brasil.toString(f.valor, 'f', 2);
}

void escreveTexto(const Conferencia::Resultado &resultado, const TdmBase &modulo, QTextStream &out)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    out << Conferencia::kTitulo << '\n' << modulo.periodo() << u"   "_s << modulo.unidade() << '\n';
    QString grupo;
    for (const Conferencia::Verificacao &v : resultado.verificacoes) {
        // A group heading is written whenever the group differs from the previous verification's,
        // so verifications of one group must be adjacent or the heading repeats.
        if (v.grupo != grupo) {
            grupo = v.grupo;
            out << '\n' << grupo << '\n';
        }
        const bool ok = v.situacao == Conferencia::Situacao::Ok;
        out << (ok ? u"  [OK]      "_s : u"  [ATENÇÃO] "_s) << v.regra << '\n';
        for (const Conferencia::Figura &f : v.figuras)
            out << u"              "_s << f.rotulo << u": "_s << figura(f) << '\n';
        // The column heading appears only above verifications that list journal rows.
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
    OpcoesPeriodo periodo;
    const QString erroUso = interpreta(args, periodo);
    const OpcoesPeriodo::Destinos &destinos = periodo.destinos;
    // The usage error and the database location go to ModuloPrincipal::executa with the
    // computation as a lambda taking the opened module.
    return ModuloPrincipal::executa(erroUso, periodo.local, err, [&](Tdm &modulo) {
        const DefinicaoQuadro definicao = Conferencia::definicao(modulo);
        TdmBase conferencia(definicao, modulo);
        if (!conferencia.imprime(periodo.pedido(modulo)))
            return CliStatus::recusa(err, conferencia.MsgErro);
        ClientDataSet &cds = conferencia.dataSet(Conferencia::kDataSet);
        const Conferencia::Resultado resultado = Conferencia::le(cds);

        // The CSV is written before the PDF, so a CSV failure returns Error without attempting the
        // PDF.
        if (!destinos.csv.isEmpty()) {
            if (!QDir().mkpath(destinos.csv))
                return CliStatus::termina(
                    err, u"Não foi possível criar a pasta %1."_s.arg(destinos.csv), CliStatus::Error);
            QString erro;
            // The file takes the data set's name plus ".csv" inside the requested folder.
            if (!CsvWriter::write(cds, QDir(destinos.csv).filePath(cds.name() + u".csv"_s), &erro))
                return CliStatus::termina(err, erro, CliStatus::Error);
        }
        if (!destinos.pdf.isEmpty()) {
            QString erro;
            if (!QuadroReports::writePdf(conferencia, destinos.pdf, &erro))
                return CliStatus::termina(err, erro, CliStatus::Error);
        }
        // Text is written only when neither CSV nor PDF was asked for.
        if (destinos.nenhum())
            escreveTexto(resultado, conferencia, out);
        out.flush();
        // Outputs are written whatever the verifications say; only the exit status tells whether
        // any needs attention.
        return resultado.tudoOk() ? CliStatus::Ok : CliStatus::Atencao;
    });
}
