#include "CliCommands.h"
#include "EnsinoError.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

void printUsage(QTextStream &err)
{
    err << QStringLiteral(
        "Uso:\n"
        "  ensino-cli criar-base CAMINHO [--ano AAAA] [--linhas N] [--vazia]\n"
        "  ensino-cli quadro N --inicio DD/MM/AAAA --fim DD/MM/AAAA [--unidade 1|1000]\n"
        "             [--banco LOCAL] [--csv PASTA] [--pdf ARQUIVO]\n"
        "     N: 1, 2, 3, 4, 5, 5.1, 6, 7, 8 ou 9\n");
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Amounts kept as formatted text follow the locale of the environment, as in the program.
    QLocale::setDefault(QLocale::system());
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printUsage(err);
        return CliStatus::Usage;
    }
    const QString command = args.takeFirst();
    try {
        if (command == QLatin1String("criar-base"))
            return runCriarBase(args, out, err);
        if (command == QLatin1String("quadro"))
            return runQuadro(args, out, err);
        err << QStringLiteral("Comando desconhecido: %1\n").arg(command);
        printUsage(err);
        return CliStatus::Usage;
    } catch (const EnsinoError &e) {
        err << e.message() << '\n';
        return CliStatus::Error;
    } catch (const std::exception &e) {
        err << QString::fromLocal8Bit(e.what()) << '\n';
        return CliStatus::Error;
    }
}
