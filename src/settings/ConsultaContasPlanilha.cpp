/*
 * Exports the account consultation's result to a spreadsheet through PlanilhaQuadros. It refuses a
 * dataset that is not open. Otherwise it describes the ten grid columns with their types and
 * widths, a caption row at the top and a TOTAL row summing EMPENHADO at the end, and passes the
 * title and issue date as heading lines.
 */
#include "ConsultaContasPlanilha.h"

#include "ClientDataSet.h"
#include "PlanilhaQuadros.h"

#include <QDate>

using namespace Qt::StringLiterals;

bool ConsultaContasPlanilha::exporta(ClientDataSet &cdsConsulta, const QString &arquivo, QString *erro)
{
    // A closed dataset means no search has been run, so the error asks for one first.
    if (!cdsConsulta.active()) {
        if (erro != nullptr)
            *erro = u"Faça a pesquisa antes de exportar a planilha."_s;
        return false;
    }
    using T = TipoColuna;
    const SecaoPlanilha grade { .colunas
        = { { u"BALCO"_s, u"BALCO"_s, T::Texto, 14 }, { u"DATAE"_s, u"DATAE"_s, T::Data, 11 },
            { u"FUNCAO"_s, u"FUNCAO"_s, T::Texto, 8 }, { u"SUBFUNCAO"_s, u"SUBFUNCAO"_s, T::Texto, 11 },
            { u"FONGRUPO"_s, u"FONGRUPO"_s, T::Texto, 10 }, { u"VINGRUPO"_s, u"VINGRUPO"_s, T::Texto, 10 },
            { u"VINCODIGO"_s, u"VINCODIGO"_s, T::Texto, 11 }, { u"CATEC"_s, u"CATEC"_s, T::Texto, 14 },
            { u"NOME"_s, u"NOME"_s, T::Texto, 45 }, { u"EMPENHADO"_s, u"EMPENHADO"_s, T::Valor, 16 } },
        .inicio = { { .legendas = true } },
        .fim = { { .textos = { { 0, u"TOTAL"_s } }, .somas = { u"EMPENHADO"_s } } } };
    return PlanilhaQuadros::gravaTabela(u"Consulta Contas"_s,
        { u"Consulta Contas do Plano de Contas"_s,
            u"Emitida em "_s + QDate::currentDate().toString(u"dd/MM/yyyy"_s) },
        cdsConsulta, grade, arquivo, erro);
}
