#include "VerificacoesQuadros.h"

#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "GeradoresQuadros.h"
#include "LinhasQuadros.h"
#include "QuadrosCalculados.h"
#include "Verificador.h"
#include "painel/MinimosLegais.h"

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

namespace Q1 = LinhasQuadros::Q1;
namespace Q2 = LinhasQuadros::Q2;
namespace Q5 = LinhasQuadros::Q5;
namespace Q51 = LinhasQuadros::Q51;
namespace Q6 = LinhasQuadros::Q6;
namespace Q7 = LinhasQuadros::Q7;
namespace Q9 = LinhasQuadros::Q9;
using LinhasQuadros::ordem;
using LinhasQuadros::seq;

// A statement as printed: the computation's own, copied into datasets laid out (ordered, with
// the calculated sums) as its print reads them.
class QuadroImpresso {
public:
    QuadroImpresso(ContextoCalculo &ctx, const QString &numero)
    {
        const DefinicaoQuadro &definicao = *DefinicaoQuadro::find(numero);
        DefinicaoQuadro::Resultado lista;
        for (const QString &nome : definicao.dataSets) {
            m_dataSets.push_back(std::make_unique<ClientDataSet>(nome));
            lista << m_dataSets.back().get();
        }
        if (definicao.preparaDataSets)
            definicao.preparaDataSets(lista);
        definicao.gera(ctx, lista);
    }
    const ClientDataSet &operator[](int indice) const { return *m_dataSets.at(size_t(indice)); }

private:
    std::vector<std::unique_ptr<ClientDataSet>> m_dataSets;
};

double soma(const ClientDataSet &ds, const QString &campo, const QString &filtro)
{
    return ds.sumWhere(campo, filtro);
}

// Quadro 9's section A keeps its amounts as Brazilian text.
using MinimosLegais::valorQ9A;

const QString kColunasExecucao[] = { u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s };
const QString kNomesExecucao[] = { u"empenhado"_s, u"liquidado"_s, u"pago"_s };

// The three execution columns of one row of `a` against `b`, and optionally the three
// percentages.
QList<std::pair<Figura, Figura>> paresExecucao(const QString &rotuloA, const ClientDataSet &a,
    const QString &filtroA, const QString &rotuloB, const ClientDataSet &b, const QString &filtroB,
    bool comPercentuais, bool absolutoB = false)
{
    QList<std::pair<Figura, Figura>> pares;
    for (int i = 0; i < 3; ++i) {
        const double vb = soma(b, kColunasExecucao[i], filtroB);
        pares.append({ valor(rotuloA + u", "_s + kNomesExecucao[i], soma(a, kColunasExecucao[i], filtroA)),
            valor(rotuloB + u", "_s + kNomesExecucao[i], absolutoB ? std::abs(vb) : vb) });
    }
    if (comPercentuais)
        for (int i = 0; i < 3; ++i) {
            const QString campo = kColunasExecucao[i] + u"_PER"_s;
            pares.append({ percentual(rotuloA + u", % "_s + kNomesExecucao[i], soma(a, campo, filtroA)),
                percentual(rotuloB + u", % "_s + kNomesExecucao[i], soma(b, campo, filtroB)) });
        }
    return pares;
}

// Net rows: each execution column of `liquida` is that of `bruta` less those of `deducoes`.
QList<std::pair<Figura, Figura>> paresLiquidos(
    const ClientDataSet &ds, int liquida, int bruta, const QList<int> &deducoes)
{
    QList<std::pair<Figura, Figura>> pares;
    for (int i = 0; i < 3; ++i) {
        double esperado = soma(ds, kColunasExecucao[i], ordem(bruta));
        for (int d : deducoes)
            esperado -= soma(ds, kColunasExecucao[i], ordem(d));
        pares.append({ valor(u"Linha %1, %2"_s.arg(liquida).arg(kNomesExecucao[i]),
                           soma(ds, kColunasExecucao[i], ordem(liquida))),
            valor(u"Linha %1 menos deduções, %2"_s.arg(bruta).arg(kNomesExecucao[i]), esperado) });
    }
    return pares;
}

// The rule of one net line of Quadro 5's section C or Quadro 5.1's section B, as the list of
// the net lines says it: "MAGISTÉRIO (31) = MAGISTÉRIO (2) − deduções 10 e 11".
void confereLiquidas(Verificador &v, const QString &secao, const ClientDataSet &ds)
{
    for (const Q5::Liquida &l : Q5::liquidas()) {
        QStringList deducoes;
        for (int d : l.deducoes)
            deducoes << QString::number(d);
        const QString ultima = deducoes.takeLast();
        v.todosIguais(u"%1, Despesas Líquidas: %2 (%3) = %2 (%4) − deduções %5 e %6"_s.arg(secao, l.titulo)
                          .arg(l.linha)
                          .arg(l.bruta)
                          .arg(deducoes.join(u", "_s), ultima),
            paresLiquidos(ds, l.linha, l.bruta, l.deducoes));
    }
}

// Every percentage of the listed rows of a section against its base.
QList<Verificador::Percentual> percentuaisDe(const ClientDataSet &ds, const QString &secao,
    const QList<int> &linhas, double baseExecucao, double erroBaseExecucao, double baseDotacao,
    double erroBaseDotacao)
{
    QList<Verificador::Percentual> casos;
    for (int linha : linhas) {
        const QString filtro = ordem(linha);
        if (!ds.firstValueWhere(u"DOTACAO"_s, filtro).isNull())
            casos.append({ u"%1, linha %2, dotação"_s.arg(secao).arg(linha),
                ds.firstValueWhere(u"DOTACAO_PER"_s, filtro), ds.firstFloatWhere(u"DOTACAO"_s, filtro),
                baseDotacao, 0.005, erroBaseDotacao });
        for (int i = 0; i < 3; ++i)
            casos.append({ u"%1, linha %2, %3"_s.arg(secao).arg(linha).arg(kNomesExecucao[i]),
                ds.firstValueWhere(kColunasExecucao[i] + u"_PER"_s, filtro),
                ds.firstFloatWhere(kColunasExecucao[i], filtro), baseExecucao, 0.005, erroBaseExecucao });
    }
    return casos;
}

// What the checks read, section by section.
struct Quadros {
    const ClientDataSet &q1;
    const ClientDataSet &q2;
    const ClientDataSet &q5a, &q5b, &q5c;
    const ClientDataSet &q51a, &q51b, &q51c;
    const ClientDataSet &q6a, &q6b, &q6c;
    const ClientDataSet &q7;
    const ClientDataSet &q9a;
    const ClientDataSet &q9b;
};

double q1Acumulado(const ClientDataSet &q1, int linha)
{
    return q1.firstFloatWhere(u"ACUMULADO"_s, seq(linha));
}

void concordancia(const Quadros &q, QList<Verificacao> &saida)
{
    Verificador v(saida, grupoConcordancia);

    // Quadro 9, section A, from Quadros 1, 5, 5.1 and 7.
    const struct {
        int seq;
        QString regra;
        QString origem;
        double valor;
    } linhasA[] = {
        { Q9::kAImpostosProprios, u"Quadro 9, Impostos Próprios = Quadro 1, linha 0002 (acumulado)"_s,
            u"Quadro 1"_s, q1Acumulado(q.q1, Q1::kProprios) },
        { Q9::kATransferencias,
            u"Quadro 9, Transferências Constitucionais = Quadro 1, linha 0030 (acumulado)"_s, u"Quadro 1"_s,
            q1Acumulado(q.q1, Q1::kTransferencias) },
        { Q9::kATotalImpostos, u"Quadro 9, Total da Receita de Impostos = Quadro 1, linha 0050 (acumulado)"_s,
            u"Quadro 1"_s, q1Acumulado(q.q1, Q1::kTotalReceitas) },
        { Q9::kAFundebTransferencias,
            u"Quadro 9, FUNDEB, Transferências do Exercício = Quadro 5, Receitas de Transferências (até o período)"_s,
            u"Quadro 5"_s, q.q5a.firstFloatWhere(u"VALOR2"_s, ordem(Q5::kAReceitaTransferencias)) },
        { Q9::kAFundebAplicacoes,
            u"Quadro 9, FUNDEB, Aplicações Financeiras = Quadro 5, Receitas de Aplic. Financeiras (até o período)"_s,
            u"Quadro 5"_s, q.q5a.firstFloatWhere(u"VALOR2"_s, ordem(Q5::kAReceitaAplicacoes)) },
        { Q9::kAFundefSaldo, u"Quadro 9, FUNDEF, Saldo de Exer.Anteriores = Quadro 5.1, saldo remanescente"_s,
            u"Quadro 5.1"_s, q.q51a.firstFloatWhere(u"VALOR"_s, ordem(Q51::kASaldo)) },
        { Q9::kAFundefAplicacoes,
            u"Quadro 9, FUNDEF, Aplicações Financeiras = Quadro 5.1, receita de aplicações financeiras"_s,
            u"Quadro 5.1"_s, q.q51a.firstFloatWhere(u"VALOR"_s, ordem(Q51::kAAplicacoes)) },
        { Q9::kATotalFundef, u"Quadro 9, Total do FUNDEF = Quadro 5.1, total das receitas a aplicar"_s,
            u"Quadro 5.1"_s, q.q51a.firstFloatWhere(u"VALOR"_s, ordem(Q51::kATotal)) },
        // Quadro 7's TOTAL line as printed, sign included.
        { Q9::kAVinculadosRecebidos,
            u"Quadro 9, Recursos Vinculados, Recebidos no Exercício = Quadro 7, TOTAL da coluna Arrecadação no Exercício"_s,
            u"Quadro 7"_s, soma(q.q7, u"ARRECADADO"_s, seq(Q7::kLinha)) },
        { Q9::kAVinculadosSaldo,
            u"Quadro 9, Recursos Vinculados, Saldo de Exer.Anteriores = Quadro 7, TOTAL da coluna Saldo de Exerc. Anteriores"_s,
            u"Quadro 7"_s, soma(q.q7, u"SALDO_ANT"_s, seq(Q7::kLinha)) },
        { Q9::kATotalVinculados, u"Quadro 9, Total de Rec.Vinculados = Quadro 7, TOTAL da coluna Total"_s,
            u"Quadro 7"_s, soma(q.q7, u"SOMAF"_s, seq(Q7::kLinha)) },
    };
    for (const auto &linha : linhasA)
        v.iguais(
            linha.regra, valor(u"Quadro 9"_s, valorQ9A(q.q9a, linha.seq)), valor(linha.origem, linha.valor));

    // Quadro 9, section B, from Quadros 5, 6 and 7.
    v.todosIguais(
        u"Quadro 9, Recursos Próprios = soma das Despesas Líquidas do Quadro 6 (linhas 30 a 32), valores e percentuais"_s,
        paresExecucao(u"Quadro 9"_s, q.q9b, ordem(Q9::kBProprios), u"Quadro 6"_s, q.q6c,
            ordem(Q6::kCLiquidaFundamental) + u" OR "_s + ordem(Q6::kCLiquidaInfantil) + u" OR "_s
                + ordem(Q6::kCLiquidaRetencao),
            true));
    const struct {
        QString filtro;
        QString titulo;
        int linhaQ5;
    } linhasB[] = {
        { ordem(Q9::kBFundebMagisterio), u"FUNDEB, Magistério"_s, Q5::kCLiquidaMagisterio },
        { ordem(Q9::kBFundeb) + u" AND TITULO = 'Outras'"_s, u"FUNDEB, Outras"_s, Q5::kCLiquidaOutras },
        { ordem(Q9::kBFundeb) + u" AND TITULO = 'Total'"_s, u"FUNDEB, Total"_s, Q5::kCLiquidaTotal },
        { ordem(Q9::kBFundefMagisterio), u"FUNDEF Exerc. Anteriores, Magistério"_s, Q5::kCPensoesMagisterio },
        { ordem(Q9::kBFundefTotal), u"FUNDEF Exerc. Anteriores, Total"_s, Q5::kCAposentadoriasMagisterio },
    };
    for (const auto &linha : linhasB)
        v.todosIguais(u"Quadro 9, %1 = Quadro 5, seção C, linha %2, valores e percentuais"_s.arg(linha.titulo)
                          .arg(linha.linhaQ5),
            paresExecucao(
                u"Quadro 9"_s, q.q9b, linha.filtro, u"Quadro 5"_s, q.q5c, ordem(linha.linhaQ5), true));
    v.todosIguais(
        u"Quadro 9, Outras Vinculações = soma das colunas Empenhado, Liquidado e Pago do Quadro 7"_s,
        paresExecucao(u"Quadro 9"_s, q.q9b, ordem(Q9::kBOutrasVinculacoes), u"Quadro 7"_s, q.q7,
            seq(Q7::kLinha), false),
        0.005);

    // Quadros 5, 5.1 and 6 from Quadros 1 and 2.
    const auto q2 = [&q](const QString &campo, const QString &filtro) { return soma(q.q2, campo, filtro); };
    const auto q1 = [&q](const QString &campo, int linha) { return soma(q.q1, campo, seq(linha)); };
    const struct {
        QString titulo;
        int linha;
        QString filtroQ2;
        QString linhaQ2;
    } receitasQ5[] = {
        { u"Receitas de Transferências"_s, Q5::kAReceitaTransferencias,
            seq(Q2::kParteFundeb, Q2::kFundebTransferencias), u"parte 2, linha 0003"_s },
        { u"Receitas de Aplic. Financeiras"_s, Q5::kAReceitaAplicacoes,
            seq(Q2::kParteFundeb, Q2::kFundebAplicacoes), u"parte 2, linha 0004"_s },
    };
    for (const auto &r : receitasQ5)
        v.todosIguais(
            u"Quadro 5, %1 = Quadro 2, %2 (previsão atualizada e acumulado)"_s.arg(r.titulo, r.linhaQ2),
            { { valor(u"Quadro 5, previsão"_s, q.q5a.firstFloatWhere(u"VALOR1"_s, ordem(r.linha))),
                  valor(u"Quadro 2, previsão"_s, q2(u"PREV_ATUAL"_s, r.filtroQ2)) },
                { valor(u"Quadro 5, até o período"_s, q.q5a.firstFloatWhere(u"VALOR2"_s, ordem(r.linha))),
                    valor(u"Quadro 2, acumulado"_s, q2(u"ACUMULADO"_s, r.filtroQ2)) } });
    v.todosIguais(
        u"Quadro 5, Retenções ao FUNDEB = Quadro 1, linha 0061, sem sinal (previsão atualizada e acumulado)"_s,
        { { valor(u"Quadro 5, previsão"_s, q.q5b.firstFloatWhere(u"VALOR1"_s, ordem(Q5::kBRetencoes))),
              valor(u"Quadro 1, previsão"_s, std::abs(q1(u"PREV_ATUAL"_s, Q1::kReducoesTransferencias))) },
            { valor(u"Quadro 5, retido"_s, q.q5b.firstFloatWhere(u"VALOR2"_s, ordem(Q5::kBRetencoes))),
                valor(
                    u"Quadro 1, acumulado"_s, std::abs(q1(u"ACUMULADO"_s, Q1::kReducoesTransferencias))) } });
    v.iguais(u"Quadro 5, Transferências Recebidas = Quadro 2, parte 2, linha 0003 (acumulado), sem sinal"_s,
        valor(u"Quadro 5"_s, q.q5b.firstFloatWhere(u"VALOR1"_s, ordem(Q5::kBApuracao))),
        valor(u"Quadro 2"_s, std::abs(q2(u"ACUMULADO"_s, seq(Q2::kParteFundeb, Q2::kFundebTransferencias)))));
    v.iguais(
        u"Quadro 5.1, receita de aplicações financeiras = Quadro 2, parte 1, linha 0002 das aplicações 253"_s,
        valor(u"Quadro 5.1"_s, q.q51a.firstFloatWhere(u"VALOR"_s, ordem(Q51::kAAplicacoes))),
        valor(u"Quadro 2"_s,
            q2(u"ACUMULADO"_s,
                seq(Q2::kParteVinculadas, Q2::kAplicacoesFinanceiras) + u" AND VINGRUPO = '253*'"_s)));
    const struct {
        QString titulo;
        int linha;
    } receitasQ6[] = {
        { u"Próprios"_s, Q1::kProprios },
        { u"Transferências da União"_s, Q1::kTransferenciasFederais },
        { u"Transferências do Estado"_s, Q1::kTransferenciasEstaduais },
        { u"Retenções ao FUNDEB"_s, Q1::kReducoesTransferencias },
    };
    for (const auto &r : receitasQ6) {
        const QString filtro = u"TITULO = '%1'"_s.arg(r.titulo);
        v.todosIguais(
            u"Quadro 6, %1 = Quadro 1, linha %2 (previsão atualizada e acumulado)"_s.arg(r.titulo).arg(
                r.linha, 4, 10, QChar(u'0')),
            { { valor(u"Quadro 6, previsão"_s, q.q6a.firstFloatWhere(u"VALOR1"_s, filtro)),
                  valor(u"Quadro 1, previsão"_s, q1(u"PREV_ATUAL"_s, r.linha)) },
                { valor(u"Quadro 6, até o período"_s, q.q6a.firstFloatWhere(u"VALOR2"_s, filtro)),
                    valor(u"Quadro 1, acumulado"_s, q1(u"ACUMULADO"_s, r.linha)) } });
    }
    QList<std::pair<Figura, Figura>> retencao;
    retencao.append({ valor(u"Quadro 6, dotação"_s, q.q6c.firstFloatWhere(u"DOTACAO"_s, ordem(3))),
        valor(u"Quadro 1, previsão"_s, std::abs(q1(u"PREV_ATUAL"_s, Q1::kReducoesTransferencias))) });
    for (int i = 0; i < 3; ++i)
        retencao.append({ valor(u"Quadro 6, "_s + kNomesExecucao[i],
                              q.q6c.firstFloatWhere(kColunasExecucao[i], ordem(3))),
            valor(u"Quadro 1, acumulado"_s, std::abs(q1(u"ACUMULADO"_s, Q1::kReducoesTransferencias))) });
    v.todosIguais(u"Quadro 6, Retenção ao FUNDEB (despesa) = Quadro 1, linha 0061, sem sinal"_s, retencao);
}

void totais(const Quadros &q, QList<Verificacao> &saida)
{
    Verificador v(saida, grupoTotais);
    const auto a9 = [&q](int seq) { return valorQ9A(q.q9a, seq); };

    // Quadro 1: each total line is the sum of the lines below it.
    QList<std::pair<Figura, Figura>> linhasQ1;
    QStringList linhasTotal;
    for (const TEnsinoQ1::Total &t : TEnsinoQ1::totais()) {
        linhasTotal << u"%1"_s.arg(t.linha, 4, 10, QChar(u'0'));
        for (const QString &campo : { u"PREV_INICIAL"_s, u"PREV_ATUAL"_s, u"ACUMULADO"_s }) {
            double partes = 0;
            QStringList nomes;
            for (int parte : t.partes) {
                partes += soma(q.q1, campo, u"SEQ = "_s + QString::number(parte));
                nomes << QString::number(parte);
            }
            linhasQ1.append({ valor(u"Linha %1, %2"_s.arg(t.linha).arg(campo),
                                  soma(q.q1, campo, u"SEQ = "_s + QString::number(t.linha))),
                valor(u"Soma das linhas %1"_s.arg(nomes.join(u", "_s)), partes) });
        }
    }
    linhasTotal.sort();
    v.todosIguais(
        u"Quadro 1: cada linha de total (%1) = soma das suas linhas"_s.arg(linhasTotal.join(u", "_s)),
        linhasQ1);

    // Quadro 9, section A. Each total is the sum of its lines as printed, or of lines rounded
    // apart (half a cent each).
    v.iguais(u"Quadro 9, Total do FUNDEB = Transferências do Exercício + Aplicações Financeiras"_s,
        valor(u"Total do FUNDEB"_s, a9(Q9::kATotalFundeb)),
        valor(u"Soma das linhas"_s, a9(Q9::kAFundebTransferencias) + a9(Q9::kAFundebAplicacoes)));
    v.iguais(u"Quadro 9, Total do FUNDEF = Saldo de Exer.Anteriores + Aplicações Financeiras"_s,
        valor(u"Total do FUNDEF"_s, a9(Q9::kATotalFundef)),
        valor(u"Soma das linhas"_s, a9(Q9::kAFundefSaldo) + a9(Q9::kAFundefAplicacoes)), 0.01);
    v.iguais(u"Quadro 9, Total de Rec.Vinculados = Recebidos no Exercício + Saldo de Exer.Anteriores"_s,
        valor(u"Total de Rec.Vinculados"_s, a9(Q9::kATotalVinculados)),
        valor(u"Soma das linhas"_s, a9(Q9::kAVinculadosRecebidos) + a9(Q9::kAVinculadosSaldo)), 0.01);
    const struct {
        QString regra;
        int seq;
        int base;
        double fator;
        double folga;
    } minimos[] = {
        { u"Quadro 9, aplicação mínima = 25% do Total da Receita de Impostos"_s, Q9::kAMinimoImpostos,
            Q9::kATotalImpostos, 0.25, 0.005 },
        { u"Quadro 9, FUNDEB, Magistério = 60% do Total do FUNDEB"_s, Q9::kAMinimoFundebMagisterio,
            Q9::kATotalFundeb, 0.60, 0 },
        { u"Quadro 9, FUNDEB, aplicação total = 95% do Total do FUNDEB"_s, Q9::kAMinimoFundebTotal,
            Q9::kATotalFundeb, 0.95, 0 },
        { u"Quadro 9, FUNDEF, Magistério = 60% do Total do FUNDEF"_s, Q9::kAMinimoFundefMagisterio,
            Q9::kATotalFundef, 0.60, 0.005 },
        { u"Quadro 9, FUNDEF, Total = 100% do Total do FUNDEF"_s, Q9::kAMinimoFundefTotal, Q9::kATotalFundef,
            1.0, 0.005 },
    };
    for (const auto &m : minimos)
        v.iguais(m.regra, valor(u"Linha impressa"_s, a9(m.seq)), valor(u"Calculado"_s, a9(m.base) * m.fator),
            m.folga);

    // Quadro 5.
    v.todosIguais(u"Quadro 5, seção A, TOTAL = Receitas de Transferências + Receitas de Aplic. Financeiras"_s,
        { { valor(u"TOTAL, previsão"_s, q.q5a.firstFloatWhere(u"VALOR1"_s, ordem(4))),
              valor(u"Soma, previsão"_s, soma(q.q5a, u"VALOR1"_s, u"ORDEM = 1 OR ORDEM = 2"_s)) },
            { valor(u"TOTAL, até o período"_s, q.q5a.firstFloatWhere(u"VALOR2"_s, ordem(4))),
                valor(u"Soma, até o período"_s, soma(q.q5a, u"VALOR2"_s, u"ORDEM = 1 OR ORDEM = 2"_s)) } },
        0.005);
    v.todosIguais(u"Quadro 5, seção A, MAGISTÉRIO (60%) = 60% do TOTAL"_s,
        { { valor(u"Magistério, previsão"_s, q.q5a.firstFloatWhere(u"VALOR1"_s, ordem(5))),
              valor(u"60% do total, previsão"_s, 0.6 * q.q5a.firstFloatWhere(u"VALOR1"_s, ordem(4))) },
            { valor(u"Magistério, até o período"_s, q.q5a.firstFloatWhere(u"VALOR2"_s, ordem(5))),
                valor(
                    u"60% do total, até o período"_s, 0.6 * q.q5a.firstFloatWhere(u"VALOR2"_s, ordem(4))) } },
        0.005);
    QList<std::pair<Figura, Figura>> total5;
    for (const QString &campo : { u"DOTACAO"_s, u"EMPENHADO"_s, u"LIQUIDADO"_s, u"PAGO"_s })
        total5.append({ valor(u"TOTAL, "_s + campo.toLower(), q.q5c.firstFloatWhere(campo, ordem(1))),
            valor(u"Magistério + Outras, "_s + campo.toLower(),
                soma(q.q5c, campo, u"ORDEM = 2 OR ORDEM = 3"_s)) });
    v.todosIguais(u"Quadro 5, seção C, Despesas Totais: TOTAL = MAGISTÉRIO + OUTRAS"_s, total5, 0.005);
    confereLiquidas(v, u"Quadro 5, seção C"_s, q.q5c);
    QList<std::pair<Figura, Figura>> exercicio;
    for (int linha = 0; linha < 3; ++linha)
        for (int i = 0; i < 3; ++i)
            exercicio.append({ valor(u"Linha %1, %2"_s.arg(40 + linha).arg(kNomesExecucao[i]),
                                   q.q5c.firstFloatWhere(kColunasExecucao[i], ordem(40 + linha))),
                valor(u"Linha %1, %2"_s.arg(30 + linha).arg(kNomesExecucao[i]),
                    q.q5c.firstFloatWhere(kColunasExecucao[i], ordem(30 + linha))) });
    v.todosIguais(u"Quadro 5, seção C, linhas 40 a 42 (receitas do exercício) = Despesas Líquidas 30 a 32"_s,
        exercicio);

    // Quadro 5.1.
    v.iguais(u"Quadro 5.1, seção A, TOTAL = saldo remanescente + receita de aplicações financeiras"_s,
        valor(u"TOTAL"_s, q.q51a.firstFloatWhere(u"VALOR"_s, ordem(3))),
        valor(u"Soma das linhas"_s, soma(q.q51a, u"VALOR"_s, u"ORDEM = 1 OR ORDEM = 2"_s)), 0.005);
    confereLiquidas(v, u"Quadro 5.1, seção B"_s, q.q51b);
    v.iguais(
        u"Quadro 5.1, seção C, saldo pendente = total a aplicar (seção A) − despesa líquida empenhada (seção B)"_s,
        valor(u"Saldo pendente"_s, q.q51c.firstFloatWhere(u"VALOR"_s, ordem(1))),
        valor(u"Calculado"_s,
            q.q51a.firstFloatWhere(u"VALOR"_s, ordem(3)) - q.q51b.firstFloatWhere(u"EMPENHADO"_s, ordem(30))),
        0.005);

    // Quadro 6.
    const QString receitas6 = u"SUBGRUPO = 'RECEITAS'"_s;
    v.todosIguais(u"Quadro 6, seção B, aplicação mínima = 25% das receitas da seção A (sem as retenções)"_s,
        { { valor(u"Mínimo, previsão"_s, q.q6b.firstFloatWhere(u"VALOR1"_s, ordem(1))),
              valor(u"25% das receitas, previsão"_s, 0.25 * soma(q.q6a, u"VALOR1"_s, receitas6)) },
            { valor(u"Mínimo, até o período"_s, q.q6b.firstFloatWhere(u"VALOR2"_s, ordem(1))),
                valor(u"25% das receitas, até o período"_s, 0.25 * soma(q.q6a, u"VALOR2"_s, receitas6)) } },
        0.005);
    v.todosIguais(
        u"Quadro 6, seção C, Despesas Líquidas: Ensino Fundamental (30) = linha 1 − ganhos de aplicações (10)"_s,
        paresLiquidos(q.q6c, 30, 1, { 10 }));
    v.todosIguais(
        u"Quadro 6, seção C, Despesas Líquidas: Educação Infantil (31) = linha 2 − ganhos de aplicações (20)"_s,
        paresLiquidos(q.q6c, 31, 2, { 20 }));
    v.todosIguais(
        u"Quadro 6, seção C, Despesas Líquidas: Retenção ao FUNDEB (32) = linha 3 − FUNDEB retido e não aplicado (25)"_s,
        paresLiquidos(q.q6c, 32, 3, { 25 }));
}

void percentuais(const Quadros &q, QList<Verificacao> &saida)
{
    Verificador v(saida, grupoPercentuais);

    const double previstaQ5 = q.q5a.firstFloatWhere(u"VALOR1"_s, ordem(4));
    const double arrecadadaQ5 = q.q5a.firstFloatWhere(u"VALOR2"_s, ordem(4));
    auto casos5 = percentuaisDe(q.q5c, u"Quadro 5"_s, { 1, 2, 3, 10, 11, 12, 20, 21, 22, 30, 31, 32 },
        arrecadadaQ5, 0, previstaQ5, 0);
    // Lines 40 to 42 divide by the revenue before it was rounded.
    casos5 += percentuaisDe(q.q5c, u"Quadro 5"_s, { 40, 41, 42 }, arrecadadaQ5, 0.005, previstaQ5, 0.005);
    v.percentuais(
        u"Quadro 5, seção C: cada percentual = valor ÷ receita do FUNDEB da seção A (TOTAL) × 100"_s, casos5);

    const double aplicar = q.q51a.firstFloatWhere(u"VALOR"_s, ordem(3));
    v.percentuais(
        u"Quadro 5.1, seção B: cada percentual = valor ÷ total das receitas a aplicar (seção A) × 100"_s,
        percentuaisDe(q.q51b, u"Quadro 5.1"_s, { 1, 2, 3, 10, 11, 20, 21, 30, 31, 32 }, aplicar, 0.005,
            aplicar, 0.005));

    const QString receitas6 = u"SUBGRUPO = 'RECEITAS'"_s;
    const double prevista6 = soma(q.q6a, u"VALOR1"_s, receitas6);
    const double arrecadada6 = soma(q.q6a, u"VALOR2"_s, receitas6);
    v.percentuais(
        u"Quadro 6, seção C: cada percentual = valor ÷ receitas de impostos da seção A (sem as retenções) × 100"_s,
        percentuaisDe(
            q.q6c, u"Quadro 6"_s, { 1, 2, 3, 10, 20, 25, 30, 31, 32 }, arrecadada6, 0.015, prevista6, 0.015));

    QList<Verificador::Percentual> casos9;
    const double vinculados = valorQ9A(q.q9a, Q9::kATotalVinculados);
    for (int i = 0; i < 3; ++i)
        casos9.append({ u"Outras Vinculações, "_s + kNomesExecucao[i],
            q.q9b.firstValueWhere(kColunasExecucao[i] + u"_PER"_s, ordem(Q9::kBOutrasVinculacoes)),
            q.q9b.firstFloatWhere(kColunasExecucao[i], ordem(Q9::kBOutrasVinculacoes)), vinculados, 0.005,
            0 });
    v.percentuais(
        u"Quadro 9, Outras Vinculações: cada percentual = valor ÷ Total de Rec.Vinculados × 100"_s, casos9);
}

// The minimum against what was applied, in the liquidated column as Quadro 9 prints it.
void minimo(Verificador &v, const QString &regra, double minimo, double percentualMinimo, double aplicado,
    double percentualAplicado)
{
    Verificacao r;
    r.regra = regra;
    r.figuras << valor(u"Mínimo a aplicar"_s, minimo) << percentual(u"Percentual mínimo"_s, percentualMinimo)
              << valor(u"Aplicado (liquidado)"_s, aplicado)
              << percentual(u"Percentual aplicado"_s, percentualAplicado)
              << valor(u"Margem"_s, aplicado - minimo);
    r.situacao = aplicado + 0.005 >= minimo ? Situacao::Ok : Situacao::Atencao;
    v.acrescenta(std::move(r));
}

// Each legal minimum in force for the exercise against what was applied, from the one table the
// exercise panel reads too.
void minimos(const Quadros &q, int ano, QList<Verificacao> &saida)
{
    Verificador v(saida, grupoMinimos);
    for (const MinimoLegal &m : MinimosLegais::emVigor(ano)) {
        minimo(v, m.regraConferencia, MinimosLegais::minimoSobreArrecadado(m, q.q9a), m.percentual,
            MinimosLegais::aplicado(m, q.q9b, FaseDespesa::Liquidada),
            MinimosLegais::percentualLiquidadoImpresso(m, q.q9b));
    }
}

} // namespace

void verificaQuadros(ContextoCalculo &ctx, QList<Verificacao> &saida)
{
    const QuadroImpresso q5(ctx, u"5"_s);
    const QuadroImpresso q51(ctx, u"5.1"_s);
    const QuadroImpresso q6(ctx, u"6"_s);
    const QuadroImpresso q7(ctx, u"7"_s);
    // Quadro 9 before the print splits section A in two.
    const QuadrosCalculados::Quadro9 &q9 = QuadrosCalculados::quadro9(ctx);
    const Quadros q { QuadrosCalculados::quadro1(ctx), QuadrosCalculados::quadro2(ctx), q5[0], q5[1], q5[2],
        q51[0], q51[1], q51[2], q6[0], q6[1], q6[2], q7[0], q9.A, q9.B };
    concordancia(q, saida);
    totais(q, saida);
    percentuais(q, saida);
    minimos(q, ctx.pedido.ano.trimmed().toInt(), saida);
}

} // namespace Conferencia
