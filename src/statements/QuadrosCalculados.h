#pragma once

#include "ClientDataSet.h"

class ContextoCalculo;

// The statements later statements are built from, computed once per computation context and
// shared by every statement of it that reads them. They are read, never changed, by the
// readers. Quadro 3 here is the one the later statements read: it keeps the expenditure the
// Quadro 3 print leaves out.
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

const ClientDataSet &quadro1(ContextoCalculo &ctx);
const ClientDataSet &quadro2(ContextoCalculo &ctx);
const ClientDataSet &quadro3(ContextoCalculo &ctx);
const ClientDataSet &quadro4(ContextoCalculo &ctx);
const Quadro5 &quadro5(ContextoCalculo &ctx);
const Quadro51 &quadro51(ContextoCalculo &ctx);
const Quadro6 &quadro6(ContextoCalculo &ctx);
const ClientDataSet &quadro7(ContextoCalculo &ctx);

} // namespace QuadrosCalculados
