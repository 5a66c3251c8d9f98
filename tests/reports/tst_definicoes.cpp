// Every statement is one definition, and every part that reads it finds what it needs there.

#include "DefinicaoQuadro.h"
#include "QuadroReports.h"
#include "conferencia/Conferencia.h"

#include <QFileInfo>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;

class TestDefinicoes : public QObject {
    Q_OBJECT

private slots:
    void cadaQuadroTemTodasAsPartes_data()
    {
        QTest::addColumn<QString>("numero");
        for (const DefinicaoQuadro &d : DefinicaoQuadro::todas())
            QTest::newRow(qPrintable(d.caption)) << d.numero;
    }

    void cadaQuadroTemTodasAsPartes()
    {
        QFETCH(QString, numero);
        const DefinicaoQuadro *d = DefinicaoQuadro::find(numero);
        QVERIFY(d);
        QVERIFY(!d->titulo.isEmpty());
        QVERIFY(!d->dataSets.isEmpty());
        QVERIFY(d->gera);
        QCOMPARE(d->caption, u"QUADRO "_s + numero);
        QVERIFY(d->modulo.startsWith(u"TdmQuadro"_s));
        QVERIFY(d->classe.startsWith(u"TFrmQuadro"_s));
        QVERIFY(!d->cabecalho.isEmpty());
        QCOMPARE(DefinicaoQuadro::porModulo(d->modulo), d);
        QVERIFY2(QuadroReports::hasQuadroReport(numero), "the statement has no report layout");
        // Its sheet reads datasets the statement has, under the title of its report.
        const DescricaoFolha *folha = QuadroReports::folha(numero);
        QVERIFY2(folha, "the statement has no workbook sheet");
        QVERIFY(folha->titulo.startsWith(d->tituloRelatorio()));
        QVERIFY(!folha->secoes.isEmpty());
        for (const SecaoPlanilha &secao : folha->secoes)
            QVERIFY2(secao.dataSet >= 0 && secao.dataSet < d->dataSets.size(), qPrintable(numero));
        // Quadro 8's window has no help button; its page is reached from the list.
        const QString pagina = d->topicoAjuda.isEmpty() ? u"quadro8.htm"_s : d->topicoAjuda.mid(3);
        QVERIFY2(numero == u"8"_s || !d->topicoAjuda.isEmpty(), "the statement has no help topic");
        QVERIFY2(QFileInfo::exists(QStringLiteral(ENSINO_AJUDA) + u'/' + pagina), qPrintable(pagina));
    }

    void nomesNaoSeRepetem()
    {
        QSet<QString> numeros, modulos, janelas, dataSets;
        for (const DefinicaoQuadro &d : DefinicaoQuadro::todas()) {
            QVERIFY(!numeros.contains(d.numero));
            QVERIFY(!modulos.contains(d.modulo));
            QVERIFY(!janelas.contains(d.nomeObjeto));
            numeros << d.numero;
            modulos << d.modulo;
            janelas << d.nomeObjeto;
            for (const QString &nome : d.dataSets) {
                QVERIFY2(!dataSets.contains(nome), qPrintable(nome));
                dataSets << nome;
            }
        }
        // Every report layout belongs to a statement, or is the period check's.
        for (const QString &numero : QuadroReports::numbers())
            QVERIFY(numeros.contains(numero) || numero == Conferencia::kNumero);
        // The period check prints, but has no sheet in the workbook.
        QVERIFY(!QuadroReports::folha(Conferencia::kNumero));
        QVERIFY(!QuadroReports::folha(u"10"_s));
    }
};

QTEST_GUILESS_MAIN(TestDefinicoes)
#include "tst_definicoes.moc"
