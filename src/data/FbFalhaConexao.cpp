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
    // The engine's file lock: another process (a second copy of the program, ensino-cli,
    // isql) has the file open with its own embedded engine.
    if (contem(erros, { isc_already_opened }))
        return Tipo::BaseEmUso;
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
        return u"%1 (%2). No modo local, sem servidor, só um programa por vez abre o arquivo; para "
               "compartilhar a base entre programas ou usuários, use o servidor Firebird (chave "
               "Servidor= do Kolv.ini; na linha de comando, --banco servidor:caminho)."_s.arg(EmUso, local);
    case Tipo::ServidorInacessivel:
        return u"%1%2. Verifique se o servidor Firebird está em execução e se o nome e a porta do "
               "servidor (chave Servidor= do Kolv.ini) estão corretos."_s.arg(Inacessivel, qual);
    case Tipo::LoginRecusado:
        return u"%1%2 (chaves FB_Usuario e FB_Senha do Kolv.ini)."_s.arg(Recusado, qual);
    case Tipo::ConexaoPerdida:
        return u"%1%2. A operação foi interrompida e nada dela foi gravado."_s.arg(Perdida, qual);
    case Tipo::Outra:
        break;
    }
    return {};
}

bool explicada(const EnsinoError &erro)
{
    const QString texto = erro.message();
    for (const QString &inicio : { EmUso, Inacessivel, Recusado, Perdida })
        if (texto.startsWith(inicio))
            return true;
    return false;
}

} // namespace FbFalhaConexao
