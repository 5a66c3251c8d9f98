#include "GravacaoAtomica.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <unistd.h>

using namespace Qt::StringLiterals;

GravacaoAtomica::GravacaoAtomica(const QString &destino)
    : m_destino(destino)
    , m_arquivo(destino)
{
}

GravacaoAtomica::~GravacaoAtomica()
{
    // An abandoned write leaves the target alone.
    desiste();
}

bool GravacaoAtomica::falha(const QString &motivo)
{
    if (!m_falhou) {
        m_falhou = true;
        m_erro = u"Não foi possível gravar o arquivo %1: %2"_s.arg(
            QDir::toNativeSeparators(QFileInfo(m_destino).absoluteFilePath()), motivo);
    }
    desiste();
    return false;
}

bool GravacaoAtomica::dispositivoComErro()
{
    if (m_arquivo.error() == QFileDevice::NoError)
        return false;
    falha(m_arquivo.errorString());
    return true;
}

bool GravacaoAtomica::abre()
{
    if (!m_arquivo.open(QIODevice::WriteOnly))
        return falha(m_arquivo.errorString());
    return true;
}

bool GravacaoAtomica::grava(const QByteArray &bytes)
{
    if (m_falhou || !m_arquivo.isOpen())
        return falha(u"o arquivo não está aberto para gravação"_s);
    const qint64 gravados = m_arquivo.write(bytes);
    if (dispositivoComErro())
        return false;
    if (gravados != bytes.size())
        return falha(m_arquivo.errorString());
    return true;
}

bool GravacaoAtomica::conclui()
{
    if (m_falhou || !m_arquivo.isOpen())
        return falha(u"o arquivo não está aberto para gravação"_s);
    if (dispositivoComErro())
        return false;
    if (!m_arquivo.flush() || dispositivoComErro())
        return falha(m_arquivo.errorString());
    // commit() syncs too, but does not say whether the sync failed.
    const int descritor = m_arquivo.handle();
    if (descritor >= 0 && ::fsync(descritor) != 0)
        return falha(QString::fromLocal8Bit(std::strerror(errno)));
    if (!m_arquivo.commit())
        return falha(m_arquivo.errorString());
    return true;
}

void GravacaoAtomica::desiste()
{
    // A cancelled commit removes the temporary at once instead of at destruction.
    if (m_arquivo.isOpen()) {
        m_arquivo.cancelWriting();
        m_arquivo.commit();
    }
}

bool GravacaoAtomica::grava(const QString &destino, const QByteArray &conteudo, QString *erro)
{
    GravacaoAtomica gravacao(destino);
    const bool ok = gravacao.abre() && gravacao.grava(conteudo) && gravacao.conclui();
    if (!ok && erro)
        *erro = gravacao.erro();
    return ok;
}
