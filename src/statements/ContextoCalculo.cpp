#include "ContextoCalculo.h"

ContextoCalculo::ContextoCalculo(
    FonteConsultas &fonte, const PeriodoParametros &periodo, QString opcaoQuadro2)
    : Ano(periodo.Ano)
    , DataIni(periodo.DataIni)
    , DataFim(periodo.DataFim)
    , Divisor(periodo.Divisor)
    , OpcaoQuadro2(std::move(opcaoQuadro2))
    , m_fonte(fonte)
{
}
