/*
 * Wires the Quadro 2 print to TEnsinoQ2: parameters pass straight through, and the generator fills
 * cdsQ2, with OpcaoQuadro2 passed along.
 */
#include "TdmQuadro2.h"

#include "OpcaoQuadro2.h"
#include "TEnsinoQ2.h"

using namespace Qt::StringLiterals;

TdmQuadro2::TdmQuadro2()
    : cdsQ2(u"cdsQ2"_s)
{
}

void TdmQuadro2::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ2::defineParametros(parametros);
}

void TdmQuadro2::geraQuadro()
{
    TEnsinoQ2::GeraQuadro(cdsQ2, OpcaoQuadro2);
}
