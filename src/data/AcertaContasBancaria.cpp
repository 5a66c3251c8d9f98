#include "AcertaContasBancaria.h"

#include "FbTransaction.h"
#include "Tdm.h"

#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

constexpr auto GuardaTravas = "UPDATE TABEMPRESA SET BKP_TRAVADIARIO = TRAVADIARIO;";
constexpr auto LiberaTravas = "UPDATE TABEMPRESA SET TRAVADIARIO = NULL;";
constexpr auto RestauraTravas = "UPDATE TABEMPRESA SET TRAVADIARIO = BKP_TRAVADIARIO;";
constexpr auto ContasBancarias = "select * from descon order by conta";
constexpr auto LinhasAguardando
    = "SELECT COUNT(*) AS TOT FROM CONDIA_TCE P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.UG WHERE (NOT "
      "P.CONTA_XML IS NULL) AND (P.CONTA IS NULL) AND COALESCE(E.INCORPORADO,'N') = 'N'";
constexpr auto PreencheConta = "update condia_tce set conta = :CONTA where CONTA_XML = :CONTA_XML and "
                               "DVCONTA_XML = :DVCONTA_XML and conta is null";

bool branco(const QString &text)
{
    return text.trimmed().isEmpty();
}

} // namespace

AcertaContasBancaria::ContaXml AcertaContasBancaria::contaXml(
    const QString &conta, const QString &contaXml, const QString &dvContaXml)
{
    if (branco(conta))
        return {};
    if (!branco(contaXml))
        return { contaXml, branco(dvContaXml) ? QString() : dvContaXml };

    ContaXml result;
    for (const QChar c : QStringView(conta).chopped(1)) {
        if (c >= u'0' && c <= u'9')
            result.numero += c;
    }
    const QChar last = conta.back();
    if (last != u' ')
        result.digito = last.toUpper();
    return result;
}

int AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(Tdm &module)
{
    FbTransaction transaction(module.Conexao);
    SqlClientDataSet *const datasets[] = { &module.cdsAux, &module.cdsDESCON, &module.qrAtualiza };
    FbTransaction *previous[std::size(datasets)];
    for (size_t i = 0; i < std::size(datasets); ++i) {
        previous[i] = datasets[i]->transaction();
        datasets[i]->setTransaction(&transaction);
    }
    const auto restore = qScopeGuard([&] {
        for (size_t i = 0; i < std::size(datasets); ++i)
            datasets[i]->setTransaction(previous[i]);
        module.qrAtualiza.clearParams();
    });

    module.cdsAux.close();
    module.cdsAux.setCommandText(QString::fromLatin1(GuardaTravas));
    module.cdsAux.execute();
    module.cdsAux.setCommandText(QString::fromLatin1(LiberaTravas));
    module.cdsAux.execute();

    int filled = 0;
    module.cdsDESCON.close();
    module.cdsDESCON.setCommandText(QString::fromLatin1(ContasBancarias));
    module.cdsDESCON.open();
    for (module.cdsDESCON.first(); !module.cdsDESCON.eof(); module.cdsDESCON.next()) {
        const QString conta = module.cdsDESCON.asString(u"CONTA"_s);
        const ContaXml xml = contaXml(
            conta, module.cdsDESCON.asString(u"CONTA_XML"_s), module.cdsDESCON.asString(u"DV_CONTA_XML"_s));
        // The values are bound: an account code is the users' own text and may hold anything.
        // Empty number and digit still run, and match only rows imported with empty texts.
        module.qrAtualiza.close();
        module.qrAtualiza.setCommandText(QString::fromLatin1(PreencheConta));
        module.qrAtualiza.setParam(u"CONTA"_s, conta);
        module.qrAtualiza.setParam(u"CONTA_XML"_s, xml.numero.isNull() ? u""_s : xml.numero);
        module.qrAtualiza.setParam(u"DVCONTA_XML"_s, xml.digito.isNull() ? u""_s : xml.digito);
        filled += module.qrAtualiza.execute();
    }
    module.cdsDESCON.close();

    module.cdsAux.setCommandText(QString::fromLatin1(RestauraTravas));
    module.cdsAux.execute();
    transaction.commit();
    return filled;
}

int AcertaContasBancaria::linhasAguardando(Tdm &module)
{
    module.qrAtualiza.close();
    module.qrAtualiza.setCommandText(QString::fromLatin1(LinhasAguardando));
    module.qrAtualiza.open();
    const int total = module.qrAtualiza.fieldByName(u"TOT"_s).asInteger();
    module.qrAtualiza.close();
    return total;
}

std::optional<AcertaContasBancaria::Resultado> AcertaContasBancaria::completaSeAguardando(
    Tdm &module, const std::function<void()> &antes)
{
    Resultado resultado;
    resultado.aguardando = linhasAguardando(module);
    if (resultado.aguardando == 0)
        return std::nullopt;
    if (antes)
        antes();
    resultado.completadas = ACERTA_CONTAS_BANCARIA(module);
    resultado.restantes = linhasAguardando(module);
    return resultado;
}

QString AcertaContasBancaria::descricao(const Resultado &resultado)
{
    QString texto = u"Contas bancárias do Diário completadas pela tabela DESCON: %1 lançamento(s)."_s.arg(
        resultado.completadas);
    if (resultado.restantes > 0)
        texto
            += u" %1 lançamento(s) continuam sem conta: nenhuma conta bancária tem o mesmo número e dígito."_s
                   .arg(resultado.restantes);
    return texto;
}
