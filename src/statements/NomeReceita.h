#pragma once

// The revenue name a journal row takes: the RECTAB row keyed by the first ten digits of its code
// (the code followed by zeros). Of several such rows, the one of shortest dotted code, then the
// first by code: a table of names never multiplies a journal row, so it never moves a figure.
// Quadros 1 and 2 join it (alias R, journal alias P); the period check asks the same rule.
inline constexpr auto kJuncaoNomeReceita
    = uR"(LEFT JOIN RECTAB R ON R.CODRENUMERO = SUBSTRING(P.CODRE||'0000000000' FROM 1 FOR 10) AND NOT EXISTS (SELECT 1 FROM RECTAB R2 WHERE R2.CODRENUMERO = R.CODRENUMERO AND (CHAR_LENGTH(R2.CODRE) < CHAR_LENGTH(R.CODRE) OR (CHAR_LENGTH(R2.CODRE) = CHAR_LENGTH(R.CODRE) AND R2.CODRE < R.CODRE))))";
