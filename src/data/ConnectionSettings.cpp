#include "ConnectionSettings.h"

#include "IniFile.h"
#include "funcoes.h"

using namespace Qt::StringLiterals;

namespace {

QString credencial(const IniFile &ini, const QString &chave, const QString &variavel, const QString &padrao)
{
    QString valor = LeVariavelAmbiente(variavel);
    if (valor.isEmpty())
        valor = ini.readString(u"KOLV"_s, chave);
    return valor.isEmpty() ? padrao : valor;
}

} // namespace

FbConnectParams ConexaoParametros(const QString &location)
{
    return ConexaoParametros(InstalacaoLocal::programa(), location);
}

FbConnectParams ConexaoParametros(const InstalacaoLocal &local, const QString &location)
{
    const IniFile ini(ArquivoIni(local));
    FbConnectParams params;
    params.location = location;
    params.user = credencial(ini, u"FB_Usuario"_s, u"ENSINO_FB_USUARIO"_s, u"VXBXTPU2"_s);
    params.password = credencial(ini, u"FB_Senha"_s, u"ENSINO_FB_SENHA"_s, u"mbtx"_s);
    bool numero = false;
    const int espera = ini.readString(u"ENSINOMERUVA"_s, u"ESPERA_SERVIDOR"_s).trimmed().toInt(&numero);
    if (numero && espera >= 0)
        params.esperaServidorSegundos = espera;
    // The suite's connections name the role "RoleName", the driver's placeholder for none; the
    // role stays empty here. Dialect 3 and the character set are FbConnectParams' defaults.
    return params;
}
