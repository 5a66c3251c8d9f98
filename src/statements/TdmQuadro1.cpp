#include "TdmQuadro1.h"

#include "TEnsinoQ1.h"
#include "Tdm.h"

using namespace Qt::StringLiterals;

namespace {

// Rebuilds the undotted revenue code the journal joins on from the dotted one. Rows already
// right are left alone: several users print at once on a shared database, and rewriting every
// row each time made their refreshes collide ("update conflicts with concurrent update").
constexpr auto kAtualizaCodreNumero =
    uR"(UPDATE RECTAB SET RECTAB.CODRENUMERO = CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13)) WHERE RECTAB.CODRENUMERO IS DISTINCT FROM CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13)))";

} // namespace

TdmQuadro1::TdmQuadro1()
    : cdsQ1(u"cdsQ1"_s)
{
}

void TdmQuadro1::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ1::defineParametros(parametros);
}

void TdmQuadro1::atualizaBase()
{
    // Runs in a transaction of its own, committed before the computation's snapshot starts.
    dm->qrAtualiza.close();
    dm->qrAtualiza.setCommandText(QString::fromUtf16(kAtualizaCodreNumero));
    dm->qrAtualiza.execute();
}

void TdmQuadro1::geraQuadro()
{
    TEnsinoQ1::GeraQuadro(cdsQ1);
}
