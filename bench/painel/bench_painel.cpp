// The exercise panel against the one statement it is built from: all the month-ends of a period
// in one computation, and Quadro 9 of that period alone, each measured in a fresh process of its
// own so that time and peak memory are its own.

#include "ConnectionSettings.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "painel/CalculoPainel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTextStream>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

long picoMemoriaMb()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// One measurement: "quadro9" or "painel", with strategy "sql" or "memoria". Prints the line and
// returns the milliseconds (as the exit status would truncate them, through standard output).
int mede(const QString &banco, const QDate &ate, const QString &o_que, const QString &estrategia)
{
    Tdm tdm;
    tdm.connectTo(ConexaoParametros(banco));
    const PedidoCalculo pedido { QDate(ate.year(), 1, 1), ate, Unidade::Real,
        estrategia == u"sql"_s ? EstrategiaCalculo::Sql : EstrategiaCalculo::Memoria,
        QString::number(ate.year()) };
    QElapsedTimer relogio;
    relogio.start();
    int comandos = 0;
    int meses = 1;
    if (o_que == u"painel"_s) {
        CalculoPainel calculo(tdm, pedido);
        meses = int(calculo.executa().meses.size());
        comandos = calculo.comandosExecutados();
    } else {
        TdmBase q9(*DefinicaoQuadro::find(u"9"_s), tdm);
        if (!q9.imprime(pedido))
            throw EnsinoError(q9.MsgErro);
        comandos = q9.comandosDoCalculo();
    }
    const qint64 ms = relogio.elapsed();
    QTextStream(stdout) << o_que << '\t' << estrategia << '\t' << meses << '\t' << ms << '\t' << comandos
                        << '\t' << picoMemoriaMb() << '\n';
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    try {
        if (args.size() == 5 && args[0] == u"--uma"_s)
            return mede(args[1], QDate::fromString(args[2], u"dd/MM/yyyy"_s), args[3], args[4]);
        if (args.isEmpty()) {
            out << "uso: bench_painel BANCO [--ate DD/MM/AAAA] [--sem-sql]\n";
            return 2;
        }
        const QString banco = args.takeFirst();
        QString ate = u"31/12/2019"_s;
        QStringList estrategias { u"memoria"_s, u"sql"_s };
        while (!args.isEmpty()) {
            const QString opcao = args.takeFirst();
            if (opcao == u"--ate"_s && !args.isEmpty())
                ate = args.takeFirst();
            else if (opcao == u"--sem-sql"_s)
                estrategias.removeAll(u"sql"_s);
        }
        out << "o que\testrategia\tmeses\tms\tcomandos SQL\tpico MB\n";
        out.flush();
        for (const QString &estrategia : std::as_const(estrategias)) {
            qint64 tempos[2] = {};
            int i = 0;
            for (const QString &o_que : { u"quadro9"_s, u"painel"_s }) {
                QProcess p;
                p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                p.start(app.applicationFilePath(), { u"--uma"_s, banco, ate, o_que, estrategia });
                p.waitForFinished(-1);
                const QString linha = QString::fromUtf8(p.readAllStandardOutput());
                out << linha;
                tempos[i++] = linha.section(u'\t', 3, 3).toLongLong();
            }
            if (tempos[0] > 0)
                out << "painel ÷ quadro 9 (" << estrategia
                    << "): " << QString::number(double(tempos[1]) / double(tempos[0]), 'f', 2) << "\n";
            out.flush();
        }
    } catch (const EnsinoError &e) {
        out << "erro: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
