#include "GravacaoLote.h"

#include "MotivoSistema.h"
#include "Temporarios.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Inside a temporary folder: the new files, the older ones moved aside, the list of the files
// (written before the first rename) and the decision (the first folder's list, renamed once
// every file is in place).
const QString Novos = u"novos"_s;
const QString Anteriores = u"anteriores"_s;
const QString Lista = u"lista"_s;
const QString Concluida = u"concluida"_s;

QString nativo(const QString &caminho)
{
    return QDir::toNativeSeparators(caminho);
}

QByteArray codificado(const QString &caminho)
{
    return QFile::encodeName(caminho);
}

std::error_code erroDoSistema(int numero = errno)
{
    return { numero, std::generic_category() };
}

// Whether something (a broken link included) has this name.
bool existe(const QString &caminho)
{
    struct stat estado;
    return ::lstat(codificado(caminho).constData(), &estado) == 0;
}

bool ehPasta(const QString &caminho)
{
    struct stat estado;
    return ::lstat(codificado(caminho).constData(), &estado) == 0 && S_ISDIR(estado.st_mode);
}

// std::rename replaces an existing file in one step, which QFile::rename does not.
std::error_code renomeia(const QString &de, const QString &para)
{
    return std::rename(codificado(de).constData(), codificado(para).constData()) == 0 ? std::error_code()
                                                                                      : erroDoSistema();
}

std::error_code criaPasta(const QString &caminho)
{
    return ::mkdir(codificado(caminho).constData(), 0777) == 0 ? std::error_code() : erroDoSistema();
}

// Makes the renames in a folder last through a power cut, once per folder at the end (the
// journal of the file system keeps the renames before it in their order); a file system that
// cannot sync a folder loses nothing by it.
void sincronizaPasta(const QString &pasta)
{
    const int descritor = ::open(codificado(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descritor >= 0) {
        ::fsync(descritor);
        ::close(descritor);
    }
}

// Written whole under another name and renamed, so that a list is complete or absent.
std::error_code gravaArquivoPequeno(const QString &caminho, const QByteArray &conteudo)
{
    const QString parcial = caminho + u".parcial"_s;
    const int descritor
        = ::open(codificado(parcial).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descritor < 0)
        return erroDoSistema();
    qsizetype feito = 0;
    while (feito < conteudo.size()) {
        const ssize_t n = ::write(descritor, conteudo.constData() + feito, size_t(conteudo.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const std::error_code erro = erroDoSistema(n < 0 ? errno : ENOSPC);
            ::close(descritor);
            ::unlink(codificado(parcial).constData());
            return erro;
        }
        feito += n;
    }
    if (::fsync(descritor) != 0 || ::close(descritor) != 0) {
        const std::error_code erro = erroDoSistema();
        ::unlink(codificado(parcial).constData());
        return erro;
    }
    return renomeia(parcial, caminho);
}

struct ListaLida {
    bool valida = false;
    QString principal;
    QStringList pastas;
    QStringList arquivos;
};

ListaLida leLista(const QString &caminho)
{
    ListaLida lista;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return lista;
    const QJsonObject objeto = QJsonDocument::fromJson(arquivo.readAll()).object();
    lista.principal = objeto.value(u"principal"_s).toString();
    for (const auto &valor : objeto.value(u"pastas"_s).toArray())
        lista.pastas << valor.toString();
    for (const auto &valor : objeto.value(u"arquivos"_s).toArray()) {
        const QString nome = valor.toString();
        // A name with a folder in it was not written by this class: nothing is moved for it.
        if (nome.isEmpty() || nome == u"."_s || nome == u".."_s || nome.contains(u'/'))
            return lista;
        lista.arquivos << nome;
    }
    lista.valida = !lista.principal.isEmpty();
    return lista;
}

// Whether `caminho` is a temporary folder of a process that is gone: the only kind a list read
// from disk may lead to.
bool temporariaAbandonada(const QString &caminho)
{
    return ehPasta(caminho) && Temporarios::abandonado(QFileInfo(caminho).fileName());
}

// Puts back what the renames into `destino` had done, by what is on disk: an older file moved
// aside goes back to its place (over the new one, if that came in); a new file that had no
// older one is removed. Answers the lines of what could not be put back.
QStringList desfaz(const QString &temporaria, const QString &destino, const QStringList &nomes)
{
    QStringList falhas;
    // Last renamed, first undone.
    const QStringList aoContrario(nomes.crbegin(), nomes.crend());
    for (const QString &nome : aoContrario) {
        const QString anterior = temporaria + u'/' + Anteriores + u'/' + nome;
        const QString novo = temporaria + u'/' + Novos + u'/' + nome;
        const QString alvo = destino + u'/' + nome;
        if (existe(anterior)) {
            if (const std::error_code erro = renomeia(anterior, alvo))
                falhas << u"A versão anterior de %1 não pôde ser reposta (%2) e está guardada em %3."_s.arg(
                    nativo(alvo), motivoDoSistema(erro), nativo(anterior));
        } else if (!existe(novo) && existe(alvo)) {
            if (::unlink(codificado(alvo).constData()) != 0)
                falhas << u"O arquivo novo %1 não pôde ser removido (%2)."_s.arg(
                    nativo(alvo), motivoDoSistema(errno));
        }
    }
    sincronizaPasta(destino);
    return falhas;
}

// Undoes one temporary folder by its own list and removes it; false when something stays.
bool desfazERemove(const QString &temporaria)
{
    const ListaLida lista = leLista(temporaria + u'/' + Lista);
    if (lista.valida && !desfaz(temporaria, QFileInfo(temporaria).absolutePath(), lista.arquivos).isEmpty())
        return false;
    if (!lista.valida && existe(temporaria + u'/' + Lista) && !QDir(temporaria + u'/' + Anteriores).isEmpty())
        return false; // a list that cannot be read beside older files: they are not thrown away
    return !removeCaminho(temporaria);
}

} // namespace

GravacaoLote::~GravacaoLote()
{
    abandona();
}

void GravacaoLote::abandona()
{
    for (const Pasta &pasta : m_pastas) {
        removeCaminho(pasta.temporaria);
        RegistroTemporarios::doProcesso().retira(pasta.temporaria);
    }
    m_pastas.clear();
    m_arquivos.clear();
}

QString GravacaoLote::novo(const Arquivo &arquivo) const
{
    return m_pastas[arquivo.pasta].temporaria + u'/' + Novos + u'/' + arquivo.nome;
}

QString GravacaoLote::deixado(const Arquivo &arquivo) const
{
    return m_pastas[arquivo.pasta].temporaria + u'/' + Anteriores + u'/' + arquivo.nome;
}

bool GravacaoLote::falha(const QString &texto)
{
    m_erro = texto;
    const QString mantido = mantidos();
    if (!mantido.isEmpty())
        m_erro += u'\n' + mantido;
    abandona();
    return false;
}

QString GravacaoLote::temporario(const QString &destino)
{
    const QFileInfo alvo(destino);
    const QString caminho = alvo.absoluteFilePath();
    for (const Arquivo &arquivo : m_arquivos)
        if (arquivo.destino == caminho)
            return novo(arquivo);
    if (alvo.fileName().isEmpty()) {
        m_erro = u"Não foi possível gravar o arquivo %1: falta o nome do arquivo."_s.arg(nativo(destino));
        return {};
    }
    if (ehPasta(caminho)) {
        m_erro = u"Não foi possível gravar o arquivo %1: %2."_s.arg(nativo(caminho), motivoDoSistema(EISDIR));
        return {};
    }
    const QString pasta = alvo.absolutePath();
    size_t indice = 0;
    while (indice < m_pastas.size() && m_pastas[indice].destino != pasta)
        ++indice;
    if (indice == m_pastas.size()) {
        std::error_code erro;
        std::filesystem::create_directories(std::filesystem::path(codificado(pasta).toStdString()), erro);
        if (erro) {
            m_erro = u"Não foi possível criar a pasta %1: %2."_s.arg(nativo(pasta), motivoDoSistema(erro));
            return {};
        }
        Temporarios::limpa(pasta);
        const QString temporaria = Temporarios::nome(pasta);
        erro = RegistroTemporarios::doProcesso().cria(temporaria, [&temporaria] {
            std::error_code e = criaPasta(temporaria);
            if (!e)
                e = criaPasta(temporaria + u'/' + Novos);
            if (!e)
                e = criaPasta(temporaria + u'/' + Anteriores);
            if (e)
                removeCaminho(temporaria);
            return e;
        });
        if (erro) {
            m_erro = u"Não foi possível gravar na pasta %1: %2."_s.arg(nativo(pasta), motivoDoSistema(erro));
            return {};
        }
        m_pastas.push_back({ pasta, temporaria });
    }
    m_arquivos.push_back({ indice, alvo.fileName(), caminho, existe(caminho) });
    return novo(m_arquivos.back());
}

QString GravacaoLote::mensagem(const QString &falha) const
{
    QString texto = falha;
    for (const Pasta &pasta : m_pastas) {
        texto.replace(nativo(pasta.temporaria + u'/' + Novos), nativo(pasta.destino));
        texto.replace(pasta.temporaria + u'/' + Novos, pasta.destino);
    }
    const QString mantido = mantidos();
    return mantido.isEmpty() ? texto : texto + u'\n' + mantido;
}

QString GravacaoLote::mantidos() const
{
    QStringList linhas;
    for (size_t pasta = 0; pasta < m_pastas.size(); ++pasta) {
        QStringList nomes;
        for (const Arquivo &arquivo : m_arquivos)
            if (arquivo.pasta == pasta && arquivo.existia)
                nomes << arquivo.nome;
        if (!nomes.isEmpty())
            linhas << u"Continuam como estavam, em %1:\n  %2"_s.arg(
                nativo(m_pastas[pasta].destino), nomes.join(u"\n  "_s));
    }
    if (m_arquivos.empty())
        return {};
    if (linhas.isEmpty())
        return u"Nenhum arquivo foi gravado."_s;
    return u"Nenhum arquivo foi gravado ou substituído.\n"_s + linhas.join(u'\n');
}

QString GravacaoLote::nomesNaPasta(size_t pasta, QStringList *nomes) const
{
    for (const Arquivo &arquivo : m_arquivos)
        if (arquivo.pasta == pasta)
            *nomes << arquivo.nome;
    return m_pastas[pasta].temporaria;
}

std::error_code GravacaoLote::gravaListas()
{
    QJsonArray pastas;
    for (const Pasta &pasta : m_pastas)
        pastas.append(pasta.temporaria);
    for (size_t indice = 0; indice < m_pastas.size(); ++indice) {
        QStringList nomes;
        const QString temporaria = nomesNaPasta(indice, &nomes);
        QJsonObject lista { { u"principal"_s, m_pastas.front().temporaria },
            { u"arquivos"_s, QJsonArray::fromStringList(nomes) } };
        if (indice == 0)
            lista.insert(u"pastas"_s, pastas);
        if (const std::error_code erro
            = gravaArquivoPequeno(temporaria + u'/' + Lista, QJsonDocument(lista).toJson()))
            return erro;
    }
    return {};
}

bool GravacaoLote::conclui()
{
    m_concluidos.clear();
    for (Arquivo &arquivo : m_arquivos) {
        if (!existe(novo(arquivo)))
            return falha(u"Não foi possível gravar o arquivo %1: o arquivo não foi escrito."_s.arg(
                nativo(arquivo.destino)));
        if (ehPasta(arquivo.destino))
            return falha(u"Não foi possível gravar o arquivo %1: %2."_s.arg(
                nativo(arquivo.destino), motivoDoSistema(EISDIR)));
        arquivo.existia = existe(arquivo.destino);
    }
    if (m_arquivos.empty()) {
        abandona();
        return true;
    }
    if (const std::error_code erro = gravaListas())
        return falha(u"Não foi possível gravar na pasta %1: %2."_s.arg(
            nativo(m_pastas.front().destino), motivoDoSistema(erro)));

    {
        // A signal that comes now waits until every file is in place or back.
        const auto trava = RegistroTemporarios::doProcesso().trava();
        for (Arquivo &arquivo : m_arquivos) {
            arquivo.existia = existe(arquivo.destino);
            if (arquivo.existia) {
                if (const std::error_code erro = renomeia(arquivo.destino, deixado(arquivo))) {
                    desfazTudo(u"Não foi possível substituir o arquivo %1: %2."_s.arg(
                        nativo(arquivo.destino), motivoDoSistema(erro)));
                    return false;
                }
            }
            if (const std::error_code erro = renomeia(novo(arquivo), arquivo.destino)) {
                desfazTudo(u"Não foi possível gravar o arquivo %1: %2."_s.arg(
                    nativo(arquivo.destino), motivoDoSistema(erro)));
                return false;
            }
        }
        const QString principal = m_pastas.front().temporaria;
        if (const std::error_code erro = renomeia(principal + u'/' + Lista, principal + u'/' + Concluida)) {
            desfazTudo(u"Não foi possível concluir a gravação na pasta %1: %2."_s.arg(
                nativo(m_pastas.front().destino), motivoDoSistema(erro)));
            return false;
        }
        for (const Pasta &pasta : m_pastas)
            sincronizaPasta(pasta.destino);
    }
    for (const Arquivo &arquivo : m_arquivos)
        m_concluidos << arquivo.destino;

    // The older files go with the temporary folders; the first one, which holds the decision,
    // goes last, so that a folder left behind still tells the next run that the set is done.
    bool restam = false;
    for (size_t indice = m_pastas.size(); indice-- > 0;) {
        const QString temporaria = m_pastas[indice].temporaria;
        if (indice == 0 && restam)
            break;
        if (removeCaminho(temporaria))
            restam = true;
        else
            RegistroTemporarios::doProcesso().retira(temporaria);
    }
    m_pastas.clear();
    m_arquivos.clear();
    return true;
}

void GravacaoLote::desfazTudo(const QString &causa)
{
    QStringList falhas;
    std::vector<Pasta> guardadas;
    for (size_t indice = 0; indice < m_pastas.size(); ++indice) {
        QStringList nomes;
        const QString temporaria = nomesNaPasta(indice, &nomes);
        const QStringList daPasta = desfaz(temporaria, m_pastas[indice].destino, nomes);
        if (!daPasta.isEmpty()) {
            // What could not be put back stays with its list, out of the signal's reach: the
            // next run that writes here tries again once this process is gone.
            falhas << daPasta;
            RegistroTemporarios::doProcesso().retira(temporaria);
            guardadas.push_back(m_pastas[indice]);
        }
    }
    if (falhas.isEmpty()) {
        falha(causa);
        return;
    }
    m_erro = causa + u'\n' + falhas.join(u'\n');
    std::erase_if(m_pastas, [&guardadas](const Pasta &pasta) {
        return std::any_of(guardadas.begin(), guardadas.end(),
            [&pasta](const Pasta &guardada) { return guardada.temporaria == pasta.temporaria; });
    });
    abandona();
}

bool GravacaoLote::recuperaAbandonada(const QString &pastaTemporaria)
{
    const QString temporaria = QFileInfo(pastaTemporaria).absoluteFilePath();
    if (existe(temporaria + u'/' + Concluida)) {
        // Every file reached its place: what is left are the older files and the temporaries.
        const ListaLida lista = leLista(temporaria + u'/' + Concluida);
        bool restam = false;
        for (const QString &outra : lista.pastas)
            if (outra != temporaria && temporariaAbandonada(outra) && removeCaminho(outra))
                restam = true;
        return !restam && !removeCaminho(temporaria);
    }
    const ListaLida lista = leLista(temporaria + u'/' + Lista);
    if (!lista.valida)
        return desfazERemove(temporaria);
    if (lista.principal != temporaria) {
        // The first folder decides, and deals with the others.
        if (temporariaAbandonada(lista.principal)) {
            recuperaAbandonada(lista.principal);
            return !existe(temporaria);
        }
        return desfazERemove(temporaria);
    }
    // The first folder without the decision: the set was not complete, every folder goes back.
    bool restam = false;
    for (const QString &outra : lista.pastas)
        if (outra != temporaria && temporariaAbandonada(outra) && !desfazERemove(outra))
            restam = true;
    return desfazERemove(temporaria) && !restam;
}
