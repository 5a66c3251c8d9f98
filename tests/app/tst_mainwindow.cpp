/*
 * Tests the teaching module's data module and main window with Qt Test, on temporary folders and
 * test databases. The configuration cases write a Kolv.ini into a temporary program folder and
 * build an InstalacaoLocal from it. They then check that Tdm either attaches to the year's
 * database or names the place it looked, without attaching. The window cases build
 * TFrmPrincipalEnsino, with or without a connected module, and drive its close button, statements
 * button and menus with simulated clicks. Through setWindowFactories they replace the windows it
 * would open with factories the test controls.
 */
#include "InstalacaoLocal.h"
#include "JournalFixture.h"
#include "TFrmPrincipalEnsino.h"
#include "Tdm.h"
#include "TestDatabase.h"
#include "VersaoExe.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestMainWindow : public QObject {
    Q_OBJECT

private:
    // A program folder with its Kolv.ini in local mode, databases under `root`.
    static InstalacaoLocal installation(const QTemporaryDir &exeDir, const QString &iniText)
    {
        // The QFile is closed when the function returns, so the whole text is on disk before the
        // caller's Tdm reads it.
        QFile ini(QDir(exeDir.path()).filePath(u"Kolv.ini"_s));
        if (!ini.open(QIODevice::WriteOnly))
            qFatal("cannot write Kolv.ini");
        ini.write(iniText.toUtf8());
        // The trailing slash is added here, so callers pass the bare temporary path.
        return InstalacaoLocal { exeDir.path() + u"/"_s, QLatin1Char('/') };
    }

private slots:
    void missingDatabaseIsReportedWithoutConnecting_data()
    {
        QTest::addColumn<QString>("iniText");
        // "%1" becomes the data folder, so KOLV2019.FDB is looked for under dataDir/ARQ2019, which
        // the test never creates.
        QTest::newRow("year given") << u"[KOLV]\r\nAno=2019\r\nCaminho_Base_Dados=%1/\r\n"_s;
        // Without "ano" the file looked for is KOLV2005.FDB, which is not there either.
        QTest::newRow("no year") << u"[KOLV]\r\nCaminho_Base_Dados=%1/\r\n"_s;
    }

    void missingDatabaseIsReportedWithoutConnecting()
    {
        QFETCH(QString, iniText);
        QTemporaryDir exeDir(TestDatabase::tempBase() + u"/exe-XXXXXX"_s);
        QTemporaryDir dataDir(TestDatabase::tempBase() + u"/data-XXXXXX"_s);
        const InstalacaoLocal local = installation(exeDir, iniText.arg(dataDir.path()));
        Tdm module;
        // A missing file makes DataModuleCreate return false, and the connection must stay
        // detached afterwards.
        QVERIFY(!module.DataModuleCreate(local));
        QVERIFY(!module.Conexao.isAttached());
        // Nothing was created where the database was looked for.
        QVERIFY(
            !QDir(dataDir.path() + u"/ARQ2019"_s).exists() || QDir(dataDir.path() + u"/ARQ2019"_s).isEmpty());
    }

    // What the "not found" message names: the place DataModuleCreate tried.
    void lookedForLocationIsNamed_data()
    {
        QTest::addColumn<QString>("iniText");
        QTest::addColumn<QString>("location");
        // "@" stands in each row for the data folder, whose path is only known once the test runs.
        // It is replaced in both the ini text and the expected location. For example, Ano=2019
        // with "@/" expects dataDir/ARQ2019/KOLV2019.FDB.
        QTest::newRow("local, year given")
            << u"[KOLV]\r\nAno=2019\r\nCaminho_Base_Dados=@/\r\n"_s << u"@/ARQ2019/KOLV2019.FDB"_s;
        QTest::newRow("local, no year")
            << u"[KOLV]\r\nCaminho_Base_Dados=@/\r\n"_s << u"@/ARQ/KOLV2005.FDB"_s;
        // A relative Caminho_Base_Dados is resolved against the process's current directory, not
        // the program folder, as the expected absolute path shows.
        QTest::newRow("local, relative folder")
            << u"[KOLV]\r\nAno=2019\r\nCaminho_Base_Dados=dados/\r\n"_s
            << QDir::current().absoluteFilePath(u"dados/ARQ2019/KOLV2019.FDB"_s);
        // With Servidor set, the location is "server:path" built from Caminho_Base_Dados. "@"
        // appears only in Diretorio_Servidor and SO_Servidor is LINUX, so neither shows up in the
        // expected text.
        QTest::newRow("server") << u"[KOLV]\r\nAno=2019\r\nServidor=srv01\r\nCaminho_Base_Dados=/bases/\r\n"
                                   u"Diretorio_Servidor=@/\r\nSO_Servidor=LINUX\r\n"_s
                                << u"srv01:/bases/ARQ2019/KOLV2019.FDB"_s;
    }

    void lookedForLocationIsNamed()
    {
        QFETCH(QString, iniText);
        QFETCH(QString, location);
        QTemporaryDir exeDir(TestDatabase::tempBase() + u"/exe-XXXXXX"_s);
        QTemporaryDir dataDir(TestDatabase::tempBase() + u"/data-XXXXXX"_s);
        // QString::replace changes iniText in place and returns it; location is treated the same
        // way on the next line.
        const InstalacaoLocal local = installation(exeDir, iniText.replace(u'@', dataDir.path()));
        QCOMPARE(Tdm::LocalProcurado(local), location.replace(u'@', dataDir.path()));
    }

    void locatesTheYearDatabaseThroughTheConfiguration()
    {
        QTemporaryDir exeDir(TestDatabase::tempBase() + u"/exe-XXXXXX"_s);
        QTemporaryDir dataDir(TestDatabase::tempBase() + u"/data-XXXXXX"_s);
        // Without "Ano" the year folder is plain "ARQ", and the file name takes the connection's
        // own default year, 2005.
        QVERIFY(QDir(dataDir.path()).mkpath(u"ARQ"_s));
        {
            // The source database lives only inside this block and is detached before QFile::copy,
            // so the copy is made from a file no connection holds.
            TestDatabase database(u"KOLV2005.FDB"_s);
            database.db().detach();
            QVERIFY(QFile::copy(database.path(), dataDir.path() + u"/ARQ/KOLV2005.FDB"_s));
        }
        const InstalacaoLocal local
            = installation(exeDir, u"[KOLV]\r\nCaminho_Base_Dados=%1/\r\n"_s.arg(dataDir.path()));
        Tdm module;
        QVERIFY(module.DataModuleCreate(local));
        QVERIFY(module.Conexao.isAttached());
        // The exact path proves both defaults at once: the plain ARQ folder and the 2005 file
        // name.
        QCOMPARE(module.Conexao.location(), dataDir.path() + u"/ARQ/KOLV2005.FDB"_s);
    }

    void statusBarCaptionAndSuffix_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("userPanel");
        // The user name comes from the argument at index 3.
        QTest::newRow("user given") << QStringList { u"ensino"_s, u"a"_s, u"b"_s, u"MARIA"_s }
                                    << u"Usuário: MARIA"_s;
        // The markup must reach the panel verbatim; together with the textFormat check below, this
        // shows it is displayed and not rendered.
        QTest::newRow("markup in the user argument")
            << QStringList { u"ensino"_s, u"a"_s, u"b"_s, u"<img src=file:///etc/hostname><b>u</b>"_s }
            << u"Usuário: <img src=file:///etc/hostname><b>u</b>"_s;
        // With a single argument the user panel keeps its label with nothing after it.
        QTest::newRow("no third argument") << QStringList { u"ensino"_s } << u"Usuário: "_s;
    }

    void statusBarCaptionAndSuffix()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, userPanel);
        TestDatabase database;
        JournalFixture(database).client(u"PREFEITURA MUNICIPAL DE TESTE"_s, u"2019"_s);
        Tdm module;
        module.connectTo(database.params());

        TFrmPrincipalEnsino window(arguments, &module);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), u"Módulo de Ensino - {PCASP}"_s);
        QCOMPARE(window.statusPanelText(0), QString());
        // Panel 1 shows the client name written by JournalFixture; panel 0 stays empty.
        QCOMPARE(window.statusPanelText(1), u"PREFEITURA MUNICIPAL DE TESTE"_s);
        QCOMPARE(window.statusPanelText(2), userPanel);
        QCOMPARE(window.statusPanelText(3), u"Versão: "_s + VersaoExe());
        // The client's name and the user argument are shown as written, never as markup.
        const QList<QLabel *> panels = window.statusBar()->findChildren<QLabel *>();
        QVERIFY(!panels.isEmpty());
        for (const QLabel *panel : panels)
            QCOMPARE(panel->textFormat(), Qt::PlainText);
        QCOMPARE(VersaoExe().split(QLatin1Char('.')).size(), 4);
    }

    void closeButtonClosesTheChildFirst()
    {
        // No module is passed, so the close-button behaviour is checked without any database.
        TFrmPrincipalEnsino window({});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *child = window.mdiArea()->addSubWindow(new QWidget);
        // Closing the subwindow destroys it through the event loop, so its count can fall to 0;
        // QTRY_COMPARE below polls until it does.
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->showMaximized();
        window.mdiArea()->setActiveSubWindow(child);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);

        // The first click closes only the maximised child, and the main window must stay visible;
        // the second click closes the window itself.
        QTest::mouseClick(window.closeButton(), Qt::LeftButton);
        QTRY_COMPARE(window.mdiArea()->subWindowList().size(), 0);
        QVERIFY(window.isVisible());

        QTest::mouseClick(window.closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!window.isVisible());
    }

    void demonstrativosOpensOneMaximisedList()
    {
        TFrmPrincipalEnsino window({});
        int created = 0;
        TFrmPrincipalEnsino::WindowFactories factories;
        // Counting the factory calls separates the two claims. created == 2 shows that each click
        // builds a new list. One remaining subwindow shows the first list was closed.
        factories.statementList = [&created] {
            ++created;
            return new QWidget;
        };
        window.setWindowFactories(factories);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(window.demonstrativosButton(), Qt::LeftButton);
        QTest::mouseClick(window.demonstrativosButton(), Qt::LeftButton);
        QCOMPARE(created, 2);
        // The second click closed the first list before opening its own.
        QTRY_COMPARE(window.mdiArea()->subWindowList().size(), 1);
        QVERIFY(window.mdiArea()->subWindowList().first()->isMaximized());
    }

    // Every menu entry answers to Alt plus its underlined letter, and no two entries of one menu
    // share a letter.
    void menusHaveMnemonics()
    {
        TFrmPrincipalEnsino window({});
        TFrmPrincipalEnsino::WindowFactories factories;
        // These four factories do nothing, so no real window can open while the menus are read.
        factories.quadro2Parameters = [] {};
        factories.signatures = [] {};
        factories.accountConsultation = [] {};
        factories.exercisePanel = [] {};
        window.setWindowFactories(factories);
        // Returns the lowercased character after the first '&', e.g. "&Arquivo" gives 'a'. It
        // returns a null QChar when there is no '&' or the '&' is the last character.
        const auto letra = [](const QString &texto) {
            const qsizetype at = texto.indexOf(u'&');
            return at < 0 || at + 1 >= texto.size() ? QChar() : texto.at(at + 1).toLower();
        };
        // usadas is taken by value, so each menu starts from its own set. A missing or repeated
        // letter fails with the action's text as the message.
        const auto confere = [&letra](const QList<QAction *> &acoes, QList<QChar> usadas) {
            for (const QAction *acao : acoes) {
                const QChar l = letra(acao->text());
                QVERIFY2(!l.isNull(), qPrintable(acao->text()));
                QVERIFY2(!usadas.contains(l), qPrintable(acao->text()));
                usadas << l;
            }
        };
        // "&Demonstrativos" holds D in the window.
        confere(window.menuBar()->actions(), { u'd' });
        // Only entries that open a submenu are checked one level down, each submenu on its own.
        for (const QAction *acao : window.menuBar()->actions())
            if (acao->menu())
                confere(acao->menu()->actions(), {});
        // The menu bar must hold exactly three top-level entries.
        QCOMPARE(window.menuBar()->actions().size(), 3);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
