#include "ClientDataSet.h"
#include "DefinicaoQuadro.h"
#include "ExportaPlanilha.h"
#include "LayoutDemo.h"
#include "LeitorXlsx.h"
#include "PlanilhaQuadros.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

QString celula(int coluna, int linha)
{
    return QString(QChar(u'A' + coluna)) + QString::number(linha);
}

// Quadro 8's result: the amounts are texts, in whichever notation the computation used.
void preencheQuadro8(ClientDataSet &q8, const QList<std::pair<QString, QString>> &linhas)
{
    q8.addField(u"QUADRO"_s, FieldType::Integer);
    q8.addField(u"SEQ"_s, FieldType::Integer);
    q8.addField(u"TITULO"_s, FieldType::String, 255);
    q8.addField(u"VALOR"_s, FieldType::String, 25);
    q8.createDataSet();
    int seq = 0;
    for (const auto &[titulo, valor] : linhas) {
        q8.append();
        q8.setValue(u"QUADRO"_s, 0);
        q8.setValue(u"SEQ"_s, ++seq);
        q8.setValue(u"TITULO"_s, titulo);
        q8.setValue(u"VALOR"_s, valor);
        q8.post();
    }
}

QStringList arquivosDaPasta(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestPlanilha : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pasta;

    QString arquivo(const QString &nome) const { return m_pasta->filePath(nome); }

private slots:
    void init()
    {
        m_pasta = std::make_unique<QTemporaryDir>(TestDatabase::tempBase() + u"/planilha-XXXXXX"_s);
    }

    void valorDoTexto_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("numero");
        QTest::addColumn<double>("valor");
        QTest::addColumn<bool>("percentual");

        QTest::newRow("brazilian") << u"1.234,56"_s << true << 1234.56 << false;
        QTest::newRow("english") << u"24,191,565.89"_s << true << 24191565.89 << false;
        QTest::newRow("negative") << u"-6.398.894,73"_s << true << -6398894.73 << false;
        QTest::newRow("no thousands") << u"380000,5"_s << true << 380000.5 << false;
        QTest::newRow("thousands only") << u"1.234"_s << true << 1234.0 << false;
        QTest::newRow("whole") << u"380000"_s << true << 380000.0 << false;
        QTest::newRow("percentage") << u"26.45 %"_s << true << 0.2645 << true;
        QTest::newRow("brazilian percentage") << u"26,45%"_s << true << 0.2645 << true;
        QTest::newRow("empty") << QString() << false << 0.0 << false;
        QTest::newRow("caption") << u"SIM"_s << false << 0.0 << false;
        QTest::newRow("percent sign only") << u"%"_s << false << 0.0 << false;
    }

    void valorDoTexto()
    {
        QFETCH(QString, texto);
        QFETCH(bool, numero);
        QFETCH(double, valor);
        QFETCH(bool, percentual);

        const auto lido = PlanilhaQuadros::valorDoTexto(texto);
        QCOMPARE(lido.has_value(), numero);
        if (lido) {
            QCOMPARE(lido->valor, valor);
            QCOMPARE(lido->percentual, percentual);
        }
    }

    // Quadro 8 keeps its amounts as text; the sheet holds numbers in either notation.
    void textAmountsBecomeNumbers()
    {
        ClientDataSet q8(u"cdsQ8"_s);
        preencheQuadro8(q8,
            { { u"Valor da Receita Arrecadada"_s, u"24,191,565.89"_s },
                { u"VALOR DOS REPASSES"_s, u"6.398.894,73"_s }, { u"PERCENTUAL DE REPASSE"_s, u"26.45 %"_s },
                { u"REPASSE ATENDEU O INDICE DE 25%"_s, {} } });
        const QString nome = arquivo(u"q8.xlsx"_s);
        QString erro;
        QVERIFY2(PlanilhaQuadros::grava({ { u"8"_s, u"MUNICIPIO DE TESTE"_s,
                                            u"Período: 01/01/2019  até  31/03/2019"_s, u"R$ 1"_s, { &q8 } } },
                     nome, &erro),
            qPrintable(erro));

        LeitorXlsx livro(nome);
        QCOMPARE(livro.folhas(), QStringList { u"Quadro 8"_s });
        const auto c = livro.celulas(1);
        QCOMPARE(c.value(u"A1"_s).texto, u"Quadro 8 - Cálculo Estimado do Repasse Decendial no Trimestre"_s);
        QCOMPARE(c.value(u"A2"_s).texto, u"MUNICIPIO DE TESTE"_s);
        QCOMPARE(c.value(u"A3"_s).texto, u"Período: 01/01/2019  até  31/03/2019"_s);
        QCOMPARE(c.value(u"A4"_s).texto, u"Unidade: R$ 1"_s);

        // Captions on row 6, the four rows below, every one bold as in the report.
        const QList<std::pair<double, QString>> esperados { { 24191565.89, u"#,##0.00"_s },
            { 6398894.73, u"#,##0.00"_s }, { 0.2645, u"0.00%"_s } };
        for (int i = 0; i < esperados.size(); ++i) {
            const LeitorXlsx::Celula valor = c.value(celula(1, 7 + i));
            QCOMPARE(valor.tipo, u"n"_s);
            QCOMPARE(valor.numero(), esperados.at(i).first);
            QCOMPARE(livro.formatoNumero(valor.estilo), esperados.at(i).second);
            QVERIFY(livro.negrito(valor.estilo));
        }
        QCOMPARE(c.value(u"A10"_s).texto, u"REPASSE ATENDEU O INDICE DE 25%"_s);
        QVERIFY(!c.contains(u"B10"_s));
    }

    // Texts from the database are string cells even when they look like formulas; the report's
    // own totals (titles without indent) are bold; captions stay on screen.
    void textsStayStringsAndTotalsAreBold()
    {
        ClientDataSet q1(u"cdsQ1"_s);
        q1.addField(u"QUADRO"_s, FieldType::Integer);
        q1.addField(u"SEQ"_s, FieldType::Integer);
        q1.addField(u"RECEITA"_s, FieldType::String, 13);
        q1.addField(u"TITULO"_s, FieldType::String, 255);
        for (const QString &campo : { u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s })
            q1.addField(campo, FieldType::Float);
        q1.createDataSet();
        const QList<QVariantList> linhas {
            { u"A) RECEITAS"_s, QVariant(), QVariant(), QVariant() },
            { u"    =EMP()"_s, 10.0, 20.0, 30.0 },
            { u"    +SOMA(A1:A3)"_s, 1.5, -2.25, QVariant() },
            { u"TOTAL"_s, 11.5, 17.75, 30.0 },
        };
        int seq = 0;
        for (const QVariantList &linha : linhas) {
            q1.append();
            q1.setValue(u"QUADRO"_s, 1);
            q1.setValue(u"SEQ"_s, ++seq);
            q1.setValue(u"TITULO"_s, linha.at(0));
            q1.setValue(u"PREV_INICIAL"_s, linha.at(1));
            q1.setValue(u"PREV_ATUAL"_s, linha.at(2));
            q1.setValue(u"ACUMULADO"_s, linha.at(3));
            q1.post();
        }
        const QString nome = arquivo(u"q1.xlsx"_s);
        QString erro;
        QVERIFY2(PlanilhaQuadros::grava(
                     { { u"1"_s, u"=CMD()"_s, u"Período"_s, u"R$ 1000"_s, { &q1 } } }, nome, &erro),
            qPrintable(erro));

        LeitorXlsx livro(nome);
        const QByteArray xml = livro.xmlDaFolha(1);
        QVERIFY(!xml.contains("<f>") && !xml.contains("<f "));
        QVERIFY(xml.contains("state=\"frozen\""));
        QVERIFY(xml.contains("ySplit=\"6\""));
        QVERIFY(xml.contains("<col "));
        const auto c = livro.celulas(1);
        QCOMPARE(c.value(u"A2"_s).texto, u"=CMD()"_s);
        QCOMPARE(c.value(u"A2"_s).tipo, u"s"_s);
        QCOMPARE(c.value(u"A6"_s).texto, u"Discriminação"_s);
        QCOMPARE(c.value(u"B6"_s).texto, u"Previsão Inicial\ndo Exercício"_s);

        struct Esperada {
            QString ref;
            QString tipo;
            QString texto;
            bool negrito;
        };
        const QList<Esperada> esperadas {
            { u"A7"_s, u"s"_s, u"A) RECEITAS"_s, true },
            { u"A8"_s, u"s"_s, u"    =EMP()"_s, false },
            { u"B8"_s, u"n"_s, u"10"_s, false },
            { u"A9"_s, u"s"_s, u"    +SOMA(A1:A3)"_s, false },
            { u"C9"_s, u"n"_s, u"-2.25"_s, false },
            { u"A10"_s, u"s"_s, u"TOTAL"_s, true },
            { u"C10"_s, u"n"_s, u"17.75"_s, true },
        };
        for (const Esperada &e : esperadas) {
            QVERIFY2(c.contains(e.ref), qPrintable(e.ref));
            const LeitorXlsx::Celula &lida = c.value(e.ref);
            QCOMPARE(lida.tipo, e.tipo);
            QCOMPARE(lida.texto, e.texto);
            QVERIFY(!lida.formula);
            QCOMPARE(livro.negrito(lida.estilo), e.negrito);
            if (e.tipo == u"n"_s)
                QCOMPARE(livro.formatoNumero(lida.estilo), u"#,##0.00"_s);
        }
        QVERIFY(!c.contains(u"B7"_s)); // null amounts stay blank
        QVERIFY(!c.contains(u"D9"_s));
    }

    // A failed export writes nothing and leaves what was there; a good one replaces it whole.
    void noHalfFile()
    {
        ClientDataSet q8(u"cdsQ8"_s);
        preencheQuadro8(q8, { { u"Valor"_s, u"1,00"_s } });
        const QString nome = arquivo(u"saida.xlsx"_s);
        QString erro;

        QVERIFY(!PlanilhaQuadros::grava({ { u"99"_s, {}, {}, {}, { &q8 } } }, nome, &erro));
        QVERIFY(!erro.isEmpty());
        QVERIFY(arquivosDaPasta(m_pasta->path()).isEmpty());
        QVERIFY(
            !PlanilhaQuadros::grava({ { u"9"_s, {}, {}, {}, { &q8 } } }, nome, &erro)); // datasets missing
        QVERIFY(!PlanilhaQuadros::grava(
            { { u"8"_s, {}, {}, {}, { &q8 } } }, arquivo(u"sem/pasta.xlsx"_s), &erro));
        QVERIFY(arquivosDaPasta(m_pasta->path()).isEmpty());

        QFile antigo(nome);
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo");
        antigo.close();
        QVERIFY(!PlanilhaQuadros::grava({ { u"99"_s, {}, {}, {}, { &q8 } } }, nome, &erro));
        QCOMPARE(arquivosDaPasta(m_pasta->path()), QStringList { u"saida.xlsx"_s });
        QVERIFY(antigo.open(QIODevice::ReadOnly));
        QCOMPARE(antigo.readAll(), QByteArray("antigo"));
        antigo.close();

        QVERIFY2(PlanilhaQuadros::grava({ { u"8"_s, {}, {}, {}, { &q8 } } }, nome, &erro), qPrintable(erro));
        QCOMPARE(arquivosDaPasta(m_pasta->path()), QStringList { u"saida.xlsx"_s });
        QCOMPARE(LeitorXlsx(nome).folhas(), QStringList { u"Quadro 8"_s });
    }

    // The ten statements of the demonstration's first quarter in one workbook, read back against
    // the computed datasets. With ENSINO_PLANILHA_XLSX naming a folder the workbook is kept there.
    void quarterOfTheDemonstration()
    {
        LayoutDemo demo;
        std::vector<std::unique_ptr<TdmBase>> modulos;
        QList<TdmBase *> quadros;
        QStringList esperadas;
        for (const DefinicaoQuadro &entrada : DefinicaoQuadro::todas()) {
            modulos.push_back(std::make_unique<TdmBase>(entrada, *dm));
            QVERIFY(LayoutDemo::imprime(*modulos.back(), QDate(2019, 1, 1), QDate(2019, 3, 31)));
            quadros << modulos.back().get();
            esperadas << u"Quadro "_s + entrada.numero;
        }
        const QString pasta = qEnvironmentVariable("ENSINO_PLANILHA_XLSX");
        const QString nome = pasta.isEmpty()
            ? arquivo(u"trimestre.xlsx"_s)
            : QDir(pasta).filePath(u"Quadros 01-01-2019 a 31-03-2019.xlsx"_s);
        QString erro;
        QVERIFY2(exportaPlanilha(quadros, nome, &erro), qPrintable(erro));

        LeitorXlsx livro(nome);
        QCOMPARE(livro.folhas(), esperadas);
        for (int folha = 1; folha <= esperadas.size(); ++folha) {
            const QByteArray xml = livro.xmlDaFolha(folha);
            QVERIFY(xml.contains("<sheetData>"));
            QVERIFY2(!xml.contains("<f>") && !xml.contains("<f "), qPrintable(esperadas.at(folha - 1)));
        }

        // Quadro 1: each row's collected amount as a number beside its title.
        ClientDataSet &q1 = *quadros.at(0)->resultDataSets().at(0);
        const auto c1 = livro.celulas(1);
        QCOMPARE(c1.value(u"A2"_s).texto.isEmpty(), false);
        QCOMPARE(c1.value(u"A3"_s).texto, quadros.at(0)->periodo());
        int linha = 7;
        for (q1.first(); !q1.eof(); q1.next(), ++linha) {
            QCOMPARE(c1.value(celula(0, linha)).texto, q1.asString(u"TITULO"_s));
            if (q1.isNull(u"ACUMULADO"_s))
                continue;
            const LeitorXlsx::Celula acumulado = c1.value(celula(3, linha));
            QCOMPARE(acumulado.tipo, u"n"_s);
            QCOMPARE(acumulado.numero(), q1.asFloat(u"ACUMULADO"_s));
        }

        // Quadro 2: a funding source's line carries the sum of the rows under it, in bold.
        ClientDataSet &q2 = *quadros.at(1)->resultDataSets().at(0);
        q2.first();
        const QString parte = q2.asString(u"QUADRO"_s);
        const QString fonte = q2.asString(u"FONGRUPO"_s);
        const QString legenda = fonte.trimmed() + u" - "_s + q2.asString(u"FONGRUPODESC"_s).trimmed();
        double soma = 0;
        for (; !q2.eof() && q2.asString(u"QUADRO"_s) == parte && q2.asString(u"FONGRUPO"_s) == fonte;
             q2.next())
            soma += q2.asFloat(u"ACUMULADO"_s);
        const auto c2 = livro.celulas(2);
        bool achou = false;
        for (int r = 7; r < 7 + c2.size() && !achou; ++r) {
            if (c2.value(u"A%1"_s.arg(r)).texto != legenda)
                continue;
            achou = true;
            const LeitorXlsx::Celula total = c2.value(u"H%1"_s.arg(r));
            QVERIFY(livro.negrito(total.estilo));
            QVERIFY(std::abs(total.numero() - soma) < 0.005);
        }
        QVERIFY2(achou, qPrintable(legenda));

        // Quadro 8: the text amounts as numbers.
        ClientDataSet &q8 = *quadros.at(8)->resultDataSets().at(0);
        q8.first();
        const LeitorXlsx::Celula receita = livro.celulas(9).value(u"B7"_s);
        QCOMPARE(receita.tipo, u"n"_s);
        QCOMPARE(receita.numero(), PlanilhaQuadros::valorDoTexto(q8.asString(u"VALOR"_s))->valor);
    }
};

QTEST_MAIN(TestPlanilha)
#include "tst_planilha.moc"
