/*
 * Declares the Quadro 2 print module, a TdmBase with the single result dataset cdsQ2 and overrides
 * for its parameters and its generator run.
 */
#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 2 print: result dataset cdsQ2.
class TdmQuadro2 : public TdmBase
{
public:
    TdmQuadro2();

    ClientDataSet cdsQ2;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ2}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
};
