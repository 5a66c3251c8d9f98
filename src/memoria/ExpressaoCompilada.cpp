/*
 * Compiles a parsed expression into a tree that is evaluated on joined rows. The constructor
 * compiles the children first, resolves each column to a source and a column index, numbers every
 * SUM with a shared counter, and rejects operators and casts it does not handle. tipa then derives
 * the node's type and default column name from its children's types, and preparaConversoes marks
 * the nodes where a text meets a number or a date. For each row, acumula adds each SUM's argument
 * into its slot; valor, calcula and verdade then give values and three-valued truth.
 */
#include "ExpressaoCompilada.h"

#include "CasaLike.h"
#include "EnsinoError.h"

#include <QHash>

using namespace Qt::StringLiterals;
using No = ExpressaoSql::No;
using Classe = TipoSql::Classe;

namespace {

// Every rejection goes through here, so each such query fails with the same message prefix and the
// reason appended.
[[noreturn]] void foraDoSubconjunto(const QString &motivo)
{
    throw EnsinoError(u"Consulta fora do que o cálculo em memória sabe avaliar: %1."_s.arg(motivo));
}

Logico nao(Logico l)
{
    return l == Logico::Desconhecido ? l : (l == Logico::Verdadeiro ? Logico::Falso : Logico::Verdadeiro);
}

Logico deBool(bool b)
{
    return b ? Logico::Verdadeiro : Logico::Falso;
}

TipoSql tipoNumero(Classe c, int escala = 0)
{
    TipoSql t;
    t.classe = c;
    t.escala = escala;
    return t;
}

TipoSql tipoTexto(int tamanho, bool variavel = true)
{
    TipoSql t;
    t.classe = Classe::Texto;
    t.tamanho = tamanho;
    t.variavel = variavel;
    return t;
}

// Characters a number takes as text, for texts built from numbers.
int tamanhoComoTexto(const TipoSql &t)
{
    switch (t.classe) {
    case Classe::Texto:
        return t.tamanho;
    case Classe::Inteiro:
        // 11 is the length of -2147483648, the longest 32-bit integer as text; 20 is the length of
        // -9223372036854775808, the longest 64-bit one.
        return 11;
    case Classe::Grande:
    case Classe::Decimal:
        return 20;
    case Classe::Data:
        return 10;
    default:
        return 0;
    }
}

} // namespace

// fontesVisiveis bounds the sources a column may resolve to; contadorSomas is null wherever SUM is
// not allowed; argumentoDeSoma marks the direct argument of a SUM.
ExpressaoCompilada::ExpressaoCompilada(const ExpressaoSql &e, const std::vector<Fonte> &fontes,
    int fontesVisiveis, ProvedorTabelas *provedor, int *contadorSomas, bool argumentoDeSoma)
    : m_no(e.no)
    , m_negado(e.negado)
    , m_precisao(e.precisao)
    , m_escalaCast(e.escalaCast)
{
    // Each SUM takes the next number from the shared counter as its slot in the sums vector. Its
    // argument gets a null counter, so a SUM inside it throws, and that argument must be a column
    // the read marked as summed.
    if (e.no == No::Sum) {
        if (!contadorSomas)
            foraDoSubconjunto(u"SUM fora da lista de colunas, ou dentro de outro SUM"_s);
        m_soma = (*contadorSomas)++;
        m_filhos.emplace_back(*e.filhos[0], fontes, fontesVisiveis, provedor, nullptr, true);
        const ExpressaoCompilada &arg = m_filhos[0];
        if (!arg.ehColuna() || !fontes[size_t(arg.fonte())].tabela->colunas[size_t(arg.coluna())].somada)
            foraDoSubconjunto(u"SUM só de valores do diário (P.DEBIT, P.CREDI)"_s);
    } else {
        for (const auto &filho : e.filhos)
            m_filhos.emplace_back(*filho, fontes, fontesVisiveis, provedor, contadorSomas);
    }
    if (e.no == No::Existe)
        compilaSubconsulta(e, fontes, fontesVisiveis, provedor);
    // fonteMaxima is the highest source index read anywhere below this node; a column sets it to
    // its own source.
    for (const auto &filho : m_filhos)
        m_fonteMaxima = qMax(m_fonteMaxima, filho.fonteMaxima());

    switch (e.no) {
    case No::Compara: {
        static const QHash<QString, Operador> operadores { { u"="_s, Operador::Igual },
            { u"<>"_s, Operador::Diferente }, { u"<"_s, Operador::Menor },
            { u"<="_s, Operador::MenorOuIgual }, { u">"_s, Operador::Maior },
            { u">="_s, Operador::MaiorOuIgual } };
        const auto op = operadores.constFind(e.nome);
        if (op == operadores.constEnd())
            foraDoSubconjunto(u"operador %1"_s.arg(e.nome));
        m_operador = *op;
        break;
    }
    case No::Cast: {
        static const QHash<QString, Alvo> alvos { { u"SMALLINT"_s, Alvo::Smallint },
            { u"INTEGER"_s, Alvo::Inteiro }, { u"BIGINT"_s, Alvo::Bigint }, { u"NUMERIC"_s, Alvo::Numerico },
            { u"DECIMAL"_s, Alvo::Numerico }, { u"VARCHAR"_s, Alvo::Texto }, { u"CHAR"_s, Alvo::Texto },
            { u"DATE"_s, Alvo::Data } };
        // SMALLINT stays distinct from INTEGER for the range check in calcula; only VARCHAR gives
        // variable text, while CHAR gives fixed text.
        m_alvo = alvos.value(e.tipoCast, Alvo::Nenhum);
        if (m_alvo == Alvo::Nenhum)
            foraDoSubconjunto(u"CAST para %1"_s.arg(e.tipoCast));
        m_variavel = e.tipoCast == u"VARCHAR"_s;
        break;
    }
    case No::Coluna: {
        // Only the first fontesVisiveis sources are searched, and a qualifier keeps only the
        // source with that alias. A second match throws as ambiguous, as with an unqualified name
        // present both in P and in a joined table; no match throws too.
        for (int i = 0; i < fontesVisiveis; ++i) {
            const Fonte &f = fontes[size_t(i)];
            if (!e.qualificador.isEmpty() && f.apelido != e.qualificador)
                continue;
            const int c = f.tabela->indiceColuna(e.nome);
            if (c < 0)
                continue;
            if (m_fonte >= 0)
                foraDoSubconjunto(u"coluna %1 ambígua"_s.arg(e.nome));
            m_fonte = i;
            m_coluna = c;
        }
        if (m_fonte < 0)
            foraDoSubconjunto(u"coluna %1 não disponível na leitura em memória"_s.arg(e.canonica()));
        m_fonteMaxima = m_fonte;
        m_nomePadrao = e.nome;
        break;
    }
    case No::Texto:
        m_constante = ValorSql::deTexto(e.nome);
        break;
    case No::Numero:
        m_constante = ValorSql::numeroExato(e.numero, e.escala);
        break;
    default:
        break;
    }
    // tipa and preparaConversoes read the children's types, so they run after every child is
    // built; a column takes its type from the read's column definition below.
    tipa();
    preparaConversoes();
    if (m_no == No::Coluna) {
        const auto &col = fontes[size_t(m_fonte)].tabela->colunas[size_t(m_coluna)];
        m_tipo = col.tipo;
        if (m_tipo.classe == Classe::Outro)
            foraDoSubconjunto(u"coluna %1 de tipo não suportado"_s.arg(e.nome));
        // The read merged rows that differ only in their amounts: an amount means something only summed.
        if (col.somada && !argumentoDeSoma)
            foraDoSubconjunto(u"%1 fora de SUM"_s.arg(e.canonica()));
    }
}

void ExpressaoCompilada::tipa()
{
    auto tipoFilho = [this](int i) -> const TipoSql & { return m_filhos[size_t(i)].tipo(); };
    switch (m_no) {
    case No::Coluna:
        break;
    case No::Texto:
        // A text literal is fixed-size text exactly as long as the literal.
        m_tipo = tipoTexto(int(m_constante.texto.size()), false);
        m_nomePadrao = u"CONSTANT"_s;
        break;
    case No::Numero:
        // Example: a literal of scale 2 types Decimal scale 2; 3000000000, above 2147483647, types
        // Grande; 42 types Inteiro.
        m_tipo = m_constante.escala > 0
            ? tipoNumero(Classe::Decimal, m_constante.escala)
            : (m_constante.numero > 2147483647 ? tipoNumero(Classe::Grande) : tipoNumero(Classe::Inteiro));
        m_nomePadrao = u"CONSTANT"_s;
        break;
    case No::Nulo:
        m_tipo.classe = Classe::Nulo;
        m_nomePadrao = u"CONSTANT"_s;
        break;
    case No::Coalesce: {
        // Null arguments count as no kind. Texts take the longest size and are variable if any is;
        // numbers are Decimal at the largest scale if any is Decimal, else Grande if any is, else
        // Inteiro. If every argument is null, the type stays as it was.
        bool texto = false, numero = false, data = false, variavel = false;
        int tamanho = 0, escala = 0;
        bool grande = false, decimal = false;
        for (const auto &f : m_filhos) {
            const TipoSql &t = f.tipo();
            if (t.classe == Classe::Texto) {
                texto = true;
                tamanho = qMax(tamanho, t.tamanho);
                variavel = variavel || t.variavel;
            } else if (t.numerico()) {
                numero = true;
                escala = qMax(escala, t.escala);
                grande = grande || t.classe == Classe::Grande;
                decimal = decimal || t.classe == Classe::Decimal;
            } else if (t.classe == Classe::Data) {
                data = true;
            }
        }
        if (int(texto) + int(numero) + int(data) > 1)
            foraDoSubconjunto(u"COALESCE que mistura textos, números ou datas"_s);
        if (texto)
            m_tipo = tipoTexto(tamanho, variavel);
        else if (numero)
            m_tipo = decimal ? tipoNumero(Classe::Decimal, escala)
                             : tipoNumero(grande ? Classe::Grande : Classe::Inteiro);
        else if (data)
            m_tipo.classe = Classe::Data;
        m_nomePadrao = u"COALESCE"_s;
        break;
    }
    case No::Substring: {
        // A constant length bounds the result's declared size, as the server describes it.
        int tamanho = tamanhoComoTexto(tipoFilho(0));
        // Example: SUBSTRING of a 10-character column FOR 3 declares size 3, and FOR -2 declares
        // size 0; a computed or fractional length keeps 10. An integer column counts as 11
        // characters.
        if (m_filhos.size() > 2 && m_filhos[2].m_no == No::Numero && m_filhos[2].m_constante.escala == 0)
            tamanho = int(qMin<qint64>(tamanho, qMax<qint64>(0, m_filhos[2].m_constante.numero)));
        m_tipo = tipoTexto(tamanho);
        m_nomePadrao = u"SUBSTRING"_s;
        break;
    }
    case No::Concatena:
        // Sizes add: a 10-character text joined with an Inteiro declares 10 + 11 = 21, variable.
        m_tipo = tipoTexto(tamanhoComoTexto(tipoFilho(0)) + tamanhoComoTexto(tipoFilho(1)));
        m_nomePadrao = u"CONCATENATION"_s;
        break;
    case No::Cast:
        m_nomePadrao = u"CAST"_s;
        // NUMERIC(15,2) types Decimal scale 2 and converts in 64 bits; NUMERIC(5) types Inteiro
        // and converts in 32. INTEGER and SMALLINT convert in 32; text casts take their declared
        // length from m_precisao.
        switch (m_alvo) {
        case Alvo::Numerico:
            m_tipo = m_escalaCast > 0 ? tipoNumero(Classe::Decimal, m_escalaCast)
                                      : tipoNumero(m_precisao > 9 ? Classe::Grande : Classe::Inteiro);
            m_largura = m_precisao > 9 ? OperacoesSql::Largura::Bits64 : OperacoesSql::Largura::Bits32;
            break;
        case Alvo::Inteiro:
        case Alvo::Smallint:
            m_tipo = tipoNumero(Classe::Inteiro);
            m_largura = OperacoesSql::Largura::Bits32;
            break;
        case Alvo::Bigint:
            m_tipo = tipoNumero(Classe::Grande);
            break;
        case Alvo::Data:
            m_tipo.classe = Classe::Data;
            break;
        default:
            m_tipo = tipoTexto(m_precisao, m_variavel);
            break;
        }
        break;
    case No::Soma:
    case No::Subtrai:
    case No::Multiplica: {
        const TipoSql &a = tipoFilho(0), &b = tipoFilho(1);
        // Null-typed operands pass. Multiplication adds the scales, so 1.5 * 2.25 has scale 3,
        // while addition and subtraction take the larger scale; integer results are typed Grande
        // whatever the operands' widths.
        if (!(a.numerico() || a.classe == Classe::Nulo) || !(b.numerico() || b.classe == Classe::Nulo))
            foraDoSubconjunto(u"aritmética com textos ou datas"_s);
        const int escala = m_no == No::Multiplica ? a.escala + b.escala : qMax(a.escala, b.escala);
        m_tipo = escala > 0 ? tipoNumero(Classe::Decimal, escala) : tipoNumero(Classe::Grande);
        m_nomePadrao = m_no == No::Soma ? u"ADD"_s : (m_no == No::Subtrai ? u"SUBTRACT"_s : u"MULTIPLY"_s);
        break;
    }
    case No::Negativo:
        m_tipo = tipoFilho(0);
        if (!m_tipo.numerico())
            foraDoSubconjunto(u"sinal negativo de um valor que não é número"_s);
        m_nomePadrao = u"NEGATE"_s;
        break;
    case No::Tamanho:
        m_tipo = tipoNumero(Classe::Inteiro);
        m_nomePadrao = u"CHAR_LENGTH"_s;
        break;
    case No::Sum: {
        const TipoSql &a = tipoFilho(0);
        // SUM keeps a Decimal argument's scale and types every other total as Grande.
        m_tipo = a.classe == Classe::Decimal ? tipoNumero(Classe::Decimal, a.escala)
                                             : tipoNumero(Classe::Grande);
        m_nomePadrao = u"SUM"_s;
        break;
    }
    default: // conditions: no value type
        m_tipo.classe = Classe::Outro;
        break;
    }
}

// For one row, walks down to each SUM and adds its argument's value into that SUM's slot. A null
// is skipped, so a slot stays null until the first non-null value, and a SUM over nulls only stays
// null.
void ExpressaoCompilada::acumula(const LinhaAvaliada &linha, std::vector<ValorSql> &somas) const
{
    if (m_no == No::Sum) {
        const ValorSql v = m_filhos[0].valor(linha);
        if (v.nulo())
            return;
        ValorSql &total = somas[size_t(m_soma)];
        total = total.nulo() ? v : OperacoesSql::soma(total, v);
        return;
    }
    for (const auto &f : m_filhos)
        f.acumula(linha, somas);
}

ValorSql ExpressaoCompilada::valor(const LinhaAvaliada &linha) const
{
    switch (m_no) {
    case No::Coluna: {
        // A source absent from the row, a null pointer, reads as null in every column.
        const std::vector<ValorSql> *fonte = linha.fontes[size_t(m_fonte)];
        return fonte ? (*fonte)[size_t(m_coluna)] : ValorSql();
    }
    case No::Texto:
    case No::Numero:
    case No::Nulo:
        return m_constante;
    case No::Sum:
        // A SUM reads its total from the row's sums; a row without sums gives null.
        return linha.somas ? (*linha.somas)[size_t(m_soma)] : ValorSql();
    case No::E:
    case No::Ou:
    case No::Nao:
    case No::Compara:
    case No::Like:
    case No::Comeca:
    case No::Em:
    case No::EhNulo:
    case No::Existe:
        foraDoSubconjunto(u"condição usada como valor"_s);
    default:
        return calcula(linha);
    }
}

ValorSql ExpressaoCompilada::calcula(const LinhaAvaliada &linha) const
{
    switch (m_no) {
    case No::Coalesce:
        // The first non-null argument wins; a Decimal result is rescaled to the common scale, so a
        // scale-1 value under a scale-2 COALESCE comes back at scale 2.
        for (const auto &f : m_filhos) {
            ValorSql v = f.valor(linha);
            if (!v.nulo()) {
                if (m_tipo.classe == Classe::Decimal)
                    return OperacoesSql::reescala(v, m_tipo.escala);
                return v;
            }
        }
        return {};
    case No::Substring: {
        const ValorSql s = m_filhos[0].valor(linha);
        const ValorSql de = m_filhos[1].valor(linha);
        const ValorSql quantos = m_filhos.size() > 2 ? m_filhos[2].valor(linha) : ValorSql();
        if (s.nulo() || de.nulo() || (m_filhos.size() > 2 && quantos.nulo()))
            return {};
        const QString texto = OperacoesSql::comoTexto(s);
        // Example: FROM -1 FOR 4 shrinks the length by the positions before 1, 4 + (-1 - 1) = 2,
        // and returns the first 2 characters. A start past the end or a length of zero gives an
        // empty text, not null; without FOR, the whole text's size is asked and mid clips it.
        qint64 inicio = OperacoesSql::reescala(de, 0).numero;
        qint64 tamanho = m_filhos.size() > 2 ? OperacoesSql::reescala(quantos, 0).numero : texto.size();
        if (tamanho < 0)
            throw EnsinoError(u"SUBSTRING com tamanho negativo."_s);
        if (inicio < 1) {
            tamanho += inicio - 1;
            inicio = 1;
        }
        if (tamanho <= 0 || inicio > texto.size())
            return ValorSql::deTexto(QString());
        return ValorSql::deTexto(texto.mid(inicio - 1, tamanho));
    }
    case No::Concatena: {
        const ValorSql a = m_filhos[0].valor(linha);
        const ValorSql b = m_filhos[1].valor(linha);
        if (a.nulo() || b.nulo())
            return {};
        return ValorSql::deTexto(OperacoesSql::comoTexto(a) + OperacoesSql::comoTexto(b));
    }
    case No::Cast: {
        const ValorSql v = m_filhos[0].valor(linha);
        if (v.nulo())
            return {};
        switch (m_alvo) {
        case Alvo::Smallint:
        case Alvo::Inteiro:
        case Alvo::Bigint:
        case Alvo::Numerico: {
            // SMALLINT converts with INTEGER's 32-bit width, so its narrower range is checked
            // afterwards: 40000 passes the conversion but throws here.
            const ValorSql r = OperacoesSql::comoNumero(v, m_tipo.escala, m_largura);
            if (m_alvo == Alvo::Smallint && (r.numero > 32767 || r.numero < -32768))
                throw EnsinoError(u"Valor numérico fora do intervalo em CAST."_s);
            return r;
        }
        case Alvo::Data:
            // Dates pass unchanged; any other value is read as text and parsed as a date.
            return v.tipo == ValorSql::Tipo::Data
                ? v
                : ValorSql::deData(OperacoesSql::textoComoData(OperacoesSql::comoTexto(v)));
        default: {
            QString t = OperacoesSql::comoTexto(v);
            // A text longer than the declared size throws instead of being cut; a shorter one is
            // returned as it is, without padding.
            if (t.size() > m_tipo.tamanho)
                throw EnsinoError(
                    u"Texto \"%1\" maior que o tamanho do CAST (%2)."_s.arg(t).arg(m_tipo.tamanho));
            return ValorSql::deTexto(t);
        }
        }
    }
    case No::Tamanho: {
        const ValorSql v = m_filhos[0].valor(linha);
        if (v.nulo())
            return {};
        // The length of the value's text form; null gives null.
        return ValorSql::numeroExato(OperacoesSql::comoTexto(v).size(), 0);
    }
    case No::Soma:
        return OperacoesSql::soma(m_filhos[0].valor(linha), m_filhos[1].valor(linha));
    case No::Subtrai:
        return OperacoesSql::subtrai(m_filhos[0].valor(linha), m_filhos[1].valor(linha));
    case No::Multiplica:
        return OperacoesSql::multiplica(m_filhos[0].valor(linha), m_filhos[1].valor(linha));
    case No::Negativo:
        return OperacoesSql::negativo(m_filhos[0].valor(linha));
    default:
        foraDoSubconjunto(u"expressão sem valor"_s);
    }
}

// AND passes FALSE and OR passes TRUE as decide, the value that settles the result. When the left
// side settles it, the right side's truth is not needed, but its conversions are still run.
// Otherwise the right side may settle it; both sides equal to the other value give that value, and
// an UNKNOWN that is left gives UNKNOWN, so TRUE AND UNKNOWN is UNKNOWN.
Logico ExpressaoCompilada::juncao(const LinhaAvaliada &linha, Logico decide) const
{
    const Logico a = m_filhos[0].verdade(linha);
    if (a == decide) {
        m_filhos[1].confereConversoes(linha);
        return a;
    }
    const Logico b = m_filhos[1].verdade(linha);
    if (b == decide)
        return b;
    const Logico outro = nao(decide);
    return a == outro && b == outro ? outro : Logico::Desconhecido;
}

Logico ExpressaoCompilada::verdade(const LinhaAvaliada &linha) const
{
    switch (m_no) {
    case No::E:
        return juncao(linha, Logico::Falso);
    case No::Ou:
        return juncao(linha, Logico::Verdadeiro);
    case No::Nao:
        return nao(m_filhos[0].verdade(linha));
    case No::Compara: {
        // An empty comparison result gives UNKNOWN; m_largura is the width a text is converted to
        // when it meets a number.
        const std::optional<int> c
            = OperacoesSql::compara(m_filhos[0].valor(linha), m_filhos[1].valor(linha), m_largura);
        if (!c)
            return Logico::Desconhecido;
        switch (m_operador) {
        case Operador::Igual:
            return deBool(*c == 0);
        case Operador::Diferente:
            return deBool(*c != 0);
        case Operador::Menor:
            return deBool(*c < 0);
        case Operador::MenorOuIgual:
            return deBool(*c <= 0);
        case Operador::Maior:
            return deBool(*c > 0);
        case Operador::MaiorOuIgual:
            return deBool(*c >= 0);
        }
        return Logico::Desconhecido;
    }
    case No::Like:
    case No::Comeca: {
        const ValorSql v = m_filhos[0].valor(linha);
        const ValorSql p = m_filhos[1].valor(linha);
        if (v.nulo() || p.nulo())
            return Logico::Desconhecido;
        const QString texto = OperacoesSql::comoTexto(v);
        const QString padrao = OperacoesSql::comoTexto(p);
        // LIKE matches the pattern and STARTING WITH matches a prefix; m_negado flips the match,
        // but only after a null operand has already given UNKNOWN.
        const bool casa = m_no == No::Like ? casaLike(texto, padrao) : texto.startsWith(padrao);
        return deBool(casa != m_negado);
    }
    case No::Em: {
        const ValorSql v = m_filhos[0].valor(linha);
        Logico r = Logico::Falso;
        if (v.nulo()) {
            r = Logico::Desconhecido;
        } else {
            // Every item is compared, as "v = a OR v = b ..." when a text meets numbers: one
            // the text cannot be read against fails whichever comes first.
            for (size_t i = 1; i < m_filhos.size(); ++i) {
                // After a match, later items are still compared only when conversions are
                // involved, and their results are ignored; otherwise the loop stops at the first
                // match. A later match overrides UNKNOWN: x IN (NULL, x) is TRUE, and x IN (NULL,
                // y) with y different is UNKNOWN.
                if (r == Logico::Verdadeiro && !m_converte)
                    break;
                const std::optional<int> c = OperacoesSql::compara(v, m_filhos[i].valor(linha), m_largura);
                if (r == Logico::Verdadeiro)
                    continue;
                if (!c)
                    r = Logico::Desconhecido;
                else if (*c == 0)
                    r = Logico::Verdadeiro;
            }
        }
        // NOT IN negates the three-valued result, so a null item with no match stays UNKNOWN.
        return m_negado ? nao(r) : r;
    }
    case No::EhNulo:
        // IS NULL is never UNKNOWN; m_negado turns it into IS NOT NULL.
        return deBool(m_filhos[0].valor(linha).nulo() != m_negado);
    case No::Existe:
        return deBool(existe(linha));
    default:
        foraDoSubconjunto(u"valor usado como condição"_s);
    }
}

// Evaluates a skipped branch only when a conversion lies within it and discards the truth, so that
// its conversions still take place.
void ExpressaoCompilada::confereConversoes(const LinhaAvaliada &linha) const
{
    if (m_converte)
        verdade(linha);
}

void ExpressaoCompilada::preparaConversoes()
{
    // m_converte rises from any child, so an AND or OR above knows whether a skipped side holds
    // conversions.
    for (const auto &f : m_filhos)
        m_converte = m_converte || f.converte();
    const auto texto = [](const TipoSql &t) { return t.classe == Classe::Texto; };
    // A text met by a number is read as one; met by a column that may be a SMALLINT, into 32
    // bits as the server does, where a literal or a wider column takes 64.
    const auto largura = [](const ExpressaoCompilada &numero) {
        return numero.ehColuna() && numero.tipo().classe == Classe::Inteiro ? OperacoesSql::Largura::Bits32
                                                                            : OperacoesSql::Largura::Bits64;
    };
    // Example: a text column compared with 123 marks a conversion; compared with an Inteiro
    // column, it also sets the 32-bit width. A text meeting a date marks a conversion too, with no
    // width change.
    if (m_no == No::Compara || m_no == No::Em) {
        const ExpressaoCompilada &a = m_filhos[0];
        for (size_t i = 1; i < m_filhos.size(); ++i) {
            const ExpressaoCompilada &b = m_filhos[i];
            if (texto(a.tipo()) && b.tipo().numerico()) {
                m_converte = true;
                if (largura(b) == OperacoesSql::Largura::Bits32)
                    m_largura = OperacoesSql::Largura::Bits32;
            } else if (a.tipo().numerico() && texto(b.tipo())) {
                m_converte = true;
                if (largura(a) == OperacoesSql::Largura::Bits32)
                    m_largura = OperacoesSql::Largura::Bits32;
            } else if ((texto(a.tipo()) && b.tipo().classe == Classe::Data)
                || (a.tipo().classe == Classe::Data && texto(b.tipo()))) {
                m_converte = true;
            }
        }
    } else if (m_no == No::Cast && !m_filhos[0].tipo().numerico()
        && (m_tipo.numerico() || m_tipo.classe == Classe::Data)) {
        m_converte = true;
    }
}
