#pragma once

#include "ResultadoConferencia.h"

#include <QVariant>

// Writes the verifications of one group: equal figures and percentages, each judged at the
// precision the statements print (cents and hundredths of a percent).
namespace Conferencia {

class Verificador {
public:
    Verificador(QList<Verificacao> &saida, QString grupo);

    // Equal when printed to the cent. `folga` is what the rule allows beyond that: a total of
    // rounded lines may differ from the rounded total by half a cent per line.
    void iguais(const QString &regra, const Figura &a, const Figura &b, double folga = 0);
    // Several pairs under one rule, all equal; the figures shown are the first differing pair,
    // or the first pair when all agree.
    void todosIguais(const QString &regra, const QList<std::pair<Figura, Figura>> &pares, double folga = 0);

    // One printed percentage against its quotient. The printed one is null when the base was
    // zero. `erroParte` and `erroBase` bound how far the figures at hand may be from the ones
    // the statement divided (rounded amounts instead of unrounded ones).
    struct Percentual {
        QString rotulo;
        QVariant impresso;
        double parte = 0;
        double base = 0;
        double erroParte = 0.005;
        double erroBase = 0;
    };
    void percentuais(const QString &regra, const QList<Percentual> &casos);

    void acrescenta(Verificacao verificacao);

private:
    QList<Verificacao> &m_saida;
    QString m_grupo;
};

// The figure of an amount in the statements' unit.
inline Figura valor(QString rotulo, double v)
{
    return { std::move(rotulo), v, Figura::Tipo::Valor };
}

inline Figura percentual(QString rotulo, double v)
{
    return { std::move(rotulo), v, Figura::Tipo::Percentual };
}

} // namespace Conferencia
