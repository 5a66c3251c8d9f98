#pragma once

#include "ResultadoConferencia.h"

class FbQuery;
class FbTransaction;
class LeituraMemoria;
struct LancamentoDiario;

// The journal rows the statements' conditions cannot classify, read in the computation's
// snapshot: each check with its count, its amount and the first rows. With `leitura`, the
// computation's journal read in memory answers them; otherwise one read of the journal in the
// database. Either way the same checks judge the rows.
namespace Conferencia {

struct Lancamento;

void verificaLancamentos(
    FbTransaction &snapshot, const QDate &fim, LeituraMemoria *leitura, QList<Verificacao> &saida);

// The columns a journal read hands to the checks ("SELECT ... FROM CONDIA_TCE P"), and one row of
// it as the checks see it; `lido` gets its id, date and amount in cents.
QString selecaoDoDiario();
Lancamento lancamentoLido(const FbQuery &q, const QDate &fim, LancamentoDiario &lido);

} // namespace Conferencia
