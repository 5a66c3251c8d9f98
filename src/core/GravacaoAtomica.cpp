/*
 * Writes a file so that the target either keeps its old content or gets all of the new. abre
 * resolves symbolic links, checks the target and creates a new, uniquely named temporary in the
 * same folder. grava passes bytes through Dispositivo, which buffers them and records the system
 * error number. conclui flushes, syncs and closes that file and renames it over the target. Calls
 * go abre, grava as often as needed, then conclui; on any failure falha keeps the first message
 * and desiste deletes the temporary, as the destructor also does.
 */
#include "GravacaoAtomica.h"

#include "MotivoSistema.h"
#include "Temporarios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// The temporary file as a device: its own buffer, so that every error of the system is seen
// with its number (Qt's file devices keep only a text, often "Unknown error").
class GravacaoAtomica::Dispositivo : public QIODevice {
public:
    // Takes over the descriptor and closes it itself. Opening Unbuffered makes QIODevice pass each
    // write straight to writeData, so only this class's buffer holds data.
    explicit Dispositivo(int descritor)
        : m_descritor(descritor)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~Dispositivo() override { fecha(); }

    bool isSequential() const override { return true; }
    int erroNumero() const { return m_erro; }

    // Everything written reaches the disk and the file is closed: the first error, or 0.
    int conclui()
    {
        // Flush, then fsync, then close. An earlier error skips the flush and the fsync, and only
        // the first error number is kept.
        if (m_erro == 0)
            descarrega();
        if (m_erro == 0 && ::fsync(m_descritor) != 0)
            m_erro = errno;
        // A network file system may only report a failed write when the file is closed.
        if (m_descritor >= 0 && ::close(m_descritor) != 0 && m_erro == 0)
            m_erro = errno;
        m_descritor = -1;
        QIODevice::close();
        return m_erro;
    }

    void fecha()
    {
        if (m_descritor >= 0)
            ::close(m_descritor);
        m_descritor = -1;
        if (isOpen())
            QIODevice::close();
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *dados, qint64 tamanho) override
    {
        // Once an error is recorded every later write returns -1, so a write that comes short is
        // never followed by more data.
        if (m_erro != 0 || m_descritor < 0)
            return -1;
        m_buffer.append(dados, tamanho);
        // Data is held until the buffer reaches 64 KiB. A single 100 KiB write is appended in full
        // and then written out at once.
        if (m_buffer.size() >= Limite && !descarrega())
            return -1;
        return tamanho;
    }

private:
    static constexpr qsizetype Limite = 64 * 1024;

    bool descarrega()
    {
        qsizetype feito = 0;
        // Loops because write may take only part of the data. An interrupted call is retried, and
        // a call that writes nothing is reported as ENOSPC.
        while (feito < m_buffer.size()) {
            const ssize_t n
                = ::write(m_descritor, m_buffer.constData() + feito, size_t(m_buffer.size() - feito));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                m_erro = n < 0 ? errno : ENOSPC;
                return false;
            }
            feito += n;
        }
        m_buffer.clear();
        return true;
    }

    int m_descritor;
    QByteArray m_buffer;
    int m_erro = 0;
};

namespace {

QByteArray codificado(const QString &caminho)
{
    // The POSIX calls take the path in the local 8-bit encoding that QFile uses for file names.
    return QFile::encodeName(caminho);
}

// The file a path finally names, through its symbolic links; empty (with ELOOP) for a cycle.
QString segueLinks(const QString &caminho)
{
    QFileInfo info(caminho);
    // At most 40 links are followed. A link to a missing file yields that missing path, so the
    // write creates the file and the link is kept.
    for (int passo = 0; passo < 40; ++passo) {
        if (!info.isSymLink())
            return info.absoluteFilePath();
        info = QFileInfo(info.symLinkTarget());
    }
    return {};
}

} // namespace

GravacaoAtomica::GravacaoAtomica(const QString &destino)
    : m_destino(destino)
{
}

GravacaoAtomica::~GravacaoAtomica()
{
    // An abandoned write leaves the target alone.
    desiste();
}

QIODevice *GravacaoAtomica::dispositivo()
{
    return m_dispositivo.get();
}

bool GravacaoAtomica::falha(const QString &motivo)
{
    // Only the first reason reaches m_erro; each call still cleans up and returns false, so
    // callers can return its result.
    if (!m_falhou) {
        m_falhou = true;
        m_erro = u"Não foi possível gravar o arquivo %1: %2"_s.arg(
            QDir::toNativeSeparators(QFileInfo(m_destino).absoluteFilePath()), motivo);
    }
    desiste();
    return false;
}

bool GravacaoAtomica::falha(int numeroErro)
{
    return falha(motivoDoSistema(numeroErro));
}

bool GravacaoAtomica::abre()
{
    m_final = segueLinks(m_destino);
    if (m_final.isEmpty())
        return falha(ELOOP);
    struct stat anterior;
    // The checks go to the final file, not to the link that names it.
    const bool existe = ::stat(codificado(m_final).constData(), &anterior) == 0;
    if (existe && S_ISDIR(anterior.st_mode))
        return falha(EISDIR);
    // Renaming over a read-only file would succeed here; it is refused as Windows refuses it.
    if (existe && ::access(codificado(m_final).constData(), W_OK) != 0)
        return falha(errno);
    const QString pasta = QFileInfo(m_final).absolutePath();
    Temporarios::limpa(pasta);
    const QString temporario = Temporarios::nome(pasta);
    int descritor = -1;
    const std::error_code erro = RegistroTemporarios::doProcesso().cria(temporario, [&] {
        // O_EXCL makes the open fail rather than reuse a file that already has this name.
        descritor = ::open(codificado(temporario).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return descritor < 0 ? std::error_code(errno, std::generic_category()) : std::error_code();
    });
    if (erro)
        return falha(erro.value());
    // Stored before fchmod, so a failing fchmod makes falha delete the temporary as well.
    m_temporario = temporario;
    m_dispositivo = std::make_unique<Dispositivo>(descritor);
    // The replacement takes the old file's permission bits. A new file keeps 0666 less the process
    // umask.
    if (existe && ::fchmod(descritor, anterior.st_mode & 07777) != 0)
        return falha(errno);
    return true;
}

bool GravacaoAtomica::grava(const QByteArray &bytes)
{
    if (m_falhou || !m_dispositivo || !m_dispositivo->isOpen())
        return falha(u"o arquivo não está aberto para gravação"_s);
    if (m_dispositivo->write(bytes) != bytes.size())
        return falha(m_dispositivo->erroNumero());
    return true;
}

bool GravacaoAtomica::conclui()
{
    if (m_falhou || !m_dispositivo || !m_dispositivo->isOpen())
        return falha(u"o arquivo não está aberto para gravação"_s);
    // The data is on disk and the descriptor closed before the rename, so the name never points to
    // a part-written file.
    if (const int erro = m_dispositivo->conclui())
        return falha(erro);
    // std::rename replaces an existing file in one step, which QFile::rename does not.
    if (std::rename(codificado(m_temporario).constData(), codificado(m_final).constData()) != 0)
        return falha(errno);
    RegistroTemporarios::doProcesso().retira(m_temporario);
    // With the name cleared, the destructor's desiste no longer unlinks anything.
    m_temporario.clear();
    m_dispositivo.reset();
    return true;
}

// Can run more than once: a second call finds the descriptor closed and the name empty.
void GravacaoAtomica::desiste()
{
    if (m_dispositivo)
        m_dispositivo->fecha();
    if (!m_temporario.isEmpty()) {
        ::unlink(codificado(m_temporario).constData());
        RegistroTemporarios::doProcesso().retira(m_temporario);
        m_temporario.clear();
    }
}

bool GravacaoAtomica::grava(const QString &destino, const QByteArray &conteudo, QString *erro)
{
    GravacaoAtomica gravacao(destino);
    // The steps stop at the first that fails, and erro is only written on failure.
    const bool ok = gravacao.abre() && gravacao.grava(conteudo) && gravacao.conclui();
    if (!ok && erro)
        *erro = gravacao.erro();
    return ok;
}
