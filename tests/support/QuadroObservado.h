#pragma once

#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"

#include <QString>
#include <functional>
#include <utility>

// A statement as defined whose computation first shows its context to `observa`: how a test
// sees what a window, a batch or the command line handed the computation.
inline DefinicaoQuadro quadroObservado(
    const QString &numero, std::function<void(const ContextoCalculo &)> observa)
{
    DefinicaoQuadro definicao = *DefinicaoQuadro::find(numero);
    definicao.gera = [observa = std::move(observa), gera = definicao.gera](
                         ContextoCalculo &ctx, const DefinicaoQuadro::Resultado &resultado) {
        observa(ctx);
        gera(ctx, resultado);
    };
    return definicao;
}
