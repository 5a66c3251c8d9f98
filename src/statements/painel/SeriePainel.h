#pragma once

#include "PainelExercicio.h"

class ClientDataSet;

// The panel's series as one dataset, one row per month and minimum in the panel's order: what the
// CSV holds and what a sheet or a chart lists.
namespace SeriePainel {

inline constexpr const char16_t *kDataSet = u"cdsPainel";

// "ATINGIDO", "NO RITMO" or "ATENÇÃO": where a minimum stands at a month.
QString situacao(const SituacaoMinimo &s);

// Empties `cds` and fills it (fields in the order the CSV documents them).
void preenche(const PainelExercicio &painel, ClientDataSet &cds);

} // namespace SeriePainel
