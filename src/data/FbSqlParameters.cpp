/*
 * Scans SQL text once and produces the text the server gets, plus one entry per placeholder
 * position. Quoted text and comments are copied unchanged. Each ":NAME" becomes "?" and records
 * its upper-cased name, and a literal "?" records an empty name. Statements starting with EXECUTE
 * BLOCK, CREATE, ALTER or RECREATE keep their colons untouched, since ":NAME" there names the
 * block's own variables.
 */
#include "FbSqlParameters.h"

#include <QRegularExpression>

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Blocks and module definitions use ":NAME" for their own variables, so their text goes unchanged.
bool hasProceduralBody(const QString &sql)
{
    static const QRegularExpression start(QStringLiteral(R"(^\s*(EXECUTE\s+BLOCK|CREATE|ALTER|RECREATE)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    return start.match(sql).hasMatch();
}

} // namespace

FbSqlParameters FbSqlParameters::translate(const QString &sql)
{
    FbSqlParameters result;
    result.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    const bool procedural = hasProceduralBody(sql);
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            // A doubled quote inside a literal is part of it: the scan simply reopens it.
            const qsizetype end = sql.indexOf(c, i + 1);
            // An unclosed quote or comment runs to the end of the text.
            const qsizetype stop = end < 0 ? n : end + 1;
            result.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end + 1;
            result.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            result.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u':' && i + 1 < n && isNameStart(sql.at(i + 1)) && !procedural) {
            qsizetype end = i + 1;
            while (end < n && isNameChar(sql.at(end)))
                ++end;
            result.names.append(sql.mid(i + 1, end - i - 1).toUpper());
            result.sql += u'?';
            i = end;
        } else {
            // The empty entry keeps names aligned with positions, so FbQuery can bind by index and
            // by name on the same list.
            if (c == u'?')
                result.names.append(QString());
            result.sql += c;
            ++i;
        }
    }
    return result;
}
