/*
 * Entry point of the command-line tool. It first scans the raw arguments for a PDF option, because
 * that choice decides between a QGuiApplication, which is forced offscreen unless a platform is
 * set, and a QCoreApplication. It then makes the system locale the default and hands the remaining
 * arguments to the run function matching the first one in a fixed table of six commands. No
 * arguments, or an unknown command, prints the usage text and returns CliStatus::Usage. An
 * EnsinoError or std::exception thrown by a command is written to stderr and returns
 * CliStatus::Error.
 */
#include "CliCommands.h"
#include "EncerramentoPorSinal.h"
#include "EnsinoError.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <memory>
#include <utility>

namespace {

// The usage text also documents the exit codes that conferencia, painel and linhas give beyond 0.
void printUsage(QTextStream &err)
{
    err << QStringLiteral(
        "Uso:\n"
        "  ensino-cli criar-base CAMINHO [--ano AAAA] [--linhas N] [--vazia]\n"
        "  ensino-cli quadro N --inicio DD/MM/AAAA --fim DD/MM/AAAA [--unidade 1|1000]\n"
        "             [--banco LOCAL] [--csv PASTA] [--pdf ARQUIVO] [--xlsx ARQUIVO]\n"
        "             [--estrategia sql|memoria]\n"
        "     N: 1, 2, 3, 4, 5, 5.1, 6, 7, 8 ou 9\n"
        "  ensino-cli lote --inicio DD/MM/AAAA --fim DD/MM/AAAA [--quadros 1,2,5.1,...]\n"
        "             [--unidade 1|1000] [--banco LOCAL] [--pdf PASTA] [--csv PASTA] [--xlsx PASTA]\n"
        "             [--estrategia sql|memoria] [--silencioso]\n"
        "     sem --quadros: todos os quadros; arquivos com o nome do quadro e do período\n"
        "  ensino-cli conferencia --inicio DD/MM/AAAA --fim DD/MM/AAAA [--unidade 1|1000]\n"
        "             [--banco LOCAL] [--csv PASTA] [--pdf ARQUIVO] [--estrategia sql|memoria]\n"
        "     saída 0: tudo OK; 4: alguma verificação com ATENÇÃO\n"
        "  ensino-cli painel --ate DD/MM/AAAA [--unidade 1|1000] [--banco LOCAL] [--csv PASTA]\n"
        "             [--pdf ARQUIVO] [--xlsx ARQUIVO] [--estrategia sql|memoria]\n"
        "     saída 0: mínimos atingidos ou no ritmo; 4: algum mínimo com ATENÇÃO\n"
        "  ensino-cli linhas N --linha SEQ|ORDEM [--parte QUADRO] [--conjunto CONJUNTO] [--registro K]\n"
        "             --coluna CAMPO --inicio DD/MM/AAAA --fim DD/MM/AAAA [--unidade 1|1000]\n"
        "             [--banco LOCAL] [--estrategia sql|memoria] [--csv ARQUIVO] [--xlsx ARQUIVO]\n"
        "     os lançamentos do Diário que formam um valor do quadro; saída 5: a soma deles\n"
        "     difere do valor impresso; 6: o valor não é soma de lançamentos (um percentual)\n");
}

} // namespace

int main(int argc, char *argv[])
{
    // Constructed first, so it lives until main returns and spans the whole command.
    const EncerramentoPorSinal sinais;
    // A PDF measures and draws its text with the system's fonts, which only a graphical
    // application loads; it needs no display.
    bool pdf = false;
    // The scan reads argv before any application exists, since the application class depends on
    // it. It accepts one or two dashes, either alone (value in the next argument) or with "=".
    for (int index = 1; index < argc; ++index) {
        const QByteArray arg(argv[index]);
        pdf = pdf || arg == "--pdf" || arg == "-pdf" || arg.startsWith("--pdf=") || arg.startsWith("-pdf=");
    }
    // A platform already set in the environment is kept.
    if (pdf && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> application;
    if (pdf)
        application = std::make_unique<QGuiApplication>(argc, argv);
    else
        application = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication &app = *application;
    // Amounts kept as formatted text follow the locale of the environment, as in the program.
    QLocale::setDefault(QLocale::system());
    QTextStream out(stdout);
    QTextStream err(stderr);

    // mid(1) drops the program's own name.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(err);
        return CliStatus::Usage;
    }
    const QString command = args.takeFirst();
    using Executa = int (*)(const QStringList &, QTextStream &, QTextStream &);
    // The lookup is linear and case-sensitive, so "Quadro" is reported as an unknown command.
    static constexpr std::pair<QLatin1StringView, Executa> comandos[] {
        { QLatin1StringView("criar-base"), runCriarBase },
        { QLatin1StringView("quadro"), runQuadro },
        { QLatin1StringView("lote"), runLote },
        { QLatin1StringView("conferencia"), runConferencia },
        { QLatin1StringView("painel"), runPainel },
        { QLatin1StringView("linhas"), runLinhas },
    };
    try {
        for (const auto &[nome, executa] : comandos)
            if (command == nome)
                return executa(args, out, err);
        err << QStringLiteral("Comando desconhecido: %1\n").arg(command);
        printUsage(err);
        return CliStatus::Usage;
    } catch (const EnsinoError &e) {
        err << e.message() << '\n';
        return CliStatus::Error;
    } catch (const std::exception &e) {
        // what() is read in the local 8-bit encoding.
        err << QString::fromLocal8Bit(e.what()) << '\n';
        return CliStatus::Error;
    }
}
