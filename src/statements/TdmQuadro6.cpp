/*
 * Connects the Quadro 6 print to TEnsinoQ6: parameters pass straight through, and the generator
 * run fills cdsQ6A, cdsQ6B and cdsQ6C by sections A, B and C.
 */
#include "TdmQuadro6.h"

#include "TEnsinoQ6.h"

using namespace Qt::StringLiterals;

TdmQuadro6::TdmQuadro6()
    : cdsQ6A(u"cdsQ6A"_s)
    , cdsQ6B(u"cdsQ6B"_s)
    , cdsQ6C(u"cdsQ6C"_s)
{
}

void TdmQuadro6::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ6::defineParametros(parametros);
}

void TdmQuadro6::geraQuadro()
{
    TEnsinoQ6::GeraQuadroA(cdsQ6A);
    TEnsinoQ6::GeraQuadroB(cdsQ6B);
    TEnsinoQ6::GeraQuadroC(cdsQ6C);
}
