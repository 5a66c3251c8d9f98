/*
 * Checks that ConsultaContasPlanilha::exporta writes a ClientDataSet grid to an xlsx workbook,
 * then reads the workbook back with LeitorXlsx to inspect the sheet name, cell texts and types,
 * number formats and bold style. The first slot builds ten fields, posts two rows and exports them
 * into a temporary folder. The second passes a dataset that was never created and expects a
 * refusal.
 */
#include "ClientDataSet.h"
#include "ConsultaContasPlanilha.h"
#include "LeitorXlsx.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// The account consultation's grid as a workbook: the grid's columns, the date as a date, the
// committed amount as a number and the total line in bold.
class TestConsultaPlanilha : public QObject {
    Q_OBJECT

private slots:
    void gridBecomesASheet()
    {
        ClientDataSet consulta(u"cdsConsulta"_s);
        // Eight text fields plus the date and the amount make ten columns, so the captions span A4
        // to J4.
        for (const QString &campo : { u"BALCO"_s, u"FUNCAO"_s, u"SUBFUNCAO"_s, u"FONGRUPO"_s, u"VINGRUPO"_s,
                 u"VINCODIGO"_s, u"CATEC"_s, u"NOME"_s })
            consulta.addField(campo, FieldType::String, 60);
        consulta.addField(u"DATAE"_s, FieldType::DateTime);
        consulta.addField(u"EMPENHADO"_s, FieldType::Float);
        consulta.createDataSet();
        const QList<std::pair<QString, double>> linhas { { u"111110100"_s, 1234.5 },
            { u"=HIPERLINK(\"x\")"_s, -34.5 } };
        for (const auto &[conta, valor] : linhas) {
            consulta.append();
            consulta.setValue(u"BALCO"_s, conta);
            consulta.setValue(u"DATAE"_s, QDateTime(QDate(2019, 3, 15), QTime(0, 0)));
            consulta.setValue(u"NOME"_s, u"VENCIMENTOS"_s);
            consulta.setValue(u"EMPENHADO"_s, valor);
            consulta.post();
        }

        // The folder and the workbook inside it are removed when the slot returns.
        QTemporaryDir pasta(TestDatabase::tempBase() + u"/consulta-XXXXXX"_s);
        const QString nome = pasta.filePath(u"consulta.xlsx"_s);
        QString erro;
        QVERIFY2(ConsultaContasPlanilha::exporta(consulta, nome, &erro), qPrintable(erro));

        LeitorXlsx livro(nome);
        QCOMPARE(livro.folhas(), QStringList { u"Consulta Contas"_s });
        QVERIFY(!livro.xmlDaFolha(1).contains("<f>"));
        const auto c = livro.celulas(1);
        // Two heading lines, a blank, the captions on row 4, the rows from 5, the total after.
        QCOMPARE(c.value(u"A4"_s).texto, u"BALCO"_s);
        QCOMPARE(c.value(u"J4"_s).texto, u"EMPENHADO"_s);
        QCOMPARE(c.value(u"A6"_s).texto, u"=HIPERLINK(\"x\")"_s);
        QCOMPARE(c.value(u"A6"_s).tipo, u"s"_s);
        const LeitorXlsx::Celula data = c.value(u"B5"_s);
        QCOMPARE(data.tipo, u"n"_s);
        QCOMPARE(data.numero(), 43539.0); // 15/03/2019 as the spreadsheet counts days
        QCOMPARE(livro.formatoNumero(data.estilo), u"dd/mm/yyyy"_s);
        QCOMPARE(c.value(u"J5"_s).numero(), 1234.5);
        QCOMPARE(livro.formatoNumero(c.value(u"J5"_s).estilo), u"#,##0.00"_s);
        QCOMPARE(c.value(u"A7"_s).texto, u"TOTAL"_s);
        // The total adds both amounts: 1234.5 + (-34.5) = 1200, on row 7, after data rows 5 and 6.
        QCOMPARE(c.value(u"J7"_s).numero(), 1200.0);
        QVERIFY(livro.negrito(c.value(u"J7"_s).estilo));
    }

    void refusedBeforeTheFirstSearch()
    {
        // createDataSet is never called, so the dataset has no fields or records to export.
        ClientDataSet fechada(u"cdsConsulta"_s);
        QTemporaryDir pasta(TestDatabase::tempBase() + u"/consulta-XXXXXX"_s);
        QString erro;
        QVERIFY(!ConsultaContasPlanilha::exporta(fechada, pasta.filePath(u"x.xlsx"_s), &erro));
        QCOMPARE(erro, u"Faça a pesquisa antes de exportar a planilha."_s);
        // A refused export leaves no file behind, not even an empty one.
        QVERIFY(QDir(pasta.path()).isEmpty());
    }
};

QTEST_MAIN(TestConsultaPlanilha)
#include "tst_consultaplanilha.moc"
