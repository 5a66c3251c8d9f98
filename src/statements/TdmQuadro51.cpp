/*
 * Connects the Quadro 5.1 print to TEnsinoQ51: parameters pass straight through, and the generator
 * run fills cdsQ51A, cdsQ51B and cdsQ51C by sections A, B and C.
 */
#include "TdmQuadro51.h"

#include "TEnsinoQ51.h"

using namespace Qt::StringLiterals;

TdmQuadro51::TdmQuadro51()
    : cdsQ51A(u"cdsQ51A"_s)
    , cdsQ51B(u"cdsQ51B"_s)
    , cdsQ51C(u"cdsQ51C"_s)
{
}

void TdmQuadro51::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ51::defineParametros(parametros);
}

void TdmQuadro51::geraQuadro()
{
    TEnsinoQ51::GeraQuadroA(cdsQ51A);
    TEnsinoQ51::GeraQuadroB(cdsQ51B);
    TEnsinoQ51::GeraQuadroC(cdsQ51C);
}
