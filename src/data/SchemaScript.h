#pragma once

#include <QString>
#include <QStringList>

class FbDatabase;

// Runs SQL scripts made of statements separated by ";" (no SET TERM blocks), such as the
// schema of new databases in db/schema.sql.
class SchemaScript {
public:
    // The statements of a script, without their ";", comments and surrounding blanks; a ";"
    // inside quotes or comments does not separate. Empty statements are dropped.
    static QStringList split(const QString &script);

    // Executes every statement, each committed on its own (DDL must be committed before the
    // next statement can use it). Errors raise EnsinoError naming the statement that failed.
    static void run(FbDatabase &db, const QString &script);

    // The schema script's text, read from db/schema.sql. EnsinoError when it cannot be read.
    static QString schemaText();

    // The schema cut at its marker line: the tables first, then the journal's indexes, so that
    // a bulk load can go between the two.
    struct Parts {
        QString tables;
        QString journalIndexes;
    };
    static Parts schemaParts(const QString &script);

    // Creates every table and index on an empty database.
    static void createSchema(FbDatabase &db);
};
