/*
 * Gives the running program's folder with a trailing native separator, and rewrites
 * backslash-separated paths with "/".
 */
#include "InstalacaoLocal.h"

#include <QCoreApplication>
#include <QDir>

InstalacaoLocal InstalacaoLocal::programa()
{
    QString pasta = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    if (!pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    return { pasta, QDir::separator() };
}

QString InstalacaoLocal::caminhoSistema(const QString &caminho) const
{
    // Example with "\": "a\b" becomes "a/b".
    if (separador == u'/')
        return caminho;
    return QString(caminho).replace(separador, u'/');
}
