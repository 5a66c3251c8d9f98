#include "ConsultaContasSql.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString Funcao = u"COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2))"_s;
const QString SubFuncao = u"COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))"_s;

// No row can match: the filter's text could not be in any of the columns.
const QString SemLinhas = u" AND (1 = 0) "_s;

// Wider than any code column the filters look at.
constexpr qsizetype MaiorCodigo = 255;

// The characters the database's WIN1252 columns can hold beyond Latin-1's printable range.
bool cabeNoWin1252(QChar c)
{
    static const QString extras = u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"_s;
    const char16_t u = c.unicode();
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) || extras.contains(c);
}

// "%%" matches what "%" matches; collapsing keeps a pattern of many of them within bounds.
QString semCuringasRepetidos(QString padrao)
{
    while (padrao.contains(u"%%"_s))
        padrao.replace(u"%%"_s, u"%"_s);
    return padrao;
}

} // namespace

bool ConsultaContasSql::prefixoPossivel(const QString &texto)
{
    if (!std::all_of(texto.begin(), texto.end(), cabeNoWin1252))
        return false;
    return texto.size() - texto.count(u'%') <= MaiorCodigo;
}

QString ConsultaContasSql::consultaBase()
{
    return u"SELECT        P.BALCO,         P.DATAE,         COALESCE(P.CDFUNCAO,    D.FUNCAO,    SUBSTRING(E.CFPRO_ANT FROM 1 FOR 2)) AS \"FUNCAO\",         COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3)) AS \"SUBFUNCAO\",         P.FONGRUPO, COALESCE(P.VINGRUPO,'000') AS \"VINGRUPO\",         COALESCE(P.VINCODIGO,'000') AS \"VINCODIGO\",         COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT) AS \"CATEC\", T.NOME,         CAST(COALESCE(SUM(P.CREDI)-SUM(P.DEBIT),0) AS NUMERIC(14,2)) AS \"EMPENHADO\"         FROM CONDIA_TCE P         LEFT JOIN FONGRUPO F     ON F.FONGRUPO  = P.FONGRUPO         LEFT JOIN VINCODIGO V    ON V.VINGRUPO  = P.VINGRUPO AND V.VINCODIGO = P.VINCODIGO         LEFT JOIN DESDIS D       ON D.FICHA     = P.FICHA_DES         LEFT JOIN DESPES E       ON E.PKEMP     = P.PKEMP         LEFT JOIN TABCATEC T     ON T.CATEC     = COALESCE(P.CDCATEC, E.CATEC, D.CATEC, E.CATEC_ANT)         LEFT JOIN TABSUBFUNCAO S ON S.SUBFUNCAO = COALESCE(P.CDSUBFUNCAO, D.SUBFUNCAO, SUBSTRING(E.CFPRO_ANT FROM 4 FOR 3))     WHERE (NOT P.BALCO IS NULL) "_s;
}

QString ConsultaContasSql::agrupamento()
{
    return u"        GROUP BY 1,2,3,4,5,6,7,8,9        ORDER BY 1,2,3,5,6,8"_s;
}

bool ConsultaContasSql::numeroInteiro(const QString &texto, qint64 *valor)
{
    static const QRegularExpression inteiro(u"^\\s*[+-]?[0-9]+\\s*$"_s);
    if (!inteiro.match(texto).hasMatch())
        return false;
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    if (ok && valor)
        *valor = n;
    return ok;
}

ConsultaContasSql::Consulta ConsultaContasSql::monta(const Filtro &filtro)
{
    Consulta c;
    const bool subFuncao = !filtro.sub1.isEmpty() && !filtro.sub2.isEmpty();
    qint64 funcao = 0;
    qint64 sub1 = 0;
    qint64 sub2 = 0;
    if (!filtro.funcao.isEmpty() && !numeroInteiro(filtro.funcao, &funcao)) {
        c.recusado = Campo::Funcao;
        c.erro = u"A Função deve ser um número inteiro (por exemplo 12)."_s;
        return c;
    }
    if (subFuncao) {
        const bool ok1 = numeroInteiro(filtro.sub1, &sub1);
        if (!ok1 || !numeroInteiro(filtro.sub2, &sub2)) {
            c.recusado = ok1 ? Campo::Sub2 : Campo::Sub1;
            c.erro = u"A SubFunção deve ser um número inteiro (por exemplo 361)."_s;
            return c;
        }
    }

    // A prefix is bound, never written into the text. Typed with "%" or "_" it is a LIKE pattern
    // (the wildcards of the filter, "%" appended as for any prefix); without them it goes to
    // STARTING WITH, which takes the text literally and can still use the column's index. The
    // parameter is given the text's own length: described as the column, a text longer than the
    // column would be refused instead of simply finding nothing.
    const auto prefixo = [&](const QString &coluna, const QString &nome, const QString &texto) {
        if (!prefixoPossivel(texto)) {
            c.sql += SemLinhas;
            return;
        }
        const bool curinga = texto.contains(u'%') || texto.contains(u'_');
        const QString valor = curinga ? semCuringasRepetidos(texto + u'%') : texto;
        c.sql += u" AND ("_s + coluna + (curinga ? u" LIKE CAST(:"_s : u" STARTING WITH CAST(:"_s) + nome
            + u" AS VARCHAR("_s + QString::number(qMax<qsizetype>(valor.size(), 1)) + u"))) "_s;
        c.params.insert(nome, valor);
    };
    // The function and sub-function columns are text; the bounds are compared as numbers, as
    // the codes are meant ("61" is below "361").
    if (!filtro.conta.isEmpty())
        prefixo(u"P.BALCO"_s, u"CONTA"_s, filtro.conta);
    if (filtro.dataIni.isValid() && filtro.dataFim.isValid()) {
        c.sql += u" AND (P.DATAE >= :DATAINI AND P.DATAE <= :DATAFIM)"_s;
        c.params.insert(u"DATAINI"_s, filtro.dataIni);
        c.params.insert(u"DATAFIM"_s, filtro.dataFim);
    }
    if (subFuncao) {
        c.sql += u" AND ((("_s + SubFuncao + u" >= CAST(:SUB1 AS BIGINT)) "_s + u"  AND  ("_s + SubFuncao
            + u" <= CAST(:SUB2 AS BIGINT)))) "_s;
        c.params.insert(u"SUB1"_s, sub1);
        c.params.insert(u"SUB2"_s, sub2);
    }
    if (!filtro.catec.isEmpty())
        prefixo(u"E.CATEC"_s, u"CATEC"_s, filtro.catec);
    if (!filtro.fon.isEmpty())
        prefixo(u"P.FONGRUPO"_s, u"FONGRUPO"_s, filtro.fon);
    if (!filtro.funcao.isEmpty()) {
        c.sql += u" AND ("_s + Funcao + u" =  CAST(:FUNCAO AS BIGINT)) "_s;
        c.params.insert(u"FUNCAO"_s, funcao);
    }
    if (!filtro.vinGrupo.isEmpty())
        prefixo(u"P.VINGRUPO"_s, u"VINGRUPO"_s, filtro.vinGrupo);
    if (!filtro.vinCodigo.isEmpty())
        prefixo(u"P.VINCODIGO"_s, u"VINCODIGO"_s, filtro.vinCodigo);

    c.sql = consultaBase() + c.sql + agrupamento();
    return c;
}
