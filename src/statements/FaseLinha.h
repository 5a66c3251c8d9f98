#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ClientDataSet;
class ContextoCalculo;

// The line engine of the revenue and expense tables (Quadros 1 to 3): a line is built in
// phases, one query each (forecast, updated forecast, realised, deductions; or the budget and
// execution columns). Each row a phase's query returns lands in the result row that has its
// key, or starts a new row.
struct FaseLinha {
    enum class Modo {
        Substitui, // the amount replaces what the column holds
        Soma // the amount adds to it (deductions after the realised phase)
    };

    QString sql; // the phase's query
    QString valor; // the amount's alias in the query
    QString coluna; // the result column it lands in
    // The result fields, after QUADRO, that find the row an amount belongs to, and the query
    // fields that hold them (the same names when empty). No key: every query row starts a row.
    QStringList chave;
    QStringList chaveConsulta;
    Modo modo = Modo::Substitui;

    // Runs the phase. A new row gets QUADRO, zero in every one of `colunas` but the phase's
    // own, and what `preenche` copies from the query row.
    void aplica(ContextoCalculo &ctx, int quadro, ClientDataSet &CDS, const QStringList &colunas,
        const std::function<void(ClientDataSet &consulta)> &preenche) const;
};

// The phases of a revenue line (Quadros 1 and 2), in the order they run: the deductions add to
// what the realised phase wrote.
enum class FaseReceita { PrevisaoInicial, PrevisaoAtualizada, Realizado, Deducoes };

// A revenue phase without its key: the amount (debit less credit for the forecasts, credit less
// debit for what was realised) under the phase's alias, the column it lands in, and whether it
// adds. `consulta` builds the statement's query around the amount expression and its alias.
FaseLinha faseReceita(
    FaseReceita qual, const std::function<QString(const QString &expressao, const QString &alias)> &consulta);

// Runs the phases of a revenue line in that order, each with its condition: the first always,
// the others only when they have one. A template, so that the order costs the statements' deep
// call path no frames.
template <typename PorFase>
void fasesReceita(const QString &condPrevInicial, const QString &condPrevAtual, const QString &condRealizado,
    const QString &condDeducoes, PorFase &&fase)
{
    fase(FaseReceita::PrevisaoInicial, condPrevInicial);
    if (!condPrevAtual.isEmpty())
        fase(FaseReceita::PrevisaoAtualizada, condPrevAtual);
    if (!condRealizado.isEmpty())
        fase(FaseReceita::Realizado, condRealizado);
    if (!condDeducoes.isEmpty())
        fase(FaseReceita::Deducoes, condDeducoes);
}
