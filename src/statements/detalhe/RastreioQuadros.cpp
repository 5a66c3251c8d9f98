/*
 * Finds which recorded query-answer rows each printed amount of a statement is made of, and with
 * which sign, by replaying the statement on the recorded answers with chosen rows' amounts changed
 * and watching which printed cells move. calcula runs one replay through m_fonte under a set of
 * perturbations and reads back every cell; base caches the untouched replay together with the
 * answers it asked. linhagem first moves all rows of each asked answer field at once to find which
 * fields each cell depends on. decompoe then moves rows in batches weighted by powers of 3 and
 * decodes each cell's move as one sign per row, and origem names the statement line where an
 * answer row first lands.
 */
#include "RastreioQuadros.h"

#include "ClientDataSet.h"
#include "ContextoCalculo.h"
#include "DefinicaoQuadro.h"
#include "EnsinoError.h"

#include <QLocale>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Rows moved together in one computation: 3^12 units keeps every moved amount far inside a
// double's exact integers, whatever the statement's own figures.
constexpr int kLinhasPorVez = 12;
// Half a cent: any move or amount below it counts as zero.
constexpr double kCentavo = 0.005;

// Fields that address a row rather than hold an amount; extraiCelulas skips them.
bool campoDeLinha(const QString &nome)
{
    return nome == u"QUADRO"_s || nome == u"SEQ"_s || nome == u"ORDEM"_s;
}

// Quadros 8 and 9 keep their amounts as Brazilian text ("7.550.849,92", "33,34 %").
std::optional<double> valorTexto(QString texto, bool *percentual)
{
    // For instance "33,34 %" gives 33.34 with *percentual set; text the Brazilian locale cannot
    // parse gives nothing, and the caller then skips the cell.
    texto = texto.trimmed();
    *percentual = texto.endsWith(u'%');
    if (*percentual)
        texto = texto.chopped(1).trimmed();
    bool ok = false;
    const double valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
    return ok ? std::optional<double>(valor) : std::nullopt;
}

// Repeated multiplication; within a batch the largest power used is 3^11 = 177147.
qint64 potencia3(int expoente)
{
    qint64 p = 1;
    for (int i = 0; i < expoente; ++i)
        p *= 3;
    return p;
}

// The digits -1, 0, 1 of `valor` in balanced ternary, or nothing when it needs more than
// `digitos` of them.
std::optional<std::vector<int>> ternarioEquilibrado(qint64 valor, int digitos)
{
    std::vector<int> resultado(size_t(digitos), 0);
    for (int i = 0; i < digitos; ++i) {
        // C++ % keeps the dividend's sign, so adding 3 brings the remainder into 0..2 for negative
        // values too, and a remainder of 2 becomes digit -1 with a carry. Example: 5 gives digits
        // -1, -1, 1 (-1 - 3 + 9); with only two digits allowed a 1 is left over and nothing is
        // returned.
        const int resto = int(((valor % 3) + 3) % 3);
        const int digito = resto == 2 ? -1 : resto;
        resultado[size_t(i)] = digito;
        valor = (valor - digito) / 3;
    }
    if (valor != 0)
        return std::nullopt;
    return resultado;
}

} // namespace

// Owns one dataset per name of the statement, in its order, with lista holding the same objects as
// raw pointers for the statement's code; the optional hook prepares them before use.
DataSetsQuadro::DataSetsQuadro(const DefinicaoQuadro &quadro)
{
    for (const QString &nome : quadro.dataSets) {
        dataSets.push_back(std::make_unique<ClientDataSet>(nome));
        lista << dataSets.back().get();
    }
    if (quadro.preparaDataSets)
        quadro.preparaDataSets(lista);
}

// m_fonte replays the recorded answers, given the request's divisor.
RastreioQuadros::RastreioQuadros(const RespostasGravadas &gravadas, const PedidoCalculo &pedido)
    : m_gravadas(gravadas)
    , m_pedido(pedido)
    , m_fonte(gravadas, pedido.divisor())
{
}

// Key of a cell within one statement, e.g. "cdsQ3|0|50|0|EMPENHADO"; the statement number is not
// part of it, so keys only tell apart cells of the same statement.
QString RastreioQuadros::chave(const EnderecoValor &e)
{
    return u"%1|%2|%3|%4|%5"_s.arg(e.dataSet).arg(e.quadroParte).arg(e.linha).arg(e.ocorrencia).arg(e.campo);
}

// Turns every row of each active dataset into one cell per amount field. Without SEQ or ORDEM rows
// are numbered by position from 1, and ocorrencia counts earlier rows with the same part and line,
// from 0. Float fields are amounts (percentages when named "..._PER"); text fields named
// "VALOR..." are parsed as Brazilian numbers, blank or unparseable ones skipped; all other fields
// are ignored.
std::vector<CelulaQuadro> RastreioQuadros::extraiCelulas(
    const QString &numero, const QList<ClientDataSet *> &dataSets)
{
    std::vector<CelulaQuadro> celulas;
    for (ClientDataSet *ds : dataSets) {
        if (!ds->active())
            continue;
        const bool temParte = ds->fieldIndex(u"QUADRO"_s) >= 0;
        const QString campoLinha = ds->fieldIndex(u"SEQ"_s) >= 0 ? u"SEQ"_s
            : ds->fieldIndex(u"ORDEM"_s) >= 0                    ? u"ORDEM"_s
                                                                 : QString();
        const bool temTitulo = ds->fieldIndex(u"TITULO"_s) >= 0;
        QHash<QPair<int, int>, int> vistas;
        int posicao = 0;
        for (ds->first(); !ds->eof(); ds->next()) {
            ++posicao;
            CelulaQuadro base;
            base.endereco.quadro = numero;
            base.endereco.dataSet = ds->name();
            base.endereco.quadroParte = temParte ? ds->asInteger(u"QUADRO"_s) : 0;
            base.endereco.linha = campoLinha.isEmpty() ? posicao : ds->asInteger(campoLinha);
            base.endereco.ocorrencia = vistas[{ base.endereco.quadroParte, base.endereco.linha }]++;
            base.tituloLinha = temTitulo ? ds->asString(u"TITULO"_s).trimmed() : QString();
            for (int i = 0; i < ds->fieldCount(); ++i) {
                const FieldDef &def = ds->fieldDef(i);
                if (campoDeLinha(def.name))
                    continue;
                CelulaQuadro celula = base;
                celula.endereco.campo = def.name;
                if (def.type == FieldType::Float) {
                    celula.valor = ds->asFloat(def.name);
                    celula.percentual = def.name.endsWith(u"_PER"_s);
                } else if (def.type == FieldType::String && def.name.startsWith(u"VALOR"_s)) {
                    const QString texto = ds->asString(def.name);
                    if (texto.trimmed().isEmpty())
                        continue;
                    const auto valor = valorTexto(texto, &celula.percentual);
                    if (!valor)
                        continue;
                    celula.valor = *valor;
                } else {
                    continue;
                }
                celulas.push_back(std::move(celula));
            }
        }
        // Leaves each dataset back on its first row after the walk.
        ds->first();
    }
    return celulas;
}

// A query whose answer was not recorded (TextoNaoGravado) makes the replay incomplete and the
// result empty; any other EnsinoError is passed on unless tolerante, in which case it also just
// ends the replay.
std::optional<RastreioQuadros::Valores> RastreioQuadros::calcula(const DefinicaoQuadro &quadro,
    const std::vector<Perturbacao> &perturbacoes, QSet<int> *pedidas, bool tolerante)
{
    m_fonte.perturba(perturbacoes);
    m_fonte.tolerante = tolerante;
    m_fonte.limpaPedidas();
    DataSetsQuadro saida(quadro);
    const QList<ClientDataSet *> &lista = saida.lista;
    ContextoCalculo ctx(m_fonte, m_pedido);
    ++m_calculos;
    bool completo = true;
    try {
        quadro.gera(ctx, lista);
    } catch (const TextoNaoGravado &) {
        completo = false;
    } catch (const EnsinoError &) {
        // Only a statement answered with empty stand-ins may stumble over them.
        if (!tolerante)
            throw;
        completo = false;
    }
    // The answers asked are copied out even from an incomplete replay.
    if (pedidas)
        *pedidas = m_fonte.pedidas();
    // Clears the perturbations so the next replay starts from the recorded answers.
    m_fonte.perturba({});
    if (!completo)
        return std::nullopt;
    Valores valores;
    const std::vector<CelulaQuadro> celulas = extraiCelulas(quadro.numero, lista);
    // Only the untouched, non-tolerant replay defines the printed cells kept for the statement.
    if (perturbacoes.empty() && !tolerante)
        m_celulas.insert(quadro.numero, celulas);
    for (const CelulaQuadro &celula : celulas)
        valores.insert(chave(celula.endereco), celula.valor);
    return valores;
}

// Cached per statement; an incomplete untouched replay means the statement needs an answer that
// was never recorded, and throws. The answers it asked are stored alongside, for linhagem and
// origem.
const RastreioQuadros::Valores &RastreioQuadros::base(const DefinicaoQuadro &quadro)
{
    if (auto achou = m_bases.constFind(quadro.numero); achou != m_bases.cend())
        return *achou;
    QSet<int> pedidas;
    auto valores = calcula(quadro, {}, &pedidas);
    if (!valores)
        throw EnsinoError(
            u"O quadro %1 pediu uma consulta que o cálculo não registrou."_s.arg(quadro.numero));
    m_pedidasPorQuadro.insert(quadro.numero, pedidas);
    return *m_bases.insert(quadro.numero, *valores);
}

const std::vector<CelulaQuadro> &RastreioQuadros::celulas(const DefinicaoQuadro &quadro)
{
    // base is what fills m_celulas, so the lookup finds the statement after it.
    base(quadro);
    return *m_celulas.constFind(quadro.numero);
}

// Only Float fields of an answer are ever perturbed or decomposed.
std::vector<int> RastreioQuadros::camposDeValor(int resposta) const
{
    std::vector<int> campos;
    const RespostaGravada &gravada = m_gravadas.respostas[size_t(resposta)];
    for (size_t i = 0; i < gravada.campos.size(); ++i) {
        if (gravada.campos[i].type == FieldType::Float)
            campos.push_back(int(i));
    }
    return campos;
}

// Cached per statement, answer and field. Rows go in batches of up to 12: the direct replay
// weights batch row j by 3^j, the inverse by 3^(n-1-j). A cell that counts each row with sign -1,
// 0 or +1 moves by an integer whose balanced-ternary digits are those signs, and the inverse
// replay must show the same digits reversed, otherwise the cell goes to fatores. Any incomplete
// replay marks the whole decomposition unstable and stops it.
const RastreioQuadros::Decomposicao &RastreioQuadros::decompoe(
    const DefinicaoQuadro &quadro, int resposta, int campo)
{
    const auto chaveDecomposicao = std::make_tuple(quadro.numero, resposta, campo);
    if (auto achou = m_decomposicoes.find(chaveDecomposicao); achou != m_decomposicoes.end())
        return achou->second;
    Decomposicao d;
    const Valores &valoresBase = base(quadro);
    const int linhas = int(m_gravadas.respostas[size_t(resposta)].linhas.size());
    for (int inicio = 0; inicio < linhas && !d.instavel; inicio += kLinhasPorVez) {
        const int quantas = std::min(kLinhasPorVez, linhas - inicio);
        Perturbacao direta { resposta, campo, {} };
        Perturbacao inversa { resposta, campo, {} };
        for (int j = 0; j < quantas; ++j) {
            direta.pesos.emplace_back(inicio + j, double(potencia3(j)));
            inversa.pesos.emplace_back(inicio + j, double(potencia3(quantas - 1 - j)));
        }
        const auto a = calcula(quadro, { direta });
        const auto b = a ? calcula(quadro, { inversa }) : std::nullopt;
        if (!a || !b) {
            d.instavel = true;
            break;
        }
        // Union of untouched and direct keys, so a cell present on only one side still counts,
        // value() giving 0 for the missing side.
        QSet<QString> chaves(valoresBase.keyBegin(), valoresBase.keyEnd());
        for (auto it = a->cbegin(); it != a->cend(); ++it)
            chaves.insert(it.key());
        for (const QString &c : chaves) {
            const double movA = a->value(c) - valoresBase.value(c);
            const double movB = b->value(c) - valoresBase.value(c);
            if (std::abs(movA) < kCentavo && std::abs(movB) < kCentavo)
                continue;
            const qint64 inteiroA = std::llround(movA);
            const qint64 inteiroB = std::llround(movB);
            std::optional<std::vector<int>> digitos;
            // With 3 rows, a cell counting row 0 with + and row 2 with - moves by 1 - 9 = -8
            // directly (digits 1, 0, -1) and by 9 - 1 = 8 inversely, which matches. A cell
            // counting row 0 twice moves by 2, read as digits -1, 1, 0, predicting -9 + 3 = -6 for
            // the inverse, but it moves by 18, so it lands in fatores; a fractional move does too.
            if (std::abs(movA - double(inteiroA)) < kCentavo && std::abs(movB - double(inteiroB)) < kCentavo)
                digitos = ternarioEquilibrado(inteiroA, quantas);
            qint64 previstoB = 0;
            if (digitos) {
                for (int j = 0; j < quantas; ++j)
                    previstoB += (*digitos)[size_t(j)] * potencia3(quantas - 1 - j);
            }
            if (!digitos || previstoB != inteiroB) {
                d.fatores.insert(c);
                continue;
            }
            for (int j = 0; j < quantas; ++j) {
                if (const int sinal = (*digitos)[size_t(j)])
                    d.origens[c].push_back(OrigemValor { resposta, campo, inicio + j, sinal });
            }
        }
    }
    return m_decomposicoes.emplace(chaveDecomposicao, std::move(d)).first->second;
}

// Traces every printed cell of the statement, or only the one at `so`. Asked answers are walked in
// sorted order with a fixed seed, so repeated calls draw the same weights, each between 1000 and
// 9999. A cell that moves by half a cent or more when one field's rows all move depends on that
// field, and only those fields are decomposed.
std::map<QString, LinhagemValor> RastreioQuadros::linhagem(
    const DefinicaoQuadro &quadro, const std::optional<EnderecoValor> &so)
{
    const Valores &valoresBase = base(quadro);
    std::vector<int> pedidas(
        m_pedidasPorQuadro.value(quadro.numero).cbegin(), m_pedidasPorQuadro.value(quadro.numero).cend());
    std::sort(pedidas.begin(), pedidas.end());

    std::map<QString, const CelulaQuadro *> alvo;
    for (const CelulaQuadro &celula : celulas(quadro)) {
        if (!so || chave(celula.endereco) == chave(*so))
            alvo.emplace(chave(celula.endereco), &celula);
    }

    // Whole answers first: each row by a weight of its own, so that rows counted with
    // opposite signs do not cancel.
    std::map<QString, std::vector<std::pair<int, int>>> candidatos;
    bool instavel = false;
    QRandomGenerator sorteio(20190331);
    for (int resposta : pedidas) {
        const int linhas = int(m_gravadas.respostas[size_t(resposta)].linhas.size());
        if (linhas == 0)
            continue;
        for (int campo : camposDeValor(resposta)) {
            Perturbacao p { resposta, campo, {} };
            for (int linha = 0; linha < linhas; ++linha)
                p.pesos.emplace_back(linha, double(1000 + sorteio.bounded(9000)));
            const auto valores = calcula(quadro, { p });
            // A replay that fails under perturbation marks every traced cell unstable.
            if (!valores) {
                instavel = true;
                continue;
            }
            for (const auto &[c, celula] : alvo) {
                if (std::abs(valores->value(c) - valoresBase.value(c)) >= kCentavo)
                    candidatos[c].emplace_back(resposta, campo);
            }
        }
    }

    std::map<QString, LinhagemValor> resultado;
    for (const auto &[c, celula] : alvo) {
        LinhagemValor &l = resultado[c];
        // Checks run in this order: unstable, percentage, no dependence (a refusal only for a
        // nonzero amount; a zero amount simply has no origins), then each candidate field's
        // decomposition.
        if (instavel) {
            l.recusa = TipoRecusa::Instavel;
            l.motivo = u"Mover os lançamentos deste valor mudou as consultas que o quadro faz: "
                       u"os lançamentos não podem ser separados com segurança."_s;
            continue;
        }
        if (celula->percentual) {
            l.recusa = TipoRecusa::Percentual;
            l.motivo = u"O valor é um percentual de outros valores, não uma soma de lançamentos."_s;
            continue;
        }
        const auto achou = candidatos.find(c);
        if (achou == candidatos.end()) {
            if (std::abs(celula->valor) >= kCentavo) {
                l.recusa = TipoRecusa::SemOrigem;
                l.motivo
                    = u"O valor não vem de lançamentos do Diário (é uma constante ou um parâmetro do quadro)."_s;
            }
            continue;
        }
        for (const auto &[resposta, campo] : achou->second) {
            const Decomposicao &d = decompoe(quadro, resposta, campo);
            if (d.instavel) {
                l.recusa = TipoRecusa::Instavel;
                l.motivo = u"Mover os lançamentos deste valor mudou as consultas que o quadro faz: "
                           u"os lançamentos não podem ser separados com segurança."_s;
                break;
            }
            if (d.fatores.contains(c)) {
                l.recusa = TipoRecusa::Fator;
                l.motivo = u"O valor não é a soma dos seus lançamentos: o quadro aplica a eles um fator, "
                           u"um percentual, um mínimo ou um limite."_s;
                break;
            }
            if (auto o = d.origens.find(c); o != d.origens.end())
                l.origens.insert(l.origens.end(), o->second.cbegin(), o->second.cend());
        }
        // A refusal from any field discards the origins gathered from earlier fields.
        if (l.recusa != TipoRecusa::Nenhuma)
            l.origens.clear();
    }
    return resultado;
}

// The owner is the first statement, in DefinicaoQuadro::todas() order, whose asked answers include
// this one; its set comes from an untouched replay if recorded, else from a tolerant replay
// computed once and cached, and the owner found is kept in m_donos.
QString RastreioQuadros::origem(const OrigemValor &o)
{
    if (!m_donos.contains(o.resposta)) {
        for (const DefinicaoQuadro &q : DefinicaoQuadro::todas()) {
            QSet<int> pedidas;
            if (auto achou = m_pedidasPorQuadro.constFind(q.numero); achou != m_pedidasPorQuadro.cend()) {
                pedidas = *achou;
            } else if (auto tolerante = m_pedidasTolerantes.constFind(q.numero);
                       tolerante != m_pedidasTolerantes.cend()) {
                pedidas = *tolerante;
            } else {
                // A statement this computation did not record is answered with empty stand-ins:
                // enough to learn which texts it asks.
                calcula(q, {}, &pedidas, true);
                m_pedidasTolerantes.insert(q.numero, pedidas);
            }
            if (pedidas.contains(o.resposta)) {
                m_donos.insert(o.resposta, q.numero);
                break;
            }
        }
    }
    const DefinicaoQuadro *dono = DefinicaoQuadro::find(m_donos.value(o.resposta));
    // With no owner found the text is empty.
    if (!dono)
        return {};
    const QString nome = u"Quadro %1"_s.arg(dono->numero);
    // Only a statement whose every query was recorded can be computed again.
    if (!m_pedidasPorQuadro.contains(dono->numero)) {
        try {
            base(*dono);
        } catch (const EnsinoError &) {
            return nome;
        }
    }
    const Decomposicao &d = decompoe(*dono, o.resposta, o.campo);
    for (const CelulaQuadro &celula : celulas(*dono)) {
        const auto achou = d.origens.find(chave(celula.endereco));
        if (achou == d.origens.end())
            continue;
        for (const OrigemValor &x : achou->second) {
            if (x.linha == o.linha)
                return u"%1 — %2 %3"_s.arg(
                    nome, u"%1"_s.arg(celula.endereco.linha, 4, 10, QChar(u'0')), celula.tituloLinha);
        }
    }
    return nome;
}
