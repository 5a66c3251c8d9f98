#include "EnsinoError.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

void escreve(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray umPacote(const QString &valor)
{
    ClientDataSet ds;
    ds.addField(u"NOME"_s, FieldType::String, 20);
    ds.createDataSet();
    ds.append();
    ds.setValue(u"NOME"_s, valor);
    ds.post();
    return ds.saveToXml();
}

} // namespace

class TestXmlStore : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_db = std::make_unique<TestDatabase>();
        m_dm = std::make_unique<Tdm>();
        m_dm->connectTo(m_db->params());
        m_dir = std::make_unique<QTemporaryDir>(TestDatabase::tempBase() + u"/xmlstore-XXXXXX"_s);
        QVERIFY(m_dir->isValid());
    }
    void cleanup()
    {
        m_dm.reset();
        m_db.reset();
        m_dir.reset();
    }

    // A file on disk is taken into the store under its upper-cased name, replacing a copy
    // stored before, and renamed on disk so that it is taken in once.
    void importsALegacyFileOnce_data()
    {
        QTest::addColumn<bool>("storedBefore");
        QTest::addColumn<bool>("throughLoad"); // LOAD_XML_DB, else XML_DB_EXISTE
        QTest::newRow("new, exists") << false << false;
        QTest::newRow("new, load") << false << true;
        QTest::newRow("replaces stored, exists") << true << false;
        QTest::newRow("replaces stored, load") << true << true;
    }
    void importsALegacyFileOnce()
    {
        QFETCH(bool, storedBefore);
        QFETCH(bool, throughLoad);
        if (storedBefore)
            m_db->exec(u"INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('CONFIG.XML', ?)"_s,
                { umPacote(u"ANTIGO"_s) });
        const QString path = filePath(u"Config.xml"_s);
        const QByteArray disk = umPacote(u"DO DISCO"_s);
        escreve(path, disk);

        ClientDataSet ds;
        if (throughLoad) {
            m_dm->LOAD_XML_DB(ds, path);
            QVERIFY(ds.active());
            QCOMPARE(ds.asString(u"NOME"_s), u"DO DISCO"_s);
        } else {
            QVERIFY(m_dm->XML_DB_EXISTE(path));
        }
        QCOMPARE(
            m_db->scalar(u"SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = 'CONFIG.XML'"_s).toByteArray(),
            disk);
        QCOMPARE(m_db->scalar(u"SELECT COUNT(*) FROM XMLFORFILES"_s).toInt(), 1);
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(filePath(u"_IMPORTADO_Config.xml"_s)));

        // Later reads use the stored copy, even after a save from another workstation.
        ClientDataSet novo;
        novo.loadFromXml(umPacote(u"NOVO"_s));
        m_dm->SAVE_XML_DB(novo, path);
        ClientDataSet again;
        m_dm->LOAD_XML_DB(again, filePath(u"config.XML"_s));
        QCOMPARE(again.asString(u"NOME"_s), u"NOVO"_s);
    }

    void absentFileAndEmptyDataset()
    {
        const QString path = filePath(u"NADA.XML"_s);
        QVERIFY(!m_dm->XML_DB_EXISTE(path));

        ClientDataSet ds;
        ds.loadFromXml(umPacote(u"MANTIDO"_s));
        m_dm->LOAD_XML_DB(ds, path);
        QCOMPARE(ds.asString(u"NOME"_s), u"MANTIDO"_s); // nothing stored: left as it was

        // An empty dataset writes nothing and leaves the disk file alone.
        ds.emptyDataSet();
        escreve(path, "x");
        m_dm->SAVE_XML_DB(ds, path);
        QCOMPARE(m_db->scalar(u"SELECT COUNT(*) FROM XMLFORFILES"_s).toInt(), 0);
        QVERIFY(QFile::exists(path));
    }

    // A write the database refuses (here a name longer than the column) is an error, not a
    // silent success, and the disk file stays where it is for the next attempt.
    void aFailedWriteThrowsAndKeepsTheDiskFile_data()
    {
        QTest::addColumn<int>("operation"); // 0 save, 1 exists, 2 load
        QTest::newRow("save") << 0;
        QTest::newRow("exists") << 1;
        QTest::newRow("load") << 2;
    }
    void aFailedWriteThrowsAndKeepsTheDiskFile()
    {
        QFETCH(int, operation);
        const QString name = QString(97, u'A') + u".XML"_s; // 101 characters
        const QString path = filePath(name);
        escreve(path, umPacote(u"DO DISCO"_s));
        ClientDataSet ds;
        ds.loadFromXml(umPacote(u"NA MEMORIA"_s));

        bool thrown = false;
        try {
            if (operation == 0)
                m_dm->SAVE_XML_DB(ds, path);
            else if (operation == 1)
                m_dm->XML_DB_EXISTE(path);
            else
                m_dm->LOAD_XML_DB(ds, path);
        } catch (const EnsinoError &error) {
            thrown = true;
            QVERIFY2(!error.message().isEmpty(), "the database's message reaches the user");
        }
        QVERIFY(thrown);
        QVERIFY(QFile::exists(path));
        QVERIFY(!QFile::exists(filePath(u"_IMPORTADO_"_s + name)));
        QCOMPARE(ds.asString(u"NOME"_s), u"NA MEMORIA"_s);

        // Nothing was left half done on the connection: the next write commits.
        m_dm->SAVE_XML_DB(ds, filePath(u"OK.XML"_s));
        QCOMPARE(m_db->scalar(u"SELECT COUNT(*) FROM XMLFORFILES"_s).toInt(), 1);
    }

private:
    QString filePath(const QString &name) const { return m_dir->filePath(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Tdm> m_dm;
};

QTEST_GUILESS_MAIN(TestXmlStore)
#include "tst_xmlstore.moc"
