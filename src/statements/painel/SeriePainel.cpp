/*
 * Flattens a PainelExercicio into one dataset, with one row per month and minimum. The minimum's
 * legal base and percentage come from painel.minimos at the same index as the month's situation.
 * situacao gives the status word each row carries.
 */
#include "SeriePainel.h"

#include "ApoioQuadros.h"
#include "ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace SeriePainel {

QString situacao(const SituacaoMinimo &s)
{
    // Reached is tested first, so a reached minimum never shows as "NO RITMO".
    if (s.atingido)
        return u"ATINGIDO"_s;
    return s.noRitmo ? u"NO RITMO"_s : u"ATENÇÃO"_s;
}

void preenche(const PainelExercicio &painel, ClientDataSet &cds)
{
    using ApoioQuadros::acrescenta;
    ApoioQuadros::preparaResultado(cds,
        { { u"FIM", FieldType::Date }, { u"PARCIAL", FieldType::String, 1 },
            { u"MINIMO", FieldType::String, 20 }, { u"BASE_LEGAL", FieldType::String, 60 },
            { u"PERCENTUAL_MINIMO", FieldType::Float }, { u"RECEITA", FieldType::Float },
            { u"RECEITA_PREVISTA", FieldType::Float }, { u"EMPENHADO", FieldType::Float },
            { u"LIQUIDADO", FieldType::Float }, { u"PAGO", FieldType::Float },
            { u"EMPENHADO_PER", FieldType::Float }, { u"LIQUIDADO_PER", FieldType::Float },
            { u"PAGO_PER", FieldType::Float }, { u"MINIMO_ARRECADADO", FieldType::Float },
            { u"MINIMO_PREVISTO", FieldType::Float }, { u"FALTA_APLICAR", FieldType::Float },
            { u"SITUACAO", FieldType::String, 10 }, { u"FRASE", FieldType::String, 120 } });
    // Emptying first keeps a second fill from appending to earlier rows.
    cds.emptyDataSet();
    for (const MesPainel &mes : painel.meses) {
        // The index is bounded by both lists, so a month holding more situations than the panel
        // has minimums drops the extra ones.
        for (qsizetype i = 0; i < mes.minimos.size() && i < painel.minimos.size(); ++i) {
            const SituacaoMinimo &s = mes.minimos[i];
            const MinimoLegal &m = painel.minimos[i];
            acrescenta(cds,
                { { u"FIM", mes.fim }, { u"PARCIAL", mes.parcial ? u"S"_s : u"N"_s }, { u"MINIMO", s.codigo },
                    { u"BASE_LEGAL", m.baseLegal }, { u"PERCENTUAL_MINIMO", m.percentual },
                    { u"RECEITA", s.receitaBase }, { u"RECEITA_PREVISTA", s.receitaPrevista },
                    { u"EMPENHADO", s.aplicado[0] }, { u"LIQUIDADO", s.aplicado[1] },
                    { u"PAGO", s.aplicado[2] }, { u"EMPENHADO_PER", s.percentualAplicado[0] },
                    { u"LIQUIDADO_PER", s.percentualAplicado[1] }, { u"PAGO_PER", s.percentualAplicado[2] },
                    { u"MINIMO_ARRECADADO", s.minimoSobreArrecadado },
                    { u"MINIMO_PREVISTO", s.minimoSobrePrevisto }, { u"FALTA_APLICAR", s.faltaAplicar },
                    { u"SITUACAO", situacao(s) }, { u"FRASE", s.frase } });
        }
    }
    // The cursor is moved back to the first row for whoever reads the dataset next.
    cds.first();
}

} // namespace SeriePainel
