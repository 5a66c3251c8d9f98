#include "AcertaContasBancaria.h"

#include "EnsinoError.h"
#include "FbTransaction.h"
#include "Tdm.h"

#include <QList>
#include <QScopeGuard>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr auto GuardaTravas = "UPDATE TABEMPRESA SET BKP_TRAVADIARIO = TRAVADIARIO;";
constexpr auto LiberaTravas = "UPDATE TABEMPRESA SET TRAVADIARIO = NULL;";
constexpr auto RestauraTravas = "UPDATE TABEMPRESA SET TRAVADIARIO = BKP_TRAVADIARIO;";
constexpr auto ContasBancarias = "select * from descon order by conta";
constexpr auto LinhasAguardando
    = "SELECT COUNT(*) AS TOT FROM CONDIA_TCE P LEFT JOIN TABEMPRESA E ON E.EMPRESA = P.UG WHERE (NOT "
      "P.CONTA_XML IS NULL) AND (P.CONTA IS NULL) AND COALESCE(E.INCORPORADO,'N') = 'N'";
constexpr auto LinhasPreenchiveis = "SELECT COUNT(*) AS TOT FROM CONDIA_TCE WHERE CONTA_XML = :CONTA_XML AND "
                                    "DVCONTA_XML = :DVCONTA_XML AND CONTA IS NULL";
// The engine's code for a write that met another transaction's (update conflict, deadlock).
constexpr int SqlCodeConflito = -913;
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
    // Two programs completing at once: the second waits for the first and, when the first
    // commits, its own writes conflict with the rows the first changed. By then those rows are
    // filled, so a new attempt finds nothing left and writes nothing.
    constexpr int Tentativas = 3;
    for (int tentativa = 1;; ++tentativa) {
        try {
            return acertaNumaTransacao(module);
        } catch (const EnsinoError &e) {
            if (e.sqlCode() != SqlCodeConflito || tentativa == Tentativas)
                throw;
        }
    }
}

int AcertaContasBancaria::acertaNumaTransacao(Tdm &module)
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

    // The accounts in code order, under the number and digit the journal knows them by. Empty
    // number and digit still count: they match only rows imported with empty texts.
    struct Preenchimento {
        QString conta;
        QString numero;
        QString digito;
    };
    QList<Preenchimento> contas;
    module.cdsDESCON.close();
    module.cdsDESCON.setCommandText(QString::fromLatin1(ContasBancarias));
    module.cdsDESCON.open();
    for (module.cdsDESCON.first(); !module.cdsDESCON.eof(); module.cdsDESCON.next()) {
        const QString conta = module.cdsDESCON.asString(u"CONTA"_s);
        const ContaXml xml = contaXml(
            conta, module.cdsDESCON.asString(u"CONTA_XML"_s), module.cdsDESCON.asString(u"DV_CONTA_XML"_s));
        contas.append(
            { conta, xml.numero.isNull() ? u""_s : xml.numero, xml.digito.isNull() ? u""_s : xml.digito });
    }
    module.cdsDESCON.close();

    // The values are bound: an account code is the users' own text and may hold anything.
    const auto prepara = [&module](const char *sql, const Preenchimento &p, bool comConta) {
        module.qrAtualiza.close();
        module.qrAtualiza.clearParams();
        module.qrAtualiza.setCommandText(QString::fromLatin1(sql));
        if (comConta)
            module.qrAtualiza.setParam(u"CONTA"_s, p.conta);
        module.qrAtualiza.setParam(u"CONTA_XML"_s, p.numero);
        module.qrAtualiza.setParam(u"DVCONTA_XML"_s, p.digito);
    };
    // With nothing to fill no lock is lifted and nothing is written: programs computing at once
    // on a shared database never wait on one another for rows that no account matches.
    const bool algumaPreenche = std::any_of(contas.cbegin(), contas.cend(), [&](const Preenchimento &p) {
        prepara(LinhasPreenchiveis, p, false);
        module.qrAtualiza.open();
        const bool preenche = module.qrAtualiza.fieldByName(u"TOT"_s).asInteger() > 0;
        module.qrAtualiza.close();
        return preenche;
    });
    if (!algumaPreenche) {
        transaction.commit();
        return 0;
    }

    module.cdsAux.close();
    module.cdsAux.setCommandText(QString::fromLatin1(GuardaTravas));
    module.cdsAux.execute();
    module.cdsAux.setCommandText(QString::fromLatin1(LiberaTravas));
    module.cdsAux.execute();

    int filled = 0;
    for (const Preenchimento &p : std::as_const(contas)) {
        prepara(PreencheConta, p, true);
        filled += module.qrAtualiza.execute();
    }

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

std::optional<AcertaContasBancaria::Resultado> AcertaContasBancaria::completaSeAguardando(Tdm &module)
{
    const int aguardando = linhasAguardando(module);
    if (aguardando == 0)
        return std::nullopt;
    Resultado resultado;
    resultado.completadas = ACERTA_CONTAS_BANCARIA(module);
    // The count reads the whole journal (no index serves "NOT ... IS NULL"): when nothing was
    // filled the rows still waiting are the ones just counted, and a journal that keeps an
    // unmatched row, as most do, is read once per command instead of twice.
    resultado.restantes = resultado.completadas == 0 ? aguardando : linhasAguardando(module);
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
