/*
 * Evaluates the values of the in-memory statement queries by the database's rules. A number is an
 * unscaled 64-bit integer with a decimal scale, a date is a Julian day number, and texts compare
 * byte by byte in the database's single-byte character set. Text is read as a number or a date
 * only in the forms the server surely reads the same way, and any other form throws. Arithmetic
 * and comparison return null when either side is null, and they throw EnsinoError instead of
 * wrapping on overflow. compara underlies the other comparisons, and reescala underlies the
 * numeric conversions.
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
    // ASCII and the upper Latin-1 half give their own code as the byte.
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
    // A character the table does not hold gets a value above every byte, so it sorts after all of
    // them. Zero entries never match because of the u != 0 test.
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
    // Both checked helpers turn a wrapped 64-bit result into an EnsinoError, so an exact result is
    // never silently wrong.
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
    // 1.5 (15, scale 1) against 0.25 (25, scale 2) becomes 150 and 25 at scale 2.
    return { multiplicaVerificado(a.numero, potencia10(*escala - a.escala)),
        multiplicaVerificado(b.numero, potencia10(*escala - b.escala)) };
}

void exigeNumeros(const ValorSql &a, const ValorSql &b)
{
    if (a.tipo != ValorSql::Tipo::Numero || b.tipo != ValorSql::Tipo::Numero)
        throw EnsinoError(u"Aritmética com valores que não são números."_s);
}

int compara3(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

int comparaTextos(const QString &a, const QString &b)
{
    // Trailing blanks do not count, and of two texts equal up to the shorter one's end the
    // longer is greater: "ab" + tab is after "ab", as the server compares them.
    qsizetype na = a.size(), nb = b.size();
    while (na > 0 && a.at(na - 1) == u' ')
        --na;
    while (nb > 0 && b.at(nb - 1) == u' ')
        --nb;
    const qsizetype n = qMin(na, nb);
    for (qsizetype i = 0; i < n; ++i) {
        // Characters are compared by their database byte and not by Unicode order.
        const int ca = byteDe(a.at(i));
        const int cb = byteDe(b.at(i));
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return na == nb ? 0 : (na < nb ? -1 : 1);
}

namespace {

[[noreturn]] void erroDeConversao(const QString &texto)
{
    throw EnsinoError(u"Erro de conversão: o texto \"%1\" não é lido como número pelo banco."_s.arg(texto));
}

[[noreturn]] void foraDoIntervalo()
{
    throw EnsinoError(u"Valor numérico fora do intervalo ao calcular a consulta em memória."_s);
}

// The digits of a text as the server reads them: the unscaled value and the number of decimals
// it has (negative after an exponent such as "12e2").
struct NumeroLido {
    qint64 valor = 0;
    int decimais = 0;
};

NumeroLido decompoe(const QString &texto, Largura largura)
{
    const qsizetype n = texto.size();
    qsizetype i = 0;
    while (i < n && texto.at(i) == u' ')
        ++i;
    // The server also reads "0x..." as a hexadecimal number; nothing here writes one.
    if (i + 2 < n && texto.at(i) == u'0' && (texto.at(i + 1) == u'x' || texto.at(i + 1) == u'X'))
        throw EnsinoError(u"Texto \"%1\" em notação hexadecimal comparado com número."_s.arg(texto));
    // The digits may not pass the target integer's maximum, whether 32 or 64 bits.
    const quint64 maximo = largura == Largura::Bits32 ? quint64(std::numeric_limits<qint32>::max())
                                                      : quint64(std::numeric_limits<qint64>::max());
    quint64 valor = 0;
    int decimais = 0;
    int sinal = 0;
    bool digito = false, fracao = false;
    // Only blanks may follow a blank.
    const auto soBrancosAte = [&](qsizetype &j) {
        while (j < n && texto.at(j) == u' ')
            ++j;
        if (j < n)
            erroDeConversao(texto);
    };
    for (; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c >= u'0' && c <= u'9') {
            digito = true;
            // The limit of the negative side is one more.
            const quint64 limite = maximo + (sinal < 0 ? 1 : 0);
            const quint64 d = c.unicode() - u'0';
            // This is tested before multiplying so the accumulator never wraps. At 32 bits, with
            // 214748364 read so far, the digit 8 overflows a positive value, but it is allowed
            // after a minus sign.
            if (valor > (limite - d) / 10)
                foraDoIntervalo();
            valor = valor * 10 + d;
            if (fracao)
                ++decimais;
        } else if (c == u'.' && !fracao) {
            fracao = true;
        } else if ((c == u'-' || c == u'+') && !digito && !sinal && !fracao) {
            sinal = c == u'-' ? -1 : 1;
        } else if (c == u'e' || c == u'E') {
            break;
        } else if (c == u' ') {
            // soBrancosAte leaves i at the end or throws, so blanks can only end the text: " 12 "
            // is read, "1 2" is not.
            soBrancosAte(i);
        } else {
            erroDeConversao(texto);
        }
    }
    if (!digito)
        erroDeConversao(texto);
    NumeroLido lido;
    // Computed unsigned so that the negative limit, one past the maximum, still gives the type's
    // minimum.
    lido.valor = sinal < 0 ? qint64(0 - valor) : qint64(valor);
    lido.decimais = decimais;
    if (i < n) { // after the "e"
        int expoente = 0;
        int sinalExpoente = 0;
        bool digitoExpoente = false;
        for (++i; i < n; ++i) {
            const QChar c = texto.at(i);
            if (c >= u'0' && c <= u'9') {
                digitoExpoente = true;
                expoente = expoente * 10 + (c.unicode() - u'0');
                // This caps the exponent before it can grow further, since no value in range needs
                // more than 3275 places.
                if (expoente >= 3276)
                    foraDoIntervalo();
            } else if ((c == u'-' || c == u'+') && !digitoExpoente && !sinalExpoente) {
                sinalExpoente = c == u'-' ? -1 : 1;
            } else if (c == u' ') {
                soBrancosAte(i);
            } else {
                erroDeConversao(texto);
            }
        }
        if (!digitoExpoente)
            erroDeConversao(texto);
        // "12e2" gives valor 12 and decimais -2, and ajustaEscala to scale 0 then makes 1200;
        // "5e-1" gives 5 with decimais 1, that is 0.5.
        lido.decimais += sinalExpoente < 0 ? expoente : -expoente;
    }
    return lido;
}

// An unscaled value moved from `de` to `para` decimals: fewer decimals round on the first digit
// dropped, more multiply within the integer's range.
qint64 ajustaEscala(qint64 valor, int de, int para, Largura largura)
{
    // The limit is a tenth of 2^31 or 2^63, so the next multiplication by 10 cannot overflow.
    const qint64 limite = largura == Largura::Bits32 ? (qint64(1) << 30) / 5 : (qint64(1) << 62) / 5;
    for (; de < para; ++de) {
        if (valor > limite || valor < -limite)
            foraDoIntervalo();
        valor *= 10;
    }
    if (de > para) {
        qint64 fracao = 0;
        for (; de > para; --de) {
            // Only the last digit dropped, the first after the kept ones, decides the rounding:
            // 1.2349 (12349, 4 decimals) to 2 decimals drops 9 and then 4, which gives 123, so
            // 1.23. Negative values round away from zero in the same way.
            fracao = valor % 10;
            valor /= 10;
        }
        if (fracao > 4)
            ++valor;
        else if (fracao < -4)
            --valor;
    }
    return valor;
}

} // namespace

// Reads the text at exactly the requested scale, so " -3.5 " at scale 2 gives -350.
ValorSql textoComoNumero(const QString &texto, int escala, Largura largura)
{
    const NumeroLido lido = decompoe(texto, largura);
    return ValorSql::numeroExato(ajustaEscala(lido.valor, lido.decimais, escala, largura), escala);
}

ValorSql comoNumero(const ValorSql &v, int escala, Largura largura)
{
    switch (v.tipo) {
    case ValorSql::Tipo::Nulo:
        return {};
    case ValorSql::Tipo::Texto:
        return textoComoNumero(v.texto, escala, largura);
    case ValorSql::Tipo::Numero: {
        const ValorSql r = reescala(v, escala);
        // A number is rescaled first and only then checked against the 32-bit range. Nulls stay
        // null and dates always throw.
        if (largura == Largura::Bits32
            && (r.numero > std::numeric_limits<qint32>::max()
                || r.numero < std::numeric_limits<qint32>::min()))
            foraDoIntervalo();
        return r;
    }
    case ValorSql::Tipo::Data:
        break;
    }
    throw EnsinoError(u"Uma data não se converte em número."_s);
}

QDate textoComoData(const QString &texto)
{
    // Only the forms whose reading is certain: the server also takes two-digit years, month
    // names, other separators and words such as TODAY, each with rules of its own.
    static const QRegularExpression forma(
        u"^ *(?:(\\d{1,2})\\.(\\d{1,2})\\.(\\d{4})|(\\d{1,2})/(\\d{1,2})/(\\d{4})|(\\d{4})-(\\d{1,2})-(\\d{1,2})) *$"_s);
    const QRegularExpressionMatch m = forma.match(texto);
    QDate d;
    if (m.hasMatch()) {
        const auto n = [&m](int i) { return m.captured(i).toInt(); };
        // Three forms: day.month.year, month/day/year (the first group is the month) and
        // year-month-day, with one- or two-digit days and months and four-digit years.
        if (m.hasCaptured(1))
            d = QDate(n(3), n(2), n(1));
        else if (m.hasCaptured(4))
            d = QDate(n(6), n(4), n(5));
        else
            d = QDate(n(7), n(8), n(9));
    }
    // A form that matches but names no real day, such as day 31 in a 30-day month, gives an
    // invalid QDate and is rejected just like an unknown form.
    if (!d.isValid())
        throw EnsinoError(u"Texto \"%1\" não lido como data pelo cálculo em memória."_s.arg(texto));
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
        // Each decimal is written padded to the scale: -105 at scale 2 gives "-1.05". A null gives
        // an empty string.
        return u"%1%2.%3"_s.arg(v.numero < 0 ? u"-"_s : QString())
            .arg(absoluto / p)
            .arg(absoluto % p, int(v.escala), 10, QChar(u'0'));
    }
    case ValorSql::Tipo::Data:
        // Dates are written in ISO year-month-day form, which textoComoData also reads.
        return QDate::fromJulianDay(v.numero).toString(u"yyyy-MM-dd"_s);
    case ValorSql::Tipo::Nulo:
        break;
    }
    return {};
}

std::optional<int> compara(const ValorSql &a, const ValorSql &b, Largura largura)
{
    using T = ValorSql::Tipo;
    // A null on either side gives no result rather than a verdict, matching SQL's unknown.
    if (a.nulo() || b.nulo())
        return std::nullopt;
    if (a.tipo == T::Texto && b.tipo == T::Texto)
        return comparaTextos(a.texto, b.texto);
    if (a.tipo == T::Data || b.tipo == T::Data) {
        if (a.tipo == T::Numero || b.tipo == T::Numero)
            throw EnsinoError(u"A consulta compara uma data com um número."_s);
        const qint64 da = a.tipo == T::Texto ? textoComoData(a.texto).toJulianDay() : a.numero;
        const qint64 db = b.tipo == T::Texto ? textoComoData(b.texto).toJulianDay() : b.numero;
        return compara3(da, db);
    }
    // A text is read at the scale of the number it meets.
    if (a.tipo == T::Texto)
        return compara3(textoComoNumero(a.texto, b.escala, largura).numero, b.numero);
    if (b.tipo == T::Texto)
        return compara3(a.numero, textoComoNumero(b.texto, a.escala, largura).numero);
    int escala = 0;
    const auto [x, y] = alinha(a, b, &escala);
    return compara3(x, y);
}

int comparaParaOrdenar(const ValorSql &a, const ValorSql &b)
{
    // For ordering, nulls come before every value and are equal to each other. Otherwise the
    // three-way result of compara is used, whose exceptions still propagate.
    if (a.nulo() || b.nulo())
        return a.nulo() == b.nulo() ? 0 : (a.nulo() ? -1 : 1);
    return *compara(a, b);
}

ValorSql soma(const ValorSql &a, const ValorSql &b)
{
    if (a.nulo() || b.nulo())
        return {};
    exigeNumeros(a, b);
    int escala = 0;
    // Both sides are added at the larger scale: 1.5 + 0.25 gives 150 + 25 = 175 at scale 2, that
    // is 1.75.
    const auto [x, y] = alinha(a, b, &escala);
    return ValorSql::numeroExato(somaVerificada(x, y), escala);
}

ValorSql subtrai(const ValorSql &a, const ValorSql &b)
{
    return soma(a, negativo(b));
}

ValorSql multiplica(const ValorSql &a, const ValorSql &b)
{
    if (a.nulo() || b.nulo())
        return {};
    exigeNumeros(a, b);
    // The scales add up: 1.5 × 0.25 gives 15 × 25 = 375 at scale 3, that is 0.375.
    return ValorSql::numeroExato(multiplicaVerificado(a.numero, b.numero), a.escala + b.escala);
}

ValorSql negativo(const ValorSql &a)
{
    if (a.nulo())
        return {};
    exigeNumeros(a, a);
    ValorSql x = a;
    // The smallest 64-bit value has no positive counterpart, so negating it throws.
    if (x.numero == std::numeric_limits<qint64>::min())
        throw EnsinoError(u"Estouro numérico ao calcular a consulta em memória."_s);
    x.numero = -x.numero;
    return x;
}

ValorSql reescala(const ValorSql &numero, int escala)
{
    if (numero.nulo())
        return {};
    exigeNumeros(numero, numero);
    const ValorSql &x = numero;
    if (escala >= x.escala)
        return ValorSql::numeroExato(multiplicaVerificado(x.numero, potencia10(escala - x.escala)), escala);
    const qint64 p = potencia10(x.escala - escala);
    qint64 q = x.numero / p;
    const qint64 r = x.numero % p;
    // Halves round away from zero: 1.25 (125, scale 2) to scale 1 gives q 12 and r 5, and since
    // 2·5 ≥ 10 the result is 13, that is 1.3; -1.25 gives -13 in the same way.
    if (2 * (r < 0 ? -r : r) >= p)
        q += x.numero < 0 ? -1 : 1;
    return ValorSql::numeroExato(q, escala);
}

} // namespace OperacoesSql
