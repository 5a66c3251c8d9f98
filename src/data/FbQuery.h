#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class FbTransaction;

// Describes one column of a result.
struct FbColumn {
    QString name; // the alias (or field name), as the server gives it
    enum class Kind {
        Integer,
        LargeInt,
        Decimal,
        Double,
        Text,
        Blob,
        TextBlob,
        Date,
        Time,
        Timestamp,
        Boolean
    } kind;
    int size = 0; // characters of a text column
    int scale = 0; // decimals of a Decimal column
};

// One column of the current row as the server sent it, before any conversion. Valid until the
// next fetch.
struct FbCampoBruto {
    bool nulo = true;
    qint64 inteiro = 0; // SMALLINT, INTEGER, BIGINT and NUMERIC/DECIMAL (unscaled), DATE (day number)
    const char *bytes = nullptr; // CHAR (with its padding), VARCHAR: the text's bytes
    int tamanho = 0;
};

// One SQL statement prepared on a transaction. Parameters are "?" placeholders or ":NAME"
// placeholders (translated to "?" outside quoted text); values are always bound, never
// written into the text.
//
// Values read: null → invalid QVariant; SMALLINT/INTEGER → int; BIGINT → qint64;
// NUMERIC/DECIMAL with scale → FbDecimal (exact); FLOAT/DOUBLE → double; CHAR/VARCHAR → QString
// (CHAR keeps its padding); BLOB SUB_TYPE TEXT → QString; other BLOB → QByteArray;
// DATE → QDate; TIME → QTime; TIMESTAMP → QDateTime; BOOLEAN → bool.
// Values bound: QString, int, qint64, double, FbDecimal, QDate, QDateTime, QByteArray (blob),
// bool, and an invalid QVariant for null; the server converts to the parameter's type.
class FbQuery {
public:
    FbQuery(FbTransaction &transaction, const QString &sql);
    ~FbQuery();
    FbQuery(const FbQuery &) = delete;
    FbQuery &operator=(const FbQuery &) = delete;

    int parameterCount() const;
    QStringList parameterNames() const; // per position: upper-cased name, or empty for "?"
    void bind(int index, const QVariant &value); // 0-based
    void bind(const QString &name, const QVariant &value); // every ":NAME" occurrence

    void execute(); // runs it; for a SELECT opens the cursor
    bool next(); // moves to the next row of a SELECT; false at the end

    int columnCount() const;
    const FbColumn &column(int index) const;
    int columnIndex(const QString &name) const; // case-insensitive; -1 when absent
    QVariant value(int index) const;
    QVariant value(const QString &name) const; // throws EnsinoError for an unknown column

    int rowsAffected() const; // of an INSERT/UPDATE/DELETE

    // For readers of millions of rows that keep few distinct values: next() stops converting
    // every column; bruto() gives a column as sent, and value() converts only the column asked
    // for, each time it is asked. Blob columns are not read in this mode.
    void setLeituraBruta(bool bruta);
    FbCampoBruto bruto(int index) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
