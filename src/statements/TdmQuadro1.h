/*
 * Declares the Quadro 1 print module: a TdmBase with the single result dataset cdsQ1, parameter
 * and generator overrides, a database update step, and aguardeAntesDoTeste answering true.
 */
#pragma once

#include "ClientDataSet.h"
#include "TdmBase.h"

// The Quadro 1 print: result dataset cdsQ1.
class TdmQuadro1 : public TdmBase
{
public:
    TdmQuadro1();

    ClientDataSet cdsQ1;

    QList<ClientDataSet *> resultDataSets() override { return {&cdsQ1}; }

protected:
    void defineParametros(const PeriodoParametros &parametros) override;
    void geraQuadro() override;
    void atualizaBase() override;
    bool aguardeAntesDoTeste() const override { return true; }
};
