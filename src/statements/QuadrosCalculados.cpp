/*
 * Gives each statement of a computation by asking the context for it under a fixed key, along with
 * a builder lambda that fills an empty result from the generators. The key keeps each result apart
 * inside the context, and the caller gets a const reference back. The multi-section statements
 * build their sections in a fixed order, because later sections take totals that earlier ones
 * return. The order is A then B then C, or A then B for Quadro 9.
 */
#include "QuadrosCalculados.h"

#include "ContextoCalculo.h"
#include "GeradoresQuadros.h"

using namespace Qt::StringLiterals;

namespace QuadrosCalculados {

const ClientDataSet &quadro1(ContextoCalculo &ctx)
{
    return ctx.calculado<ClientDataSet>(
        u"Q1"_s, [&ctx](ClientDataSet &q1) { TEnsinoQ1::GeraQuadro(ctx, q1); });
}

const ClientDataSet &quadro2(ContextoCalculo &ctx)
{
    return ctx.calculado<ClientDataSet>(
        u"Q2"_s, [&ctx](ClientDataSet &q2) { TEnsinoQ2::GeraQuadro(ctx, q2); });
}

const ClientDataSet &quadro3(ContextoCalculo &ctx)
{
    return ctx.calculado<ClientDataSet>(
        u"Q3"_s, [&ctx](ClientDataSet &q3) { TEnsinoQ3::GeraQuadro(ctx, q3, {}); });
}

// A key of its own, apart from "Q3", keeps the two Quadro 3 computations separate. This one passes
// "3" as the generator's third argument, where quadro3 passes an empty string.
const ClientDataSet &quadro3Impresso(ContextoCalculo &ctx)
{
    return ctx.calculado<ClientDataSet>(
        u"Q3Impresso"_s, [&ctx](ClientDataSet &q3) { TEnsinoQ3::GeraQuadro(ctx, q3, u"3"_s); });
}

const ClientDataSet &quadro4(ContextoCalculo &ctx)
{
    return ctx.calculado<ClientDataSet>(
        u"Q4"_s, [&ctx](ClientDataSet &q4) { TEnsinoQ4::GeraQuadro(ctx, q4); });
}

const Quadro5 &quadro5(ContextoCalculo &ctx)
{
    return ctx.calculado<Quadro5>(u"Q5"_s, [&ctx](Quadro5 &q5) {
        // A goes first because C divides by the revenue totals A returns, and those totals are
        // kept in q5.receitas for later readers.
        q5.receitas = TEnsinoQ5::GeraQuadroA(ctx, q5.A);
        TEnsinoQ5::GeraQuadroB(ctx, q5.B);
        TEnsinoQ5::GeraQuadroC(ctx, q5.C, q5.receitas);
    });
}

const Quadro51 &quadro51(ContextoCalculo &ctx)
{
    return ctx.calculado<Quadro51>(u"Q51"_s, [&ctx](Quadro51 &q51) {
        // B needs A's total to apply. C gets no context: it works only from the two totals stored
        // in q51.totais.
        q51.totais.totalAplicar = TEnsinoQ51::GeraQuadroA(ctx, q51.A);
        q51.totais.despesaLiquidaEmpenhada = TEnsinoQ51::GeraQuadroB(ctx, q51.B, q51.totais.totalAplicar);
        TEnsinoQ51::GeraQuadroC(q51.C, q51.totais);
    });
}

const Quadro6 &quadro6(ContextoCalculo &ctx)
{
    return ctx.calculado<Quadro6>(u"Q6"_s, [&ctx](Quadro6 &q6) {
        // B and C both read the revenue totals A returns, so A must run first. B gets no context
        // and works only from those totals.
        q6.receitas = TEnsinoQ6::GeraQuadroA(ctx, q6.A);
        TEnsinoQ6::GeraQuadroB(q6.B, q6.receitas);
        TEnsinoQ6::GeraQuadroC(ctx, q6.C, q6.receitas);
    });
}

const ClientDataSet &quadro7(ContextoCalculo &ctx)
{
    return ctx.calculado<ClientDataSet>(u"Q7"_s, [&ctx](ClientDataSet &q7) {
        // Quadro 7 defines its fields with the flag set and creates the dataset before the
        // generator runs. No other builder here does this.
        TEnsinoQ7::defineCampos(q7, true);
        q7.createDataSet();
        TEnsinoQ7::GeraQuadro(ctx, q7);
    });
}

const ClientDataSet &quadro8(ContextoCalculo &ctx)
{
    return ctx.calculado<ClientDataSet>(
        u"Q8"_s, [&ctx](ClientDataSet &q8) { TEnsinoQ8::GeraQuadro(ctx, q8); });
}

const Quadro9 &quadro9(ContextoCalculo &ctx)
{
    return ctx.calculado<Quadro9>(u"Q9"_s, [&ctx](Quadro9 &q9) {
        // A first: B divides by the linked-resources total A returns.
        TEnsinoQ9::GeraQuadroB(ctx, q9.B, TEnsinoQ9::GeraQuadroA(ctx, q9.A));
    });
}

} // namespace QuadrosCalculados
