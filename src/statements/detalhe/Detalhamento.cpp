/*
 * Answers which journal rows make a printed statement amount. Detalhamento first runs each
 * statement once through a recording source, so its query answers land in m_gravadas and its
 * printed cells in m_impressos. RastreioQuadros then replays those answers to find which answer
 * rows, and with which signs, an amount is built of. parcela reruns each such row's own query in
 * the same transaction to list the journal rows. monta adds the parts up the way the statement
 * rounds them and explains any gap to the printed amount, and detalhaValor wraps it all in one
 * period computation for a front end.
 */
#include "Detalhamento.h"

#include "Arredonda.h"
#include "ClientDataSet.h"
#include "ConsultaLinhas.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"
#include "FbDecimal.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "Tdm.h"

#include <QLocale>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Converts a database amount to integer cents: null counts as 0, a two-place decimal is taken
// exactly from its unscaled integer, and anything else goes through a double rounded to the
// nearest cent, so 1.5 gives 150.
qint64 centavos(const QVariant &valor)
{
    if (valor.isNull())
        return 0;
    if (valor.metaType() == QMetaType::fromType<FbDecimal>()) {
        const FbDecimal d = valor.value<FbDecimal>();
        if (d.scale == 2)
            return d.unscaled;
        return std::llround(d.toDouble() * 100);
    }
    return std::llround(valor.toDouble() * 100);
}

// Formats reais the Brazilian way with the thousands separator forced on, so 1234.5 becomes
// "1.234,50"; only used to build messages.
QString reais(double valor)
{
    QLocale local(QLocale::Portuguese, QLocale::Brazil);
    local.setNumberOptions(local.numberOptions() & ~QLocale::OmitGroupSeparator);
    return local.toString(valor, 'f', 2);
}

// Lists the distinct line labels printed in one dataset, in the order first met, as "part/line"
// when the row has a nonzero QUADRO and the bare line otherwise, e.g. "1/10, 1/20, 2/10".
QString listaLinhas(const std::vector<CelulaQuadro> &celulas, const QString &dataSet)
{
    QStringList linhas;
    for (const CelulaQuadro &c : celulas) {
        if (c.endereco.dataSet != dataSet)
            continue;
        const QString texto = c.endereco.quadroParte
            ? u"%1/%2"_s.arg(c.endereco.quadroParte).arg(c.endereco.linha)
            : QString::number(c.endereco.linha);
        if (!linhas.contains(texto))
            linhas << texto;
    }
    return linhas.join(u", "_s);
}

} // namespace

// Anything under half a cent apart counts as equal and yields an empty text, which monta reads as
// no divergence.
QString divergenciaDe(double total, double impresso)
{
    if (std::abs(total - impresso) < 0.005)
        return {};
    return u"A soma dos lançamentos, %1, difere do valor impresso, %2 (diferença de %3)."_s.arg(
        reais(total), reais(impresso), reais(total - impresso));
}

// m_rastreio keeps m_gravadas, which works because m_gravadas is declared, and so built, before
// m_rastreio.
Detalhamento::Detalhamento(ContextoCalculo &ctx, FbTransaction &transacao)
    : m_ctx(ctx)
    , m_transacao(transacao)
    , m_rastreio(std::make_unique<RastreioQuadros>(m_gravadas, ctx.pedido))
{
}

Detalhamento::~Detalhamento() = default;

// Runs the statement on the computation's own source wrapped by FonteGravadora, so the answers it
// reads are recorded into m_gravadas, and keeps its printed cells; a statement already in
// m_impressos is skipped.
void Detalhamento::grava(const DefinicaoQuadro &quadro)
{
    if (m_impressos.contains(quadro.numero))
        return;
    DataSetsQuadro saida(quadro);
    FonteGravadora gravadora(m_ctx.fonte(), m_gravadas);
    // A local context over the recording source, so the statement's queries go through gravadora
    // instead of the caller's source.
    ContextoCalculo ctx(gravadora, m_ctx.pedido);
    quadro.gera(ctx, saida.lista);
    m_impressos.insert(quadro.numero, RastreioQuadros::extraiCelulas(quadro.numero, saida.lista));
}

void Detalhamento::gravaTodos()
{
    for (const DefinicaoQuadro &quadro : DefinicaoQuadro::todas())
        grava(quadro);
}

const std::vector<CelulaQuadro> &Detalhamento::impressos(const DefinicaoQuadro &quadro)
{
    grava(quadro);
    // grava has just inserted this statement, so the lookup always finds it.
    return *m_impressos.constFind(quadro.numero);
}

std::variant<ParcelaValor, QString> Detalhamento::parcela(const OrigemValor &o)
{
    // The cache key leaves the sign out: the same answer row asked with the other sign is served
    // from the cache as a copy with every amount negated, so its query runs only once.
    const auto chave = std::make_tuple(o.resposta, o.campo, o.linha);
    if (auto achou = m_parcelas.find(chave); achou != m_parcelas.end()) {
        if (auto *p = std::get_if<ParcelaValor>(&achou->second); p && p->sinal != o.sinal) {
            ParcelaValor oposta = *p;
            oposta.sinal = o.sinal;
            oposta.totalCentavos = -oposta.totalCentavos;
            oposta.consultaCentavos = -oposta.consultaCentavos;
            for (LancamentoDetalhe &l : oposta.lancamentos)
                l.valor = -l.valor;
            return oposta;
        }
        return achou->second;
    }
    const ConsultaLinhas consulta
        = consultaLinhas(m_gravadas.respostas[size_t(o.resposta)], o.campo, o.linha);
    // A row that cannot become a row query is cached as its reason, so that refusal is also worked
    // out once per key.
    if (!consulta.recusa.isEmpty())
        return m_parcelas.emplace(chave, consulta.recusa).first->second;
    ParcelaValor p;
    p.origem = m_rastreio->origem(o);
    p.sinal = o.sinal;
    p.condicoes = consulta.condicoes;
    p.sql = consulta.sql;
    FbQuery q(m_transacao, consulta.sql);
    // Parameters bind by position, matching the order of the "?" placeholders in the text.
    for (qsizetype i = 0; i < consulta.parametros.size(); ++i)
        q.bind(int(i), consulta.parametros[i]);
    q.execute();
    ++m_consultasDeLinhas;
    using C = LancamentoDetalhe;
    // Track whether every debit, or every credit, of the rows is null; no rows leaves both true,
    // which is why somaNula also requires rows.
    bool debitosNulos = true;
    bool creditosNulos = true;
    while (q.next()) {
        debitosNulos = debitosNulos && q.value(C::Debito).isNull();
        creditosNulos = creditosNulos && q.value(C::Credito).isNull();
        LancamentoDetalhe l;
        l.id = q.value(C::Lancamento).toLongLong();
        l.data = q.value(C::Data).toDate();
        l.conta = q.value(C::Conta).toString().trimmed();
        l.receita = q.value(C::Receita).toString().trimmed();
        l.receitaNome = q.value(C::ReceitaNome).toString().trimmed();
        l.funcao = q.value(C::Funcao).toString().trimmed();
        l.subfuncao = q.value(C::Subfuncao).toString().trimmed();
        l.categoria = q.value(C::Categoria).toString().trimmed();
        l.vinculo = q.value(C::Vinculo).toString();
        l.fonte = q.value(C::Fonte).toString().trimmed();
        l.debito = centavos(q.value(C::Debito));
        l.credito = centavos(q.value(C::Credito));
        // Only the amount column takes the part's sign; debit and credit stay as stored.
        l.valor = o.sinal * centavos(q.value(C::Valor));
        p.totalCentavos += l.valor;
        p.lancamentos.push_back(std::move(l));
    }
    // The amount the statement read for this row comes from the recorded answer at [row][field],
    // with the same sign, to compare with the rows' own sum.
    p.consultaCentavos = o.sinal
        * centavos(m_gravadas.respostas[size_t(o.resposta)].linhas[size_t(o.linha)][size_t(o.campo)]);
    // Marks a gap explained by a null sum: rows adding to 500 cents whose debits are all null can
    // give the query a null sum, read here as 0, so the two totals differ.
    p.somaNula
        = p.consultaCentavos != p.totalCentavos && !p.lancamentos.empty() && (debitosNulos || creditosNulos);
    return m_parcelas.emplace(chave, p).first->second;
}

// A refused lineage returns titles and refusal only; any part whose row query was refused turns
// the whole answer into ForaDoDiario with no parts.
ResultadoDetalhe Detalhamento::monta(
    const DefinicaoQuadro &quadro, const CelulaQuadro &celula, const LinhagemValor &linhagem)
{
    ResultadoDetalhe r;
    DetalheValor &d = r.detalhe;
    d.endereco = celula.endereco;
    d.tituloQuadro = quadro.titulo;
    d.tituloLinha = celula.tituloLinha;
    d.tituloColuna = celula.endereco.campo;
    d.impresso = celula.valor;
    d.divisor = m_ctx.Divisor;
    if (linhagem.recusa != TipoRecusa::Nenhuma) {
        r.recusa = linhagem.recusa;
        r.motivo = linhagem.motivo;
        return r;
    }
    // With divisor 1000, a part of 123456 cents adds Arredonda(2, 1.23456) = 1.23; the sum of the
    // rounded parts is rounded once more below.
    double total = 0;
    for (const OrigemValor &o : linhagem.origens) {
        auto p = parcela(o);
        if (auto *motivo = std::get_if<QString>(&p)) {
            r.recusa = TipoRecusa::ForaDoDiario;
            r.motivo = *motivo;
            d.parcelas.clear();
            return r;
        }
        ParcelaValor &parte = std::get<ParcelaValor>(p);
        // Each answer row is divided by the unit and rounded on its own, as the statement reads it.
        total += Arredonda(2, double(parte.totalCentavos) / 100.0 / d.divisor);
        d.parcelas << std::move(parte);
    }
    d.total = Arredonda(2, total);
    d.divergencia = divergenciaDe(d.total, d.impresso);
    // Each part flagged somaNula appends a sentence naming the line it lands in and both sums, so
    // a null-sum gap is told apart from other gaps.
    if (!d.divergencia.isEmpty()) {
        for (const ParcelaValor &p : std::as_const(d.parcelas)) {
            if (p.somaNula)
                d.divergencia
                    += u" Em %1 os lançamentos somam %2, mas a consulta do quadro dá %3: todos os %4 "
                       u"desses lançamentos são nulos, e a soma de uma coluna sem valores é nula."_s.arg(
                           p.origem, reais(p.totalCentavos / 100.0), reais(p.consultaCentavos / 100.0),
                           u"débitos ou créditos"_s);
        }
    }
    return r;
}

// Resolves the address step by step, each failure becoming an Endereco refusal whose message lists
// what exists: unknown statement, dataset not in the statement, no row with that line, a match in
// more than one dataset or part, or no matching field and occurrence.
ResultadoDetalhe Detalhamento::detalha(EnderecoValor e)
{
    const DefinicaoQuadro *quadro = DefinicaoQuadro::find(e.quadro);
    ResultadoDetalhe r;
    r.detalhe.endereco = e;
    if (!quadro) {
        r.recusa = TipoRecusa::Endereco;
        r.motivo = u"Quadro desconhecido: %1 (disponíveis: %2)."_s.arg(
            e.quadro, DefinicaoQuadro::numeros().join(u", "_s));
        return r;
    }
    // Computing the printed cells first also records the statement's answers, which the lineage
    // below replays.
    const std::vector<CelulaQuadro> &celulas = impressos(*quadro);
    if (!e.dataSet.isEmpty() && !quadro->dataSets.contains(e.dataSet)) {
        r.recusa = TipoRecusa::Endereco;
        r.motivo = u"O quadro %1 não tem o conjunto %2 (tem: %3)."_s.arg(
            quadro->numero, e.dataSet, quadro->dataSets.join(u", "_s));
        return r;
    }
    std::vector<const CelulaQuadro *> daLinha;
    for (const CelulaQuadro &c : celulas) {
        // An empty dataset matches every dataset and a negative quadroParte every part.
        if ((e.dataSet.isEmpty() || c.endereco.dataSet == e.dataSet) && c.endereco.linha == e.linha
            && (e.quadroParte < 0 || c.endereco.quadroParte == e.quadroParte))
            daLinha.push_back(&c);
    }
    if (daLinha.empty()) {
        QStringList existentes;
        for (const QString &ds : quadro->dataSets) {
            if (e.dataSet.isEmpty() || ds == e.dataSet)
                existentes << u"%1: %2"_s.arg(ds, listaLinhas(celulas, ds));
        }
        r.recusa = TipoRecusa::Endereco;
        r.motivo = u"O quadro %1 não tem a linha %2 (linhas com valores: %3)."_s.arg(
            quadro->numero, QString::number(e.linha), existentes.join(u"; "_s));
        return r;
    }
    const CelulaQuadro *celula = nullptr;
    QStringList colunas;
    QStringList partes;
    for (const CelulaQuadro *c : daLinha) {
        if (!colunas.contains(c->endereco.campo))
            colunas << c->endereco.campo;
        const QString parte = u"%1 (parte %2)"_s.arg(c->endereco.dataSet).arg(c->endereco.quadroParte);
        if (!partes.contains(parte))
            partes << parte;
        // Field names compare case-insensitively; two matches in different datasets or parts make
        // the address ambiguous, and the message lists the parts met up to that point.
        if (c->endereco.campo.compare(e.campo, Qt::CaseInsensitive) == 0
            && c->endereco.ocorrencia == e.ocorrencia) {
            if (celula
                && (celula->endereco.dataSet != c->endereco.dataSet
                    || celula->endereco.quadroParte != c->endereco.quadroParte)) {
                r.recusa = TipoRecusa::Endereco;
                r.motivo
                    = u"A linha %1 do quadro %2 está em mais de um lugar: %3. Informe a parte e o conjunto."_s
                          .arg(QString::number(e.linha), quadro->numero, partes.join(u", "_s));
                return r;
            }
            celula = c;
        }
    }
    // Tells a missing occurrence from a missing column: with rows of occurrence 0 and 1 the line
    // has 2 records, so asking occurrence 2 reports that record 3 does not exist.
    if (!celula) {
        int ocorrencias = 0;
        for (const CelulaQuadro *c : daLinha)
            ocorrencias = std::max(ocorrencias, c->endereco.ocorrencia + 1);
        r.recusa = TipoRecusa::Endereco;
        r.motivo = e.ocorrencia >= ocorrencias
            ? u"A linha %1 do quadro %2 tem %3 registro(s); não há o registro %4."_s.arg(
                QString::number(e.linha), quadro->numero, QString::number(ocorrencias),
                QString::number(e.ocorrencia + 1))
            : u"A linha %1 do quadro %2 não tem a coluna %3 (colunas com valores: %4)."_s.arg(
                QString::number(e.linha), quadro->numero, e.campo, colunas.join(u", "_s));
        return r;
    }
    // Only this cell's lineage is traced; a cell with no entry gets a default LinhagemValor.
    const auto linhagens = m_rastreio->linhagem(*quadro, celula->endereco);
    const auto achou = linhagens.find(RastreioQuadros::chave(celula->endereco));
    return monta(*quadro, *celula, achou == linhagens.end() ? LinhagemValor {} : achou->second);
}

// Copies the printed cells, traces the whole statement once and builds one result per cell, in
// extraction order.
std::vector<ResultadoDetalhe> Detalhamento::detalhaTodos(const DefinicaoQuadro &quadro)
{
    const std::vector<CelulaQuadro> celulas = impressos(quadro);
    const auto linhagens = m_rastreio->linhagem(quadro);
    std::vector<ResultadoDetalhe> resultado;
    for (const CelulaQuadro &celula : celulas) {
        const auto achou = linhagens.find(RastreioQuadros::chave(celula.endereco));
        resultado.push_back(
            monta(quadro, celula, achou == linhagens.end() ? LinhagemValor {} : achou->second));
    }
    return resultado;
}

// The period is checked before anything is computed, and a refused check returns at once; the
// Detalhamento lives only inside executa, so its references to the context and transaction do not
// outlive the call.
std::variant<CalculoPeriodo::Recusa, ResultadoDetalhe> detalhaValor(Tdm &modulo, const PedidoCalculo &pedido,
    const EnderecoValor &endereco, const std::function<bool()> &cancelado)
{
    const DefinicaoQuadro *quadro = DefinicaoQuadro::find(endereco.quadro);
    CalculoPeriodo calculo(modulo, pedido);
    calculo.cancelado = cancelado;
    // An unknown statement still runs the computation, without an account list, and detalha then
    // refuses the address.
    if (quadro)
        calculo.contas = quadro->contas;
    if (auto recusa = calculo.confere())
        return *recusa;
    if (quadro && quadro->atualizaCodigosReceita)
        calculo.atualizaCodigosReceita();
    ResultadoDetalhe resultado;
    calculo.executa([&](ContextoCalculo &ctx, FbTransaction &transacao) {
        Detalhamento detalhamento(ctx, transacao);
        resultado = detalhamento.detalha(endereco);
    });
    return resultado;
}
