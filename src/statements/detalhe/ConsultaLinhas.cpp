/*
 * Turns one cell of a recorded answer back into the journal lines that add up to it, provided the
 * cell is a grouped sum over CONDIA_TCE. The SQL is read twice. analisaConsulta gives the
 * structure (items, grouping, WHERE tree), and a quote- and parenthesis-aware scan locates the
 * outermost clauses so the original text of each item, of FROM and of WHERE can be reused
 * verbatim. The value's SUM terms become a per-row amount, and the row's group becomes conditions
 * with bound parameters. A new SELECT then lists each entry's fixed columns. condicaoEmPalavras
 * describes the same filter in Portuguese, and any shape that cannot be undone yields a refusal
 * text instead.
 */
#include "ConsultaLinhas.h"

#include "AnalisadorSql.h"
#include "EnsinoError.h"

#include <QRegularExpression>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// '.' and '$' count as name characters, so "D.FROM" or "XFROM" never matches a keyword.
bool letraDeNome(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$' || c == u'.';
}

// Walks the text outside its quotes, telling each character the parenthesis depth after it.
template <class F> void percorre(const QString &texto, F &&visita)
{
    // Depth is not clamped: an unmatched ')' makes it negative, and nothing after it reports level
    // 0.
    int nivel = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        // A quoted run is skipped whole without calling the visitor; a doubled quote such as
        // 'it''s' is skipped as two runs, and an unclosed quote skips to the end.
        if (c == u'\'' || c == u'"') {
            const qsizetype fim = texto.indexOf(c, i + 1);
            i = fim < 0 ? texto.size() : fim;
            continue;
        }
        if (c == u'(')
            ++nivel;
        else if (c == u')')
            --nivel;
        // Called after the depth changes, so '(' reports the inner level and ')' the outer one.
        visita(i, c, nivel);
    }
}

// The positions of the query's clauses at the outermost level (not inside parentheses, where
// SUBSTRING's FROM and the EXISTS subqueries sit, nor inside quotes).
struct Trechos {
    // -1 means the clause was not found.
    qsizetype select = -1, from = -1, where = -1, groupBy = -1, having = -1, orderBy = -1, uniao = -1;
};

Trechos trechos(const QString &sql)
{
    Trechos t;
    // Case-insensitive whole-word match at position i: the characters on both sides must not be
    // name characters.
    auto palavra = [&sql](qsizetype i, QStringView p) {
        if (sql.size() < i + p.size()
            || QStringView(sql).mid(i, p.size()).compare(p, Qt::CaseInsensitive) != 0)
            return false;
        if (i > 0 && letraDeNome(sql[i - 1]))
            return false;
        return i + p.size() >= sql.size() || !letraDeNome(sql[i + p.size()]);
    };
    // GROUP and ORDER count only when BY follows after any whitespace.
    auto grupo = [&sql, &palavra](qsizetype i, QStringView primeira) {
        if (!palavra(i, primeira))
            return false;
        qsizetype j = i + primeira.size();
        while (j < sql.size() && sql[j].isSpace())
            ++j;
        return palavra(j, u"BY");
    };
    // Every position is tried. Each clause keeps its first outermost occurrence, except UNION,
    // which keeps its last. WHERE counts only after FROM, so a WHERE before FROM is ignored.
    percorre(sql, [&](qsizetype i, QChar, int nivel) {
        if (nivel != 0)
            return;
        if (t.select < 0 && palavra(i, u"SELECT"))
            t.select = i;
        else if (t.from < 0 && palavra(i, u"FROM"))
            t.from = i;
        else if (t.from >= 0 && t.where < 0 && palavra(i, u"WHERE"))
            t.where = i;
        else if (t.groupBy < 0 && grupo(i, u"GROUP"))
            t.groupBy = i;
        else if (t.having < 0 && palavra(i, u"HAVING"))
            t.having = i;
        else if (t.orderBy < 0 && grupo(i, u"ORDER"))
            t.orderBy = i;
        else if (palavra(i, u"UNION"))
            t.uniao = i;
    });
    return t;
}

// The select list cut at its outermost commas.
QStringList itensDaLista(const QString &lista)
{
    QStringList itens;
    qsizetype inicio = 0;
    percorre(lista, [&](qsizetype i, QChar c, int nivel) {
        if (c == u',' && nivel == 0) {
            itens << lista.mid(inicio, i - inicio).trimmed();
            inicio = i + 1;
        }
    });
    // The part after the last comma; an empty list yields one empty item.
    itens << lista.mid(inicio).trimmed();
    return itens;
}

// The item's expression without its alias.
QString semApelido(const QString &item, const QString &apelido)
{
    // Captures the expression up to its last non-space and a final name, optionally after AS and
    // possibly double-quoted. Example: "SUM(D.DEBIT) AS TOTAL" gives "SUM(D.DEBIT)" and "TOTAL".
    static const QRegularExpression final(uR"(^(.*?\S)\s+(?:AS\s+)?("[^"]*"|[A-Za-z_][A-Za-z0-9_$]*)\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = final.match(item);
    if (!m.hasMatch())
        return item;
    QString nome = m.captured(2);
    if (nome.startsWith(u'"'))
        nome = nome.mid(1, nome.size() - 2);
    // The name is stripped only when it is the alias the parser found; "COUNT(*) X" without a
    // parsed alias stays whole.
    return nome.compare(apelido, Qt::CaseInsensitive) == 0 ? m.captured(1) : item;
}

// SUM(x) -> COALESCE(x,0): the amount one row adds to the sum.
std::optional<QString> somaPorLinha(QString expressao)
{
    static const QRegularExpression soma(uR"(\bSUM\s*\()"_s, QRegularExpression::CaseInsensitiveOption);
    qsizetype de = 0;
    for (auto m = soma.match(expressao, de); m.hasMatch(); m = soma.match(expressao, de)) {
        // capturedEnd is just past the '(' matched by the pattern, so abre is that parenthesis.
        const qsizetype abre = m.capturedEnd() - 1;
        int nivel = 0;
        qsizetype fecha = -1;
        // Unlike percorre, this matching does not skip quoted text.
        for (qsizetype i = abre; i < expressao.size(); ++i) {
            if (expressao[i] == u'(')
                ++nivel;
            else if (expressao[i] == u')' && --nivel == 0) {
                fecha = i;
                break;
            }
        }
        if (fecha < 0)
            return std::nullopt;
        const QString dentro = expressao.mid(abre + 1, fecha - abre - 1);
        // SUM(DISTINCT x) has no per-row share, so the whole rewrite is refused.
        if (dentro.trimmed().startsWith(u"DISTINCT"_s, Qt::CaseInsensitive))
            return std::nullopt;
        // Example: "SUM(D.DEBIT) - SUM(D.CREDI)" becomes "COALESCE(D.DEBIT,0) -
        // COALESCE(D.CREDI,0)", so a null amount counts as zero, as SUM would skip it.
        const QString troca = u"COALESCE("_s + dentro + u",0)"_s;
        expressao.replace(m.capturedStart(), fecha + 1 - m.capturedStart(), troca);
        // The search resumes after the inserted text, so a SUM inside the argument is not
        // rewritten.
        de = m.capturedStart() + troca.size();
    }
    return expressao;
}

// A sum of the journal's own amounts, added or subtracted, nothing multiplied or divided.
bool somaDeLancamentos(const ExpressaoSql &e, const QString &apelido)
{
    using No = ExpressaoSql::No;
    // Every leaf must be SUM of a single column, either unqualified or qualified by the journal's
    // alias, or the literal 0. Leaves may only be joined by cast, coalesce, +, − or unary minus.
    // SUM(D.DEBIT)-SUM(D.CREDI) passes; SUM(D.DEBIT)*2 and SUM(R.VALOR) over another alias fail.
    switch (e.no) {
    case No::Sum:
        return e.filhos.size() == 1 && e.filhos[0]->no == No::Coluna
            && (e.filhos[0]->qualificador.isEmpty()
                || e.filhos[0]->qualificador.compare(apelido, Qt::CaseInsensitive) == 0);
    case No::Numero:
        return e.numero == 0;
    case No::Cast:
    case No::Coalesce:
    case No::Soma:
    case No::Subtrai:
    case No::Negativo:
        for (const auto &filho : e.filhos) {
            if (!somaDeLancamentos(*filho, apelido))
                return false;
        }
        return true;
    default:
        return false;
    }
}

// Declared ahead because valorDe and nomeDe call each other.
QString nomeDe(const ExpressaoSql &e);

// The name the answer gives an item: its alias, or a plain column's own name.
QString nomeNaResposta(const ConsultaSql::Item &item)
{
    if (!item.apelido.isEmpty())
        return item.apelido;
    // An unaliased item that is not a plain column gets an empty name, so itemDe never finds it.
    return item.expressao->no == ExpressaoSql::No::Coluna ? item.expressao->nome : QString();
}

QString textoData(const QString &texto)
{
    // "d.m.yyyy" and "yyyy-m-d" literals both come out as "d/m/yyyy"; any other text is returned
    // unchanged.
    static const QRegularExpression pontos(uR"(^(\d{1,2})\.(\d{1,2})\.(\d{4})$)"_s);
    static const QRegularExpression iso(uR"(^(\d{4})-(\d{1,2})-(\d{1,2})$)"_s);
    if (auto m = pontos.match(texto); m.hasMatch())
        return u"%1/%2/%3"_s.arg(m.captured(1), m.captured(2), m.captured(3));
    if (auto m = iso.match(texto); m.hasMatch())
        return u"%1/%2/%3"_s.arg(m.captured(3), m.captured(2), m.captured(1));
    return texto;
}

QString valorDe(const ExpressaoSql &e)
{
    using No = ExpressaoSql::No;
    if (e.no == No::Texto)
        return textoData(e.nome);
    if (e.no == No::Numero)
        return e.nome;
    if (e.no == No::Nulo)
        return u"nulo"_s;
    return nomeDe(e);
}

QString nomeDe(const ExpressaoSql &e)
{
    using No = ExpressaoSql::No;
    static const QHash<QString, QString> nomes {
        { u"BALCO"_s, u"conta"_s },
        { u"DATAE"_s, u"data"_s },
        { u"CDFUNCAO"_s, u"função"_s },
        { u"FUNCAO"_s, u"função"_s },
        { u"CDSUBFUNCAO"_s, u"subfunção"_s },
        { u"SUBFUNCAO"_s, u"subfunção"_s },
        { u"CDCATEC"_s, u"categoria econômica"_s },
        { u"CATEC"_s, u"categoria econômica"_s },
        { u"CATEC_ANT"_s, u"categoria econômica"_s },
        { u"VINGRUPO"_s, u"grupo do vínculo"_s },
        { u"VINCODIGO"_s, u"código do vínculo"_s },
        { u"FONGRUPO"_s, u"grupo da fonte"_s },
        { u"IE"_s, u"tipo de lançamento"_s },
        { u"CODRE"_s, u"receita"_s },
        { u"CODRENUMERO"_s, u"receita"_s },
        { u"MODALIDADE"_s, u"modalidade"_s },
        { u"UG"_s, u"unidade gestora"_s },
        { u"DEBIT"_s, u"débito"_s },
        { u"CREDI"_s, u"crédito"_s },
        { u"NOMRE"_s, u"nome da receita"_s },
    };
    switch (e.no) {
    case No::Coluna:
        // Looked up by the upper-cased name, so the label does not depend on case; unlisted
        // columns appear in lower case.
        return nomes.value(e.nome.toUpper(), e.nome.toLower());
    case No::Coalesce:
    case No::Cast:
    case No::Tamanho:
        return e.filhos.empty() ? QString() : nomeDe(*e.filhos[0]);
    case No::Substring:
        // For SUBSTRING of CFPRO_ANT with a numeric start, start 1 is labelled "função" and any
        // other start "subfunção".
        if (!e.filhos.empty() && e.filhos[0]->no == No::Coluna
            && e.filhos[0]->nome.toUpper() == u"CFPRO_ANT"_s && e.filhos.size() > 1
            && e.filhos[1]->no == No::Numero)
            return e.filhos[1]->numero == 1 ? u"função"_s : u"subfunção"_s;
        return e.filhos.empty() ? QString() : u"parte de "_s + nomeDe(*e.filhos[0]);
    case No::Sum:
        // Reads the first child without a check, so a SUM node is expected to have one.
        return u"soma de "_s + nomeDe(*e.filhos[0]);
    default:
        return valorDe(e);
    }
}

// The operands of a chain of one connective (a AND b AND c), however the parser nested it.
void junta(const ExpressaoSql &e, ExpressaoSql::No conectivo, std::vector<const ExpressaoSql *> &partes)
{
    // Flattens nesting of the same connective: (a AND b) AND c gives [a, b, c]. An OR inside an
    // AND stays one operand.
    if (e.no == conectivo) {
        for (const auto &filho : e.filhos)
            junta(*filho, conectivo, partes);
    } else {
        partes.push_back(&e);
    }
}

bool compara(const ExpressaoSql *e, const QString &operador)
{
    return e->no == ExpressaoSql::No::Compara && e->nome == operador && e->filhos.size() == 2;
}

QString padrao(const QString &nome, const QString &p, bool negado)
{
    const qsizetype curinga = p.indexOf(u'%');
    const bool temSublinhado = p.contains(u'_');
    if (curinga < 0 && !temSublinhado)
        return negado ? u"%1 diferente de %2"_s.arg(nome, p) : u"%1 %2"_s.arg(nome, p);
    // Only a single trailing '%' with no '_' reads as a prefix: '3%' gives "conta começa por 3".
    // Other patterns are shown as written.
    if (curinga == p.size() - 1 && !temSublinhado)
        return u"%1 %2 %3"_s.arg(nome, negado ? u"não começa por"_s : u"começa por"_s, p.chopped(1));
    return u"%1 %2 %3"_s.arg(nome, negado ? u"não segue o padrão"_s : u"segue o padrão"_s, p);
}

} // namespace

// Renders a WHERE tree as Portuguese phrases. AND joins parts with commas, and OR joins them with
// " ou " in parentheses. Nodes without a phrasing fall back to their canonical SQL.
QString condicaoEmPalavras(const ExpressaoSql &e)
{
    using No = ExpressaoSql::No;
    switch (e.no) {
    case No::E: {
        std::vector<const ExpressaoSql *> partes;
        junta(e, No::E, partes);
        QStringList textos;
        for (size_t i = 0; i < partes.size(); ++i) {
            const ExpressaoSql *a = partes[i];
            const ExpressaoSql *b = i + 1 < partes.size() ? partes[i + 1] : nullptr;
            // A ">=" immediately followed by a "<=" on the same expression merges into one range,
            // "data entre A e B". The order matters: ">=" must come first and the two must be
            // adjacent in the flattened list.
            if (b && compara(a, u">="_s) && compara(b, u"<="_s)
                && a->filhos[0]->canonica() == b->filhos[0]->canonica()) {
                textos << u"%1 entre %2 e %3"_s.arg(
                    nomeDe(*a->filhos[0]), valorDe(*a->filhos[1]), valorDe(*b->filhos[1]));
                ++i;
                continue;
            }
            textos << condicaoEmPalavras(*a);
        }
        return textos.join(u", "_s);
    }
    case No::Ou: {
        std::vector<const ExpressaoSql *> partes;
        junta(e, No::Ou, partes);
        QStringList textos;
        for (const ExpressaoSql *p : partes)
            textos << condicaoEmPalavras(*p);
        return u"("_s + textos.join(u" ou "_s) + u")"_s;
    }
    case No::Nao:
        return u"não ("_s + condicaoEmPalavras(*e.filhos[0]) + u")"_s;
    case No::Compara: {
        const QString nome = nomeDe(*e.filhos[0]);
        const QString valor = valorDe(*e.filhos[1]);
        static const QHash<QString, QString> operadores {
            { u"<>"_s, u"diferente de"_s },
            { u"!="_s, u"diferente de"_s },
            { u"^="_s, u"diferente de"_s },
            { u">="_s, u"a partir de"_s },
            { u"<="_s, u"até"_s },
            { u">"_s, u"maior que"_s },
            { u"<"_s, u"menor que"_s },
        };
        // Equality needs no verb: "conta 1111".
        if (e.nome == u"="_s)
            return u"%1 %2"_s.arg(nome, valor);
        // An operator missing from the table is shown as written.
        return u"%1 %2 %3"_s.arg(nome, operadores.value(e.nome, e.nome), valor);
    }
    case No::Like:
        if (e.filhos.size() >= 2 && e.filhos[1]->no == No::Texto)
            return padrao(nomeDe(*e.filhos[0]), e.filhos[1]->nome, e.negado);
        return u"%1 %2 %3"_s.arg(nomeDe(*e.filhos[0]),
            e.negado ? u"não segue o padrão"_s : u"segue o padrão"_s, valorDe(*e.filhos[1]));
    case No::Comeca:
        return u"%1 %2 %3"_s.arg(
            nomeDe(*e.filhos[0]), e.negado ? u"não começa por"_s : u"começa por"_s, valorDe(*e.filhos[1]));
    case No::Em: {
        QStringList valores;
        // Child 0 is the tested expression; the remaining children are the listed values.
        for (size_t i = 1; i < e.filhos.size(); ++i)
            valores << valorDe(*e.filhos[i]);
        return u"%1 %2 %3"_s.arg(
            nomeDe(*e.filhos[0]), e.negado ? u"fora de"_s : u"em"_s, valores.join(u", "_s));
    }
    case No::EhNulo:
        return u"%1 %2"_s.arg(nomeDe(*e.filhos[0]), e.negado ? u"preenchido"_s : u"vazio"_s);
    case No::Existe:
        // EXISTS names the subquery's table and, when present, its own WHERE, described
        // recursively.
        if (e.subconsulta) {
            const QString onde = e.subconsulta->onde ? condicaoEmPalavras(*e.subconsulta->onde) : QString();
            return onde.isEmpty() ? u"com registro em %1"_s.arg(e.subconsulta->tabela)
                                  : u"com registro em %1 (%2)"_s.arg(e.subconsulta->tabela, onde);
        }
        return e.canonica();
    default:
        return e.canonica();
    }
}

// campo indexes resposta.campos and linha indexes resposta.linhas; neither is range-checked. The
// result carries either recusa, or sql with its parametros and condicoes.
ConsultaLinhas consultaLinhas(const RespostaGravada &resposta, int campo, int linha)
{
    ConsultaLinhas r;
    ConsultaSql consulta;
    try {
        consulta = analisaConsulta(resposta.sql);
    } catch (const EnsinoError &) {
        r.recusa
            = u"A consulta deste valor não tem uma forma que o programa saiba desfazer em lançamentos."_s;
        return r;
    }
    if (consulta.tabela.compare(u"CONDIA_TCE"_s, Qt::CaseInsensitive) != 0) {
        r.recusa = u"O valor vem da tabela %1, não dos lançamentos do Diário."_s.arg(consulta.tabela);
        return r;
    }
    // Columns are qualified by the alias, or by the table name when there is none.
    const QString apelido = consulta.apelido.isEmpty() ? consulta.tabela : consulta.apelido;
    const Trechos t = trechos(resposta.sql);
    // The rebuilt query keeps only FROM and WHERE, so HAVING, UNION, or a missing outer
    // SELECT/FROM cannot be reproduced and is refused.
    if (t.select < 0 || t.from < 0 || t.having >= 0 || t.uniao >= 0) {
        r.recusa
            = u"A consulta deste valor não tem uma forma que o programa saiba desfazer em lançamentos."_s;
        return r;
    }
    // +6 skips "SELECT". The text items must match the parsed items one for one, so that index i
    // refers to the same item in both lists.
    const QStringList itens = itensDaLista(resposta.sql.mid(t.select + 6, t.from - t.select - 6));
    if (size_t(itens.size()) != consulta.itens.size()) {
        r.recusa
            = u"A consulta deste valor não tem uma forma que o programa saiba desfazer em lançamentos."_s;
        return r;
    }
    QStringList expressoes;
    for (qsizetype i = 0; i < itens.size(); ++i)
        expressoes << semApelido(itens[i], consulta.itens[size_t(i)].apelido);
    auto itemDe = [&consulta](const QString &nome) -> qsizetype {
        for (size_t i = 0; i < consulta.itens.size(); ++i) {
            if (nomeNaResposta(consulta.itens[i]).compare(nome, Qt::CaseInsensitive) == 0)
                return qsizetype(i);
        }
        return -1;
    };
    auto campoDaResposta = [&resposta](const QString &nome) -> int {
        for (size_t i = 0; i < resposta.campos.size(); ++i) {
            if (resposta.campos[i].name.compare(nome, Qt::CaseInsensitive) == 0)
                return int(i);
        }
        return -1;
    };

    // The cell's column name is matched to a select item by its alias or plain column name.
    const qsizetype itemValor = itemDe(resposta.campos[size_t(campo)].name);
    // The item must aggregate and be purely a sum of journal amounts, so that each line
    // contributes its own share.
    if (itemValor < 0 || !consulta.itens[size_t(itemValor)].expressao->temAgregado()
        || !somaDeLancamentos(*consulta.itens[size_t(itemValor)].expressao, apelido)) {
        r.recusa = u"O valor não é uma soma de débitos e créditos dos lançamentos."_s;
        return r;
    }
    const auto valorPorLinha = somaPorLinha(expressoes[itemValor]);
    if (!valorPorLinha) {
        r.recusa = u"O valor não é uma soma de débitos e créditos dos lançamentos."_s;
        return r;
    }

    // The answer row's group: its value of each grouped expression.
    QStringList chaves;
    QStringList chavesEmPalavras;
    for (const ConsultaSql::Chave &k : consulta.grupo) {
        qsizetype item = -1;
        // A positional key such as GROUP BY 2 refers to the second select item. Otherwise the key
        // is matched by canonical form, and the last matching item wins.
        if (k.ordinal > 0)
            item = k.ordinal - 1;
        else if (k.expressao) {
            for (size_t i = 0; i < consulta.itens.size(); ++i) {
                if (consulta.itens[i].expressao->canonica() == k.expressao->canonica())
                    item = qsizetype(i);
            }
        }
        // The grouped expression must be selected and appear among the answer's columns; otherwise
        // the row's group value cannot be read.
        const int posicao = item >= 0 && item < itens.size()
            ? campoDaResposta(nomeNaResposta(consulta.itens[size_t(item)]))
            : -1;
        if (posicao < 0) {
            r.recusa = u"O agrupamento da consulta deste valor não está entre as suas colunas."_s;
            return r;
        }
        const QVariant valor = resposta.linhas[size_t(linha)][size_t(posicao)];
        const ExpressaoSql &agrupada = *consulta.itens[size_t(item)].expressao;
        const QString nome = nomeDe(agrupada);
        // A name read from a lookup table says nothing the code beside it does not.
        const bool soNome = agrupada.no == ExpressaoSql::No::Coluna
            && agrupada.qualificador.compare(apelido, Qt::CaseInsensitive) != 0;
        // A null group needs IS NULL, because "= ?" never matches null.
        if (valor.isNull()) {
            chaves << u"(%1) IS NULL"_s.arg(expressoes[item]);
            if (!soNome)
                chavesEmPalavras << u"%1 vazio"_s.arg(nome);
        } else {
            // Parameters are appended in the same order as the "?" placeholders in chaves.
            chaves << u"(%1) = ?"_s.arg(expressoes[item]);
            r.parametros << valor;
            if (!soNome)
                chavesEmPalavras << u"%1 %2"_s.arg(nome, valor.toString().trimmed());
        }
    }

    // An alias the query already selects reuses that expression, which may come from a joined
    // table; otherwise the journal's own column is used.
    auto coluna = [&](const QString &alias, const QString &doDiario) {
        const qsizetype item = itemDe(alias);
        return item >= 0 ? expressoes[item] : doDiario;
    };
    const QString p = apelido + u'.';
    // Without a selected NOMRE, a correlated subquery picks the revenue name. It matches CODRE
    // padded to 10 characters with zeros and prefers the shortest, then lowest, RECTAB code.
    const QString nomeReceita = itemDe(u"NOMRE"_s) >= 0
        ? expressoes[itemDe(u"NOMRE"_s)]
        : u"(SELECT FIRST 1 RN.NOMRE FROM RECTAB RN WHERE "
          u"RN.CODRENUMERO = SUBSTRING(%1CODRE||'0000000000' FROM 1 "
          u"FOR 10) ORDER BY CHAR_LENGTH(RN.CODRE), RN.CODRE)"_s.arg(p);
    // The earmark as shown, "group.code", blank when it has neither.
    const QString vinculo = u"NULLIF(TRIM(COALESCE(%1, '')) || '.' || TRIM(COALESCE(%2, '')), '.')"_s.arg(
        coluna(u"VINGRUPO"_s, p + u"VINGRUPO"_s), coluna(u"VINCODIGO"_s, p + u"VINCODIGO"_s));
    // In the order of LancamentoDetalhe::Coluna.
    const QStringList colunas { p + u"DATAE"_s, p + u"ID"_s, p + u"BALCO"_s, p + u"CODRE"_s, nomeReceita,
        coluna(u"FUNCAO"_s, p + u"CDFUNCAO"_s), coluna(u"SUBFUNCAO"_s, p + u"CDSUBFUNCAO"_s),
        coluna(u"CATEC"_s, p + u"CDCATEC"_s), vinculo, coluna(u"FONGRUPO"_s, p + u"FONGRUPO"_s),
        p + u"DEBIT"_s, p + u"CREDI"_s, *valorPorLinha };

    // The FROM text ends at the first of WHERE, GROUP BY or ORDER BY. Joins are kept; grouping and
    // ordering are dropped because each line is listed.
    const qsizetype fimDe = t.where >= 0 ? t.where
        : t.groupBy >= 0                 ? t.groupBy
        : t.orderBy >= 0                 ? t.orderBy
                                         : resposta.sql.size();
    QString sql
        = u"SELECT "_s + colunas.join(u", "_s) + u" "_s + resposta.sql.mid(t.from, fimDe - t.from).trimmed();
    QStringList condicoes;
    if (t.where >= 0) {
        const qsizetype fimOnde = t.groupBy >= 0 ? t.groupBy
            : t.orderBy >= 0                     ? t.orderBy
                                                 : resposta.sql.size();
        // +5 skips "WHERE". The filter is parenthesised so that an OR inside it cannot combine
        // with the added AND keys.
        condicoes << u"("_s + resposta.sql.mid(t.where + 5, fimOnde - t.where - 5).trimmed() + u")"_s;
    }
    condicoes << chaves;
    if (!condicoes.isEmpty())
        sql += u" WHERE "_s + condicoes.join(u" AND "_s);
    // Lines come out by date, then ID, for a stable order.
    sql += u" ORDER BY %1DATAE, %1ID"_s.arg(p);
    r.sql = sql;

    QStringList palavras;
    // The phrases are the query's own filter first, then the row's group keys, separated by "; ".
    if (consulta.onde)
        palavras << condicaoEmPalavras(*consulta.onde);
    palavras << chavesEmPalavras;
    r.condicoes = palavras.join(u"; "_s);
    return r;
}
