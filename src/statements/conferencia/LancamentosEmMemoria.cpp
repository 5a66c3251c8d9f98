#include "ApuracaoLancamentos.h"
#include "EnsinoError.h"
#include "FbDecimal.h"
#include "FbQuery.h"
#include "LancamentosNaoClassificados.h"
#include "LeituraMemoria.h"

#include <algorithm>

using namespace Qt::StringLiterals;

// The journal checks over the rows the statements' read already merged: a merged row stands for
// rows that agree on every column a check looks at (the bank-account columns aside, read
// apart), so it passes or fails them together, with its count and amount.
namespace Conferencia {

namespace {

// What the computation's read does not hold: the rows after the period's end in its month (any
// account); up to the end, rows of other accounts that name a budget line, a commitment, a
// function or a sub-function; and the imported bank account of rows still without an account
// code, which the read does not keep. The cheap tests on nulls come before the accounts, which
// the server would otherwise compare on every row.
constexpr auto kForaDaLeitura = uR"(%1
WHERE P.DATAE <= :FIM_MES AND (P.DATAE > :FIM
  OR (P.CONTA IS NULL AND P.CONTA_XML IS NOT NULL AND P.DVCONTA_XML IS NOT NULL)
  OR ((P.FICHA_DES IS NOT NULL OR P.PKEMP IS NOT NULL OR P.CDFUNCAO IS NOT NULL OR P.CDSUBFUNCAO IS NOT NULL)
    AND (%2) IS NOT TRUE)))";
constexpr auto kContaComeca = u"P.BALCO STARTING WITH :C%1";

// The accounts the expense and revenue checks look at.
const QStringList &contasDasRegras()
{
    static const QStringList contas { u"5221"_s, u"62213"_s, u"8532"_s, u"521"_s, u"6212"_s, u"6213"_s };
    return contas;
}

Lancamento::Texto texto(const ValorSql &v)
{
    if (v.nulo())
        return std::nullopt;
    return v.texto;
}

} // namespace

bool verificaEmMemoria(
    LeituraMemoria &leitura, FbTransaction &snapshot, const QDate &fim, ApuracaoLancamentos &apuracao)
{
    const DiarioMemoria &diario = leitura.diarioComLancamentos(fim, kLinhasListadas);
    if (!diario.cobre(contasDasRegras()))
        return false;
    RegrasDoDiario regras(leitura, apuracao);

    const TabelaMemoria &t = diario.tabela;
    const auto col = [&t](const char16_t *nome) { return size_t(t.indiceColuna(QString::fromUtf16(nome))); };
    const size_t balco = col(u"BALCO"), codre = col(u"CODRE"), fongrupo = col(u"FONGRUPO"),
                 ficha = col(u"FICHA_DES"), pkemp = col(u"PKEMP"), funcao = col(u"CDFUNCAO"),
                 subfuncao = col(u"CDSUBFUNCAO"), catec = col(u"CDCATEC"), conta = col(u"CONTA");
    constexpr Regras semContaBancaria = kTodasAsRegras & ~regra(ContaBancariaPendente);
    for (const auto &linha : t.linhas) {
        const GrupoDiario &g = diario.grupos[size_t(linha[size_t(diario.colunaGrupo)].numero)];
        Lancamento l { texto(linha[balco]), texto(linha[codre]), texto(linha[fongrupo]), texto(linha[funcao]),
            texto(linha[subfuncao]), texto(linha[catec]), linha[ficha], linha[pkemp], texto(linha[conta]), {},
            {}, false };
        regras.confere(l, g.linhas, g.centavos, g.primeiros, semContaBancaria);
    }

    QStringList contas;
    for (qsizetype i = 0; i < diario.prefixos.size(); ++i)
        contas << QString::fromUtf16(kContaComeca).arg(i);
    FbQuery q(snapshot, QString::fromUtf16(kForaDaLeitura).arg(selecaoDoDiario(), contas.join(u" OR "_s)));
    q.bind(u"FIM"_s, fim);
    q.bind(u"FIM_MES"_s, QDate(fim.year(), fim.month(), fim.daysInMonth()));
    for (qsizetype i = 0; i < diario.prefixos.size(); ++i)
        q.bind(u"C%1"_s.arg(i), diario.prefixos[i]);
    q.execute();
    while (q.next()) {
        LancamentoDiario lido;
        const Lancamento l = lancamentoLido(q, fim, lido);
        // A row the statements' read holds was checked above, but for its bank account.
        const bool naLeitura = !l.depoisDoFim && l.balco
            && std::any_of(diario.prefixos.cbegin(), diario.prefixos.cend(),
                [&l](const QString &p) { return l.balco->startsWith(p); });
        regras.confere(
            l, 1, lido.centavos, { lido }, naLeitura ? regra(ContaBancariaPendente) : kTodasAsRegras);
    }
    return true;
}

} // namespace Conferencia
