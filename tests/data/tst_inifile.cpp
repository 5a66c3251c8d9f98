/*
 * Exercises IniFile on real files in temporary folders. It covers reading values under the parsing
 * and encoding rules the suite's configuration files need, and writing a value so that only its
 * own line changes. It also covers writes that fail and must leave the file as it was, and finding
 * a file whose name differs only in case. Each test writes raw bytes, opens an IniFile on the
 * path, and compares either the value read or the file's bytes afterwards.
 */
#include "ConteudoDePasta.h"
#include "EnsinoError.h"
#include "IniFile.h"
#include "MotivoSistema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Fails the test unless every byte was written.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A file as the suite's Windows modules leave it: CRLF, comments, several sections.
const QByteArray SuiteFile = "; configuracao da estacao\r\n"
                             "[KOLV]\r\n"
                             "Ano=2019\r\n"
                             "Servidor = srv01 \r\n"
                             "\r\n"
                             "[ENSINOMERUVA]\r\n"
                             "QUADRO2=O\r\n";

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT

private slots:
    void read_data();
    void read();
    void missingFile();
    void write_data();
    void write();
    void writeFailure_data();
    void writeFailure();
    void lookupIgnoresCase();

private:
    // Shared by the read and write rows. Each row rewrites its file under a fixed name, so the
    // rows stay independent.
    QTemporaryDir m_dir;
};

// Rows expect section and key names to match in any case, and blanks around names and values to be
// trimmed unless one pair of matching quotes encloses the value. The first matching key in the
// first matching section that has it wins. Lines before any section, or starting with ";", hold no
// keys. An empty value comes back empty instead of the default.
void TestIniFile::read_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("expected");

    QTest::newRow("names ignore case")
        << QByteArray("[Kolv]\r\nservidor=srv\r\n") << u"KOLV"_s << u"SERVIDOR"_s << u"x"_s << u"srv"_s;
    QTest::newRow("blanks around key and value")
        << QByteArray("[KOLV]\n  Ano  =   2019  \t\n") << u"KOLV"_s << u"Ano"_s << QString() << u"2019"_s;
    QTest::newRow("header with blanks")
        << QByteArray(" [ KOLV ] \nAno=1\n") << u"kolv"_s << u"ano"_s << QString() << u"1"_s;
    QTest::newRow("double quotes keep inner blanks")
        << QByteArray("[KOLV]\nServidorTABDEF=\"   \"\n") << u"KOLV"_s << u"ServidorTABDEF"_s << u"d"_s
        << u"   "_s;
    QTest::newRow("single quotes") << QByteArray("[KOLV]\nA='x y'\n") << u"KOLV"_s << u"A"_s << QString()
                                   << u"x y"_s;
    QTest::newRow("unpaired quote stays")
        << QByteArray("[KOLV]\nA=\"x\n") << u"KOLV"_s << u"A"_s << QString() << u"\"x"_s;
    QTest::newRow("value with '='") << QByteArray("[KOLV]\nA=b=c\n") << u"KOLV"_s << u"A"_s << QString()
                                    << u"b=c"_s;
    QTest::newRow("empty value is not missing")
        << QByteArray("[KOLV]\nServidor=\n") << u"KOLV"_s << u"Servidor"_s << u"d"_s << QString();
    QTest::newRow("missing key") << QByteArray("[KOLV]\nAno=2019\n") << u"KOLV"_s << u"Servidor"_s << u"d"_s
                                 << u"d"_s;
    QTest::newRow("missing section") << QByteArray("[KOLV]\nAno=2019\n") << u"OUTRA"_s << u"Ano"_s << u"d"_s
                                     << u"d"_s;
    QTest::newRow("key of another section")
        << QByteArray("[A]\nk=1\n[B]\nj=2\n") << u"B"_s << u"k"_s << u"d"_s << u"d"_s;
    QTest::newRow("key before any section")
        << QByteArray("k=1\n[A]\n") << u"A"_s << u"k"_s << u"d"_s << u"d"_s;
    QTest::newRow("comment is no key") << QByteArray("[A]\n;k=1\n") << u"A"_s << u";k"_s << u"d"_s << u"d"_s;
    QTest::newRow("first of duplicates")
        << QByteArray("[A]\nk=1\nK=2\n[a]\nk=3\n") << u"A"_s << u"k"_s << QString() << u"1"_s;
    QTest::newRow("later duplicate section")
        << QByteArray("[A]\nx=1\n[B]\n[a]\nk=3\n") << u"A"_s << u"k"_s << QString() << u"3"_s;
    // With an empty file the default comes back, trimmed at its end as well.
    QTest::newRow("default loses trailing blanks") << QByteArray() << u"A"_s << u"k"_s << u"N  "_s << u"N"_s;
    QTest::newRow("last line without line end")
        << QByteArray("[A]\r\nk=v") << u"A"_s << u"k"_s << QString() << u"v"_s;
    // Bytes that are not valid UTF-8 are expected to be read as Windows-1252. Valid UTF-8, with or
    // without a byte-order mark, is read as UTF-8.
    QTest::newRow("Windows-1252") << QByteArray("[A]\nNome=S\xe3o Jo\xe3o \x80\n") << u"A"_s << u"Nome"_s
                                  << QString() << u"São João €"_s;
    QTest::newRow("UTF-8") << QByteArray("[A]\nNome=S\xc3\xa3o Jo\xc3\xa3o\n") << u"A"_s << u"Nome"_s
                           << QString() << u"São João"_s;
    QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF[A]\nk=v\n") << u"A"_s << u"k"_s << QString()
                                    << u"v"_s;
    QTest::newRow("non-ASCII section name")
        << QByteArray("[Configura\xe7\xe3o]\nk=v\n") << u"CONFIGURAÇÃO"_s << u"k"_s << QString() << u"v"_s;
}

void TestIniFile::read()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, defaultValue);
    QFETCH(QString, expected);

    const QString path = m_dir.filePath(u"read.ini"_s);
    writeBytes(path, content);
    // A fresh IniFile for each row, so nothing read earlier can be cached.
    QCOMPARE(IniFile(path).readString(section, key, defaultValue), expected);
}

// A missing file raises no error: reading yields the default.
void TestIniFile::missingFile()
{
    const IniFile ini(m_dir.filePath(u"nao-existe.ini"_s));
    QCOMPARE(ini.readString(u"KOLV"_s, u"SO_Servidor"_s, u"WINDOWS"_s), u"WINDOWS"_s);
}

// Rows expect every byte outside the changed line to survive, with the key's original spelling and
// the blanks before "=" kept. A new key follows the section's last key, ahead of any blank line,
// and a new section goes at the end. Added lines use the file's own line end, a missing final line
// end is supplied first, and a new file uses LF.
void TestIniFile::write_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("change keeps the rest byte for byte")
        << SuiteFile << u"ensinomeruva"_s << u"quadro2"_s << u"C"_s
        << QByteArray(SuiteFile).replace("QUADRO2=O", "QUADRO2=C");
    QTest::newRow("change keeps key spelling and blanks")
        << SuiteFile << u"KOLV"_s << u"SERVIDOR"_s << u"srv02"_s
        << QByteArray(SuiteFile).replace("Servidor = srv01 ", "Servidor = srv02");
    QTest::newRow("new key after the section's last key")
        << SuiteFile << u"KOLV"_s << u"DLL"_s << u"fbclient.dll"_s
        << QByteArray(SuiteFile).replace("srv01 \r\n", "srv01 \r\nDLL=fbclient.dll\r\n");
    QTest::newRow("new key in an empty section")
        << QByteArray("[A]\n[B]\nk=1\n") << u"A"_s << u"n"_s << u"2"_s << QByteArray("[A]\nn=2\n[B]\nk=1\n");
    QTest::newRow("new key after a last line without line end")
        << QByteArray("[A]\r\nk=1") << u"A"_s << u"n"_s << u"2"_s << QByteArray("[A]\r\nk=1\r\nn=2\r\n");
    QTest::newRow("new section at the end")
        << SuiteFile << u"NOVA"_s << u"k"_s << u"v"_s << SuiteFile + "[NOVA]\r\nk=v\r\n";
    QTest::newRow("new section, LF file without final line end")
        << QByteArray("[A]\nk=1") << u"B"_s << u"n"_s << u"2"_s << QByteArray("[A]\nk=1\n[B]\nn=2\n");
    QTest::newRow("new file") << QByteArray() << u"ENSINOMERUVA"_s << u"QUADRO2"_s << u"O"_s
                              << QByteArray("[ENSINOMERUVA]\nQUADRO2=O\n");
    // The encoding follows the file: Windows-1252 and UTF-8 with a mark stay as they are. A pure
    // ASCII file takes Windows-1252, or UTF-8 without a mark when the text has characters that
    // code page cannot hold.
    QTest::newRow("Windows-1252 file stays Windows-1252")
        << QByteArray("[A]\r\nNome=Jo\xe3o\r\nk=1\r\n") << u"A"_s << u"k"_s << u"Ação"_s
        << QByteArray("[A]\r\nNome=Jo\xe3o\r\nk=A\xe7\xe3o\r\n");
    QTest::newRow("UTF-8 file stays UTF-8")
        << QByteArray("\xEF\xBB\xBF[A]\nNome=Jo\xc3\xa3o\nk=1\n") << u"A"_s << u"k"_s << u"Ação"_s
        << QByteArray("\xEF\xBB\xBF[A]\nNome=Jo\xc3\xa3o\nk=A\xc3\xa7\xc3\xa3o\n");
    QTest::newRow("ASCII file takes the suite's code page")
        << QByteArray("[A]\nk=1\n") << u"A"_s << u"k"_s << u"Ação"_s << QByteArray("[A]\nk=A\xe7\xe3o\n");
    QTest::newRow("beyond the code page: UTF-8")
        << QByteArray("[A]\nk=1\n") << u"A"_s << u"k"_s << u"Ação ✓"_s
        << QByteArray("[A]\nk=A\xc3\xa7\xc3\xa3o \xe2\x9c\x93\n");
}

void TestIniFile::write()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString path = m_dir.filePath(u"write.ini"_s);
    // Removed first, so that a row with a null before starts from no file at all.
    QFile::remove(path);
    if (!before.isNull())
        writeBytes(path, before);

    IniFile ini(path);
    ini.writeString(section, key, value);
    QCOMPARE(conteudoDoArquivo(path), after);
    // Read back through the same object and through a new one, so the in-memory state and the disk
    // must agree.
    QCOMPARE(ini.readString(section, key), value);
    QCOMPARE(IniFile(path).readString(section, key), value);
}

void TestIniFile::writeFailure_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("error"); // errno whose text the message carries; 0: any text

    // The setups are a file without write permission, a folder without write permission, a path
    // that runs through a plain file, and a folder where the file should be.
    QTest::newRow("read-only file") << u"read-only file"_s << EACCES;
    QTest::newRow("read-only folder") << u"read-only folder"_s << EACCES;
    QTest::newRow("folder is a file") << u"folder is a file"_s << ENOTDIR;
    QTest::newRow("file is a folder") << u"file is a folder"_s << 0;
}

void TestIniFile::writeFailure()
{
    QFETCH(QString, setup);
    QFETCH(int, error);

    // A private folder, because this test changes its permissions.
    QTemporaryDir dir;
    const QString folder = dir.filePath(u"pasta"_s);
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + u"/Kolv.ini"_s;
    writeBytes(file, SuiteFile);
    QString path = file;

    // Restores the permissions on every exit, failures included, so the temporary folder can be
    // removed.
    const auto restore = qScopeGuard([&] {
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    });
    if (setup == u"read-only file") {
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
    } else if (setup == u"read-only folder") {
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    } else if (setup == u"folder is a file") {
        path += u"/Kolv.ini"_s;
    } else {
        path = folder;
    }
    // When the permission bits restrict nobody, the access rows cannot fail, so they are skipped.
    if (error == EACCES && QFileInfo(path).isWritable() && QFileInfo(folder).isWritable())
        QSKIP("permissions do not restrict this user (root)");

    IniFile ini(path);
    try {
        ini.writeString(u"ENSINOMERUVA"_s, u"QUADRO2"_s, u"C"_s);
        QFAIL("the write did not fail");
    } catch (const EnsinoError &e) {
        // The message must name the path in native separators.
        QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
        // The atomic write gives the reason in Portuguese; the read-only probe still Qt's text.
        if (error != 0)
            QVERIFY2(e.message().contains(motivoDoSistema(error))
                    || e.message().contains(QString::fromLocal8Bit(std::strerror(error))),
                qPrintable(e.message()));
    }
    // The original file must be unchanged, and no temporary or hidden file may be left in the
    // folder.
    QCOMPARE(conteudoDoArquivo(file), SuiteFile);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { u"Kolv.ini"_s });
}

// The suite's modules spell the file "KOLV.INI" or "Kolv.ini"; on this file system both must
// reach the same file, for reading and for writing.
void TestIniFile::lookupIgnoresCase()
{
    // The file exists only as KOLV.INI while IniFile is opened as Kolv.ini. fileName must resolve
    // to the existing spelling, and writing must update that file rather than add a second one.
    QTemporaryDir dir;
    writeBytes(dir.filePath(u"KOLV.INI"_s), QByteArray("[KOLV]\nAno=2019\n"));

    IniFile ini(dir.filePath(u"Kolv.ini"_s));
    QCOMPARE(ini.fileName(), dir.filePath(u"KOLV.INI"_s));
    QCOMPARE(ini.readString(u"KOLV"_s, u"Ano"_s), u"2019"_s);
    ini.writeString(u"KOLV"_s, u"Ano"_s, u"2020"_s);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList { u"KOLV.INI"_s });
    QCOMPARE(conteudoDoArquivo(dir.filePath(u"KOLV.INI"_s)), QByteArray("[KOLV]\nAno=2020\n"));
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
