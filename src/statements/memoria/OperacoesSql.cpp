/*
 * Gives the arithmetic, comparisons and conversions that in-memory queries apply to ValorSql.
 * Numbers are exact 64-bit integers with a decimal scale, and operations align scales and throw
 * EnsinoError on overflow instead of wrapping. Texts compare by their bytes in the database
 * character set, padded with spaces. A text meeting a number or a date is converted and throws if
 * it does not parse. A null operand gives a null result or, in compara, no ordering.
 */
#include "OperacoesSql.h"

#include "EnsinoError.h"

#include <QRegularExpression>
#include <limits>

using namespace Qt::StringLiterals;

namespace OperacoesSql {

namespace {

// Byte of a character in the database's single-byte character set: the Latin-1 range maps to
// itself, the characters that set places at 0x80..0x9F to their bytes, anything else after all.
int byteDe(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    static constexpr char16_t k80a9F[32] = { 0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178 };
    for (int i = 0; i < 32; ++i) {
        if (k80a9F[i] == u && u != 0)
            return 0x80 + i;
    }
    // Unmapped characters get codes above 0xFF, so they sort after every byte.
    return 0x100 + u;
}

qint64 potencia10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

qint64 multiplicaVerificado(qint64 a, qint64 b)
{
    qint64 r = 0;
    // The compiler builtin reports the overflow instead of letting the product wrap.
    if (__builtin_mul_overflow(a, b, &r))
        throw EnsinoError(u"Estouro numérico ao calcular a consulta em memória."_s);
    return r;
}

qint64 somaVerificada(qint64 a, qint64 b)
{
    qint64 r = 0;
    if (__builtin_add_overflow(a, b, &r))
        throw EnsinoError(u"Estouro numérico ao calcular a consulta em memória."_s);
    return r;
}

// Both numbers at the larger of their scales.
std::pair<qint64, qint64> alinha(const ValorSql &a, const ValorSql &b, int *escala)
{
    *escala = qMax(a.escala, b.escala);
    // For example, 1.5 (15, scale 1) and 2 (2, scale 0) become 15 and 20 at scale 1. Raising a
    // scale can overflow and throw.
    return { multiplicaVerificado(a.numero, potencia10(*escala - a.escala)),
        multiplicaVerificado(b.numero, potencia10(*escala - b.escala)) };
}

int compara3(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

ValorSql comoNumero(const ValorSql &v)
{
    // Texts are parsed, so "12.5" compared with a number reads as 125 at scale 1.
    return v.tipo == ValorSql::Tipo::Texto ? textoComoNumero(v.texto) : v;
}

} // namespace

int comparaTextos(const QString &a, const QString &b)
{
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // The shorter text is padded with spaces. So "AB" equals "AB  ", and "AB" sorts before
        // "AB!", because "!" is above a space.
        const int ca = i < a.size() ? byteDe(a.at(i)) : ' ';
        const int cb = i < b.size() ? byteDe(b.at(i)) : ' ';
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

ValorSql textoComoNumero(const QString &texto)
{
    static const QRegularExpression numero(u"^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?\\s*$"_s);
    const QRegularExpressionMatch m = numero.match(texto);
    const QString inteiros = m.captured(2);
    const QString decimais = m.captured(3);
    // Accepts an optional sign, digits, an optional point with decimals, and surrounding
    // whitespace. It needs at least one digit and allows at most 18, which keeps the value inside
    // qint64.
    if (!m.hasMatch() || (inteiros.isEmpty() && decimais.isEmpty()) || inteiros.size() + decimais.size() > 18)
        throw EnsinoError(u"Erro de conversão: o texto \"%1\" não é um número e a consulta o compara com um "
                          u"número."_s.arg(texto));
    qint64 valor = 0;
    // Integer and decimal digits are joined, so " -3.25 " gives 325, then -325 at scale 2.
    for (QChar c : inteiros + decimais)
        valor = valor * 10 + (c.unicode() - '0');
    if (m.captured(1) == u"-"_s)
        valor = -valor;
    return ValorSql::numeroExato(valor, int(decimais.size()));
}

QDate textoComoData(const QString &texto)
{
    const QString t = texto.trimmed();
    // Tries day.month.year, then day/month/year, then year-month-day; the first valid date wins.
    QDate d = QDate::fromString(t, u"d.M.yyyy"_s);
    if (!d.isValid())
        d = QDate::fromString(t, u"d/M/yyyy"_s);
    if (!d.isValid())
        d = QDate::fromString(t, u"yyyy-M-d"_s);
    if (!d.isValid())
        throw EnsinoError(u"Erro de conversão: o texto \"%1\" não é uma data."_s.arg(texto));
    return d;
}

QString comoTexto(const ValorSql &v)
{
    switch (v.tipo) {
    case ValorSql::Tipo::Texto:
        return v.texto;
    case ValorSql::Tipo::Numero: {
        if (v.escala == 0)
            return QString::number(v.numero);
        const qint64 p = potencia10(v.escala);
        const qint64 absoluto = v.numero < 0 ? -v.numero : v.numero;
        // Builds the sign, the integer part and the zero-padded decimals, so -5 at scale 2 gives
        // "-0.05".
        return u"%1%2.%3"_s.arg(v.numero < 0 ? u"-"_s : QString())
            .arg(absoluto / p)
            .arg(absoluto % p, int(v.escala), 10, QChar(u'0'));
    }
    case ValorSql::Tipo::Data:
        // A date holds its Julian day in numero.
        return QDate::fromJulianDay(v.numero).toString(u"yyyy-MM-dd"_s);
    case ValorSql::Tipo::Nulo:
        break;
    }
    return {};
}

std::optional<int> compara(const ValorSql &a, const ValorSql &b)
{
    using T = ValorSql::Tipo;
    if (a.nulo() || b.nulo())
        return std::nullopt;
    if (a.tipo == T::Texto && b.tipo == T::Texto)
        return comparaTextos(a.texto, b.texto);
    if (a.tipo == T::Data || b.tipo == T::Data) {
        // A date meets a date or a text read as a date, and both sides are compared as Julian
        // days.
        const qint64 da = a.tipo == T::Texto ? textoComoData(a.texto).toJulianDay() : a.numero;
        const qint64 db = b.tipo == T::Texto ? textoComoData(b.texto).toJulianDay() : b.numero;
        if ((a.tipo == T::Numero) || (b.tipo == T::Numero))
            throw EnsinoError(u"A consulta compara uma data com um número."_s);
        return compara3(da, db);
    }
    // What remains is number against number or text against number, and the text must parse as a
    // number.
    const ValorSql na = comoNumero(a);
    const ValorSql nb = comoNumero(b);
    int escala = 0;
    const auto [x, y] = alinha(na, nb, &escala);
    return compara3(x, y);
}

int comparaParaOrdenar(const ValorSql &a, const ValorSql &b)
{
    // Nulls sort before every value and equal each other, so compara is reached only with two
    // non-null values and always returns a result.
    if (a.nulo() || b.nulo())
        return a.nulo() == b.nulo() ? 0 : (a.nulo() ? -1 : 1);
    return *compara(a, b);
}

bool casaLike(const QString &valor, const QString &padrao)
{
    // Iterative match with one backtracking point per "%", enough for patterns of codes.
    qsizetype v = 0, p = 0, estrelaP = -1, estrelaV = 0;
    while (v < valor.size()) {
        if (p < padrao.size() && padrao.at(p) == u'%') {
            estrelaP = p++;
            estrelaV = v;
        } else if (p < padrao.size() && (padrao.at(p) == u'_' || padrao.at(p) == valor.at(v))) {
            ++p;
            ++v;
        } else if (estrelaP >= 0) {
            p = estrelaP + 1;
            v = ++estrelaV;
        } else {
            return false;
        }
    }
    // Trailing "%" signs match an empty rest, so "AB%" matches "AB".
    while (p < padrao.size() && padrao.at(p) == u'%')
        ++p;
    return p == padrao.size();
}

ValorSql soma(const ValorSql &a, const ValorSql &b)
{
    if (a.nulo() || b.nulo())
        return {};
    int escala = 0;
    const auto [x, y] = alinha(comoNumero(a), comoNumero(b), &escala);
    return ValorSql::numeroExato(somaVerificada(x, y), escala);
}

ValorSql subtrai(const ValorSql &a, const ValorSql &b)
{
    // Subtracts by adding the negation, so it shares the null and overflow rules.
    return soma(a, negativo(b));
}

ValorSql multiplica(const ValorSql &a, const ValorSql &b)
{
    if (a.nulo() || b.nulo())
        return {};
    const ValorSql x = comoNumero(a);
    const ValorSql y = comoNumero(b);
    // Scales add, so 1.5 × 0.25 is 15 × 25 = 375 at scale 3, that is 0.375.
    return ValorSql::numeroExato(multiplicaVerificado(x.numero, y.numero), x.escala + y.escala);
}

ValorSql negativo(const ValorSql &a)
{
    if (a.nulo())
        return {};
    ValorSql x = comoNumero(a);
    // The smallest qint64 has no positive counterpart, so negating it throws.
    if (x.numero == std::numeric_limits<qint64>::min())
        throw EnsinoError(u"Estouro numérico ao calcular a consulta em memória."_s);
    x.numero = -x.numero;
    return x;
}

ValorSql reescala(const ValorSql &numero, int escala)
{
    if (numero.nulo())
        return {};
    const ValorSql x = comoNumero(numero);
    // Raising the scale is exact, so 1.5 at scale 3 becomes 1500.
    if (escala >= x.escala)
        return ValorSql::numeroExato(multiplicaVerificado(x.numero, potencia10(escala - x.escala)), escala);
    const qint64 p = potencia10(x.escala - escala);
    qint64 q = x.numero / p;
    const qint64 r = x.numero % p;
    // Halves round away from zero. Rounding 1.25 to scale 1 gives q 12 and r 5, and since 2×5 ≥ 10
    // the result is 1.3; -1.25 gives -1.3.
    if (2 * (r < 0 ? -r : r) >= p)
        q += x.numero < 0 ? -1 : 1;
    return ValorSql::numeroExato(q, escala);
}

} // namespace OperacoesSql
