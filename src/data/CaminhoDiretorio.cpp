#include "EnsinoError.h"
#include "IniFile.h"
#include "funcoes.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

int inteiro(const QString &texto)
{
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok)
        throw EnsinoError(u"'%1' não é um valor inteiro válido"_s.arg(texto));
    return valor;
}

QString comSeparador(const QString &pasta, QChar separador)
{
    return pasta.endsWith(separador) ? pasta : pasta + separador;
}

// The keys of section "KOLV" that describe where the databases live.
struct Configuracao {
    QString ano;
    QString servidor;
    QString caminho; // root of the databases as the server (or this machine) sees it
    QString diretorio; // the same root through the workstation's share
    QString servidorTabdef;
    QString caminhoTabdef;
    QString diretorioTabdef;
    QChar separadorServidor;

    explicit Configuracao(const IniFile &ini)
    {
        const auto ler = [&ini](const QString &chave) { return ini.readString(u"KOLV"_s, chave); };
        ano = ler(u"Ano"_s);
        servidor = ler(u"Servidor"_s);
        caminho = ler(u"Caminho_Base_Dados"_s);
        diretorio = ler(u"Diretorio_Servidor"_s);
        servidorTabdef = ler(u"ServidorTABDEF"_s);
        if (servidorTabdef.isEmpty())
            servidorTabdef = servidor;
        caminhoTabdef = ler(u"Caminho_Base_Dados_TABDEF"_s);
        if (caminhoTabdef.isEmpty())
            caminhoTabdef = FormaCortada(caminho);
        diretorioTabdef = ler(u"Diretorio_Servidor_TABDEF"_s);
        if (diretorioTabdef.trimmed().isEmpty())
            diretorioTabdef = diretorio;
        // Case-sensitive on purpose: only the exact spelling selects "/".
        separadorServidor
            = ini.readString(u"KOLV"_s, u"SO_Servidor"_s, u"WINDOWS"_s) == u"LINUX"_s ? u'/' : u'\\';
    }
};

class Resolucao {
public:
    Resolucao(const InstalacaoLocal &local, const Configuracao &config)
        : m_local(local)
        , m_config(config)
        , l(local.separador)
        , s(config.separadorServidor)
    {
    }

    // The folders this machine reaches alike in both modes, below `raiz`: the share of the
    // server's root, or the local root itself. The other codes depend on the mode.
    QString resolve(const QString &codigo, const QString &anoBusca) const
    {
        const Configuracao &c = m_config;
        const bool servidor = !c.servidor.isEmpty();
        const QString raiz = servidor ? c.diretorio : c.caminho;
        const QString anoL = raiz + u"ARQ"_s + c.ano + l; // this machine's year folder
        if (codigo == u"D")
            return anoL;
        if (codigo.startsWith(u"DA"))
            return raiz + u"ARQ"_s + anoBusca + l;
        if (codigo == u"AP")
            return raiz;
        if (codigo == u"BKAD")
            return garante(anoL + u"BCK"_s + l);
        if (codigo == u"TPD")
            return garante(anoL + u"TEMP"_s + l);
        if (codigo == u"DE")
            return garante(anoL + u"EXPORTA"_s + l);
        if (codigo == u"DI")
            return garante(anoL + u"IMPORTA"_s + l);
        if (codigo == u"RTM")
            return garante(raiz + u"RTM"_s + l);
        if (codigo == u"EXE")
            return comSeparador(FormaCortada(raiz), l);
        return servidor ? modoServidor(codigo, anoBusca, anoL) : modoLocal(codigo, anoBusca, anoL);
    }

private:
    // The server's side of a path is written with its own separator and reached as
    // "servidor:caminho"; the backup and temporary folders are still made through the share.
    QString modoServidor(const QString &codigo, const QString &anoBusca, const QString &anoL) const
    {
        const Configuracao &c = m_config;
        if (codigo == u"B")
            return c.servidor + u':' + c.caminho + u"ARQ"_s + c.ano + s;
        if (codigo.startsWith(u"BA"))
            return c.servidor + u':' + c.caminho + u"ARQ"_s + anoBusca + s;
        if (codigo == u"TD")
            return comSeparador(FormaCortada(c.diretorioTabdef), l) + u"TABDEF"_s + l;
        if (codigo == u"TB") {
            const QString base = c.servidorTabdef + u':' + c.caminhoTabdef;
            return c.caminhoTabdef.endsWith(l) ? base + u"TABDEF"_s + s : base + s + u"TABDEF"_s + s;
        }
        if (codigo == u"BK")
            return c.caminho + u"ARQ"_s + c.ano + s;
        if (codigo == u"BKAB") {
            garante(anoL + u"BCK"_s + l);
            return c.caminho + u"ARQ"_s + c.ano + s + u"BCK"_s + s;
        }
        if (codigo == u"TPB") {
            garante(anoL + u"TEMP"_s + l);
            return c.caminho + u"ARQ"_s + c.ano + s + u"TEMP"_s + s;
        }
        return QString();
    }

    // Locally the database and this machine's folders are one path.
    QString modoLocal(const QString &codigo, const QString &anoBusca, const QString &anoL) const
    {
        const Configuracao &c = m_config;
        if (codigo == u"B" || codigo == u"BK")
            return anoL;
        if (codigo.startsWith(u"BA"))
            return c.caminho + u"ARQ"_s + anoBusca + l;
        if (codigo == u"BKAB")
            return garante(anoL + u"BCK"_s + l);
        if (codigo == u"TPB")
            return garante(anoL + u"TEMP"_s + l);
        return comSeparador(FormaCortada(c.caminho), l) + u"TABDEF"_s + l;
    }

    // One level only, as the suite always did: a missing parent is a configuration error.
    QString garante(const QString &pasta) const
    {
        const QString caminho = m_local.caminhoSistema(pasta);
        if (!QFileInfo(caminho).isDir() && !QDir().mkdir(caminho))
            throw EnsinoError(u"Não é possível criar o diretório: "_s + pasta);
        return pasta;
    }

    const InstalacaoLocal &m_local;
    const Configuracao &m_config;
    const QChar l; // separator of this machine's paths
    const QChar s; // separator of the server's paths
};

} // namespace

QString FormaCortada(const QString &pasta)
{
    static constexpr QStringView Marca = u"KOLV_8";
    for (qsizetype i = 0; i + Marca.size() <= pasta.size(); ++i) {
        if (pasta.mid(i, Marca.size()).toUpper() == Marca)
            return pasta.left(i) + Marca.toString();
    }
    return pasta;
}

QString CaminhoDiretorio(const QString &code)
{
    return CaminhoDiretorio(InstalacaoLocal::programa(), code);
}

QString CaminhoDiretorio(const InstalacaoLocal &local, const QString &code)
{
    const IniFile ini(ArquivoIni(local));
    const Configuracao config(ini);
    const QString codigo = code.toUpper();

    QString anoBusca;
    if (codigo.startsWith(u"DA") || codigo.startsWith(u"BA")) {
        const QString anos = codigo.mid(2);
        anoBusca = QString::number(inteiro(config.ano) - (anos.isEmpty() ? 1 : inteiro(anos)));
    }

    const Resolucao resolucao(local, config);
    return resolucao.resolve(codigo, anoBusca);
}
