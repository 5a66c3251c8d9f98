/*
 * Declares the Quadro 4 print module, a TdmBase with the single result dataset cdsQ4 and overrides
 * for its parameters and its generator run.
 */
#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 4 print: result dataset cdsQ4.
class TdmQuadro4 : public TdmBase
{
public:
    TdmQuadro4();

    ClientDataSet cdsQ4;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ4}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
};
