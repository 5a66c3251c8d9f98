#include "TdmQuadro7.h"

#include "TEnsinoQ7.h"

using namespace Qt::StringLiterals;

TdmQuadro7::TdmQuadro7()
    : cdsQ7(u"cdsQ7"_s)
{
    // The report's dataset carries the calculated sums, which the generator does not define.
    TEnsinoQ7::defineCampos(cdsQ7, true);
    cdsQ7.createDataSet();
}

void TdmQuadro7::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ7::defineParametros(parametros);
}

void TdmQuadro7::geraQuadro()
{
    TEnsinoQ7::GeraQuadro(cdsQ7);
}

void TdmQuadro7::depoisDeGerar()
{
    cdsQ7.setIndexFieldNames(u"FONGRUPO;VINGRUPO;VINCODIGO"_s);
}
