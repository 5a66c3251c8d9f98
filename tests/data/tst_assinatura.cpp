#include "EnsinoError.h"
#include "ModuloDeTeste.h"
#include "Tdm.h"
#include "TestDatabase.h"
#include "funcoes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A stored configuration as the suite's files hold it: the sixteen fields, a change log, row
// states, and a company written with leading zeros elsewhere ("0001" is company 1).
const QByteArray storedPacket
    = "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n"
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"COD_EMPRESA\" fieldtype=\"string\" WIDTH=\"6\"/>"
      "<FIELD attrname=\"FAZ_ESQUERDA\" fieldtype=\"boolean\"/>"
      "<FIELD attrname=\"NOME_ESQUERDA\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"CARGO_ESQUERDA\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"CPF_ESQUERDA\" fieldtype=\"string\" WIDTH=\"20\"/>"
      "<FIELD attrname=\"FAZ_CENTRO\" fieldtype=\"boolean\"/>"
      "<FIELD attrname=\"NOME_CENTRO\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"CARGO_CENTRO\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"CPF_CENTRO\" fieldtype=\"string\" WIDTH=\"20\"/>"
      "<FIELD attrname=\"NOME_DIREITA\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"CARGO_DIREITA\" fieldtype=\"string\" WIDTH=\"200\"/>"
      "<FIELD attrname=\"CPF_DIREITA\" fieldtype=\"string\" WIDTH=\"20\"/>"
      "<FIELD attrname=\"TIPO_ESQUERDA\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"TIPO_CENTRO\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"TIPO_DIREITA\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"FAZ_DIREITA\" fieldtype=\"boolean\"/>"
      "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 0 4\"/></METADATA><ROWDATA>"
      "<ROW RowState=\"4\" COD_EMPRESA=\"1\" FAZ_ESQUERDA=\"TRUE\" NOME_ESQUERDA=\"JOÃO DA SILVA\" "
      "CARGO_ESQUERDA=\"PREFEITO\" CPF_ESQUERDA=\"123.456.789-00\" FAZ_CENTRO=\"FALSE\" FAZ_DIREITA=\"TRUE\" "
      "NOME_DIREITA=\"ANA\" TIPO_ESQUERDA=\"1\" TIPO_CENTRO=\"0\" TIPO_DIREITA=\"2\"/>"
      "<ROW RowState=\"4\" COD_EMPRESA=\"7\" FAZ_ESQUERDA=\"FALSE\" FAZ_CENTRO=\"FALSE\" "
      "FAZ_DIREITA=\"FALSE\"/>"
      "</ROWDATA></DATAPACKET>\r\n";

// A stored configuration asked for a company: where it is kept and which blocks it signs.
struct Guardada {
    bool fromDisk = false; // the legacy file in the year folder, not the table
    QString codigo {};
    bool esquerda = false;
    bool centro = false;
    bool direita = false;
};

} // namespace

Q_DECLARE_METATYPE(Guardada)

class TestAssinatura : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_base = std::make_unique<ModuloDeTeste>();
        m_pasta = m_base->pastaArquivos();
        QVERIFY(!m_pasta.isEmpty());
        m_perguntas = 0;
        m_aberturas = 0;
    }
    void cleanup() { m_base.reset(); }

    void normalisesCompanyNumbers_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("esperado"); // empty: refused
        QTest::newRow("plain") << u"12"_s << u"12"_s;
        QTest::newRow("leading zeros") << u"0012"_s << u"12"_s;
        QTest::newRow("zero and blank") << u"0 "_s << u"0"_s;
        QTest::newRow("three digits") << u"100"_s << u"100"_s;
        QTest::newRow("longer keeps the last four") << u"12345"_s << u"2345"_s;
        QTest::newRow("no digit") << u"ABC"_s << QString();
    }
    void normalisesCompanyNumbers()
    {
        QFETCH(QString, codigo);
        QFETCH(QString, esperado);
        if (esperado.isEmpty())
            QVERIFY_THROWS_EXCEPTION(EnsinoError, Tdm::NormalizaCodEmp(codigo));
        else
            QCOMPARE(Tdm::NormalizaCodEmp(codigo), esperado);
    }

    // The stored configuration, from the table or taken in from the year folder, answers for
    // the company it holds, and the dataset stays on that company's record for the report.
    void storedConfigurationAnswers_data()
    {
        QTest::addColumn<Guardada>("caso");
        QTest::newRow("stored") << Guardada { .codigo = u"1"_s, .esquerda = true, .direita = true };
        QTest::newRow("stored, leading zeros")
            << Guardada { .codigo = u"0001"_s, .esquerda = true, .direita = true };
        QTest::newRow("legacy file") << Guardada {
            .fromDisk = true, .codigo = u"1"_s, .esquerda = true, .direita = true
        };
        QTest::newRow("all blocks off, still no question") << Guardada { .codigo = u"7"_s };
    }
    void storedConfigurationAnswers()
    {
        QFETCH(Guardada, caso);
        if (caso.fromDisk) {
            QFile file(m_base->module().ArquivoAssinatura());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(storedPacket);
        } else {
            m_base->database().exec(
                u"INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('ASSINATURA_RELATORIO.XML', ?)"_s,
                { storedPacket });
        }
        instalaHooks(true);

        QVERIFY(m_base->module().VerificaAssinatura(caso.codigo));
        QCOMPARE(m_perguntas, 0);
        ClientDataSet &cds = m_base->module().CdsAssinatura;
        QCOMPARE(cds.recordCount(), 1);
        QCOMPARE(cds.value(u"FAZ_ESQUERDA"_s).toBool(), caso.esquerda);
        QCOMPARE(cds.value(u"FAZ_CENTRO"_s).toBool(), caso.centro);
        QCOMPARE(cds.value(u"FAZ_DIREITA"_s).toBool(), caso.direita);
        if (caso.esquerda)
            QCOMPARE(cds.asString(u"NOME_ESQUERDA"_s), u"JOÃO DA SILVA"_s);
        if (caso.fromDisk)
            QVERIFY(QFile::exists(QDir(m_pasta).filePath(u"_IMPORTADO_ASSINATURA_RELATORIO.XML"_s)));
    }

    // What other writers of the format store: attribute names in lower case, fields missing
    // (read as empty, with a warning, so that printing goes on), a change log whose superseded
    // and deleted rows must not come back as records.
    void packetsOfOtherWriters()
    {
        const QByteArray packet
            = "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
              "<FIELD fieldname=\"COD_EMPRESA\" attrname=\"COD_EMPRESA\" fieldtype=\"string\" width=\"6\"/>"
              "<FIELD fieldname=\"FAZ_ESQUERDA\" attrname=\"FAZ_ESQUERDA\" fieldtype=\"boolean\"/>"
              "<FIELD fieldname=\"NOME_ESQUERDA\" attrname=\"NOME_ESQUERDA\" fieldtype=\"string\" "
              "width=\"200\"/>"
              "</FIELDS><PARAMS CHANGE_LOG=\"2 1 8 3 3 2\"/></METADATA><ROWDATA>"
              "<ROW RowState=\"1\" COD_EMPRESA=\"1\" FAZ_ESQUERDA=\"True\" NOME_ESQUERDA=\"SIGNATARIO "
              "ANTERIOR\"/>"
              "<ROW RowState=\"8\" COD_EMPRESA=\"1\" FAZ_ESQUERDA=\"True\" NOME_ESQUERDA=\"SIGNATARIO "
              "ATUAL\"/>"
              "<ROW RowState=\"2\" COD_EMPRESA=\"1\" FAZ_ESQUERDA=\"True\" NOME_ESQUERDA=\"APAGADO\"/>"
              "</ROWDATA></DATAPACKET>";
        m_base->database().exec(
            u"INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES ('ASSINATURA_RELATORIO.XML', ?)"_s,
            { packet });
        instalaHooks(true);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"sem os campos .*CPF_ESQUERDA"_s));
        QVERIFY(m_base->module().VerificaAssinatura(u"1"_s));
        QCOMPARE(m_perguntas, 0);
        ClientDataSet &cds = m_base->module().CdsAssinatura;
        QCOMPARE(cds.recordCount(), 1);
        QCOMPARE(cds.asString(u"NOME_ESQUERDA"_s), u"SIGNATARIO ATUAL"_s);
        QVERIFY(cds.value(u"FAZ_ESQUERDA"_s).toBool());
        for (const QString &missing : { u"CPF_ESQUERDA"_s, u"NOME_DIREITA"_s, u"TIPO_CENTRO"_s }) {
            QVERIFY2(cds.fieldIndex(missing) >= 0, qPrintable(missing));
            QVERIFY(cds.isNull(missing));
        }
        QVERIFY(!cds.value(u"FAZ_DIREITA"_s).toBool());

        // The signature window loads and saves it again.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"sem os campos"_s));
        m_base->module().CarregaAssinaturas();
        QCOMPARE(m_base->module().CdsAssinatura.recordCount(), 1);
        m_base->module().SAVE_XML_DB(m_base->module().CdsAssinatura, m_base->module().ArquivoAssinatura());
        m_base->module().CarregaAssinaturas(); // complete now: no warning
        QCOMPARE(m_base->module().CdsAssinatura.asString(u"NOME_ESQUERDA"_s), u"SIGNATARIO ATUAL"_s);
    }

    // Connected to a database other than the configured one (the command line's --banco),
    // there is no legacy folder: the configured folder's file belongs to the configured database
    // and is neither taken in nor renamed.
    void legacyFileOnlyForTheConfiguredDatabase()
    {
        Tdm outro;
        outro.connectTo(m_base->database().params());
        QCOMPARE(outro.ArquivoAssinatura(), u"ASSINATURA_RELATORIO.XML"_s);

        // Where the configured folder and the bare name would lead, seen from here.
        const QString anterior = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_pasta));
        const auto volta = qScopeGuard([&anterior] { QDir::setCurrent(anterior); });
        const QString legado = CaminhoDiretorio(u"D"_s) + u"ASSINATURA_RELATORIO.XML"_s;
        QDir().mkpath(QFileInfo(legado).path());
        for (const QString &arquivo : { legado, u"ASSINATURA_RELATORIO.XML"_s }) {
            QFile file(arquivo);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(storedPacket);
        }
        outro.VerificaAssinatura(u"1"_s);
        QCOMPARE(m_base->database().scalar(u"SELECT COUNT(*) FROM XMLFORFILES"_s).toInt(), 0);
        QVERIFY(QFile::exists(u"ASSINATURA_RELATORIO.XML"_s));
        QVERIFY(QFile::exists(legado));
    }

    // A company without a record: the question decides; no question installed means "no".
    void companyWithoutRecordAsks_data()
    {
        QTest::addColumn<int>("resposta"); // -1 no question installed, 0 no, 1 yes
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<int>("aberturas");
        QTest::newRow("no question") << -1 << true << 0;
        QTest::newRow("no") << 0 << true << 0;
        QTest::newRow("yes opens the window") << 1 << false << 1;
    }
    void companyWithoutRecordAsks()
    {
        QFETCH(int, resposta);
        QFETCH(bool, esperado);
        QFETCH(int, aberturas);
        if (resposta >= 0)
            instalaHooks(resposta == 1);

        for (int vez = 1; vez <= 2; ++vez) { // asked on every print
            QCOMPARE(m_base->module().VerificaAssinatura(u"0"_s), esperado);
            QCOMPARE(m_perguntas, resposta >= 0 ? vez : 0);
            QCOMPARE(m_aberturas, aberturas * vez);
        }
        QCOMPARE(m_base->module().CdsAssinatura.recordCount(), 0);
        QCOMPARE(m_base->module().CdsAssinatura.value(u"FAZ_ESQUERDA"_s).toBool(), false);
        QCOMPARE(m_base->database().scalar(u"SELECT COUNT(*) FROM XMLFORFILES"_s).toInt(),
            0); // nothing to store yet
        QCOMPARE(m_base->module().CodEmpVerificado, u"0"_s);
        QCOMPARE(Tdm::TextoPerguntaAssinatura(u"0"_s),
            u"Relatório sem Assinatura definida para a Entidade: \"0\" \nDeseja definir as assinaturas "
            u"agora?\n\n"
            "Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas."_s);
    }

    void blankCompanyIsNoConfiguration()
    {
        instalaHooks(true);
        QVERIFY(!m_base->module().VerificaAssinatura(u"  "_s));
        QCOMPARE(m_perguntas, 0);
    }

private:
    void instalaHooks(bool sim)
    {
        m_base->module().perguntaDefinirAssinaturas = [this, sim] {
            ++m_perguntas;
            return sim;
        };
        m_base->module().AcDefineAssina = [this] { ++m_aberturas; };
    }

    std::unique_ptr<ModuloDeTeste> m_base; // an empty database, the module on it, a folder for its files
    QString m_pasta;
    int m_perguntas = 0;
    int m_aberturas = 0;
};

QTEST_GUILESS_MAIN(TestAssinatura)
#include "tst_assinatura.moc"
