#pragma once

#include <QString>
#include <QStringList>

// An SQL text with its ":NAME" placeholders replaced by "?", as the server accepts them.
struct FbSqlParameters {
    QString sql;
    QStringList names; // one per "?" in order: the upper-cased name, or empty for a plain "?"

    // Placeholders inside '...' and "..." literals and inside comments are left alone, and so are
    // the variables of EXECUTE BLOCK and of CREATE/ALTER statements.
    static FbSqlParameters translate(const QString &sql);
};
