/*
 * Declares the Quadro 3 print module, a TdmBase with the single result dataset cdsQ3 and overrides
 * for its parameters and its generator run.
 */
#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 3 print: result dataset cdsQ3.
class TdmQuadro3 : public TdmBase
{
public:
    TdmQuadro3();

    ClientDataSet cdsQ3;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ3}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
};
