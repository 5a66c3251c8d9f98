// The exercise panel: each month of one computation equals its Quadro 9 computed alone, with
// both strategies, on the demonstration journal and on random ones; in memory the journal is
// read once and each month-end is taken from that read; the minimums follow the exercise's law;
// what is still to apply, and its sentence, from the figures.

#include "CalculoPeriodo.h"
#include "ClientDataSet.h"
#include "ConnectionSettings.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "DemoDatabase.h"
#include "DiarioAleatorio.h"
#include "EnsinoError.h"
#include "FonteConsultasMemoria.h"
#include "LinhasQuadros.h"
#include "SqlClientDataSet.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "TestDatabase.h"
#include "conferencia/Conferencia.h"
#include "painel/CalculoPainel.h"
#include "painel/MinimosLegais.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

PedidoCalculo pedidoAte(const QDate &fim, EstrategiaCalculo estrategia, Unidade unidade = Unidade::Real)
{
    return { QDate(fim.year(), 1, 1), fim, unidade, estrategia, QString::number(fim.year()) };
}

QString texto(const SituacaoMinimo &s)
{
    return u"%1 receita %2 prevista %3 aplicado %4/%5/%6 mínimo %7/%8 falta %9 | %10"_s.arg(s.codigo)
        .arg(s.receitaBase, 0, 'f', 2)
        .arg(s.receitaPrevista, 0, 'f', 2)
        .arg(s.aplicado[0], 0, 'f', 2)
        .arg(s.aplicado[1], 0, 'f', 2)
        .arg(s.aplicado[2], 0, 'f', 2)
        .arg(s.minimoSobreArrecadado, 0, 'f', 2)
        .arg(s.minimoSobrePrevisto, 0, 'f', 2)
        .arg(s.faltaAplicar, 0, 'f', 2)
        .arg(s.frase);
}

// One month as text, to the cent: equal texts, equal figures.
QString texto(const MesPainel &mes)
{
    QStringList partes { mes.fim.toString(Qt::ISODate),
        u"impostos %1 fundeb %2"_s.arg(mes.receitaImpostos, 0, 'f', 2).arg(mes.receitaFundeb, 0, 'f', 2) };
    for (const SituacaoMinimo &s : mes.minimos)
        partes << texto(s);
    return partes.join(u"\n  "_s);
}

// Each month-end in a computation of its own: the statements of 1 January to that day.
QStringList mesesSeparados(Tdm &tdm, const PedidoCalculo &pedido)
{
    QStringList meses;
    const QList<MinimoLegal> minimos = MinimosLegais::emVigor(pedido.fim.year());
    for (const QDate &fim : CalculoPainel::fimDosMeses(pedido.fim)) {
        PedidoCalculo doMes = pedido;
        doMes.fim = fim;
        CalculoPeriodo calculo(tdm, doMes);
        calculo.contas = DefinicaoQuadro::find(u"9"_s)->contas;
        calculo.executa([&](ContextoCalculo &ctx, FbTransaction &) {
            meses << texto(CalculoPainel::calculaMes(ctx, minimos));
        });
    }
    return meses;
}

QStringList meses(const PainelExercicio &painel)
{
    QStringList lista;
    for (const MesPainel &mes : painel.meses)
        lista << texto(mes);
    return lista;
}

// The demonstration exercise of `ano` (its minimum journal), in a folder of its own.
struct Demonstracao {
    explicit Demonstracao(int ano)
    {
        caminho = pasta.filePath(u"KOLV%1.FDB"_s.arg(ano));
        DemoDatabase::Options opcoes;
        opcoes.year = ano;
        opcoes.rows = 0;
        DemoDatabase::create(caminho, opcoes);
        tdm.connectTo(ConexaoParametros(caminho));
    }
    QTemporaryDir pasta { TestDatabase::tempBase() + u"/painel-XXXXXX"_s };
    QString caminho;
    Tdm tdm;
};

double aoCentavo(double v)
{
    return std::round(v * 100) / 100;
}

} // namespace

class TestCalculoPainel : public QObject {
    Q_OBJECT

    std::unique_ptr<Demonstracao> m_demo;
    std::map<unsigned, std::unique_ptr<TestDatabase>> m_aleatorios;

    static QList<unsigned> sementes() { return { 3, 11, 21 }; }

private slots:
    void initTestCase()
    {
        m_demo = std::make_unique<Demonstracao>(2019);
        for (unsigned semente : sementes())
            m_aleatorios[semente] = DiarioAleatorio::base(u"PAINEL%1.FDB"_s.arg(semente), semente, 700);
    }

    // The twelve month-ends of one computation, each against its own computation, both
    // strategies, on the demonstration journal and on random ones; in memory with one journal
    // read (plus what the queries past a date may ask of the database, as alone).
    void cadaMesIgualAoSeuQuadro9_data()
    {
        QTest::addColumn<unsigned>("semente"); // 0: the demonstration journal
        QTest::addColumn<int>("estrategia");
        QTest::addColumn<QDate>("ate");
        for (unsigned semente : QList<unsigned> { 0 } + sementes()) {
            for (auto estrategia : { EstrategiaCalculo::Sql, EstrategiaCalculo::Memoria }) {
                const char *nome = estrategia == EstrategiaCalculo::Sql ? "sql" : "memória";
                QTest::addRow("semente %u, %s, até 31/12", semente, nome)
                    << semente << int(estrategia) << QDate(2019, 12, 31);
            }
        }
        // The chosen date inside its month: the last month ends on it.
        QTest::addRow("demonstração, memória, até 15/08")
            << 0u << int(EstrategiaCalculo::Memoria) << QDate(2019, 8, 15);
    }

    void cadaMesIgualAoSeuQuadro9()
    {
        QFETCH(unsigned, semente);
        QFETCH(int, estrategia);
        QFETCH(QDate, ate);
        std::unique_ptr<Tdm> proprio;
        Tdm *tdm = &m_demo->tdm;
        if (semente != 0) {
            proprio = std::make_unique<Tdm>();
            proprio->connectTo(m_aleatorios.at(semente)->params());
            tdm = proprio.get();
        }
        const PedidoCalculo pedido = pedidoAte(ate, EstrategiaCalculo(estrategia));
        CalculoPainel calculo(*tdm, pedido);
        QVERIFY(!calculo.confere());
        PainelExercicio painel;
        QStringList separados;
        try {
            painel = calculo.executa();
            separados = mesesSeparados(*tdm, pedido);
        } catch (const EnsinoError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(int(painel.meses.size()), ate.month());
        QCOMPARE(painel.meses.last().fim, ate);
        const QStringList obtidos = meses(painel);
        for (qsizetype i = 0; i < separados.size(); ++i)
            QVERIFY2(obtidos[i] == separados[i],
                qPrintable(u"painel:\n  %1\nsozinho:\n  %2"_s.arg(obtidos[i], separados[i])));
        // The same figures whatever the strategy.
        if (EstrategiaCalculo(estrategia) == EstrategiaCalculo::Memoria) {
            CalculoPainel porSql(*tdm, pedidoAte(ate, EstrategiaCalculo::Sql));
            QCOMPARE(meses(porSql.executa()), obtidos);
            // One read of the journal for every month, the lookup tables, and the queries
            // that test rows past a date (read from the database, as a statement alone does).
            CalculoPainel soUltimo(*tdm, pedidoAte(QDate(ate.year(), 1, 31), EstrategiaCalculo::Memoria));
            soUltimo.executa();
            QVERIFY2(calculo.comandosExecutados() <= soUltimo.comandosExecutados() + 2 * ate.month(),
                qPrintable(u"%1 comandos para o painel, %2 para um mês"_s.arg(calculo.comandosExecutados())
                               .arg(soUltimo.comandosExecutados())));
        }
    }

    // What the panel shows of a month is what the printed Quadro 9 of 1 January to that day
    // shows: the bases, the minimum lines and the applied amounts, to the cent.
    void figurasDoQuadro9Impresso()
    {
        const PainelExercicio painel
            = CalculoPainel(m_demo->tdm, pedidoAte(QDate(2019, 12, 31), EstrategiaCalculo::Memoria))
                  .executa();
        QCOMPARE(int(painel.minimos.size()), 3);
        for (const MesPainel &mes : std::as_const(painel.meses)) {
            TdmBase q9(*DefinicaoQuadro::find(u"9"_s), m_demo->tdm);
            QVERIFY(q9.imprime(pedidoAte(mes.fim, EstrategiaCalculo::Sql)));
            // The first part of section A as printed (SEQ up to 21) holds the bases.
            const ClientDataSet &a = q9.dataSet(u"cdsQ9A1"_s);
            const double impostos = MinimosLegais::valorQ9A(a, LinhasQuadros::Q9::kATotalImpostos);
            const double fundeb = MinimosLegais::valorQ9A(a, LinhasQuadros::Q9::kATotalFundeb);
            QCOMPARE(aoCentavo(mes.receitaImpostos), aoCentavo(impostos));
            QCOMPARE(aoCentavo(mes.receitaFundeb), aoCentavo(fundeb));
            const ClientDataSet &b = q9.dataSet(u"cdsQ9B"_s);
            const SituacaoMinimo &mde = mes.minimos[0];
            QCOMPARE(mde.receitaBase, mes.receitaImpostos);
            // The printed line is a quarter of the total before it was rounded: a cent apart at most.
            QVERIFY(std::abs(mde.minimoSobreArrecadado - impostos * 0.25) <= 0.011);
            QCOMPARE(aoCentavo(mde.aplicado[1]),
                aoCentavo(b.firstFloatWhere(u"LIQUIDADO"_s, LinhasQuadros::ordem(1))));
            QCOMPARE(aoCentavo(mes.minimos[2].aplicado[2]),
                aoCentavo(
                    b.firstFloatWhere(u"PAGO"_s, LinhasQuadros::ordem(3) + u" AND TITULO = 'Total'"_s)));
            QVERIFY(!mes.parcial); // the demonstration posts into the next year
        }
        // The demonstration applies as a municipality does: the panel finds something applied.
        QVERIFY(painel.meses.last().minimos[0].aplicado[1] > 0);
    }

    // The rules in force by exercise: Law 11.494 up to 2020, Law 14.113 from 2021; the period
    // check applies the same ones, 70 % and 90 % of the fund's total in 2021.
    void minimosPorExercicio()
    {
        const auto codigos = [](int ano) {
            QStringList c;
            for (const MinimoLegal &m : MinimosLegais::emVigor(ano))
                c << m.codigo;
            return c;
        };
        QCOMPARE(codigos(2019), (QStringList { u"MDE25"_s, u"FUNDEB60"_s, u"FUNDEB95"_s }));
        QCOMPARE(codigos(2020), (QStringList { u"MDE25"_s, u"FUNDEB60"_s, u"FUNDEB95"_s }));
        QCOMPARE(codigos(2021), (QStringList { u"MDE25"_s, u"FUNDEB70"_s, u"FUNDEB90"_s }));

        Demonstracao demo2021(2021);
        const PainelExercicio painel
            = CalculoPainel(demo2021.tdm, pedidoAte(QDate(2021, 6, 30), EstrategiaCalculo::Memoria))
                  .executa();
        QCOMPARE(int(painel.meses.size()), 6);
        const MesPainel &junho = painel.meses.last();
        QCOMPARE(junho.minimos[1].codigo, u"FUNDEB70"_s);
        QVERIFY(junho.receitaFundeb > 0);
        QCOMPARE(junho.minimos[1].minimoSobreArrecadado, aoCentavo(junho.receitaFundeb * 0.70));
        QCOMPARE(junho.minimos[2].minimoSobreArrecadado, aoCentavo(junho.receitaFundeb * 0.90));

        const DefinicaoQuadro definicaoConferencia = Conferencia::definicao(demo2021.tdm);
        TdmBase conferencia(definicaoConferencia, demo2021.tdm);
        QVERIFY(conferencia.imprime(pedidoAte(QDate(2021, 6, 30), EstrategiaCalculo::Memoria)));
        const Conferencia::Resultado r = Conferencia::le(conferencia.dataSet(Conferencia::kDataSet));
        QStringList regras;
        for (const Conferencia::Verificacao &v : r.verificacoes) {
            if (v.regra.contains(u"Total do FUNDEB"_s) && v.regra.startsWith(u"FUNDEB, "_s)) {
                regras << v.regra;
                const double esperado = v.regra.contains(u"70%"_s) ? 0.70 : 0.90;
                QCOMPARE(aoCentavo(v.figuras.at(0).valor), aoCentavo(junho.receitaFundeb * esperado));
            }
        }
        QCOMPARE(int(regras.size()), 2);
        QVERIFY2(regras[0].contains(u"Lei nº 14.113/2020, art. 26"_s), qPrintable(regras[0]));
        QVERIFY2(regras[1].contains(u"art. 25, § 3º"_s), qPrintable(regras[1]));
    }

    // In memory, a query up to a month-end is answered from the computation's read kept by month,
    // as the database answers it: every statement query, at every month-end, random journals.
    void mesDerivadoDaLeituraIgualAoBanco()
    {
        QFile arquivo(QFINDTESTDATA("../consultas_quadros.txt"));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        QStringList modelos;
        for (const QString &linha : QString::fromUtf8(arquivo.readAll()).split(u'\n')) {
            if (!linha.trimmed().isEmpty() && !linha.startsWith(u"--"_s) && !modelos.contains(linha))
                modelos << linha;
        }
        for (unsigned semente : sementes()) {
            FbDatabase &db = m_aleatorios.at(semente)->db();
            FbTransaction instantaneo(db, FbTransaction::Isolation::SnapshotReadOnly);
            SqlClientDataSet literal(db, u"cdsClasse"_s);
            literal.setTransaction(&instantaneo);
            FonteConsultasMemoria memoria(instantaneo, QDate(2019, 12, 31));
            memoria.leituraMemoria()->guardaMeses();
            const auto captura = [](ClientDataSet &ds) {
                QStringList linhas;
                for (ds.first(); !ds.eof(); ds.next()) {
                    QStringList valores;
                    for (int i = 0; i < ds.fieldCount(); ++i)
                        valores << ds.value(ds.fieldDef(i).name).toString();
                    linhas << valores.join(u'|');
                }
                linhas.sort();
                return linhas;
            };
            for (const QDate &fim : CalculoPainel::fimDosMeses(QDate(2019, 12, 31))) {
                for (QString sql : std::as_const(modelos)) {
                    sql.replace(u"{DATAFIM}"_s, fim.toString(u"dd.MM.yyyy"_s)).replace(u"{ANO}"_s, u"2019"_s);
                    QStringList esperado, obtido;
                    QString erroBanco, erroMemoria;
                    try {
                        literal.close();
                        literal.setCommandText(sql);
                        literal.open();
                        esperado = captura(literal);
                    } catch (const EnsinoError &e) {
                        erroBanco = e.message();
                    }
                    try {
                        obtido = captura(memoria.abre(sql));
                    } catch (const EnsinoError &e) {
                        erroMemoria = e.message();
                    }
                    QVERIFY2(erroBanco.isEmpty() == erroMemoria.isEmpty(),
                        qPrintable(
                            u"banco '%1', memória '%2': %3"_s.arg(erroBanco, erroMemoria, sql.left(200))));
                    QVERIFY2(obtido == esperado,
                        qPrintable(u"semente %1, até %2: %3"_s.arg(semente).arg(
                            fim.toString(Qt::ISODate), sql.left(300))));
                }
            }
            // Eleven month-ends taken from the one read.
            QCOMPARE(memoria.leituraMemoria()->diariosDerivados(), 12);
        }
    }

    // What is still to apply and the sentence, from the figures: reached on the forecast, on
    // track (the share so far at least the minimum), behind; revenue past the forecast; the
    // amount in thousands. Brazilian money whatever the process locale.
    void situacaoDeUmMinimo_data()
    {
        QTest::addColumn<double>("receita");
        QTest::addColumn<double>("prevista");
        QTest::addColumn<double>("liquidado");
        QTest::addColumn<int>("unidade");
        QTest::addColumn<double>("falta");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QString>("frase");
        QTest::newRow("atingido sobre a previsão") << 4000.0 << 10000.0 << 2600.0 << 1 << 0.0 << u"atingido"_s
                                                   << u"Mínimo atingido com folga de R$ 100,00"_s;
        QTest::newRow("no ritmo") << 4000.0 << 10000.0 << 1200.0 << 1 << 1300.0 << u"no ritmo"_s
                                  << u"Faltam R$ 1.300,00 para o mínimo de 25 %"_s;
        QTest::newRow("atrás") << 4000.0 << 10000.0 << 900.0 << 1 << 1600.0 << u"atenção"_s
                               << u"Faltam R$ 1.600,00 para o mínimo de 25 %"_s;
        // Collected past the forecast: the year's minimum is on what was collected.
        QTest::newRow("arrecadado além da previsão")
            << 12000.0 << 10000.0 << 2600.0 << 1 << 400.0 << u"atenção"_s
            << u"Faltam R$ 400,00 para o mínimo de 25 %"_s;
        QTest::newRow("em milhares") << 4000.0 << 942271.6 << 1000.0 << 1000 << 234567.9 << u"no ritmo"_s
                                     << u"Faltam R$ 234.567,90 mil para o mínimo de 25 %"_s;
        QTest::newRow("meio centavo abaixo conta como atingido")
            << 4000.0 << 10000.0 << 2499.996 << 1 << 0.0 << u"atingido"_s
            << u"Mínimo atingido com folga de R$ 0,00"_s;
    }

    void situacaoDeUmMinimo()
    {
        QFETCH(double, receita);
        QFETCH(double, prevista);
        QFETCH(double, liquidado);
        QFETCH(int, unidade);
        QFETCH(double, falta);
        QFETCH(QString, situacao);
        QFETCH(QString, frase);
        const MinimoLegal &mde = MinimosLegais::todos().first();
        const double aplicado[3] = { liquidado + 50, liquidado, liquidado - 10 };
        const SituacaoMinimo s = CalculoPainel::situacao(mde, receita, prevista, aplicado, receita * 0.25,
            unidade == 1000 ? Unidade::Milhar : Unidade::Real);
        QCOMPARE(s.faltaAplicar, falta);
        QCOMPARE(s.atingido ? u"atingido"_s : s.noRitmo ? u"no ritmo"_s : u"atenção"_s, situacao);
        QCOMPARE(s.frase, frase);
        QCOMPARE(s.percentualAplicado[1], liquidado / receita * 100);
        QCOMPARE(s.minimoSobrePrevisto, aoCentavo(prevista * 0.25));
    }
};

QTEST_GUILESS_MAIN(TestCalculoPainel)
#include "tst_calculopainel.moc"
