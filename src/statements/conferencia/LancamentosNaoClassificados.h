#pragma once

#include "ResultadoConferencia.h"

class FbTransaction;
class LeituraMemoria;

// The journal rows the statements' conditions cannot classify, read in the computation's
// snapshot: each check with its count, its amount and the first rows. With `leitura`, the
// computation's journal read in memory answers them; otherwise one read in the database.
namespace Conferencia {

void verificaLancamentos(
    FbTransaction &snapshot, const QDate &fim, LeituraMemoria *leitura, QList<Verificacao> &saida);

} // namespace Conferencia
