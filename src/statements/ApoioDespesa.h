#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <optional>

class ClientDataSet;

// The expense sections of the statements built from Quadro 3 (FUNDEB, FUNDEF and own
// resources) share one row layout: budget, committed, liquidated and paid, each with its share
// of a revenue base.
namespace ApoioDespesa {

// The three stages an expense goes through.
struct Execucao {
    double empenhado = 0;
    double liquidado = 0;
    double pago = 0;
};

Execucao somaExecucao(const ClientDataSet &ds, const QString &filtro);
Execucao operator-(const Execucao &a, const Execucao &b);

// A net expense read from the rows of a section already written: its gross row less its
// deduction rows (ORDEM numbers), from their stored, rounded amounts.
Execucao liquida(const ClientDataSet &ds, int bruta, const QList<int> &deducoes);

// What a row's percentages divide by: the budget column by one base, the execution columns by
// another (both the same where a statement has a single base).
struct Bases {
    double dotacao = 0;
    double execucao = 0;
};

// QUADRO, ORDEM, GRUPO, SUBGRUPO, TITULO, then each amount followed by its percentage.
void preparaSecaoDespesa(ClientDataSet &CDS);

// One row: amounts rounded, percentages of the unrounded amounts; without a budget figure the
// budget cells stay empty.
void linhaDespesa(ClientDataSet &CDS, int quadro, int ordem, const QString &grupo, const QString &subgrupo,
    const QString &titulo, std::optional<double> dotacao, const Execucao &x, const Bases &bases);

// The two-amount layouts of the revenue and result sections: ORDEM, GRUPO, then SUBGRUPO and
// TITULO, or COLUNA1 and COLUNA2 when the captions travel with the row, then VALOR1, VALOR2.
void preparaSecaoValores(ClientDataSet &CDS);
void preparaSecaoColunas(ClientDataSet &CDS);

// Pieces of the filters over Quadro 3's rows that the FUNDEB and FUNDEF sections share.
inline const QString kFontesFundos = QStringLiteral("(FONGRUPO = '02' OR FONGRUPO = '05')");
inline const QString kMagisterio = QStringLiteral(
    "(CATEC = '3.1.90.11*' OR CATEC = '3.1.90.13*' OR CATEC = '3.1.90.92*' OR CATEC = '3.1.90.96*')");
inline const QString kNaoMagisterio = QStringLiteral("((NOT CATEC = '3.1.90.11*') AND (NOT CATEC = "
                                                     "'3.1.90.13*') AND (NOT CATEC = '3.1.90.92*') AND "
                                                     "(NOT CATEC = '3.1.90.96*'))");
inline const QString kAposentadorias = QStringLiteral("(CATEC = '3.1.90.01*')");
inline const QString kPensoes = QStringLiteral("(CATEC = '3.1.90.03*')");

// The pieces all at once.
inline QString e(std::initializer_list<QString> partes)
{
    return QStringList(partes).join(QStringLiteral(" AND "));
}

} // namespace ApoioDespesa
