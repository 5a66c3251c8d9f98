#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class FbDatabase;

// The action words of LOG_DB.ACAO, in their stored order.
enum class TAcao {
    acIncluiu,
    acAlterou,
    acExcluiu,
    acExecutou,
    acEntrou,
    acSaiu,
    acSQL,
    acErro,
    acMsg,
    acLayout
};

// The kind of change a `Log` entry describes; anything else is written as "EXECUTOU".
enum class TUpdateKind { ukModify, ukInsert, ukDelete, ukOther };

// One field of an audited record, as a client dataset's change log holds it: the value before
// and after the change, each of which may be unassigned (a modify leaves the new value of an
// unchanged field unassigned; an insert has no old values).
struct TLogField {
    enum class Tipo { Texto, Inteiro, Logico, Decimal, Data, Hora, DataHora, Outro };

    QString nome;
    Tipo tipo = Tipo::Texto;
    QVariant oldValue {};
    bool oldAssigned = false;
    QVariant newValue {};
    bool newAssigned = false;
};

// The suite's audit log: one LOG_DB row per audited event. Each operation runs one insert in a
// transaction of its own on the connection given through setConexaoProjeto.
class TdmNewLog {
public:
    // The executable whose path, name and version every entry carries; empty: this program.
    explicit TdmNewLog(const QString &executavel = {});

    void setConexaoProjeto(FbDatabase *conexao) { FCnxProjeto = conexao; } // ConexaoProjeto (write)

    void Log(const QString &usuario, const QString &nomeTabela, const QList<TLogField> &campos,
        TUpdateKind tipoAlteracao);
    void Log_Login(const QString &usuario);
    void Log_Login_Erro(const QString &usuario);
    void Log_Login_Completo(
        const QString &usuario, const QString &computador, const QString &usuarioWindows, const QString &ip);
    void Log_Logout(const QString &usuario); // never throws
    void Log_SQL(const QString &usuario, const QString &texto, TAcao acao);
    void Log_Msg(const QString &usuario, const QString &texto) { Log_SQL(usuario, texto, TAcao::acMsg); }

    // The primary-key columns of a table, in key order (trimmed); empty when it has no key.
    QStringList chavePrimaria(const QString &tabela) const;

    // The texts the entries are made of.
    static QString palavraAcao(TAcao acao);
    static QString textoValor(TLogField::Tipo tipo, const QVariant &value, bool assigned = true);
    static QString versaoArquivo(const QString &prefixo = {});
    static QString nomeComputador(); // at most 15 characters
    static QString enderecoIp(); // the last IPv4 address of this machine's name; empty when unknown
    static QString usuarioSistema(); // the login of the operating system; "Unknown" when unknown

    // The texts of the primary-key query and the insert statement.
    static QString textoQrPK();
    static QString textoSqlLog();

private:
    void DataModuleCreate(const QString &executavel);
    void grava(const QString &usuario, const QString &acao, const QVariant &tabela, const QString &log);
    static QString juntaLinhas(const QStringList &linhas);

    FbDatabase *FCnxProjeto = nullptr;
    QString vPlataforma; // kept empty: the platform line has nothing to say on this system
    TAcao Acao = TAcao::acExecutou;
    QString m_caminhoArq;
    QString m_nomeArq;
    QString m_versaoArq;
};
