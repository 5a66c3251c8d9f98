/*
 * Creates a new demonstration database from the criar-base arguments. The loop reads the path and
 * the options into DemoDatabase::Options, and the path must name a file that does not exist yet.
 * DemoDatabase::create then builds the database, and a summary of the result and its timings goes
 * to `out`. Usage problems return CliStatus::Usage with their message on `err`, and an EnsinoError
 * from creation returns CliStatus::Error.
 */
#include "CliCommands.h"
#include "DemoDatabase.h"
#include "EnsinoError.h"
#include "FbFalhaConexao.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds as seconds with two decimals: 1234 gives "1.23 s".
QString seconds(qint64 ms)
{
    return QString::number(double(ms) / 1000.0, 'f', 2) + u" s"_s;
}

} // namespace

// ensino-cli criar-base CAMINHO [--ano AAAA] [--linhas N] [--vazia]
// N is at most DemoDatabase::MaximoLinhas (ten million).
int runCriarBase(const QStringList &args, QTextStream &out, QTextStream &err)
{
    DemoDatabase::Options options;
    QString path;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        if (arg == u"--vazia"_s) {
            options.empty = true;
        } else if (arg == u"--ano"_s || arg == u"--linhas"_s) {
            bool ok = false;
            // With no value after the option, ok stays false and the check below refuses it. ++i
            // skips the value so that it is never read as the path.
            const qint64 value = i + 1 < args.size() ? args.at(i + 1).toLongLong(&ok) : 0;
            ++i;
            if (arg == u"--ano"_s) {
                // Only years from 1900 to 2999 are taken.
                if (!ok || value < 1900 || value > 2999) {
                    err << u"criar-base: --ano precisa de um ano com quatro algarismos.\n"_s;
                    return CliStatus::Usage;
                }
                options.year = int(value);
            } else {
                if (!ok || value < 0 || value > DemoDatabase::MaximoLinhas) {
                    err << u"criar-base: --linhas precisa de um número de lançamentos entre 0 e %1.\n"_s.arg(
                        DemoDatabase::MaximoLinhas);
                    return CliStatus::Usage;
                }
                options.rows = value;
            }
        } else if (arg.startsWith(u"--"_s) || !path.isEmpty()) {
            err << u"criar-base: argumento não reconhecido: %1\n"_s.arg(arg);
            return CliStatus::Usage;
        } else {
            path = arg;
        }
    }
    if (path.isEmpty()) {
        err << u"Uso: ensino-cli criar-base CAMINHO [--ano AAAA] [--linhas N] [--vazia]\n"
               "  N: de 0 a %1 lançamentos.\n"_s.arg(DemoDatabase::MaximoLinhas);
        return CliStatus::Usage;
    }
    if (!DemoDatabase::nomeiaArquivo(path)) {
        err << u"criar-base: o caminho %1 precisa terminar no nome do arquivo da base (sem barra no fim).\n"_s
                   .arg(path);
        return CliStatus::Usage;
    }
    // A symbolic link counts as taken even when exists() reports false for it, as it does for a
    // link to a missing target.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        err << u"criar-base: o arquivo %1 já existe e não será substituído. "
               "Informe outro caminho ou apague o arquivo antes.\n"_s.arg(path);
        return CliStatus::Usage;
    }

    DemoDatabase::Result result;
    try {
        result = DemoDatabase::create(path, options);
    } catch (const EnsinoError &e) {
        // The general explanation names the keys the other commands log in with; this one
        // reads none of them.
        if (FbFalhaConexao::loginRecusado(e))
            err << FbFalhaConexao::loginRecusadoNaCriacao(path) << u"\n\n"_s
                << FbFalhaConexao::textoDoFirebird(e) << '\n';
        else
            err << e.message() << '\n';
        err.flush();
        return CliStatus::Error;
    }
    out << u"Base criada: %1\n"_s.arg(QFileInfo(path).absoluteFilePath());
    out << u"  Exercício: %1\n"_s.arg(options.year);
    if (options.empty) {
        out << u"  Diário vazio (cadastros apenas)\n"_s;
    } else {
        // Load rate in rows per second, or zero when the load took no measurable time. For
        // example, 500000 rows in 2000 ms give 250000 per second.
        const double perSecond
            = result.loadMs > 0 ? double(result.journalRows) * 1000.0 / double(result.loadMs) : 0.0;
        out << u"  Lançamentos no diário: %1\n"_s.arg(result.journalRows);
        // More rows than --linhas asked for means create raised the count to the minimum that the
        // next line names.
        if (result.journalRows > options.rows)
            out << u"  (o mínimo para que cada quadro tenha valores em cada trimestre)\n"_s;
        out << u"  Carga do diário: %1 (%2 lançamentos/s)\n"_s.arg(seconds(result.loadMs))
                   .arg(qRound64(perSecond));
    }
    out << u"  Índices: %1\n"_s.arg(seconds(result.indexMs));
    out << u"  Tempo total: %1\n"_s.arg(seconds(result.totalMs));
    out.flush();
    return CliStatus::Ok;
}
