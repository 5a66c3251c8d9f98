/*
 * Builds, once per process, the list of the ten statements with their windows, report datasets,
 * help topics and journal accounts, and looks them up by number or print module. Each generator
 * takes a statement already computed in the context through QuadrosCalculados and copies it, order
 * included, into the print datasets in the order `dataSets` names them. Quadros 7 and 8 also
 * define their datasets' fields before any computation, and Quadro 9 splits one section into two
 * filtered copies.
 */
#include "DefinicaoQuadro.h"

#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "GeradoresQuadros.h"
#include "QuadrosCalculados.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

using Resultado = DefinicaoQuadro::Resultado;

// A print's datasets are copies of the statement as the computation made it: whoever else
// asks for the same statement in that computation (a later statement, the period check, the
// rest of a batch) reads the same one, computed once.
void copia(const ClientDataSet &origem, ClientDataSet &destino)
{
    // The destination ends up open with the source's index order; the source itself is left
    // unchanged.
    ApoioQuadros::copiaOrdenada(destino, origem);
}

void geraQuadro1(ContextoCalculo &ctx, const Resultado &r)
{
    // r[0] is the first entry of `dataSets`, here "cdsQ1"; the single-dataset statements all write
    // only r[0].
    copia(QuadrosCalculados::quadro1(ctx), *r[0]);
}

void geraQuadro2(ContextoCalculo &ctx, const Resultado &r)
{
    copia(QuadrosCalculados::quadro2(ctx), *r[0]);
}

void geraQuadro3(ContextoCalculo &ctx, const Resultado &r)
{
    copia(QuadrosCalculados::quadro3Impresso(ctx), *r[0]);
}

void geraQuadro4(ContextoCalculo &ctx, const Resultado &r)
{
    copia(QuadrosCalculados::quadro4(ctx), *r[0]);
}

void geraQuadro5(ContextoCalculo &ctx, const Resultado &r)
{
    // Sections A, B and C go to r[0], r[1] and r[2], matching the order of "cdsQ5A", "cdsQ5B" and
    // "cdsQ5C", so the result must hold three datasets.
    const QuadrosCalculados::Quadro5 &q5 = QuadrosCalculados::quadro5(ctx);
    copia(q5.A, *r[0]);
    copia(q5.B, *r[1]);
    copia(q5.C, *r[2]);
}

void geraQuadro51(ContextoCalculo &ctx, const Resultado &r)
{
    const QuadrosCalculados::Quadro51 &q51 = QuadrosCalculados::quadro51(ctx);
    copia(q51.A, *r[0]);
    copia(q51.B, *r[1]);
    copia(q51.C, *r[2]);
}

void geraQuadro6(ContextoCalculo &ctx, const Resultado &r)
{
    const QuadrosCalculados::Quadro6 &q6 = QuadrosCalculados::quadro6(ctx);
    copia(q6.A, *r[0]);
    copia(q6.B, *r[1]);
    copia(q6.C, *r[2]);
}

void preparaQuadro7(const Resultado &r)
{
    // The report's dataset carries the calculated sums, which the generator does not define.
    TEnsinoQ7::defineCampos(*r[0], true);
    // Defining the fields is not enough: the dataset is created here so the report can bind to
    // them before the first copy arrives.
    r[0]->createDataSet();
}

void geraQuadro7(ContextoCalculo &ctx, const Resultado &r)
{
    copia(QuadrosCalculados::quadro7(ctx), *r[0]);
    // This replaces the order the copy took from the source, so the report reads rows grouped by
    // FONGRUPO, then VINGRUPO, then VINCODIGO.
    r[0]->setIndexFieldNames(u"FONGRUPO;VINGRUPO;VINCODIGO"_s);
}

void preparaQuadro8(const Resultado &r)
{
    // The report declares the fields up front, so they exist before the first computation.
    TEnsinoQ8::defineCampos(*r[0]);
    r[0]->createDataSet();
}

void geraQuadro8(ContextoCalculo &ctx, const Resultado &r)
{
    copia(QuadrosCalculados::quadro8(ctx), *r[0]);
}

void geraQuadro9(ContextoCalculo &ctx, const Resultado &r)
{
    ClientDataSet &cdsQ9A1 = *r[0];
    ClientDataSet &cdsQ9A2 = *r[1];
    ClientDataSet &cdsQ9B = *r[2];
    const QuadrosCalculados::Quadro9 &q9 = QuadrosCalculados::quadro9(ctx);
    copia(q9.B, cdsQ9B);
    // Section A prints in two parts, split by line number.
    copia(q9.A, cdsQ9A1);
    // Both parts receive the whole section; only the filters below tell them apart.
    copia(q9.A, cdsQ9A2);
    // The two conditions split every row between the parts: SEQ 21 prints in the first, SEQ 22 in
    // the second.
    cdsQ9A1.setFilter(u" (SEQ  <= 21) "_s);
    cdsQ9A2.setFilter(u" (SEQ  > 21) "_s);
    cdsQ9A1.setFiltered(true);
    cdsQ9A2.setFiltered(true);
    cdsQ9A1.setIndexFieldNames(u"SEQ"_s);
    cdsQ9A2.setIndexFieldNames(u"SEQ"_s);
    // Reopened after the filter and index change, so each part shows only its own rows, in SEQ
    // order.
    cdsQ9A1.open();
    cdsQ9A2.open();
}

// The suffix, not the number, makes the module, class and object names: number "5.1" with suffix
// "51" gives TdmQuadro51, TFrmQuadro51 and FrmQuadro51, while the caption reads "QUADRO 5.1".
// Without `prepara` the report gets no field definitions in advance.
DefinicaoQuadro quadro(QString numero, QString sufixo, QString titulo, QStringList dataSets,
    QStringList cabecalho, bool redimensionavel, QString topicoAjuda,
    void (*gera)(ContextoCalculo &, const Resultado &), void (*prepara)(const Resultado &) = nullptr)
{
    DefinicaoQuadro d;
    d.numero = std::move(numero);
    d.modulo = u"TdmQuadro"_s + sufixo;
    d.titulo = std::move(titulo);
    d.dataSets = std::move(dataSets);
    d.classe = u"TFrmQuadro"_s + sufixo;
    d.nomeObjeto = u"FrmQuadro"_s + sufixo;
    d.caption = u"QUADRO "_s + d.numero;
    d.cabecalho = std::move(cabecalho);
    d.redimensionavel = redimensionavel;
    d.topicoAjuda = std::move(topicoAjuda);
    d.gera = gera;
    d.preparaDataSets = prepara;
    return d;
}

// The accounts the statements' queries name, by what they hold.
const QStringList kContasReceita { u"521"_s, u"6212"_s, u"6213"_s };
const QStringList kContasDespesa { u"5221"_s, u"62213"_s, u"8532"_s };
const QStringList kContasCaixa { u"11111"_s, u"8211"_s };
const QStringList kContasFundef { u"89211"_s };

QList<DefinicaoQuadro> monta()
{
    // The order here is the order of the statement list and of numeros().
    QList<DefinicaoQuadro> todas {
        quadro(u"1"_s, u"1"_s, u"RECEITAS DE IMPOSTOS"_s, { u"cdsQ1"_s },
            { u"Receitas de Impostos"_s, u"Base de Cálculo para Aplicação no Ensino"_s }, false,
            u"::/IDH_Topic2130.htm"_s, geraQuadro1),
        quadro(u"2"_s, u"2"_s, u"RECEITAS VINCULADAS"_s, { u"cdsQ2"_s },
            { u"Relatório das Receitas Vinculadas de Educação"_s }, false, u"::/IDH_Topic10.htm"_s,
            geraQuadro2),
        quadro(u"3"_s, u"3"_s, u"DESPESAS ORÇAMENTÁRIAS"_s, { u"cdsQ3"_s },
            { u"Despesas com Educação"_s,
                u"Despesas Orçamentárias com Recursos Próprios, Vinculados, FUNDEF e FUNDEB"_s,
                u"do Exercício e de Exercícios Anteriores"_s },
            false, u"::/IDH_Topic20.htm"_s, geraQuadro3),
        quadro(u"4"_s, u"4"_s, u"MOVIMENTAÇÃO FINANCEIRA DA EDUCAÇÃO"_s, { u"cdsQ4"_s },
            { u"Movimentação Financeira da Educação"_s }, false, u"::/IDH_Topic30.htm"_s, geraQuadro4),
        quadro(u"5"_s, u"5"_s, u"APLICAÇÕES COM RECURSOS DO FUNDEB"_s,
            { u"cdsQ5A"_s, u"cdsQ5B"_s, u"cdsQ5C"_s }, { u"Aplicações com Recursos do FUNDEB"_s }, true,
            u"::/IDH_Topic40.htm"_s, geraQuadro5),
        quadro(u"5.1"_s, u"51"_s, u"DESPESAS COM RECURSOS DO FUNDEF"_s,
            { u"cdsQ51A"_s, u"cdsQ51B"_s, u"cdsQ51C"_s },
            { u"Aplicações com Recursos do FUNDEF"_s, u"Saldo de Exercícios Anteriores"_s }, true,
            u"::/IDH_Topic50.htm"_s, geraQuadro51),
        quadro(u"6"_s, u"6"_s, u"APLICAÇÕES COM RECURSOS PRÓPRIOS"_s,
            { u"cdsQ6A"_s, u"cdsQ6B"_s, u"cdsQ6C"_s }, { u"Aplicação dos Recursos Próprios em Ensino"_s },
            true, u"::/IDH_Topic60.htm"_s, geraQuadro6),
        quadro(u"7"_s, u"7"_s, u"APLICAÇÕES COM RECURSOS VINCULADOS"_s, { u"cdsQ7"_s },
            { u"Aplicações com Recursos Vinculados,"_s, u"Exceto FUNDEB e FUNDEF"_s }, true,
            u"::/IDH_Topic70.htm"_s, geraQuadro7, preparaQuadro7),
        quadro(u"8"_s, u"8"_s, u"CÁLCULO ESTIMADO DO REPASSE DECENDIAL"_s, { u"cdsQ8"_s },
            { u"Cálculo Estimado do Repasse Decendial no Trimestre"_s }, true, QString(), geraQuadro8,
            preparaQuadro8),
        quadro(u"9"_s, u"9"_s, u"RESUMO DA APLICAÇÃO EM EDUCAÇÃO"_s,
            { u"cdsQ9A1"_s, u"cdsQ9A2"_s, u"cdsQ9B"_s },
            { u"Quadro Resumo da Aplicação em Educação"_s, u"Receitas e Aplicações Mínimas"_s }, true,
            u"::/IDH_Topic80.htm"_s, geraQuadro9),
    };
    // Only Quadro 1, first in the list, refreshes the revenue codes before it computes.
    todas.first().atualizaCodigosReceita = true;
    // Each statement's accounts include those of the statements it is built from: "5.1" reads 521,
    // 6212, 6213, 5221, 62213, 8532 and 89211. The lists are joined without removing duplicates.
    const std::map<QString, QStringList> contas { { u"1"_s, kContasReceita }, { u"2"_s, kContasReceita },
        { u"3"_s, kContasDespesa }, { u"4"_s, kContasCaixa }, { u"5"_s, kContasReceita + kContasDespesa },
        { u"5.1"_s, kContasReceita + kContasDespesa + kContasFundef },
        { u"6"_s, kContasReceita + kContasDespesa },
        { u"7"_s, kContasReceita + kContasDespesa + kContasCaixa }, { u"8"_s, kContasReceita + kContasCaixa },
        { u"9"_s, kContasReceita + kContasDespesa + kContasCaixa + kContasFundef } };
    for (DefinicaoQuadro &d : todas)
        d.contas = contas.at(d.numero);
    return todas;
}

} // namespace

const QList<DefinicaoQuadro> &DefinicaoQuadro::todas()
{
    // Built on the first call and never changed afterwards, so the pointers find() and porModulo()
    // return stay valid for the life of the process.
    static const QList<DefinicaoQuadro> definicoes = monta();
    return definicoes;
}

const DefinicaoQuadro *DefinicaoQuadro::find(const QString &numero)
{
    // A linear search that returns the first match; a number not in the list yields nullptr.
    for (const DefinicaoQuadro &d : todas())
        if (d.numero == numero)
            return &d;
    return nullptr;
}

const DefinicaoQuadro *DefinicaoQuadro::porModulo(const QString &modulo)
{
    // Compares against the full module name, such as "TdmQuadro51", not against the number.
    for (const DefinicaoQuadro &d : todas())
        if (d.modulo == modulo)
            return &d;
    return nullptr;
}

QStringList DefinicaoQuadro::numeros()
{
    QStringList lista;
    for (const DefinicaoQuadro &d : todas())
        lista << d.numero;
    return lista;
}
