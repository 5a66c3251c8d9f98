/*
 * Reads the journal table and lookup tables from the server into in-memory tables that the
 * in-memory evaluator queries. The journal is read with one query per limit date and
 * account-prefix list, its rows merged by the combination of kept columns with exact sums. Undated
 * rows go into a second table, kept in m_semData under the main one, and rows past the limit are
 * read on demand. A read by month keeps a month and a combination number on each row, so later
 * month-end limits are derived from it without another query. Lookup tables are read whole and
 * cached by name, and their join indexes by table and column list.
 */
#include "LeituraMemoria.h"

#include "EnsinoError.h"
#include "FbDecimal.h"
#include "FbQuery.h"
#include "OperacoesSql.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace {

// Read in one pass, merged here: the kept columns, the date (and the id), the amounts last. The
// rows without a date come too, kept apart: the server tests conditions on them.
constexpr auto kDiarioLinhas
    = uR"(SELECT %1, P.DATAE%3, P.DEBIT, P.CREDI FROM CONDIA_TCE P WHERE (P.DATAE <= ? OR P.DATAE IS NULL) AND %2)";
// Same columns and accounts, only rows after the limit; in leLinhasAgrupando none of them falls in
// the period, so all land apart.
constexpr auto kDiarioDepois
    = uR"(SELECT %1, P.DATAE%3, P.DEBIT, P.CREDI FROM CONDIA_TCE P WHERE P.DATAE > ? AND %2)";
// Inserted after the date only for reads that keep each posting's detail, which shifts the amounts
// one column right.
constexpr auto kIdDoLancamento = u", P.ID";
constexpr auto kContaComeca = u"P.BALCO STARTING WITH ?";
// Used only with a name that tabela() has matched against an identifier pattern.
constexpr auto kTabelaInteira = u"SELECT * FROM %1";

// Scale is kept only for decimals and size only for texts; any kind not listed becomes Outro.
TipoSql tipoDe(const FbColumn &c)
{
    TipoSql t;
    switch (c.kind) {
    case FbColumn::Kind::Integer:
        t.classe = TipoSql::Classe::Inteiro;
        break;
    case FbColumn::Kind::LargeInt:
        t.classe = TipoSql::Classe::Grande;
        break;
    case FbColumn::Kind::Decimal:
        t.classe = TipoSql::Classe::Decimal;
        t.escala = c.scale;
        break;
    case FbColumn::Kind::Text:
        t.classe = TipoSql::Classe::Texto;
        t.tamanho = c.size;
        break;
    case FbColumn::Kind::Date:
        t.classe = TipoSql::Classe::Data;
        break;
    default:
        t.classe = TipoSql::Classe::Outro;
        break;
    }
    return t;
}

// An invalid QVariant is SQL null; integers become exact numbers at scale 0, decimals keep their
// unscaled value and scale, and any other kind reads as null.
ValorSql valorDe(const QVariant &v, FbColumn::Kind kind)
{
    if (!v.isValid())
        return {};
    switch (kind) {
    case FbColumn::Kind::Integer:
    case FbColumn::Kind::LargeInt:
        return ValorSql::numeroExato(v.toLongLong(), 0);
    case FbColumn::Kind::Decimal: {
        const FbDecimal d = v.value<FbDecimal>();
        return ValorSql::numeroExato(d.unscaled, d.scale);
    }
    case FbColumn::Kind::Text:
        return ValorSql::deTexto(v.toString());
    case FbColumn::Kind::Date:
        return ValorSql::deData(v.toDate());
    default:
        return {};
    }
}

std::vector<TabelaMemoria::Coluna> colunasDe(const FbQuery &q)
{
    std::vector<TabelaMemoria::Coluna> colunas;
    for (int i = 0; i < q.columnCount(); ++i)
        colunas.push_back({ q.column(i).name, tipoDe(q.column(i)), false });
    return colunas;
}

// Each kept column's distinct values, numbered as first seen: the read compares small numbers
// instead of texts, and converts each distinct value once.
struct Dicionario {
    // Keyed by the field's raw bytes as fetched, so each distinct value is converted to a ValorSql
    // once, on first sight.
    std::unordered_map<std::string, int> ids;
    std::vector<ValorSql> valores; // by number
};

// The most kept columns one row key can hold; leLinhasAgrupando refuses a read with more.
constexpr size_t kMaxChaves = 16;
using ChaveLinha = std::array<int, kMaxChaves>; // -1: null

// A group's amounts in units of their scale; a sum of nulls only stays null.
struct Somas {
    // Summed in the column's raw unit; the scale is applied only when the row is built. A read
    // with more than four amount columns is refused.
    std::array<qint64, 4> valor {};
    std::array<bool, 4> algum {};
};

// Only exact numbers can be summed as raw integers without losing digits.
bool somavel(FbColumn::Kind kind)
{
    return kind == FbColumn::Kind::Decimal || kind == FbColumn::Kind::Integer
        || kind == FbColumn::Kind::LargeInt;
}

// The order the rows were fetched in is the server's to choose: ordered by every kept value,
// equal queries give equal answers whatever it chose.
void ordenaPorValores(std::vector<std::vector<ValorSql>> &linhas, int nChaves)
{
    // Only the first nChaves columns are compared; the amounts after them never change the order.
    std::sort(linhas.begin(), linhas.end(), [nChaves](const auto &x, const auto &y) {
        for (int i = 0; i < nChaves; ++i) {
            const ValorSql &u = x[size_t(i)];
            const ValorSql &v = y[size_t(i)];
            int c = OperacoesSql::comparaParaOrdenar(u, v);
            // Texts equal but for trailing blanks are still apart (LIKE sees them).
            if (c == 0 && u.tipo == ValorSql::Tipo::Texto && v.tipo == ValorSql::Tipo::Texto)
                c = u.texto.compare(v.texto);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

// A posting month as yyyymm, ordered as the dates are.
qint64 mesDe(const QDate &data)
{
    // Year times 100 plus month, so month 12 of one year gives a smaller number than month 1 of
    // the next.
    return qint64(data.year()) * 100 + data.month();
}

} // namespace

LeituraMemoria::LeituraMemoria(FbTransaction &transacao, QStringList prefixosConta)
    : m_transacao(transacao)
    , m_prefixos(std::move(prefixosConta))
{
}

LeituraMemoria::~LeituraMemoria() = default;

// These columns lead every journal read in this order; their count is nChaves, and they are the
// first columns of each table built.
const QStringList &LeituraMemoria::colunasDoDiario()
{
    static const QStringList colunas { u"UG"_s, u"BALCO"_s, u"CODRE"_s, u"IE"_s, u"FONGRUPO"_s, u"VINGRUPO"_s,
        u"VINCODIGO"_s, u"CONTA"_s, u"FICHA_DES"_s, u"PKEMP"_s, u"CDCATEC"_s, u"CDFUNCAO"_s,
        u"CDSUBFUNCAO"_s };
    return colunas;
}

const DiarioMemoria &LeituraMemoria::diario(const QDate &limite, const QStringList &contas)
{
    // Up to a date the computation's read covers, that read answers, or the query is refused:
    // an account it lacks means the prefixes no longer match the statements.
    for (const auto &lido : m_diarios) {
        if (lido->limite == limite && (lido->cobre(contas) || lido->prefixos == m_prefixos))
            return *lido;
    }
    // Only on the first journal request, when months are to be kept, one read by month over the
    // computation's prefixes is made; later month-end limits are then derived from it instead of
    // queried.
    if (m_guardaMeses && m_diarios.empty() && !m_porMes)
        m_porMes = leDiario(limite, m_prefixos, false, false, true);
    if (m_porMes && derivavel(limite, contas)) {
        m_diarios.push_back(deriva(limite));
        return *m_diarios.back();
    }
    // The first read takes the computation's prefixes, so later statements of the same computation
    // find it by the check above; any later read takes only the accounts asked for.
    const QStringList &prefixos = m_diarios.empty() ? m_prefixos : contas;
    m_diarios.push_back(leDiario(limite, prefixos, false));
    return *m_diarios.back();
}

const DiarioMemoria &LeituraMemoria::diarioComLancamentos(const QDate &limite, int primeirosPorGrupo)
{
    for (const auto &lido : m_diarios) {
        // Reused only if it kept posting detail (colunaGrupo set) and at least as many first
        // postings per group as now asked.
        if (lido->limite == limite && lido->cobre(m_prefixos) && lido->colunaGrupo >= 0
            && m_primeirosPorGrupo >= primeirosPorGrupo)
            return *lido;
    }
    // Stored before reading: leLinhasAgrupando hands it to each group's acrescenta.
    m_primeirosPorGrupo = primeirosPorGrupo;
    // Put first, so that the statements of the same computation answer from it too.
    m_diarios.insert(m_diarios.begin(), leDiario(limite, m_prefixos, true));
    return *m_diarios.front();
}

// Parameter 0 is the limit date, then one STARTING WITH per prefix joined by OR; the id column
// comes right after the date only when detail is kept.
QString LeituraMemoria::consultaDoDiario(qsizetype contas, bool comLancamentos, bool depois)
{
    QStringList condicoes;
    for (qsizetype i = 0; i < contas; ++i)
        condicoes << QString::fromUtf16(kContaComeca);
    return QString::fromUtf16(depois ? kDiarioDepois : kDiarioLinhas)
        .arg(u"P."_s + colunasDoDiario().join(u", P."_s), u"("_s + condicoes.join(u" OR "_s) + u")"_s,
            comLancamentos ? QString::fromUtf16(kIdDoLancamento) : QString());
}

bool LeituraMemoria::derivavel(const QDate &limite, const QStringList &contas) const
{
    // Rows up to the last day of a month are the rows of that month and the earlier ones; a date
    // inside a month would need the days the read no longer tells apart.
    const DiarioMemoria &lido = *m_porMes;
    if (limite == lido.limite)
        return true;
    // The read's own limit is answered whole; an earlier limit only on a month's last day, such as
    // the 30th of a 30-day month, and only if the read covers the accounts.
    return limite < lido.limite && limite.day() == limite.daysInMonth() && lido.cobre(contas);
}

std::unique_ptr<DiarioMemoria> LeituraMemoria::deriva(const QDate &limite)
{
    const DiarioMemoria &origem = *m_porMes;
    const TabelaMemoria &t = origem.tabela;
    // Month and combination numbers are the by-month read's last two columns; everything before
    // the month column is the journal's own columns, which the derived table copies.
    const size_t colunaMes = size_t(t.indiceColuna(QString::fromUtf16(DiarioMemoria::kColunaMes)));
    const size_t colunaCombinacao
        = size_t(t.indiceColuna(QString::fromUtf16(DiarioMemoria::kColunaCombinacao)));
    const size_t nChaves = size_t(colunasDoDiario().size());
    auto d = std::make_unique<DiarioMemoria>();
    d->limite = limite;
    d->prefixos = origem.prefixos;
    d->tabela.nome = t.nome;
    d->tabela.colunas.assign(t.colunas.begin(), t.colunas.begin() + qsizetype(colunaMes));
    // At the read's own limit every month is kept, even a partial last one; otherwise only months
    // up to the limit's.
    const qint64 ultimoMes = limite == origem.limite ? std::numeric_limits<qint64>::max() : mesDe(limite);
    // Each combination's rows of the months asked for, merged again: the sums stay exact, and a
    // sum of nulls only stays null.
    std::unordered_map<qint64, size_t> linhaDaCombinacao;
    auto &linhas = d->tabela.linhas;
    for (const auto &linha : t.linhas) {
        if (linha[colunaMes].numero > ultimoMes)
            continue;
        // Rows sharing a combination number hold the same kept columns in different months; the
        // first one found starts the merged row.
        const auto [it, nova] = linhaDaCombinacao.try_emplace(linha[colunaCombinacao].numero, linhas.size());
        if (nova) {
            linhas.emplace_back(linha.begin(), linha.begin() + qsizetype(colunaMes));
            continue;
        }
        std::vector<ValorSql> &soma = linhas[it->second];
        // Only amount columns, from nChaves up to the month column, are added. A null amount
        // leaves the sum alone, and the first non-null one replaces a null sum. Raw numbers can be
        // added because monta gave every value of a column that column's scale.
        for (size_t c = nChaves; c < colunaMes; ++c) {
            if (linha[c].nulo())
                continue;
            if (soma[c].nulo())
                soma[c] = linha[c];
            else
                soma[c].numero += linha[c].numero;
        }
    }
    // In the order a read of its own would give.
    ordenaPorValores(linhas, int(nChaves));
    // Indexed by its BALCO column, as leDiario does for its own reads.
    d->indexaContas(d->tabela.indiceColuna(u"BALCO"_s));
    // The rows without a date do not depend on the limit: the read's own.
    m_semDataDerivado[d.get()] = m_semData.at(&origem).get();
    ++m_derivados;
    return d;
}

// A direct read owns its apart table; a derived one borrows that of the read it came from; a read
// filed in neither, such as one past the limit, gives null.
const DiarioMemoria *LeituraMemoria::semData(const DiarioMemoria &lido)
{
    if (const auto it = m_semData.find(&lido); it != m_semData.end())
        return it->second.get();
    const auto derivado = m_semDataDerivado.find(&lido);
    return derivado == m_semDataDerivado.end() ? nullptr : derivado->second;
}

const DiarioMemoria *LeituraMemoria::depoisDoLimite(const DiarioMemoria &lido, const QStringList &contas)
{
    // Cached per limit and account list: the first request reads, later ones reuse.
    auto &depois = m_depois[{ lido.limite, contas }];
    if (!depois)
        depois = leDiario(lido.limite, contas, false, true);
    return depois.get();
}

std::unique_ptr<DiarioMemoria> LeituraMemoria::leDiario(
    const QDate &limite, const QStringList &prefixos, bool comLancamentos, bool depois, bool porMes)
{
    const QStringList &chaves = colunasDoDiario();
    auto d = std::make_unique<DiarioMemoria>();
    auto apartadas = std::make_unique<DiarioMemoria>();
    // Both tables get the same limit, prefixes and name, so either can stand as the journal.
    for (DiarioMemoria *x : { d.get(), apartadas.get() }) {
        x->limite = limite;
        x->prefixos = prefixos;
        x->tabela.nome = u"CONDIA_TCE"_s;
    }
    FbQuery q(m_transacao, consultaDoDiario(prefixos.size(), comLancamentos, depois));
    // Bound in the order of consultaDoDiario's placeholders: the limit, then each prefix.
    q.bind(0, limite);
    for (qsizetype i = 0; i < prefixos.size(); ++i)
        q.bind(int(i) + 1, prefixos[i]);
    ++m_comandos;
    q.execute();
    leLinhasAgrupando(q, *d, *apartadas, int(chaves.size()), comLancamentos, porMes);
    m_linhasLidas += d->linhasLidas + apartadas->linhasLidas;
    d->indexaContas(d->tabela.indiceColuna(u"BALCO"_s));
    apartadas->indexaContas(apartadas->tabela.indiceColuna(u"BALCO"_s));
    // Past the limit, every row lands apart: those are the answer.
    if (depois)
        return apartadas;
    // The apart rows are filed under the main table's address, which stays valid as the unique_ptr
    // moves to the caller.
    m_semData[d.get()] = std::move(apartadas);
    return d;
}

void LeituraMemoria::leLinhasAgrupando(
    FbQuery &q, DiarioMemoria &d, DiarioMemoria &sombra, int nChaves, bool comLancamentos, bool porMes)
{
    const int n = q.columnCount();
    const int colunaData = nChaves;
    const int colunaId = nChaves + 1; // with the rows' detail
    // Columns arrive as the kept columns, the date, the id when detail is kept, then the amounts:
    // with 13 kept columns and detail, the date is at 13, the id at 14 and the amounts from 15, so
    // 17 columns give nSomas 2.
    const int primeiraSoma = nChaves + (comLancamentos ? 2 : 1);
    const int nSomas = n - primeiraSoma;
    if (nChaves > int(kMaxChaves) || nSomas > 4)
        throw EnsinoError(u"Leitura em memória: colunas demais no diário."_s);
    for (int i = primeiraSoma; i < n; ++i) {
        if (!somavel(q.column(i).kind))
            throw EnsinoError(
                u"Leitura em memória: a coluna %1 não é um número exato."_s.arg(q.column(i).name));
    }
    std::vector<TabelaMemoria::Coluna> colunas = colunasDe(q);
    // The date and id are dropped, so the amounts follow the kept columns directly in the tables
    // built.
    colunas.erase(colunas.begin() + nChaves, colunas.begin() + primeiraSoma);
    for (size_t i = size_t(nChaves); i < colunas.size(); ++i)
        colunas[i].somada = true;
    d.tabela.colunas = colunas;
    sombra.tabela.colunas = colunas;

    // From here each field is read raw through bruto; q.value is used only to convert a value seen
    // the first time.
    q.setLeituraBruta(true);
    std::vector<Dicionario> dicionarios(size_t(nChaves), Dicionario {});
    // The merged rows of the period, and apart those of the same accounts past it.
    // A row's kept columns as sent, one string: most rows repeat a combination already seen, and
    // are filed by one lookup; only a new combination pays for the columns' dictionaries.
    struct Agrupamento {
        std::unordered_map<std::string, size_t> porBytes;
        std::vector<ChaveLinha> chaves;
        std::vector<Somas> somas;
        std::vector<std::pair<qint64, qint64>> mesECombinacao; // when the month is kept
    };
    // By month, a row's group is its combination of the kept columns and its month.
    std::unordered_map<std::string, qint64> combinacoes;
    qint64 diaAnterior = -1;
    qint64 mesAnterior = 0;
    Agrupamento periodo, depois;
    std::vector<GrupoDiario> &grupos = d.grupos;
    // A row's amount (debit less credit) in cents, as the period check lists it.
    std::array<qint64, 2> paraCentavos { 1, 1 };
    if (comLancamentos) {
        for (int j = 0; j < 2; ++j) {
            const int escala = q.column(primeiraSoma + j).scale;
            if (nSomas != 2 || escala > 2)
                throw EnsinoError(u"Leitura em memória: débito e crédito sem duas casas decimais."_s);
            // A scale-0 column gets factor 100, scale 1 gets 10, scale 2 gets 1; a scale over 2 is
            // refused above.
            for (int e = escala; e < 2; ++e)
                paraCentavos[size_t(j)] *= 10;
        }
    }
    // The server's day numbers count from 17 November 1858.
    constexpr qint64 kDiaZero = 2400001;
    const qint64 ultimoDia = d.limite.toJulianDay() - kDiaZero;
    std::string bytes, linhaBytes;
    while (q.next()) {
        const FbCampoBruto data = q.bruto(colunaData);
        const bool noPeriodo = !data.nulo && data.inteiro <= ultimoDia;
        ++(noPeriodo ? d : sombra).linhasLidas;
        linhaBytes.clear();
        // Each field is a null-or-present mark, then for texts its length and bytes, for the rest
        // its integer bytes, so distinct combinations give distinct strings.
        for (int i = 0; i < nChaves; ++i) {
            const FbCampoBruto campo = q.bruto(i);
            if (campo.nulo) {
                linhaBytes += '\0';
                continue;
            }
            linhaBytes += '\1';
            if (campo.bytes) {
                const qint32 tamanho = campo.tamanho;
                linhaBytes.append(reinterpret_cast<const char *>(&tamanho), sizeof tamanho);
                linhaBytes.append(campo.bytes, size_t(campo.tamanho));
            } else {
                linhaBytes.append(reinterpret_cast<const char *>(&campo.inteiro), sizeof campo.inteiro);
            }
        }
        Agrupamento &a = noPeriodo ? periodo : depois;
        qint64 combinacao = 0;
        // Only in-period rows of a by-month read are split by month; rows apart are merged over
        // all dates.
        const bool mensal = porMes && noPeriodo;
        if (mensal) {
            // Combinations are numbered by their kept-column string in the order first seen,
            // before the month is appended.
            combinacao = combinacoes.try_emplace(linhaBytes, qint64(combinacoes.size())).first->second;
            // The day-to-month conversion is skipped while consecutive rows share a day.
            if (data.inteiro != diaAnterior) {
                diaAnterior = data.inteiro;
                mesAnterior = mesDe(QDate::fromJulianDay(data.inteiro + kDiaZero));
            }
            linhaBytes.append(reinterpret_cast<const char *>(&mesAnterior), sizeof mesAnterior);
        }
        // A new group takes the next index; that index selects its Somas, its ChaveLinha and, with
        // detail, its GrupoDiario.
        auto [it, novo] = a.porBytes.try_emplace(linhaBytes, a.somas.size());
        if (novo) {
            ChaveLinha chave;
            chave.fill(-1);
            for (int i = 0; i < nChaves; ++i) {
                const FbCampoBruto campo = q.bruto(i);
                if (campo.nulo)
                    continue;
                if (campo.bytes)
                    bytes.assign(campo.bytes, size_t(campo.tamanho));
                else
                    bytes.assign(reinterpret_cast<const char *>(&campo.inteiro), sizeof campo.inteiro);
                Dicionario &dic = dicionarios[size_t(i)];
                // Here the dictionary is keyed by this one field's raw bytes, not by the row's
                // string.
                auto [id, primeiro] = dic.ids.try_emplace(bytes, int(dic.valores.size()));
                if (primeiro)
                    dic.valores.push_back(valorDe(q.value(i), q.column(i).kind));
                chave[size_t(i)] = id->second;
            }
            a.chaves.push_back(chave);
            a.somas.emplace_back();
            if (mensal)
                a.mesECombinacao.emplace_back(mesAnterior, combinacao);
            // grupos stays aligned with periodo's group indexes, since only in-period groups add
            // to it.
            if (comLancamentos && noPeriodo)
                grupos.emplace_back();
        }
        Somas &soma = a.somas[it->second];
        qint64 centavos = 0;
        for (int j = 0; j < nSomas; ++j) {
            const FbCampoBruto campo = q.bruto(primeiraSoma + j);
            if (campo.nulo)
                continue;
            soma.valor[size_t(j)] += campo.inteiro;
            soma.algum[size_t(j)] = true;
            if (comLancamentos)
                centavos += (j == 0 ? 1 : -1) * campo.inteiro * paraCentavos[size_t(j)];
        }
        if (comLancamentos && noPeriodo) {
            grupos[it->second].acrescenta(
                { q.bruto(colunaId).inteiro, QDate::fromJulianDay(data.inteiro + kDiaZero), centavos },
                m_primeirosPorGrupo);
        }
    }

    // Turns each group into a row: the kept values from the dictionaries, each amount at its
    // column's scale or null when all its values were null, then the group's number when numbered,
    // then month and combination when kept. The number is taken before sorting, so after the rows
    // move it still points at the group's entry in grupos.
    const auto monta = [&](const Agrupamento &a, DiarioMemoria &destino, bool numera) {
        destino.tabela.linhas.reserve(a.chaves.size());
        for (size_t g = 0; g < a.chaves.size(); ++g) {
            std::vector<ValorSql> linha;
            linha.reserve(colunas.size() + 1);
            for (int i = 0; i < nChaves; ++i) {
                const int id = a.chaves[g][size_t(i)];
                linha.push_back(id < 0 ? ValorSql {} : dicionarios[size_t(i)].valores[size_t(id)]);
            }
            for (int j = 0; j < nSomas; ++j) {
                const Somas &soma = a.somas[g];
                linha.push_back(soma.algum[size_t(j)]
                        ? ValorSql::numeroExato(soma.valor[size_t(j)], q.column(primeiraSoma + j).scale)
                        : ValorSql {});
            }
            if (numera)
                linha.push_back(ValorSql::numeroExato(qint64(g), 0));
            if (!a.mesECombinacao.empty()) {
                linha.push_back(ValorSql::numeroExato(a.mesECombinacao[g].first, 0));
                linha.push_back(ValorSql::numeroExato(a.mesECombinacao[g].second, 0));
            }
            destino.tabela.linhas.push_back(std::move(linha));
        }
        ordenaPorValores(destino.tabela.linhas, nChaves);
    };
    monta(periodo, d, comLancamentos);
    monta(depois, sombra, false);
    if (comLancamentos) {
        // The group-number column is named after the amounts, where monta appended its value.
        d.colunaGrupo = int(d.tabela.colunas.size());
        d.tabela.colunas.push_back({ QString::fromUtf16(DiarioMemoria::kColunaGrupo), {}, false });
    }
    if (porMes) {
        // Named last, in the order monta appended them, which is where deriva looks for them; only
        // the period table has them.
        for (const char16_t *nome : { DiarioMemoria::kColunaMes, DiarioMemoria::kColunaCombinacao })
            d.tabela.colunas.push_back({ QString::fromUtf16(nome), {}, false });
    }
}

const TabelaMemoria &LeituraMemoria::tabela(const QString &nome)
{
    // Lookup tables are read whole once and cached by name.
    if (const auto it = m_tabelas.constFind(nome); it != m_tabelas.constEnd())
        return **it;
    static const QRegularExpression identificador(u"^[A-Z][A-Z0-9_$]*$"_s);
    // The name goes into the query text, so only uppercase identifiers are accepted, and anything
    // else is refused before a query is made.
    if (!identificador.match(nome).hasMatch())
        throw EnsinoError(u"Nome de tabela inválido para a leitura em memória: %1"_s.arg(nome));
    auto t = std::make_shared<TabelaMemoria>();
    t->nome = nome;
    FbQuery q(m_transacao, QString::fromUtf16(kTabelaInteira).arg(nome));
    ++m_comandos;
    q.execute();
    t->colunas = colunasDe(q);
    std::vector<FbColumn::Kind> tipos;
    for (int i = 0; i < q.columnCount(); ++i)
        tipos.push_back(q.column(i).kind);
    while (q.next()) {
        ++m_linhasLidas;
        std::vector<ValorSql> linha;
        for (int i = 0; i < q.columnCount(); ++i)
            linha.push_back(valorDe(q.value(i), tipos[size_t(i)]));
        t->linhas.push_back(std::move(linha));
    }
    m_tabelas.insert(nome, t);
    return *t;
}

const IndiceJuncao &LeituraMemoria::indice(const TabelaMemoria &tabela, const std::vector<int> &colunas)
{
    // One index per table and column list, built on first request. Each row's key joins its
    // columns' key texts, each followed by the separator; a row with a null in any key column is
    // left out, so it is never found.
    auto &indice = m_indices[{ &tabela, colunas }];
    if (!indice) {
        indice = std::make_unique<IndiceJuncao>();
        for (size_t r = 0; r < tabela.linhas.size(); ++r) {
            QString chave;
            bool nula = false;
            for (int c : colunas) {
                const QString parte = chaveDeValor(tabela.linhas[r][size_t(c)]);
                nula = nula || parte.isEmpty();
                chave += parte + u'\x1f';
            }
            if (!nula)
                (*indice)[chave].push_back(int(r));
        }
    }
    return *indice;
}
