#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 5.1 print: result datasets cdsQ51A, cdsQ51B, cdsQ51C, computed by sections A, B and
// C in this order (B needs the total to apply of A, C both totals).
class TdmQuadro51 : public TdmBase
{
public:
    TdmQuadro51();

    ClientDataSet cdsQ51A;
    ClientDataSet cdsQ51B;
    ClientDataSet cdsQ51C;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ51A, &cdsQ51B, &cdsQ51C}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
};
