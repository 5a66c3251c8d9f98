/*
 * Splits SQL scripts into statements with a small character state machine and runs them one at a
 * time, wrapping each failure with the statement's text. It also reads the schema from the Qt
 * resource ":/db/schema.sql" and cuts it at the index marker.
 */
#include "SchemaScript.h"

#include "EnsinoError.h"
#include "FbDatabase.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// The line of db/schema.sql after which only the journal's indexes follow.
const auto indexMarker = "-- [indices-do-diario]"_L1;

} // namespace

QStringList SchemaScript::split(const QString &script)
{
    // The state decides whether a ";" separates statements: it does so only in Code, while quotes
    // and comments hide it until they close.
    enum class State { Code, SingleQuote, DoubleQuote, LineComment, BlockComment };
    State state = State::Code;
    QStringList statements;
    QString current;

    const auto finish = [&] {
        const QString statement = current.trimmed();
        if (!statement.isEmpty())
            statements.append(statement);
        current.clear();
    };

    const qsizetype n = script.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < n ? script.at(i + 1) : QChar();
        switch (state) {
        case State::Code:
            if (c == u'-' && next == u'-') {
                // The comment's text is dropped, but the newline that ends it is kept, so "a --
                // x\nb" reads "a \nb" and the two lines stay apart.
                state = State::LineComment;
                ++i;
            } else if (c == u'/' && next == u'*') {
                state = State::BlockComment;
                current.append(u' ');
                ++i;
            } else if (c == u';') {
                finish();
            } else {
                if (c == u'\'')
                    state = State::SingleQuote;
                else if (c == u'"')
                    state = State::DoubleQuote;
                current.append(c);
            }
            break;
        case State::SingleQuote:
        case State::DoubleQuote:
            // A doubled quote inside the text reads as two quotes that close and reopen it,
            // which leaves the state right without special handling.
            current.append(c);
            if ((state == State::SingleQuote && c == u'\'') || (state == State::DoubleQuote && c == u'"'))
                state = State::Code;
            break;
        case State::LineComment:
            if (c == u'\n') {
                current.append(c);
                state = State::Code;
            }
            break;
        case State::BlockComment:
            if (c == u'*' && next == u'/') {
                state = State::Code;
                ++i;
            }
            break;
        }
    }
    // The text after the last ";" is a statement too; text that is only blanks is dropped.
    finish();
    return statements;
}

void SchemaScript::run(FbDatabase &db, const QString &script)
{
    for (const QString &statement : split(script)) {
        try {
            db.executeImmediate(statement);
        } catch (const EnsinoError &e) {
            // The new message keeps the engine's SQL code and names at most the first 200
            // characters of the statement.
            throw EnsinoError(u"%1\n(no comando: %2)"_s.arg(e.message(), statement.left(200)), e.sqlCode());
        }
    }
}

QString SchemaScript::schemaText()
{
    QFile file(QStringLiteral(":/db/schema.sql"));
    if (!file.open(QIODevice::ReadOnly))
        throw EnsinoError(u"Não foi possível ler o esquema do banco de dados (%1): %2"_s.arg(
            file.fileName(), file.errorString()));
    return QString::fromUtf8(file.readAll());
}

SchemaScript::Parts SchemaScript::schemaParts(const QString &script)
{
    const qsizetype at = script.indexOf(indexMarker);
    // Without the marker everything counts as tables and the index part is empty. With it, the
    // marker line opens the index part, where split drops it as a comment.
    if (at < 0)
        return { script, QString() };
    return { script.left(at), script.mid(at) };
}

void SchemaScript::createSchema(FbDatabase &db)
{
    // The whole text runs in one pass, indexes included.
    run(db, schemaText());
}
