// The queries each statement sends (as recorded in the tests' fixture), answered by the
// database one by one and from one read in memory, for one period of a given database; and the
// bare fetch of the rows that read takes (every row fetched, nothing converted or kept), the
// floor under the read. With --painel, the exercise panel (every month-end up to the date in one
// computation) against one Quadro 9 of the same period, side by side. Every measurement runs in a
// fresh process of its own, so that times and peak memory are its own.

#include "ConnectionSettings.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "FbDatabase.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "FonteConsultasMemoria.h"
#include "SqlClientDataSet.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "painel/CalculoPainel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Statement number (C: the period check) → its queries in order, period placeholders filled in.
QList<std::pair<QString, QStringList>> consultasPorQuadro(const QDate &fim)
{
    QFile arquivo(QStringLiteral(ENSINO_CONSULTAS_QUADROS));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EnsinoError(u"Não foi possível ler %1"_s.arg(arquivo.fileName()));
    QList<std::pair<QString, QStringList>> quadros;
    for (QString linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
        if (linha.startsWith(u"-- Quadro "_s)) {
            quadros.append({ linha.mid(10).trimmed(), {} });
        } else if (linha == u"-- Conferência"_s) {
            quadros.append({ u"C"_s, {} });
        } else if (!linha.trimmed().isEmpty() && !linha.startsWith(u"--"_s) && !quadros.isEmpty()) {
            linha.replace(u"{DATAFIM}"_s, fim.toString(u"dd.MM.yyyy"_s))
                .replace(u"{ANO}"_s, QString::number(fim.year()));
            quadros.last().second << linha;
        }
    }
    return quadros;
}

long picoMemoriaMb()
{
    rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024;
}

// One measurement: the queries of the named statements ("todos": all ten) answered one way.
int mede(const QString &banco, const QDate &fim, const QString &estrategia, const QString &quadro)
{
    FbDatabase db;
    FbConnectParams parametros = ConexaoParametros(banco);
    // The bare fetch in the stored character set: no transliteration on the way.
    if (estrategia == u"busca-none"_s)
        parametros.charset = u"NONE"_s;
    db.attach(parametros);
    FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
    QStringList consultas;
    for (const auto &[numero, lista] : consultasPorQuadro(fim)) {
        if (quadro == u"todos"_s || numero == quadro)
            consultas << lista;
    }
    QElapsedTimer relogio;
    relogio.start();
    qint64 linhasResultado = 0;
    int comandos = 0;
    qint64 linhasLidas = -1;
    if (estrategia == u"sql"_s) {
        SqlClientDataSet literal(db, u"cdsClasse"_s);
        literal.setTransaction(&instantaneo);
        for (const QString &sql : consultas) {
            literal.close();
            literal.setCommandText(sql);
            literal.open();
            linhasResultado += literal.recordCount();
        }
        comandos = literal.statementCount();
    } else {
        // One statement reads the accounts it declares, as the program computes it alone.
        const DefinicaoQuadro *definicao = DefinicaoQuadro::find(quadro);
        const QStringList contas
            = definicao ? definicao->contas : FonteConsultasMemoria::prefixosDosQuadros();
        if (estrategia.startsWith(u"busca"_s)) {
            QString sql = LeituraMemoria::consultaDoDiario(contas.size(), false);
            if (estrategia == u"busca-octetos"_s) {
                // The text columns as their bytes: the server sends them as stored, without
                // transliterating them to the connection's character set.
                const QStringList &colunas = LeituraMemoria::colunasDoDiario();
                FbQuery descricao(
                    instantaneo, u"SELECT P."_s + colunas.join(u", P."_s) + u" FROM CONDIA_TCE P"_s);
                for (int i = 0; i < descricao.columnCount(); ++i) {
                    if (descricao.column(i).kind != FbColumn::Kind::Text)
                        continue;
                    const QString nome = u"P."_s + colunas[i];
                    sql.replace(nome + u","_s,
                        u"CAST(%1 AS VARCHAR(%2) CHARACTER SET OCTETS),"_s.arg(nome).arg(
                            descricao.column(i).size));
                }
            }
            FbQuery q(instantaneo, sql);
            q.bind(0, fim);
            for (qsizetype i = 0; i < contas.size(); ++i)
                q.bind(int(i) + 1, contas[i]);
            q.setLeituraBruta(true);
            q.execute();
            linhasLidas = 0;
            while (q.next())
                ++linhasLidas;
            comandos = 1;
        } else {
            FonteConsultasMemoria fonte(instantaneo, fim, contas);
            for (const QString &sql : consultas)
                linhasResultado += fonte.abre(sql).recordCount();
            comandos = fonte.comandosExecutados();
            linhasLidas = fonte.linhasLidas();
        }
    }
    const qint64 ms = relogio.elapsed();
    QTextStream(stdout) << quadro << '\t' << estrategia << '\t' << consultas.size() << '\t' << ms << '\t'
                        << comandos << '\t' << linhasLidas << '\t' << linhasResultado << '\t'
                        << picoMemoriaMb() << '\n';
    return 0;
}

// The panel or Quadro 9 alone, of 1 January to `fim`, as the program computes them (the posting
// check, the revenue codes' refresh, one snapshot).
int medePainel(const QString &banco, const QDate &fim, const QString &estrategia, const QString &oQue)
{
    Tdm tdm;
    tdm.connectTo(ConexaoParametros(banco));
    const PedidoCalculo pedido { QDate(fim.year(), 1, 1), fim, Unidade::Real,
        estrategia == u"sql"_s ? EstrategiaCalculo::Sql : EstrategiaCalculo::Memoria,
        QString::number(fim.year()) };
    QElapsedTimer relogio;
    relogio.start();
    int comandos = 0;
    qsizetype meses = 1;
    if (oQue == u"painel"_s) {
        CalculoPainel calculo(tdm, pedido);
        meses = calculo.executa().meses.size();
        comandos = calculo.comandosExecutados();
    } else {
        TdmBase q9(*DefinicaoQuadro::find(u"9"_s), tdm);
        if (!q9.imprime(pedido))
            throw EnsinoError(q9.MsgErro);
        comandos = q9.comandosDoCalculo();
    }
    const qint64 ms = relogio.elapsed();
    QTextStream(stdout) << oQue << '\t' << estrategia << '\t' << meses << '\t' << ms << '\t' << comandos
                        << '\t' << picoMemoriaMb() << '\n';
    return 0;
}

// Quadro 9 and then the panel, each in a process of its own, per strategy, and the ratio.
void comparaPainel(
    const QString &programa, const QString &banco, const QString &fim, const QStringList &estrategias)
{
    QTextStream out(stdout);
    out << "o que\testrategia\tmeses\tms\tcomandos SQL\tpico MB\n";
    out.flush();
    for (const QString &estrategia : estrategias) {
        qint64 ms[2] = {};
        int i = 0;
        for (const QString &oQue : { u"quadro9"_s, u"painel"_s }) {
            QProcess p;
            p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            p.start(programa, { u"--painel-um"_s, banco, fim, estrategia, oQue });
            p.waitForFinished(-1);
            const QString linha = QString::fromUtf8(p.readAllStandardOutput());
            out << linha;
            ms[i++] = linha.section(u'\t', 3, 3).toLongLong();
        }
        if (ms[0] > 0)
            out << "painel ÷ quadro 9 (" << estrategia
                << "): " << QString::number(double(ms[1]) / double(ms[0]), 'f', 2) << '\n';
        out.flush();
    }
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
        if (args.size() == 5 && args[0] == u"--painel-um"_s)
            return medePainel(args[1], QDate::fromString(args[2], u"dd/MM/yyyy"_s), args[3], args[4]);
        if (args.isEmpty()) {
            out << "uso: bench_memoria BANCO [--sem-sql] [--fim DD/MM/AAAA] [N ... | todos]\n"
                   "     bench_memoria BANCO --painel [--sem-sql] [--fim DD/MM/AAAA]\n";
            return 2;
        }
        const QString banco = args.takeFirst();
        const bool painel = !args.isEmpty() && args[0] == u"--painel"_s;
        if (painel)
            args.removeFirst();
        QString fim = u"31/12/2019"_s;
        QStringList estrategias { u"sql"_s, u"memoria"_s, u"busca"_s, u"busca-octetos"_s, u"busca-none"_s };
        if (!args.isEmpty() && args[0] == u"--sem-sql"_s) {
            estrategias.removeFirst();
            args.removeFirst();
        }
        if (args.size() >= 2 && args[0] == u"--fim"_s) {
            fim = args[1];
            args = args.mid(2);
        }
        if (painel) {
            QStringList comSql { u"memoria"_s };
            if (estrategias.contains(u"sql"_s))
                comSql << u"sql"_s;
            comparaPainel(app.applicationFilePath(), banco, fim, comSql);
            return 0;
        }
        if (args.isEmpty())
            args = { u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"5.1"_s, u"6"_s, u"7"_s, u"8"_s, u"9"_s,
                u"todos"_s };
        out << "quadro\testrategia\tconsultas\tms\tcomandos SQL\tlinhas lidas\tlinhas resultado\tpico MB\n";
        out.flush();
        for (const QString &quadro : args) {
            for (const QString &estrategia : std::as_const(estrategias)) {
                QProcess p;
                p.setProcessChannelMode(QProcess::ForwardedChannels);
                p.start(app.applicationFilePath(), { u"--uma"_s, banco, fim, estrategia, quadro });
                p.waitForFinished(-1);
            }
        }
    } catch (const EnsinoError &e) {
        out << "erro: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
