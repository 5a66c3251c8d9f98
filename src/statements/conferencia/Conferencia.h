#pragma once

#include "DefinicaoQuadro.h"
#include "ResultadoConferencia.h"

class ClientDataSet;
class ContextoCalculo;
class FbTransaction;
class Tdm;

// The period check: in one computation (one snapshot, one read) the statements are computed,
// compared with each other and with the legal minimums, and the journal rows they leave out
// are listed.
namespace Conferencia {

// Everything, inside a computation of the period the context's request asks for. A statement the
// database refuses to compute (a text where it compares numbers) becomes a verification of its
// own, and the journal checks still run.
Resultado calcula(ContextoCalculo &ctx, FbTransaction &snapshot);

// The check as a print module sees a statement: a definition whose computation fills the one
// result dataset the report and the command line read. Its computation reads the snapshot of
// `modulo`, so the definition lives no longer than the module.
DefinicaoQuadro definicao(Tdm &modulo);

// The result as rows of the dataset (one per verification, figure, heading and journal row),
// and back.
void preenche(const Resultado &resultado, ClientDataSet &cds);
Resultado le(ClientDataSet &cds);

// The name of the statement-list entry and of the report.
inline const QString kTitulo = QStringLiteral("Conferência do período");
inline const QString kNumero = QStringLiteral("C");
inline const QString kDataSet = QStringLiteral("cdsConferencia");

} // namespace Conferencia
