#pragma once

#include "ValorSql.h"

#include <QString>
#include <optional>

// The database's rules for comparing and converting values, as the statements' queries meet
// them. A text met by a number becomes a number at that number's scale, as the server reads it:
// blanks around it, a sign, one decimal point, an exponent ("1e1"), the digits beyond the scale
// rounded half away from zero; anything else (a tab, a line feed, a no-break space, a letter) is
// a conversion error. Texts compare without their trailing blanks (so "=" ignores them), in the
// byte order of the database's single-byte character set; numbers compare exactly.
//
// Every failure throws EnsinoError. The evaluation never answers with such a failure: the
// query is refused and the database answers it, with its own message when it fails too.
namespace OperacoesSql {

// The integer a text is read into: 32 bits where the server reads a text for an INTEGER, a
// SMALLINT or a NUMERIC of up to 9 digits, 64 bits where it compares a text with a number.
enum class Largura : quint8 { Bits32, Bits64 };

// Order of two values, or nothing when either is null. A text and a number compare as numbers
// (the text read at the number's scale and `largura`), a text and a date as dates.
std::optional<int> compara(const ValorSql &a, const ValorSql &b, Largura largura = Largura::Bits64);

// Order of two texts without their trailing blanks, byte-wise in the single-byte character set.
int comparaTextos(const QString &a, const QString &b);

// The same comparison for sorting values of one kind: null first.
int comparaParaOrdenar(const ValorSql &a, const ValorSql &b);

// The text read as the server reads it into an exact number of `escala` decimals.
ValorSql textoComoNumero(const QString &texto, int escala, Largura largura);
// A text or a number as a number of `escala` decimals in an integer of `largura` (CAST).
ValorSql comoNumero(const ValorSql &v, int escala, Largura largura);
// A date written dd.mm.yyyy, mm/dd/yyyy (month first, as the server reads slashes) or
// yyyy-mm-dd; any other form, which the server may still read, throws.
QDate textoComoData(const QString &texto);
// The value as text, as the server converts a number or a date where text is expected.
QString comoTexto(const ValorSql &v);

// Arithmetic on numbers (the server refuses texts there before it runs the query).
ValorSql soma(const ValorSql &a, const ValorSql &b);
ValorSql subtrai(const ValorSql &a, const ValorSql &b);
ValorSql multiplica(const ValorSql &a, const ValorSql &b);
ValorSql negativo(const ValorSql &a);
// A number at another scale, halves rounded away from zero (as CAST does).
ValorSql reescala(const ValorSql &numero, int escala);

} // namespace OperacoesSql
