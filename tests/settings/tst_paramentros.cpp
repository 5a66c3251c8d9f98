/*
 * Tests a parameter window against an ini file in a temporary folder. Each case writes the file
 * (or none), opens the window and checks which item it shows for ENSINOMERUVA/QUADRO2. It then
 * clicks "Sair" and reads back the value written. Janela collects error texts instead of showing
 * them, so a failed write can be asserted without a message appearing.
 */
#include "ConteudoDePasta.h"
#include "IniFile.h"
#include "TfrmParamentros.h"

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Overriding mostraErro gathers each text into erros, the only place the tests look for errors.
class Janela : public TfrmParamentros {
public:
    using TfrmParamentros::TfrmParamentros;
    QStringList erros;

protected:
    void mostraErro(const QString &texto) override { erros << texto; }
};

// QVERIFY returns from this helper alone, so a failed open leaves the calling test running without
// the file.
void escreve(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestParamentros : public QObject {
    Q_OBJECT

private slots:
    // What the window shows for what the file holds, and what "Sair" writes back, untouched and
    // after the other choice.
    void showAndStore_data()
    {
        QTest::addColumn<QByteArray>("conteudo"); // empty: no file at all
        QTest::addColumn<int>("mostrado");
        QTest::addColumn<QString>("gravado");
        QTest::addColumn<QString>("gravadoTrocando");

        QTest::newRow("no file") << QByteArray() << 0 << u"O"_s << u"C"_s;
        QTest::newRow("no key") << QByteArray("[KOLV]\r\nano=2019\r\n") << 0 << u"O"_s << u"C"_s;
        QTest::newRow("empty value") << QByteArray("[ENSINOMERUVA]\r\nQUADRO2=\r\n") << 0 << u"O"_s << u"C"_s;
        QTest::newRow("budget") << QByteArray("[ENSINOMERUVA]\r\nQUADRO2=O\r\n") << 0 << u"O"_s << u"C"_s;
        QTest::newRow("schedule") << QByteArray("[ENSINOMERUVA]\r\nQUADRO2=C\r\n") << 1 << u"C"_s << u"O"_s;
        // Section and key match regardless of case. Item 0 is shown only for no file, no key, an
        // empty value or "O"; "X" and "o" show item 1.
        QTest::newRow("other value") << QByteArray("[ensinomeruva]\r\nquadro2=X\r\n") << 1 << u"C"_s
                                     << u"O"_s;
        QTest::newRow("lower-case o")
            << QByteArray("[ENSINOMERUVA]\r\nQUADRO2=o\r\n") << 1 << u"C"_s << u"O"_s;
    }
    void showAndStore()
    {
        QFETCH(QByteArray, conteudo);
        QFETCH(int, mostrado);
        QFETCH(QString, gravado);
        QFETCH(QString, gravadoTrocando);

        // Every row runs twice in a new QTemporaryDir, so the second pass never reads the file the
        // first one wrote.
        for (const bool trocar : { false, true }) {
            QTemporaryDir dir;
            const QString path = dir.filePath(u"Kolv.ini"_s);
            if (!conteudo.isEmpty())
                escreve(path, conteudo);

            Janela window(path);
            window.show();
            QCOMPARE(window.itemIndex(), mostrado);
            if (trocar)
                window.setItemIndex(1 - mostrado);
            QTest::mouseClick(window.button1(), Qt::LeftButton);
            QVERIFY(window.erros.isEmpty());
            QVERIFY(!window.isVisible());
            QCOMPARE(window.result(), int(QDialog::Accepted));
            QCOMPARE(IniFile(path).readString(u"ENSINOMERUVA"_s, u"QUADRO2"_s),
                trocar ? gravadoTrocando : gravado);
        }
    }

    // The rest of the file is left as it was.
    void writeKeepsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"Kolv.ini"_s);
        // The leading comment, the other section and the key after QUADRO2 must come back byte for
        // byte, CRLF included.
        escreve(path, "; suite\r\n[KOLV]\r\nano=2019\r\n[ENSINOMERUVA]\r\nQUADRO2=C\r\nOUTRA=1\r\n");
        Janela window(path);
        window.show();
        window.setItemIndex(0);
        // This calls the click handler directly rather than simulating a mouse click.
        window.Button1Click();
        QCOMPARE(conteudoDoArquivo(path),
            QByteArray("; suite\r\n[KOLV]\r\nano=2019\r\n[ENSINOMERUVA]\r\nQUADRO2=O\r\nOUTRA=1\r\n"));
    }

    // A file that cannot be written: the system's reason is shown and the window stays open.
    void writeFails()
    {
        QTemporaryDir dir;
        const QString blocker = dir.filePath(u"pasta"_s);
        // A plain file takes the folder's place, so the ini path beneath it cannot be created.
        escreve(blocker, "not a folder");
        const QString path = blocker + u"/Kolv.ini"_s; // its folder is a file, even for root

        Janela window(path);
        window.show();
        window.setItemIndex(1);
        QTest::mouseClick(window.button1(), Qt::LeftButton);
        QCOMPARE(window.erros.size(), 1);
        QVERIFY2(window.erros.first().contains(u"Kolv.ini"_s), qPrintable(window.erros.first()));
        QVERIFY(window.isVisible());
        // The chosen item survives the failure, and the blocking file keeps its bytes.
        QCOMPARE(window.itemIndex(), 1);
        QCOMPARE(conteudoDoArquivo(blocker), QByteArray("not a folder"));
    }

    void layout()
    {
        // The temporary folder is gone at once; that is harmless because this test never writes
        // and only reads properties.
        Janela window(QTemporaryDir().filePath(u"Kolv.ini"_s));
        QCOMPARE(window.windowTitle(), u"Parâmetros"_s);
        QCOMPARE(window.size(), QSize(365, 185));
        QVERIFY(!(window.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
        QCOMPARE(window.button1()->text(), u"Sair"_s);
    }
};

QTEST_MAIN(TestParamentros)
#include "tst_paramentros.moc"
