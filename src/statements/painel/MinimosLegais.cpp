#include "MinimosLegais.h"

#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "LinhasQuadros.h"

#include <QLocale>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace MinimosLegais {

namespace {

namespace Q1 = LinhasQuadros::Q1;
namespace Q5 = LinhasQuadros::Q5;
namespace Q9 = LinhasQuadros::Q9;

// anoInicial and anoFinal are both inclusive, as emVigor tests them.
MinimoLegal linha(
    QString codigo, QString descricao, QString baseLegal, double percentual, int anoInicial, int anoFinal)
{
    MinimoLegal m;
    m.codigo = std::move(codigo);
    m.descricao = std::move(descricao);
    m.baseLegal = std::move(baseLegal);
    m.percentual = percentual;
    m.anoInicial = anoInicial;
    m.anoFinal = anoFinal;
    return m;
}

// The constitutional minimum: own resources applied in education against the tax revenue.
MinimoLegal impostos(MinimoLegal m)
{
    m.linhaReceitaQ9 = Q9::kATotalImpostos;
    m.linhaAplicadaQ9 = Q9::kBProprios;
    m.origemPrevisao = MinimoLegal::OrigemPrevisao::Quadro1;
    m.linhasPrevisao = { Q1::kTotalReceitas };
    return m;
}

// A FUNDEB minimum: against the fund's revenue (transfers and investment income), Quadro 5's.
MinimoLegal fundeb(MinimoLegal m, int linhaAplicada, const QString &titulo)
{
    m.linhaReceitaQ9 = Q9::kATotalFundeb;
    m.linhaAplicadaQ9 = linhaAplicada;
    m.tituloAplicadaQ9 = titulo;
    m.origemPrevisao = MinimoLegal::OrigemPrevisao::Quadro5;
    m.linhasPrevisao = { Q5::kAReceitaTransferencias, Q5::kAReceitaAplicacoes };
    return m;
}

QList<MinimoLegal> monta()
{
    // FUNDEB of Law 11.494/2007 ran from 2007 to 2020; Law 14.113/2020 rules it from 2021.
    constexpr int kUltimoAnoLei11494 = 2020;
    QList<MinimoLegal> lista;

    MinimoLegal mde = impostos(linha(u"MDE25"_s, u"Manutenção e desenvolvimento do ensino (25 %)"_s,
        u"Constituição Federal, art. 212"_s, 25, 1988, 9999));
    // Only the three minimums printed on Quadro 9 get linhaMinimoQ9. The 2021 rows keep 0, so
    // minimoSobreArrecadado computes their value instead.
    mde.linhaMinimoQ9 = Q9::kAMinimoImpostos;
    mde.regraConferencia
        = u"Constituição Federal, art. 212: despesa líquida com recursos próprios em educação (Quadro 9) ≥ 25% da receita de impostos"_s;
    lista << mde;

    MinimoLegal magisterio = fundeb(linha(u"FUNDEB60"_s, u"FUNDEB: remuneração do magistério (60 %)"_s,
                                        u"Lei nº 11.494/2007, art. 22"_s, 60, 2007, kUltimoAnoLei11494),
        Q9::kBFundebMagisterio, {});
    magisterio.linhaMinimoQ9 = Q9::kAMinimoFundebMagisterio;
    magisterio.regraConferencia
        = u"FUNDEB, art. 22: despesa líquida com o magistério ≥ 60% do Total do FUNDEB"_s;
    lista << magisterio;

    MinimoLegal exercicio = fundeb(linha(u"FUNDEB95"_s, u"FUNDEB: aplicação no exercício (95 %)"_s,
                                       u"Lei nº 11.494/2007, art. 21, § 2º"_s, 95, 2007, kUltimoAnoLei11494),
        Q9::kBFundeb, u"Total"_s);
    exercicio.linhaMinimoQ9 = Q9::kAMinimoFundebTotal;
    exercicio.regraConferencia = u"FUNDEB, art. 21, § 2º: despesa líquida total ≥ 95% do Total do FUNDEB"_s;
    lista << exercicio;

    // Quadro 9 keeps the layout of the court's form, which prints the minimums of Law 11.494:
    // these two are computed from the fund's total, not read from a printed line.
    MinimoLegal profissionais
        = fundeb(linha(u"FUNDEB70"_s, u"FUNDEB: remuneração dos profissionais da educação básica (70 %)"_s,
                     u"Lei nº 14.113/2020, art. 26"_s, 70, kUltimoAnoLei11494 + 1, 9999),
            Q9::kBFundebMagisterio, {});
    profissionais.regraConferencia
        = u"FUNDEB, Lei nº 14.113/2020, art. 26: despesa líquida com a remuneração dos profissionais da educação básica ≥ 70% do Total do FUNDEB"_s;
    lista << profissionais;

    MinimoLegal noExercicio
        = fundeb(linha(u"FUNDEB90"_s, u"FUNDEB: aplicação no exercício (90 %)"_s,
                     u"Lei nº 14.113/2020, art. 25, § 3º"_s, 90, kUltimoAnoLei11494 + 1, 9999),
            Q9::kBFundeb, u"Total"_s);
    noExercicio.regraConferencia
        = u"FUNDEB, Lei nº 14.113/2020, art. 25, § 3º: despesa líquida total ≥ 90% do Total do FUNDEB"_s;
    lista << noExercicio;
    return lista;
}

QString filtroAplicado(const MinimoLegal &m)
{
    // The title, one of this table's constants, goes into the filter between quotes.
    QString filtro = LinhasQuadros::ordem(m.linhaAplicadaQ9);
    if (!m.tituloAplicadaQ9.isEmpty())
        filtro += u" AND TITULO = '%1'"_s.arg(m.tituloAplicadaQ9);
    return filtro;
}

// Indexed by int(FaseDespesa): 0 EMPENHADO, 1 LIQUIDADO, 2 PAGO.
const QString kColunasFase[] = { u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s };

} // namespace

const QList<MinimoLegal> &todos()
{
    // A function-local static is built on the first call, and the reference returned stays valid
    // for the rest of the program.
    static const QList<MinimoLegal> lista = monta();
    return lista;
}

QList<MinimoLegal> emVigor(int ano)
{
    QList<MinimoLegal> lista;
    for (const MinimoLegal &m : todos()) {
        if (ano >= m.anoInicial && ano <= m.anoFinal)
            lista << m;
    }
    return lista;
}

double valorQ9A(const ClientDataSet &q9a, int seq)
{
    const QString texto = q9a.firstValueWhere(u"VALOR"_s, LinhasQuadros::seq(seq)).toString();
    // Brazilian parsing reads "1.234,56" as 1234.56. A missing row gives an empty text, and an
    // unreadable text gives 0.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto);
}

double receita(const MinimoLegal &m, const ClientDataSet &q9a)
{
    return valorQ9A(q9a, m.linhaReceitaQ9);
}

double previsao(const MinimoLegal &m, const ClientDataSet &q1, const ClientDataSet &q5a)
{
    double soma = 0;
    for (int l : m.linhasPrevisao) {
        // Quadro 1 is looked up by SEQ in PREV_ATUAL, Quadro 5 by ORDEM in VALOR1. FUNDEB adds its
        // transfers and investment-income lines.
        soma += m.origemPrevisao == MinimoLegal::OrigemPrevisao::Quadro1
            ? q1.firstFloatWhere(u"PREV_ATUAL"_s, LinhasQuadros::seq(l))
            : q5a.firstFloatWhere(u"VALOR1"_s, LinhasQuadros::ordem(l));
    }
    return ApoioQuadros::r2(soma);
}

double aplicado(const MinimoLegal &m, const ClientDataSet &q9b, FaseDespesa fase)
{
    return q9b.firstFloatWhere(kColunasFase[int(fase)], filtroAplicado(m));
}

double percentualLiquidadoImpresso(const MinimoLegal &m, const ClientDataSet &q9b)
{
    return q9b.firstFloatWhere(u"LIQUIDADO_PER"_s, filtroAplicado(m));
}

double minimoSobreArrecadado(const MinimoLegal &m, const ClientDataSet &q9a)
{
    // Zero means Quadro 9 prints no such line. Example: FUNDEB70 on a fund total of 1 000 000,00
    // gives 700 000,00.
    if (m.linhaMinimoQ9 != 0)
        return valorQ9A(q9a, m.linhaMinimoQ9);
    return ApoioQuadros::r2(receita(m, q9a) * m.percentual / 100);
}

} // namespace MinimosLegais
