#pragma once

#include "JournalFixture.h"
#include "TestDatabase.h"

#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextStream>
#include <memory>

// What every ensino-cli command is: its arguments in, its output and errors out, its status back.
using Comando = int (*)(const QStringList &, QTextStream &, QTextStream &);

// Runs one ensino-cli command in this process, as the tests of the commands call it: "@BANCO@"
// in the arguments stands for the test's database; what it writes is returned when asked for.
inline int executaComando(Comando comando, QStringList args, const QString &banco, QString *out, QString *err)
{
    args.replaceInStrings(QStringLiteral("@BANCO@"), banco);
    QString outText;
    QString errText;
    QTextStream outStream(&outText);
    QTextStream errStream(&errText);
    const int status = comando(args, outStream, errStream);
    outStream.flush();
    errStream.flush();
    if (out)
        *out = outText;
    if (err)
        *err = errText;
    return status;
}

// "--inicio INICIO --fim FIM": by default the quarter the commands' exercise is posted in.
inline QStringList argumentosDoPeriodo(
    const QString &inicio = QStringLiteral("01/01/2019"), const QString &fim = QStringLiteral("31/03/2019"))
{
    return { QStringLiteral("--inicio"), inicio, QStringLiteral("--fim"), fim };
}

// A command bound to a test's database, which the test may make later (in initTestCase or
// init): a member `const ComandoNaBase run { runLote, m_db };` is called as run(args, &out, &err).
// Arguments every call of the test repeats (a period, the database) may be bound as `sempre`;
// they follow the call's own.
struct ComandoNaBase {
    Comando comando;
    const std::unique_ptr<TestDatabase> &banco;
    QStringList sempre {};

    int operator()(const QStringList &args, QString *out = nullptr, QString *err = nullptr) const
    {
        return executaComando(comando, args + sempre, banco ? banco->path() : QString(), out, err);
    }
};

// The tables of a command's statuses share three columns: "args", "status" and "mensagem", a text
// its errors must hold. Runs the current row with `extra` after its arguments and checks both;
// the output is left in `out` for the test's own checks. False when a check failed.
inline bool confereStatusEMensagem(
    const ComandoNaBase &run, QString *out = nullptr, const QStringList &extra = {})
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, mensagem);
    QString err;
    const int obtido = run(args + extra, out, &err);
    // QVERIFY and QCOMPARE return from the function they stand in: the lambda keeps the answer.
    [&] {
        QVERIFY2(err.contains(mensagem), qPrintable(err));
        QCOMPARE(obtido, status);
    }();
    return !QTest::currentTestFailed();
}

// The exercise the commands are run on: the municipality's 2019 with one revenue, the FPM share,
// forecast on 2 January (5 000,00) and collected on 15 March (1 234,50). The revenue's name is
// the test's to choose (a comma or a quote in it reaches the CSV).
inline void diarioDeComando(
    TestDatabase &base, const QString &nomeDaReceita = QStringLiteral("COTA-PARTE FPM"))
{
    JournalFixture j(base);
    j.client(QStringLiteral("MUNICIPIO"), QStringLiteral("2019"), 1);
    j.revenue(QStringLiteral("1718.01.00.00"), nomeDaReceita);
    j.post(QStringLiteral("521110000"), QStringLiteral("171801"), QDate(2019, 1, 2), 5000, 0);
    j.post(QStringLiteral("621200000"), QStringLiteral("171801"), QDate(2019, 3, 15), 0, 1234.5);
}

// A database of its own holding that exercise, opened by the commands as the engine's
// administrator (the test database belongs to it, not to the suite's account).
inline std::unique_ptr<TestDatabase> baseDeComando(
    const QString &nomeDaReceita = QStringLiteral("COTA-PARTE FPM"))
{
    qputenv("ENSINO_FB_USUARIO", "SYSDBA");
    auto base = std::make_unique<TestDatabase>();
    diarioDeComando(*base, nomeDaReceita);
    return base;
}
