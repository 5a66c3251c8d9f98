#include "DetalheDeTeste.h"
#include "LibreOfficeDeTeste.h"
#include "PlanilhaLancamentos.h"
#include "TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

// A real spreadsheet program reads the rows' workbook: LibreOffice opens it and saves it as a
// flat OpenDocument file, whose cells say what LibreOffice took them for. Amounts must come back
// as numbers with their signs and dates as dates, the part and grand totals with them.
class TestLancamentosLibreOffice : public QObject {
    Q_OBJECT

private slots:
    void amountsAndDatesAreNumbers()
    {
        QVERIFY2(!programaLibreOffice().isEmpty(), semLibreOffice);
        QTemporaryDir pasta(TestDatabase::tempBase() + u"/lancamentos-XXXXXX"_s);
        QVERIFY(pasta.isValid());
        const QString livro = pasta.filePath(u"lancamentos.xlsx"_s);
        QString erro;
        QVERIFY2(PlanilhaLancamentos::gravaPlanilha(detalheDeTeste(), livro, &erro), qPrintable(erro));

        QString relato;
        QVERIFY2(convertePeloLibreOffice(livro, u"fods"_s, pasta.path(), pasta.path(), &relato),
            qPrintable(relato));
        QFile lido(pasta.filePath(u"lancamentos.fods"_s));
        QVERIFY2(lido.open(QIODevice::ReadOnly), qPrintable(relato));

        QList<double> numeros;
        QStringList datas;
        QStringList textos;
        QXmlStreamReader xml(&lido);
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() != u"table-cell"_s)
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            const QStringView tipo = a.value(u"office:value-type"_s);
            if (tipo == u"float"_s)
                numeros << a.value(u"office:value"_s).toDouble();
            else if (tipo == u"date"_s)
                datas << a.value(u"office:date-value"_s).toString();
            else
                textos << xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        }
        // Each row's debit, credit and signed amount; each part's sums; the grand total.
        for (double valor : { 1234.56, -0.05, 0.05, 1000000.0, -20.0, 20.0, 1001234.51, 1001214.51 })
            QVERIFY2(numeros.contains(valor), qPrintable(u"%1 em %2"_s.arg(valor).arg(numeros.size())));
        QCOMPARE(datas, QStringList({ u"2019-01-15"_s, u"2019-03-31"_s, u"2019-02-01"_s, u"2019-03-01"_s }));
        QVERIFY(textos.contains(u"Quadro 1 — 0020 DEDUÇÕES: subtrai"_s));
        QVERIFY(textos.contains(u"Lançamentos de QUADRO 1 - RECEITAS — 0050 TOTAL DAS RECEITAS"_s));
        QVERIFY(textos.contains(u"IPTU, \"próprio\""_s));
        for (const QString &texto : textos) // no amount left as text
            QVERIFY2(!texto.contains(u"1.234,56"_s) || texto.startsWith(u"Valor"_s)
                    || texto.startsWith(u"Total"_s),
                qPrintable(texto));
    }
};

QTEST_GUILESS_MAIN(TestLancamentosLibreOffice)
#include "tst_lancamentoslibreoffice.moc"
