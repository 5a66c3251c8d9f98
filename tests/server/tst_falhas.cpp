#include "AcertaContasBancaria.h"
#include "EnsinoError.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "JournalFixture.h"
#include "ServidorProprio.h"
#include "ServidorTeste.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;
using namespace ServidorTeste;

// Each way of losing the server ends in a Portuguese message within a bounded time, and a
// transaction cut in the middle leaves the database as it was.
class TestFalhasServidor : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/falhas-XXXXXX"_s };

private slots:
    void initTestCase()
    {
        if (endereco().isEmpty())
            QSKIP(SemServidor);
    }

    // A port where nothing listens, and one that accepts the connection but never answers: the
    // message names the server, and the wait ends with the connection timeout.
    void servidorInacessivel_data()
    {
        QTest::addColumn<bool>("mudo");
        QTest::newRow("porta fechada") << false;
        QTest::newRow("servidor que não responde") << true;
    }
    void servidorInacessivel()
    {
        QFETCH(bool, mudo);
        QTcpServer escuta;
        QVERIFY(escuta.listen(QHostAddress::LocalHost));
        const QString servidor = u"localhost/%1"_s.arg(escuta.serverPort());
        if (!mudo)
            escuta.close();
        const Resultado r = executa(
            programa(u"ensino-cli"_s), argumentosQuadro(u"1"_s, servidor + u":/dados/KOLV2019.FDB"_s), 30000);
        qInfo("%s: %lld ms", mudo ? "sem resposta" : "porta fechada", r.ms);
        QVERIFY(r.terminou);
        QVERIFY(r.ms < 15000);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erro.contains(u"Não foi possível conectar ao servidor"_s), qPrintable(r.erro));
        QVERIFY2(r.erro.contains(servidor), qPrintable(r.erro));
    }

    void loginRecusadoSemMostrarASenha()
    {
        TestDatabase base;
        base.db().detach();
        QProcessEnvironment env = ambiente();
        const QString senha = u"senha-errada-7391"_s;
        env.insert(u"ENSINO_FB_SENHA"_s, senha);
        const Resultado r
            = executa(programa(u"ensino-cli"_s), argumentosQuadro(u"1"_s, local(base.path())), 30000, env);
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erro.contains(u"Usuário ou senha recusados"_s), qPrintable(r.erro));
        QVERIFY(!r.erro.contains(senha));
    }

    // The private server keeps its port across restarts, so that a Kolv.ini stays right; when
    // the port is taken it starts on another one and says so.
    void servidorProprioMantemAPorta()
    {
        QTemporaryDir pasta(TestDatabase::tempBase() + u"/porta-XXXXXX"_s);
        const QString script = QDir(scripts()).filePath(u"firebird-server"_s);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ENSINO_FB_SYSDBA_SENHA"_s, senhaSysdba());
        const auto inicia = [&] { return executa(script, { u"start"_s, pasta.path() }, 120000, env); };
        const auto para = [&] { executa(script, { u"stop"_s, pasta.path() }, 60000, env); };
        const Resultado primeiro = inicia();
        QVERIFY2(primeiro.status == 0, qPrintable(primeiro.erro));
        para();
        const Resultado segundo = inicia();
        para();
        QCOMPARE(segundo.saida, primeiro.saida);
        QVERIFY2(segundo.erro.isEmpty(), qPrintable(segundo.erro));

        const quint16 porta = primeiro.saida.trimmed().section(u'/', 1).toUShort();
        QTcpServer ocupa;
        QVERIFY(ocupa.listen(QHostAddress::LocalHost, porta));
        const Resultado terceiro = inicia();
        para();
        QCOMPARE(terceiro.status, 0);
        QVERIFY(terceiro.saida != primeiro.saida);
        QVERIFY2(terceiro.erro.contains(u"A porta anterior (%1) não estava livre"_s.arg(porta)),
            qPrintable(terceiro.erro));
    }

    // criar-base logs in as SYSDBA without a password: a refused login says so, not the keys
    // the other commands read.
    void criarBaseNoServidorDizComoEntra()
    {
        const QString banco = local(m_pasta.filePath(u"NOVA.FDB"_s));
        QProcessEnvironment env = ambiente();
        const Resultado r = executa(
            programa(u"ensino-cli"_s), { u"criar-base"_s, banco, u"--linhas"_s, u"0"_s }, 60000, env);
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erro.contains(u"Usuário ou senha recusados"_s), qPrintable(r.erro));
        QVERIFY2(r.erro.contains(u"como SYSDBA, sem senha"_s), qPrintable(r.erro));
        QVERIFY2(!r.erro.contains(u"(chaves FB_Usuario e FB_Senha do Kolv.ini)"_s), qPrintable(r.erro));
        QVERIFY(!QFile::exists(m_pasta.filePath(u"NOVA.FDB"_s)));
    }

    // A change that waits for data another program holds through the server gives up at half
    // the bound and names that program (here this test, holding a revenue code the statement's
    // refresh must write); it never advises a server to whom is on one.
    void bloqueioNomeiaOOutroPrograma()
    {
        const QString base = criaBaseDoAno(m_pasta.filePath(u"bloqueio"_s), 0);
        QVERIFY(QFile::exists(base));
        FbDatabase dono;
        dono.attach(parametros(local(base)));
        const QString codigo = umValor(dono, u"SELECT FIRST 1 CODRE FROM RECTAB ORDER BY CODRE"_s).toString();
        QVERIFY(!codigo.isEmpty());
        {
            FbTransaction tr(dono);
            FbQuery q(tr, u"UPDATE RECTAB SET CODRENUMERO = 'X' WHERE CODRE = ?"_s);
            q.bind(0, codigo);
            q.execute();
            tr.commit();
        }
        FbTransaction segura(dono); // the refresh must write this row: held until the end
        FbQuery q(segura, u"UPDATE RECTAB SET NOMRE = NOMRE WHERE CODRE = ?"_s);
        q.bind(0, codigo);
        q.execute();

        const QString pasta = m_pasta.filePath(u"bloqueio/cli"_s);
        QVERIFY(QDir().mkpath(pasta));
        const QString cli = QDir(pasta).filePath(u"ensino-cli"_s);
        QVERIFY(QFile::copy(programa(u"ensino-cli"_s), cli));
        QFile ini(QDir(pasta).filePath(u"Kolv.ini"_s));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[KOLV]\r\nAno=2019\r\n[ENSINOMERUVA]\r\nESPERA_SERVIDOR=4\r\n");
        ini.close();
        const Resultado r = executa(cli, argumentosQuadro(u"1"_s, local(base)), 60000);
        segura.rollback();
        qInfo("desistiu em %lld ms", r.ms);
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erro.contains(u"Outro programa está alterando os mesmos dados (programa "_s),
            qPrintable(r.erro));
        QVERIFY2(r.erro.contains(u"server_tst_falhas"_s), qPrintable(r.erro));
        QVERIFY2(
            !r.erro.contains(u"Servidor="_s) && !r.erro.contains(u"não respondeu"_s), qPrintable(r.erro));
        QVERIFY2(r.ms < 15000, qPrintable(QString::number(r.ms)));
    }

    // The server dies while a statement is being computed: ensino-cli ends with status 1 and
    // says the connection was lost, without hanging.
    void servidorMorreDuranteOCalculo()
    {
        ServidorProprio servidor;
        QVERIFY2(servidor.iniciado(), qPrintable(servidor.falha()));
        const QString base = criaBase(m_pasta.path(), 200000);
        const QString banco = servidor.endereco() + u':' + base;

        QProcess cli;
        cli.setProcessEnvironment(ambiente());
        // Query by query, the computation lasts seconds on this journal: the kill falls mid-way.
        cli.start(programa(u"ensino-cli"_s),
            argumentosQuadro(u"9"_s, banco) + QStringList { u"--estrategia"_s, u"sql"_s });
        QVERIFY(cli.waitForStarted());
        QVERIFY(esperaCalculoComecar(cli)); // still computing: the kill falls mid-way
        QElapsedTimer relogio;
        relogio.start();
        servidor.mata();
        QVERIFY(cli.waitForFinished(10000));
        qInfo("ensino-cli terminou %lld ms depois da queda do servidor", relogio.elapsed());
        QCOMPARE(cli.exitStatus(), QProcess::NormalExit);
        QCOMPARE(cli.exitCode(), 1);
        const QString erro = QString::fromUtf8(cli.readAllStandardError());
        QVERIFY2(erro.contains(u"conexão com o servidor de banco de dados foi perdida"_s), qPrintable(erro));
    }

    // The bank-account completion is one transaction: the server dying in the middle of it
    // leaves every lock date and every journal row as before.
    void conclusaoBancariaInterrompidaNaoDeixaRastro()
    {
        ServidorProprio servidor;
        QVERIFY2(servidor.iniciado(), qPrintable(servidor.falha()));
        QString arquivo;
        {
            auto base = std::make_unique<TestDatabase>();
            JournalFixture j(*base);
            j.company(1, u"PREFEITURA"_s, u"D"_s, u"N"_s, QDate(2019, 3, 31));
            j.company(2, u"FUNDO"_s, u"D"_s, u"N"_s, QDate());
            // Enough accounts for the completion to take a while; journal rows to fill.
            FbTransaction tr(base->db());
            FbQuery conta(tr, u"INSERT INTO DESCON (CONTA) VALUES (?)"_s);
            for (int i = 0; i < 6000; ++i) {
                conta.bind(0, u"%1-%2"_s.arg(100000 + i).arg(i % 10));
                conta.execute();
            }
            FbQuery lancamento(tr,
                u"INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, DEBIT, CREDI, IE, CONTA_XML, DVCONTA_XML) "
                u"VALUES (1, '111110000', '2019-01-10', 10, 0, 5, ?, ?)"_s);
            for (int i = 0; i < 6000; ++i) {
                lancamento.bind(0, QString::number(100000 + i));
                lancamento.bind(1, QString::number(i % 10));
                lancamento.execute();
            }
            tr.commit();
            arquivo = base->path();
            base->db().detach();
            // The folder must outlive the object: keep a copy of the file elsewhere.
            QVERIFY(QFile::copy(arquivo, m_pasta.filePath(u"ACERTA.FDB"_s)));
            arquivo = m_pasta.filePath(u"ACERTA.FDB"_s);
        }

        // Another program holds one of the rows to fill (an update not committed): the completion
        // cannot commit before that program ends, so the server falls in the middle of it however
        // fast the machine (a fall timed from outside raced the completion on an idle machine).
        const FbConnectParams p = parametros(servidor.endereco() + u':' + arquivo);
        FbDatabase outroPrograma;
        outroPrograma.attach(p);
        FbTransaction retem(outroPrograma, FbTransaction::Isolation::ReadCommittedWait);
        FbQuery(retem, u"UPDATE CONDIA_TCE SET DEBIT = DEBIT WHERE CONTA_XML = '105999'"_s).execute();

        Tdm modulo;
        modulo.connectTo(p);
        std::thread queda([&servidor] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            servidor.mata();
        });
        bool falhou = false;
        QElapsedTimer relogio;
        relogio.start();
        try {
            AcertaContasBancaria::ACERTA_CONTAS_BANCARIA(modulo);
        } catch (const EnsinoError &e) {
            falhou = true;
            qInfo("Conclusão interrompida após %lld ms: %s", relogio.elapsed(), qPrintable(e.message()));
        }
        queda.join();
        QVERIFY2(falhou, "a conclusão terminou antes da queda do servidor");
        try {
            modulo.Conexao.detach();
        } catch (const EnsinoError &) {
            // the connection is gone already
        }

        // The dead server's hold on the file ends with its teardown, a moment after the kill.
        FbDatabase embutido;
        FbConnectParams local = parametros(arquivo);
        QElapsedTimer espera;
        espera.start();
        for (;;) {
            try {
                embutido.attach(local);
                break;
            } catch (const EnsinoError &e) {
                if (espera.elapsed() > 10000)
                    QFAIL(qPrintable(e.message()));
                QThread::msleep(100);
            }
        }
        QCOMPARE(umValor(embutido, u"SELECT COUNT(*) FROM CONDIA_TCE WHERE CONTA IS NOT NULL"_s).toInt(), 0);
        QCOMPARE(umValor(embutido, u"SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 1"_s).toDate(),
            QDate(2019, 3, 31));
        QVERIFY(umValor(embutido, u"SELECT TRAVADIARIO FROM TABEMPRESA WHERE EMPRESA = 2"_s).isNull());
    }
};

QTEST_GUILESS_MAIN(TestFalhasServidor)
#include "tst_falhas.moc"
