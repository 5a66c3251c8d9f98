#include "FbFalhaConexao.h"

#include "EnsinoError.h"

#include <ibase.h>
#include <initializer_list>

using namespace Qt::StringLiterals;

namespace FbFalhaConexao {

namespace {

const QString EmUso = u"A base de dados está aberta em outro programa"_s;
const QString Inacessivel = u"Não foi possível conectar ao servidor de banco de dados"_s;
const QString Recusado = u"Usuário ou senha recusados pelo servidor de banco de dados"_s;
const QString Perdida = u"A conexão com o servidor de banco de dados foi perdida"_s;
const QString SemResposta = u"O servidor de banco de dados"_s;
const QString Cancelada = u"Operação cancelada"_s;
const QString Bloqueada = u"Outro programa está alterando os mesmos dados"_s;

bool contem(const intptr_t *erros, std::initializer_list<intptr_t> codigos)
{
    // The vector is a list of (type, value) items; a counted string takes two values.
    for (const intptr_t *p = erros; p && *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds) {
            for (const intptr_t codigo : codigos)
                if (*p == codigo)
                    return true;
        }
        p += tipo == isc_arg_cstring ? 2 : 1;
    }
    return false;
}

} // namespace

Tipo classifica(const intptr_t *erros)
{
    // The engine's file lock: another process (a server, or an embedded engine that does not
    // share files) has the file open exclusively.
    if (contem(erros, { isc_already_opened }))
        return Tipo::BaseEmUso;
    if (contem(erros, { isc_cancelled }))
        return Tipo::Cancelada;
    if (contem(erros, { isc_lock_timeout, isc_lock_conflict, isc_deadlock, isc_update_conflict }))
        return Tipo::Bloqueio;
    if (contem(erros, { isc_login }))
        return Tipo::LoginRecusado;
    // A port that accepts and then says nothing ends, at the connection timeout, as a rejection.
    if (contem(erros,
            { isc_network_error, isc_net_connect_err, isc_net_lookup_err, isc_net_connect_listen_err,
                isc_connect_reject }))
        return Tipo::ServidorInacessivel;
    if (contem(erros,
            { isc_conn_lost, isc_net_read_err, isc_net_write_err, isc_lost_db_connection, isc_att_shutdown,
                isc_shutdown }))
        return Tipo::ConexaoPerdida;
    return Tipo::Outra;
}

QString servidorDe(const QString &local)
{
    const qsizetype doisPontos = local.indexOf(u':');
    return doisPontos > 1 ? local.left(doisPontos) : QString();
}

QString explicacao(Tipo tipo, const QString &local)
{
    const QString servidor = servidorDe(local);
    const QString qual = servidor.isEmpty() ? QString() : u" \"%1\""_s.arg(servidor);
    switch (tipo) {
    case Tipo::BaseEmUso:
        // Local programs of the suite share the file; what holds it alone is a Firebird of
        // this machine in exclusive mode (a server, or a program whose embedded engine does
        // not share). Through a server, the server is the one refused: advising a server to
        // its user would send them where they already are.
        if (!servidor.isEmpty())
            return u"%1 (%2): o servidor%3 não pode abri-la porque outro programa da máquina do "
                   "servidor a mantém aberta em acesso exclusivo, sem passar pelo servidor. Feche "
                   "esse programa ou configure-o para usar o servidor."_s.arg(EmUso, local, qual);
        return u"%1 (%2), que a abriu em acesso exclusivo (um servidor Firebird desta máquina ou um "
               "programa com o Firebird embutido que não compartilha o arquivo). Feche esse programa; "
               "se for um servidor, use-o também (chave Servidor= do Kolv.ini; na linha de comando, "
               "--banco servidor:caminho)."_s.arg(EmUso, local);
    case Tipo::ServidorInacessivel:
        return u"%1%2. Verifique se o servidor Firebird está em execução e se o nome e a porta do "
               "servidor (chave Servidor= do Kolv.ini) estão corretos."_s.arg(Inacessivel, qual);
    case Tipo::LoginRecusado:
        return u"%1%2 (chaves FB_Usuario e FB_Senha do Kolv.ini)."_s.arg(Recusado, qual);
    case Tipo::ConexaoPerdida:
        return u"%1%2. A operação foi interrompida e nada dela foi gravado."_s.arg(Perdida, qual);
    case Tipo::Cancelada:
        return operacaoCancelada();
    case Tipo::Bloqueio:
        return bloqueio({});
    case Tipo::Outra:
        break;
    }
    return {};
}

QString bloqueio(const QString &dono)
{
    const QString quem = dono.isEmpty() ? QString() : u" (%1)"_s.arg(dono);
    // Whoever holds the data may be a module on this server or on this machine: a server is no
    // remedy here, finishing the other change is.
    return u"%1%2 e não os liberou a tempo; a operação foi abandonada e nada dela foi gravado. "
           "Conclua ou desfaça a alteração no outro programa e tente de novo."_s.arg(Bloqueada, quem);
}

long long transacaoConcorrente(const intptr_t *erros)
{
    for (const intptr_t *p = erros; p && *p != isc_arg_end;) {
        const intptr_t tipo = *p++;
        if (tipo == isc_arg_gds && *p == isc_concurrent_transaction) {
            // The engine writes the number as a number or, when it may not fit, as text.
            switch (p[1]) {
            case isc_arg_number:
                return static_cast<long long>(p[2]);
            case isc_arg_string:
                return QByteArray(reinterpret_cast<const char *>(p[2])).toLongLong();
            case isc_arg_cstring:
                return QByteArray(reinterpret_cast<const char *>(p[3]), int(p[2])).toLongLong();
            default:
                return 0;
            }
        }
        p += tipo == isc_arg_cstring ? 2 : 1;
    }
    return 0;
}

QString servidorSemResposta(const QString &servidor, int segundos)
{
    return u"%1 \"%2\" não respondeu em %3 s e a operação foi abandonada; nada dela foi gravado. "
           "Verifique se o servidor está funcionando (ou aumente a espera na chave ESPERA_SERVIDOR da "
           "seção ENSINOMERUVA do Kolv.ini)."_s.arg(SemResposta, servidor)
               .arg(segundos);
}

QString operacaoCancelada()
{
    return u"%1: nada dela foi gravado."_s.arg(Cancelada);
}

bool loginRecusado(const EnsinoError &erro)
{
    return erro.message().startsWith(Recusado);
}

QString loginRecusadoNaCriacao(const QString &local)
{
    const QString servidor = servidorDe(local);
    return u"%1 \"%2\": criar-base entra no servidor como SYSDBA, sem senha; não lê as chaves "
           "FB_Usuario e FB_Senha do Kolv.ini nem as variáveis ENSINO_FB_USUARIO e ENSINO_FB_SENHA. "
           "Crie a base no modo local (um caminho desta máquina, como criar-base /tmp/KOLV2019.FDB) "
           "e copie o arquivo para a pasta do servidor."_s.arg(Recusado, servidor);
}

QString textoDoFirebird(const EnsinoError &erro)
{
    const QString texto = erro.message();
    const qsizetype fim = texto.indexOf(u"\n\n"_s);
    return explicada(erro) && fim >= 0 ? texto.mid(fim + 2) : texto;
}

bool explicada(const EnsinoError &erro)
{
    const QString texto = erro.message();
    for (const QString &inicio : { EmUso, Inacessivel, Recusado, Perdida, SemResposta, Cancelada, Bloqueada })
        if (texto.startsWith(inicio))
            return true;
    return false;
}

} // namespace FbFalhaConexao
