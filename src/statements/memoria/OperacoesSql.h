#pragma once

#include "ValorSql.h"

#include <QString>
#include <optional>

// The database's rules for comparing and combining values, as the statements' queries rely on
// them: a text met by a number is read as a number (a text that is not one is an error, as it
// is for the server), texts compare as if padded with blanks (so "=" ignores trailing blanks)
// in the byte order of the database's single-byte character set, numbers compare exactly.
namespace OperacoesSql {

// Order of two values, or nothing when either is null. Throws EnsinoError when a text must
// become a number or a date and does not read as one.
std::optional<int> compara(const ValorSql &a, const ValorSql &b);

// Order of two texts with blank padding, byte-wise in the single-byte character set.
int comparaTextos(const QString &a, const QString &b);

// The same padded comparison for sorting: null first.
int comparaParaOrdenar(const ValorSql &a, const ValorSql &b);

// LIKE with "%" and "_", case and trailing blanks significant.
bool casaLike(const QString &valor, const QString &padrao);

// The text read as an exact number (blanks around it allowed); throws EnsinoError otherwise.
ValorSql textoComoNumero(const QString &texto);
// A date literal: dd.mm.yyyy, dd/mm/yyyy or yyyy-mm-dd; throws EnsinoError otherwise.
QDate textoComoData(const QString &texto);
// The value as text, as the server converts a number or a date where text is expected.
QString comoTexto(const ValorSql &v);

ValorSql soma(const ValorSql &a, const ValorSql &b);
ValorSql subtrai(const ValorSql &a, const ValorSql &b);
ValorSql multiplica(const ValorSql &a, const ValorSql &b);
ValorSql negativo(const ValorSql &a);
// A number at another scale, halves rounded away from zero (as CAST does).
ValorSql reescala(const ValorSql &numero, int escala);

} // namespace OperacoesSql
