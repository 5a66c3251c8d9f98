#include "funcoes.h"

#include "ConnectionSettings.h"
#include "EnsinoError.h"
#include "FbDatabase.h"
#include "FbFalhaConexao.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
using namespace Qt::StringLiterals;

namespace {

// The suite maker's own network. Its developers keep several installations side by side, so
// their per-user copies are kept apart by the installation's folder name.
constexpr auto DominioFabricante = u"KOLVSISTEMAS";

// The per-user folder of terminal mode, or empty when APPDATA gives none.
QString pastaUsuario(const InstalacaoLocal &local)
{
    const QString appData = LeVariavelAmbiente(u"APPDATA"_s);
    if (appData.trimmed().isEmpty())
        return QString();
    const QChar s = appData.contains(u'/') ? u'/' : u'\\';
    QString pasta = appData + s + u"Tavrel"_s + s;
    if (LeVariavelAmbiente(u"USERDOMAIN"_s).trimmed().toUpper() == DominioFabricante) {
        // C:\A\B\EXE\ splits into C:, A, B, EXE and an empty last element: B names the copy.
        const QStringList partes
            = QString(local.pastaExecutavel).replace(u' ', u'_').trimmed().split(local.separador);
        if (partes.size() > 2) {
            const QString instalacao = partes.at(partes.size() - 3).trimmed();
            if (!instalacao.isEmpty())
                pasta += instalacao + s;
        }
    }
    return pasta + u"KOLV_8"_s + s;
}

bool existeArquivo(const QString &caminho)
{
    return QFileInfo(IniFile::resolveFileName(caminho)).isFile();
}

} // namespace

QString LeVariavelAmbiente(const QString &nome)
{
    return qEnvironmentVariable(nome.toLocal8Bit().constData());
}

QString CaminhoIni(const QString &fileName, bool forceCopy)
{
    return CaminhoIni(InstalacaoLocal::programa(), fileName, forceCopy);
}

QString CaminhoIni(const InstalacaoLocal &local, const QString &fileName, bool forceCopy)
{
    const QString exe = local.pastaExecutavel;
    const QString usuario = pastaUsuario(local);

    const IniFile ini(local.caminhoSistema(exe) + u"KOLV.INI"_s);
    const bool terminal = ini.readString(u"KOLV"_s, u"TERMINAL_SERVICES"_s, u"N"_s).trimmed() == u"S"_s;
    // Without APPDATA there is no per-user folder to form: everyone shares the executable's.
    if (!terminal || usuario.isEmpty())
        return exe;

    const QString destino = local.caminhoSistema(usuario);
    if (!existeArquivo(destino + fileName) || forceCopy) {
        if (!QDir().mkpath(destino))
            return exe;
        // Never overwrites: a copy the user already has is kept, even when forced.
        const QString origem = IniFile::resolveFileName(local.caminhoSistema(exe) + fileName);
        if (!QFile::copy(origem, destino + QFileInfo(origem).fileName()))
            return exe;
    }
    return existeArquivo(destino + fileName) ? usuario : exe;
}

QString ArquivoIni()
{
    return ArquivoIni(InstalacaoLocal::programa());
}

QString ArquivoIni(const InstalacaoLocal &local)
{
    return IniFile::resolveFileName(
        local.caminhoSistema(CaminhoIni(local, u"KOLV.INI"_s, false) + u"Kolv.ini"_s));
}

bool TestaBaseDados(const QString &fileName, const QString &code)
{
    return TestaBaseDados(InstalacaoLocal::programa(), fileName, code);
}

bool TestaBaseDados(const InstalacaoLocal &local, const QString &fileName, const QString &code)
{
    return TestaBaseDados(local, fileName, code, nullptr);
}

QString LocalBaseDados(const InstalacaoLocal &local, const QString &fileName, const QString &code)
{
    // "DLL" of the same section names the client library on Windows; here the system's
    // libfbclient is linked, whatever the file says.
    const IniFile ini(ArquivoIni(local));
    QString codigoBase = code;
    const qsizetype d = codigoBase.indexOf(u'D');
    if (d >= 0)
        codigoBase[d] = u'B';
    const QString banco = CaminhoDiretorio(local, codigoBase) + fileName;
    // In local mode the location is a path of this machine; a server resolves its own.
    if (!ini.readString(u"KOLV"_s, u"Servidor"_s).isEmpty())
        return banco;
    return local.caminhoSistema(banco);
}

bool TestaBaseDados(
    const InstalacaoLocal &local, const QString &fileName, const QString &code, QString *falha)
{
    try {
        FbDatabase db; // its destructor releases the attachment when attach or detach throws
        db.attach(ConexaoParametros(local, LocalBaseDados(local, fileName, code)));
        db.detach();
        return true;
    } catch (const EnsinoError &e) {
        if (falha && FbFalhaConexao::explicada(e))
            *falha = e.message();
        return false;
    } catch (...) { // whatever else the client library lets through
        return false;
    }
}
