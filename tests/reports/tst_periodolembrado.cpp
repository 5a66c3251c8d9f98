/*
 * Tests PeriodoLembrado, which remembers the period and unit chosen for each exercise year, and
 * the statement window that reads and writes it. initTestCase redirects the user's INI settings to
 * a temporary folder, and init wipes that folder, so each test starts with nothing remembered. The
 * keys under PeriodoQuadros/<year>/ are also read and written directly, to pin the stored form and
 * the reading of older files. The window test prints through TFrmQuadro on a municipality base for
 * 2020 whose only collection falls on 10 June.
 */
#include "BaseDoMunicipio.h"
#include "JanelaPrintPresenter.h"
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

    // Removes the whole folder and not just its files; the next write creates the settings file
    // again, as keptPerExercise checks.
    void esquece() { QDir(m_preferencias.path()).removeRecursively(); }
    // Where PeriodoLembrado keeps what it remembers.
    static QSettings preferencias()
    {
        // Uses the same format, scope and names as PeriodoLembrado, so it opens the same
        // Ensino/ensino.ini under the folder set in initTestCase.
        return QSettings(QSettings::IniFormat, QSettings::UserScope, u"Ensino"_s, u"ensino"_s);
    }

private slots:
    void initTestCase()
    {
        // The user's settings go to a folder of the test's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_preferencias.path());
        // The single collection, 1500 on 10 June 2020, decides which periods a print in
        // windowOpensWithTheLastPrint accepts.
        m_base = baseDoMunicipio({ .ano = u"2020"_s, .arrecadado = { { QDate(2020, 6, 10), 1500 } } });
        TFrmQuadro::setServicos({ {}, {}, true });
    }

    void cleanupTestCase()
    {
        // Clears the services set in initTestCase before the base they may refer to is released.
        TFrmQuadro::setServicos({});
        m_base.reset();
    }

    void init() { esquece(); }

    void keptPerExercise_data()
    {
        QTest::addColumn<QDate>("inicio");
        QTest::addColumn<QDate>("fim");
        QTest::addColumn<bool>("milhar");
        // Real is stored as 0 and Milhar as 1, whatever the enum's own values are.
        QTest::addColumn<int>("guardada"); // the unit as the settings file has always held it

        // A whole quarter in R$1 and arbitrary dates in R$1000, so both the date pair and the unit
        // are shown to round-trip.
        QTest::newRow("quarter, R$1") << QDate(2019, 1, 1) << QDate(2019, 3, 31) << false << 0;
        QTest::newRow("dates, R$1000") << QDate(2019, 2, 3) << QDate(2019, 8, 4) << true << 1;
    }

    void keptPerExercise()
    {
        QFETCH(QDate, inicio);
        QFETCH(QDate, fim);
        QFETCH(bool, milhar);
        QFETCH(int, guardada);
        const Unidade unidade = milhar ? Unidade::Milhar : Unidade::Real;

        // Nothing is remembered yet, because init removed the folder.
        QVERIFY(!PeriodoLembrado::le(u"2019"_s));
        // Overwritten by the next call; if a stale Milhar from this first write came back, the R$1
        // row would catch it.
        PeriodoLembrado::grava(u"2019"_s, { QDate(2019, 10, 1), QDate(2019, 12, 31), Unidade::Milhar });
        PeriodoLembrado::grava(u"2019"_s, { inicio, fim, unidade }); // the last one counts
        const auto lido = PeriodoLembrado::le(u"2019"_s);
        QVERIFY(lido);
        QCOMPARE(lido->inicio, inicio);
        QCOMPARE(lido->fim, fim);
        QCOMPARE(lido->unidade, unidade);
        // Reads the raw value so the file's encoding of the unit is pinned, not only the round
        // trip.
        QCOMPARE(preferencias().value(u"PeriodoQuadros/2019/unidade"_s).toInt(), guardada);
        // Entries are kept per year: another year, or an empty key, finds nothing.
        QVERIFY(!PeriodoLembrado::le(u"2020"_s));
        QVERIFY(!PeriodoLembrado::le(QString()));
        // Kept in the user's settings folder, not in the suite's configuration file.
        QVERIFY(QFile::exists(m_preferencias.filePath(u"Ensino/ensino.ini"_s)));
    }

    // Settings files kept by earlier versions read as they always did: 1 is R$1000, anything
    // else R$1.
    void storedUnitReadsAsBefore_data()
    {
        QTest::addColumn<QVariant>("guardada");
        QTest::addColumn<bool>("milhar");
        QTest::newRow("0") << QVariant(0) << false;
        QTest::newRow("1") << QVariant(1) << true;
        // Only 1 means R$1000, so 1000 reads as R$1.
        QTest::newRow("1000") << QVariant(1000) << false;
        // Without a unidade key, le still returns the period and defaults to R$1.
        QTest::newRow("missing") << QVariant() << false;
    }

    void storedUnitReadsAsBefore()
    {
        QFETCH(QVariant, guardada);
        QFETCH(bool, milhar);
        {
            // The settings object lives in its own block, so its destructor writes the values out
            // before le reads the file.
            QSettings settings = preferencias();
            settings.setValue(u"PeriodoQuadros/2019/inicio"_s, u"2019-04-01"_s);
            settings.setValue(u"PeriodoQuadros/2019/fim"_s, u"2019-06-30"_s);
            if (guardada.isValid())
                settings.setValue(u"PeriodoQuadros/2019/unidade"_s, guardada);
        }
        const auto lido = PeriodoLembrado::le(u"2019"_s);
        QVERIFY(lido);
        QCOMPARE(lido->inicio, QDate(2019, 4, 1));
        QCOMPARE(lido->unidade, milhar ? Unidade::Milhar : Unidade::Real);
    }

    // A successful print is remembered; a refused one is not; the next window opens with it.
    void windowOpensWithTheLastPrint()
    {
        QStringList mensagens;
        auto abre = [this, &mensagens] {
            // Each call builds a new window for statement 1, which reads whatever was remembered
            // when it opens.
            auto janela = std::unique_ptr<TFrmQuadro>(TFrmQuadro::cria(u"1"_s, m_base->module()));
            // Messages from every window go into one list, so a refusal counts as one entry.
            janela->OnMensagem = [&mensagens](const QString &texto) { mensagens << texto; };
            janela->show();
            return janela;
        };
        auto imprime = [](TFrmQuadro &janela, const QDate &inicio, const QDate &fim, Unidade unidade) {
            janela.evDataIni->setDate(inicio);
            janela.evDataFim->setDate(fim);
            janela.setUnidade(unidade);
            // The click prints into a preview that the test then deletes.
            QTest::mouseClick(janela.BtnImprimir, Qt::LeftButton);
            delete janela.presenter()->preview();
        };

        {
            auto janela = abre();
            // The first window opens empty, since init erased all memory.
            QVERIFY(janela->evDataIni->DateEmpty());
            QVERIFY(janela->evDataFim->DateEmpty());
            imprime(*janela, QDate(2020, 4, 1), QDate(2020, 6, 30), Unidade::Milhar);
            // No message means the April–June print was accepted and remembered.
            QVERIFY(mensagens.isEmpty());
            // Refused: the journal is posted only up to June.
            imprime(*janela, QDate(2020, 7, 1), QDate(2020, 9, 30), Unidade::Real);
            // Exactly one message: the refused July–September print.
            QCOMPARE(mensagens.size(), 1);
        }
        // The new window shows the accepted print's dates and unit, not those of the refused one
        // typed after it.
        auto janela = abre();
        QCOMPARE(janela->evDataIni->DateText(), u"01/04/2020"_s);
        QCOMPARE(janela->evDataFim->DateText(), u"30/06/2020"_s);
        QCOMPARE(janela->unidade(), Unidade::Milhar);
    }
};

QTEST_MAIN(TestPeriodoLembrado)
#include "tst_periodolembrado.moc"
