#include "JanelaPrintPresenter.h"
#include "JournalFixture.h"
#include "ModuloDeTeste.h"
#include "PeriodoLembrado.h"
#include "TEvDateEdit.h"
#include "TFrmQuadro.h"
#include "TFrmVisualizaRelatorio.h"
#include "Tdm.h"
#include "TestDatabase.h"

#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestPeriodoLembrado : public QObject {
    Q_OBJECT

    QTemporaryDir m_preferencias { TestDatabase::tempBase() + u"/preferencias-XXXXXX"_s };
    std::unique_ptr<ModuloDeTeste> m_base;

    void esquece() { QDir(m_preferencias.path()).removeRecursively(); }

private slots:
    void initTestCase()
    {
        // The user's settings go to a folder of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_preferencias.path());
        m_base = std::make_unique<ModuloDeTeste>();
        JournalFixture j(m_base->database());
        j.client(u"MUNICIPIO DE TESTE"_s, u"2020"_s, 7);
        j.revenue(u"1113.03.11.00"_s, u"IRRF"_s);
        j.post(u"621200000"_s, u"11130311"_s, QDate(2020, 6, 10), 0, 1500);
        TFrmQuadro::setServicos({ {}, {}, true });
    }

    void cleanupTestCase()
    {
        TFrmQuadro::setServicos({});
        m_base.reset();
    }

    void init() { esquece(); }

    void keptPerExercise_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<int>("unidade");

        QTest::newRow("quarter, R$1") << QDate(2019, 1, 1) << QDate(2019, 3, 31) << 0;
        QTest::newRow("dates, R$1000") << QDate(2019, 2, 3) << QDate(2019, 8, 4) << 1;
    }

    void keptPerExercise()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(int, unidade);

        QVERIFY(!PeriodoLembrado::le(u"2019"_s));
        PeriodoLembrado::grava(u"2019"_s, { QDate(2019, 10, 1), QDate(2019, 12, 31), 1 });
        PeriodoLembrado::grava(u"2019"_s, { inicio, fim, unidade }); // the last one counts
        const auto lido = PeriodoLembrado::le(u"2019"_s);
        QVERIFY(lido);
        QCOMPARE(lido->inicio, inicio);
        QCOMPARE(lido->fim, fim);
        QCOMPARE(lido->unidade, unidade);
        QVERIFY(!PeriodoLembrado::le(u"2020"_s));
        QVERIFY(!PeriodoLembrado::le(QString()));
        // Kept in the user's settings folder, not in the suite's configuration file.
        QVERIFY(QFile::exists(m_preferencias.filePath(u"Ensino/ensino.ini"_s)));
    }

    // A successful print is remembered; a refused one is not; the next window opens with it.
    void windowOpensWithTheLastPrint()
    {
        QStringList mensagens;
        auto abre = [this, &mensagens] {
            auto janela = std::unique_ptr<TFrmQuadro>(TFrmQuadro::cria(u"1"_s, m_base->module()));
            janela->OnMensagem = [&mensagens](const QString &texto) { mensagens << texto; };
            janela->show();
            return janela;
        };
        auto imprime = [](TFrmQuadro &janela, const QDate &inicio, const QDate &fim, int unidade) {
            janela.evDataIni->setDate(inicio);
            janela.evDataFim->setDate(fim);
            janela.setGrUnidIndex(unidade);
            QTest::mouseClick(janela.BtnImprimir, Qt::LeftButton);
            delete janela.presenter()->preview();
        };

        {
            auto janela = abre();
            QVERIFY(janela->evDataIni->DateEmpty());
            QVERIFY(janela->evDataFim->DateEmpty());
            imprime(*janela, QDate(2020, 4, 1), QDate(2020, 6, 30), 1);
            QVERIFY(mensagens.isEmpty());
            // Refused: the journal is posted only up to June.
            imprime(*janela, QDate(2020, 7, 1), QDate(2020, 9, 30), 0);
            QCOMPARE(mensagens.size(), 1);
        }
        auto janela = abre();
        QCOMPARE(janela->evDataIni->DateText(), u"01/04/2020"_s);
        QCOMPARE(janela->evDataFim->DateText(), u"30/06/2020"_s);
        QCOMPARE(janela->grUnidIndex(), 1);
    }
};

QTEST_MAIN(TestPeriodoLembrado)
#include "tst_periodolembrado.moc"
