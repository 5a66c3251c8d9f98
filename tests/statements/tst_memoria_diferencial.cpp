// The in-memory evaluation of the statements' queries against the database itself: every query
// the ten statements send, over seeded random journals, several period ends, both read shapes,
// must give the same field definitions and the same values in the same order.

#include "AnalisadorSql.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "DiarioAleatorio.h"
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FonteConsultasMemoria.h"
#include "FonteConsultasSql.h"
#include "QuadroTestSupport.h"
#include "SqlClientDataSet.h"
#include "TestDatabase.h"
#include "conferencia/LancamentosNaoClassificados.h"

#include <QFile>
#include <QTest>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One query's outcome from either source: the message if it threw, otherwise the field definitions
// and every row in reading order, so the database's and memory's answers compare member by member.
struct Capturado {
    QString erro;
    QStringList campos; // "NAME type size"
    QList<QVariantList> linhas;
};

// Walks the dataset from first to eof, leaving the cursor at the end; each field's type is written
// as its integer value, so both sources must agree on the enum, not on a name.
Capturado captura(ClientDataSet &ds)
{
    Capturado c;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const FieldDef &f = ds.fieldDef(i);
        c.campos << u"%1 %2 %3"_s.arg(f.name).arg(int(f.type)).arg(f.size);
    }
    for (ds.first(); !ds.eof(); ds.next()) {
        QVariantList linha;
        for (int i = 0; i < ds.fieldCount(); ++i)
            linha << ds.value(ds.fieldDef(i).name);
        c.linhas << linha;
    }
    return c;
}

// An EnsinoError becomes a Capturado holding only its message, so a failing query is compared with
// the other side's outcome instead of ending the test; any other exception propagates.
template <class F> Capturado executa(F &&abre)
{
    try {
        return captura(abre());
    } catch (const EnsinoError &e) {
        Capturado c;
        c.erro = e.message();
        return c;
    }
}

// Values joined by " | " with an invalid QVariant shown as <null>; used in failure messages and as
// the sort key of ordenadas.
QString texto(const QVariantList &linha)
{
    QStringList partes;
    for (const QVariant &v : linha)
        partes << (v.isValid() ? v.toString() : u"<null>"_s);
    return partes.join(u" | "_s);
}

// Reads the recorded list, dropping blank lines and the "--" headers and keeping only the first
// copy of a query several statements send, so each runs once; a file that cannot be opened gives
// an empty list, which fails initTestCase.
QStringList consultasCapturadas()
{
    QFile arquivo(QFINDTESTDATA("consultas_quadros.txt"));
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    QStringList consultas;
    for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
        if (!linha.trimmed().isEmpty() && !linha.startsWith(u"--"_s) && !consultas.contains(linha))
            consultas << linha;
    }
    return consultas;
}

// The result columns the query's ORDER BY fixes the order by; ties among them the SQL leaves
// to the engine, so rows are compared in order on these columns and as a whole otherwise.
QList<int> colunasDaOrdem(const QString &sql)
{
    // For each ORDER BY key the result column it fixes: ORDER BY 2 gives column 1, a key with no
    // ordinal is matched to a select item by canonical expression, and a key matching no item
    // stays -1.
    const ConsultaSql c = analisaConsulta(sql);
    QList<int> colunas;
    for (const auto &k : c.ordem) {
        int coluna = k.ordinal - 1;
        for (size_t i = 0; coluna < 0 && i < c.itens.size(); ++i) {
            if (c.itens[i].expressao->canonica() == k.expressao->canonica())
                coluna = int(i);
        }
        colunas << coluna;
    }
    return colunas;
}

// Keeps only the ORDER BY columns of each row; a -1 column becomes a null in every row, so that
// key never makes the two sides differ.
QList<QVariantList> projeta(const QList<QVariantList> &linhas, const QList<int> &colunas)
{
    QList<QVariantList> r;
    for (const QVariantList &l : linhas) {
        QVariantList p;
        for (int c : colunas)
            p << (c >= 0 ? l[c] : QVariant());
        r << p;
    }
    return r;
}

// Sorted by their text, so two lists holding the same rows in different tie order compare equal.
QList<QVariantList> ordenadas(QList<QVariantList> linhas)
{
    std::sort(linhas.begin(), linhas.end(),
        [](const QVariantList &a, const QVariantList &b) { return texto(a) < texto(b); });
    return linhas;
}

// One statement's result datasets as text, one line a row; a failure as its message.
QStringList calculaQuadro(const DefinicaoQuadro &d, FonteConsultas &fonte, const PedidoCalculo &periodo)
{
    // A failure yields just its message, so two sources failing alike compare equal; otherwise
    // each dataset gives a header line with its name and fields, then one line per row.
    DataSetsDoQuadro saida(d);
    QStringList linhas;
    try {
        ContextoCalculo ctx(fonte, periodo);
        d.gera(ctx, saida.resultado);
    } catch (const EnsinoError &e) {
        return { e.message() };
    }
    for (ClientDataSet *ds : std::as_const(saida.resultado)) {
        const Capturado c = captura(*ds);
        linhas << ds->name() + u": "_s + c.campos.join(u", "_s);
        for (const QVariantList &l : c.linhas)
            linhas << texto(l);
    }
    return linhas;
}

// Turns a recorded query back into one for this period: with fim 2019-06-30, '{DATAFIM}' becomes
// '30.06.2019' and {ANO} becomes 2019.
QString comPeriodo(QString sql, const QDate &fim)
{
    return sql.replace(u"{DATAFIM}"_s, fim.toString(u"dd.MM.yyyy"_s))
        .replace(u"{ANO}"_s, QString::number(fim.year()));
}

} // namespace

class TestMemoriaDiferencial : public QObject {
    Q_OBJECT

private slots:
    // The list must hold at least 80 distinct queries, and each seed's random journal database is
    // built once here and shared by every test.
    void initTestCase()
    {
        m_consultas = consultasCapturadas();
        QVERIFY(m_consultas.size() >= 80);
        for (unsigned semente : sementes())
            m_bancos[semente] = DiarioAleatorio::base(u"DIF%1.FDB"_s.arg(semente), semente, 700);
    }

    // One row per seed and period end, each running every recorded query.
    void mesmosResultados_data()
    {
        QTest::addColumn<unsigned>("semente");
        QTest::addColumn<QDate>("fim");
        for (unsigned semente : sementes()) {
            for (const QDate &fim : DiarioAleatorio::fins())
                QTest::addRow(
                    "%s, até %s", qPrintable(nomeDaSemente(semente)), qPrintable(fim.toString(Qt::ISODate)))
                    << semente << fim;
        }
    }

    void mesmosResultados()
    {
        QFETCH(unsigned, semente);
        QFETCH(QDate, fim);
        FbDatabase &db = m_bancos.at(semente)->db();
        // Both sides read through one read-only snapshot, so they see the same journal state; the
        // SQL dataset is reused and closed before each new command.
        FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
        SqlClientDataSet literal(db, u"cdsClasse"_s);
        literal.setTransaction(&instantaneo);
        FonteConsultasMemoria memoria(instantaneo, fim);
        int linhas = 0;
        for (const QString &modelo : std::as_const(m_consultas)) {
            const QString sql = comPeriodo(modelo, fim);
            const Capturado esperado = executa([&]() -> ClientDataSet & {
                literal.close();
                literal.setCommandText(sql);
                literal.open();
                return literal;
            });
            const Capturado obtido = executa([&]() -> ClientDataSet & { return memoria.abre(sql); });
            // Either both sides fail or neither; the message says whether memory refused the
            // query, sending it to the database, or evaluated it itself.
            QVERIFY2(esperado.erro.isEmpty() == obtido.erro.isEmpty(),
                qPrintable(u"banco: '%1' memória (%2): '%3' em %4"_s.arg(esperado.erro,
                    memoria.recusadas().contains(sql) ? u"recusada"_s : u"avaliada"_s, obtido.erro, sql)));
            QVERIFY2(esperado.campos == obtido.campos,
                qPrintable(esperado.campos.join(u", "_s) + u"\n  <> "_s + obtido.campos.join(u", "_s)
                    + u"\n"_s + sql.left(300)));
            QVERIFY2(esperado.linhas.size() == obtido.linhas.size(),
                qPrintable(u"%1 linhas no banco, %2 na memória: %3"_s.arg(esperado.linhas.size())
                               .arg(obtido.linhas.size())
                               .arg(sql)));
            // Rows are first compared in order on the ORDER BY columns only, then as sorted
            // wholes, since rows tied on those columns may come in any order from the engine.
            const QList<int> ordem = colunasDaOrdem(sql);
            QVERIFY2(projeta(esperado.linhas, ordem) == projeta(obtido.linhas, ordem),
                qPrintable(u"ordem diferente: %1"_s.arg(sql.left(300))));
            const QList<QVariantList> a = ordenadas(esperado.linhas), b = ordenadas(obtido.linhas);
            for (qsizetype i = 0; i < a.size(); ++i) {
                QVERIFY2(a[i] == b[i],
                    qPrintable(u"linha %1:\n  banco   %2\n  memória %3\n%4"_s.arg(i).arg(
                        texto(a[i]), texto(b[i]), sql.left(300))));
            }
            // Counts the database's rows over all queries, so a journal giving no row for a period
            // fails instead of passing vacuously.
            linhas += int(esperado.linhas.size());
        }
        QVERIFY(linhas > 0);
        // Answered in memory, one read and the lookup tables.
        if (memoria.recusadas().isEmpty())
            QCOMPARE(memoria.comandosExecutados() <= 12, true);
    }

    // Each statement computed alone, in memory, reads only the accounts its definition
    // declares: its result datasets hold the database's rows, field by field.
    void quadroComSuasContas_data()
    {
        QTest::addColumn<QString>("numero");
        QTest::addColumn<unsigned>("semente");
        QTest::addColumn<int>("divisor");
        for (const DefinicaoQuadro &d : DefinicaoQuadro::todas()) {
            for (unsigned semente : sementes()) {
                for (int divisor : { 1, 1000 }) {
                    QTest::addRow("Quadro %s, %s, R$%d", qPrintable(d.numero),
                        qPrintable(nomeDaSemente(semente)), divisor)
                        << d.numero << semente << divisor;
                }
            }
        }
    }

    // The memory source reads only the accounts the statement declares; sorted results must match
    // the database's for every period end, and every declared account must be among the prefixes
    // the statements read together.
    void quadroComSuasContas()
    {
        QFETCH(QString, numero);
        QFETCH(unsigned, semente);
        QFETCH(int, divisor);
        const DefinicaoQuadro &d = *DefinicaoQuadro::find(numero);
        FbDatabase &db = m_bancos.at(semente)->db();
        for (const QDate &fim : DiarioAleatorio::fins()) {
            // A divisor of 1000 selects thousands, so amounts are compared after division too.
            const PedidoCalculo periodo { QDate(2019, 1, 1), fim,
                divisor == 1000 ? Unidade::Milhar : Unidade::Real, EstrategiaCalculo::Sql,
                QString::number(fim.year()) };
            FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
            FonteConsultasSql literal(db, &instantaneo);
            FonteConsultasMemoria memoria(instantaneo, fim, d.contas);
            const QStringList esperado = calculaQuadro(d, literal, periodo);
            const QStringList obtido = calculaQuadro(d, memoria, periodo);
            // Rows the statement's SQL leaves in no order (ties of its ORDER BY) come in the
            // engine's order from the database and in a fixed one from memory.
            QStringList a = obtido, b = esperado;
            a.sort();
            b.sort();
            QCOMPARE(a, b);
        }
        const QStringList todas = FonteConsultasMemoria::prefixosDosQuadros();
        for (const QString &conta : d.contas)
            QVERIFY2(todas.contains(conta), qPrintable(conta));
    }

    // The period check's journal rows: over the statements' read in memory (and the narrow read
    // of what it leaves out) the same counts, amounts and listed rows as the database's one read.
    void conferenciaDosLancamentos_data()
    {
        QTest::addColumn<unsigned>("semente");
        QTest::addColumn<QDate>("fim");
        // Mid-month too, so that rows dated after the end in its month exist.
        const QList<QDate> fins = DiarioAleatorio::fins() << QDate(2019, 7, 10);
        for (unsigned semente : sementes()) {
            for (const QDate &fim : fins)
                QTest::addRow(
                    "%s, até %s", qPrintable(nomeDaSemente(semente)), qPrintable(fim.toString(Qt::ISODate)))
                    << semente << fim;
        }
    }

    // Runs the period check once reading the database (nullptr) and once over the statements' read
    // in memory, requiring the same checks in the same order with the same text, figures and
    // listed rows.
    void conferenciaDosLancamentos()
    {
        QFETCH(unsigned, semente);
        QFETCH(QDate, fim);
        FbTransaction instantaneo(m_bancos.at(semente)->db(), FbTransaction::Isolation::SnapshotReadOnly);
        QList<Conferencia::Verificacao> noBanco, naMemoria;
        Conferencia::verificaLancamentos(instantaneo, fim, nullptr, noBanco);
        LeituraMemoria leitura(instantaneo, FonteConsultasMemoria::prefixosDosQuadros());
        Conferencia::verificaLancamentos(instantaneo, fim, &leitura, naMemoria);
        QCOMPARE(naMemoria.size(), noBanco.size());
        int atencoes = 0;
        for (qsizetype i = 0; i < noBanco.size(); ++i) {
            QCOMPARE(descreve(naMemoria[i]), descreve(noBanco[i]));
            atencoes += noBanco[i].situacao == Conferencia::Situacao::Atencao ? 1 : 0;
        }
        QVERIFY(atencoes >= 3); // the random journal trips most checks
        // Rows still waiting for the bank-account completion: no account code, an imported
        // account a registered one matches ("12345"/"6", trailing blank or not).
        const auto pendentes
            = std::find_if(noBanco.cbegin(), noBanco.cend(), [](const Conferencia::Verificacao &v) {
                  // The check whose rule names the bank-account completion; the random journal
                  // must leave it a positive first figure.
                  return v.regra.contains(u"acerto das contas bancárias"_s);
              });
        QVERIFY(pendentes != noBanco.cend());
        QVERIFY(pendentes->figuras.at(0).valor > 0);
    }

    // A text the server cannot read as a number fails the query there; the strategy in memory
    // must fail too, with the server's message naming the value, never give a sum without it.
    void textoNaoNumericoFalhaComoNoBanco()
    {
        // A database of its own with one row whose CDSUBFUNCAO is 'X1', so the shared journals
        // stay as they were.
        TestDatabase banco(u"CONVERSAO.FDB"_s);
        {
            FbTransaction t(banco.db());
            FbQuery q(t,
                u"INSERT INTO CONDIA_TCE (BALCO, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO, CDFUNCAO, "
                u"CDSUBFUNCAO) VALUES ('522110100', '2019-02-10', 10, 0, 5, '01', '200', '12', 'X1')"_s);
            q.execute();
            t.commit();
        }
        const QDate fim(2019, 12, 31);
        QString sql;
        // The sql.isEmpty() test keeps the first recorded query that filters account 522110100.
        for (const QString &c : std::as_const(m_consultas)) {
            if (c.contains(u"LIKE '522110100'"_s) && sql.isEmpty())
                sql = comPeriodo(c, fim);
        }
        QVERIFY(!sql.isEmpty());
        FbTransaction instantaneo(banco.db(), FbTransaction::Isolation::SnapshotReadOnly);
        SqlClientDataSet literal(banco.db(), u"cdsClasse"_s);
        literal.setTransaction(&instantaneo);
        literal.setCommandText(sql);
        QVERIFY_THROWS_EXCEPTION(EnsinoError, literal.open());
        FonteConsultasMemoria memoria(instantaneo, fim);
        try {
            memoria.abre(sql);
            QFAIL("a consulta em memória não falhou");
        } catch (const EnsinoError &e) {
            // Memory must fail as the server does, with a message naming the value "X1".
            QVERIFY2(e.message().contains(u"\"X1\""_s), qPrintable(e.message()));
        }
    }

    // Rows that differ only by a trailing blank stay apart in the read: LIKE tells them apart.
    void brancoAoFimNaoJuntaLinhas()
    {
        // Two rows differing only in a trailing blank on BALCO, each crediting 100.
        TestDatabase banco(u"BRANCOS.FDB"_s);
        {
            FbTransaction t(banco.db());
            for (const QString &conta : { u"621200000"_s, u"621200000 "_s }) {
                FbQuery q(t,
                    u"INSERT INTO CONDIA_TCE (BALCO, CODRE, DATAE, DEBIT, CREDI, IE, FONGRUPO, VINGRUPO) "
                    u"VALUES (?, '11125001', '2019-02-10', 0, 100, 5, '01', '200')"_s);
                q.bind(0, conta);
                q.execute();
            }
            t.commit();
        }
        const QString sql
            = u"SELECT P.CODRE, SUM(P.CREDI) AS C FROM CONDIA_TCE P WHERE (P.BALCO LIKE '621200000') "
              u"AND (P.DATAE <= '31.12.2019') GROUP BY P.CODRE"_s;
        FbTransaction instantaneo(banco.db(), FbTransaction::Isolation::SnapshotReadOnly);
        SqlClientDataSet literal(banco.db(), u"cdsClasse"_s);
        literal.setTransaction(&instantaneo);
        literal.setCommandText(sql);
        literal.open();
        FonteConsultasMemoria memoria(instantaneo, QDate(2019, 12, 31));
        ClientDataSet &obtido = memoria.abre(sql);
        QCOMPARE(obtido.asFloat(u"C"_s), literal.asFloat(u"C"_s));
        // 100, not 200: only the row without the blank matches LIKE '621200000', so the read keeps
        // the two rows apart.
        QCOMPARE(obtido.asFloat(u"C"_s), 100.0);
    }

    // What the evaluation cannot answer exactly it refuses, whatever the journal holds, and the
    // database answers it (or fails, as these malformed ones do, with its own message).
    void foraDoSubconjuntoRecusa_data()
    {
        // Each row breaks one shape the evaluation answers, such as an account filter, a single
        // end date, sums of summed columns or grouping; the last leaves a quote open, so both
        // sides fail.
        QTest::addColumn<QString>("sql");
        const QString grupo = u"SELECT P.CODRE, SUM(P.DEBIT) AS D FROM CONDIA_TCE P "_s;
        QTest::newRow("sem conta") << grupo + u"WHERE (P.DATAE <= '31.12.2019') GROUP BY P.CODRE"_s;
        QTest::newRow("conta não lida")
            << grupo + u"WHERE (P.BALCO LIKE '311%') AND (P.DATAE <= '31.12.2019') GROUP BY 1"_s;
        QTest::newRow("conta ou outra coisa") << grupo
                + u"WHERE (P.BALCO LIKE '521%' OR P.CODRE LIKE '1%') AND (P.DATAE <= '31.12.2019') GROUP BY 1"_s;
        QTest::newRow("sem data") << grupo + u"WHERE (P.BALCO LIKE '521%') GROUP BY 1"_s;
        QTest::newRow("data de outro jeito") << grupo
                + u"WHERE (P.BALCO LIKE '521%') AND (P.DATAE >= '01.01.2019') AND (P.DATAE <= '31.12.2019') GROUP BY 1"_s;
        QTest::newRow("coluna não lida")
            << u"SELECT P.CONTA_XML, SUM(P.DEBIT) FROM CONDIA_TCE P WHERE (P.BALCO LIKE '521%') AND (P.DATAE <= '31.12.2019') GROUP BY 1"_s;
        QTest::newRow("soma de coluna não somada")
            << u"SELECT P.CODRE, SUM(P.IE) FROM CONDIA_TCE P WHERE (P.BALCO LIKE '521%') AND (P.DATAE <= '31.12.2019') GROUP BY 1"_s;
        QTest::newRow("valor fora de soma")
            << u"SELECT P.CODRE, P.DEBIT FROM CONDIA_TCE P WHERE (P.BALCO LIKE '521%') AND (P.DATAE <= '31.12.2019') GROUP BY 1, 2"_s;
        QTest::newRow("sem agrupar")
            << u"SELECT P.CODRE FROM CONDIA_TCE P WHERE (P.BALCO LIKE '521%') AND (P.DATAE <= '31.12.2019')"_s;
        QTest::newRow("coluna fora do grupo")
            << grupo + u"WHERE (P.BALCO LIKE '521%') AND (P.DATAE <= '31.12.2019') GROUP BY P.UG"_s;
        QTest::newRow("distinct")
            << u"SELECT DISTINCT P.CODRE FROM CONDIA_TCE P WHERE (P.BALCO LIKE '521%') AND (P.DATAE <= '31.12.2019')"_s;
        QTest::newRow("between") << grupo
                + u"WHERE (P.BALCO LIKE '521%') AND (P.IE BETWEEN 1 AND 3) AND (P.DATAE <= '31.12.2019') GROUP BY 1"_s;
        QTest::newRow("outra tabela") << u"SELECT R.CODRE, COUNT(*) FROM RECTAB R GROUP BY 1"_s;
        QTest::newRow("junção sem igualdade") << grupo
                + u"LEFT JOIN RECTAB R ON R.CODRENUMERO LIKE P.CODRE WHERE (P.BALCO LIKE '521%') AND (P.DATAE <= '31.12.2019') GROUP BY 1"_s;
        QTest::newRow("texto sem fim") << grupo + u"WHERE (P.BALCO LIKE '521%) GROUP BY 1"_s;
    }

    void foraDoSubconjuntoRecusa()
    {
        QFETCH(QString, sql);
        // Seed 1's journal; what it holds does not matter, since every query here must be refused.
        FbTransaction instantaneo(m_bancos.at(1)->db(), FbTransaction::Isolation::SnapshotReadOnly);
        FonteConsultasMemoria memoria(instantaneo, QDate(2019, 12, 31));
        SqlClientDataSet literal(m_bancos.at(1)->db(), u"cdsClasse"_s);
        literal.setTransaction(&instantaneo);
        const Capturado esperado = executa([&]() -> ClientDataSet & {
            literal.setCommandText(sql);
            literal.open();
            return literal;
        });
        const Capturado obtido = executa([&]() -> ClientDataSet & { return memoria.abre(sql); });
        // A refusal is recorded under the exact query text.
        QVERIFY(memoria.recusadas().contains(sql));
        // The engine's message may carry a position it does not initialise: its first line only.
        QCOMPARE(obtido.erro.section(u'\n', 0, 0), esperado.erro.section(u'\n', 0, 0));
        QCOMPARE(obtido.erro.isEmpty(), esperado.erro.isEmpty());
        // Memory's rows are the database's rows: both empty when the query fails, otherwise the
        // ones the database returned.
        QCOMPARE(obtido.linhas, esperado.linhas);
    }

private:
    // Clean codes in the project's columns; dirty codes in the project's columns; dirty codes in
    // wider columns, as a suite may declare them.
    static QList<unsigned> sementes() { return { 1u, 2u, 3u, 11u, 12u, 21u, 22u }; }
    // largas is tested first, so a seed that is both dirty and wide is labelled only as wide.
    static QString nomeDaSemente(unsigned semente)
    {
        return u"semente %1%2"_s.arg(semente).arg(DiarioAleatorio::largas(semente)
                ? u" (sujo, colunas largas)"_s
                : (DiarioAleatorio::sujo(semente) ? u" (sujo)"_s : QString()));
    }

    // One check as text; figures and amounts are written with two decimals, so differences below
    // half a cent do not show.
    static QString descreve(const Conferencia::Verificacao &v)
    {
        QStringList partes { v.grupo, v.regra,
            v.situacao == Conferencia::Situacao::Ok ? u"OK"_s : u"ATENÇÃO"_s };
        for (const Conferencia::Figura &f : v.figuras)
            partes << f.rotulo + u" = "_s + QString::number(f.valor, 'f', 2);
        for (const Conferencia::LinhaDiario &l : v.linhas)
            partes << u"%1 %2 [%3] [%4] [%5] [%6] [%7] %8"_s.arg(l.id)
                          .arg(
                              l.data.toString(Qt::ISODate), l.conta, l.codigo, l.funcao, l.subfuncao, l.fonte)
                          .arg(l.valor, 0, 'f', 2);
        return partes.join(u"\n"_s);
    }

    // The recorded queries, loaded once in initTestCase.
    QStringList m_consultas;
    // One journal database per seed, owned here for the whole run.
    std::map<unsigned, std::unique_ptr<TestDatabase>> m_bancos;
};

QTEST_GUILESS_MAIN(TestMemoriaDiferencial)
#include "tst_memoria_diferencial.moc"
