#include "FbRaizPrivada.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Marks a folder as a root this program made, so that a process started by another one (whose
// FIREBIRD it inherits) takes it as it is instead of linking to it.
const QString Marca = u".ensino-raiz-firebird"_s;

bool raizValida(const QString &pasta)
{
    const QDir dir(pasta);
    return dir.exists(u"plugins"_s) && dir.exists(u"firebird.msg"_s) && dir.exists(u"intl/libfbintl.so"_s);
}

// Ours and not writable by anyone else: the engine loads the code this folder points to.
bool doUsuario(const QString &pasta)
{
    const QFileInfo info(pasta);
    return info.isDir() && info.ownerId() == ::getuid()
        && !(info.permissions() & (QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

QString conteudoDe(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the root is made from: a new installed engine or a new configuration gives a new root.
QString nomeDaRaiz(const QString &instalada)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(FbRaizPrivada::configuracao().toUtf8());
    hash.addData(instalada.toUtf8());
    const QFileInfo intl(QDir(instalada).filePath(u"intl/libfbintl.so"_s));
    hash.addData(QByteArray::number(intl.size()));
    hash.addData(QByteArray::number(intl.lastModified().toSecsSinceEpoch()));
    return u"firebird-"_s + QString::fromLatin1(hash.result().toHex().left(16));
}

bool escreve(const QString &arquivo, const QString &conteudo)
{
    QFile f(arquivo);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(conteudo.toUtf8()) >= 0;
}

// The installed files by link, except the configuration (ours) and the international module:
// the engine does not load that one through a link, and without it every WIN1252 column is
// unusable.
bool preenche(const QString &pasta, const QString &instalada)
{
    const QDir origem(instalada);
    const QStringList itens = origem.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &item : itens) {
        if (item == u"firebird.conf"_s || item == u"databases.conf"_s || item == u"firebird.log"_s
            || item == u"intl"_s)
            continue;
        const QString alvo = QFileInfo(origem.filePath(item)).canonicalFilePath();
        if (alvo.isEmpty())
            continue; // a dangling link of the installation
        if (!QFile::link(alvo, QDir(pasta).filePath(item)))
            return false;
    }
    const QDir intl(origem.filePath(u"intl"_s));
    if (!QDir(pasta).mkdir(u"intl"_s))
        return false;
    for (const QString &item : intl.entryList(QDir::Files | QDir::NoDotAndDotDot)) {
        const QString alvo = QFileInfo(intl.filePath(item)).canonicalFilePath();
        if (alvo.isEmpty() || !QFile::copy(alvo, QDir(pasta).filePath(u"intl/"_s + item)))
            return false;
    }
    return escreve(QDir(pasta).filePath(u"firebird.conf"_s), FbRaizPrivada::configuracao())
        && escreve(QDir(pasta).filePath(u"databases.conf"_s), QString())
        && escreve(QDir(pasta).filePath(Marca), instalada + u'\n');
}

QString constroi()
{
    const QString instalada = FbRaizPrivada::raizInstalada();
    if (instalada.isEmpty())
        return {};
    // A root this program made, inherited from the process that started this one.
    if (QFile::exists(QDir(instalada).filePath(Marca)))
        return conteudoDe(QDir(instalada).filePath(u"firebird.conf"_s)) == FbRaizPrivada::configuracao()
                && doUsuario(instalada)
            ? instalada
            : QString();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty())
        return {};
    const QString pai = QDir(cache).filePath(u"ensino"_s);
    const QString raiz = QDir(pai).filePath(nomeDaRaiz(instalada));
    if (QFile::exists(QDir(raiz).filePath(Marca)))
        return doUsuario(raiz) && raizValida(raiz) ? raiz : QString();
    if (!QDir().mkpath(pai))
        return {};
    // Made aside and renamed whole: another process starting at the same moment either finds
    // nothing or a finished root.
    QTemporaryDir temporaria(raiz + u".XXXXXX"_s);
    if (!temporaria.isValid() || !preenche(temporaria.path(), instalada))
        return {};
    if (QDir().rename(temporaria.path(), raiz))
        temporaria.setAutoRemove(false);
    return QFile::exists(QDir(raiz).filePath(Marca)) && doUsuario(raiz) && raizValida(raiz) ? raiz
                                                                                            : QString();
}

} // namespace

namespace FbRaizPrivada {

QString configuracao()
{
    // SuperClassic: the engine of this process opens database files in shared mode; the pages
    // each attachment caches are its own, so it keeps the cache size of the default mode.
    return u"# Made by Ensino: embedded access that shares the database file with the other\n"
           "# programs of the suite (see the README, local mode).\n"
           "ServerMode = SuperClassic\n"
           "DefaultDbCachePages = 2048\n"_s;
}

QString raizInstalada()
{
    QStringList candidatas;
    const QString doAmbiente = qEnvironmentVariable("FIREBIRD");
    if (!doAmbiente.isEmpty())
        candidatas << doAmbiente;
    candidatas << u"/usr/lib/x86_64-linux-gnu/firebird/3.0"_s << u"/usr/lib/aarch64-linux-gnu/firebird/3.0"_s
               << u"/usr/lib/firebird/3.0"_s << u"/opt/firebird"_s;
    for (const QString &candidata : std::as_const(candidatas))
        if (raizValida(candidata))
            return QDir(candidata).absolutePath();
    return {};
}

QString prepara()
{
    static const QString raiz = [] {
        const QString feita = constroi();
        if (feita.isEmpty())
            qInfo("Firebird: raiz própria não criada; o modo local usa a configuração da máquina "
                  "(acesso exclusivo ao arquivo).");
        else
            qputenv("FIREBIRD", QFile::encodeName(feita));
        return feita;
    }();
    return raiz;
}

} // namespace FbRaizPrivada
