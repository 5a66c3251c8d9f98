/*
 * Turns a system error number into a short Portuguese reason, and finds the number again inside
 * another library's message. The int overload keeps fixed sentences for the usual file-operation
 * errors and otherwise gives the generic category's own text with its number. The error_code
 * overload sends generic and system category codes through the int overload and uses the code's
 * own message for other categories. numeroErroNoTexto works the other way, searching the text for
 * the system message of each cause in a fixed list.
 */
#include "MotivoSistema.h"

#include <cerrno>

using namespace Qt::StringLiterals;

QString motivoDoSistema(int numeroErro)
{
    switch (numeroErro) {
    case ENOSPC:
        return u"não há espaço livre no disco"_s;
    case EDQUOT:
        return u"a cota de disco do usuário se esgotou"_s;
    case EFBIG:
        return u"o arquivo ficaria maior do que o disco permite"_s;
    case EACCES:
        return u"permissão negada"_s;
    case EPERM:
        return u"operação não permitida (o arquivo ou a pasta está protegido contra alterações)"_s;
    case EROFS:
        return u"o disco só permite leitura"_s;
    case EISDIR:
        return u"existe uma pasta com esse nome"_s;
    case ENOTDIR:
        return u"uma parte do caminho não é uma pasta"_s;
    case ENOENT:
        return u"a pasta não existe"_s;
    case EEXIST:
        return u"já existe um arquivo com esse nome"_s;
    case ENOTEMPTY:
        return u"a pasta não está vazia"_s;
    // Both of these errors name a file held open elsewhere, so they share one sentence.
    case EBUSY:
    case ETXTBSY:
        return u"o arquivo está em uso por outro programa"_s;
    case EIO:
        return u"erro de leitura ou gravação no disco"_s;
    case ENAMETOOLONG:
        return u"o nome é longo demais"_s;
    case ELOOP:
        return u"o caminho passa por atalhos (links) demais"_s;
    case EXDEV:
        return u"o arquivo está em outro disco"_s;
    case EMFILE:
    case ENFILE:
        return u"há arquivos abertos demais"_s;
    case ENOMEM:
        return u"falta memória"_s;
    case EINVAL:
        return u"nome ou operação inválida para este disco"_s;
    case ESTALE:
    case ENOTCONN:
    case EHOSTDOWN:
    case ENETDOWN:
    case ENETUNREACH:
    case ETIMEDOUT:
        return u"a pasta de rede não responde"_s;
    // Zero carries no cause, so the sentence avoids pretending there was one.
    case 0:
        return u"motivo desconhecido"_s;
    default:
        // The system's own text, in the language its library has; the number identifies it.
        return u"erro %1 do sistema (%2)"_s.arg(numeroErro)
            .arg(QString::fromStdString(std::generic_category().message(numeroErro)));
    }
}

QString motivoDoSistema(const std::error_code &erro)
{
    // Only these two categories hold errno values. Any other category's numbers would name the
    // wrong cause here.
    if (erro.category() == std::generic_category() || erro.category() == std::system_category())
        return motivoDoSistema(erro.value());
    return QString::fromStdString(erro.message());
}

int numeroErroNoTexto(const QString &texto)
{
    // The first cause whose message appears in the text wins, so this order decides when one
    // message contains another.
    static constexpr int Causas[] = { ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, EISDIR, ENOTDIR, ENOENT,
        EEXIST, EBUSY, ETXTBSY, EIO, ENAMETOOLONG, ELOOP, EMFILE, ENFILE };
    for (const int causa : Causas)
        if (texto.contains(
                QString::fromStdString(std::generic_category().message(causa)), Qt::CaseInsensitive))
            return causa;
    return 0;
}
