#pragma once

#include "FbDatabase.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

// A fresh database with the whole schema, in a temporary folder of its own (under
// $ENSINO_TEST_TMP when set, else the system's temporary folder), removed with the object.
// The object stays attached; other attachments (a Tdm, say) can open path() alongside.
class TestDatabase {
public:
    explicit TestDatabase(const QString &fileName = QStringLiteral("KOLV2019.FDB"));
    ~TestDatabase();
    TestDatabase(const TestDatabase &) = delete;
    TestDatabase &operator=(const TestDatabase &) = delete;

    FbDatabase &db() { return m_db; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }
    // What to attach another connection with.
    FbConnectParams params() const;

    // One statement in its own committed transaction; "?" placeholders take `values` in order.
    void exec(const QString &sql, const QVariantList &values = {});
    // The first column of the first row (invalid when there is no row or it is null).
    QVariant scalar(const QString &sql, const QVariantList &values = {});

    // A base folder for temporary files of the tests, created when missing.
    static QString tempBase();

private:
    QTemporaryDir m_dir;
    QString m_path;
    FbDatabase m_db;
};
