/*
 * Runs the Quadro 9 print through TEnsinoQ9: section A fills cdsQ9A1 and section B fills cdsQ9B,
 * and once they are generated, section A's rows are split across two datasets for two columns.
 */
#include "TdmQuadro9.h"

#include "TEnsinoQ9.h"

using namespace Qt::StringLiterals;

TdmQuadro9::TdmQuadro9()
    : cdsQ9A1(u"cdsQ9A1"_s)
    , cdsQ9A2(u"cdsQ9A2"_s)
    , cdsQ9B(u"cdsQ9B"_s)
{
}

void TdmQuadro9::defineParametros(const PeriodoParametros &parametros)
{
    TEnsinoQ9::defineParametros(parametros);
}

void TdmQuadro9::geraQuadro()
{
    // A first: B reads the linked-resources total that A sets.
    TEnsinoQ9::GeraQuadroA(cdsQ9A1);
    TEnsinoQ9::GeraQuadroB(cdsQ9B);
}

void TdmQuadro9::depoisDeGerar()
{
    // The copy comes first so both datasets hold every row; the filters then split on SEQ without
    // overlap, rows up to 21 in A1 and from 22 on in A2.
    cdsQ9A2.copyDataFrom(cdsQ9A1);
    cdsQ9A1.setFilter(u" (SEQ  <= 21) "_s);
    cdsQ9A2.setFilter(u" (SEQ  > 21) "_s);
    cdsQ9A1.setFiltered(true);
    cdsQ9A2.setFiltered(true);
    cdsQ9A1.setIndexFieldNames(u"SEQ"_s);
    cdsQ9A2.setIndexFieldNames(u"SEQ"_s);
    cdsQ9A1.open();
    cdsQ9A2.open();
}
