#include "FbApi.h"

#include "EnsinoError.h"
#include "FbFalhaConexao.h"
#include "FbRaizPrivada.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace FbApi {

Firebird::IMaster *master()
{
    // The client library reads its root folder on its first call: the private one must be in
    // place before.
    static Firebird::IMaster *const instance
        = (FbRaizPrivada::prepara(), Firebird::fb_get_master_interface());
    return instance;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *const instance = master()->getUtilInterface();
    return instance;
}

int bytesPerChar(unsigned charset)
{
    switch (charset) {
    case CharsetUtf8:
        return 4;
    case CharsetUnicodeFss:
        return 3;
    default:
        return 1; // the program's databases hold single-byte text only
    }
}

QString decodeText(const char *data, int length, unsigned charset)
{
    if (charset == CharsetOctets)
        return QString::fromLatin1(data, length);
    if (charset == CharsetWin1252) {
        QStringDecoder decoder("windows-1252");
        if (decoder.isValid())
            return decoder.decode(QByteArrayView(data, length));
        return QString::fromLatin1(data, length);
    }
    // With the program's UTF8 connections the server transliterates every text column to UTF-8.
    return QString::fromUtf8(data, length);
}

Status::Status()
    : BaseStatusWrapper(master()->getStatus())
{
}

Status::Status(const QString &local)
    : BaseStatusWrapper(master()->getStatus())
    , m_local(local)
{
}

Status::~Status()
{
    status->dispose();
}

void Status::checkException(Status *wrapper)
{
    if (!wrapper->dirty || !(wrapper->getState() & Firebird::IStatus::STATE_ERRORS))
        return;
    char buffer[2048] = {};
    util()->formatStatus(buffer, sizeof buffer - 1, wrapper->status);
    const int sqlCode = int(isc_sqlcode(wrapper->getErrors()));
    QString message = QString::fromUtf8(buffer, int(qstrnlen(buffer, sizeof buffer))).trimmed();
    const FbFalhaConexao::Tipo tipo = FbFalhaConexao::classifica(wrapper->getErrors());
    QString explicacao;
    if (tipo == FbFalhaConexao::Tipo::Bloqueio) {
        const long long transacao = FbFalhaConexao::transacaoConcorrente(wrapper->getErrors());
        QString dono;
        if (transacao > 0 && wrapper->donoDoBloqueio) {
            try {
                dono = wrapper->donoDoBloqueio(transacao);
            } catch (...) {
                // Who holds the lock is a courtesy: the error is the news.
            }
        }
        explicacao = FbFalhaConexao::bloqueio(dono);
    } else {
        explicacao = FbFalhaConexao::explicacao(tipo, wrapper->m_local);
    }
    if (!explicacao.isEmpty())
        message = explicacao + u"\n\n"_s + message;
    wrapper->clearException();
    throw EnsinoError(message, sqlCode);
}

} // namespace FbApi
