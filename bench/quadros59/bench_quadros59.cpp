// One full-year print of each statement named on the command line (default 5, 5.1, 6, 7, 8
// and 9) against the given database: the number of queries it ran and its wall time.

#include "ConnectionSettings.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "Tdm.h"
#include "TdmBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream out(stdout);
    // Without a database argument the program prints its usage and exits with 2.
    if (args.isEmpty()) {
        out << "uso: bench_quadros59 BANCO [N ...]\n";
        return 2;
    }
    const QString banco = args.takeFirst();
    if (args.isEmpty())
        args = { u"5"_s, u"5.1"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s };

    try {
        Tdm modulo;
        modulo.connectTo(ConexaoParametros(banco));
        // Every print covers 1 January to 31 December of the year read from the database.
        const QString ano = TdmBase::anoDoCliente(modulo);
        for (const QString &numero : args) {
            const DefinicaoQuadro *definicao = DefinicaoQuadro::find(numero);
            // An unknown number is reported and skipped, and the remaining statements still run.
            if (definicao == nullptr) {
                out << "quadro desconhecido: " << numero << '\n';
                continue;
            }
            auto quadro = std::make_unique<TdmBase>(*definicao, modulo);
            // The shared queries' counts are taken before the print. The difference afterwards,
            // plus the print's own count, gives the queries this print ran.
            const int antes = modulo.qrAtualiza.statementCount() + modulo.cdsAux.statementCount();
            QElapsedTimer relogio;
            relogio.start();
            const bool ok = quadro->imprime({ QDate(ano.toInt(), 1, 1), QDate(ano.toInt(), 12, 31),
                Unidade::Real, EstrategiaCalculo::Sql, ano });
            const qint64 ms = relogio.elapsed();
            const int consultas = quadro->comandosDoCalculo() + modulo.qrAtualiza.statementCount()
                + modulo.cdsAux.statementCount() - antes;
            // "recusado" means imprime returned false.
            out << "Quadro " << numero << ": " << (ok ? "ok" : "recusado") << ", " << consultas
                << " consultas, " << ms << " ms\n";
            out.flush();
        }
    } catch (const EnsinoError &e) {
        out << "erro: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
