#pragma once

#include "FbDatabase.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QVariant>

// What the server tests share: where the private server of the CTest fixture answers, how to
// log in to it, and how to run the programs under test as processes of their own.
namespace ServidorTeste {

// "localhost/PORTA" of the fixture's server; empty when no server was started.
QString endereco();
// Why a test that needs that server skips when there is none.
inline constexpr const char *SemServidor = "Servidor Firebird de teste não iniciado (rode pelo ctest).";
QString senhaSysdba(); // the fixture's SYSDBA password
// The database `arquivo` (an absolute path of this machine) as the server is asked for it.
QString local(const QString &arquivo);
FbConnectParams parametros(const QString &local);

QString programa(const QString &nome); // a program of the build, by name
// A copy of the program `nome` in `pasta` (made when missing), with a Kolv.ini of its own beside
// it: the program reads the file from the folder of its executable. Empty when it failed.
QString instalaPrograma(const QString &pasta, const QString &nome, const QString &ini);
QString scripts(); // the repository's scripts folder
// The environment of a program under test: logs in as SYSDBA with the server's password (the
// embedded engine ignores the password).
QProcessEnvironment ambiente();

struct Resultado {
    bool terminou = false; // false: still running at the limit, then killed
    bool porSinal = false;
    int status = -1; // exit status, or the signal number when porSinal
    qint64 ms = 0;
    QString saida;
    QString erro;
};
Resultado executa(const QString &programa, const QStringList &args, int limiteMs = 120000,
    const QProcessEnvironment &env = ambiente());

// The first column of the first row of one query (invalid when there is no row).
QVariant umValor(FbDatabase &db, const QString &sql);

// The files of two folders, byte for byte; `diferenca` says the first that differs.
bool mesmoConteudo(const QString &pastaA, const QString &pastaB, QString *diferenca);

// "ensino-cli quadro N" over the first quarter of 2019 of `banco`; with `csv`, its CSV files there.
QStringList argumentosQuadro(const QString &quadro, const QString &banco, const QString &csv = {});
// "ensino-cli lote" of every statement over the same quarter, query by query, as CSV files in `pasta`.
QStringList argumentosLote(const QString &banco, const QString &pasta);

// ensino-cli criar-base: a synthetic exercise of 2019 with `linhas` journal rows.
QString criaBase(const QString &pasta, qint64 linhas);
// The same where a Kolv.ini with Caminho_Base_Dados=`raiz` looks for the exercise of 2019, in the
// year folder (raiz/ARQ2019/KOLV2019.FDB). Empty when the folder could not be made.
QString criaBaseDoAno(const QString &raiz, qint64 linhas);

// Waits until the ensino-cli started in `processo` is attached and about to compute. A fixed wait
// raced the command on an idle machine (100 000 rows computed in under 0.7 s). The database
// criaBase makes always keeps one journal row waiting for its bank account, and the command says
// so on stderr once attached, before its first statement.
bool esperaCalculoComecar(QProcess &processo);

} // namespace ServidorTeste
