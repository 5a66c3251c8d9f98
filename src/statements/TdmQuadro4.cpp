/*
 * Hands the Quadro 4 print's parameters straight to TEnsinoQ4 and has its generator fill the
 * single result dataset cdsQ4.
 */
#include "TdmQuadro4.h"

#include "TEnsinoQ4.h"

using namespace Qt::StringLiterals;

TdmQuadro4::TdmQuadro4()
    : cdsQ4(u"cdsQ4"_s)
{
}

void TdmQuadro4::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ4::defineParametros(parametros);
}

void TdmQuadro4::geraQuadro()
{
    TEnsinoQ4::GeraQuadro(cdsQ4);
}
