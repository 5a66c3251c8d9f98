#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The lines one statement reads from another, and the period check from all of them, named by
// the number the writing statement gives them (SEQ, or ORDEM in the sections that number their
// lines so). Writer and readers take the number from here: a line renumbered in one statement
// would otherwise read as zero in the others, silently.
namespace LinhasQuadros {

// Row filters on one line, for the datasets' sumWhere and firstFloatWhere.
inline QString seq(int linha)
{
    return QStringLiteral("SEQ = ") + QString::number(linha);
}
inline QString ordem(int linha)
{
    return QStringLiteral("ORDEM = ") + QString::number(linha);
}
// Any of the lines.
inline QString ordens(const QList<int> &linhas)
{
    QStringList filtros;
    for (int linha : linhas)
        filtros << ordem(linha);
    return filtros.join(QStringLiteral(" OR "));
}
// A line of a statement printed in parts (the QUADRO field).
inline QString seq(int parte, int linha)
{
    return QStringLiteral("QUADRO = %1 AND SEQ = %2").arg(parte).arg(linha);
}

// Quadro 1 (SEQ): tax and transfer revenue.
namespace Q1 {
inline constexpr int kProprios = 2; // own taxes, their debt, interest and fines
inline constexpr int kTransferencias = 30;
inline constexpr int kTransferenciasFederais = 31;
inline constexpr int kTransferenciasEstaduais = 40;
inline constexpr int kTotalReceitas = 50;
inline constexpr int kReducoesTransferencias = 61; // what forms FUNDEB
} // namespace Q1

// Quadro 2 (QUADRO, SEQ): QUADRO 1 holds the linked revenue without FUNDEB, QUADRO 2 FUNDEB's.
namespace Q2 {
inline constexpr int kParteVinculadas = 1;
inline constexpr int kParteFundeb = 2;
inline constexpr int kTransferencias = 1; // in QUADRO 1
inline constexpr int kAplicacoesFinanceiras = 2; // in QUADRO 1
inline constexpr int kFundebTransferencias = 3; // in QUADRO 2
inline constexpr int kFundebAplicacoes = 4; // in QUADRO 2
} // namespace Q2

// Quadro 5 (ORDEM): FUNDEB.
namespace Q5 {
inline constexpr int kAReceitaTransferencias = 1;
inline constexpr int kAReceitaAplicacoes = 2;
inline constexpr int kBRetencoes = 1;
inline constexpr int kBApuracao = 2; // received against retained
inline constexpr int kBDiferencas = 3;
inline constexpr int kCTotal = 1; // in QUADRO 5: the expense with FUNDEB
inline constexpr int kCMagisterio = 2;
inline constexpr int kCOutras = 3;
inline constexpr int kCAposentadoriasMagisterio = 10;
inline constexpr int kCPensoesMagisterio = 11;
inline constexpr int kCAposentadoriasOutras = 20;
inline constexpr int kCPensoesOutras = 21;
inline constexpr int kCLiquidaTotal = 30;
inline constexpr int kCLiquidaMagisterio = 31;
inline constexpr int kCLiquidaOutras = 32;

// The net expense lines that close section C, and Quadro 5.1's section B, which numbers its
// lines alike: each is its gross line less the retirements and pensions of its kind. The
// generators write them and the period check proves them from this one list. The other
// inactive staff's expenses (lines 12 and 22) are shown among the deductions but not deducted.
struct Liquida {
    int linha;
    int bruta;
    QString titulo; // of the net line and of its gross one
    QList<int> deducoes;
};
inline const QList<Liquida> &liquidas()
{
    static const QList<Liquida> lista {
        { kCLiquidaTotal, kCTotal, QStringLiteral("TOTAL"),
            { kCAposentadoriasMagisterio, kCPensoesMagisterio, kCAposentadoriasOutras, kCPensoesOutras } },
        { kCLiquidaMagisterio, kCMagisterio, QStringLiteral("MAGISTÉRIO"),
            { kCAposentadoriasMagisterio, kCPensoesMagisterio } },
        { kCLiquidaOutras, kCOutras, QStringLiteral("OUTRAS"), { kCAposentadoriasOutras, kCPensoesOutras } },
    };
    return lista;
}
} // namespace Q5

// Quadro 5.1 (ORDEM), section A: FUNDEF balance to apply.
namespace Q51 {
inline constexpr int kASaldo = 1;
inline constexpr int kAAplicacoes = 2;
inline constexpr int kATotal = 3;
} // namespace Q51

// Quadro 6 (ORDEM), section C: net own expense.
namespace Q6 {
inline constexpr int kCLiquidaFundamental = 30;
inline constexpr int kCLiquidaInfantil = 31;
inline constexpr int kCLiquidaRetencao = 32;
} // namespace Q6

// Quadro 7 (SEQ): every line of the statement is line 1.
namespace Q7 {
inline constexpr int kLinha = 1;
} // namespace Q7

// Quadro 9: section A (SEQ) the bases and minimums, section B (ORDEM) the net expense.
namespace Q9 {
inline constexpr int kAImpostosProprios = 1;
inline constexpr int kATransferencias = 2;
inline constexpr int kATotalImpostos = 3;
inline constexpr int kAMinimoImpostos = 4; // 25 %
inline constexpr int kAFundebTransferencias = 10;
inline constexpr int kAFundebAplicacoes = 11;
inline constexpr int kATotalFundeb = 12;
inline constexpr int kAMinimoFundebMagisterio = 20; // 60 %
inline constexpr int kAMinimoFundebTotal = 21; // 95 %
inline constexpr int kAFundefSaldo = 30;
inline constexpr int kAFundefAplicacoes = 31;
inline constexpr int kATotalFundef = 32;
inline constexpr int kAMinimoFundefMagisterio = 40; // 60 %
inline constexpr int kAMinimoFundefTotal = 41; // 100 %
inline constexpr int kAVinculadosRecebidos = 50;
inline constexpr int kAVinculadosSaldo = 51;
inline constexpr int kATotalVinculados = 52;
inline constexpr int kBProprios = 1;
inline constexpr int kBFundebMagisterio = 2;
inline constexpr int kBFundeb = 3; // "Outras" and "Total", told apart by TITULO
inline constexpr int kBFundefMagisterio = 4;
inline constexpr int kBFundefTotal = 5;
inline constexpr int kBOutrasVinculacoes = 6;
} // namespace Q9

} // namespace LinhasQuadros
