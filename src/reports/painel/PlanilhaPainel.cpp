/*
 * Writes the panel as one workbook sheet: TabelaPainel fills a dataset, the column list and a
 * MINIMO group with a title band, a caption band and a sentence footer describe the sheet, and
 * PlanilhaQuadros::gravaTabela writes it under four heading lines and returns its result.
 */
#include "PlanilhaPainel.h"

#include "ClientDataSet.h"
#include "DescricaoPlanilha.h"
#include "PlanilhaQuadros.h"
#include "RelatorioPainel.h"
#include "TabelaPainel.h"

using namespace Qt::StringLiterals;

namespace PlanilhaPainel {

bool grava(const PainelExercicio &painel, const QString &entidade, const QString &arquivo, QString *erro)
{
    ClientDataSet tabela(u"cdsPainel"_s);
    TabelaPainel::preenche(painel, tabela);
    SecaoPlanilha secao;
    // The month's text comes first, then each TabelaPainel column, percentages 9 wide and amounts
    // 16 wide.
    secao.colunas << ColunaPlanilha { u"MES"_s, u"Até"_s, TipoColuna::Texto, 20 };
    for (const TabelaPainel::Coluna &coluna : TabelaPainel::kColunas)
        secao.colunas << ColunaPlanilha { QString::fromUtf16(coluna.campo),
            QString::fromUtf16(coluna.legenda),
            coluna.percentual ? TipoColuna::Percentual : TipoColuna::Valor, coluna.percentual ? 9.0 : 16.0 };
    // The same group name as the printed panel's table in RelatorioPainel, with the same TITULO
    // heading and FRASE footer fields.
    GrupoPlanilha grupo { u"MINIMO"_s };
    grupo.cabecalho << FaixaPlanilha { .textos = { TextoFaixa { 0, {}, { u"TITULO"_s } } } }
                    << FaixaPlanilha { .legendas = true };
    grupo.rodape << FaixaPlanilha { .textos = { TextoFaixa { 0, {}, { u"FRASE"_s } } } };
    secao.grupos << grupo;
    // The heading lines: the panel's title, the client's name, the period, and the unit.
    const QStringList cabecalho { RelatorioPainel::titulo(), entidade, textoPeriodo(painel.pedido),
        u"Unidade: "_s + textoUnidade(painel.pedido.unidade) };
    return PlanilhaQuadros::gravaTabela(RelatorioPainel::titulo(), cabecalho, tabela, secao, arquivo, erro);
}

} // namespace PlanilhaPainel
