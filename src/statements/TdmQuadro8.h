/*
 * Declares the Quadro 8 print module: a TdmBase with the single result dataset cdsQ8, whose fields
 * the constructor defines, plus parameter and generator overrides.
 */
#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 8 print: result dataset cdsQ8.
class TdmQuadro8 : public TdmBase
{
public:
    TdmQuadro8();

    ClientDataSet cdsQ8;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ8}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
};
