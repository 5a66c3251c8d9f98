#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QUrl>

// Where LibreOffice is, empty when it is not installed.
inline QString programaLibreOffice()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

// What a test says when LibreOffice is missing: the package that brings it.
inline const char *const semLibreOffice
    = "LibreOffice (soffice) não encontrado: scripts/setup instala o pacote libreoffice-calc-nogui";

// Has LibreOffice convert a file, on a Brazilian accountant's machine (pt_BR), to `formato` (an
// extension such as "fods", or "csv:" and its filter's options) into the folder `saida`, with a
// user profile of its own in `pasta`, so that it neither waits for nor changes the user's. False
// when it is missing, does not finish within five minutes or fails; its output goes to `relato`.
inline bool convertePeloLibreOffice(const QString &arquivo, const QString &formato, const QString &saida,
    const QString &pasta, QString *relato = nullptr)
{
    const QString soffice = programaLibreOffice();
    if (soffice.isEmpty())
        return false;
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("pt_BR.UTF-8"));
    ambiente.insert(QStringLiteral("LANG"), QStringLiteral("pt_BR.UTF-8"));
    processo.setProcessEnvironment(ambiente);
    processo.setProcessChannelMode(QProcess::MergedChannels);
    processo.setWorkingDirectory(saida);
    processo.start(soffice,
        { QStringLiteral("-env:UserInstallation=")
                + QUrl::fromLocalFile(QDir(pasta).filePath(QStringLiteral("perfil"))).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--convert-to"),
            formato, QStringLiteral("--outdir"), saida, arquivo });
    const bool terminou = processo.waitForFinished(300000);
    if (relato)
        *relato = QString::fromLocal8Bit(processo.readAll());
    return terminou && processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
}
