#pragma once

#include "ContextoCalculo.h"
#include "FonteConsultasSql.h"
#include "Tdm.h"

// One computation on a main data module's connection, as a print makes it but without the
// read snapshot: each query runs in a transaction of its own.
class CalculoTeste {
public:
    CalculoTeste(Tdm &modulo, const PeriodoParametros &periodo, QString opcaoQuadro2 = QStringLiteral("O"))
        : m_fonte(modulo.Conexao)
        , ctx(m_fonte, periodo, std::move(opcaoQuadro2))
    {
    }

private:
    FonteConsultasSql m_fonte;

public:
    ContextoCalculo ctx;
};
