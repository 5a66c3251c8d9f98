/*
 * Tests the audit-log module against one test database shared by every slot: initTestCase builds
 * the database, adds the keyless table SEMCHAVE and points a TdmNewLog at the connection, and
 * cleanupTestCase tears both down. Each slot writes through the log's methods and reads back the
 * newest LOG_DB row through ultima(), so every check depends on its own write being the last one.
 * Field descriptions come from f(), where an invalid QVariant means unassigned and Nulo means SQL
 * null. Rows pile up across slots, so slots that count rows compare against a count taken just
 * before their own write.
 */
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "TdmNewLog.h"
#include "TestDatabase.h"

#include <QDateTime>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Tipo = TLogField::Tipo;

// One LOG_DB row as read back; tabela and sql stay QVariant so that a null column can be told
// apart from an empty text (see the isNull and isValid checks in log and eventos).
struct Entrada {
    QString usuario;
    QString acao;
    QVariant tabela;
    QString log;
    QVariant sql;
    QString caminho;
    QString nome;
    QString versao;
};

// Each flag is the validity of its variant, e.g. f("CONTA", Texto, none, "12.345-6") gives a field
// with no old value and an assigned new one, which is how an insert is described.
TLogField f(const QString &nome, Tipo tipo, const QVariant &antes, const QVariant &depois)
{
    // An invalid QVariant stands for "unassigned" here; SQL null is written as a null QString.
    return TLogField { nome, tipo, antes, antes.isValid(), depois, depois.isValid() };
}

// Valid but holding a null QString, so f marks it assigned: in "modify keeping the key"
// TRAVADIARIO going to Nulo prints "New=Apagou", and BKP_TRAVADIARIO from Nulo prints "Old=Em
// branco".
const QVariant Nulo = QVariant::fromValue(QString());

} // namespace

// Registered so that QFETCH can carry these types through the data tables.
Q_DECLARE_METATYPE(TUpdateKind)
Q_DECLARE_METATYPE(QList<TLogField>)

class TestAuditLog : public QObject {
    Q_OBJECT

private:
    // Shared across all slots; m_log keeps the address of m_db's connection, so cleanupTestCase
    // resets m_log before m_db.
    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<TdmNewLog> m_log;

    // Takes the row with the highest ID, or an empty Entrada when LOG_DB holds none.
    Entrada ultima()
    {
        FbTransaction tr(m_db->db());
        FbQuery q(tr,
            u"SELECT USUARIO, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ FROM LOG_DB "
            u"ORDER BY ID DESC ROWS 1"_s);
        q.execute();
        if (!q.next())
            return {};
        // Indices follow the column order of the SELECT above.
        return Entrada { q.value(0).toString(), q.value(1).toString(), q.value(2), q.value(3).toString(),
            q.value(4), q.value(5).toString(), q.value(6).toString(), q.value(7).toString() };
    }
    int linhas() { return m_db->scalar(u"SELECT COUNT(*) FROM LOG_DB"_s).toInt(); }

private slots:
    void initTestCase()
    {
        m_db = std::make_unique<TestDatabase>();
        // Gives the "no key" and "table without a key" cases a real table that has no primary key.
        m_db->exec(u"CREATE TABLE SEMCHAVE (A INTEGER, B VARCHAR(10))"_s);
        m_log = std::make_unique<TdmNewLog>();
        m_log->setConexaoProjeto(&m_db->db());
    }
    void cleanupTestCase()
    {
        m_log.reset();
        m_db.reset();
    }

    void chavePrimaria_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QStringList>("chave");
        // The key comes back in key order; a keyless table and a missing table both give an empty
        // list.
        QTest::newRow("one column") << u"DESCON"_s << QStringList { u"CONTA"_s };
        QTest::newRow("two columns in key order")
            << u"VINCODIGO"_s << QStringList { u"VINGRUPO"_s, u"VINCODIGO"_s };
        QTest::newRow("no key") << u"SEMCHAVE"_s << QStringList {};
        QTest::newRow("no such table") << u"NAOEXISTE"_s << QStringList {};
    }
    void chavePrimaria()
    {
        QFETCH(QString, tabela);
        QFETCH(QStringList, chave);
        QCOMPARE(m_log->chavePrimaria(tabela), chave);
    }

    void textoValor_data()
    {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<bool>("atribuido");
        QTest::addColumn<QString>("texto");
        // The type travels as int because the column is int; textoValor turns it back into Tipo.
        const auto add = [](const char *name, Tipo t, const QVariant &v, bool a, const QString &text) {
            QTest::newRow(name) << int(t) << v << a << text;
        };
        // An unassigned value prints "Em branco" whatever it holds, here "x".
        add("unassigned", Tipo::Texto, u"x"_s, false, u"Em branco"_s);
        add("null", Tipo::Inteiro, QVariant(), true, u"Em branco"_s);
        add("empty text", Tipo::Texto, u""_s, true, u"Em branco"_s);
        add("text as is", Tipo::Texto, u"  Banco d'Oeste "_s, true, u"  Banco d'Oeste "_s);
        add("integer", Tipo::Inteiro, 42, true, u"42"_s);
        add("large integer", Tipo::Inteiro, qint64(9876543210), true, u"9876543210"_s);
        add("negative integer", Tipo::Inteiro, -7, true, u"-7"_s);
        add("true", Tipo::Logico, true, true, u"True"_s);
        add("false", Tipo::Logico, false, true, u"False"_s);
        // Decimals print with at least two and at most five places and no grouping: 1234.5 gives
        // "1234.50", and 0.123456 rounds to "0.12346".
        add("two decimals at least", Tipo::Decimal, 1234.5, true, u"1234.50"_s);
        add("five decimals at most", Tipo::Decimal, 0.123456, true, u"0.12346"_s);
        add("no grouping", Tipo::Decimal, 1234567.891, true, u"1234567.891"_s);
        add("whole", Tipo::Decimal, 3.0, true, u"3.00"_s);
        add("negative", Tipo::Decimal, -0.5, true, u"-0.50"_s);
        // -0.000001 rounds to zero and prints without a minus sign.
        add("tiny negative rounds to zero", Tipo::Decimal, -0.000001, true, u"0.00"_s);
        add("zero", Tipo::Decimal, 0.0, true, u"0.00"_s);
        add("date", Tipo::Data, QDate(2019, 3, 5), true, u"05/03/2019"_s);
        add("time", Tipo::Hora, QTime(7, 8, 9), true, u"07:08:09"_s);
        add("afternoon", Tipo::Hora, QTime(17, 0, 0), true, u"17:00:00"_s);
        add("date and time", Tipo::DataHora, QDateTime(QDate(2019, 12, 31), QTime(23, 59, 1)), true,
            u"31/12/2019 23:59:01"_s);
    }
    void textoValor()
    {
        QFETCH(int, tipo);
        QFETCH(QVariant, valor);
        QFETCH(bool, atribuido);
        QFETCH(QString, texto);
        QCOMPARE(TdmNewLog::textoValor(Tipo(tipo), valor, atribuido), texto);
    }

    // The decimal text must not follow the process's locale, and must not change it.
    void textoValorIgnoresLocale()
    {
        // The default locale is switched to pt_BR only while the text is computed; the next check
        // proves that textoValor left it at pt_BR rather than resetting it.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        const QString text = TdmNewLog::textoValor(Tipo::Decimal, 1234.5);
        QCOMPARE(QLocale().name(), u"pt_BR"_s);
        QLocale::setDefault(before);
        QCOMPARE(text, u"1234.50"_s);
    }

    void log_data()
    {
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<TLogField>>("campos");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("texto");

        // An invalid QVariant, so any side built from it counts as unassigned.
        const QVariant none;
        // Lower-case table name, stored upper-cased. RECUR (empty text) and BANCO (null) are left
        // out of the listing of the new record.
        QTest::newRow("insert")
            << u"descon"_s << int(TUpdateKind::ukInsert)
            << QList<TLogField> { f(u"CONTA"_s, Tipo::Texto, none, u"12.345-6"_s),
                   f(u"RECUR"_s, Tipo::Texto, none, u""_s), f(u"BANCO"_s, Tipo::Texto, none, Nulo),
                   f(u"AGENCIA"_s, Tipo::Texto, none, u"0012"_s) }
            << u"INCLUIU"_s
            << u" -> New PK: CONTA=12.345-6\r\n\r\n---[ Registro Incluído ]---\r\n\r\nCONTA=12.345-6\r\n"
               u"AGENCIA=0012\r\n"_s;
        // EMPRESA has no new value, so the key is unchanged and only "Old PK" is written. ADM,
        // unassigned after, is not listed, and INCORPORADO set to an empty text is logged as
        // "Apagou".
        QTest::newRow("modify keeping the key")
            << u"TABEMPRESA"_s << int(TUpdateKind::ukModify)
            << QList<TLogField> { f(u"EMPRESA"_s, Tipo::Inteiro, 3, none),
                   f(u"NOME"_s, Tipo::Texto, u"Prefeitura"_s, u"Câmara"_s),
                   f(u"ADM"_s, Tipo::Texto, u"D"_s, none), f(u"INCORPORADO"_s, Tipo::Texto, u"N"_s, u""_s),
                   f(u"TRAVADIARIO"_s, Tipo::Data, QDate(2019, 1, 31), Nulo),
                   f(u"BKP_TRAVADIARIO"_s, Tipo::Data, Nulo, QDate(2019, 2, 28)) }
            << u"ALTEROU"_s
            << u"Old PK: EMPRESA=3\r\n\r\n---[ Campo(s) Alterado(s) ]---\r\n\r\n"
               u"NOME -> Old=Prefeitura -> New=Câmara\r\n"
               u"INCORPORADO -> Old=N -> New=Apagou\r\n"
               u"TRAVADIARIO -> Old=31/01/2019 -> New=Apagou\r\n"
               u"BKP_TRAVADIARIO -> Old=Em branco -> New=28/02/2019\r\n"_s;
        // VINGRUPO moves from 200 to 201, so a "New PK" part follows, in which the unassigned
        // VINCODIGO prints "Em branco"; only the changed VINGRUPO is listed among the changed
        // fields.
        QTest::newRow("modify of a two-column key")
            << u"VinCodigo"_s << int(TUpdateKind::ukModify)
            << QList<TLogField> { f(u"VINGRUPO"_s, Tipo::Texto, u"200"_s, u"201"_s),
                   f(u"VINCODIGO"_s, Tipo::Texto, u"000"_s, none),
                   f(u"VINCODIGONOME"_s, Tipo::Texto, u"Geral"_s, none) }
            << u"ALTEROU"_s
            << u"Old PK: VINGRUPO=200 VINCODIGO=000 -> New PK: VINGRUPO=201 VINCODIGO=Em branco\r\n\r\n"
               u"---[ Campo(s) Alterado(s) ]---\r\n\r\nVINGRUPO -> Old=200 -> New=201\r\n"_s;
        // The empty BANCO is left out of the deleted record, while the apostrophe in RECUR is
        // written as it is.
        QTest::newRow("delete")
            << u"DESCON"_s << int(TUpdateKind::ukDelete)
            << QList<TLogField> { f(u"CONTA"_s, Tipo::Texto, u"4321-x"_s, none),
                   f(u"BANCO"_s, Tipo::Texto, u""_s, none),
                   f(u"RECUR"_s, Tipo::Texto, u"Conta d'água"_s, none) }
            << u"EXCLUIU"_s
            << u"Old PK: CONTA=4321-x\r\n\r\n---[ Registro Excluído ]---\r\n\r\nCONTA=4321-x\r\n"
               u"RECUR=Conta d'água\r\n"_s;
        // SEMCHAVE has no primary key, so the key part is replaced by the "Tabela não existe"
        // text.
        QTest::newRow("table without a key")
            << u"semchave"_s << int(TUpdateKind::ukInsert)
            << QList<TLogField> { f(u"A"_s, Tipo::Inteiro, none, 1), f(u"B"_s, Tipo::Texto, none, u"b"_s) }
            << u"INCLUIU"_s
            << u"Tabela não existe... Erro no processo de LOG\r\n\r\n---[ Registro Incluído ]---\r\n\r\n"
               u"A=1\r\nB=b\r\n"_s;
        // ukOther records EXECUTOU with an empty text even though a field changed.
        QTest::newRow("other kind writes no lines")
            << u"DESCON"_s << int(TUpdateKind::ukOther)
            << QList<TLogField> { f(u"CONTA"_s, Tipo::Texto, u"1"_s, u"2"_s) } << u"EXECUTOU"_s << QString();
    }
    void log()
    {
        QFETCH(QString, tabela);
        QFETCH(int, kind);
        QFETCH(QList<TLogField>, campos);
        QFETCH(QString, acao);
        QFETCH(QString, texto);

        // The blanks around the user name are trimmed before it is stored.
        m_log->Log(u"  maria  "_s, tabela, campos, TUpdateKind(kind));
        const Entrada e = ultima();
        QCOMPARE(e.usuario, u"maria"_s);
        QCOMPARE(e.acao, acao);
        QCOMPARE(e.tabela.toString(), tabela.toUpper());
        QCOMPARE(e.log, texto);
        // Field logs leave the SQL column null.
        QVERIFY(!e.sql.isValid());
    }

    // A key column missing from the description is a caller's error, reported before any write.
    void logWithoutKeyField()
    {
        const int before = linhas();
        // DESCON's key is CONTA, which this description lacks.
        QVERIFY_THROWS_EXCEPTION(EnsinoError,
            m_log->Log(
                u"u"_s, u"DESCON"_s, { f(u"RECUR"_s, Tipo::Texto, u"a"_s, u"b"_s) }, TUpdateKind::ukModify));
        QCOMPARE(linhas(), before);
    }

    void eventos_data()
    {
        QTest::addColumn<QString>("evento");
        QTest::addColumn<QString>("acao");
        QTest::addColumn<QString>("texto");
        // Built from the log's own helpers, so the expected text holds on any machine.
        const QString maquina = u"Computador utilizado: "_s + TdmNewLog::nomeComputador() + u" ("_s
            + TdmNewLog::enderecoIp() + u")\r\nUsuário do Windows: "_s + TdmNewLog::usuarioSistema()
            + u"\r\n"_s;
        QTest::newRow("login") << u"login"_s << u"ENTROU"_s << maquina + u"\r\n"_s;
        QTest::newRow("login given")
            << u"completo"_s << u"ENTROU"_s
            << u"Computador utilizado: TERM01 (10.0.0.7)\r\nUsuário do Windows: joão\r\n\r\n"_s;
        // The user name is quoted as it is, apostrophe included.
        QTest::newRow("failed login") << u"erro"_s << u"ACESSO"_s
                                      << maquina
                + u"Tentativa de acesso com usuário 'o'brien' não cadastrado ou senha inválida.\r\n\r\n"_s;
        // Log-out stores an empty text.
        QTest::newRow("logout") << u"logout"_s << u"SAIU"_s << QString();
        QTest::newRow("sql") << u"sql"_s << u"SQL"_s << u"UPDATE X SET Y = 'z'"_s;
        QTest::newRow("message") << u"msg"_s << u"MSG"_s << u"linha 1\r\nlinha 2"_s;
    }
    void eventos()
    {
        QFETCH(QString, evento);
        QFETCH(QString, acao);
        QFETCH(QString, texto);
        const QString usuario = u"o'brien"_s;
        if (evento == u"login")
            m_log->Log_Login(usuario);
        else if (evento == u"completo")
            m_log->Log_Login_Completo(usuario, u"TERM01"_s, u"joão"_s, u"10.0.0.7"_s);
        else if (evento == u"erro")
            m_log->Log_Login_Erro(usuario);
        else if (evento == u"logout")
            m_log->Log_Logout(usuario);
        else if (evento == u"sql")
            m_log->Log_SQL(usuario, texto, TAcao::acSQL);
        else
            m_log->Log_Msg(usuario, texto);
        const Entrada e = ultima();
        QCOMPARE(e.usuario, usuario);
        QCOMPARE(e.acao, acao);
        // Event entries write no table name.
        QVERIFY(e.tabela.isNull());
        QCOMPARE(e.log, texto);
    }

    // The log's columns hold WIN1252 only; what it cannot hold becomes "?" instead of failing
    // the entry (and with it the operation being recorded). Over-long names are cut to the
    // columns.
    void unrepresentableCharacters_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("usuarioGravado");
        QTest::addColumn<QString>("textoGravado");
        // The euro sign, curly quotes and the en dash all exist in WIN1252, so nothing is
        // replaced.
        QTest::newRow("Latin-1 and the code page's own")
            << u"joão"_s << u"€ “aspas” – ção"_s << u"joão"_s << u"€ “aspas” – ção"_s;
        QTest::newRow("CJK") << u"用户"_s << u"日本語 ok"_s << u"??"_s << u"??? ok"_s;
        // A character outside the basic plane is one code point stored as a surrogate pair, and it
        // becomes a single "?".
        QTest::newRow("outside the basic plane, one ? each")
            << u"a😀b"_s << u"x😀😀y"_s << u"a?b"_s << u"x??y"_s;
        // U+0081 and U+009D have no place in WIN1252, so each becomes "?".
        QTest::newRow("C1 controls") << u"u"_s << u"a\u0081b\u009Dc"_s << u"u"_s << u"a?b?c"_s;
    }
    void unrepresentableCharacters()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, texto);
        QFETCH(QString, usuarioGravado);
        QFETCH(QString, textoGravado);
        const int antes = linhas();
        m_log->Log_Msg(usuario, texto);
        // The entry must still be written rather than rejected.
        QCOMPARE(linhas(), antes + 1);
        const Entrada e = ultima();
        QCOMPARE(e.usuario, usuarioGravado);
        QCOMPARE(e.log, textoGravado);
    }
    void unrepresentableTableName()
    {
        m_log->Log(u"u"_s, u"TABELA_Ω_"_s + QString(80, u'X'), {}, TUpdateKind::ukOther);
        const Entrada e = ultima();
        // "Ω" becomes "?" and the whole name is cut to 63 characters.
        QCOMPARE(e.tabela.toString(), (u"TABELA_?_"_s + QString(80, u'X')).left(63));
    }

    void actionWords()
    {
        // palavraAcao follows TAcao's values 0 to 9 in this order.
        const QStringList words { u"INCLUIU"_s, u"ALTEROU"_s, u"EXCLUIU"_s, u"EXECUTOU"_s, u"ENTROU"_s,
            u"SAIU"_s, u"SQL"_s, u"ERRO"_s, u"MSG"_s, u"LAYOUT"_s };
        for (int i = 0; i < words.size(); ++i)
            QCOMPARE(TdmNewLog::palavraAcao(TAcao(i)), words.at(i));
    }

    void usuario_data()
    {
        QTest::addColumn<QString>("dado");
        QTest::addColumn<QString>("gravado");
        // Leading blanks are dropped and the name is cut to 30 characters: three blanks plus 40
        // letters keep the first 30 letters.
        QTest::newRow("40 characters, leading blanks")
            << u"   "_s + u"abcdefghij"_s.repeated(4) << u"abcdefghij"_s.repeated(3);
        // The first 30 characters end in a blank, which is trimmed after the cut, leaving 29.
        QTest::newRow("blank at the cut")
            << u"abcdefghij abcdefghijabcdefgh xyz"_s << u"abcdefghij abcdefghijabcdefgh"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void usuario()
    {
        QFETCH(QString, dado);
        QFETCH(QString, gravado);
        m_log->Log_Msg(dado, u"x"_s);
        QCOMPARE(ultima().usuario, gravado);
    }

    // The executable's path, name and version are bound, so an apostrophe in a folder's name is
    // stored as it is.
    void executableFacts()
    {
        // The name column is the path's last part, "ensino".
        TdmNewLog log(u"/opt/Prefeitura d'Oeste/Ensino/ensino"_s);
        log.setConexaoProjeto(&m_db->db());
        log.Log_Msg(u"u"_s, u"x"_s);
        const Entrada e = ultima();
        QCOMPARE(e.caminho, u"/opt/Prefeitura d'Oeste/Ensino/ensino"_s);
        QCOMPARE(e.nome, u"ensino"_s);
        QCOMPARE(e.versao, TdmNewLog::versaoArquivo());
        // The version is four dot-separated parts.
        QCOMPARE(TdmNewLog::versaoArquivo().count(u'.'), 3);
        QCOMPARE(TdmNewLog::versaoArquivo(u"Ensino"_s), u"Ensino ("_s + TdmNewLog::versaoArquivo() + u")"_s);
        // A blank name gives the plain version, not a wrapped one.
        QCOMPARE(TdmNewLog::versaoArquivo(u"  "_s), TdmNewLog::versaoArquivo());

        // With no path given, the running executable's path is stored.
        TdmNewLog own;
        own.setConexaoProjeto(&m_db->db());
        own.Log_Msg(u"u"_s, u"x"_s);
        QCOMPARE(ultima().caminho, QCoreApplication::applicationFilePath());
    }

    // Only the log-out swallows a failed write; the others report it.
    void failedWrites()
    {
        // A connection that was never opened makes every write fail.
        FbDatabase detached;
        TdmNewLog log;
        log.setConexaoProjeto(&detached);
        // Log-out returns quietly; the next two calls must throw.
        log.Log_Logout(u"u"_s);
        QVERIFY_THROWS_EXCEPTION(EnsinoError, log.Log_Msg(u"u"_s, u"x"_s));
        QVERIFY_THROWS_EXCEPTION(EnsinoError, log.Log_Login(u"u"_s));

        // This trigger refuses every insert into LOG_DB, so the database's own message must reach
        // EnsinoError.
        m_db->exec(u"CREATE EXCEPTION E_LOG 'log recusado'"_s);
        m_db->exec(u"CREATE TRIGGER T_LOG FOR LOG_DB BEFORE INSERT AS BEGIN EXCEPTION E_LOG; END"_s);
        const int before = linhas();
        m_log->Log_Logout(u"u"_s);
        try {
            m_log->Log_SQL(u"u"_s, u"x"_s, TAcao::acErro);
            QFAIL("the write did not fail");
        } catch (const EnsinoError &e) {
            QVERIFY2(e.message().contains(u"log recusado"_s), qPrintable(e.message()));
        }
        m_db->exec(u"DROP TRIGGER T_LOG"_s);
        // No row was added while the trigger stood.
        QCOMPARE(linhas(), before);
    }

    void machineFacts()
    {
        // The computer name stays within 15 characters, and the address is either empty or dotted
        // in four parts.
        QVERIFY(TdmNewLog::nomeComputador().size() <= 15);
        const QString ip = TdmNewLog::enderecoIp();
        QVERIFY2(ip.isEmpty() || ip.count(u'.') == 3, qPrintable(ip));

        const QByteArray user = qgetenv("USER");
        const QByteArray userName = qgetenv("USERNAME");
        // With both variables unset the result is "Unknown"; USERNAME is used next, and USER wins
        // once it is set. The saved values are put back before comparing.
        qunsetenv("USER");
        qunsetenv("USERNAME");
        const QString unknown = TdmNewLog::usuarioSistema();
        qputenv("USERNAME", "ana");
        const QString fromUserName = TdmNewLog::usuarioSistema();
        qputenv("USER", "bia");
        const QString fromUser = TdmNewLog::usuarioSistema();
        qputenv("USER", user);
        qputenv("USERNAME", userName);
        QCOMPARE(unknown, u"Unknown"_s);
        QCOMPARE(fromUserName, u"ana"_s);
        QCOMPARE(fromUser, u"bia"_s);
    }

    void queryTexts()
    {
        // The key query is ten CRLF-separated lines, and its sixth line filters by the :TABELA
        // parameter and the PRIMARY KEY constraint type.
        const QStringList lines = TdmNewLog::textoQrPK().split(u"\r\n"_s);
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines.at(5),
            u"           C.RDB$RELATION_NAME= :TABELA AND C.RDB$CONSTRAINT_TYPE='PRIMARY KEY'"_s);
        // The insert text has no apostrophe, so it carries no quoted literal values.
        QVERIFY(!TdmNewLog::textoSqlLog().contains(u'\''));
    }
};

// Runs without a GUI application object.
QTEST_GUILESS_MAIN(TestAuditLog)
#include "tst_auditlog.moc"
