#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

// What a run left in a folder, read back by the tests that write files: a run given up must
// leave the folder as it was, and a finished one exactly the files it names.

// Every entry of a folder by name, hidden temporaries included.
inline QStringList nomesNaPasta(const QString &pasta)
{
    return QDir(pasta).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A file's bytes; empty when it is missing or cannot be read.
inline QByteArray conteudoDoArquivo(const QString &caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

using Conteudo = QMap<QString, QByteArray>; // path relative to the folder -> bytes ("<pasta>" for a folder)

// Every entry of a folder with its bytes; with `subpastas`, what lies below its folders too.
inline Conteudo conteudoDaPasta(const QString &raiz, bool subpastas = false)
{
    Conteudo mapa;
    const QDir dir(raiz);
    QStringList pendentes { raiz };
    while (!pendentes.isEmpty()) {
        const QFileInfoList entradas
            = QDir(pendentes.takeFirst())
                  .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QFileInfo &entrada : entradas) {
            const QString relativo = dir.relativeFilePath(entrada.filePath());
            if (entrada.isDir()) {
                mapa.insert(relativo, "<pasta>");
                if (subpastas)
                    pendentes << entrada.filePath();
            } else {
                QFile arquivo(entrada.filePath());
                mapa.insert(relativo, arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : "?");
            }
        }
    }
    return mapa;
}

// The text of a PDF (of its first page only, when asked), as a reader would copy it; empty when
// pdftotext cannot read it.
inline QString textoPdf(const QString &arquivo, bool primeiraPagina = false)
{
    QProcess pdftotext;
    QStringList args { QStringLiteral("-layout") };
    if (primeiraPagina)
        args << QStringLiteral("-f") << QStringLiteral("1") << QStringLiteral("-l") << QStringLiteral("1");
    pdftotext.start(QStringLiteral("pdftotext"), args << arquivo << QStringLiteral("-"));
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}
