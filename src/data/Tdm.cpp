#include "Tdm.h"

#include "ConnectionSettings.h"
#include "EnsinoError.h"
#include "FbFalhaConexao.h"
#include "FbTransaction.h"
#include "IniFile.h"
#include "funcoes.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
constexpr auto ClientRecordSql = R"(select * from CADCLI)";
constexpr auto LogoSql = R"(select * from LOGO)";
constexpr auto XmlStoreSql = R"(select * from XMLFORFILES where NOMEARQUIVO = :NOME)";
// The exercise's database file: the year of the configuration, else the suite's default.
QString arquivoDoExercicio(const InstalacaoLocal &local)
{
    const IniFile ini(ArquivoIni(local));
    return u"KOLV"_s + ini.readString(u"KOLV"_s, u"ano"_s, u"2005"_s) + u".FDB"_s;
}
} // namespace

Tdm::Tdm()
    : qrAtualiza(Conexao, u"qrAtualiza"_s)
    , cdsAux(Conexao, u"cdsAux"_s)
    , cdsDESCON(Conexao, u"cdsDESCON"_s)
    , cdsCliente(Conexao, u"cdsCliente"_s)
    , cdsLogo(Conexao, u"cdsLogo"_s)
    , cdsXML_DB(Conexao, u"cdsXML_DB"_s)
    , CdsAssinatura(u"CdsAssinatura"_s)
{
    cdsCliente.setCommandText(QString::fromLatin1(ClientRecordSql));
    cdsLogo.setCommandText(QString::fromLatin1(LogoSql));
    cdsXML_DB.setCommandText(QString::fromLatin1(XmlStoreSql));
}

Tdm::~Tdm() = default;

FbConnectParams Tdm::ConexaoBeforeConnect(bool *found)
{
    return ConexaoBeforeConnect(InstalacaoLocal::programa(), found);
}

FbConnectParams Tdm::ConexaoBeforeConnect(const InstalacaoLocal &local, bool *found)
{
    const QString fileName = arquivoDoExercicio(local);
    // The client library named by "DLL" is a Windows notion: here the system's libfbclient
    // is always the one linked.
    QString falha;
    if (!TestaBaseDados(local, fileName, u"D"_s, &falha)) {
        // Found but not usable: "not found" would send the user looking for a file that is there.
        if (!falha.isEmpty())
            throw EnsinoError(falha);
        if (found)
            *found = false;
        return {};
    }
    if (found)
        *found = true;
    return ConexaoParametros(local, CaminhoDiretorio(local, u"B"_s) + fileName);
}

QString Tdm::LocalProcurado()
{
    return LocalProcurado(InstalacaoLocal::programa());
}

QString Tdm::LocalProcurado(const InstalacaoLocal &local)
{
    const QString banco = LocalBaseDados(local, arquivoDoExercicio(local), u"D"_s);
    // A relative folder in the configuration is taken from the working directory: say which.
    if (!FbFalhaConexao::servidorDe(banco).isEmpty())
        return banco;
    return QDir::toNativeSeparators(QFileInfo(banco).absoluteFilePath());
}

bool Tdm::DataModuleCreate()
{
    return DataModuleCreate(InstalacaoLocal::programa());
}

bool Tdm::DataModuleCreate(const InstalacaoLocal &local)
{
    bool found = false;
    const FbConnectParams params = ConexaoBeforeConnect(local, &found);
    if (!found)
        return false;
    connectTo(params);
    m_instalacaoConfigurada = local;
    return true;
}

void Tdm::connectTo(const FbConnectParams &params)
{
    m_instalacaoConfigurada.reset();
    Conexao.attach(params);
}

void Tdm::bindTransaction(FbTransaction *transaction)
{
    m_snapshot = transaction;
    cdsAux.setTransaction(transaction);
    qrAtualiza.setTransaction(transaction);
}

Tdm::ReadSnapshot::ReadSnapshot(Tdm &module)
    : m_module(module)
{
    if (module.m_snapshot)
        return; // an outer computation already holds the snapshot
    m_transaction
        = std::make_unique<FbTransaction>(module.Conexao, FbTransaction::Isolation::SnapshotReadOnly);
    module.bindTransaction(m_transaction.get());
}

Tdm::ReadSnapshot::~ReadSnapshot()
{
    if (!m_transaction)
        return;
    m_module.bindTransaction(nullptr);
    try {
        m_transaction->commit(); // read-only: nothing to keep, but ends it cleanly
    } catch (...) {
        // The transaction object rolls back in its destructor; a read-only snapshot loses nothing.
    }
}

DadosCliente Tdm::DadosDoCliente()
{
    DadosCliente dados;
    if (!Conexao.isAttached())
        return dados;
    cdsCliente.close();
    cdsCliente.open();
    cdsCliente.first();
    if (!cdsCliente.eof()) {
        dados.temRegistro = true;
        dados.nome = cdsCliente.asString(u"CLNT1"_s);
        dados.endereco = cdsCliente.asString(u"ENDERE"_s);
        dados.cnpj = cdsCliente.asString(u"CGC"_s);
        dados.ano = cdsCliente.asString(u"MEXER"_s);
    }
    cdsCliente.close();
    cdsLogo.close();
    cdsLogo.open();
    cdsLogo.first();
    if (!cdsLogo.eof())
        dados.logo = cdsLogo.fieldByName(u"LOGO"_s).asBytes();
    cdsLogo.close();
    return dados;
}
