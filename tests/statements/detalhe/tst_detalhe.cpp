// The rows behind the statements' amounts: every amount of the ten statements drills down to
// journal rows that add up to it, on the demonstration's quarter and on a random journal, by
// both strategies; what cannot be drilled down is refused by kind, and counted.

#include "AnalisadorSql.h"
#include "CalculoTeste.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "DemoDatabase.h"
#include "DiarioAleatorio.h"
#include "FbDatabase.h"
#include "FbTransaction.h"
#include "FonteConsultasMemoria.h"
#include "FonteConsultasSql.h"
#include "TestDatabase.h"
#include "detalhe/ConsultaLinhas.h"
#include "detalhe/Detalhamento.h"

#include <QElapsedTimer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString nomeRecusa(TipoRecusa t)
{
    switch (t) {
    case TipoRecusa::Percentual:
        return u"percentual"_s;
    case TipoRecusa::Fator:
        return u"fator"_s;
    case TipoRecusa::SemOrigem:
        return u"sem origem"_s;
    case TipoRecusa::ForaDoDiario:
        return u"fora do diário"_s;
    case TipoRecusa::Instavel:
        return u"instável"_s;
    case TipoRecusa::Endereco:
        return u"endereço"_s;
    case TipoRecusa::Nenhuma:
        break;
    }
    return u"nenhuma"_s;
}

QString endereco(const EnderecoValor &e)
{
    return u"Quadro %1 %2 parte %3 linha %4 #%5 %6"_s.arg(e.quadro, e.dataSet)
        .arg(e.quadroParte)
        .arg(e.linha)
        .arg(e.ocorrencia)
        .arg(e.campo);
}

// Every amount of the ten statements, drilled down in one computation: the refusals by kind
// ("fator: Quadro 5 cdsQ5C ...").
struct Apuracao {
    std::map<QString, QStringList> recusas;
    QStringList divergencias;
    QSet<QString> motivos;
    int detalhados = 0;
    int lancamentos = 0;
    int subtraidas = 0; // parts an amount subtracts, of rows that do not cancel out
};

Apuracao apura(FbDatabase &db, const PedidoCalculo &pedido)
{
    FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
    FonteConsultasSql banco(db, &instantaneo);
    FonteConsultasMemoria memoria(instantaneo, pedido.fim);
    FonteConsultas &fonte
        = pedido.estrategia == EstrategiaCalculo::Memoria ? static_cast<FonteConsultas &>(memoria) : banco;
    ContextoCalculo ctx(fonte, pedido);
    Detalhamento detalhamento(ctx, instantaneo);
    detalhamento.gravaTodos();
    Apuracao a;
    for (const DefinicaoQuadro &quadro : DefinicaoQuadro::todas()) {
        for (const ResultadoDetalhe &r : detalhamento.detalhaTodos(quadro)) {
            if (r.recusado()) {
                a.recusas[nomeRecusa(r.recusa)] << endereco(r.detalhe.endereco);
                a.motivos.insert(r.motivo);
                continue;
            }
            ++a.detalhados;
            const bool somaNula = std::any_of(r.detalhe.parcelas.cbegin(), r.detalhe.parcelas.cend(),
                [](const ParcelaValor &p) { return p.somaNula; });
            if (!r.detalhe.divergencia.isEmpty() && somaNula) {
                // The journal's nulls, which the statement's own sum drops: counted as a kind.
                a.recusas[u"soma nula"_s] << endereco(r.detalhe.endereco);
                a.motivos.insert(r.detalhe.divergencia);
            } else if (!r.detalhe.divergencia.isEmpty()) {
                QStringList partes;
                for (const ParcelaValor &p : r.detalhe.parcelas)
                    partes << u"%1 %2 %3"_s.arg(p.origem).arg(p.sinal).arg(p.totalCentavos);
                a.divergencias << endereco(r.detalhe.endereco) + u": "_s + r.detalhe.divergencia + u" ["_s
                        + partes.join(u"; "_s) + u"]"_s;
            }
            for (const ParcelaValor &p : r.detalhe.parcelas) {
                a.lancamentos += int(p.lancamentos.size());
                a.subtraidas += p.sinal < 0 && p.totalCentavos != 0 ? 1 : 0;
                qint64 soma = 0;
                for (const LancamentoDetalhe &l : p.lancamentos)
                    soma += l.valor;
                if (soma != p.totalCentavos)
                    a.divergencias << endereco(r.detalhe.endereco) + u": total da parte"_s;
            }
        }
    }
    return a;
}

} // namespace

class TestDetalhe : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/detalhe-XXXXXX"_s };
    FbDatabase m_demo;
    std::unique_ptr<TestDatabase> m_aleatorio;

private slots:
    void initTestCase()
    {
        const QString caminho = m_pasta.filePath(u"KOLV2019.FDB"_s);
        DemoDatabase::Options opcoes;
        opcoes.rows = 0; // the minimum journal the reference results are computed from
        DemoDatabase::create(caminho, opcoes);
        FbConnectParams parametros;
        parametros.location = caminho;
        m_demo.attach(parametros);
        m_aleatorio = DiarioAleatorio::base(u"DETALHE.FDB"_s, 3, 400);
    }

    // The row query keeps the query's FROM and WHERE as written, counts each row as the sum
    // counts it, and holds the answer row's group by bound values (a null one by IS NULL).
    void consultaDeUmaLinhaDaResposta()
    {
        const QString onde
            = u"WHERE (P.BALCO like '621200000')  AND (P.CODRE like '11130311%' OR P.CODRE like "
              u"'11180231%') AND (P.DATAE <= '31.03.2019') AND (P.IE <= 32)"_s;
        RespostaGravada resposta;
        resposta.sql
            = u"SELECT P.CODRE, R.NOMRE, CAST(SUM(P.CREDI)-SUM(P.DEBIT) AS NUMERIC(14,2)) AS \"ACUMULADO\" "
              u"FROM CONDIA_TCE P LEFT JOIN RECTAB R ON R.CODRENUMERO = SUBSTRING(P.CODRE||'0000000000' "
              u"FROM 1 FOR 10)  "_s
            + onde + u"  GROUP BY P.CODRE, R.NOMRE "_s;
        resposta.campos = { { u"CODRE"_s, FieldType::String, 13 }, { u"NOMRE"_s, FieldType::String, 60 },
            { u"ACUMULADO"_s, FieldType::Float } };
        resposta.linhas = { { u"111303110"_s, QVariant(), 10.0 } };
        const ConsultaLinhas c = consultaLinhas(resposta, 2, 0);
        QVERIFY2(c.recusa.isEmpty(), qPrintable(c.recusa));
        QVERIFY2(c.sql.contains(u"FROM CONDIA_TCE P LEFT JOIN RECTAB R ON "_s), qPrintable(c.sql));
        QVERIFY2(c.sql.contains(u"WHERE ("_s + onde.mid(6) + u") AND (P.CODRE) = ? AND (R.NOMRE) IS NULL"_s),
            qPrintable(c.sql));
        QVERIFY2(c.sql.contains(u"CAST(COALESCE(P.CREDI,0)-COALESCE(P.DEBIT,0) AS NUMERIC(14,2)) FROM"_s),
            qPrintable(c.sql));
        QVERIFY2(!c.sql.contains(u"GROUP BY"_s), qPrintable(c.sql));
        QCOMPARE(c.parametros, QVariantList { u"111303110"_s });
        QCOMPARE(c.condicoes,
            u"conta 621200000, (receita começa por 11130311 ou receita começa por 11180231), data até "
            u"31/03/2019, tipo de lançamento até 32; receita 111303110"_s);

        // A share of the sum is no sum of rows.
        resposta.sql.replace(u"CAST(SUM(P.CREDI)-SUM(P.DEBIT) AS NUMERIC(14,2))"_s, u"SUM(P.CREDI)*2"_s);
        QVERIFY(!consultaLinhas(resposta, 2, 0).recusa.isEmpty());
    }

    // The whole check: every amount not refused adds up from its rows to the printed figure to
    // the cent, and the refusals are the expected ones, kind by kind, by both strategies.
    void todoValorSomaSeusLancamentos_data()
    {
        QTest::addColumn<bool>("demonstracao");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<int>("divisor");
        QTest::addColumn<bool>("emMemoria");
        QTest::addColumn<QString>("recusas"); // "kind: count, ..."
        // The minimums (25 %, 60 %, 95 % of a base) and the shares printed beside the amounts;
        // on the random journal also the groups whose debits or credits are all null, which
        // the statement's own sum drops (the divergence says so).
        const QString demo = u"fator: 8, percentual: 158"_s;
        const QString aleatorio = u"fator: 5, percentual: 158, soma nula: 39"_s;
        for (bool emMemoria : { false, true }) {
            const char *estrategia = emMemoria ? "memória" : "sql";
            QTest::addRow("demonstração, 1º trimestre, R$ 1, %s", estrategia)
                << true << QDate(2019, 3, 31) << 1 << emMemoria << demo;
            QTest::addRow("aleatório, até 31/03, R$ 1000, %s", estrategia)
                << false << QDate(2019, 3, 31) << 1000 << emMemoria << aleatorio;
        }
    }

    void todoValorSomaSeusLancamentos()
    {
        QFETCH(bool, demonstracao);
        QFETCH(QDate, fim);
        QFETCH(int, divisor);
        QFETCH(bool, emMemoria);
        QFETCH(QString, recusas);
        PedidoCalculo pedido = pedido2019(fim, divisor);
        pedido.estrategia = emMemoria ? EstrategiaCalculo::Memoria : EstrategiaCalculo::Sql;
        QElapsedTimer relogio;
        relogio.start();
        const Apuracao a = apura(demonstracao ? m_demo : m_aleatorio->db(), pedido);
        qInfo("%d valores detalhados, %d lançamentos, %d partes subtraídas, em %lld ms", a.detalhados,
            a.lancamentos, a.subtraidas, qint64(relogio.elapsed()));
        QVERIFY2(a.divergencias.isEmpty(), qPrintable(a.divergencias.join(u"\n"_s)));
        QVERIFY(a.detalhados > 0);
        QVERIFY(a.lancamentos > 0);
        QVERIFY(a.subtraidas > 0); // the signs are exercised, not only sums
        QStringList listadas;
        for (const auto &[tipo, enderecos] : a.recusas) {
            if (tipo != u"percentual"_s)
                listadas << u"%1 (%2): %3"_s.arg(tipo).arg(enderecos.size()).arg(enderecos.join(u"; "_s));
        }
        QStringList contadas;
        for (const auto &[tipo, enderecos] : a.recusas)
            contadas << u"%1: %2"_s.arg(tipo).arg(enderecos.size());
        if (contadas.join(u", "_s) != recusas) {
            for (const QString &l : std::as_const(listadas))
                qInfo().noquote() << l;
            for (const QString &m : a.motivos)
                qInfo().noquote() << m;
        }
        QCOMPARE(contadas.join(u", "_s), recusas);
    }
};

QTEST_GUILESS_MAIN(TestDetalhe)
#include "tst_detalhe.moc"
