#include "LancamentosNaoClassificados.h"

#include "ApuracaoLancamentos.h"
#include "FbDecimal.h"
#include "FbQuery.h"
#include "LeituraMemoria.h"

using namespace Qt::StringLiterals;

namespace Conferencia {

namespace {

constexpr auto kSelecao
    = uR"(SELECT P.ID, P.DATAE, P.BALCO, P.CODRE, P.FONGRUPO, P.FICHA_DES, P.PKEMP, P.CDFUNCAO,
  P.CDSUBFUNCAO, P.CDCATEC, P.CONTA, P.CONTA_XML, P.DVCONTA_XML, P.DEBIT, P.CREDI
FROM CONDIA_TCE P)";

// Every posting up to the end of the period's month.
constexpr auto kDiario = u"%1 WHERE P.DATAE <= :FIM_MES";

qint64 centavos(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    const FbDecimal d = v.value<FbDecimal>();
    qint64 n = d.unscaled;
    for (int e = d.scale; e < 2; ++e)
        n *= 10;
    for (int e = d.scale; e > 2; --e)
        n /= 10;
    return n;
}

void verificaNoBanco(FbTransaction &snapshot, const QDate &fim, ApuracaoLancamentos &apuracao)
{
    // The registers only: the journal is read here, row by row.
    LeituraMemoria cadastros(snapshot, {});
    RegrasDoDiario regras(cadastros, apuracao);
    FbQuery q(snapshot, QString::fromUtf16(kDiario).arg(selecaoDoDiario()));
    q.bind(u"FIM_MES"_s, QDate(fim.year(), fim.month(), fim.daysInMonth()));
    q.execute();
    while (q.next()) {
        LancamentoDiario lido;
        const Lancamento l = lancamentoLido(q, fim, lido);
        regras.confere(l, 1, lido.centavos, { lido });
    }
}

} // namespace

QString selecaoDoDiario()
{
    return QString::fromUtf16(kSelecao);
}

Lancamento lancamentoLido(const FbQuery &q, const QDate &fim, LancamentoDiario &lido)
{
    const auto valor = [&q](int i) { return q.value(i); };
    const auto texto = [&valor](int i) -> Lancamento::Texto {
        const QVariant v = valor(i);
        return v.isNull() ? std::nullopt : Lancamento::Texto(v.toString());
    };
    const auto inteiro = [&valor](int i) {
        const QVariant v = valor(i);
        return v.isNull() ? ValorSql {} : ValorSql::numeroExato(v.toLongLong(), 0);
    };
    lido.id = valor(0).toLongLong();
    lido.data = valor(1).toDate();
    lido.centavos = centavos(valor(13)) - centavos(valor(14));
    return { texto(2), texto(3), texto(4), texto(7), texto(8), texto(9), inteiro(5), inteiro(6), texto(10),
        texto(11), texto(12), lido.data > fim };
}

void verificaLancamentos(
    FbTransaction &snapshot, const QDate &fim, LeituraMemoria *leitura, QList<Verificacao> &saida)
{
    ApuracaoLancamentos apuracao;
    if (!leitura || !verificaEmMemoria(*leitura, snapshot, fim, apuracao))
        verificaNoBanco(snapshot, fim, apuracao);
    apuracao.conclui(saida);
}

} // namespace Conferencia
