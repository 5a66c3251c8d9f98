#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 5 print: result datasets cdsQ5A, cdsQ5B, cdsQ5C, computed by sections A, B and C
// in this order (C divides by the revenue totals A keeps).
class TdmQuadro5 : public TdmBase
{
public:
    TdmQuadro5();

    ClientDataSet cdsQ5A;
    ClientDataSet cdsQ5B;
    ClientDataSet cdsQ5C;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ5A, &cdsQ5B, &cdsQ5C}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
};
