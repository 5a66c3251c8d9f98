#include "TdmQuadro3.h"

#include "TEnsinoQ3.h"

using namespace Qt::StringLiterals;

TdmQuadro3::TdmQuadro3()
    : cdsQ3(u"cdsQ3"_s)
{
}

void TdmQuadro3::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ3::defineParametros(parametros);
}

void TdmQuadro3::geraQuadro()
{
    // The print itself leaves out the expenditure the later statements still count.
    TEnsinoQ3::GeraQuadro(cdsQ3, u"3"_s);
}
