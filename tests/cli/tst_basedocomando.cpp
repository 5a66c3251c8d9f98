// What every computing command (quadro, lote, conferencia) takes from the database it opens
// before computing: the exercise year, from the client record or else from the configuration
// that chose the database, and the journal's bank-account completion the windows run too.
//
// The commands run as the real program, copied into a program folder of the test's own, so that
// the configuration file beside it is the one each case writes.

#include "CalculoPeriodo.h"
#include "ExecutaComando.h"
#include "JournalFixture.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Execucao {
    int status = -1;
    QString saida;
    QString erro;
};

// A missing key or a null column.
const QString kAusente;

QString nomeDoValor(const QString &valor)
{
    if (valor.isNull())
        return u"ausente"_s;
    return u"'"_s + valor + u"'"_s;
}

} // namespace

class TestBaseDoComando : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/comando-XXXXXX"_s };
    std::unique_ptr<TestDatabase> m_db;
    QString m_programa; // the copied ensino-cli
    QString m_dados; // Caminho_Base_Dados
    QString m_outraBase; // a copy of the database that no configuration chooses

    // The client record's MEXER, written while the test holds the database, which it then
    // lets go of: the embedded engine gives a file to one process at a time.
    void defineMexer(const QString &mexer)
    {
        if (!m_db->db().isAttached())
            m_db->db().attach(m_db->params());
        m_db->exec(u"UPDATE CADCLI SET MEXER = ?"_s, { mexer.isNull() ? QVariant() : QVariant(mexer) });
        m_db->db().detach();
    }

    // Kolv.ini beside the program: local mode, the databases under m_dados, the year if given.
    void escreveConfiguracao(const QString &ano)
    {
        QFile ini(QDir(QFileInfo(m_programa).path()).filePath(u"Kolv.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString texto = u"[KOLV]\r\nCaminho_Base_Dados=%1/\r\n"_s.arg(m_dados);
        if (!ano.isNull())
            texto += u"Ano=%1\r\n"_s.arg(ano);
        ini.write(texto.toUtf8());
    }

    Execucao executa(const QStringList &args)
    {
        QProcess cli;
        cli.start(m_programa, args);
        Execucao e;
        if (!cli.waitForFinished(120000))
            return e;
        e.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        e.saida = QString::fromUtf8(cli.readAllStandardOutput());
        e.erro = QString::fromUtf8(cli.readAllStandardError());
        return e;
    }

    static QStringList argumentos(const QString &comando, int ano)
    {
        const QStringList periodo { u"--inicio"_s, u"01/01/%1"_s.arg(ano), u"--fim"_s,
            u"31/03/%1"_s.arg(ano) };
        if (comando == u"quadro"_s)
            return QStringList { comando, u"1"_s } + periodo;
        if (comando == u"lote"_s)
            return QStringList { comando, u"--quadros"_s, u"1"_s } + periodo;
        return QStringList { comando } + periodo;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_pasta.isValid());
        qputenv("ENSINO_FB_USUARIO", "SYSDBA");
        // The program in a folder of its own; a hard link where the file system allows it.
        QVERIFY(QDir(m_pasta.path()).mkpath(u"programa"_s));
        m_programa = m_pasta.filePath(u"programa/ensino-cli"_s);
        if (::link(ENSINO_CLI, QFile::encodeName(m_programa).constData()) != 0)
            QVERIFY(QFile::copy(QStringLiteral(ENSINO_CLI), m_programa));

        m_db = std::make_unique<TestDatabase>();
        // The suite's column holds four characters; a wider one (as a CHAR column of another
        // installation may be) lets a year with blanks around it be stored.
        m_db->exec(u"ALTER TABLE CADCLI ALTER COLUMN MEXER TYPE VARCHAR(8)"_s);
        diarioDeComando(*m_db);

        // The database where each configuration looks for it: without a year the folder is
        // "ARQ" and the file KOLV2005.FDB.
        m_dados = m_pasta.filePath(u"dados"_s);
        for (const auto &[pasta, arquivo] : { std::pair { u"ARQ2019"_s, u"KOLV2019.FDB"_s },
                 { u"ARQ2020"_s, u"KOLV2020.FDB"_s }, { u"ARQ"_s, u"KOLV2005.FDB"_s } }) {
            QVERIFY(QDir(m_dados).mkpath(pasta));
            QVERIFY(QFile::link(m_db->path(), m_dados + u'/' + pasta + u'/' + arquivo));
        }
        defineMexer(kAusente);
        m_outraBase = m_pasta.filePath(u"outra/KOLV2019.FDB"_s);
        QVERIFY(QDir(m_pasta.path()).mkpath(u"outra"_s));
        QVERIFY(QFile::copy(m_db->path(), m_outraBase));
    }

    void cleanupTestCase()
    {
        m_db.reset();
        QFile::remove(m_programa);
    }

    void anoDoExercicio_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<QString>("mexer");
        QTest::addColumn<QString>("anoConfigurado");
        QTest::addColumn<int>("anoDoPeriodo");
        for (const QString &comando : { u"quadro"_s, u"lote"_s, u"conferencia"_s })
            for (const QString &mexer : { kAusente, u""_s, u"abc"_s, u"2019"_s, u" 2019 "_s })
                for (const QString &ano : { kAusente, u"2019"_s, u"2020"_s })
                    for (int periodo : { 2019, 2020 })
                        QTest::addRow("%s, MEXER %s, Ano %s, período de %d", qPrintable(comando),
                            qPrintable(nomeDoValor(mexer)), qPrintable(nomeDoValor(ano)), periodo)
                            << comando << mexer << ano << periodo;
    }

    // The year is MEXER's when it holds one, else the configuration's; a period outside it is
    // refused, and without a year every command refuses naming both places.
    void anoDoExercicio()
    {
        QFETCH(QString, comando);
        QFETCH(QString, mexer);
        QFETCH(QString, anoConfigurado);
        QFETCH(int, anoDoPeriodo);
        defineMexer(mexer);
        escreveConfiguracao(anoConfigurado);

        QString ano = mexer.trimmed();
        if (!CalculoPeriodo::ehAno(ano))
            ano = anoConfigurado;
        const Execucao e = executa(argumentos(comando, anoDoPeriodo));
        if (ano.isNull()) {
            QVERIFY2(e.erro.contains(u"O ano do exercício não está definido"_s), qPrintable(e.erro));
            QVERIFY2(e.erro.contains(u"MEXER"_s) && e.erro.contains(u"Kolv.ini"_s), qPrintable(e.erro));
            QCOMPARE(e.status, 3);
        } else if (ano.toInt() != anoDoPeriodo) {
            QVERIFY2(e.erro.contains(u"não pertence ao exercício de %1"_s.arg(ano)), qPrintable(e.erro));
            QCOMPARE(e.status, 3);
        } else {
            // The Conferência says 4 when a check needs attention: it computed all the same.
            QVERIFY2(e.status == 0 || (comando == u"conferencia"_s && e.status == 4), qPrintable(e.erro));
            QVERIFY(e.saida.contains(u"31/03/%1"_s.arg(anoDoPeriodo)));
        }
        if (e.status == 3)
            QVERIFY(e.saida.isEmpty());
    }

    // The configuration's year belongs to the database it chooses: the same file named on the
    // command line takes it, a copy elsewhere does not.
    void anoDaConfiguracaoSoParaSuaBase_data()
    {
        QTest::addColumn<QString>("banco");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("a base que o Kolv.ini escolhe") << u"@DADOS@/ARQ2019/KOLV2019.FDB"_s << 0 << QString();
        QTest::newRow("a mesma base por outro caminho")
            << u"@DADOS@/ARQ2019/../ARQ2019/KOLV2019.FDB"_s << 0 << QString();
        QTest::newRow("outra base") << u"@OUTRA@"_s << 3 << u"O ano do exercício não está definido"_s;
    }

    void anoDaConfiguracaoSoParaSuaBase()
    {
        QFETCH(QString, banco);
        QFETCH(int, status);
        QFETCH(QString, mensagem);
        defineMexer(kAusente);
        escreveConfiguracao(u"2019"_s);
        banco.replace(u"@DADOS@"_s, m_dados).replace(u"@OUTRA@"_s, m_outraBase);
        const Execucao e = executa(argumentos(u"quadro"_s, 2019) + QStringList { u"--banco"_s, banco });
        QVERIFY2(e.erro.contains(mensagem), qPrintable(e.erro));
        QCOMPARE(e.status, status);
    }

    // Every command opens its database through the same routine: a database missing where
    // the configuration says, or where --banco says, ends each of them alike, and the message
    // for the configured one names the place looked at.
    void semBase_data()
    {
        QTest::addColumn<QString>("comando");
        QTest::addColumn<bool>("porBanco");
        for (const QString &comando : { u"quadro"_s, u"lote"_s, u"conferencia"_s })
            for (const bool porBanco : { false, true })
                QTest::addRow("%s, %s", qPrintable(comando), porBanco ? "--banco" : "Kolv.ini")
                    << comando << porBanco;
    }

    void semBase()
    {
        QFETCH(QString, comando);
        QFETCH(bool, porBanco);
        const QString vazia = m_pasta.filePath(u"vazia"_s);
        QVERIFY(QDir().mkpath(vazia));
        {
            QFile ini(QDir(QFileInfo(m_programa).path()).filePath(u"Kolv.ini"_s));
            QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ini.write(u"[KOLV]\r\nCaminho_Base_Dados=%1/\r\nAno=2019\r\n"_s.arg(vazia).toUtf8());
        }
        const QString ausente = vazia + u"/ARQ2019/KOLV2019.FDB"_s;
        QStringList args = argumentos(comando, 2019);
        if (porBanco)
            args << u"--banco"_s << ausente;
        const Execucao e = executa(args);
        QCOMPARE(e.status, 1);
        QVERIFY(e.saida.isEmpty());
        if (porBanco) {
            // The engine's own text, in Portuguese, naming the file.
            QVERIFY2(e.erro.contains(ausente), qPrintable(e.erro));
        } else {
            QCOMPARE(e.erro,
                u"Base de Dados do sistema não encontrada !!!\nLocal procurado: "_s
                    + QDir::toNativeSeparators(ausente) + u"\n"_s);
        }
    }

    void completaContasAntesDeCalcular_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("mostraQuadro4");
        const QStringList periodo { u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s };
        QTest::newRow("quadro") << QStringList { u"quadro"_s, u"4"_s } + periodo << true;
        QTest::newRow("lote") << QStringList { u"lote"_s, u"--quadros"_s, u"4"_s } + periodo << true;
        QTest::newRow("conferencia") << QStringList { u"conferencia"_s } + periodo << false;
    }

    // Imported bank rows get the suite's account code before anything is computed, as the
    // windows do it: Quadro 4 shows them under their account, and standard error says how many
    // rows were filled and how many still wait.
    void completaContasAntesDeCalcular()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, mostraQuadro4);
        QString banco;
        {
            TestDatabase db;
            JournalFixture j(db);
            j.client(u"MUNICIPIO"_s, u"2019"_s, 1);
            j.company(1, u"PREFEITURA"_s);
            j.bankAccount(
                u"12.345-6"_s, u"200"_s, u"001"_s, {}, {}, u"001"_s, u"0042"_s, u"CONTA EDUCACAO"_s);
            const Posting importada {
                .vingrupo = u"200"_s, .vincodigo = u"001"_s, .contaXml = u"12345"_s, .dvContaXml = u"6"_s
            };
            j.post(u"111110200"_s, {}, QDate(2019, 2, 20), 450, 0, importada);
            Posting semConta = importada;
            semConta.contaXml = u"77777"_s;
            j.post(u"111110200"_s, {}, QDate(2019, 3, 15), 10, 0, semConta);
            db.db().detach();
            banco = m_pasta.filePath(u"completa-%1.FDB"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
            QVERIFY(QFile::copy(db.path(), banco));
        }
        escreveConfiguracao(kAusente);
        const Execucao e = executa(args + QStringList { u"--banco"_s, banco });
        QVERIFY2(e.status == 0 || e.status == 4, qPrintable(e.erro));
        QVERIFY2(
            e.erro.contains(u"Contas bancárias do Diário completadas pela tabela DESCON: 1 lançamento(s). "
                            u"1 lançamento(s) continuam sem conta"_s),
            qPrintable(e.erro));
        if (mostraQuadro4)
            QVERIFY2(e.saida.contains(u"12.345-6"_s) && e.saida.contains(u"CONTA EDUCACAO"_s),
                qPrintable(e.saida));

        // Once filled, a row is never filled again; the one no account matches keeps waiting.
        const Execucao outra = executa(args + QStringList { u"--banco"_s, banco });
        QVERIFY2(outra.erro.contains(u"completadas pela tabela DESCON: 0 lançamento(s). 1 lançamento(s)"_s),
            qPrintable(outra.erro));
        QFile::remove(banco);
    }
};

QTEST_GUILESS_MAIN(TestBaseDoComando)
#include "tst_basedocomando.moc"
