/*
 * Describes the spreadsheet sheet of each numbered statement as a list of sections with columns,
 * captions, widths and group breaks, built once and looked up by number. Column helpers set each
 * column's kind and width; section helpers share layouts between statements that print alike.
 * monta assembles the whole list, todas keeps it in a function-local static, and find searches it.
 */
#include "DescricoesQuadros.h"

using namespace Qt::StringLiterals;

namespace {

using T = TipoColuna;

// A text column with an explicit width in characters; the caption may be empty, and then only the
// width matters.
ColunaPlanilha texto(const QString &campo, const QString &legenda, double largura)
{
    return { campo, legenda, T::Texto, largura };
}

ColunaPlanilha valor(const QString &campo, const QString &legenda, T tipo = T::Valor)
{
    // Percentage columns get 9 characters and every other kind 16, before EscritorFolha::mede
    // widens a column to its longest caption line. For example, "Previsão Atualizada" has 19
    // characters, so 19 × 1.15 + 1 = 22.85 replaces the 16.
    return { campo, legenda, tipo, tipo == T::Percentual ? 9.0 : 16.0 };
}

// The budget and the three stages of the expense, each amount followed by its share.
QList<ColunaPlanilha> colunasDespesa(const QString &legendaTitulo)
{
    // Each percentage caption is "\n\n%", which puts the "%" on the third caption line beside the
    // "Valor" line of the amount caption before it.
    return {
        texto(u"TITULO"_s, legendaTitulo, 46),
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

// The two-column summaries of Quadros 5 and 6 (a caption above each amount in the report).
SecaoPlanilha secaoColunas(int dataSet)
{
    // The summary reads the dataset whose index is passed in, with two text and amount pairs side
    // by side on one row.
    return { .dataSet = dataSet,
        .colunas = { texto(u"COLUNA1"_s, {}, 30), valor(u"VALOR1"_s, {}), texto(u"COLUNA2"_s, {}, 30),
            valor(u"VALOR2"_s, {}) },
        .grupos = { { u"GRUPO"_s, { u"GRUPO"_s }, false } } };
}

QList<ColunaPlanilha> colunasReceita(T tipo)
{
    // The amount kind is passed in so that Quadros 5 and 6 can share these three columns with
    // different kinds.
    return { texto(u"TITULO"_s, {}, 46), valor(u"VALOR1"_s, u"Previsão Atualizada"_s, tipo),
        valor(u"VALOR2"_s, u"Arrecadação\naté o Período"_s, tipo) };
}

// The VINCODIGO column has no caption of its own; it sits under the two-line caption of VINGRUPO
// beside it, and its width is just its declared 6.
QList<ColunaPlanilha> colunasQuadro2()
{
    return {
        texto(u"FONGRUPO"_s, u"Fonte\nRecurso"_s, 8),
        texto(u"VINGRUPO"_s, u"Cód.\nAplic."_s, 7),
        texto(u"VINCODIGO"_s, {}, 6),
        texto(u"CODRE"_s, u"Classificação\nEconômica"_s, 14),
        texto(u"NOMRE"_s, u"da Receita"_s, 50),
        valor(u"PREV_INICIAL"_s, u"Previsão Inicial\ndo Exercício"_s),
        valor(u"PREV_ATUAL"_s, u"Previsão Atualizada\ndo Exercício"_s),
        valor(u"ACUMULADO"_s, u"Arrecadação\naté o Período"_s),
    };
}

SecaoPlanilha secaoQuadro2(const QString &parte, const QString &titulo)
{
    // Both parts of Quadro 2 read dataset 0 with the same columns and groups and differ only in
    // title and in the part passed in.
    return { .dataSet = 0,
        .titulo = titulo,
        .colunas = colunasQuadro2(),
        .grupos = { { u"FONGRUPO"_s, { u"FONGRUPO"_s, u"FONGRUPODESC"_s } }, { u"VINGRUPO"_s, {} },
            { u"VINCODIGO"_s, { u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCODIGONOME"_s } } },
        .total = u"SUBTOTAL DAS RECEITAS"_s,
        .campoFiltro = u"QUADRO"_s,
        .valorFiltro = parte };
}

QList<ColunaPlanilha> colunasQuadro4(const QString &primeira, const QString &segunda)
{
    // Captions that start with "\n" leave the first caption line to the column before them, so
    // "Domicílio Bancário" heads the bank, agency, account and name columns together. The caption
    // texts of the first and third columns are passed in because the two parts of Quadro 4 label
    // them differently.
    return {
        texto(u"VINGRUPO"_s, primeira, 8),
        texto(u"VINCODIGO"_s, u"Código"_s, 7),
        texto(u"VINCODIGONOME"_s, segunda, 40),
        texto(u"BANCO"_s, u"Domicílio Bancário\nBanco"_s, 8),
        texto(u"AGENCIA"_s, u"\nAgência"_s, 9),
        texto(u"CONTA"_s, u"\nConta"_s, 12),
        texto(u"CONTANOME"_s, u"\nNome"_s, 20),
        valor(u"SALDO_ANT"_s, u"Saldo Ex. Anterior\nSaldo"_s),
        texto(u"TIPOANT"_s, u"\nD/C"_s, 4),
        valor(u"ENTRADAS"_s, u"Movimento até o Trimestre\nEntradas"_s),
        valor(u"SAIDAS"_s, u"\nSaídas"_s),
        valor(u"SALDO"_s, u"Saldo Atual\nValor"_s),
        texto(u"TIPO"_s, u"\nD/C"_s, 4),
    };
}

SecaoPlanilha secaoQuadro4(
    const QString &parte, const QString &titulo, const QString &primeira, const QString &segunda)
{
    // The groups are listed outermost first, so a change of UG closes every group inside it as
    // well.
    return { .dataSet = 0,
        .titulo = titulo,
        .colunas = colunasQuadro4(primeira, segunda),
        .grupos = { { u"UG"_s, { u"UG"_s, u"NOMEEMPRESA"_s } },
            { u"FONGRUPO"_s, { u"FONGRUPO"_s, u"FONGRUPODESC"_s } }, { u"GRUPO"_s, { u"GRUPO"_s } },
            { u"TITULO"_s, { u"TITULO"_s } } },
        .total = u"TOTAL:"_s,
        .campoFiltro = u"QUADRO"_s,
        .valorFiltro = parte };
}

QList<ColunaPlanilha> colunasQuadro7()
{
    // One kind shared by every amount of Quadro 7, so all eleven amount columns are written alike.
    const T s = T::ValorSemSinal;
    return {
        texto(u"FONGRUPO"_s, u"Fonte\nRecurso"_s, 8),
        texto(u"VINGRUPO"_s, u"Cód.\nAplic."_s, 7),
        texto(u"VINCODIGO"_s, {}, 6),
        texto(u"TITULO"_s, {}, 40),
        valor(u"ARRECADADO"_s, u"Arrecadação\nno Exercício"_s, s),
        valor(u"SALDO_ANT"_s, u"Saldo de Exerc.\nAnteriores"_s, s),
        valor(u"SOMAF"_s, u"Total"_s, s),
        valor(u"EMPENHADO"_s, u"Despesa\nEmpenhada"_s, s),
        valor(u"SOMAH"_s, u"Rec.Vinc. A\nEmpenhar"_s, s),
        valor(u"LIQUIDADO"_s, u"Despesa\nLiquidada"_s, s),
        valor(u"SOMAJ"_s, u"Rec.Vinc. A\nLiquidar"_s, s),
        valor(u"PAGO"_s, u"Despesa Paga"_s, s),
        valor(u"SOMAL"_s, u"Rec.Vinc. a\nPagar"_s, s),
        valor(u"DISPONIVEL"_s, u"Disponibilidade"_s, s),
    };
}

SecaoPlanilha secaoQuadro9A(int dataSet, const QString &titulo)
{
    // The value column uses ValorTexto: the amount is kept as formatted text and EscritorFolha
    // turns it back into a number when it can, and writes it as text otherwise.
    return { .dataSet = dataSet,
        .titulo = titulo,
        .colunas = { texto(u"TITULO"_s, {}, 46), valor(u"VALOR"_s, u"Valor"_s, T::ValorTexto) },
        .grupos = { { u"GRUPO"_s, { u"GRUPO"_s }, false } } };
}

// Each entry starts with the number that find compares, such as "5.1". Within a statement the
// sections appear in their listed order, and each names the index of the result dataset it reads,
// so Quadro 5's three sections read datasets 0, 1 and 2.
QList<DescricaoFolha> monta()
{
    // The grouping is shared by the expense sections of Quadros 5 and 5.1.
    const QList<GrupoPlanilha> grupoSubgrupo { { u"GRUPO"_s, { u"GRUPO"_s }, false },
        { u"SUBGRUPO"_s, { u"SUBGRUPO"_s }, false } };
    // Quadro 1 marks as bold the rows whose TITULO does not start with a blank; Quadros 5.1 and 8
    // mark every row bold.
    return {
        { u"1"_s, u"Receitas de Impostos - Base de Cálculo para Aplicação no Ensino"_s,
            { { .dataSet = 0,
                .colunas = { texto(u"TITULO"_s, u"Discriminação"_s, 60),
                    valor(u"PREV_INICIAL"_s, u"Previsão Inicial\ndo Exercício"_s),
                    valor(u"PREV_ATUAL"_s, u"Previsão Atualizada\ndo Exercício"_s),
                    valor(u"ACUMULADO"_s, u"Arrecadação\naté o Período"_s) },
                .destaque = Destaque::TituloSemRecuo } } },
        { u"2"_s, u"Relatório das Receitas Vinculadas de Educação"_s,
            { secaoQuadro2(u"1"_s, u"RECEITAS VINCULADAS (EXCETO FUNDEB)"_s),
                secaoQuadro2(u"2"_s, u"FUNDEB"_s) } },
        { u"3"_s, u"Despesas com Educação"_s,
            { { .dataSet = 0,
                .colunas = { texto(u"FUNCAO"_s, u"Função"_s, 7), texto(u"SUBFUNCAO"_s, u"Sub\nFunção"_s, 7),
                    texto(u"FONGRUPO"_s, u"Fonte\nRecurso"_s, 8), texto(u"VINGRUPO"_s, u"Aplic."_s, 6),
                    texto(u"VINCODIGO"_s, u"Cód."_s, 6), texto(u"CATEC"_s, u"Classificação\nEconômica"_s, 14),
                    texto(u"NOME"_s, {}, 45), valor(u"INICIAL"_s, u"Dotação\nInicial"_s),
                    valor(u"ATUALIZADO"_s, u"Dotação\nAtualizada"_s),
                    valor(u"EMPENHADO"_s, u"Despesa\nEmpenhada"_s),
                    valor(u"LIQUIDADO"_s, u"Despesa\nLiquidada"_s), valor(u"PAGO"_s, u"Despesa\nPaga"_s) },
                .grupos
                = { { u"QUADRO"_s, { u"TITULO"_s } }, { u"SUBFUNCAO"_s, { u"SUBFUNCAO"_s, u"FUNCAONOME"_s } },
                    { u"FONGRUPO"_s, { u"FONGRUPO"_s, u"FONGRUPODESC"_s } }, { u"VINGRUPO"_s, {} },
                    { u"VINCODIGO"_s, { u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCODIGONOME"_s } } },
                .total = u"TOTAL:"_s } } },
        { u"4"_s, u"Movimentação Financeira da Educação"_s,
            { secaoQuadro4(u"1"_s, u"A) MOVIMENTAÇÃO BANCÁRIA"_s, u"Órgão"_s, u"Nome"_s),
                secaoQuadro4(u"2"_s, u"B) MOVIMENTAÇÃO POR FONTE DE RECURSOS"_s, u"Fonte"_s, u"Órgão"_s) } },
        { u"5"_s, u"Aplicações com Recursos do FUNDEB"_s,
            { { .dataSet = 0,
                  .colunas = colunasReceita(T::Valor),
                  .grupos = { { u"GRUPO"_s, { u"GRUPO"_s } } } },
                secaoColunas(1),
                { .dataSet = 2,
                    .titulo = u"DESPESAS COM RECURSOS DO FUNDEB"_s,
                    .colunas = colunasDespesa({}),
                    .grupos = grupoSubgrupo } } },
        { u"5.1"_s, u"Aplicações com Recursos do FUNDEF - Saldo de Exercícios Anteriores"_s,
            { { .dataSet = 0,
                  .titulo = u"RECEITAS DE EXERCÍCIOS ANTERIORES NÃO APLICADAS"_s,
                  .colunas = { texto(u"TITULO"_s, {}, 46), valor(u"VALOR"_s, {}) },
                  .destaque = Destaque::Todas },
                { .dataSet = 1,
                    .titulo = u"DESPESAS COM RECURSOS DO FUNDEF"_s,
                    .colunas = colunasDespesa({}),
                    .grupos = grupoSubgrupo },
                { .dataSet = 2,
                    .colunas = { texto(u"TITULO"_s, {}, 46), valor(u"VALOR"_s, {}) },
                    .destaque = Destaque::Todas } } },
        { u"6"_s, u"Aplicação dos Recursos Próprios em Ensino"_s,
            { { .dataSet = 0,
                  .colunas = colunasReceita(T::ValorSemSinal),
                  .grupos = { { u"GRUPO"_s, { u"GRUPO"_s } }, { u"SUBGRUPO"_s, {} } } },
                secaoColunas(1),
                { .dataSet = 2,
                    .titulo = u"DESPESAS PRÓPRIAS EM EDUCAÇÃO"_s,
                    .colunas = colunasDespesa({}),
                    .grupos = { { u"GRUPO"_s, { u"GRUPO"_s } }, { u"SUBGRUPO"_s, { u"SUBGRUPO"_s } } } } } },
        { u"7"_s, u"Aplicações com Recursos Vinculados, Exceto FUNDEB e FUNDEF"_s,
            { { .dataSet = 0,
                .colunas = colunasQuadro7(),
                .grupos = { { u"FONGRUPO"_s, { u"FONGRUPO"_s, u"FONGRUPODESC"_s } }, { u"VINGRUPO"_s, {} },
                    { u"VINCODIGO"_s, { u"VINGRUPO"_s, u"VINCODIGO"_s, u"VINCODIGONOME"_s } } },
                .total = u"TOTAL:"_s } } },
        { u"8"_s, u"Cálculo Estimado do Repasse Decendial no Trimestre"_s,
            { { .dataSet = 0,
                .colunas = { texto(u"TITULO"_s, {}, 50), valor(u"VALOR"_s, {}, T::ValorTexto) },
                .destaque = Destaque::Todas } } },
        { u"9"_s, u"Quadro Resumo da Aplicação em Educação"_s,
            { secaoQuadro9A(0, u"Receitas e Aplicações Mínimas"_s), secaoQuadro9A(1, {}),
                { .dataSet = 2,
                    .colunas = { texto(u"TITULO"_s, {}, 46), valor(u"EMPENHADO"_s, u"Empenhado"_s),
                        valor(u"EMPENHADO_PER"_s, u"%"_s, T::Percentual),
                        valor(u"LIQUIDADO"_s, u"Liquidado"_s),
                        valor(u"LIQUIDADO_PER"_s, u"%"_s, T::Percentual), valor(u"PAGO"_s, u"Pago"_s),
                        valor(u"PAGO_PER"_s, u"%"_s, T::Percentual) },
                    .grupos = { { u"GRUPO"_s, { u"GRUPO"_s }, false } } } } },
    };
}

} // namespace

// A function-local static is built on the first call only, and in a thread-safe way; later calls
// return the same list, so pointers into it stay valid.
const QList<DescricaoFolha> &DescricoesQuadros::todas()
{
    static const QList<DescricaoFolha> lista = monta();
    return lista;
}

// A linear search in list order: with a repeated number the first entry wins, and an unknown
// number gives nullptr.
const DescricaoFolha *DescricoesQuadros::find(const QString &numero)
{
    for (const DescricaoFolha &folha : todas())
        if (folha.numero == numero)
            return &folha;
    return nullptr;
}
