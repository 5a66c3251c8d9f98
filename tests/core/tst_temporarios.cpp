#include "Temporarios.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <chrono>
#include <functional>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The number of a process that has ended (and that the system has not given to another yet).
qint64 processoEncerrado()
{
    for (int tentativa = 0; tentativa < 100; ++tentativa) {
        QProcess processo;
        processo.start(u"true"_s, QStringList());
        if (!processo.waitForStarted())
            continue;
        const qint64 numero = processo.processId();
        processo.waitForFinished();
        if (numero > 0 && !QFileInfo::exists(u"/proc/%1"_s.arg(numero)))
            return numero;
    }
    return 0;
}

// A temporary's name with one of its fields (0: machine, 1: boot, 2: process) replaced.
QString comCampo(const QString &caminho, int campo, const QString &valor)
{
    const QFileInfo info(caminho);
    const QString prefixo = QString::fromUtf16(Temporarios::Prefixo);
    QStringList campos = info.fileName().mid(prefixo.size()).split(u'-');
    campos[campo] = valor;
    return info.dir().filePath(prefixo + campos.join(u'-'));
}

void cria(const QString &caminho, bool pasta)
{
    if (pasta) {
        QVERIFY(QDir().mkpath(caminho + u"/novos"_s));
        QFile arquivo(caminho + u"/novos/Quadro 1.pdf"_s);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
    } else {
        QFile arquivo(caminho);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("base pela metade");
    }
}

// Makes `caminho` as a registered temporary, then stays `depois` under the registry's lock, as
// the engine making a database does.
std::error_code criaEEspera(const QString &caminho, std::chrono::milliseconds depois)
{
    return RegistroTemporarios::doProcesso().cria(caminho, [&] {
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::WriteOnly))
            ::_exit(2);
        arquivo.close();
        std::this_thread::sleep_for(depois);
        return std::error_code();
    });
}

// In a child process of its own (the registry belongs to the process, and its clean-up keeps the
// lock to the end): `trabalho` runs on a thread and, `espera` later, the clean-up that a signal
// runs goes. The child's status: 0 when `caminho` was gone after it, 1 when it was still there,
// -1 when the child did not end normally.
int limpezaDuranteOTrabalho(
    const QString &caminho, std::function<void()> trabalho, std::chrono::milliseconds espera)
{
    const pid_t filho = ::fork();
    if (filho < 0)
        return -1;
    if (filho == 0) {
        std::thread(std::move(trabalho)).detach();
        std::this_thread::sleep_for(espera);
        RegistroTemporarios::doProcesso().removeTodos();
        ::_exit(QFileInfo::exists(caminho) ? 1 : 0);
    }
    int estado = 0;
    if (::waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

} // namespace

// The next run that writes to a folder removes what killed runs left there, and nothing else:
// not the work of a process still running (here or on another machine writing to the same
// shared folder), not the user's own files.
class TestTemporarios : public QObject {
    Q_OBJECT

private slots:
    void limpaSoOQueFicouDeProcessosEncerrados_data()
    {
        QTest::addColumn<QString>("caso");
        QTest::addColumn<bool>("pasta");
        QTest::addColumn<bool>("removido");
        for (const bool pasta : { false, true }) {
            const char *tipo = pasta ? "pasta" : "arquivo";
            QTest::addRow("%s de processo encerrado", tipo) << u"encerrado"_s << pasta << true;
            QTest::addRow("%s de antes da última inicialização", tipo)
                << u"outra inicialização"_s << pasta << true;
            QTest::addRow("%s deste processo, em andamento", tipo) << u"vivo"_s << pasta << false;
            QTest::addRow("%s de processo vivo de outro usuário", tipo) << u"init"_s << pasta << false;
            QTest::addRow("%s de outra máquina", tipo) << u"outra máquina"_s << pasta << false;
        }
        QTest::newRow("nome parecido que não é temporário") << u"parecido"_s << false << false;
        QTest::newRow("arquivo do usuário") << u"usuario"_s << false << false;
    }

    void limpaSoOQueFicouDeProcessosEncerrados()
    {
        QFETCH(QString, caso);
        QFETCH(bool, pasta);
        QFETCH(bool, removido);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString proprio = Temporarios::nome(dir.path(), u"KOLV2019.FDB"_s);
        QString caminho = proprio;
        if (caso == u"encerrado")
            caminho = comCampo(proprio, 2, QString::number(processoEncerrado()));
        else if (caso == u"outra inicialização")
            caminho = comCampo(proprio, 1, u"00000000"_s);
        else if (caso == u"init")
            caminho = comCampo(proprio, 2, u"1"_s);
        else if (caso == u"outra máquina")
            caminho = comCampo(comCampo(proprio, 2, QString::number(processoEncerrado())), 0, u"00000000"_s);
        else if (caso == u"parecido")
            caminho = dir.filePath(QString::fromUtf16(Temporarios::Prefixo) + u"relatorio.pdf"_s);
        else if (caso == u"usuario")
            caminho = dir.filePath(u"Quadro 1 - 01-01-2019 a 31-03-2019.pdf"_s);
        cria(caminho, pasta);

        QVERIFY(Temporarios::limpa(dir.path()).isEmpty());
        QCOMPARE(QFileInfo::exists(caminho), !removido);
        if (caso == u"vivo")
            QVERIFY(!Temporarios::abandonado(QFileInfo(caminho).fileName()));
    }

    // The end by a signal removes the temporaries while the work goes on. One being made at that
    // moment (the engine making a database takes a second) is waited for and removed: before,
    // the clean-up raced with the end of the process and lost about one run in twenty.
    void sinalDuranteACriacao()
    {
        QTemporaryDir dir;
        const QString caminho = Temporarios::nome(dir.path(), u"KOLV2019.FDB"_s);
        using namespace std::chrono_literals;
        QCOMPARE(limpezaDuranteOTrabalho(
                     caminho, [caminho] { criaEEspera(caminho, 400ms); }, 50ms),
            0);
        QVERIFY(!QFileInfo::exists(caminho));
    }

    // A call that hangs under the lock must not keep the program from ending, nor leave behind
    // the database it was making; but a group of renames cut in half keeps its temporaries, where
    // the older files may stand aside, for the next run to put back.
    void sinalComTrabalhoPreso_data()
    {
        QTest::addColumn<bool>("presoNaCriacao");
        QTest::addColumn<bool>("removido");
        QTest::newRow("criação presa") << true << true;
        QTest::newRow("renomeação presa") << false << false;
    }

    void sinalComTrabalhoPreso()
    {
        QFETCH(bool, presoNaCriacao);
        QFETCH(bool, removido);
        QTemporaryDir dir;
        const QString caminho = Temporarios::nome(dir.path(), u"KOLV2019.FDB"_s);
        QElapsedTimer relogio;
        relogio.start();
        using namespace std::chrono_literals;
        const int estado = limpezaDuranteOTrabalho(
            caminho,
            [caminho, presoNaCriacao] {
                criaEEspera(caminho, presoNaCriacao ? 60s : 0ms);
                const auto trava = RegistroTemporarios::doProcesso().trava();
                std::this_thread::sleep_for(60s);
            },
            200ms);
        QCOMPARE(estado, removido ? 0 : 1);
        QCOMPARE(QFileInfo::exists(caminho), !removido);
        QVERIFY2(relogio.elapsed() < 20000, qPrintable(QString::number(relogio.elapsed())));
    }

    // The names are visible as temporary everywhere: no leading dot, which Windows does not
    // hide, and no two alike.
    void nomesVisiveisEDistintos()
    {
        QTemporaryDir dir;
        const QString a = Temporarios::nome(dir.path());
        const QString b = Temporarios::nome(dir.path());
        QVERIFY(a != b);
        QVERIFY(QFileInfo(a).fileName().startsWith(u"~ensino-temporario-"_s));
        QVERIFY(QFileInfo(a).fileName().contains(u"-%1-"_s.arg(QCoreApplication::applicationPid())));
        QCOMPARE(QFileInfo(a).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    }
};

QTEST_GUILESS_MAIN(TestTemporarios)
#include "tst_temporarios.moc"
