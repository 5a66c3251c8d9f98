#include "TestDatabase.h"

#include "DemoDatabase.h"
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "SchemaScript.h"

#include <QDir>

using namespace Qt::StringLiterals;

QString TestDatabase::tempBase()
{
    const QString base = qEnvironmentVariable("ENSINO_TEST_TMP");
    if (base.isEmpty())
        return QDir::tempPath();
    QDir().mkpath(base);
    return base;
}

TestDatabase::TestDatabase(const QString &fileName)
    : m_dir(tempBase() + u"/ensino-XXXXXX"_s)
{
    if (!m_dir.isValid())
        throw EnsinoError(u"Não foi possível criar a pasta temporária: %1"_s.arg(m_dir.errorString()));
    m_path = m_dir.filePath(fileName);
    const FbConnectParams p = params();
    m_db.create(p);
    // Nothing of a test database needs to survive a crash; not waiting for the disk on every
    // page makes creating one several times faster.
    m_db.detach();
    DemoDatabase::setForcedWrites(p, false);
    m_db.attach(p);
    SchemaScript::createSchema(m_db);
}

TestDatabase::~TestDatabase()
{
    // Detach before the folder goes, so the engine lets go of the file.
    if (m_db.isAttached())
        m_db.detach();
}

FbConnectParams TestDatabase::params() const
{
    FbConnectParams p;
    p.location = m_path;
    p.user = u"SYSDBA"_s;
    return p;
}

// scalar() with its answer left unread: a statement with no row (an INSERT, DDL) answers none.
void TestDatabase::exec(const QString &sql, const QVariantList &values)
{
    scalar(sql, values);
}

QVariant TestDatabase::scalar(const QString &sql, const QVariantList &values)
{
    FbTransaction tr(m_db);
    FbQuery q(tr, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(i, values.at(i));
    q.execute();
    QVariant result;
    if (q.next())
        result = q.value(0);
    tr.commit();
    return result;
}
