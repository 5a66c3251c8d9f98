#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 6 print: result datasets cdsQ6A, cdsQ6B, cdsQ6C, computed by sections A, B and C
// in this order (B and C divide by the revenue totals A keeps).
class TdmQuadro6 : public TdmBase
{
public:
    TdmQuadro6();

    ClientDataSet cdsQ6A;
    ClientDataSet cdsQ6B;
    ClientDataSet cdsQ6C;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ6A, &cdsQ6B, &cdsQ6C}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
};
