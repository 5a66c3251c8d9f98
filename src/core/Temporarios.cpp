#include "Temporarios.h"

#include "GravacaoLote.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSysInfo>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <limits>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Eight hexadecimal digits that stand for an identifier without showing it.
QString resumo(const QByteArray &identificador)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(identificador, QCryptographicHash::Sha1).toHex().left(8));
}

QString maquina()
{
    static const QString valor = [] {
        QByteArray id = QSysInfo::machineUniqueId();
        if (id.isEmpty())
            id = QSysInfo::machineHostName().toUtf8();
        return resumo(id);
    }();
    return valor;
}

// Empty when the system does not say: then only the process number is asked.
QString inicializacao()
{
    static const QString valor = [] {
        const QByteArray id = QSysInfo::bootUniqueId();
        return id.isEmpty() ? QString() : resumo(id);
    }();
    return valor;
}

struct Partes {
    QString maquina;
    QString inicializacao;
    qint64 processo = 0;
};

bool interpreta(const QString &nomeArquivo, Partes &partes)
{
    const QString prefixo = QString::fromUtf16(Temporarios::Prefixo);
    if (!nomeArquivo.startsWith(prefixo))
        return false;
    const QStringList campos = nomeArquivo.mid(prefixo.size()).split(u'-');
    if (campos.size() < 4)
        return false;
    bool ok = false;
    partes.maquina = campos.at(0);
    partes.inicializacao = campos.at(1);
    partes.processo = campos.at(2).toLongLong(&ok);
    return ok && partes.processo > 0;
}

bool processoVivo(qint64 processo)
{
    if (processo == QCoreApplication::applicationPid())
        return true;
    if (processo > std::numeric_limits<pid_t>::max())
        return false;
    // EPERM: it runs under another user; only "no such process" says it is gone.
    return ::kill(pid_t(processo), 0) == 0 || errno != ESRCH;
}

std::filesystem::path caminhoFs(const QString &caminho)
{
    return std::filesystem::path(QFile::encodeName(caminho).toStdString());
}

} // namespace

QString Temporarios::nome(const QString &pasta, const QString &oque)
{
    const QString inicio = inicializacao().isEmpty() ? u"0"_s : inicializacao();
    for (;;) {
        const QString candidato = QDir(pasta).filePath(u"%1%2-%3-%4-%5%6"_s.arg(QString::fromUtf16(Prefixo),
            maquina(), inicio, QString::number(QCoreApplication::applicationPid()),
            QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, u'0'),
            oque.isEmpty() ? QString() : u"-"_s + oque));
        if (!QFileInfo(candidato).exists() && !QFileInfo(candidato).isSymLink())
            return candidato;
    }
}

bool Temporarios::abandonado(const QString &nomeArquivo)
{
    Partes partes;
    if (!interpreta(nomeArquivo, partes) || partes.maquina != maquina())
        return false;
    // Made before this machine last started: its process is gone, whatever runs under its number.
    if (!inicializacao().isEmpty() && partes.inicializacao != inicializacao())
        return true;
    return !processoVivo(partes.processo);
}

QStringList Temporarios::limpa(const QString &pasta)
{
    QStringList restantes;
    const QDir dir(pasta);
    const QStringList entradas = dir.entryList({ QString::fromUtf16(Prefixo) + u'*' },
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entrada : entradas) {
        if (!abandonado(entrada))
            continue;
        const QString caminho = dir.filePath(entrada);
        const bool ok = QFileInfo(caminho).isDir() && !QFileInfo(caminho).isSymLink()
            ? GravacaoLote::recuperaAbandonada(caminho)
            : !removeCaminho(caminho);
        if (!ok)
            restantes << caminho;
    }
    return restantes;
}

std::error_code removeCaminho(const QString &caminho)
{
    std::error_code erro;
    std::filesystem::remove_all(caminhoFs(caminho), erro);
    return erro;
}

RegistroTemporarios &RegistroTemporarios::doProcesso()
{
    static RegistroTemporarios registro;
    return registro;
}

std::error_code RegistroTemporarios::cria(
    const QString &caminho, const std::function<std::error_code()> &cria)
{
    const std::lock_guard trava(m_trava);
    {
        const std::lock_guard lista(m_lista);
        m_caminhos << caminho;
        m_emCriacao = caminho;
    }
    // Thrown or not, the entry is no longer being made; thrown, it stays listed, as the caller
    // removes what it made and retira()s it.
    const auto feito = qScopeGuard([this] {
        const std::lock_guard lista(m_lista);
        m_emCriacao.clear();
    });
    const std::error_code erro = cria();
    if (erro) {
        const std::lock_guard lista(m_lista);
        m_caminhos.removeOne(caminho);
    }
    return erro;
}

void RegistroTemporarios::retira(const QString &caminho)
{
    const std::lock_guard trava(m_trava);
    const std::lock_guard lista(m_lista);
    m_caminhos.removeOne(caminho);
}

void RegistroTemporarios::removeTodos()
{
    QStringList caminhos;
    // Never released: whatever would make a temporary now waits for the end of the process.
    if (m_trava.try_lock_for(std::chrono::seconds(5))) {
        const std::lock_guard lista(m_lista);
        caminhos.swap(m_caminhos);
    } else {
        // Stuck under the lock (the engine may still be making a database as it shuts down):
        // the entry being made holds nothing of the user's yet, so it goes all the same, as
        // removing under a live writer is harmless here and the program ends right after.
        const std::lock_guard lista(m_lista);
        if (!m_emCriacao.isEmpty())
            caminhos << m_emCriacao;
    }
    for (const QString &caminho : std::as_const(caminhos)) {
        // The work goes on while the signal ends it: a file written into a temporary folder
        // between the listing and the folder's removal makes one more round necessary.
        for (int tentativa = 0; tentativa < 50; ++tentativa) {
            const std::error_code erro = removeCaminho(caminho);
            std::error_code existe;
            if (!erro
                || !std::filesystem::exists(std::filesystem::symlink_status(caminhoFs(caminho), existe)))
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}
