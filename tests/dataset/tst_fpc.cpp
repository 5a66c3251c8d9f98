/*
 * Tests that XML data packets move both ways between ClientDataSet and Free Pascal's TBufDataset.
 * The first test loads fixture packets and compares their rows, as text, with what TBufDataset
 * showed for them. The second test compiles the helper program gemeo.pas, writes a packet of our
 * own and runs the helper on it. It then compares the helper's printed lines with rowsOf of the
 * same dataset. rowsOf is the one text form both sides are compared in. The second test is skipped
 * when no fpc executable is found.
 */
#include "ClientDataSet.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The fixture directory comes from the ENSINO_FPC_DIR macro, which must be defined when this file
// is compiled.
const QString Fixtures = QStringLiteral(ENSINO_FPC_DIR);

// Renders every record, from first() to eof(), as one line. The fields appear in fieldNames()
// order, joined by '|'. For example, a row of 1, true, SIGNATARIO UM and 1 becomes
// "1|True|SIGNATARIO UM|1". It moves the cursor and leaves it at eof.
QStringList rowsOf(ClientDataSet &ds)
{
    QStringList rows;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList cells;
        for (const QString &name : ds.fieldNames()) {
            const QVariant value = ds.value(name);
            // Null is checked before the type, so a null boolean prints "<nulo>" and not "False".
            if (value.isNull())
                cells << u"<nulo>"_s;
            else if (value.typeId() == QMetaType::Bool)
                cells << (value.toBool() ? u"True"_s : u"False"_s);
            else
                cells << value.toString();
        }
        rows << cells.join(u'|');
    }
    return rows;
}

} // namespace

// Free Pascal's TBufDataset is another implementation of the XML data packet: the packets it
// wrote (tests/dataset/fpc, made by gemeo.pas) load here as it loads them, and a packet of ours
// loads there.
class TestFpc : public QObject {
    Q_OBJECT

private slots:
    void packetsWrittenByFreePascal_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("rows"); // as TBufDataset itself shows them
        QTest::newRow("committed") << u"fpc_sem_alteracoes.xml"_s
                                   << QStringList { u"1|True|SIGNATARIO UM|1"_s,
                                          u"7|False|SIGNATARIO SETE|0"_s };
        // The deleted row must be absent, and the edited row must show only its new value.
        QTest::newRow("edit, delete, insert")
            << u"fpc_com_alteracoes.xml"_s
            << QStringList { u"1|True|SIGNATARIO ATUAL|1"_s, u"3|False|FICA|3"_s, u"4|True|INCLUIDO|4"_s };
        QTest::newRow("inserts only")
            << u"fpc_so_inclusoes.xml"_s << QStringList { u"6|True|INCLUIDO E ALTERADO|6"_s };
    }
    void packetsWrittenByFreePascal()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, rows);
        QFile packet(QDir(Fixtures).filePath(file));
        QVERIFY2(packet.open(QIODevice::ReadOnly), qPrintable(packet.fileName()));
        ClientDataSet ds;
        ds.loadFromXml(packet.readAll());
        // Sizes are checked as well as values, because a width that was not read would not show in
        // the row text.
        QCOMPARE(ds.fieldDef(0).size, 6); // "width" in lower case
        QCOMPARE(ds.fieldDef(2).size, 200);
        QCOMPARE(rowsOf(ds), rows);
    }

    void ourPacketLoadsInFreePascal()
    {
        const QString fpc = QStandardPaths::findExecutable(u"fpc"_s);
        if (fpc.isEmpty())
            QSKIP("Free Pascal (fpc) não está instalado: o pacote não é conferido no outro leitor.");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QProcess compile;
        compile.setWorkingDirectory(dir.path());
        compile.start(fpc,
            { u"-O1"_s, u"-FE"_s + dir.path(), u"-FU"_s + dir.path(),
                QDir(Fixtures).filePath(u"gemeo.pas"_s) });
        // Compiling is given up to 120 seconds. The compiler's standard output is shown if the
        // exit code is not zero.
        QVERIFY(compile.waitForFinished(120000));
        QVERIFY2(compile.exitCode() == 0, compile.readAllStandardOutput().constData());

        ClientDataSet ds;
        ds.addField(u"COD_EMPRESA"_s, FieldType::String, 6);
        ds.addField(u"FAZ_ESQUERDA"_s, FieldType::Boolean);
        ds.addField(u"NOME_ESQUERDA"_s, FieldType::String, 200);
        ds.addField(u"TIPO_ESQUERDA"_s, FieldType::Integer);
        ds.createDataSet();
        const auto append
            = [&ds](const QString &cod, const QVariant &faz, const QVariant &nome, const QVariant &tipo) {
                  ds.append();
                  ds.setValue(u"COD_EMPRESA"_s, cod);
                  ds.setValue(u"FAZ_ESQUERDA"_s, faz);
                  ds.setValue(u"NOME_ESQUERDA"_s, nome);
                  ds.setValue(u"TIPO_ESQUERDA"_s, tipo);
                  ds.post();
              };
        // Quotes, angle brackets and an ampersand make the writer escape them. The later rows put
        // nulls in a text, a boolean and an integer field.
        append(u"1"_s, true, u"JOAO \"O\" <PREFEITO> & CIA"_s, 1);
        append(u"12"_s, false, QVariant(), -2);
        append(u"7"_s, QVariant(), u"SEM TIPO"_s, QVariant());
        const QString ours = dir.filePath(u"nosso.xml"_s);
        QFile file(ours);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ds.saveToXml());
        file.close();

        QProcess twin;
        // "le" plus the path asks the helper to read our packet. It prints one row per line, which
        // are split with empty lines dropped.
        twin.start(dir.filePath(u"gemeo"_s), { u"le"_s, ours });
        QVERIFY(twin.waitForFinished(30000));
        QVERIFY2(twin.exitCode() == 0, twin.readAllStandardError().constData());
        const QStringList seen
            = QString::fromUtf8(twin.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(seen, rowsOf(ds));
    }
};

QTEST_GUILESS_MAIN(TestFpc)
#include "tst_fpc.moc"
