/*
 * Runs one phase of a statement line: aplica walks the phase's query rows and either updates the
 * result row with the same key or appends a new one, and faseReceita sets up the query, amount
 * alias, target column and mode of one revenue phase.
 */
#include "FaseLinha.h"

#include "ClientDataSet.h"
#include "ConsultaClasse.h"
#include "ContextoCalculo.h"

using namespace Qt::StringLiterals;

namespace {

// Forecasts take debit less credit and the realised and deduction phases take credit less debit,
// each sum cast to two decimals.
constexpr auto kDebitoMenosCredito = u"CAST(SUM(P.DEBIT)-SUM(P.CREDI) AS NUMERIC(14,2))";
constexpr auto kCreditoMenosDebito = u"CAST(SUM(P.CREDI)-SUM(P.DEBIT) AS NUMERIC(14,2))";

} // namespace

void FaseLinha::aplica(ContextoCalculo &ctx, int quadro, ClientDataSet &CDS, const QStringList &colunas,
    const std::function<void(ClientDataSet &consulta)> &preenche) const
{
    // When chaveConsulta is empty, the query fields carry the same names as the result fields.
    const QStringList &camposConsulta = chaveConsulta.isEmpty() ? chave : chaveConsulta;
    // The locate key puts QUADRO before the key fields. For example, chave {SEQ, RECEITA} gives
    // "QUADRO;SEQ;RECEITA", matched against quadro and then the query's fields in that order, so
    // chaveConsulta must list as many fields as chave, in the same order.
    const QString campos = (QStringList { u"QUADRO"_s } + chave).join(u';');
    ClientDataSet &q = ctx.consulta(sql);
    while (!q.eof()) {
        const double quantia = ValorConsulta(q, valor, ctx.Divisor);
        bool achou = false;
        // With no key, achou stays false, so every query row appends a new row.
        if (!chave.isEmpty()) {
            QVariantList valores { quadro };
            for (const QString &campo : camposConsulta)
                valores << q.fieldByName(campo).asString();
            achou = CDS.locate(campos, valores);
        }
        if (achou) {
            CDS.edit();
            // In Soma mode a second phase adds to the row: a realised 1000.00 followed by a
            // deduction amount of -200.00 leaves 800.00.
            CDS.setValue(coluna, modo == Modo::Soma ? CDS.asFloat(coluna) + quantia : quantia);
        } else {
            // The new row gets QUADRO, then what preenche copies, and then the listed columns,
            // which overwrite any of them preenche set.
            CDS.append();
            CDS.setValue(u"QUADRO"_s, quadro);
            preenche(q);
            for (const QString &c : colunas)
                CDS.setValue(c, c == coluna ? quantia : 0.0);
        }
        CDS.post();
        q.next();
    }
}

FaseLinha faseReceita(
    FaseReceita qual, const std::function<QString(const QString &expressao, const QString &alias)> &consulta)
{
    const bool previsao = qual == FaseReceita::PrevisaoInicial || qual == FaseReceita::PrevisaoAtualizada;
    // "ATUALIZAD0" ends in a zero: the alias the queries have always used.
    const QString alias = qual == FaseReceita::PrevisaoInicial ? u"PREVISAO"_s
        : qual == FaseReceita::PrevisaoAtualizada              ? u"ATUALIZAD0"_s
                                                               : u"ACUMULADO"_s;
    FaseLinha f;
    f.sql = consulta(QString::fromUtf16(previsao ? kDebitoMenosCredito : kCreditoMenosDebito), alias);
    f.valor = alias;
    f.coluna = qual == FaseReceita::PrevisaoInicial ? u"PREV_INICIAL"_s
        : qual == FaseReceita::PrevisaoAtualizada   ? u"PREV_ATUAL"_s
                                                    : u"ACUMULADO"_s;
    // Only the deductions add. Every other phase overwrites the column of a row it finds.
    f.modo = qual == FaseReceita::Deducoes ? FaseLinha::Modo::Soma : FaseLinha::Modo::Substitui;
    return f;
}
