// The period check on a small journal: sound, every verification is OK; with one fault of each
// kind added, exactly the verification that looks for it says ATENÇÃO, and lists the row.

#include "ApoioTesteQuadros.h"
#include "CalculoPeriodo.h"
#include "conferencia/Conferencia.h"
#include "conferencia/Verificador.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace Conferencia;

namespace {

const QDate kData(2019, 3, 10);
const QDate kFim(2019, 3, 15);
constexpr int kFicha = 1;

Posting receita(const QString &fongrupo = {}, const QString &vingrupo = {})
{
    return { .fongrupo = fongrupo, .vingrupo = vingrupo, .vincodigo = u"001"_s };
}

// An education expense on a budget line, by default kFicha.
Posting despesaDaFicha(const QString &fongrupo, const QString &vingrupo, const QString &catec,
    const QString &subfuncao, int ficha = kFicha)
{
    Posting posting = despesa(fongrupo, vingrupo, catec, subfuncao);
    posting.fichaDes = ficha;
    return posting;
}

// Taxes and transfers, FUNDEB received and spent on teachers and on the rest, own and linked
// resources spent, every minimum met and every revenue named.
void diarioSadio(BaseDeTeste &base)
{
    JournalFixture &d = base.diario;
    // Names joined the way the statements join them: the code padded with zeros to ten digits.
    for (const auto &[codigo, nome] :
        { std::pair { u"11130311"_s, u"IRRF"_s }, { u"17180121"_s, u"FPM"_s }, { u"17580111"_s, u"FUNDEB"_s },
            { u"13210011"_s, u"REMUNERAÇÃO DE DEPÓSITOS"_s }, { u"17199911"_s, u"CONVÊNIO"_s } })
        base.banco.exec(u"INSERT INTO RECTAB (CODRE, CODRENUMERO, NOMRE) VALUES (?, ?, ?)"_s,
            { codigo, (codigo + u"0000000000"_s).left(10), nome });
    d.budgetLine(kFicha, u"12"_s, u"361"_s, u"3.1.90.11.01"_s, 90);

    d.post(u"621200000"_s, u"11130311"_s, kData, 0, 2000);
    d.post(u"621200000"_s, u"17180121"_s, kData, 0, 4000);
    d.post(u"621310100"_s, u"17180121"_s, kData, 800, 0);
    d.post(u"621200000"_s, u"17580111"_s, kData, 0, 1000, receita(u"02"_s, u"261"_s));
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 37.50, receita(u"02"_s, u"261"_s));
    d.post(u"622130400"_s, {}, kData, 0, 700, despesaDaFicha(u"02"_s, u"261"_s, u"3.1.90.11.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 100, despesaDaFicha(u"02"_s, u"261"_s, u"3.1.90.01.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 60, despesaDaFicha(u"02"_s, u"261"_s, u"3.1.90.03.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 340, despesaDaFicha(u"02"_s, u"262"_s, u"3.3.90.39.01"_s, u"361"_s));
    d.post(u"892110000"_s, {}, QDate(2019, 1, 2), 5000, 0,
        { .vingrupo = u"251"_s, .vincodigo = u"001"_s, .ie = 1, .cdfuncao = u"12"_s });
    d.post(u"621200000"_s, u"13210011"_s, kData, 0, 120.55, receita(u"02"_s, u"253"_s));
    d.post(
        u"622130400"_s, {}, kData, 0, 1500, despesaDaFicha(u"01"_s, u"220"_s, u"3.1.90.11.01"_s, u"361"_s));
    d.post(u"622130400"_s, {}, kData, 0, 400, despesaDaFicha(u"01"_s, u"210"_s, u"3.3.90.39.01"_s, u"365"_s));
    d.post(u"621200000"_s, u"17199911"_s, kData, 0, 500, receita(u"02"_s, u"220"_s));
    d.post(u"622130400"_s, {}, kData, 0, 300, despesaDaFicha(u"02"_s, u"220"_s, u"3.3.90.30.01"_s, u"361"_s));
}

Resultado confere(Tdm &modulo, EstrategiaCalculo estrategia = EstrategiaCalculo::Sql)
{
    CalculoPeriodo calculo(modulo, { QDate(2019, 1, 1), kFim, Unidade::Real, estrategia, u"2019"_s });
    Resultado resultado;
    calculo.executa(
        [&](ContextoCalculo &ctx, FbTransaction &snapshot) { resultado = calcula(ctx, snapshot); });
    return resultado;
}

QString descreve(const Resultado &r)
{
    QStringList linhas;
    for (const Verificacao &v : r.verificacoes)
        if (v.situacao == Situacao::Atencao) {
            QStringList figuras;
            for (const Figura &f : v.figuras)
                figuras << f.rotulo + u" = "_s + QString::number(f.valor, 'f', 4);
            linhas << v.regra + u" ["_s + figuras.join(u"; "_s) + u"]"_s;
        }
    return linhas.join(u"\n"_s);
}

} // namespace

class TestConferencia : public QObject {
    Q_OBJECT

private slots:
    void diarioSadioTudoOk_data();
    void diarioSadioTudoOk();
    void cadaFalhaUmaVerificacao_data();
    void cadaFalhaUmaVerificacao();
    void resultadoVoltaDoDataSet();
    void julgaNaPrecisaoImpressa_data();
    void julgaNaPrecisaoImpressa();
    void vinculadosComoImpressos();
};

void TestConferencia::diarioSadioTudoOk_data()
{
    QTest::addColumn<bool>("memoria");
    QTest::newRow("sql") << false;
    QTest::newRow("memoria") << true;
}

void TestConferencia::diarioSadioTudoOk()
{
    QFETCH(bool, memoria);
    BaseDeTeste base;
    diarioSadio(base);
    const Resultado r = confere(base.tdm, memoria ? EstrategiaCalculo::Memoria : EstrategiaCalculo::Sql);
    QVERIFY2(r.tudoOk(), qPrintable(descreve(r)));
    // Every group is there, and the minimums show what was applied.
    QStringList grupos;
    for (const Verificacao &v : r.verificacoes)
        if (!grupos.contains(v.grupo))
            grupos << v.grupo;
    QCOMPARE(grupos,
        (QStringList { grupoConcordancia, grupoTotais, grupoPercentuais, grupoMinimos, grupoLancamentos }));
    const auto minimo = std::find_if(r.verificacoes.cbegin(), r.verificacoes.cend(),
        [](const Verificacao &v) { return v.grupo == grupoMinimos; });
    QCOMPARE(minimo->figuras.at(0).valor, 1500.0); // 25% of 2 000 + 4 000
}

void TestConferencia::cadaFalhaUmaVerificacao_data()
{
    QTest::addColumn<int>("falha");
    QTest::addColumn<QString>("regra");
    QTest::addColumn<bool>("memoria");
    const QList<std::pair<const char *, QString>> falhas { { "função 12 fora das seções",
                                                               u"Despesas da função 12 cuja subfunção"_s },
        { "sem modalidade", u"Despesas da função 12 sem categoria"_s },
        { "ficha sem cadastro", u"Lançamentos com ficha"_s },
        { "subfunção não numérica", u"Lançamentos cuja função ou subfunção"_s },
        { "receita sem nome", u"Receitas (contas 521"_s },
        { "depois do fim no mesmo mês", u"Lançamentos com data posterior"_s },
        { "mínimo constitucional", u"Constituição Federal, art. 212"_s } };
    for (bool memoria : { false, true }) {
        for (qsizetype i = 0; i < falhas.size(); ++i)
            QTest::addRow("%s, %s", falhas[i].first, memoria ? "memória" : "sql")
                << int(i) << falhas[i].second << memoria;
    }
}

void TestConferencia::cadaFalhaUmaVerificacao()
{
    QFETCH(int, falha);
    QFETCH(QString, regra);
    QFETCH(bool, memoria);
    BaseDeTeste base;
    diarioSadio(base);
    JournalFixture &d = base.diario;
    switch (falha) {
    case 0: // sub-function 999: in no section of Quadro 3
        d.post(u"622130400"_s, {}, kData, 0, 12.34,
            despesaDaFicha(u"01"_s, u"220"_s, u"3.3.90.39.01"_s, u"999"_s));
        break;
    case 1: // a budget line without modality
        d.budgetLine(2, u"12"_s, u"361"_s, u"3.3.90.39.01"_s);
        d.post(u"622130400"_s, {}, kData, 0, 12.34,
            despesaDaFicha(u"01"_s, u"220"_s, u"3.3.90.39.01"_s, u"361"_s, 2));
        break;
    case 2: // a budget line nobody registered, on a row of no function
        d.post(u"622130400"_s, {}, kData, 0, 12.34, { .fongrupo = u"01"_s, .fichaDes = 77 });
        break;
    case 3: // a sub-function that is no number, outside education
        d.post(u"999999999"_s, {}, kData, 12.34, 0, { .cdfuncao = u"04"_s, .cdsubfuncao = u"1A2"_s });
        break;
    case 4: // a revenue nobody named
        d.post(u"621200000"_s, u"19990011"_s, kData, 0, 12.34);
        break;
    case 5: // after the end, in the same month
        d.post(u"999999999"_s, {}, QDate(2019, 3, 20), 12.34, 0);
        break;
    case 6: // more tax revenue than the own spending covers
        d.post(u"621200000"_s, u"11130311"_s, kData, 0, 10000);
        break;
    }
    const Resultado r = confere(base.tdm, memoria ? EstrategiaCalculo::Memoria : EstrategiaCalculo::Sql);
    QCOMPARE(r.atencoes(), 1);
    const auto atencao = std::find_if(r.verificacoes.cbegin(), r.verificacoes.cend(),
        [](const Verificacao &v) { return v.situacao == Situacao::Atencao; });
    QVERIFY2(atencao->regra.startsWith(regra), qPrintable(atencao->regra));
    if (atencao->grupo == grupoLancamentos) {
        QCOMPARE(atencao->figuras.at(0).valor, 1.0);
        QCOMPARE(std::abs(atencao->figuras.at(1).valor), 12.34);
        QCOMPARE(atencao->linhas.size(), 1);
        QCOMPARE(std::abs(atencao->linhas.first().valor), 12.34);
    } else {
        // The margin is what was applied less the minimum (25% of 16 000).
        QCOMPARE(atencao->figuras.last().valor, 2700.0 - 4000.0);
    }
}

// The report and the command line read the result back from the dataset the module filled.
void TestConferencia::resultadoVoltaDoDataSet()
{
    BaseDeTeste base;
    diarioSadio(base);
    base.diario.post(u"999999999"_s, {}, QDate(2019, 3, 20), 12.34, 0);
    const Resultado r = confere(base.tdm);
    ClientDataSet cds(kDataSet);
    preenche(r, cds);
    const Resultado lido = le(cds);
    QCOMPARE(lido.verificacoes.size(), r.verificacoes.size());
    QCOMPARE(lido.atencoes(), 1);
    for (qsizetype i = 0; i < r.verificacoes.size(); ++i) {
        QCOMPARE(lido.verificacoes[i].regra, r.verificacoes[i].regra);
        QCOMPARE(lido.verificacoes[i].grupo, r.verificacoes[i].grupo);
        QCOMPARE(lido.verificacoes[i].figuras.size(), r.verificacoes[i].figuras.size());
        QCOMPARE(lido.verificacoes[i].linhas.size(), r.verificacoes[i].linhas.size());
    }
    QCOMPARE(lido.verificacoes.last().linhas.first().data, QDate(2019, 3, 20));
}

// The agreement checks cannot fail on a sound computation, so their judging is shown here: a
// cent or a hundredth of a percent apart is a difference, rounding the rule allows is not.
void TestConferencia::julgaNaPrecisaoImpressa_data()
{
    QTest::addColumn<bool>("percentual");
    QTest::addColumn<QVariant>("impresso"); // the figure or the printed percentage
    QTest::addColumn<double>("outro"); // the other figure, or the part divided
    QTest::addColumn<double>("base"); // percentages: the base; figures: the rounding allowed
    QTest::addColumn<double>("erroBase");
    QTest::addColumn<bool>("ok");
    QTest::newRow("iguais") << false << QVariant(1234.56) << 1234.56 << 0.0 << 0.0 << true;
    QTest::newRow("um centavo") << false << QVariant(1234.56) << 1234.57 << 0.0 << 0.0 << false;
    QTest::newRow("arredondamento permitido") << false << QVariant(1234.56) << 1234.57 << 0.01 << 0.0 << true;
    QTest::newRow("além do permitido") << false << QVariant(1234.56) << 1234.58 << 0.01 << 0.0 << false;
    QTest::newRow("percentual exato") << true << QVariant(25.0) << 250.0 << 1000.0 << 0.0 << true;
    QTest::newRow("percentual arredondado") << true << QVariant(33.33) << 1.0 << 3.0 << 0.0 << true;
    QTest::newRow("um centésimo") << true << QVariant(25.01) << 250.0 << 1000.0 << 0.0 << false;
    QTest::newRow("base zero, nada impresso") << true << QVariant() << 0.0 << 0.0 << 0.0 << true;
    QTest::newRow("base zero, zero impresso") << true << QVariant(0.0) << 0.0 << 0.0 << 0.0 << false;
    QTest::newRow("nada impresso") << true << QVariant() << 250.0 << 1000.0 << 0.0 << false;
    QTest::newRow("base incerta perto de zero") << true << QVariant(99.0) << 1.0 << 0.01 << 0.015 << true;
}

void TestConferencia::julgaNaPrecisaoImpressa()
{
    QFETCH(bool, percentual);
    QFETCH(QVariant, impresso);
    QFETCH(double, outro);
    QFETCH(double, base);
    QFETCH(double, erroBase);
    QFETCH(bool, ok);
    QList<Verificacao> saida;
    Verificador v(saida, grupoTotais);
    if (percentual)
        v.percentuais(u"regra"_s, { { u"linha"_s, impresso, outro, base, 0.005, erroBase } });
    else
        v.iguais(u"regra"_s, valor(u"a"_s, impresso.toDouble()), valor(u"b"_s, outro), base);
    QCOMPARE(saida.size(), 1);
    QCOMPARE(saida.first().grupo, grupoTotais);
    QCOMPARE(saida.first().situacao == Situacao::Ok, ok);
}

// Quadro 9's linked resources are held to Quadro 7's TOTAL line as printed, sign included: with
// more spent beyond the balances of earlier years than left in them, the balance is negative on
// both statements.
void TestConferencia::vinculadosComoImpressos()
{
    BaseDeTeste base;
    diarioSadio(base);
    base.diario.post(u"821110200"_s, {}, QDate(2019, 1, 2), 0, 100,
        { .fongrupo = u"92"_s, .vingrupo = u"220"_s, .vincodigo = u"001"_s, .ie = 1 });
    base.diario.post(u"821110200"_s, {}, QDate(2019, 1, 2), 400, 0,
        { .fongrupo = u"95"_s, .vingrupo = u"200"_s, .vincodigo = u"001"_s, .ie = 1 });
    const Resultado r = confere(base.tdm);
    QVERIFY2(r.tudoOk(), qPrintable(descreve(r)));
    const auto figurasDe = [&r](const QString &inicio) {
        const auto v = std::find_if(r.verificacoes.cbegin(), r.verificacoes.cend(),
            [&](const Verificacao &x) { return x.regra.startsWith(inicio); });
        return v == r.verificacoes.cend() ? QList<Figura>() : v->figuras;
    };
    const QList<Figura> saldo
        = figurasDe(u"Quadro 9, Recursos Vinculados, Saldo de Exer.Anteriores = Quadro 7"_s);
    QCOMPARE(saldo.size(), 2);
    QCOMPARE(saldo.at(0).valor, -300.0);
    QCOMPARE(saldo.at(1).valor, -300.0);
    const QList<Figura> total = figurasDe(u"Quadro 9, Total de Rec.Vinculados = Quadro 7"_s);
    QCOMPARE(total.size(), 2);
    QCOMPARE(total.at(1).valor, 500.0 - 300.0);
}

QTEST_GUILESS_MAIN(TestConferencia)
#include "tst_conferencia.moc"
