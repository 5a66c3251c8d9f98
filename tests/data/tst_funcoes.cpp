/*
 * Checks the configuration and path helpers against real files in a temporary folder: reading
 * environment variables, cutting a root at its mark, locating the configuration file and its
 * per-user copy, resolving folder codes to paths, building connection parameters and probing
 * database files. Most tables go through linhasPorSeparador, so each row runs once with "\" and
 * once with "/". A Fixture builds the folders for one row, and its World turns a template into
 * both the expected string and a file-system path. The environment variables the rows set are
 * saved in initTestCase, cleared in init before every row and restored in cleanupTestCase.
 */
#include "ConnectionSettings.h"
#include "ConteudoDePasta.h"
#include "EnsinoError.h"
#include "FbDatabase.h"
#include "funcoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Every configuration is tried in both path conventions the suite's files use: "\" (written
// for Windows workstations) and "/" (this platform). Templates name places with
// %T% (the test's temporary folder), %L% (the local separator), %C% (%T%base%L%, the local
// database root), %D% (%T%share%L%, the workstation's view of a server's root), %E% (the
// executable's folder) and %SO% (the server system that writes paths like this machine).

namespace {

// The order here decides the order of rows: every backslash row comes before every slash row.
const QList<QChar> Separators { u'\\', u'/' };

QString separatorName(QChar separator)
{
    return separator == u'/' ? u"/"_s : u"\\"_s;
}

// Each case of a table once for each separator, named "<separator> <case's name>", in the
// columns "separator" and "caso".
template <class Caso> void linhasPorSeparador(const QList<Caso> &casos)
{
    // Both columns are added here, so a data function calling this must add no columns of its own.
    // Caso must be a declared metatype for the column and the row stream to compile.
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Caso>("caso");
    for (QChar separator : Separators)
        for (const Caso &caso : casos)
            QTest::addRow("%s %s", qPrintable(separatorName(separator)), caso.name) << separator << caso;
}

// Where CaminhoIni finds the configuration: the files and variables it meets, what it returns
// and the copy it leaves.
struct CasoIni {
    const char *name;
    QString exeIni; // content of KOLV.INI beside the executable; null: none
    // The name the file is written under beside the executable. CaminhoIni is always asked for the
    // upper-case name, so a different spelling here tests that the lookup ignores case.
    QString exeIniName;
    QString appData; // null: not set
    // Value for USERDOMAIN; null leaves it unset. One row pads its value with blanks to show that
    // they are ignored.
    QString userDomain;
    QString userCopy; // content of a copy already in %U%; null: none
    // Passed as CaminhoIni's third argument.
    bool force;
    // Template of the folder CaminhoIni must return: either the executable's folder or a per-user
    // folder.
    QString expected;
    // Template of the folder whose files are counted after the call. A folder that does not exist
    // counts as empty.
    QString copyFolder;
    QString expectedCopy; // null: no copy
};

// A folder code as CaminhoDiretorio resolves it under a configuration.
struct CasoDiretorio {
    const char *name;
    // Template written beside the executable; null writes no file at all.
    QString ini;
    QString code;
    // Template of the return value. It is empty for a code that server mode does not know.
    QString expected;
    QString created; // folder the call must have made
};

// A configuration or code CaminhoDiretorio refuses.
struct CasoFalha {
    const char *name;
    QString ini;
    QString code;
    QString message; // empty: any conversion error
};

// A database file TestaBaseDados is asked about, by folder code.
struct CasoBase {
    const char *name;
    // The tests expect this name to be looked for in the folder that the code resolves to.
    QString fileName;
    QString code;
    // Whether TestaBaseDados must report the file as a database it can open.
    bool opens;
};

// Ties one separator to the row's temporary root, so that templates expand to exactly the strings
// the code under test returns.
struct World {
    QChar separator;
    QString root; // file-system path of the temporary folder, ending with "/"

    // The installation handed to the code under test: the executable's folder %E%, written with
    // the world's separator.
    InstalacaoLocal local() const { return { expand(u"%E%"_s), separator }; }

    // Named markers expand first into forms that still contain %T% and %L%, and these two are
    // replaced last, so markers introduced by earlier replacements are expanded too. With
    // separator "\" and root "/tmp/q/", "%C%ARQ2019%L%" becomes "%T%base%L%ARQ2019%L%" and then
    // "\tmp\q\base\ARQ2019\".
    QString expand(QString text) const
    {
        text.replace(u"%C%"_s, u"%T%base%L%"_s);
        text.replace(u"%D%"_s, u"%T%share%L%"_s);
        text.replace(u"%E%"_s, u"%T%my inst%L%bin%L%"_s);
        text.replace(u"%UD%"_s, u"%T%appdata%L%Tavrel%L%my_inst%L%KOLV_8%L%"_s);
        text.replace(u"%U%"_s, u"%T%appdata%L%Tavrel%L%KOLV_8%L%"_s);
        text.replace(u"%SO%"_s, separator == u'/' ? u"LINUX"_s : u"WINDOWS"_s);
        // The root is rewritten in the world's separator, so in a backslash world the root part of
        // a path carries no slashes.
        text.replace(u"%T%"_s, QString(root).replace(u'/', separator));
        text.replace(u"%L%"_s, QString(separator));
        return text;
    }

    // A path of this world as the file system takes it.
    QString file(const QString &text) const { return QString(expand(text)).replace(separator, u'/'); }
};

// Replaces the file's content. On failure the error text is appended to the path in the message.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path + file.errorString()));
    file.write(bytes);
}

// The temporary folder of one case: the executable's folder, the year folders of the local
// root and of the share, and a plain file where a folder might be expected.
struct Fixture {
    // Declared before world because world's initialiser reads dir.path(), and members are built in
    // declaration order.
    QTemporaryDir dir;
    World world;

    // The executable's folder and both 2019 year folders exist beforehand, so codes that only name
    // them need to create nothing. The plain file afile stands where a folder would be needed, to
    // make folder creation fail.
    explicit Fixture(QChar separator)
        : world { separator, dir.path() + u'/' }
    {
        for (const auto &folder : { u"my inst/bin"_s, u"base/ARQ2019"_s, u"share/ARQ2019"_s })
            QDir().mkpath(dir.filePath(folder));
        writeFile(dir.filePath(u"afile"_s), "x");
    }

    // Writes the expanded configuration beside the executable, encoded in UTF-8. The name
    // parameter lets a row vary the file's spelling.
    void configure(const QString &iniTemplate, const QString &name = u"Kolv.ini"_s)
    {
        writeFile(world.file(u"%E%"_s) + name, world.expand(iniTemplate).toUtf8());
    }
};

// Local mode: the root is %C%, so year folders and subfolders land under base.
const QString LocalIni = u"[KOLV]\nAno=2019\nCaminho_Base_Dados=%C%\n"_s;
// Server mode with a Windows server: Caminho_Base_Dados is the server's own path, and
// Diretorio_Servidor is the share as this workstation sees it.
const QString WindowsServerIni = u"[KOLV]\nAno=2019\nServidor=srv\n"
                                 "Caminho_Base_Dados=E:\\Dados\\kolv_8\\\nDiretorio_Servidor=%D%\n"_s;
// The same server setup with SO_Servidor=LINUX, so server-side paths are expected to use "/".
const QString LinuxServerIni = u"[KOLV]\nAno=2019\nServidor=srv\nSO_Servidor=LINUX\n"
                               "Caminho_Base_Dados=/dados/kolv_8/\nDiretorio_Servidor=%D%\n"_s;

// The variables the rows set. This list drives the saving, clearing and restoring.
const QList<QByteArray> EnvironmentVariables { "APPDATA", "USERDOMAIN", "ENSINO_FB_USUARIO",
    "ENSINO_FB_SENHA", "ENSINO_TESTE_VARIAVEL" };

} // namespace

// Required so that QTest columns and QFETCH can carry the case structs.
Q_DECLARE_METATYPE(CasoIni)
Q_DECLARE_METATYPE(CasoDiretorio)
Q_DECLARE_METATYPE(CasoFalha)
Q_DECLARE_METATYPE(CasoBase)

class TestFuncoes : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void leVariavelAmbiente_data();
    void leVariavelAmbiente();
    void formaCortada_data();
    void formaCortada();
    void caminhoIni_data();
    void caminhoIni();
    void caminhoDiretorio_data();
    void caminhoDiretorio();
    void caminhoDiretorioFalha_data();
    void caminhoDiretorioFalha();
    void userCopyIsTheConfiguration();
    void conexaoParametros_data();
    void conexaoParametros();
    void testaBaseDados_data();
    void testaBaseDados();

private:
    // Values present when the run started. A variable missing from this map was unset and is unset
    // again at the end.
    QHash<QByteArray, QByteArray> m_savedEnvironment;
    // Created once and shared by every testaBaseDados row, independently of any Fixture.
    QTemporaryDir m_databases; // base/ARQ2019/KOLV2019.FDB, base/ARQ2018/KOLV2018.FDB
};

void TestFuncoes::initTestCase()
{
    // Saved before init first clears these variables, so the caller's values survive the run.
    for (const QByteArray &name : EnvironmentVariables) {
        if (qEnvironmentVariableIsSet(name.constData()))
            m_savedEnvironment.insert(name, qgetenv(name.constData()));
    }
    QVERIFY(m_databases.isValid());
    for (const auto &year : { u"2019"_s, u"2018"_s }) {
        const QString folder = m_databases.filePath(u"base/ARQ"_s + year);
        QVERIFY(QDir().mkpath(folder));
        // One empty database per year, created with the same user and password that the "suite's
        // account" row expects ConexaoParametros to fall back to.
        FbDatabase db;
        FbConnectParams params;
        params.location = folder + u"/KOLV"_s + year + u".FDB"_s;
        params.user = u"VXBXTPU2"_s;
        params.password = u"mbtx"_s;
        db.create(params);
        db.detach();
    }
    // A file with a database's extension but filler content, for the "not a database" row.
    writeFile(m_databases.filePath(u"base/ARQ2019/LIXO.FDB"_s), QByteArray(16384, '\x5a'));
}

// Runs before every row of every test, so a variable set by one row does not reach the next.
void TestFuncoes::init()
{
    for (const QByteArray &name : EnvironmentVariables)
        qunsetenv(name.constData());
}

void TestFuncoes::cleanupTestCase()
{
    for (const QByteArray &name : EnvironmentVariables) {
        if (m_savedEnvironment.contains(name))
            qputenv(name.constData(), m_savedEnvironment.value(name));
        else
            qunsetenv(name.constData());
    }
}

// QString comparison does not tell null from empty, so the "set empty" and "not set" rows cannot
// be told apart by the result.
void TestFuncoes::leVariavelAmbiente_data()
{
    QTest::addColumn<QByteArray>("value"); // null: not set
    QTest::addColumn<QString>("expected");

    // Leading and trailing blanks and non-ASCII letters must come through unchanged.
    QTest::newRow("set") << QByteArray(" C:\\Users\\joão ") << u" C:\\Users\\joão "_s;
    QTest::newRow("set empty") << QByteArray("") << QString();
    QTest::newRow("not set") << QByteArray() << QString();
}

void TestFuncoes::leVariavelAmbiente()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    if (!value.isNull())
        qputenv("ENSINO_TESTE_VARIAVEL", value);
    QCOMPARE(LeVariavelAmbiente(u"ENSINO_TESTE_VARIAVEL"_s), expected);
}

// The expected results keep everything up to and including the first "KOLV_8", found in any case
// and rewritten in upper case, and drop the rest. Without that mark the folder is returned as
// given; for example "C:\Dados\kolv_8\Base\" gives "C:\Dados\KOLV_8".
void TestFuncoes::formaCortada_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expected");

    QTest::newRow("ends right after the mark") << u"C:\\Dados\\kolv_8\\Base\\"_s << u"C:\\Dados\\KOLV_8"_s;
    QTest::newRow("mixed case, slashes") << u"/srv/Kolv_8/x/"_s << u"/srv/KOLV_8"_s;
    QTest::newRow("first of two marks") << u"/a/kolv_8/KOLV_8/"_s << u"/a/KOLV_8"_s;
    QTest::newRow("mark inside a name") << u"/aKOLV_8b/"_s << u"/aKOLV_8"_s;
    QTest::newRow("mark at the very end") << u"/a/kolv_8"_s << u"/a/KOLV_8"_s;
    // The text ends before a complete mark, so it is returned unchanged.
    QTest::newRow("window past the end") << u"/a/KOLV_"_s << u"/a/KOLV_"_s;
    QTest::newRow("no mark") << u"C:\\Dados\\KOLV8\\"_s << u"C:\\Dados\\KOLV8\\"_s;
    QTest::newRow("empty") << QString() << QString();
}

void TestFuncoes::formaCortada()
{
    QFETCH(QString, folder);
    QFETCH(QString, expected);
    QCOMPARE(FormaCortada(folder), expected);
}

// Rows expect the per-user folder only when terminal mode is on, APPDATA is set and not blank, and
// either a copy already exists and force is off, or no copy exists and one can be made. In every
// other row the executable's folder comes back. A new copy must match the original byte for byte,
// CRLF included.
void TestFuncoes::caminhoIni_data()
{
    const QString on = u"[KOLV]\r\nTERMINAL_SERVICES=S\r\n"_s;
    const QString old = u"[KOLV]\r\nAno=2018\r\n"_s;
    // The per-user folder %U% lies under this template.
    const QString appData = u"%T%appdata"_s;
    const QString kolv = u"KOLV.INI"_s;
    const QString none;
    // Fields follow CasoIni: the content and name of the file beside the executable, APPDATA,
    // USERDOMAIN, an existing copy, force, the expected result, the folder checked for a copy and
    // the expected copy. With the padded USERDOMAIN value of the "maker's domain" row the copy
    // goes to a folder per installation, %UD%.
    linhasPorSeparador(QList<CasoIni> {
        { "no file beside the executable", none, kolv, appData, none, none, false, u"%E%"_s, u"%U%"_s, none },
        { "terminal mode off", u"[KOLV]\nTERMINAL_SERVICES=N\n"_s, kolv, appData, none, none, false, u"%E%"_s,
            u"%U%"_s, none },
        { "lower-case s is off", u"[KOLV]\nTERMINAL_SERVICES=s\n"_s, kolv, appData, none, none, false,
            u"%E%"_s, u"%U%"_s, none },
        { "terminal mode on: copied once", on, kolv, appData, none, none, false, u"%U%"_s, u"%U%"_s, on },
        { "blanks around S", u"[kolv]\nterminal_services=\" S \"\n"_s, kolv, appData, none, none, false,
            u"%U%"_s, u"%U%"_s, u"[kolv]\nterminal_services=\" S \"\n"_s },
        { "file spelled Kolv.ini", on, u"Kolv.ini"_s, appData, none, none, false, u"%U%"_s, u"%U%"_s, on },
        { "no APPDATA", on, kolv, none, none, none, false, u"%E%"_s, u"%U%"_s, none },
        { "blank APPDATA", on, kolv, u"  "_s, none, none, false, u"%E%"_s, u"%U%"_s, none },
        { "existing copy is never refreshed", on, kolv, appData, none, old, false, u"%U%"_s, u"%U%"_s, old },
        { "forced copy never overwrites", on, kolv, appData, none, old, true, u"%E%"_s, u"%U%"_s, old },
        { "forced copy", on, kolv, appData, none, none, true, u"%U%"_s, u"%U%"_s, on },
        { "maker's domain: one folder per installation", on, kolv, appData, u" kolvsistemas "_s, none, false,
            u"%UD%"_s, u"%UD%"_s, on },
        { "another domain", on, kolv, appData, u"PREFEITURA"_s, none, false, u"%U%"_s, u"%U%"_s, on },
        { "per-user folder cannot be made", on, kolv, u"%T%afile"_s, none, none, false, u"%E%"_s,
            u"%T%afile%L%Tavrel%L%KOLV_8%L%"_s, none },
    });
}

void TestFuncoes::caminhoIni()
{
    QFETCH(QChar, separator);
    QFETCH(CasoIni, caso);

    Fixture fixture(separator);
    const World &world = fixture.world;
    // A null template writes no file at all, unlike an empty one.
    if (!caso.exeIni.isNull())
        fixture.configure(caso.exeIni, caso.exeIniName);
    if (!caso.appData.isNull())
        qputenv("APPDATA", world.expand(caso.appData).toUtf8());
    if (!caso.userDomain.isNull())
        qputenv("USERDOMAIN", caso.userDomain.toUtf8());
    if (!caso.userCopy.isNull()) {
        // The pre-existing copy is written as given, without expansion, so it can differ from the
        // file beside the executable.
        QVERIFY(QDir().mkpath(world.file(u"%U%"_s)));
        writeFile(world.file(u"%U%"_s) + u"KOLV.INI"_s, caso.userCopy.toUtf8());
    }

    // The upper-case name is asked for whatever name the row wrote, so rows with another spelling
    // depend on a case-insensitive lookup.
    QCOMPARE(CaminhoIni(world.local(), u"KOLV.INI"_s, caso.force), world.expand(caso.expected));

    const QDir copies(world.file(caso.copyFolder));
    // A missing folder gives an empty list, which the rows expecting no copy accept.
    const QStringList files = copies.entryList(QDir::Files);
    if (caso.expectedCopy.isNull()) {
        QVERIFY2(files.isEmpty(), qPrintable(files.join(u' ')));
    } else {
        // Exactly one file must be there: the copy itself, with no leftovers beside it.
        QCOMPARE(files.size(), 1);
        QCOMPARE(QString::fromUtf8(conteudoDoArquivo(copies.filePath(files.first()))), caso.expectedCopy);
    }
}

// Local rows expect B, D and BK to name the year folder ARQ<Ano>. A trailing A with an optional
// count goes back that many years, 1 by default, so DA2 with Ano=2019 gives ARQ2017 and DA0 gives
// the current year. BKAD, BKAB, TPD, TPB, DE, DI and RTM name subfolders that the call must
// create. AP and EXE name the root; TD, TB and unknown codes name TABDEF. Letters match in either
// case.
void TestFuncoes::caminhoDiretorio_data()
{
    const QString none;
    const QString local = LocalIni;
    const QString windows = WindowsServerIni;
    // SO_Servidor is expected to match only as written: the lower-case row expects the server path
    // to end with a backslash.
    const QString linuxServer = LinuxServerIni;
    // A root containing the mark, so the EXE and TB rows show the root cut right after it.
    const QString kolvFolder = u"[KOLV]\nAno=2019\nCaminho_Base_Dados=%T%Dados%L%kolv_8%L%B%L%\n"_s;
    // In server mode, rows expect B, BA and TB to give the server name, a colon and the server's
    // path, and BK, BKAB and TPB the server's path alone. Every other known code gives a folder
    // under the share, and the share's folder is the one created even when the server's path is
    // returned. A blank ServidorTABDEF is used as it stands, while a blank
    // Diretorio_Servidor_TABDEF falls back to the share.
    linhasPorSeparador(QList<CasoDiretorio> {
        // Local mode: everything below the local root.
        { "local B", local, u"B"_s, u"%C%ARQ2019%L%"_s, none },
        { "local d", local, u"d"_s, u"%C%ARQ2019%L%"_s, none },
        { "local BK", local, u"BK"_s, u"%C%ARQ2019%L%"_s, none },
        { "local DA", local, u"DA"_s, u"%C%ARQ2018%L%"_s, none },
        { "local DA2", local, u"DA2"_s, u"%C%ARQ2017%L%"_s, none },
        { "local DA0", local, u"DA0"_s, u"%C%ARQ2019%L%"_s, none },
        { "local da1", local, u"da1"_s, u"%C%ARQ2018%L%"_s, none },
        { "local BA3", local, u"BA3"_s, u"%C%ARQ2016%L%"_s, none },
        { "local AP", local, u"AP"_s, u"%C%"_s, none },
        { "local BKAD", local, u"BKAD"_s, u"%C%ARQ2019%L%BCK%L%"_s, u"%C%ARQ2019%L%BCK%L%"_s },
        { "local BKAB", local, u"bkab"_s, u"%C%ARQ2019%L%BCK%L%"_s, u"%C%ARQ2019%L%BCK%L%"_s },
        { "local TPD", local, u"TPD"_s, u"%C%ARQ2019%L%TEMP%L%"_s, u"%C%ARQ2019%L%TEMP%L%"_s },
        { "local TPB", local, u"TPB"_s, u"%C%ARQ2019%L%TEMP%L%"_s, u"%C%ARQ2019%L%TEMP%L%"_s },
        { "local DE", local, u"DE"_s, u"%C%ARQ2019%L%EXPORTA%L%"_s, u"%C%ARQ2019%L%EXPORTA%L%"_s },
        { "local DI", local, u"DI"_s, u"%C%ARQ2019%L%IMPORTA%L%"_s, u"%C%ARQ2019%L%IMPORTA%L%"_s },
        { "local RTM", local, u"RTM"_s, u"%C%RTM%L%"_s, u"%C%RTM%L%"_s },
        { "local EXE", local, u"EXE"_s, u"%C%"_s, none },
        { "local EXE, cut", kolvFolder, u"EXE"_s, u"%T%Dados%L%KOLV_8%L%"_s, none },
        { "local TD", local, u"TD"_s, u"%C%TABDEF%L%"_s, none },
        { "local TB", local, u"TB"_s, u"%C%TABDEF%L%"_s, none },
        { "local unknown code", local, u"XYZ"_s, u"%C%TABDEF%L%"_s, none },
        { "local TB, cut", kolvFolder, u"TB"_s, u"%T%Dados%L%KOLV_8%L%TABDEF%L%"_s, none },
        { "local year not read unless going back", u"[KOLV]\nAno=abc\nCaminho_Base_Dados=%C%\n"_s, u"B"_s,
            u"%C%ARQabc%L%"_s, none },
        { "no file: empty root", none, u"D"_s, u"ARQ%L%"_s, none },

        // Server mode, Windows server: connections get the server's view, folders the share.
        { "server B", windows, u"B"_s, u"srv:E:\\Dados\\kolv_8\\ARQ2019\\"_s, none },
        { "server D", windows, u"D"_s, u"%D%ARQ2019%L%"_s, none },
        { "server DA", windows, u"DA"_s, u"%D%ARQ2018%L%"_s, none },
        { "server BA2", windows, u"BA2"_s, u"srv:E:\\Dados\\kolv_8\\ARQ2017\\"_s, none },
        { "server BK", windows, u"BK"_s, u"E:\\Dados\\kolv_8\\ARQ2019\\"_s, none },
        { "server AP", windows, u"AP"_s, u"%D%"_s, none },
        { "server BKAD", windows, u"BKAD"_s, u"%D%ARQ2019%L%BCK%L%"_s, u"%D%ARQ2019%L%BCK%L%"_s },
        { "server BKAB", windows, u"BKAB"_s, u"E:\\Dados\\kolv_8\\ARQ2019\\BCK\\"_s,
            u"%D%ARQ2019%L%BCK%L%"_s },
        { "server TPD", windows, u"TPD"_s, u"%D%ARQ2019%L%TEMP%L%"_s, u"%D%ARQ2019%L%TEMP%L%"_s },
        { "server TPB", windows, u"TPB"_s, u"E:\\Dados\\kolv_8\\ARQ2019\\TEMP\\"_s,
            u"%D%ARQ2019%L%TEMP%L%"_s },
        { "server DE", windows, u"DE"_s, u"%D%ARQ2019%L%EXPORTA%L%"_s, u"%D%ARQ2019%L%EXPORTA%L%"_s },
        { "server DI", windows, u"DI"_s, u"%D%ARQ2019%L%IMPORTA%L%"_s, u"%D%ARQ2019%L%IMPORTA%L%"_s },
        { "server RTM", windows, u"RTM"_s, u"%D%RTM%L%"_s, u"%D%RTM%L%"_s },
        { "server EXE", windows, u"EXE"_s, u"%D%"_s, none },
        { "server EXE, cut", QString(windows).replace(u"=%D%"_s, u"=%D%kolv_8%L%x"_s), u"EXE"_s,
            u"%T%share%L%KOLV_8%L%"_s, none },
        { "server TD", windows, u"TD"_s, u"%D%TABDEF%L%"_s, none },
        { "server TD, blank own folder counts as missing", windows + u"Diretorio_Servidor_TABDEF=\"   \"\n"_s,
            u"TD"_s, u"%D%TABDEF%L%"_s, none },
        { "server TD, own folder without separator", windows + u"Diretorio_Servidor_TABDEF=%T%t\n"_s, u"TD"_s,
            u"%T%t%L%TABDEF%L%"_s, none },
        { "server TB: cut root", windows, u"TB"_s, u"srv:E:\\Dados\\KOLV_8\\TABDEF\\"_s, none },
        { "server TB, own server", windows + u"ServidorTABDEF=tab\n"_s, u"TB"_s,
            u"tab:E:\\Dados\\KOLV_8\\TABDEF\\"_s, none },
        { "server TB, blank own server is kept", windows + u"ServidorTABDEF=\"  \"\n"_s, u"TB"_s,
            u"  :E:\\Dados\\KOLV_8\\TABDEF\\"_s, none },
        { "server TB, own root ending with separator",
            windows + u"SO_Servidor=%SO%\nCaminho_Base_Dados_TABDEF=%L%t%L%\n"_s, u"TB"_s,
            u"srv:%L%t%L%TABDEF%L%"_s, none },
        { "server TB, own root without separator",
            windows + u"SO_Servidor=%SO%\nCaminho_Base_Dados_TABDEF=%L%t\n"_s, u"TB"_s,
            u"srv:%L%t%L%TABDEF%L%"_s, none },
        { "server unknown code", windows, u"XYZ"_s, QString(), none },

        // Linux server: only the server's side of the paths changes.
        { "linux B", linuxServer, u"B"_s, u"srv:/dados/kolv_8/ARQ2019/"_s, none },
        { "linux D", linuxServer, u"D"_s, u"%D%ARQ2019%L%"_s, none },
        { "linux BA", linuxServer, u"BA"_s, u"srv:/dados/kolv_8/ARQ2018/"_s, none },
        { "linux BKAB", linuxServer, u"BKAB"_s, u"/dados/kolv_8/ARQ2019/BCK/"_s, u"%D%ARQ2019%L%BCK%L%"_s },
        { "linux TPB", linuxServer, u"TPB"_s, u"/dados/kolv_8/ARQ2019/TEMP/"_s, u"%D%ARQ2019%L%TEMP%L%"_s },
        { "linux TB", linuxServer, u"TB"_s, u"srv:/dados/KOLV_8/TABDEF/"_s, none },
        { "linux spelled in lower case", QString(linuxServer).replace(u"LINUX"_s, u"linux"_s), u"B"_s,
            u"srv:/dados/kolv_8/ARQ2019\\"_s, none },
    });
}

void TestFuncoes::caminhoDiretorio()
{
    QFETCH(QChar, separator);
    QFETCH(CasoDiretorio, caso);

    Fixture fixture(separator);
    const World &world = fixture.world;
    if (!caso.ini.isNull())
        fixture.configure(caso.ini);
    // The folder is checked absent first, so the later isDir check proves that this call created
    // it.
    if (!caso.created.isEmpty())
        QVERIFY(!QFileInfo(world.file(caso.created)).exists());

    QCOMPARE(CaminhoDiretorio(world.local(), caso.code), world.expand(caso.expected));
    if (!caso.created.isEmpty())
        QVERIFY(QFileInfo(world.file(caso.created)).isDir());
    // Existing folders are reused.
    QCOMPARE(CaminhoDiretorio(world.local(), caso.code), world.expand(caso.expected));
}

// Rows with an empty message accept any EnsinoError: a count or year that is not an integer, or no
// year when going back. The other rows expect the message to name the folder that could not be
// made, written in the world's separator.
void TestFuncoes::caminhoDiretorioFalha_data()
{
    linhasPorSeparador(QList<CasoFalha> {
        { "suffix not an integer", LocalIni, u"DAX"_s, QString() },
        { "server suffix not an integer", WindowsServerIni, u"BA1X"_s, QString() },
        { "year not an integer", u"[KOLV]\nAno=dois mil\n"_s, u"DA"_s, QString() },
        { "no year", u"[KOLV]\nServidor=srv\n"_s, u"BA"_s, QString() },
        { "local folder without parent", u"[KOLV]\nAno=2019\nCaminho_Base_Dados=%T%nada%L%\n"_s, u"BKAD"_s,
            u"Não é possível criar o diretório: %T%nada%L%ARQ2019%L%BCK%L%"_s },
        { "local folder where a file is", u"[KOLV]\nAno=2019\nCaminho_Base_Dados=%T%afile%L%\n"_s, u"RTM"_s,
            u"Não é possível criar o diretório: %T%afile%L%RTM%L%"_s },
        { "share folder without parent", QString(WindowsServerIni).replace(u"%D%"_s, u"%T%nada%L%"_s),
            u"TPB"_s, u"Não é possível criar o diretório: %T%nada%L%ARQ2019%L%TEMP%L%"_s },
    });
}

void TestFuncoes::caminhoDiretorioFalha()
{
    QFETCH(QChar, separator);
    QFETCH(CasoFalha, caso);

    Fixture fixture(separator);
    // Every failure row has a configuration, so it is written without a null check.
    fixture.configure(caso.ini);
    try {
        const QString result = CaminhoDiretorio(fixture.world.local(), caso.code);
        QFAIL(qPrintable(u"no error; returned "_s + result));
    } catch (const EnsinoError &e) {
        if (!caso.message.isEmpty())
            QCOMPARE(e.message(), fixture.world.expand(caso.message));
    }
}

// In terminal mode the per-user copy, not the file beside the executable, says where the
// databases are.
void TestFuncoes::userCopyIsTheConfiguration()
{
    // The per-user copy says 2030 while the file beside the executable says 2019, so an ARQ2030
    // result shows which file was read. Both separators run inside this one function rather than
    // as rows.
    for (QChar separator : Separators) {
        Fixture fixture(separator);
        const World &world = fixture.world;
        fixture.configure(u"[KOLV]\nTERMINAL_SERVICES=S\nAno=2019\nCaminho_Base_Dados=%C%\n"_s);
        qputenv("APPDATA", world.expand(u"%T%appdata"_s).toUtf8());
        QVERIFY(QDir().mkpath(world.file(u"%U%"_s)));
        writeFile(world.file(u"%U%"_s) + u"KOLV.INI"_s,
            world.expand(u"[KOLV]\nAno=2030\nCaminho_Base_Dados=%C%\n"_s).toUtf8());

        QCOMPARE(CaminhoDiretorio(world.local(), u"B"_s), world.expand(u"%C%ARQ2030%L%"_s));
    }
}

// Rows expect each value from the first non-empty source: the environment variable, then the
// file's key (section and key names in any case), then the suite's account.
void TestFuncoes::conexaoParametros_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QByteArray>("environmentUser"); // null: not set
    QTest::addColumn<QByteArray>("environmentPassword");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");

    const QByteArray unset;
    QTest::newRow("suite's account") << u"[KOLV]\nAno=2019\n"_s << unset << unset << u"VXBXTPU2"_s
                                     << u"mbtx"_s;
    QTest::newRow("from the file") << u"[kolv]\nfb_usuario=ensino\nFB_SENHA=s3nh@\n"_s << unset << unset
                                   << u"ensino"_s << u"s3nh@"_s;
    QTest::newRow("empty keys") << u"[KOLV]\nFB_Usuario=\nFB_Senha=\n"_s << unset << unset << u"VXBXTPU2"_s
                                << u"mbtx"_s;
    QTest::newRow("environment wins")
        << u"[KOLV]\nFB_Usuario=ensino\nFB_Senha=s3nh@\n"_s << QByteArray("sysdba") << QByteArray("masterkey")
        << u"sysdba"_s << u"masterkey"_s;
    // Empty variables fall through to the file, and a file without a password key falls through to
    // the default password.
    QTest::newRow("empty environment")
        << u"[KOLV]\nFB_Usuario=ensino\n"_s << QByteArray("") << QByteArray("") << u"ensino"_s << u"mbtx"_s;
}

void TestFuncoes::conexaoParametros()
{
    QFETCH(QString, ini);
    QFETCH(QByteArray, environmentUser);
    QFETCH(QByteArray, environmentPassword);
    QFETCH(QString, user);
    QFETCH(QString, password);

    // Only the slash world is used, since the compared result holds no path built from the
    // separator.
    Fixture fixture(u'/');
    fixture.configure(ini);
    if (!environmentUser.isNull())
        qputenv("ENSINO_FB_USUARIO", environmentUser);
    if (!environmentPassword.isNull())
        qputenv("ENSINO_FB_SENHA", environmentPassword);

    const FbConnectParams params = ConexaoParametros(fixture.world.local(), u"x.fdb"_s);
    QCOMPARE(params.location, u"x.fdb"_s);
    QCOMPARE(params.user, user);
    QCOMPARE(params.password, password);
    // The dialect is expected to be 3 in every row, whatever the file contains.
    QCOMPARE(params.dialect, 3);
}

void TestFuncoes::testaBaseDados_data()
{
    // ARQ2019 holds KOLV2019.FDB and LIXO.FDB, and ARQ2018 holds KOLV2018.FDB. A row opens only
    // when the code's folder holds a real database of that name. An invalid code must give false
    // rather than throw.
    linhasPorSeparador(QList<CasoBase> {
        { "current year by D", u"KOLV2019.FDB"_s, u"D"_s, true },
        { "current year by B", u"KOLV2019.FDB"_s, u"B"_s, true },
        { "previous year by DA", u"KOLV2018.FDB"_s, u"DA"_s, true },
        { "wrong year", u"KOLV2019.FDB"_s, u"DA"_s, false },
        { "missing file", u"KOLV2020.FDB"_s, u"D"_s, false },
        { "not a database", u"LIXO.FDB"_s, u"D"_s, false },
        { "bad code raises nothing", u"KOLV2019.FDB"_s, u"DAX"_s, false },
    });
}

void TestFuncoes::testaBaseDados()
{
    QFETCH(QChar, separator);
    QFETCH(CasoBase, caso);

    Fixture fixture(separator);
    // The shared databases folder, rewritten in the row's separator, replaces the fixture's base
    // folder as the root.
    const QString databases = QString(m_databases.path() + u"/base/"_s).replace(u'/', separator);
    fixture.configure(u"[KOLV]\nAno=2019\nCaminho_Base_Dados="_s + databases + u'\n');

    QCOMPARE(TestaBaseDados(fixture.world.local(), caso.fileName, caso.code), caso.opens);
}

QTEST_GUILESS_MAIN(TestFuncoes)
#include "tst_funcoes.moc"
