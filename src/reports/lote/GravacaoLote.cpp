/*
 * Implements the batch write: temporario() hands out a path inside a hidden temporary folder for
 * each target folder and records the pair, and conclui() renames the recorded files to their
 * targets in the order they were requested.
 */
#include "GravacaoLote.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

using namespace Qt::StringLiterals;

GravacaoLote::~GravacaoLote() = default;

QString GravacaoLote::temporario(const QString &destino)
{
    const QFileInfo alvo(destino);
    const QString pasta = alvo.absolutePath();
    // One temporary folder per absolute target folder, made on first use and shared by later files
    // for that folder.
    QTemporaryDir *temporaria = m_pastas.value(pasta);
    if (temporaria == nullptr) {
        if (!QDir().mkpath(pasta)) {
            m_erro = u"Não foi possível criar a pasta %1."_s.arg(QDir::toNativeSeparators(pasta));
            return {};
        }
        // QTemporaryDir replaces the X's with a unique suffix and by default removes the folder
        // and its contents when destroyed.
        auto nova = std::make_unique<QTemporaryDir>(QDir(pasta).filePath(u".lote-XXXXXX"_s));
        if (!nova->isValid()) {
            m_erro = u"Não foi possível gravar na pasta %1."_s.arg(QDir::toNativeSeparators(pasta));
            return {};
        }
        temporaria = nova.get();
        m_donas.push_back(std::move(nova));
        m_pastas.insert(pasta, temporaria);
    }
    const QString caminho = temporaria->filePath(alvo.fileName());
    m_arquivos.push_back({ caminho, alvo.absoluteFilePath() });
    return caminho;
}

bool GravacaoLote::conclui()
{
    // On a failed rename the loop stops: files already moved stay in place and in m_concluidos,
    // and m_arquivos keeps all its entries.
    for (const Arquivo &arquivo : m_arquivos) {
        // std::rename replaces an existing file in one step, which QFile::rename does not.
        if (std::rename(QFile::encodeName(arquivo.temporario).constData(),
                QFile::encodeName(arquivo.destino).constData())
            != 0) {
            m_erro
                = u"Não foi possível gravar o arquivo %1."_s.arg(QDir::toNativeSeparators(arquivo.destino));
            return false;
        }
        m_concluidos << arquivo.destino;
    }
    // Cleared only after every rename succeeds, so a second call moves nothing.
    m_arquivos.clear();
    return true;
}
