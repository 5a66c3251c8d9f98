#include "FbDatabase.h"

#include "EnsinoError.h"
#include "FbFalhaConexao.h"
#include "FbPrivate.h"
#include "FbQuery.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;
using namespace Firebird;

namespace {

constexpr int ConnectTimeoutSeconds = 10;

// A location is "host:path" for a server and a plain file path for the embedded engine; a
// single letter before the colon is a drive, not a host.
bool isServerLocation(const QString &location)
{
    const qsizetype colon = location.indexOf(u':');
    return colon > 1;
}

QByteArray buildDpb(
    FbApi::Status &status, const FbConnectParams &params, bool creating, const QString &defaultCharset)
{
    const FbApi::Handle<IXpbBuilder> dpb(FbApi::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0));
    dpb->insertString(&status, isc_dpb_user_name, params.user.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_password, params.password.toUtf8().constData());
    if (!params.role.isEmpty())
        dpb->insertString(&status, isc_dpb_sql_role_name, params.role.toUtf8().constData());
    dpb->insertString(&status, isc_dpb_lc_ctype, params.charset.toUtf8().constData());
    dpb->insertInt(&status, isc_dpb_sql_dialect, params.dialect);
    // A server that does not answer must not hold the program for minutes.
    if (isServerLocation(params.location))
        dpb->insertInt(&status, isc_dpb_connect_timeout, ConnectTimeoutSeconds);
    if (creating) {
        dpb->insertInt(&status, isc_dpb_page_size, 8192);
        dpb->insertString(&status, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
    }
    return QByteArray(
        reinterpret_cast<const char *>(dpb->getBuffer(&status)), int(dpb->getBufferLength(&status)));
}

} // namespace

Firebird::IAttachment *FbDatabase::Impl::checkedAttachment()
{
    if (attachment && vigia.abandonada() && transactions.empty()) {
        // The connection was closed under a server that stopped answering, and what used it
        // has ended: the next computation asks the server again.
        vigia.observa(nullptr, {}, {});
        FbApi::releaseQuietly(attachment);
        reanexar = true;
    }
    if (!attachment && reanexar) {
        attach(false, {}); // a server still silent fails here, and is asked again next time
        reanexar = false;
    }
    if (!attachment)
        throw EnsinoError(u"Não há conexão com a base de dados."_s);
    return attachment;
}

void FbDatabase::Impl::attach(bool creating, const QString &defaultCharset)
{
    FbApi::Status status(params.location);
    const QByteArray dpb = buildDpb(status, params, creating, defaultCharset);
    const FbApi::Handle<IProvider> provider(FbApi::master()->getDispatcher());
    const QByteArray arquivo = QFile::encodeName(params.location);
    if (creating)
        attachment = provider->createDatabase(&status, arquivo.constData(), unsigned(dpb.size()),
            reinterpret_cast<const unsigned char *>(dpb.constData()));
    else
        attachment = provider->attachDatabase(&status, arquivo.constData(), unsigned(dpb.size()),
            reinterpret_cast<const unsigned char *>(dpb.constData()));
    location = params.location;
    dialect = unsigned(params.dialect);
    vigia.observa(attachment, FbFalhaConexao::servidorDe(params.location),
        std::chrono::seconds(qMax(0, params.esperaServidorSegundos)));
}

FbDatabase::FbDatabase()
    : d(std::make_unique<Impl>())
{
}

FbDatabase::~FbDatabase()
{
    try {
        detach();
    } catch (const EnsinoError &) {
        // A failing detach at destruction leaves nothing to recover; the attachment is dropped.
        FbApi::releaseQuietly(d->attachment);
    }
}

void FbDatabase::attach(const FbConnectParams &params)
{
    detach();
    d->params = params;
    d->attach(false, {});
}

void FbDatabase::create(const FbConnectParams &params, const QString &defaultCharset)
{
    if (!isServerLocation(params.location) && QFileInfo::exists(params.location))
        throw EnsinoError(u"A base de dados %1 já existe."_s.arg(params.location));
    detach();
    d->params = params;
    d->attach(true, defaultCharset);
}

void FbDatabase::detach()
{
    d->reanexar = false;
    if (!d->attachment)
        return;
    while (!d->transactions.empty())
        d->transactions.back()->end(false);
    FbApi::Handle<IAttachment> attachment(std::exchange(d->attachment, nullptr));
    d->location.clear();
    if (d->vigia.abandonada()) {
        // Its connection is closed already: nothing to say goodbye to.
        d->vigia.observa(nullptr, {}, {});
        return;
    }
    // A second reference keeps it alive until the watcher has let go of it, whether the detach
    // consumes the first or fails and leaves it.
    attachment->addRef();
    const FbApi::Handle<IAttachment> mantida(attachment.get());
    const auto largaVigia = qScopeGuard([this] { d->vigia.observa(nullptr, {}, {}); });
    FbApi::Status status;
    d->vigia.executa([&] { attachment->detach(&status); }, FbVigia::Tipo::Encerramento);
    FbApi::consumed(attachment); // the detach released it
}

bool FbDatabase::isAttached() const
{
    return d->attachment != nullptr;
}

QString FbDatabase::location() const
{
    return d->location;
}

void FbDatabase::executeImmediate(const QString &sql)
{
    FbTransaction transaction(*this);
    FbApi::Status status;
    const QByteArray text = sql.toUtf8();
    ITransaction *handle = transaction.impl()->checkedTransaction();
    IAttachment *attachment = d->checkedAttachment();
    status.donoDoBloqueio = [this](long long numero) { return donoDaTransacao(numero); };
    d->vigia.executa([&] {
        attachment->execute(&status, handle, unsigned(text.size()), text.constData(), d->dialect, nullptr,
            nullptr, nullptr, nullptr);
    });
    transaction.commit();
}

void FbDatabase::cancelaOperacao()
{
    d->vigia.cancela();
}

QString FbDatabase::donoDaTransacao(long long transacao)
{
    FbTransaction leitura(*this, FbTransaction::Isolation::ReadCommittedReadOnly);
    FbQuery q(leitura,
        u"SELECT A.MON$REMOTE_PROCESS, A.MON$REMOTE_ADDRESS, A.MON$USER FROM MON$TRANSACTIONS T "
        u"JOIN MON$ATTACHMENTS A ON A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID WHERE T.MON$TRANSACTION_ID = ?"_s);
    q.bind(0, transacao);
    q.execute();
    if (!q.next())
        return {};
    QStringList partes;
    const QString programa = q.value(0).toString().trimmed();
    const QString maquina = q.value(1).toString().trimmed();
    const QString usuario = q.value(2).toString().trimmed();
    if (!programa.isEmpty())
        partes << u"programa %1"_s.arg(programa);
    if (!maquina.isEmpty())
        partes << u"máquina %1"_s.arg(maquina);
    if (!usuario.isEmpty())
        partes << u"usuário %1"_s.arg(usuario);
    return partes.join(u", "_s);
}

bool FbDatabase::cancelada() const
{
    return d->vigia.cancelada();
}

FbDatabase::SessaoCancelavel::SessaoCancelavel(FbDatabase &db)
    : m_db(db)
{
    m_db.d->vigia.abreSessao();
}

FbDatabase::SessaoCancelavel::~SessaoCancelavel()
{
    m_db.d->vigia.fechaSessao();
}
