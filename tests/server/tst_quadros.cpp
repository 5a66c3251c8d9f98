#include "ClientDataSet.h"
#include "FbQuery.h"
#include "FbTransaction.h"
#include "LinhaPorQuadro.h"
#include "ServidorTeste.h"
#include "Tdm.h"
#include "TdmNewLog.h"
#include "TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace ServidorTeste;

// The same database, reached through the server instead of the embedded engine, gives the same
// statements to the byte, keeps WIN1252 text intact, takes writes and serves several programs.
class TestQuadrosServidor : public QObject {
    Q_OBJECT

    QTemporaryDir m_pasta { TestDatabase::tempBase() + u"/servidor-XXXXXX"_s };
    QString m_base;

private slots:
    void initTestCase()
    {
        if (endereco().isEmpty())
            QSKIP(SemServidor);
        QVERIFY(m_pasta.isValid());
        m_base = criaBase(m_pasta.path(), 20000);
        QVERIFY(QFile::exists(m_base));
    }

    void quadroIgualAoDoMotorEmbutido_data() { linhaPorQuadro(); }
    void quadroIgualAoDoMotorEmbutido()
    {
        QFETCH(QString, quadro);
        const QString embutido = m_pasta.filePath(u"embutido-"_s + quadro);
        const QString servidor = m_pasta.filePath(u"servidor-"_s + quadro);
        const Resultado e = executa(programa(u"ensino-cli"_s), argumentosQuadro(quadro, m_base, embutido));
        QVERIFY2(e.terminou && !e.porSinal && e.status == 0, qPrintable(e.erro));
        const Resultado s
            = executa(programa(u"ensino-cli"_s), argumentosQuadro(quadro, local(m_base), servidor));
        QVERIFY2(s.terminou && !s.porSinal && s.status == 0, qPrintable(s.erro));
        qInfo("Quadro %s: embutido %lld ms, servidor %lld ms", qPrintable(quadro), e.ms, s.ms);
        QString diferenca;
        QVERIFY2(mesmoConteudo(embutido, servidor, &diferenca), qPrintable(diferenca));
    }

    // The WIN1252 columns go through the server's international module both ways.
    void textoWin1252PeloServidor()
    {
        const QString texto = u"AÇÃO EDUCAÇÃO — São João, 5€ ½ ü"_s;
        {
            FbDatabase db;
            db.attach(parametros(local(m_base)));
            {
                FbTransaction tr(db);
                FbQuery q(tr, u"UPDATE CADCLI SET CLNT1 = ?"_s);
                q.bind(0, texto);
                q.execute();
                tr.commit();
            }
            QCOMPARE(umValor(db, u"SELECT CLNT1 FROM CADCLI"_s).toString(), texto);
            QCOMPARE(umValor(db, u"SELECT OCTET_LENGTH(CLNT1) FROM CADCLI"_s).toInt(), int(texto.size()));
        }
        // And the embedded engine reads back what the server wrote.
        FbDatabase db;
        FbConnectParams p = parametros(m_base);
        db.attach(p);
        QCOMPARE(umValor(db, u"SELECT CLNT1 FROM CADCLI"_s).toString(), texto);
    }

    // The signature store and the audit log write through the server.
    void assinaturaELogGravamPeloServidor()
    {
        Tdm modulo;
        modulo.connectTo(parametros(local(m_base)));
        ClientDataSet ds;
        ds.addField(u"NOME"_s, FieldType::String, 40);
        ds.createDataSet();
        ds.append();
        ds.setValue(u"NOME"_s, u"Secretária de Educação"_s);
        ds.post();
        const QString arquivo = m_pasta.filePath(u"ASSINATURA_RELATORIO.XML"_s);
        modulo.SAVE_XML_DB(ds, arquivo);
        ClientDataSet lido;
        modulo.LOAD_XML_DB(lido, arquivo);
        QCOMPARE(lido.asString(u"NOME"_s), u"Secretária de Educação"_s);

        TdmNewLog log;
        log.setConexaoProjeto(&modulo.Conexao);
        log.Log_Msg(u"TESTE"_s, u"Impressão pelo servidor"_s);
        QCOMPARE(umValor(modulo.Conexao, u"SELECT LOG FROM LOG_DB ORDER BY ID DESC ROWS 1"_s).toString(),
            u"Impressão pelo servidor"_s);
    }

    // Several ensino-cli processes and this one on the same database at the same time.
    void variosProgramasNaMesmaBase()
    {
        FbDatabase aberta; // an attachment held open throughout, as the window's would be
        aberta.attach(parametros(local(m_base)));
        const QString referencia = m_pasta.filePath(u"servidor-1"_s);
        QVERIFY(QDir(referencia).exists()); // from quadroIgualAoDoMotorEmbutido

        constexpr int Processos = 4;
        std::vector<std::unique_ptr<QProcess>> processos;
        for (int i = 0; i < Processos; ++i) {
            auto p = std::make_unique<QProcess>();
            p->setProcessEnvironment(ambiente());
            p->start(programa(u"ensino-cli"_s),
                argumentosQuadro(u"1"_s, local(m_base), m_pasta.filePath(u"varios-%1"_s.arg(i))));
            processos.push_back(std::move(p));
        }
        for (int i = 0; i < Processos; ++i) {
            QProcess &p = *processos[size_t(i)];
            QVERIFY(p.waitForFinished(120000));
            QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
                qPrintable(QString::fromUtf8(p.readAllStandardError())));
            QString diferenca;
            QVERIFY2(mesmoConteudo(referencia, m_pasta.filePath(u"varios-%1"_s.arg(i)), &diferenca),
                qPrintable(diferenca));
        }
        QVERIFY(umValor(aberta, u"SELECT COUNT(*) FROM CONDIA_TCE"_s).toInt() > 0);
    }

    // While the server has the file open, the embedded engine of another program cannot: it
    // says so and points at the server, instead of "not found".
    void baseAbertaPeloServidorNoModoLocal()
    {
        FbDatabase aberta;
        aberta.attach(parametros(local(m_base)));
        const Resultado r = executa(programa(u"ensino-cli"_s),
            argumentosQuadro(u"1"_s, m_base, m_pasta.filePath(u"em-uso"_s)), 30000);
        QVERIFY(r.terminou);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.erro.contains(u"aberta em outro programa"_s), qPrintable(r.erro));
        QVERIFY2(r.erro.contains(u"Servidor="_s), qPrintable(r.erro));
        QVERIFY(!r.erro.contains(u"não encontrada"_s));
    }
};

QTEST_GUILESS_MAIN(TestQuadrosServidor)
#include "tst_quadros.moc"
