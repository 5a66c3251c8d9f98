#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 7 print: result dataset cdsQ7 with its calculated sums, ordered by source group
// and application code once computed.
class TdmQuadro7 : public TdmBase
{
public:
    TdmQuadro7();

    ClientDataSet cdsQ7;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ7}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
    void depoisDeGerar() override;
};
