/*
 * Describes the spreadsheet version of each Quadro as a DescricaoFolha: a sheet title plus
 * sections, each naming a dataset index, its columns, opening and closing bands, groups on fields
 * with their bands, and row conditions. The anonymous-namespace helpers build columns, text
 * placements, bands and predicates over a LinhaDados. The FolhasQuadros functions combine these
 * per statement. Column positions in a TextoFaixa are indexes into the section's column list, so
 * reordering columns means updating every index that refers to them.
 */
#include "FolhasQuadros.h"

#include "DefinicaoQuadro.h"

#include <array>

// Each sheet follows its printed report (src/reports/layouts) band for band: the same groups on
// the same fields, the same heading and total lines under the same conditions, the same figures
// with their signs. Texts stand in the column where the report prints them.

using namespace Qt::StringLiterals;

namespace {

using T = TipoColuna;

// A sheet is titled as its statement: the title alone, or with its subtitle on the same line.
QString tituloComSubtitulo(const DefinicaoQuadro &quadro)
{
    return quadro.tituloRelatorio() + u" - "_s + quadro.subtituloRelatorio();
}

// A text column of the given width, with no numeric type.
ColunaPlanilha texto(const QString &campo, const QString &legenda, double largura)
{
    return { campo, legenda, T::Texto, largura };
}

ColunaPlanilha valor(const QString &campo, const QString &legenda, T tipo = T::Valor)
{
    // Percentage columns are 9 wide and every other type, including Valor and ValorTexto, 16.
    return { campo, legenda, tipo, tipo == T::Percentual ? 9.0 : 16.0 };
}

// The amount and percentage fields of the columns: what a total line adds up.
QStringList somaveis(const QList<ColunaPlanilha> &colunas)
{
    // The kept fields stay in column order. Texto and ValorTexto columns are left out, so a total
    // line never sums a figure shown as text.
    QStringList campos;
    for (const ColunaPlanilha &coluna : colunas)
        if (coluna.tipo == T::Valor || coluna.tipo == T::Percentual)
            campos << coluna.campo;
    return campos;
}

// Predicates compare the row's field as text. Fields and values are captured by value, so a
// predicate outlives the arguments it was built from.
CondicaoLinha igual(const QString &campo, const QString &valor)
{
    return [campo, valor](const LinhaDados &linha) { return linha.texto(campo) == valor; };
}

CondicaoLinha diferente(const QString &campo, const QString &valor)
{
    return [campo, valor](const LinhaDados &linha) { return linha.texto(campo) != valor; };
}

CondicaoLinha umDe(const QString &campo, const QStringList &valores)
{
    return [campo, valores](const LinhaDados &linha) { return valores.contains(linha.texto(campo)); };
}

CondicaoLinha preenchido(const QString &campo)
{
    return [campo](const LinhaDados &linha) { return !linha.texto(campo).isEmpty(); };
}

// nao and e compose predicates; e checks b only when a holds.
CondicaoLinha nao(CondicaoLinha condicao)
{
    return [condicao](const LinhaDados &linha) { return !condicao(linha); };
}

CondicaoLinha e(CondicaoLinha a, CondicaoLinha b)
{
    return [a, b](const LinhaDados &linha) { return a(linha) && b(linha); };
}

// A title band carries one text in column 0; mostra, when given, is the row condition that gates
// it.
FaixaPlanilha titulo(const QString &texto, CondicaoLinha mostra = {})
{
    return { .textos = { { 0, texto } }, .titulo = true, .mostra = std::move(mostra) };
}

// A band that shows the column captions; trocas places texts in particular columns, and mostra
// gates the band like a title's.
FaixaPlanilha legendas(QList<TextoFaixa> trocas = {}, CondicaoLinha mostra = {})
{
    return { .textos = std::move(trocas), .legendas = true, .mostra = std::move(mostra) };
}

// A plain band: its texts, the fields it sums, and its row condition.
FaixaPlanilha linha(QList<TextoFaixa> textos, QStringList somas = {}, CondicaoLinha mostra = {})
{
    return { .textos = std::move(textos), .somas = std::move(somas), .mostra = std::move(mostra) };
}

// A caption made of fields: "campo" alone in its column.
TextoFaixa campo(int coluna, const QString &nome)
{
    // The text part is empty, so the named field's value fills the column.
    return { coluna, {}, { nome } };
}

TextoFaixa campos(int coluna, const QStringList &nomes)
{
    // Several fields in one column, e.g. a source code with its description.
    return { coluna, {}, nomes };
}

// The budget and the three stages of the expense, each amount followed by its share.
QList<ColunaPlanilha> colunasDespesa()
{
    // The field names match those that ColunasDespesa prints in the report. The percentage
    // captions begin with two blank lines so that % lines up with Valor under the three-line
    // heads.
    return {
        texto(u"TITULO"_s, {}, 46),
        valor(u"DOTACAO"_s, u"Dotação Atualizada\n(para o Exercício)\nValor"_s),
        valor(u"DOTACAO_PER"_s, u"\n\n%"_s, T::Percentual),
        valor(u"EMPENHADO"_s, u"Despesa Empenhada\n(até o Período)\nValor"_s),
        valor(u"EMPENHADO_PER"_s, u"\n\n%"_s, T::Percentual),
        valor(u"LIQUIDADO"_s, u"Despesa Liquidada\n(até o Período)\nValor"_s),
        valor(u"LIQUIDADO_PER"_s, u"\n\n%"_s, T::Percentual),
        valor(u"PAGO"_s, u"Despesa Paga\n(até o Período)\nValor"_s),
        valor(u"PAGO_PER"_s, u"\n\n%"_s, T::Percentual),
    };
}

// The two-column summaries of Quadros 5 and 6: a caption beside each amount.
QList<ColunaPlanilha> colunasPares()
{
    return { texto(u"COLUNA1"_s, {}, 30), valor(u"VALOR1"_s, {}), texto(u"COLUNA2"_s, {}, 30),
        valor(u"VALOR2"_s, {}) };
}

QList<ColunaPlanilha> colunasReceita()
{
    return { texto(u"TITULO"_s, {}, 46), valor(u"VALOR1"_s, u"Previsão Atualizada"_s),
        valor(u"VALOR2"_s, u"Arrecadação\naté o Período"_s) };
}

GrupoPlanilha grupoComTitulo(const QString &campoGrupo)
{
    // The group's only band is a line with the group field's value in column 0, and it sums
    // nothing.
    return { campoGrupo, { linha({ campo(0, campoGrupo) }) } };
}

// The source and earmark groups of Quadros 2, 3 and 7: a source closes with its total under the
// `fonte` captions, the application group breaks silently, and each application code closes with
// its total under its group, code and name, at the columns `aplicacao` gives.
QList<GrupoPlanilha> gruposFonteAplicacao(
    QList<TextoFaixa> fonte, std::array<int, 3> aplicacao, const QStringList &somas)
{
    // Three groups in this order: FONGRUPO with the fonte line, VINGRUPO with no band, so it only
    // breaks, and VINCODIGO with its group, code and name at the columns in aplicacao. Both lines
    // carry somas. quadro2 passes {1, 2, 4}, putting VINGRUPO in column 1, VINCODIGO in 2 and
    // VINCODIGONOME in 4.
    return { { u"FONGRUPO"_s, { linha(std::move(fonte), somas) } }, { u"VINGRUPO"_s },
        { u"VINCODIGO"_s,
            { linha({ campo(aplicacao[0], u"VINGRUPO"_s), campo(aplicacao[1], u"VINCODIGO"_s),
                        campo(aplicacao[2], u"VINCODIGONOME"_s) },
                somas) } } };
}

SecaoPlanilha secaoQuadro9A(int dataSet, const QString &tituloSecao)
{
    QList<FaixaPlanilha> inicio;
    // The title opens the section only when one is given; quadro9 gives its subtitle to the first
    // section and none to the second.
    if (!tituloSecao.isEmpty())
        inicio << titulo(tituloSecao);
    // VALOR is ValorTexto, so somaveis would not count it. Each GRUPO value brings a captions band
    // with the group's value in column 0.
    return { .dataSet = dataSet,
        .colunas = { texto(u"TITULO"_s, {}, 46), valor(u"VALOR"_s, u"Valor"_s, T::ValorTexto) },
        .inicio = inicio,
        .grupos = { { u"GRUPO"_s, { legendas({ campo(0, u"GRUPO"_s) }) } } } };
}

} // namespace

namespace FolhasQuadros {

DescricaoFolha quadro1(const DefinicaoQuadro &quadro)
{
    // One section over dataset 0 that opens with the column captions and has no groups or sums.
    return { tituloComSubtitulo(quadro),
        { { .dataSet = 0,
            .colunas = { texto(u"TITULO"_s, u"Discriminação"_s, 60),
                valor(u"PREV_INICIAL"_s, u"Previsão Inicial\ndo Exercício"_s),
                valor(u"PREV_ATUAL"_s, u"Previsão Atualizada\ndo Exercício"_s),
                valor(u"ACUMULADO"_s, u"Arrecadação\naté o Período"_s) },
            .inicio = { legendas() },
            .destaque = Destaque::TituloSemRecuo } } };
}

DescricaoFolha quadro2(const DefinicaoQuadro &quadro)
{
    // Indexes: 0 FONGRUPO, 1 VINGRUPO, 2 VINCODIGO, 3 CODRE, 4 NOMRE, then the three amounts; the
    // literal total texts go to column 4.
    const QList<ColunaPlanilha> colunas {
        texto(u"FONGRUPO"_s, u"Fonte\nRecurso"_s, 8),
        texto(u"VINGRUPO"_s, u"Cód.\nAplic."_s, 7),
        texto(u"VINCODIGO"_s, {}, 6),
        texto(u"CODRE"_s, u"Classificação\nEconômica"_s, 14),
        texto(u"NOMRE"_s, u"da Receita"_s, 50),
        valor(u"PREV_INICIAL"_s, u"Previsão Inicial\ndo Exercício"_s),
        valor(u"PREV_ATUAL"_s, u"Previsão Atualizada\ndo Exercício"_s),
        valor(u"ACUMULADO"_s, u"Arrecadação\naté o Período"_s),
    };
    // The three amounts: PREV_INICIAL, PREV_ATUAL and ACUMULADO.
    const QStringList somas = somaveis(colunas);
    // Rows with QUADRO 1 get the linked-revenue title, and any other value gets FUNDEB. The first
    // band list holds the captions and titles, the second the subtotal line.
    const GrupoPlanilha porSecao { u"QUADRO"_s,
        { legendas(), titulo(u"RECEITAS VINCULADAS (EXCETO FUNDEB)"_s, igual(u"QUADRO"_s, u"1"_s)),
            titulo(u"FUNDEB"_s, diferente(u"QUADRO"_s, u"1"_s)) },
        { linha({ { 4, u"SUBTOTAL DAS RECEITAS"_s } }, somas) } };
    // The QUADRO group comes first in the list, followed by the source, application and code
    // groups; the source line joins FONGRUPO and its description in column 0.
    return { quadro.tituloRelatorio(),
        { { .dataSet = 0,
            .colunas = colunas,
            // The report prints the source's totals alone; its code and name say whose they are.
            .grupos = QList<GrupoPlanilha> { porSecao }
                + gruposFonteAplicacao(
                    { campos(0, { u"FONGRUPO"_s, u"FONGRUPODESC"_s }) }, { 1, 2, 4 }, somas),
            .fim = { linha({ { 4, u"TOTAL:"_s } }, somas) } } } };
}

DescricaoFolha quadro3(const DefinicaoQuadro &quadro)
{
    // Indexes: 0 FUNCAO, 1 SUBFUNCAO, 2 FONGRUPO, 3 VINGRUPO, 4 VINCODIGO, 5 CATEC, 6 NOME, then
    // the five amounts that somas sums.
    const QList<ColunaPlanilha> colunas { texto(u"FUNCAO"_s, u"Função"_s, 7),
        texto(u"SUBFUNCAO"_s, u"Sub\nFunção"_s, 7), texto(u"FONGRUPO"_s, u"Fonte\nRecurso"_s, 8),
        texto(u"VINGRUPO"_s, u"Aplic."_s, 6), texto(u"VINCODIGO"_s, u"Cód."_s, 6),
        texto(u"CATEC"_s, u"Classificação\nEconômica"_s, 14), texto(u"NOME"_s, {}, 45),
        valor(u"INICIAL"_s, u"Dotação\nInicial"_s), valor(u"ATUALIZADO"_s, u"Dotação\nAtualizada"_s),
        valor(u"EMPENHADO"_s, u"Despesa\nEmpenhada"_s), valor(u"LIQUIDADO"_s, u"Despesa\nLiquidada"_s),
        valor(u"PAGO"_s, u"Despesa\nPaga"_s) };
    const QStringList somas = somaveis(colunas);
    return { quadro.tituloRelatorio(),
        { { .dataSet = 0,
            .colunas = colunas,
            .inicio = { legendas() },
            .grupos = QList<GrupoPlanilha> { { u"QUADRO"_s, { linha({ campo(0, u"TITULO"_s) }, somas) } },
                          { u"SUBFUNCAO"_s,
                              { linha({ campo(1, u"SUBFUNCAO"_s), campo(2, u"FUNCAONOME"_s) }, somas) } } }
                + gruposFonteAplicacao(
                    { campo(2, u"FONGRUPO"_s), campo(3, u"FONGRUPODESC"_s) }, { 3, 4, 5 }, somas),
            .fim = { linha({ { 6, u"TOTAL:"_s } }, somas) } } } };
}

// Part A (bank accounts, direct then indirect administration) and part B (sources of funds) in
// the order the computation gives them, each with its own heading, captions and total.
DescricaoFolha quadro4(const DefinicaoQuadro &quadro)
{
    // Indexes: 0 VINGRUPO, 1 VINCODIGO, 2 VINCODIGONOME, 3–6 the bank fields, then the amounts
    // with their D/C text columns at 8 and 12.
    const QList<ColunaPlanilha> colunas {
        texto(u"VINGRUPO"_s, u"Órgão"_s, 8),
        texto(u"VINCODIGO"_s, u"Código"_s, 7),
        texto(u"VINCODIGONOME"_s, u"Nome"_s, 40),
        texto(u"BANCO"_s, u"Domicílio Bancário\nBanco"_s, 8),
        texto(u"AGENCIA"_s, u"\nAgência"_s, 9),
        texto(u"CONTA"_s, u"\nConta"_s, 12),
        texto(u"CONTANOME"_s, u"\nNome"_s, 20),
        valor(u"SALDO_ANT"_s, u"Saldo Ex. Anterior\nSaldo"_s),
        { u"TIPOANT"_s, u"\nD/C"_s, T::Texto, 5, true },
        valor(u"ENTRADAS"_s, u"Movimento até o Trimestre\nEntradas"_s),
        valor(u"SAIDAS"_s, u"\nSaídas"_s),
        valor(u"SALDO"_s, u"Saldo Atual\nValor"_s),
        { u"TIPO"_s, u"\nD/C"_s, T::Texto, 5, true },
    };
    // The D/C columns are Texto, so the sums cover SALDO_ANT, ENTRADAS, SAIDAS and SALDO.
    const QStringList somas = somaveis(colunas);
    // The parts are told apart only by QUADRO as text: "1" for part A and "2" for part B.
    const CondicaoLinha parteA = igual(u"QUADRO"_s, u"1"_s);
    const CondicaoLinha parteB = igual(u"QUADRO"_s, u"2"_s);
    return { quadro.tituloRelatorio(),
        { { .dataSet = 0,
            .colunas = colunas,
            .grupos = {
                { u"QUADRO"_s,
                    { titulo(u"A) MOVIMENTAÇÃO BANCÁRIA"_s, parteA),
                        titulo(u"B) MOVIMENTAÇÃO POR FONTE DE RECURSOS"_s, parteB), legendas({}, nao(parteB)),
                        legendas({ { 0, u"Fonte"_s }, { 2, u"Órgão"_s } }, parteB) },
                    { linha({ { 0, u"TOTAL:"_s } }, somas) } },
                { u"ADM"_s,
                    { linha({ { 0, u"ÓRGÃOS DA ADMINISTRAÇÃO DIRETA"_s } }, somas,
                          e(parteA, igual(u"ADM"_s, u"D"_s))),
                        linha({ { 0, u"ÓRGÃOS DA ADMINISTRAÇÃO INDIRETA"_s } }, somas,
                            e(parteA, diferente(u"ADM"_s, u"D"_s))) } },
                { u"SEQ"_s, { linha({ campo(0, u"GRUPO"_s) }, {}, nao(parteA)) } },
                { u"UG"_s, { linha({ { 0, u"Órgão:"_s, { u"UG"_s, u"NOMEEMPRESA"_s } } }, somas) } },
                { u"FONGRUPO"_s,
                    { linha({ campo(1, u"FONGRUPO"_s), campo(2, u"FONGRUPODESC"_s) }, somas, nao(parteA)) } },
                { u"GRUPO"_s, { linha({ campo(1, u"GRUPO"_s) }, somas, parteA) } },
                { u"TITULO"_s, { linha({ campo(2, u"TITULO"_s) }, somas, parteA) } },
            } } } };
}

DescricaoFolha quadro5(const DefinicaoQuadro &quadro)
{
    // The GRUPO with this name gets neither captions nor a Total da Receita line.
    const QString minimas = u"APLICAÇÕES MÍNIMAS OBRIGATÓRIAS"_s;
    // Three sections over datasets 0, 1 and 2: revenue, the paired summaries and the FUNDEB
    // expense table.
    return { quadro.tituloRelatorio(),
        { { .dataSet = 0,
              .colunas = colunasReceita(),
              .grupos = { { u"GRUPO"_s,
                  { linha({ campo(0, u"GRUPO"_s) }), legendas({}, diferente(u"GRUPO"_s, minimas)) },
                  { linha({ { 0, u"Total da Receita"_s } }, { u"VALOR1"_s, u"VALOR2"_s },
                      diferente(u"GRUPO"_s, minimas)) } } } },
            { .dataSet = 1, .colunas = colunasPares(), .grupos = { grupoComTitulo(u"GRUPO"_s) } },
            { .dataSet = 2,
                .colunas = colunasDespesa(),
                .inicio = { titulo(u"DESPESAS COM RECURSOS DO FUNDEB"_s), legendas() },
                .grupos = { grupoComTitulo(u"GRUPO"_s),
                    { u"SUBGRUPO"_s,
                        { linha({ campo(0, u"SUBGRUPO"_s) }, {}, preenchido(u"SUBGRUPO"_s)) } } } } } };
}

DescricaoFolha quadro51(const DefinicaoQuadro &quadro)
{
    // Shared by the first and third sections; VALOR is a summable Valor column here.
    const QList<ColunaPlanilha> tituloValor { texto(u"TITULO"_s, {}, 46), valor(u"VALOR"_s, {}) };
    // The third section has no title, captions or groups.
    return { tituloComSubtitulo(quadro),
        { { .dataSet = 0,
              .colunas = tituloValor,
              .inicio = { titulo(u"RECEITAS DE EXERCÍCIOS ANTERIORES NÃO APLICADAS"_s) },
              .destaque = Destaque::Todas },
            { .dataSet = 1,
                .colunas = colunasDespesa(),
                .inicio = { titulo(u"DESPESAS COM RECURSOS DO FUNDEF"_s), legendas() },
                .grupos = { grupoComTitulo(u"GRUPO"_s), grupoComTitulo(u"SUBGRUPO"_s) } },
            { .dataSet = 2, .colunas = tituloValor, .destaque = Destaque::Todas } } };
}

DescricaoFolha quadro6(const DefinicaoQuadro &quadro)
{
    // The revenue lines sum these two fields by name, since colunasReceita also holds the TITULO
    // text column.
    const QStringList receita { u"VALOR1"_s, u"VALOR2"_s };
    const QList<ColunaPlanilha> despesa = colunasDespesa();
    const QStringList somas = somaveis(despesa);
    // Deductions and net expenses have no budget: their budget columns stay blank.
    const CondicaoLinha semOrcamento = umDe(u"GRUPO"_s, { u"DEDUÇÕES"_s, u"DESPESAS LÍQUIDAS"_s });
    // Subgroup lines are skipped under DESPESAS LÍQUIDAS and DESPESAS TOTAIS, and for rows whose
    // SUBGRUPO is empty.
    const CondicaoLinha comSubgrupos
        = nao(umDe(u"GRUPO"_s, { u"DESPESAS LÍQUIDAS"_s, u"DESPESAS TOTAIS"_s }));
    return { quadro.tituloRelatorio(),
        { { .dataSet = 0,
              .colunas = colunasReceita(),
              .grupos = { { u"GRUPO"_s, { linha({ campo(0, u"GRUPO"_s) }), legendas() },
                              { linha({ { 0, u"Receitas Líquidas"_s } }, receita) } },
                  { u"SUBGRUPO"_s, {},
                      { linha({ { 0, u"Subtotal"_s } }, receita, igual(u"SUBGRUPO"_s, u"RECEITAS"_s)) } } } },
            { .dataSet = 1,
                .colunas = colunasPares(),
                .grupos = { { u"GRUPO"_s, { linha({ campo(0, u"GRUPO"_s) }) },
                    { linha({ { 0, u"TOTAL (25%)"_s } }) } } } },
            { .dataSet = 2,
                .colunas = despesa,
                .inicio = { titulo(u"DESPESAS PRÓPRIAS EM EDUCAÇÃO"_s), legendas() },
                .grupos
                = { { u"GRUPO"_s, { linha({ campo(0, u"GRUPO"_s) }), linha({ { 0, u"TOTAL"_s } }, somas) } },
                    { u"SUBGRUPO"_s,
                        { linha({ campo(0, u"SUBGRUPO"_s) }, somas,
                            e(comSubgrupos, preenchido(u"SUBGRUPO"_s))) } } },
                // The retained FUNDEB shows as its subgroup's line only.
                .mostraLinha = diferente(u"SUBGRUPO"_s, u"FUNDEB RETIDO E NÃO APLICADO NO RETORNO"_s),
                .ocultas = { { { u"DOTACAO"_s, u"DOTACAO_PER"_s }, semOrcamento } } } } };
}

DescricaoFolha quadro7(const DefinicaoQuadro &quadro)
{
    // Indexes: 0 FONGRUPO, 1 VINGRUPO, 2 VINCODIGO, 3 TITULO, and 4 to 13 the ten amounts, all
    // summed.
    QList<ColunaPlanilha> colunas {
        texto(u"FONGRUPO"_s, u"Fonte\nRecurso"_s, 8),
        texto(u"VINGRUPO"_s, u"Cód.\nAplic."_s, 7),
        texto(u"VINCODIGO"_s, {}, 6),
        texto(u"TITULO"_s, {}, 40),
        valor(u"ARRECADADO"_s, u"Arrecadação\nno Exercício"_s),
        valor(u"SALDO_ANT"_s, u"Saldo de Exerc.\nAnteriores"_s),
        valor(u"SOMAF"_s, u"Total"_s),
        valor(u"EMPENHADO"_s, u"Despesa\nEmpenhada"_s),
        valor(u"SOMAH"_s, u"Rec.Vinc. A\nEmpenhar"_s),
        valor(u"LIQUIDADO"_s, u"Despesa\nLiquidada"_s),
        valor(u"SOMAJ"_s, u"Rec.Vinc. A\nLiquidar"_s),
        valor(u"PAGO"_s, u"Despesa Paga"_s),
        valor(u"SOMAL"_s, u"Rec.Vinc. a\nPagar"_s),
        valor(u"DISPONIVEL"_s, u"Disponibilidade"_s),
    };
    const QStringList somas = somaveis(colunas);
    // This statement's sheet takes the one-line title instead of tituloRelatorio.
    return { quadro.tituloUmaLinha(),
        { { .dataSet = 0,
            .colunas = colunas,
            .inicio = { linha({ { 0, u"VINCULAÇÃO"_s }, { 4, u"DISPONIBILIDADES"_s },
                            { 7, u"EXECUÇÃO DA DESPESA X RECURSOS FINANCEIROS VINCULADOS"_s },
                            { 13, u"DISPON."_s } }),
                legendas() },
            // A source without a code (rows of no source) still has its line of totals.
            .grupos = QList<GrupoPlanilha> { { u"QUADRO"_s }, { u"TITULO"_s } }
                + gruposFonteAplicacao(
                    { campo(0, u"FONGRUPO"_s), campo(1, u"FONGRUPODESC"_s) }, { 1, 2, 3 }, somas),
            .fim = { linha({ { 3, u"TOTAL:"_s } }, somas) } } } };
}

DescricaoFolha quadro8(const DefinicaoQuadro &quadro)
{
    // One section over dataset 0, with no groups and no sums, since VALOR is ValorTexto.
    return { quadro.tituloRelatorio(),
        { { .dataSet = 0,
            .colunas = { texto(u"TITULO"_s, {}, 50), valor(u"VALOR"_s, {}, T::ValorTexto) },
            .destaque = Destaque::Todas } } };
}

DescricaoFolha quadro9(const DefinicaoQuadro &quadro)
{
    // The first two sections come from secaoQuadro9A over datasets 0 and 1; the third pairs each
    // expense stage with its share under GRUPO captions.
    return { quadro.tituloRelatorio(),
        { secaoQuadro9A(0, quadro.subtituloRelatorio()), secaoQuadro9A(1, {}),
            { .dataSet = 2,
                .colunas = { texto(u"TITULO"_s, {}, 46), valor(u"EMPENHADO"_s, u"Empenhado"_s),
                    valor(u"EMPENHADO_PER"_s, u"%"_s, T::Percentual), valor(u"LIQUIDADO"_s, u"Liquidado"_s),
                    valor(u"LIQUIDADO_PER"_s, u"%"_s, T::Percentual), valor(u"PAGO"_s, u"Pago"_s),
                    valor(u"PAGO_PER"_s, u"%"_s, T::Percentual) },
                .grupos = { { u"GRUPO"_s, { legendas({ campo(0, u"GRUPO"_s) }) } } } } } };
}

} // namespace FolhasQuadros
