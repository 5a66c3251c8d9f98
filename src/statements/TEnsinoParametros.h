#pragma once

#include <QString>

// The four period parameters of one generator, as a value (for copying between generators).
struct PeriodoParametros {
    QString Ano;     // exercise year, four digits
    QString DataIni; // SQL date literal: 'dd.mm.yyyy' with the quotes
    QString DataFim; // SQL date literal: 'dd.mm.yyyy' with the quotes
    int Divisor = 1; // 1 for R$1, 1000 for R$1000
};

// Class-level period parameters: each generator class derives from TEnsinoParametros<itself>
// and so owns its own set. Generators are never instantiated; their SQL reads these values.
template <class Generator>
class TEnsinoParametros
{
public:
    static inline QString Ano;
    static inline QString DataIni;
    static inline QString DataFim;
    static inline int Divisor = 1;

    static PeriodoParametros parametros() { return {Ano, DataIni, DataFim, Divisor}; }

    static void defineParametros(const PeriodoParametros &p)
    {
        Ano = p.Ano;
        DataIni = p.DataIni;
        DataFim = p.DataFim;
        Divisor = p.Divisor;
    }

    // Hands this generator's period on to another generator before running it, so that the
    // underlying statement covers the same period and unit: TEnsinoQ5::copiaParametrosPara<TEnsinoQ1>().
    template <class Other>
    static void copiaParametrosPara()
    {
        Other::defineParametros(parametros());
    }

protected:
    TEnsinoParametros() = default;
};

// Same as From::copiaParametrosPara<To>(), for call sites that read better this way.
template <class From, class To>
void CopiaParametros()
{
    To::defineParametros(From::parametros());
}
