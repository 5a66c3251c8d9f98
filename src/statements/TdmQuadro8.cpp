#include "TdmQuadro8.h"

#include "TEnsinoQ8.h"

using namespace Qt::StringLiterals;

TdmQuadro8::TdmQuadro8()
    : cdsQ8(u"cdsQ8"_s)
{
    // The report declares the fields up front, so they exist before the first computation.
    TEnsinoQ8::defineCampos(cdsQ8);
    cdsQ8.createDataSet();
}

void TdmQuadro8::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ8::defineParametros(parametros);
}

void TdmQuadro8::geraQuadro()
{
    TEnsinoQ8::GeraQuadro(cdsQ8);
}
