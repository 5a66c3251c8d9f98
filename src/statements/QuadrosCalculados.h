#pragma once

#include "ClientDataSet.h"

class ContextoCalculo;

// Every statement of a computation, computed once per computation context and shared by
// whoever asks for it: its own print, the statements built from it, the period check, the
// batch. They are read, never changed, by the readers; a print copies them into its own
// datasets. Quadro 3 comes twice, as two different computations: the print leaves out
// expenditure that the later statements still count.
namespace QuadrosCalculados {

// Section A's revenue totals, which section C divides by.
struct ReceitasFundeb {
    double prevista = 0;
    double arrecadada = 0;
    double arrecadadaSemArredondar = 0;
};

// Section A's tax revenue totals, which sections B and C divide by.
struct ReceitasImpostos {
    double prevista = 0;
    double arrecadada = 0;
};

// What sections A and B hand on to section C.
struct TotaisFundef {
    double totalAplicar = 0;
    double despesaLiquidaEmpenhada = 0;
};

struct Quadro5 {
    ClientDataSet A, B, C;
    ReceitasFundeb receitas;
};

struct Quadro51 {
    ClientDataSet A, B, C;
    TotaisFundef totais;
};

struct Quadro6 {
    ClientDataSet A, B, C;
    ReceitasImpostos receitas;
};

// Section A whole: the print splits it in two by line number.
struct Quadro9 {
    ClientDataSet A, B;
};

const ClientDataSet &quadro1(ContextoCalculo &ctx);
const ClientDataSet &quadro2(ContextoCalculo &ctx);
const ClientDataSet &quadro3(ContextoCalculo &ctx);
const ClientDataSet &quadro3Impresso(ContextoCalculo &ctx);
const ClientDataSet &quadro4(ContextoCalculo &ctx);
const Quadro5 &quadro5(ContextoCalculo &ctx);
const Quadro51 &quadro51(ContextoCalculo &ctx);
const Quadro6 &quadro6(ContextoCalculo &ctx);
const ClientDataSet &quadro7(ContextoCalculo &ctx); // with the calculated sums its print shows
const ClientDataSet &quadro8(ContextoCalculo &ctx);
const Quadro9 &quadro9(ContextoCalculo &ctx);

} // namespace QuadrosCalculados
