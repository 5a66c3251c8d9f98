#include "ApoioQuadros.h"
#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "GeradoresQuadros.h"
#include "LinhasQuadros.h"
#include "QuadrosCalculados.h"

using namespace Qt::StringLiterals;
using namespace ApoioQuadros;

namespace {

// Debits of the bank and investment accounts in the movement entries up to the end date,
// whose application code (the bank account's, else the journal row's) is education's.
// The joins with FONGRUPO, VINCODIGO and TABEMPRESA give no column; they are kept as the
// statement has always been written.
const QString kRepassesInicio
    = uR"(SELECT     CAST(COALESCE(SUM(P.DEBIT),0) AS NUMERIC(14,2)) AS "ENTRADAS" FROM CONDIA_TCE P     LEFT JOIN DESCON C       ON C.CONTA     = P.CONTA     LEFT JOIN FONGRUPO F     ON F.FONGRUPO  = P.FONGRUPO     LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = COALESCE(C.VINGRUPO, P.VINGRUPO,'000') AND V.VINCODIGO = COALESCE(C.VINCODIGO, P.VINCODIGO,'000')     LEFT JOIN TABEMPRESA E   ON E.EMPRESA   = P.UG WHERE ((P.BALCO LIKE '111110200') OR (P.BALCO LIKE '1111106%') OR (P.BALCO LIKE '111111900') OR (P.BALCO LIKE '111113000'))  AND (P.IE > 3 AND P.IE < 33) AND (P.DATAE <= )"_s;
const QString kRepassesFim = u") "_s + u" AND (COALESCE(C.VINGRUPO, P.VINGRUPO) LIKE '2%') "_s;

} // namespace

void TEnsinoQ8::defineCampos(ClientDataSet &CDS)
{
    CDS.close();
    iniciaCamposDeLinha(CDS);
    CDS.addField(u"VALOR"_s, FieldType::String, 25);
}

void TEnsinoQ8::GeraQuadro(ContextoCalculo &ctx, ClientDataSet &CDS)
{
    preparaResultado(CDS, &TEnsinoQ8::defineCampos);

    const double receita = QuadrosCalculados::quadro1(ctx).firstFloatWhere(
        u"ACUMULADO"_s, LinhasQuadros::seq(LinhasQuadros::Q1::kTotalReceitas));

    ClientDataSet &entradas = ctx.consulta(kRepassesInicio + ctx.DataFim + kRepassesFim);
    const double repasses = entradas.fieldByName(u"ENTRADAS"_s).asFloat() / ctx.Divisor;

    // No division when either amount is missing: the percentage reads 0 and the verdict is no.
    const bool calcula = repasses != 0 && receita != 0;
    const double percentualRepasse = calcula ? r2(repasses / receita * 100) : 0.0;
    const bool atendeu = calcula && percentualRepasse >= 25;

    acrescenta(CDS,
        { { u"QUADRO", 0 }, { u"SEQ", 1 }, { u"TITULO", u"Valor da Receita Arrecadada"_s },
            { u"VALOR", formataValor(r2(receita)) } });
    acrescenta(CDS,
        { { u"QUADRO", 0 }, { u"SEQ", 2 }, { u"TITULO", u"VALOR DOS REPASSES"_s },
            { u"VALOR", formataValor(r2(repasses)) } });
    acrescenta(CDS,
        { { u"QUADRO", 0 }, { u"SEQ", 3 }, { u"TITULO", u"PERCENTUAL DE REPASSE"_s },
            { u"VALOR", formataPercentual(percentualRepasse) } });
    acrescenta(CDS,
        { { u"QUADRO", 0 }, { u"SEQ", 3 },
            { u"TITULO",
                atendeu ? u"REPASSE ATENDEU O INDICE DE 25%"_s
                        : u"REPASSE NÃO ATENDEU O INDICE DE 25%"_s } });
}
