/*
 * Runs every writer of the program on a 512 KiB tmpfs that is filled until it refuses a single
 * byte. Each write must fail with a Portuguese message naming the file and the lack of space,
 * leave the previous file's bytes intact and leave no temporary behind. initTestCase mounts the
 * file system, and if mounting fails the whole case skips. A filler file takes up the space;
 * cleanup deletes it after each test, and cleanupTestCase unmounts. The batch test instead leaves
 * an exact count of free blocks, measured with statvfs, so the space runs out at a chosen moment.
 */
#include "CliCommands.h"
#include "ClientDataSet.h"
#include "ConteudoDePasta.h"
#include "CsvWriter.h"
#include "EnsinoError.h"
#include "ExecutaComando.h"
#include "GravacaoAtomica.h"
#include "IniFile.h"
#include "PageModel.h"
#include "PdfExporter.h"
#include "QuadroReports.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/statvfs.h>

using namespace Qt::StringLiterals;

namespace {

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write or a failed flush counts as failure, so the old file is known to be complete
    // before the disk is filled.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

} // namespace

// Every file the program writes on a full file system: the old file keeps its bytes, no
// temporary is left, and the caller (or the command line, with status 1) hears why.
// The file system is a small tmpfs, which only root may mount; elsewhere the test skips.
class TestDiscoCheio : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_base.isValid());
        m_mount = m_base.filePath(u"cheio"_s);
        QVERIFY(QDir().mkpath(m_mount));
        QProcess mount;
        // The small size keeps fillUp quick and lets a few blocks decide the batch test.
        mount.start(u"mount"_s, { u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=512k"_s, u"tmpfs"_s, m_mount });
        // A timeout after 10 seconds, a crash or a nonzero exit all skip the case, and mount's
        // standard error is shown as the reason.
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit
            || mount.exitCode() != 0)
            QSKIP(qPrintable(u"Sem permissão para montar um tmpfs pequeno (é preciso ser root): %1"_s.arg(
                QString::fromLocal8Bit(mount.readAllStandardError()).trimmed())));
        // Recorded so that cleanupTestCase unmounts only what this case mounted.
        m_mounted = true;

        m_db = baseDeComando();
    }

    void cleanupTestCase()
    {
        // The database is released before the tmpfs is unmounted.
        m_db.reset();
        if (m_mounted)
            QProcess::execute(u"umount"_s, { m_mount });
    }

    // Runs after each test function, giving the space back so the next test starts with a usable
    // file system.
    void cleanup() { QFile::remove(filler()); }

    void oldFileSurvives_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("Kolv.ini") << u"ini"_s;
        QTest::newRow("CSV") << u"csv"_s;
        QTest::newRow("PDF") << u"pdf"_s;
        QTest::newRow("any file") << u"atomica"_s;
    }
    void oldFileSurvives()
    {
        QFETCH(QString, kind);
        const QString path = m_mount + u"/antigo."_s + kind;
        // The same old bytes serve every kind of file, since only their survival is compared.
        const QByteArray old = "[KOLV]\r\nAno=2019\r\n; conteudo antigo que precisa sobreviver\r\n";
        QVERIFY(writeBytes(path, old));
        // The disk is filled only after the old file exists, so the new write has no room at all.
        fillUp();

        QString erro;
        bool ok = true;
        if (kind == u"ini") {
            try {
                // IniFile reports failure by throwing EnsinoError instead of returning a status,
                // so the message is taken from the exception.
                IniFile(path).writeString(u"ENSINOMERUVA"_s, u"QUADRO2"_s, QString(4000, u'O'));
            } catch (const EnsinoError &e) {
                ok = false;
                erro = e.message();
            }
        } else if (kind == u"csv") {
            ClientDataSet ds(u"cdsTeste"_s);
            ds.addField(u"NOME"_s, FieldType::String, 100);
            ds.createDataSet();
            // Two hundred rows give the CSV a real size to write.
            for (int i = 0; i < 200; ++i) {
                ds.append();
                ds.setValue(u"NOME"_s, u"LINHA %1 COM ALGUM TEXTO PARA OCUPAR ESPAÇO"_s.arg(i));
                ds.post();
            }
            ok = CsvWriter::write(ds, path, &erro);
        } else if (kind == u"pdf") {
            PageModel model;
            ReportPage page;
            page.sizeMm = QSizeF(210, 297);
            model.pages.push_back(page);
            ok = PdfExporter::write(model, path, u"Teste"_s, &erro);
        } else {
            ok = GravacaoAtomica::grava(path, QByteArray(64 * 1024, 'x'), &erro);
        }
        QVERIFY(!ok);
        QVERIFY2(erro.contains(u"Não foi possível gravar o arquivo"_s), qPrintable(erro));
        QVERIFY2(erro.contains(QDir::toNativeSeparators(path)), qPrintable(erro));
        // The system's reason in Portuguese, whatever language its library speaks.
        QVERIFY2(erro.contains(u"não há espaço livre no disco"_s), qPrintable(erro));
        // The old file must be byte for byte what writeBytes put there.
        QCOMPARE(conteudoDoArquivo(path), old);
        // Only the old file and the filler may remain. Any temporary, hidden ones included, would
        // show up in this sorted list.
        QCOMPARE(leftovers(), QStringList({ u"antigo."_s + kind, u"enchimento"_s }));
        QFile::remove(path);
    }

    // The command line: status 1, the reason on standard error, the earlier output intact.
    void commandLine_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("target"); // file that must keep its bytes
        QTest::newRow("--csv") << u"--csv"_s << u"cdsQ1.csv"_s;
        QTest::newRow("--pdf") << u"--pdf"_s << u"quadro1.pdf"_s;
    }
    void commandLine()
    {
        QFETCH(QString, option);
        QFETCH(QString, target);
        const QString folder = m_mount + u"/saida"_s;
        // --csv is given the folder and its file appears there as cdsQ1.csv; --pdf is given the
        // full file path.
        const QString argument = option == u"--csv" ? folder : folder + u"/"_s + target;
        QVERIFY(QDir().mkpath(folder));
        const QStringList args { u"1"_s, u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s,
            u"--banco"_s, m_db->path(), option, argument };
        QString err;
        // A first run with free space creates the earlier output that must survive.
        QCOMPARE(quadro(args, nullptr, &err), 0);
        const QString file = folder + u"/"_s + target;
        const QByteArray old = conteudoDoArquivo(file);
        // Guards that the first run really wrote something, or the later comparison would prove
        // nothing.
        QVERIFY(!old.isEmpty());
        // The listing before the failure, compared afterwards to catch any file the failing run
        // leaves behind.
        const QStringList before
            = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);

        fillUp();
        // The same arguments on the full disk must end with status 1.
        QCOMPARE(quadro(args, nullptr, &err), 1);
        QVERIFY2(err.contains(u"Não foi possível gravar o arquivo"_s), qPrintable(err));
        QVERIFY2(err.contains(u"não há espaço livre no disco"_s), qPrintable(err));
        QCOMPARE(conteudoDoArquivo(file), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name), before);
        QDir(folder).removeRecursively();
    }

    // A batch whose disk fills up at its last file, or just as it concludes: no file is
    // replaced, the reason is told in Portuguese with the user's names, nothing is left behind.
    void loteSemEspaco_data()
    {
        QTest::addColumn<int>("falta"); // blocks short of what the new files take
        QTest::newRow("no último arquivo") << 1;
        QTest::newRow("ao concluir") << 0;
    }
    void loteSemEspaco()
    {
        QFETCH(int, falta);
        const QString pasta = m_mount + u"/lote"_s;
        const auto argumentos = [this](const QString &destino, const QString &unidade) {
            return QStringList { u"--inicio"_s, u"01/01/2019"_s, u"--fim"_s, u"31/03/2019"_s, u"--banco"_s,
                m_db->path(), u"--quadros"_s, u"1,4"_s, u"--pdf"_s, destino, u"--csv"_s, destino,
                u"--unidade"_s, unidade, u"--silencioso"_s };
        };
        QString err;
        // The first run, in unit 1000, writes four files. Later runs use unit 1, so a successful
        // run changes their contents.
        QCOMPARE(lote(argumentos(pasta, u"1000"_s), nullptr, &err), 0);
        const Conteudo antes = conteudoDaPasta(pasta);
        QCOMPARE(antes.size(), 4);

        // What the new set takes, measured in a folder of its own.
        const qint64 livresAntes = blocosLivres();
        // The unit-1 set is written into a separate folder to count how many blocks it takes.
        QCOMPARE(lote(argumentos(m_mount + u"/medida"_s, u"1"_s), nullptr, &err), 0);
        const qint64 necessarios = livresAntes - blocosLivres();
        // At least four blocks must be needed, so subtracting falta still leaves a positive
        // target.
        QVERIFY(necessarios >= 4);
        QVERIFY(QDir(m_mount + u"/medida"_s).removeRecursively());
        // With, say, 40 blocks needed, falta 1 leaves 39 free (one short) and falta 0 leaves
        // exactly 40.
        ocupaAte(necessarios - falta);

        const int status = lote(argumentos(pasta, u"1"_s), nullptr, &err);
        // The message must name only the user's paths, never a temporary or a hidden dot-file.
        QVERIFY2(!err.contains(u"temporario"_s) && !err.contains(u"/."_s), qPrintable(err));
        // Success is allowed only when no block is missing, and then every file must have been
        // replaced.
        if (status == 0) {
            // Everything fitted: the whole new set.
            QVERIFY(falta == 0);
            QCOMPARE(conteudoDaPasta(pasta).keys(), antes.keys());
            QVERIFY(conteudoDaPasta(pasta) != antes);
        } else {
            QCOMPARE(status, 1);
            QVERIFY2(err.contains(u"não há espaço livre no disco"_s), qPrintable(err));
            QVERIFY2(err.contains(QDir::toNativeSeparators(pasta)), qPrintable(err));
            QVERIFY2(err.contains(u"Continuam como estavam"_s), qPrintable(err));
            // On failure the earlier four files keep their exact contents.
            QCOMPARE(conteudoDaPasta(pasta), antes);
        }
        QFile::remove(filler());
        QVERIFY(QDir(pasta).removeRecursively());
    }

    // criar-base on a full disk: the reason in Portuguese, the path asked for, nothing left.
    void criarBaseSemEspaco()
    {
        const QString base = m_mount + u"/KOLV2019.FDB"_s;
        fillUp();
        QString errText;
        // The command runs directly with its own arguments and no database, and must end with
        // status 1.
        QCOMPARE(executaComando(runCriarBase, { base, u"--vazia"_s }, {}, nullptr, &errText), 1);
        QVERIFY2(errText.contains(u"Não foi possível criar a base %1: não há espaço livre no disco"_s.arg(
                     QDir::toNativeSeparators(base))),
            qPrintable(errText));
        // The refused base file must not remain; only the filler is there.
        QCOMPARE(leftovers(), QStringList { u"enchimento"_s });
    }

private:
    QString filler() const { return m_mount + u"/enchimento"_s; }

    // Counts free blocks from f_bavail, the blocks available to an ordinary user, and returns -1
    // when statvfs fails.
    qint64 blocosLivres() const
    {
        struct statvfs estado;
        return ::statvfs(QFile::encodeName(m_mount).constData(), &estado) == 0 ? qint64(estado.f_bavail) : -1;
    }

    // Leaves exactly `livres` blocks free.
    void ocupaAte(qint64 livres)
    {
        struct statvfs estado;
        QVERIFY(::statvfs(QFile::encodeName(m_mount).constData(), &estado) == 0);
        // The bytes to write are free blocks minus the target, times the fragment size. For
        // example, 100 free, a target of 39 and 4096-byte fragments give 61 × 4096 = 249856 bytes.
        const qint64 bytes = (qint64(estado.f_bavail) - livres) * qint64(estado.f_frsize);
        QVERIFY(bytes >= 0);
        QFile file(filler());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(QByteArray(bytes, '#')), bytes);
        file.close();
        // Confirms that the file system's accounting landed exactly on the target.
        QCOMPARE(blocosLivres(), livres);
    }

    // Writes until the file system refuses even a single byte.
    void fillUp()
    {
        QFile file(filler());
        // Unbuffered, so each write reaches the file system at once and a refusal shows in its
        // return value.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        // Halves the chunk from 65536 down to 1 byte, writing each size until a write comes back
        // short. This leaves no gap as big as one byte.
        for (qint64 chunk = 64 * 1024; chunk >= 1; chunk /= 2) {
            const QByteArray bytes(chunk, '#');
            while (file.write(bytes) == chunk) { }
        }
        file.close();
    }

    QStringList leftovers() const
    {
        // Hidden and system files are listed too, so a dot-named temporary cannot escape the
        // checks.
        return QDir(m_mount).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir m_base { TestDatabase::tempBase() + u"/discocheio-XXXXXX"_s };
    QString m_mount;
    bool m_mounted = false;
    std::unique_ptr<TestDatabase> m_db;
    // Both commands are built while m_db is still empty; initTestCase fills m_db before any test
    // runs them.
    const ComandoNaBase quadro { runQuadro, m_db };
    const ComandoNaBase lote { runLote, m_db };
};

QTEST_MAIN(TestDiscoCheio)
#include "tst_discocheio.moc"
