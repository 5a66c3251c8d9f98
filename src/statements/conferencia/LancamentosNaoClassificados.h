#pragma once

#include "ResultadoConferencia.h"

class FbTransaction;

// The journal rows the statements' conditions cannot classify, read in the computation's
// snapshot: each check with its count, its amount and the first rows.
namespace Conferencia {

void verificaLancamentos(FbTransaction &snapshot, const QDate &fim, QList<Verificacao> &saida);

} // namespace Conferencia
