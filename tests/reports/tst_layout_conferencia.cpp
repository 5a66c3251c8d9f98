/*
 * Tests the first page of the check report that QuadroReports builds from a made-up result of
 * forty checks. That page must open with a summary line of counts and a sentence on the situation.
 * Then comes a bullet per flagged rule, at most eleven plus "e mais N" for the rest, and the first
 * group's heading only after them. No later page repeats any of it. resultado builds the input,
 * and the data rows cover none, one, twelve and thirty flagged checks.
 */
#include "AssinaturasRelatorio.h"
#include "QuadroReports.h"
#include "Tdm.h"
#include "TdmBase.h"
#include "conferencia/Conferencia.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A check of `verificacoes` rules in two groups, the first `atencoes` of them flagged.
Conferencia::Resultado resultado(int verificacoes, int atencoes)
{
    // Groups alternate by index, even to concordância and odd to mínimos; rules are numbered from
    // 01 in two digits, so i = 0 gives "Regra 01" in concordância.
    Conferencia::Resultado r;
    for (int i = 0; i < verificacoes; ++i) {
        Conferencia::Verificacao v;
        v.grupo = i % 2 == 0 ? Conferencia::grupoConcordancia : Conferencia::grupoMinimos;
        v.regra = u"Regra %1"_s.arg(i + 1, 2, 10, QLatin1Char('0'));
        v.figuras = { { u"Quadro 9"_s, 1234.5 }, { u"Quadro 1"_s, 1234.5 } };
        v.situacao = i < atencoes ? Conferencia::Situacao::Atencao : Conferencia::Situacao::Ok;
        r.verificacoes << v;
    }
    return r;
}

} // namespace

class TestLayoutConferencia : public QObject {
    Q_OBJECT

private slots:
    // The first page opens with the summary: how many checks ran, how many need attention,
    // and which (a long list ends with how many more); no other page repeats it, and the
    // first group follows it.
    void firstPageOpensWithTheSummary_data()
    {
        QTest::addColumn<int>("atencoes");
        QTest::addColumn<QString>("situacao");
        QTest::addColumn<QStringList>("listadas");
        QTest::newRow("all OK") << 0 << u"Nenhuma verificação precisa de atenção."_s << QStringList();
        QTest::newRow("one") << 1 << u"Precisa de atenção (detalhada abaixo, no seu grupo):"_s
                             << QStringList { u"•  CONCORDÂNCIA ENTRE QUADROS: Regra 01"_s };
        // Twelve expected bullets; odd i matches the even index i − 1 that resultado put in
        // concordância.
        QStringList doze;
        for (int i = 1; i <= 12; ++i)
            doze << u"•  %1: Regra %2"_s
                        .arg(i % 2 == 1 ? Conferencia::grupoConcordancia : Conferencia::grupoMinimos)
                        .arg(i, 2, 10, QLatin1Char('0'));
        QTest::newRow("twelve, all listed")
            << 12 << u"Precisam de atenção (detalhadas abaixo, cada uma no seu grupo):"_s << doze;
        // Thirty flagged: eleven are listed and 30 − 11 = 19 are counted.
        QTest::newRow("thirty, eleven and the rest counted")
            << 30 << u"Precisam de atenção (detalhadas abaixo, cada uma no seu grupo):"_s
            << doze.mid(0, 11) + QStringList { u"•  e mais 19."_s };
    }

    void firstPageOpensWithTheSummary()
    {
        QFETCH(int, atencoes);
        QFETCH(QString, situacao);
        QFETCH(QStringList, listadas);
        Tdm modulo; // not connected: the report reads no client record and asks nothing
        const DefinicaoQuadro definicao = Conferencia::definicao(modulo);
        TdmBase conferencia(definicao, modulo);
        Conferencia::preenche(resultado(40, atencoes), conferencia.dataSet(Conferencia::kDataSet));
        const PageModel model
            = QuadroReports::buildQuadroReport(Conferencia::kNumero, conferencia, AssinaturasRelatorio {});
        // At least two pages are needed, so the check that later pages hold no summary has
        // something to look at.
        QVERIFY(model.pageCount() >= 2);

        const ReportPage &primeira = model.page(0);
        const TextItem *resumo = primeira.findText(
            u"RESUMO: 40 verificações realizadas, %1 OK, %2 com ATENÇÃO"_s.arg(40 - atencoes).arg(atencoes));
        QVERIFY(resumo != nullptr);
        QVERIFY(primeira.findText(situacao) != nullptr);
        QStringList itens;
        for (const QString &texto : primeira.textStrings())
            if (texto.startsWith(u"•  "_s))
                itens << texto;
        QCOMPARE(itens, listadas);
        const TextItem *grupo = primeira.findText(Conferencia::grupoConcordancia);
        QVERIFY(grupo != nullptr);
        // The group heading must start more than 3 units per listed bullet below the summary line,
        // so it follows the whole list instead of overlapping it.
        QVERIFY(grupo->rect.top() > resumo->rect.bottom() + listadas.size() * 3.0);
        for (int pagina = 1; pagina < model.pageCount(); ++pagina)
            for (const QString &texto : model.page(pagina).textStrings())
                QVERIFY2(!texto.startsWith(u"RESUMO"_s) && !texto.startsWith(u"•  "_s), qPrintable(texto));
    }
};

QTEST_MAIN(TestLayoutConferencia)
#include "tst_layout_conferencia.moc"
