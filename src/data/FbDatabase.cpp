#include "FbDatabase.h"

#include "EnsinoError.h"
#include "FbPrivate.h"

#include <QFileInfo>
#include <algorithm>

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
    IXpbBuilder *dpb = FbApi::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
    QByteArray result;
    try {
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
        result = QByteArray(
            reinterpret_cast<const char *>(dpb->getBuffer(&status)), int(dpb->getBufferLength(&status)));
    } catch (...) {
        dpb->dispose();
        throw;
    }
    dpb->dispose();
    return result;
}

} // namespace

Firebird::IAttachment *FbDatabase::Impl::checkedAttachment() const
{
    if (!attachment)
        throw EnsinoError(u"Não há conexão com a base de dados."_s);
    return attachment;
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
    FbApi::Status status(params.location);
    const QByteArray dpb = buildDpb(status, params, false, {});
    IProvider *provider = FbApi::master()->getDispatcher();
    try {
        d->attachment = provider->attachDatabase(&status, QFile::encodeName(params.location).constData(),
            unsigned(dpb.size()), reinterpret_cast<const unsigned char *>(dpb.constData()));
    } catch (...) {
        provider->release();
        throw;
    }
    provider->release();
    d->location = params.location;
    d->dialect = unsigned(params.dialect);
}

void FbDatabase::create(const FbConnectParams &params, const QString &defaultCharset)
{
    if (!isServerLocation(params.location) && QFileInfo::exists(params.location))
        throw EnsinoError(u"A base de dados %1 já existe."_s.arg(params.location));
    detach();
    FbApi::Status status(params.location);
    const QByteArray dpb = buildDpb(status, params, true, defaultCharset);
    IProvider *provider = FbApi::master()->getDispatcher();
    try {
        d->attachment = provider->createDatabase(&status, QFile::encodeName(params.location).constData(),
            unsigned(dpb.size()), reinterpret_cast<const unsigned char *>(dpb.constData()));
    } catch (...) {
        provider->release();
        throw;
    }
    provider->release();
    d->location = params.location;
    d->dialect = unsigned(params.dialect);
}

void FbDatabase::detach()
{
    if (!d->attachment)
        return;
    while (!d->transactions.empty())
        d->transactions.back()->end(false);
    FbApi::Status status;
    d->attachment->detach(&status); // releases the interface on success
    d->attachment = nullptr;
    d->location.clear();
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
    d->checkedAttachment()->execute(&status, handle, unsigned(text.size()), text.constData(), d->dialect,
        nullptr, nullptr, nullptr, nullptr);
    transaction.commit();
}
