/*
 * Connects the Quadro 5 print to TEnsinoQ5: parameters pass straight through, and the generator
 * run fills cdsQ5A, cdsQ5B and cdsQ5C by sections A, B and C.
 */
#include "TdmQuadro5.h"

#include "TEnsinoQ5.h"

using namespace Qt::StringLiterals;

TdmQuadro5::TdmQuadro5()
    : cdsQ5A(u"cdsQ5A"_s)
    , cdsQ5B(u"cdsQ5B"_s)
    , cdsQ5C(u"cdsQ5C"_s)
{
}

void TdmQuadro5::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ5::defineParametros(parametros);
}

void TdmQuadro5::geraQuadro()
{
    TEnsinoQ5::GeraQuadroA(cdsQ5A);
    TEnsinoQ5::GeraQuadroB(cdsQ5B);
    TEnsinoQ5::GeraQuadroC(cdsQ5C);
}
