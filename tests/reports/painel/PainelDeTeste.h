#pragma once

#include "painel/MinimosLegais.h"
#include "painel/PainelExercicio.h"

#include <QDate>

// A panel made by hand, as the computation would hand it: the three minimums in force in 2019, twelve
// months with December past the journal's last posting. January's tax revenue is 1.234.567,89;
// the constitutional minimum is reached from October on (liquidated 25,5 % then); the FUNDEB ones
// never and always, so both sentences show.
inline PainelExercicio painelDeTeste(int meses = 12, bool ultimoParcial = true)
{
    PainelExercicio painel;
    painel.pedido.inicio = QDate(2019, 1, 1);
    painel.pedido.fim = QDate(2019, meses, 1).addMonths(1).addDays(-1);
    painel.pedido.ano = QStringLiteral("2019");
    painel.minimos = MinimosLegais::emVigor(2019);
    // Percentages liquidated by month; committed runs ahead of it, paid behind.
    const double liquidado[3][12] = {
        { 18, 19, 20, 21, 22, 23, 24, 24.5, 24.9, 25.5, 26, 27 },
        { 50, 51, 52, 53, 54, 55, 55, 56, 57, 58, 58.5, 59 },
        { 96, 96, 97, 97, 97, 98, 98, 98, 99, 99, 99, 99.5 },
    };
    for (int m = 0; m < meses; ++m) {
        MesPainel mes;
        mes.fim = m + 1 == meses ? painel.pedido.fim : QDate(2019, m + 1, 1).addMonths(1).addDays(-1);
        mes.parcial = ultimoParcial && m + 1 == meses;
        mes.receitaImpostos = 1000000.0 * (m + 1) + 234567.89;
        mes.receitaFundeb = 400000.0 * (m + 1);
        for (int i = 0; i < 3; ++i) {
            const MinimoLegal &minimo = painel.minimos.at(i);
            SituacaoMinimo s;
            s.codigo = minimo.codigo;
            s.receitaBase = i == 0 ? mes.receitaImpostos : mes.receitaFundeb;
            s.receitaPrevista = i == 0 ? 14000000.0 : 5000000.0;
            const double pct[3] = { liquidado[i][m] + 2, liquidado[i][m], liquidado[i][m] - 3 };
            for (int f = 0; f < 3; ++f) {
                s.percentualAplicado[f] = pct[f];
                s.aplicado[f] = s.receitaBase * pct[f] / 100.0;
            }
            s.minimoSobreArrecadado = s.receitaBase * minimo.percentual / 100.0;
            s.minimoSobrePrevisto = s.receitaPrevista * minimo.percentual / 100.0;
            s.atingido = s.aplicado[1] >= s.minimoSobreArrecadado;
            s.faltaAplicar = s.atingido ? 0.0 : s.minimoSobrePrevisto - s.aplicado[1];
            s.frase = s.atingido ? QStringLiteral("Mínimo atingido com folga de R$ %1")
                                       .arg(s.aplicado[1] - s.minimoSobreArrecadado, 0, 'f', 2)
                                 : QStringLiteral("Faltam R$ %1 para o mínimo de %2 %")
                                       .arg(s.faltaAplicar, 0, 'f', 2)
                                       .arg(minimo.percentual);
            mes.minimos << s;
        }
        painel.meses << mes;
    }
    painel.emDia = false;
    return painel;
}
