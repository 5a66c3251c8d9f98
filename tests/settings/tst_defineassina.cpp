#include "JournalFixture.h"
#include "ModuloDeTeste.h"
#include "TFDefineAssina.h"
#include "Tdm.h"
#include "TestDatabase.h"
#include "VersaoExe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class Janela : public TFDefineAssina {
public:
    using TFDefineAssina::TFDefineAssina;
    QStringList mensagens;

protected:
    void mostraMensagem(const QString &, const QString &texto) override { mensagens << texto; }
};

void escolhe(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

QStringList itens(const QComboBox *combo)
{
    QStringList result;
    for (int i = 0; i < combo->count(); ++i)
        result << combo->itemText(i);
    return result;
}

// A batch's signatures asked for a company: whether it was configured before, the answer to the
// question and whether the window saved, and what comes out.
struct AssinaturaDoLote {
    QString empresa {};
    bool configurada = false;
    bool sim = false; // the answer to the question
    bool salva = false; // the window opened saves (or is closed without saving)
    int perguntas = 0; // how often the question comes
    QString assinante {}; // who signs the left block; empty: no signatures
};

} // namespace

Q_DECLARE_METATYPE(AssinaturaDoLote)

class TestDefineAssina : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_base = std::make_unique<ModuloDeTeste>();
        QVERIFY(!m_base->pastaArquivos().isEmpty());
        JournalFixture fixture(m_base->database());
        fixture.company(1, u"PREFEITURA"_s);
        fixture.company(100, u"FUNDO MUNICIPAL"_s);
        m_base->database().exec(
            u"UPDATE TABEMPRESA SET NOME_AUTORID = 'N AUT', CARGO_AUTORID = 'C AUT', CPF_AUTORID = '1', "
            "NOME_CONT = 'N CONT', CARGO_CONTADOR = 'C CONT', CPF_CONT = '2', "
            "NOME_TESOU = 'N TES', CARGO_TESOU = 'C TES', CPF_TESOU = '3', "
            "NOME_ORDENA = 'N ORD', CARGO_ORDENA = 'C ORD', CPF_ORDENA = '4', "
            "NOME_FINAN = 'N FIN', CARGO_FINAN = 'C FIN', CPF_FINAN = '5' WHERE EMPRESA = 100"_s);
    }
    void cleanup() { m_base.reset(); }

    // First use on a database without the stored file: every block ticked and empty;
    // confirming for the consolidated entity creates the file with its one record, which the
    // check before printing then finds.
    void firstUseCreatesTheConfiguration()
    {
        Janela window(m_base->module());
        window.show();
        QCOMPARE(itens(window.cboEmp),
            (QStringList { u"0 - CONSOLIDADO"_s, u"1 - PREFEITURA"_s, u"100 - FUNDO MUNICIPAL"_s }));
        QCOMPARE(window.VarCodEMP, u"0"_s);
        for (int p = 0; p < 3; ++p) {
            QVERIFY(window.Check[p]->isChecked());
            QVERIFY(window.EdtNome[p]->text().isEmpty());
            QCOMPARE(window.ComboTipo[p]->currentIndex(), 0);
        }

        window.Check[TFDefineAssina::CEN]->setChecked(false);
        QTest::keyClicks(window.EdtNome[TFDefineAssina::ESQ], u"maria jose"_s);
        QCOMPARE(window.EdtNome[TFDefineAssina::ESQ]->text(), u"MARIA JOSE"_s);
        QTest::mouseClick(window.btnconfirma, Qt::LeftButton);
        QCOMPARE(window.mensagens, QStringList { u"Salvo com Sucesso!"_s });
        QCOMPARE(
            m_base->database()
                .scalar(u"SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = 'ASSINATURA_RELATORIO.XML'"_s)
                .toInt(),
            1);
        window.close();

        Tdm outro; // another workstation reads what was stored
        outro.connectTo(m_base->database().params());
        outro.pastaArquivos = m_base->module().pastaArquivos;
        QVERIFY(outro.VerificaAssinatura(u"0"_s));
        ClientDataSet &cds = outro.CdsAssinatura;
        QCOMPARE(cds.recordCount(), 1);
        QCOMPARE(cds.asString(u"COD_EMPRESA"_s), u"0"_s);
        QCOMPARE(cds.value(u"FAZ_ESQUERDA"_s).toBool(), true);
        QCOMPARE(cds.value(u"FAZ_CENTRO"_s).toBool(), false);
        QCOMPARE(cds.value(u"FAZ_DIREITA"_s).toBool(), true);
        QCOMPARE(cds.asString(u"NOME_ESQUERDA"_s), u"MARIA JOSE"_s);
        QCOMPARE(cds.fieldCount(), 16);
    }

    // Each preset fills the block from its own columns of the company's row; the empty preset
    // gives back what is stored for the block.
    void presetsFillFromTheCompanyTable_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("AUTORIDADE") << 1 << QStringList { u"N AUT"_s, u"C AUT"_s, u"1"_s };
        QTest::newRow("CONTADOR") << 2 << QStringList { u"N CONT"_s, u"C CONT"_s, u"2"_s };
        QTest::newRow("TESOUREIRO") << 3 << QStringList { u"N TES"_s, u"C TES"_s, u"3"_s };
        QTest::newRow("AUTORIZADOR DE DESPESA") << 4 << QStringList { u"N ORD"_s, u"C ORD"_s, u"4"_s };
        QTest::newRow("SECRETÁRIO DE FINANÇAS") << 5 << QStringList { u"N FIN"_s, u"C FIN"_s, u"5"_s };
    }
    void presetsFillFromTheCompanyTable()
    {
        QFETCH(int, preset);
        QFETCH(QStringList, esperado);
        const int dir = TFDefineAssina::DIR;
        Janela window(m_base->module());
        window.show();
        escolhe(window.cboEmp, 2);
        QCOMPARE(window.VarCodEMP, u"100"_s);
        window.EdtNome[dir]->setText(u"GUARDADO"_s);
        QTest::mouseClick(window.btnconfirma, Qt::LeftButton);

        window.Check[dir]->setChecked(false);
        escolhe(window.ComboTipo[dir], preset);
        QCOMPARE((QStringList {
                     window.EdtNome[dir]->text(), window.EdtCargo[dir]->text(), window.EdtCpf[dir]->text() }),
            esperado);
        QVERIFY(!window.Check[dir]->isChecked()); // the preset fills the texts only
        QVERIFY(window.EdtNome[TFDefineAssina::ESQ]->text().isEmpty());

        escolhe(window.ComboTipo[dir], 0);
        QCOMPARE(window.EdtNome[dir]->text(), u"GUARDADO"_s);
        QVERIFY(window.EdtCargo[dir]->text().isEmpty());

        // The chosen preset is kept with the record and shown again for the company.
        escolhe(window.ComboTipo[dir], preset);
        QTest::mouseClick(window.btnconfirma, Qt::LeftButton);
        escolhe(window.cboEmp, 0);
        QCOMPARE(window.ComboTipo[dir]->currentIndex(), 0);
        escolhe(window.cboEmp, 2);
        QCOMPARE(window.ComboTipo[dir]->currentIndex(), preset);
        QCOMPARE(window.EdtNome[dir]->text(), esperado.at(0));
        QCOMPARE(window.mensagens.count(u"Salvo com Sucesso!"_s), 2);
    }

    // A company without a row in the company table keeps its stored block.
    void presetWithoutCompanyRow()
    {
        Janela window(m_base->module());
        window.show(); // on "0 - CONSOLIDADO"
        escolhe(window.ComboTipo[TFDefineAssina::ESQ], 2);
        QVERIFY(window.EdtNome[TFDefineAssina::ESQ]->text().isEmpty());
        QVERIFY(window.Check[TFDefineAssina::ESQ]->isChecked());
    }

    // A store write the database refuses is reported as an error, never as saved.
    void aRefusedSaveIsNotReportedAsSaved()
    {
        m_base->database().exec(u"CREATE EXCEPTION E_RECUSA 'gravacao recusada'"_s);
        m_base->database().exec(
            u"CREATE TRIGGER T_RECUSA FOR XMLFORFILES BEFORE INSERT OR UPDATE AS BEGIN EXCEPTION E_RECUSA; END"_s);
        Janela window(m_base->module());
        window.show();
        QTest::mouseClick(window.btnconfirma, Qt::LeftButton);
        QCOMPARE(window.mensagens.size(), 1);
        QVERIFY2(
            window.mensagens.first().contains(u"gravacao recusada"_s), qPrintable(window.mensagens.first()));
        QCOMPARE(m_base->database().scalar(u"SELECT COUNT(*) FROM XMLFORFILES"_s).toInt(), 0);
    }

    // Opened from the question before a report, the window shows the entity the question named
    // (however its number was written); a number not in the list leaves the consolidated one.
    void opensOnTheEntityAsked_data()
    {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("varCodEmp");
        QTest::newRow("100") << u"100"_s << 2 << u"100"_s;
        QTest::newRow("0001") << u"0001"_s << 1 << u"1"_s;
        QTest::newRow("not listed") << u"7"_s << 0 << u"0"_s;
        QTest::newRow("blank") << u" "_s << 0 << u"0"_s;
    }
    void opensOnTheEntityAsked()
    {
        QFETCH(QString, codigo);
        QFETCH(int, item);
        QFETCH(QString, varCodEmp);
        Janela window(m_base->module());
        window.abreNaEmpresa(codigo);
        window.show();
        QCOMPARE(window.cboEmp->currentIndex(), item);
        QCOMPARE(window.VarCodEMP, varCodEmp);
    }

    // The signatures of a batch are settled in one call: a configured company is never asked;
    // otherwise the question comes once, "yes" opens the window on the company and what it
    // saved is used, "no" (or a window closed without saving) gives no signature at all.
    void batchSignaturesAskAtMostOnce_data()
    {
        QTest::addColumn<AssinaturaDoLote>("caso");
        QTest::newRow("configured") << AssinaturaDoLote {
            .empresa = u"0100"_s, .configurada = true, .perguntas = 0, .assinante = u"GUARDADO"_s
        };
        QTest::newRow("no") << AssinaturaDoLote { .empresa = u"100"_s, .perguntas = 1 };
        QTest::newRow("yes, saved") << AssinaturaDoLote {
            .empresa = u"100"_s, .sim = true, .salva = true, .perguntas = 1, .assinante = u"NOVO"_s
        };
        QTest::newRow("yes, closed") << AssinaturaDoLote { .empresa = u"100"_s, .sim = true, .perguntas = 1 };
        QTest::newRow("blank company")
            << AssinaturaDoLote { .empresa = u" "_s, .sim = true, .salva = true, .perguntas = 0 };
    }
    void batchSignaturesAskAtMostOnce()
    {
        QFETCH(AssinaturaDoLote, caso);
        const auto grava = [this](const QString &nome) {
            Janela window(m_base->module());
            window.abreNaEmpresa(u"100"_s);
            window.show();
            window.EdtNome[TFDefineAssina::ESQ]->setText(nome);
            window.Check[TFDefineAssina::DIR]->setChecked(false);
            QTest::mouseClick(window.btnconfirma, Qt::LeftButton);
        };
        if (caso.configurada)
            grava(u"GUARDADO"_s);
        int perguntado = 0;
        QStringList abertaEm;
        m_base->module().perguntaDefinirAssinaturas = [&] {
            ++perguntado;
            return caso.sim;
        };
        m_base->module().AcDefineAssina = [&] {
            abertaEm << m_base->module().CodEmpVerificado;
            if (caso.salva)
                grava(u"NOVO"_s);
        };
        const AssinaturasRelatorio assinaturas = m_base->module().AssinaturasDoLote(caso.empresa);
        QCOMPARE(perguntado, caso.perguntas);
        QCOMPARE(abertaEm, caso.perguntas == 1 && caso.sim ? QStringList { u"100"_s } : QStringList());
        QCOMPARE(assinaturas.assinado(), !caso.assinante.isEmpty());
        QCOMPARE(assinaturas.blocos[AssinaturasRelatorio::Esquerda].nome, caso.assinante);
        QCOMPARE(assinaturas.blocos[AssinaturasRelatorio::Esquerda].visivel, !caso.assinante.isEmpty());
        QCOMPARE(assinaturas.blocos[AssinaturasRelatorio::Centro].visivel, !caso.assinante.isEmpty());
        QVERIFY(!assinaturas.blocos[AssinaturasRelatorio::Direita].visivel);
        QCOMPARE(assinaturas.definidas, !caso.assinante.isEmpty());
        QCOMPARE(assinaturas.empresa, caso.empresa.trimmed().isEmpty() ? QString() : u"100"_s);
    }

    // One report: "yes" opens the window, and what it saved signs that same report.
    void singleReportSignedWithWhatYesSaved()
    {
        m_base->module().perguntaDefinirAssinaturas = [] { return true; };
        m_base->module().AcDefineAssina = [this] {
            Janela window(m_base->module());
            window.abreNaEmpresa(u"100"_s);
            window.show();
            window.EdtNome[TFDefineAssina::ESQ]->setText(u"NOVO"_s);
            QTest::mouseClick(window.btnconfirma, Qt::LeftButton);
        };
        QVERIFY(m_base->module().VerificaAssinatura(u"100"_s));
        QCOMPARE(
            m_base->module().AssinaturasDoRegistro().blocos[AssinaturasRelatorio::Esquerda].nome, u"NOVO"_s);
        QVERIFY(m_base->module().AssinaturasDoRegistro().blocos[AssinaturasRelatorio::Esquerda].visivel);
    }

    // The title names the program; every label of the blocks shows its whole text.
    void titleAndLabels()
    {
        Janela window(m_base->module());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowTitle().startsWith(u"Módulo Ensino"_s));
        QVERIFY(window.windowTitle().endsWith(VersaoExe()));
        int redefinir = 0;
        for (const QLabel *label : window.findChildren<QLabel *>()) {
            if (!label->isVisible())
                continue;
            redefinir += label->text() == u"Redefinir para:"_s;
            QVERIFY2(label->width() >= label->fontMetrics().horizontalAdvance(label->text()),
                qPrintable(label->text()));
        }
        QCOMPARE(redefinir, 3);
        // With ENSINO_SCREENSHOTS naming a folder, the window goes there as a picture to look at.
        const QString pasta = qEnvironmentVariable("ENSINO_SCREENSHOTS");
        if (!pasta.isEmpty())
            window.grab().save(pasta + u"/assinaturas.png"_s);
    }

private:
    std::unique_ptr<ModuloDeTeste> m_base; // an empty database, the module on it, a folder for its files
};

QTEST_MAIN(TestDefineAssina)
#include "tst_defineassina.moc"
