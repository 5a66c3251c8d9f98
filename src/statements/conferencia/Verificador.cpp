/*
 * Appends checks to a list owned by the caller. There are two kinds: pairs of figures compared to
 * the cent with an allowed slack, and printed percentages recomputed from their part and base. The
 * percentage tolerance grows with how far those inputs may be from the ones the statement divided.
 * Each call produces one Verificacao stamped with the verifier's group. When a check fails, only
 * the first failing pair or case is attached as figures.
 */
#include "Verificador.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

// Half a cent, and a little for the binary fractions of decimal amounts.
constexpr double kMeioCentavo = 0.005 + 1e-7;

bool confere(double a, double b, double folga)
{
    return std::abs(a - b) <= folga + kMeioCentavo;
}

} // namespace

Verificador::Verificador(QList<Verificacao> &saida, QString grupo)
    : m_saida(saida)
    , m_grupo(std::move(grupo))
{
}

void Verificador::acrescenta(Verificacao verificacao)
{
    verificacao.grupo = m_grupo;
    m_saida.append(std::move(verificacao));
}

void Verificador::iguais(const QString &regra, const Figura &a, const Figura &b, double folga)
{
    todosIguais(regra, { { a, b } }, folga);
}

void Verificador::todosIguais(
    const QString &regra, const QList<std::pair<Figura, Figura>> &pares, double folga)
{
    Verificacao v;
    v.regra = regra;
    // With an empty list no figures are attached and the check keeps its default situation.
    const std::pair<Figura, Figura> *mostrado = pares.isEmpty() ? nullptr : &pares.first();
    for (const auto &par : pares) {
        if (!confere(par.first.valor, par.second.valor, folga)) {
            v.situacao = Situacao::Atencao;
            mostrado = &par;
            break;
        }
    }
    // A failure also shows the signed difference, first minus second, in the first figure's type.
    if (mostrado) {
        v.figuras << mostrado->first << mostrado->second;
        if (v.situacao == Situacao::Atencao)
            v.figuras << Figura { u"Diferença"_s, mostrado->first.valor - mostrado->second.valor,
                mostrado->first.tipo };
    }
    acrescenta(std::move(v));
}

void Verificador::percentuais(const QString &regra, const QList<Percentual> &casos)
{
    Verificacao v;
    v.regra = regra;
    double maiorDiferenca = 0;
    for (const Percentual &caso : casos) {
        // Near a zero base the statement may have divided or printed nothing: not judged.
        if (caso.erroBase > 0 && std::abs(caso.base) <= caso.erroBase)
            continue;
        bool ok = false;
        double calculado = 0;
        if (caso.base == 0) {
            ok = caso.impresso.isNull();
        } else {
            calculado = 100 * caso.parte / caso.base;
            // Propagates the error of a quotient: 100·(Δparte/|base| + |parte|·Δbase/base²).
            // Example: parte 50, base 200, erroParte 0.005, erroBase 0 gives 0.0025 points, plus
            // kMeioCentavo.
            const double folga = 100
                * (caso.erroParte / std::abs(caso.base)
                    + std::abs(caso.parte) * caso.erroBase / (caso.base * caso.base));
            const double diferenca = std::abs(caso.impresso.toDouble() - calculado);
            ok = !caso.impresso.isNull() && diferenca <= folga + kMeioCentavo;
            // The largest difference counts every judged case, failing ones included.
            maiorDiferenca = std::max(maiorDiferenca, diferenca);
        }
        // Only the first failing case adds figures; later failures are counted by nothing.
        if (!ok && v.situacao == Situacao::Ok) {
            v.situacao = Situacao::Atencao;
            v.figuras << percentual(caso.rotulo + u" (impresso)"_s, caso.impresso.toDouble())
                      << percentual(caso.rotulo + u" (calculado)"_s, calculado);
        }
    }
    // The count includes the cases skipped for a near-zero base.
    v.figuras.prepend({ u"Percentuais conferidos"_s, double(casos.size()), Figura::Tipo::Quantidade });
    if (v.situacao == Situacao::Ok)
        v.figuras << percentual(u"Maior diferença"_s, maiorDiferenca);
    acrescenta(std::move(v));
}

} // namespace Conferencia
