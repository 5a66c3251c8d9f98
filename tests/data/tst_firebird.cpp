/*
 * Exercises the Firebird access layer against a real database file created in a temporary
 * directory. FbDatabase attaches, FbTransaction scopes work, FbQuery runs statements with
 * positional or named parameters, and SqlClientDataSet wraps queries in a dataset with typed field
 * definitions. The slots share one attachment, m_db, which is created in initTestCase and detached
 * in cleanupTestCase. Tests that store rows get a fresh table from newTable, so data never leaks
 * between them. FbDecimal conversions and FbSqlParameters::translate are checked without touching
 * the server, and failures surface as EnsinoError carrying the message and SQL code.
 */
#include "EnsinoError.h"
#include "FbDatabase.h"
#include "FbDecimal.h"
#include "FbQuery.h"
#include "FbSqlParameters.h"
#include "FbTransaction.h"
#include "SqlClientDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>

using namespace Qt::StringLiterals;

class TestFirebird : public QObject {
    Q_OBJECT

private:
    // The directory is made when the test object is built, before initTestCase runs. It goes under
    // ENSINO_TEST_TMP when that is set, and by default QTemporaryDir removes it and its contents
    // on destruction.
    QTemporaryDir m_dir { tempBase() + u"/firebird-XXXXXX"_s };
    FbDatabase m_db;
    // Counter behind the table names T1, T2 and so on. It grows for the whole run because every
    // table lives in the same database file.
    int m_tables = 0;
    QString m_typesTable; // one row of every column type, for the dataset tests

    // An empty or unset ENSINO_TEST_TMP falls back to the system temp path. A set one is created
    // first, so the template's parent directory exists when QTemporaryDir uses it.
    static QString tempBase()
    {
        const QString base = qEnvironmentVariable("ENSINO_TEST_TMP");
        if (base.isEmpty())
            return QDir::tempPath();
        QDir().mkpath(base);
        return base;
    }

    // Every attachment in these tests, including the second ones opened inside some slots, uses
    // these settings, so they all reach the one file.
    FbConnectParams params() const
    {
        FbConnectParams p;
        p.location = m_dir.filePath(u"TESTE.FDB"_s);
        p.user = u"SYSDBA"_s;
        p.password = u"masterkey"_s;
        return p;
    }

    QString newTable(const QString &columns)
    {
        // Pre-increment makes the first table T1 and the next T2, so names never repeat within a
        // run.
        const QString name = u"T%1"_s.arg(++m_tables);
        m_db.executeImmediate(u"create table %1 (%2)"_s.arg(name, columns));
        return name;
    }

    // Runs one query in its own short transaction and returns the first column of the first row,
    // or an invalid QVariant when there is no row. The default ReadCommittedWait sees everything
    // committed before the call, which the count checks after other attachments' work rely on.
    QVariant scalar(
        const QString &sql, FbTransaction::Isolation isolation = FbTransaction::Isolation::ReadCommittedWait)
    {
        FbTransaction tr(m_db, isolation);
        FbQuery q(tr, sql);
        q.execute();
        const QVariant result = q.next() ? q.value(0) : QVariant();
        tr.commit();
        return result;
    }

private slots:
    void initTestCase()
    {
        // Nothing else can run if the temporary directory could not be made, and errorString
        // reports why.
        QVERIFY2(m_dir.isValid(), qPrintable(m_dir.errorString()));
        // create both makes the file and attaches to it, as the next check shows.
        // createRefusesExistingFile later relies on this file already existing.
        m_db.create(params());
        QVERIFY(m_db.isAttached());
    }

    void cleanupTestCase() { m_db.detach(); }

    void decimalText_data()
    {
        QTest::addColumn<qint64>("unscaled");
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");

        QTest::newRow("cent") << qint64(1) << 2 << u"0.01"_s << 0.01;
        QTest::newRow("negative below one") << qint64(-5) << 2 << u"-0.05"_s << -0.05;
        QTest::newRow("zero keeps decimals") << qint64(0) << 2 << u"0.00"_s << 0.0;
        // The point sits two digits from the right of the unscaled integer: 123456789012 at scale
        // 2 is 1234567890.12.
        QTest::newRow("large") << qint64(123456789012) << 2 << u"1234567890.12"_s << 1234567890.12;
        QTest::newRow("no scale") << qint64(-7) << 0 << u"-7"_s << -7.0;
        // Past 2^53 the unscaled value itself is not a double: the result must still be the
        // double nearest to the decimal.
        QTest::newRow("beyond 2^53") << qint64(9007199254740993) << 2 << u"90071992547409.93"_s
                                     << 90071992547409.93;
        // The minimum qint64 has no positive counterpart in qint64, so its text cannot come from
        // negating it first. Scale 4 puts the point four digits in: -922337203685477.5808.
        QTest::newRow("most negative")
            << std::numeric_limits<qint64>::min() << 4 << u"-922337203685477.5808"_s << -922337203685477.5808;
    }

    void decimalText()
    {
        QFETCH(qint64, unscaled);
        QFETCH(int, scale);
        QFETCH(QString, text);
        QFETCH(double, number);
        const FbDecimal decimal { unscaled, scale };
        QCOMPARE(decimal.toString(), text);
        QCOMPARE(decimal.toDouble(), number); // exact equality: both are the nearest double
    }

    void namedParameters_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("translated");
        QTest::addColumn<QStringList>("names");

        // A named parameter becomes ? and its name is upper-cased like an unquoted identifier. A
        // plain ? gets an empty name, so names lines up one to one with the placeholders in order.
        QTest::newRow("named and positional")
            << u"select * from T where A = :nome and B = ?"_s << u"select * from T where A = ? and B = ?"_s
            << QStringList { u"NOME"_s, QString() };
        // Each occurrence keeps its own slot, so the name V appears twice and binding it must fill
        // both.
        QTest::newRow("same name twice")
            << u"where A = :V or B = :V"_s << u"where A = ? or B = ?"_s << QStringList { u"V"_s, u"V"_s };
        // Colons inside string literals, quoted identifiers, block comments and line comments are
        // left alone. Only :E_1, after the newline that ends the line comment, is replaced.
        QTest::newRow("inside literals and comments")
            << u"select ':A', \"x:B\", '10:30' /* :C */ from T -- :D\nwhere X = :E_1"_s
            << u"select ':A', \"x:B\", '10:30' /* :C */ from T -- :D\nwhere X = ?"_s
            << QStringList { u"E_1"_s };
        // A doubled quote stays inside the literal instead of closing it, so :X is still literal
        // text.
        QTest::newRow("doubled quote in a literal")
            << u"values ('D''Ávila :X', :Y)"_s << u"values ('D''Ávila :X', ?)"_s << QStringList { u"Y"_s };
        // Inside execute block, :N names a PSQL variable rather than a parameter, so the text is
        // unchanged and no names are listed.
        QTest::newRow("block variables")
            << u"execute block returns (N integer) as begin select 1 from RDB$DATABASE "
               u"into :N; suspend; end"_s
            << u"execute block returns (N integer) as begin select 1 from RDB$DATABASE "
               u"into :N; suspend; end"_s
            << QStringList();
        // A ? inside quotes is no placeholder; only the second one counts, with an empty name.
        QTest::newRow("question mark in a literal")
            << u"where A = '?' and B = ?"_s << u"where A = '?' and B = ?"_s << QStringList { QString() };
    }

    void namedParameters()
    {
        QFETCH(QString, sql);
        QFETCH(QString, translated);
        QFETCH(QStringList, names);
        const FbSqlParameters result = FbSqlParameters::translate(sql);
        QCOMPARE(result.sql, translated);
        QCOMPARE(result.names, names);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("bound");
        QTest::addColumn<QVariant>("expected");
        QTest::addColumn<int>("storedBytes"); // what the server keeps for text: -1 when not checked

        // Each byte is i * 7 truncated to char. Since 7 and 256 share no factor, every byte value
        // occurs, so any truncation or recoding shows.
        QByteArray binary(100000, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 7);
        const auto decimal = [](qint64 unscaled, int scale) {
            return QVariant::fromValue(FbDecimal { unscaled, scale });
        };

        // storedBytes 7 shows that the apostrophe goes through as a bound value and that each
        // character, Á included, takes one byte in win1252.
        QTest::newRow("apostrophe") << u"varchar(40) character set win1252"_s << QVariant(u"D'Ávila"_s)
                                    << QVariant(u"D'Ávila"_s) << 7;
        // char(5) is padded to its length, so three characters come back with two trailing spaces,
        // five bytes in all.
        QTest::newRow("win1252 char keeps padding")
            << u"char(5) character set win1252"_s << QVariant(u"ÇÃÉ"_s) << QVariant(u"ÇÃÉ  "_s) << 5;
        // An empty string binds as a zero-length value, not as null.
        QTest::newRow("empty string is not null")
            << u"varchar(10)"_s << QVariant(u""_s) << QVariant(u""_s) << 0;
        QTest::newRow("null") << u"integer"_s << QVariant() << QVariant() << -1;
        QTest::newRow("integer") << u"integer"_s << QVariant(-42) << QVariant(-42) << -1;
        QTest::newRow("bigint") << u"bigint"_s << QVariant(qint64(1) << 40) << QVariant(qint64(1) << 40)
                                << -1;
        QTest::newRow("double") << u"double precision"_s << QVariant(0.1) << QVariant(0.1) << -1;
        QTest::newRow("boolean") << u"boolean"_s << QVariant(true) << QVariant(true) << -1;
        QTest::newRow("numeric cent") << u"numeric(14,2)"_s << decimal(1, 2) << decimal(1, 2) << -1;
        QTest::newRow("numeric large")
            << u"numeric(14,2)"_s << decimal(123456789012, 2) << decimal(123456789012, 2) << -1;
        QTest::newRow("numeric negative") << u"numeric(14,2)"_s << decimal(-5, 2) << decimal(-5, 2) << -1;
        // 0.1 stored in numeric(9,2) comes back as a decimal, unscaled 10 at scale 2, not as the
        // double that was bound.
        QTest::newRow("numeric(9,2) from a double")
            << u"numeric(9,2)"_s << QVariant(0.1) << decimal(10, 2) << -1;
        // Text is parsed as a decimal: 12.34 becomes 1234 at scale 2.
        QTest::newRow("numeric from text")
            << u"numeric(14,2)"_s << QVariant(u"12.34"_s) << decimal(1234, 2) << -1;
        QTest::newRow("date") << u"date"_s << QVariant(QDate(2019, 2, 28)) << QVariant(QDate(2019, 2, 28))
                              << -1;
        QTest::newRow("timestamp") << u"timestamp"_s
                                   << QVariant(QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58, 123)))
                                   << QVariant(QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58, 123))) << -1;
        QTest::newRow("time") << u"time"_s << QVariant(QTime(8, 30, 15)) << QVariant(QTime(8, 30, 15)) << -1;
        QTest::newRow("text blob win1252")
            << u"blob sub_type text character set win1252"_s << QVariant(u"Educação ÇÃÉ"_s)
            << QVariant(u"Educação ÇÃÉ"_s) << 12;
        // Each ç takes two bytes in utf8 but one in win1252, so the same 40000 characters store as
        // 80000 and 40000 bytes respectively.
        QTest::newRow("long text blob")
            << u"blob sub_type text character set utf8"_s << QVariant(QString(40000, u'ç'))
            << QVariant(QString(40000, u'ç')) << 80000;
        QTest::newRow("long text blob win1252")
            << u"blob sub_type text character set win1252"_s << QVariant(QString(40000, u'ç'))
            << QVariant(QString(40000, u'ç')) << 40000;
        QTest::newRow("binary blob") << u"blob sub_type 0"_s << QVariant(binary) << QVariant(binary)
                                     << 100000;
    }

    void roundTrip()
    {
        QFETCH(QString, column);
        QFETCH(QVariant, bound);
        QFETCH(QVariant, expected);
        QFETCH(int, storedBytes);
        // Each row gets its own one-column table, so the single select below reads exactly the
        // value just inserted.
        const QString table = newTable(u"V "_s + column);
        {
            FbTransaction tr(m_db);
            // The statement names :VALOR but binds valor, so this also checks that binding by name
            // ignores case.
            FbQuery insert(tr, u"insert into %1 (V) values (:VALOR)"_s.arg(table));
            insert.bind(u"valor"_s, bound);
            insert.execute();
            QCOMPARE(insert.rowsAffected(), 1);
            tr.commit();
        }
        const QVariant read = scalar(u"select V from %1"_s.arg(table));
        // The type is compared first so that, for example, a decimal read back as a double fails
        // even where QVariant would convert the two and call them equal.
        QCOMPARE(read.metaType(), expected.metaType());
        QCOMPARE(read, expected);
        // octet_length counts stored bytes, which tells whether text kept its character set and
        // padding.
        if (storedBytes >= 0)
            QCOMPARE(
                scalar(u"select octet_length(V) from %1"_s.arg(table)).toLongLong(), qint64(storedBytes));
    }

    // Sums of many cents: exact as decimals, where summing doubles drifts (0.01 * 3 != 0.03).
    void decimalSums_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("3") << 3;
        QTest::newRow("10") << 10;
        QTest::newRow("1000") << 1000;
    }

    void decimalSums()
    {
        QFETCH(int, count);
        const QString table = newTable(u"V numeric(14,2)"_s);
        {
            FbTransaction tr(m_db);
            // One prepared statement is rebound and executed count times within a single
            // transaction; bind(0, ...) replaces the previous value.
            FbQuery insert(tr, u"insert into %1 (V) values (?)"_s.arg(table));
            for (int i = 0; i < count; ++i) {
                insert.bind(0, QVariant::fromValue(FbDecimal { 1, 2 }));
                insert.execute();
            }
            tr.commit();
        }
        // The cast keeps the sum at numeric(14,2). For 1000 rows the sum is 1000 cents, FbDecimal
        // {1000, 2}, whose double is 10.0.
        const QVariant sum = scalar(u"select cast(sum(V) as numeric(14,2)) from %1"_s.arg(table));
        QCOMPARE(sum.value<FbDecimal>(), (FbDecimal { count, 2 }));
        QCOMPARE(sum.value<FbDecimal>().toDouble(), count / 100.0);
    }

    void namedParameterUsedTwice()
    {
        const QString table = newTable(u"A integer, B integer"_s);
        m_db.executeImmediate(u"insert into %1 values (1, 2)"_s.arg(table));
        m_db.executeImmediate(u"insert into %1 values (3, 1)"_s.arg(table));
        m_db.executeImmediate(u"insert into %1 values (4, 5)"_s.arg(table));
        FbTransaction tr(m_db);
        // :X and :x are the same name, so both placeholders take one binding. With X = 1, rows
        // (1,2) match by A and (3,1) by B, giving N = 2 and max(A) = 3.
        FbQuery q(tr, u"select count(*) as N, max(A) from %1 where A = :X or B = :x"_s.arg(table));
        // parameterCount counts placeholders, not distinct names.
        QCOMPARE(q.parameterCount(), 2);
        q.bind(u"X"_s, 1);
        q.execute();
        QVERIFY(q.next());
        QCOMPARE(q.column(0).name, u"N"_s);
        // Looking up a column by name ignores case as well.
        QCOMPARE(q.value(u"n"_s), QVariant(2));
        QCOMPARE(q.value(1), QVariant(3));
        QVERIFY(!q.next());
        // Binding a name the statement lacks throws instead of being silently ignored.
        QVERIFY_THROWS_EXCEPTION(EnsinoError, q.bind(u"Y"_s, 1));
    }

    void serverErrors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("sqlCode");

        QTest::newRow("missing table") << u"select * from NAO_EXISTE"_s << u"Table unknown"_s << -204;
        QTest::newRow("syntax") << u"selec 1 from RDB$DATABASE"_s << u"Token unknown"_s << -104;
        QTest::newRow("conversion") << u"select cast('abc' as integer) from RDB$DATABASE"_s
                                    << u"conversion error"_s << -413;
    }

    void serverErrors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, message);
        QFETCH(int, sqlCode);
        // execute and next both sit inside the try so the check holds whichever step raises the
        // error; reaching QFAIL means neither threw.
        try {
            FbTransaction tr(m_db);
            FbQuery q(tr, sql);
            q.execute();
            q.next();
            QFAIL("no error raised");
        } catch (const EnsinoError &e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), sqlCode);
        }
    }

    void duplicateKeyIsAnError()
    {
        // The primary key makes the second identical insert fail with SQL code -803.
        const QString table = newTable(u"ID integer not null primary key"_s);
        m_db.executeImmediate(u"insert into %1 values (1)"_s.arg(table));
        try {
            m_db.executeImmediate(u"insert into %1 values (1)"_s.arg(table));
            QFAIL("no error raised");
        } catch (const EnsinoError &e) {
            QVERIFY2(e.message().contains(u"PRIMARY or UNIQUE KEY"_s), qPrintable(e.message()));
            QCOMPARE(e.sqlCode(), -803);
        }
        // The failed command's transaction was rolled back, so the connection still works.
        QCOMPARE(scalar(u"select count(*) from %1"_s.arg(table)), QVariant(1));
    }

    void uncommittedWorkIsRolledBack()
    {
        const QString table = newTable(u"ID integer"_s);
        {
            // The transaction leaves scope without a commit, so its insert is undone and the count
            // reads 0.
            FbTransaction tr(m_db);
            FbQuery(tr, u"insert into %1 values (1)"_s.arg(table)).execute();
        }
        QCOMPARE(scalar(u"select count(*) from %1"_s.arg(table)), QVariant(0));

        // Detaching with a transaction still open rolls it back instead of failing.
        FbDatabase other;
        // A second attachment to the same file, whose transaction is separate from any on m_db.
        other.attach(params());
        FbTransaction pending(other);
        FbQuery(pending, u"insert into %1 values (2)"_s.arg(table)).execute();
        other.detach();
        // After detach, the transaction object is still in scope but no longer active.
        QVERIFY(!pending.isActive());
        QCOMPARE(scalar(u"select count(*) from %1"_s.arg(table)), QVariant(0));
    }

    void snapshotIgnoresLaterCommits()
    {
        const QString table = newTable(u"ID integer"_s);
        m_db.executeImmediate(u"insert into %1 values (1)"_s.arg(table));
        const QString count = u"select count(*) from %1"_s.arg(table);

        // All three transactions start before the other attachment's insert. The snapshot keeps
        // its starting view, while the two read-committed ones see later commits.
        FbTransaction snapshot(m_db, FbTransaction::Isolation::SnapshotReadOnly);
        FbTransaction readCommitted(m_db);
        FbTransaction readOnly(m_db, FbTransaction::Isolation::ReadCommittedReadOnly);
        const auto countIn = [&](FbTransaction &tr) {
            FbQuery q(tr, count);
            q.execute();
            return q.next() ? q.value(0).toInt() : -1;
        };
        QCOMPARE(countIn(snapshot), 1);
        QCOMPARE(countIn(readCommitted), 1);

        FbDatabase other;
        other.attach(params());
        // The count rising to 2 in readCommitted shows this insert is committed by the time the
        // next counts run.
        other.executeImmediate(u"insert into %1 values (2)"_s.arg(table));

        QCOMPARE(countIn(snapshot), 1);
        QCOMPARE(countIn(readCommitted), 2);
        QCOMPARE(countIn(readOnly), 2);
        // Both read-only transactions refuse a write with an EnsinoError.
        for (FbTransaction *tr : { &snapshot, &readOnly })
            QVERIFY_THROWS_EXCEPTION(
                EnsinoError, FbQuery(*tr, u"insert into %1 values (3)"_s.arg(table)).execute());
    }

    void dataSetFieldTypes_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<FieldType>("type");
        QTest::addColumn<int>("size");
        QTest::addColumn<QVariant>("value");

        // smallint and integer both map to Integer. size is non-zero only for text fields, where
        // it is the declared length: 3 for CH and 30 for VC.
        QTest::newRow("smallint") << u"SI"_s << FieldType::Integer << 0 << QVariant(7);
        QTest::newRow("integer") << u"NI"_s << FieldType::Integer << 0 << QVariant(2);
        QTest::newRow("bigint") << u"BI"_s << FieldType::LargeInt << 0 << QVariant(qint64(5000000000));
        // numeric(14,2) reads as Float in the dataset: the decimal 123456789012 at scale 2 becomes
        // the double 1234567890.12.
        QTest::newRow("numeric") << u"VALOR"_s << FieldType::Float << 0 << QVariant(1234567890.12);
        QTest::newRow("double") << u"DP"_s << FieldType::Float << 0 << QVariant(0.5);
        QTest::newRow("char win1252") << u"CH"_s << FieldType::String << 3 << QVariant(u"ÇÃÉ"_s);
        QTest::newRow("varchar") << u"VC"_s << FieldType::String << 30 << QVariant(u"D'Ávila"_s);
        QTest::newRow("text blob") << u"MEMO"_s << FieldType::Memo << 0 << QVariant(u"Educação"_s);
        QTest::newRow("binary blob") << u"BIN"_s << FieldType::Blob << 0
                                     << QVariant(QByteArray("\x00\xff", 2));
        QTest::newRow("date") << u"DT"_s << FieldType::Date << 0 << QVariant(QDate(2019, 3, 31));
        QTest::newRow("timestamp") << u"TS"_s << FieldType::DateTime << 0
                                   << QVariant(QDateTime(QDate(2019, 3, 31), QTime(12, 0)));
        QTest::newRow("boolean") << u"BO"_s << FieldType::Boolean << 0 << QVariant(false);
        // TOTAL is an aliased expression and still gets a field type. Its value is 1234567890.12 +
        // 0.01 = 1234567890.13.
        QTest::newRow("alias of an expression")
            << u"TOTAL"_s << FieldType::Float << 0 << QVariant(1234567890.13);
    }

    void dataSetFieldTypes()
    {
        QFETCH(QString, field);
        QFETCH(FieldType, type);
        QFETCH(int, size);
        QFETCH(QVariant, value);
        // The table is created and filled on the first data row only. Later rows reuse it because
        // they all describe columns of the same record.
        if (m_typesTable.isEmpty()) {
            m_typesTable
                = newTable(u"SI smallint, NI integer, BI bigint, VALOR numeric(14,2), DP double precision, "
                           u"CH char(3) character set win1252, VC varchar(30) character set win1252, "
                           u"MEMO blob sub_type text character set win1252, BIN blob, DT date, TS timestamp, "
                           u"BO boolean"_s);
            FbTransaction tr(m_db);
            FbQuery insert(
                tr, u"insert into %1 values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s.arg(m_typesTable));
            const QVariantList values { 7, 2, qint64(5000000000),
                QVariant::fromValue(FbDecimal { 123456789012, 2 }), 0.5, u"ÇÃÉ"_s, u"D'Ávila"_s,
                u"Educação"_s, QByteArray("\x00\xff", 2), QDate(2019, 3, 31),
                QDateTime(QDate(2019, 3, 31), QTime(12, 0)), false };
            for (int i = 0; i < values.size(); ++i)
                insert.bind(i, values.at(i));
            insert.execute();
            // A second row of nulls but for the key, which the query's parameter leaves out.
            for (int i = 0; i < values.size(); ++i)
                insert.bind(i, i == 1 ? QVariant(1) : QVariant());
            // Executing the same statement again with the new bindings adds the second row.
            insert.execute();
            tr.commit();
        }

        SqlClientDataSet ds(m_db, u"cdsTeste"_s);
        // The named :MINIMO is set as minimo. NI >= 2 keeps only the first row, hence recordCount
        // 1.
        ds.setCommandText(
            u"select t.*, VALOR + 0.01 as TOTAL from %1 t where NI >= :MINIMO"_s.arg(m_typesTable));
        ds.setParam(u"minimo"_s, 2);
        ds.open();
        // Opening the dataset runs exactly one statement.
        QCOMPARE(ds.statementCount(), 1);
        QCOMPARE(ds.recordCount(), 1);
        const int index = ds.fieldIndex(field);
        QVERIFY(index >= 0);
        QCOMPARE(ds.fieldDef(index).type, type);
        QCOMPARE(ds.fieldDef(index).size, size);
        ds.first();
        QCOMPARE(ds.value(field), value);
    }

    void dataSetNullsAndCommands()
    {
        const QString table = newTable(u"ID integer, NOME varchar(20)"_s);
        SqlClientDataSet ds(m_db, u"cdsAux"_s);
        ds.setCommandText(u"insert into %1 values (:ID, :NOME)"_s.arg(table));
        ds.setParam(u"ID"_s, 1);
        ds.setParam(u"NOME"_s, u"Ana"_s);
        // execute returns the number of rows affected.
        QCOMPARE(ds.execute(), 1);
        ds.clearParams(); // an unset parameter goes as null
        ds.setParam(u"ID"_s, 2);
        // clearParams left NOME unset, so this row stores null in NOME.
        QCOMPARE(ds.execute(), 1);

        // Given a transaction the dataset leaves committing to its owner.
        {
            FbTransaction tr(m_db);
            ds.setTransaction(&tr);
            ds.setCommandText(u"delete from %1"_s.arg(table));
            // The delete runs in tr, which leaves scope without a commit, so both rows are still
            // there for the select below.
            QCOMPARE(ds.execute(), 2);
            // The transaction is cleared before tr is destroyed, so the dataset holds no pointer
            // to it afterwards.
            ds.setTransaction(nullptr);
        }

        ds.setCommandText(u"select NOME from %1 order by ID"_s.arg(table));
        ds.open();
        QCOMPARE(ds.recordCount(), 2);
        ds.first();
        QCOMPARE(ds.asString(u"NOME"_s), u"Ana"_s);
        ds.next();
        QVERIFY(ds.isNull(u"NOME"_s));
        // Two inserts, the delete and the select make four statements run through this dataset.
        QCOMPARE(ds.statementCount(), 4);
    }

    void createRefusesExistingFile()
    {
        // The size taken before the refused create shows the existing file was neither overwritten
        // nor truncated.
        const qint64 size = QFileInfo(params().location).size();
        FbDatabase second;
        QVERIFY_THROWS_EXCEPTION(EnsinoError, second.create(params()));
        // A refused create leaves the object unattached.
        QVERIFY(!second.isAttached());
        QCOMPARE(QFileInfo(params().location).size(), size);
    }
};

QTEST_GUILESS_MAIN(TestFirebird)
#include "tst_firebird.moc"
