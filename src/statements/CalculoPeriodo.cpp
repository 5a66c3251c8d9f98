#include "CalculoPeriodo.h"

#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "FonteConsultasMemoria.h"
#include "FonteConsultasSql.h"
#include "Tdm.h"

#include <QVariant>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr auto kSelectUltimaData = uR"(SELECT MAX(DATAE) AS "DATA" FROM CONDIA_TCE)";
// Rebuilds the undotted revenue code the journal joins on from the dotted one. Rows already
// right are left alone: several users print at once on a shared database, and rewriting every
// row each time made their refreshes collide ("update conflicts with concurrent update").
constexpr auto kAtualizaCodreNumero
    = uR"(UPDATE RECTAB SET RECTAB.CODRENUMERO = CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13)) WHERE RECTAB.CODRENUMERO IS DISTINCT FROM CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13)))";

QDate asDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

// Asks before each query whether the user stopped the computation, so that a long statement
// stops within one query.
class FonteCancelavel : public FonteConsultas {
public:
    FonteCancelavel(FonteConsultas &fonte, const std::function<bool()> &cancelado)
        : m_fonte(fonte)
        , m_cancelado(cancelado)
    {
    }
    ClientDataSet &abre(const QString &sql) override
    {
        if (m_cancelado && m_cancelado())
            throw CalculoCancelado();
        return m_fonte.abre(sql);
    }
    int comandosExecutados() const override { return m_fonte.comandosExecutados(); }
    LeituraMemoria *leituraMemoria() override { return m_fonte.leituraMemoria(); }

private:
    FonteConsultas &m_fonte;
    const std::function<bool()> &m_cancelado;
};

} // namespace

CalculoPeriodo::CalculoPeriodo(Tdm &modulo, PedidoCalculo pedido)
    : m_modulo(modulo)
    , m_pedido(std::move(pedido))
{
}

QString CalculoPeriodo::mensagemPeriodoNaoLancado()
{
    return u"A data final informada para calculo do relatório é maior que a ultima data encontrada nos "_s
        + QChar(13)
        + u"lançamentos do Diário MERUVA, esse quadro só poderá ser gerado no período informado após "_s
        + QChar(13) + u"efetuar os lançamentos de rotina para o mesmo período!"_s;
}

QString CalculoPeriodo::mensagemSemAno()
{
    return u"O ano do exercício não está definido: o campo MEXER do cadastro do cliente (tabela CADCLI) "_s
           u"desta base não contém um ano,"_s
        + QChar(13)
        + u"e a chave Ano da seção [KOLV] do arquivo de configuração Kolv.ini "_s
          u"não informa o ano desta base."_s
        + QChar(13) + u"Informe o ano do exercício (quatro algarismos) em um desses dois lugares."_s;
}

bool CalculoPeriodo::ehAno(const QString &texto)
{
    const QString ano = texto.trimmed();
    return ano.size() == 4
        && std::all_of(ano.cbegin(), ano.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; })
        && ano.toInt() > 0;
}

std::optional<CalculoPeriodo::Recusa> CalculoPeriodo::confereDatas(const PedidoCalculo &pedido)
{
    const QDate &inicio = pedido.inicio;
    const QDate &fim = pedido.fim;
    // Statements of one exercise read only that exercise's budget: without the year a period
    // cannot be held to it, and one of another year would print figures of no year under
    // this one's title.
    if (!ehAno(pedido.ano))
        return Recusa { mensagemSemAno(), CampoPeriodo::Inicio };
    // Dates reach the SQL only as literals of dates checked here (literalSqlData), so a date
    // that does not exist never gets that far.
    if (!inicio.isValid())
        return Recusa { u"Data inicial inválida."_s, CampoPeriodo::Inicio };
    if (!fim.isValid())
        return Recusa { u"Data final inválida."_s, CampoPeriodo::Fim };
    const int ano = pedido.ano.trimmed().toInt();
    if (inicio.year() != ano)
        return Recusa { u"A data inicial %1 não pertence ao exercício de %2."_s.arg(
                            textoData(inicio), QString::number(ano)),
            CampoPeriodo::Inicio };
    if (fim.year() != ano)
        return Recusa { u"A data final %1 não pertence ao exercício de %2."_s.arg(
                            textoData(fim), QString::number(ano)),
            CampoPeriodo::Fim };
    if (inicio > fim)
        return Recusa { u"A data inicial %1 é posterior à data final %2."_s.arg(
                            textoData(inicio), textoData(fim)),
            CampoPeriodo::Inicio };
    return std::nullopt;
}

std::optional<CalculoPeriodo::Recusa> CalculoPeriodo::confere() const
{
    if (auto recusa = confereDatas(m_pedido))
        return recusa;

    SqlClientDataSet &qrAtualiza = m_modulo.qrAtualiza;
    qrAtualiza.close();
    qrAtualiza.setCommandText(QString::fromUtf16(kSelectUltimaData));
    qrAtualiza.open();
    qrAtualiza.first();
    const QDate ultima = qrAtualiza.eof() ? QDate() : asDate(qrAtualiza.value(u"DATA"_s));
    qrAtualiza.close();

    // Only the month numbers are compared, not the years.
    if (!ultima.isValid() || m_pedido.fim.month() > ultima.month()) {
        const QString ultimaTexto = ultima.isValid()
            ? u"Último lançamento encontrado no Diário: %1."_s.arg(textoData(ultima))
            : u"Nenhum lançamento encontrado no Diário."_s;
        return Recusa { mensagemPeriodoNaoLancado() + QChar(13) + ultimaTexto, CampoPeriodo::Fim };
    }
    return std::nullopt;
}

void CalculoPeriodo::atualizaCodigosReceita()
{
    // Committed before the snapshot starts: a computation never writes inside its read-only
    // snapshot.
    SqlClientDataSet &qrAtualiza = m_modulo.qrAtualiza;
    qrAtualiza.close();
    qrAtualiza.setCommandText(QString::fromUtf16(kAtualizaCodreNumero));
    qrAtualiza.execute();
}

int CalculoPeriodo::executa(const std::function<void(ContextoCalculo &, FbTransaction &)> &calcula)
{
    // One state of the journal for the whole computation, even when postings are committed
    // meanwhile by the other modules of the suite.
    Tdm::ReadSnapshot snapshot(m_modulo);
    FbTransaction &transacao = *m_modulo.snapshotTransaction();
    if (cancelado && cancelado())
        throw CalculoCancelado();
    std::unique_ptr<FonteConsultas> fonte;
    if (m_pedido.estrategia == EstrategiaCalculo::Memoria)
        fonte = std::make_unique<FonteConsultasMemoria>(
            transacao, m_pedido.fim, contas.isEmpty() ? FonteConsultasMemoria::prefixosDosQuadros() : contas);
    else
        fonte = std::make_unique<FonteConsultasSql>(m_modulo.Conexao, &transacao);
    FonteCancelavel fonteCancelavel(*fonte, cancelado);
    if (aoLer && fonte->leituraMemoria())
        aoLer(*fonte->leituraMemoria());
    ContextoCalculo ctx(fonteCancelavel, m_pedido);
    calcula(ctx, transacao);
    return fonte->comandosExecutados();
}
