#pragma once

#include <QStringView>

// SQL LIKE without ESCAPE: "%" matches any run of characters, "_" exactly one, anything else
// itself; case and trailing blanks count, as the database's LIKE sees them. The dataset filters
// and the in-memory evaluation of the statements' queries share it, so both match alike.
bool casaLike(QStringView texto, QStringView padrao);
