#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 9 print: section A computed into cdsQ9A1 and printed in two columns (cdsQ9A1 the
// rows up to SEQ 21, its copy cdsQ9A2 the rest), section B into cdsQ9B.
class TdmQuadro9 : public TdmBase
{
public:
    TdmQuadro9();

    ClientDataSet cdsQ9A1;
    ClientDataSet cdsQ9A2;
    ClientDataSet cdsQ9B;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ9A1, &cdsQ9A2, &cdsQ9B}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
    void depoisDeGerar() override;
};
