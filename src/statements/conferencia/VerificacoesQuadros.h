#pragma once

#include "ResultadoConferencia.h"

class ContextoCalculo;

// The verifications over the statements' results: every figure a statement takes from another
// against that statement's own, section totals against their lines, percentages against their
// quotients, and the legal minimums as Quadro 9 sets them. Only identities that hold by the
// statements' own definitions are asserted, so on a sound computation every one is OK.
namespace Conferencia {

void verificaQuadros(ContextoCalculo &ctx, QList<Verificacao> &saida);

} // namespace Conferencia
