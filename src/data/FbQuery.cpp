/*
 * Wraps one prepared Firebird statement. The constructor turns ":NAME" placeholders into "?",
 * prepares the text on the transaction's attachment, and sizes the parameter list and the output
 * decoder from the statement's metadata. bind() only stores values. execute() builds the input
 * message from them and then either opens a cursor or runs the statement at once, keeping any
 * single returned row pending. next() hands out that pending row or fetches from the cursor, and
 * value() and bruto() read the current row. Every server call after preparing runs through the
 * database's watcher, so a silent server or a cancel can interrupt it.
 */
#include "FbQuery.h"

#include "EnsinoError.h"
#include "FbInputMessage.h"
#include "FbPrivate.h"
#include "FbRowDecoder.h"
#include "FbSqlParameters.h"

using namespace Qt::StringLiterals;
using namespace Firebird;

// parameters is sized from the server's input metadata and parameterNames from the text scan; the
// two are matched by position. row holds the decoded current row only while bruta is off.
struct FbQuery::Impl {
    FbTransaction &transaction;
    QStringList parameterNames;
    IStatement *statement = nullptr;
    IMessageMetadata *inputDescription = nullptr;
    IResultSet *cursor = nullptr;
    // Set from the statement flags; it decides whether execute() opens a cursor or runs the
    // statement directly.
    bool hasCursor = false;
    bool singletonPending = false; // a statement without cursor that returned one row (RETURNING, procedures)
    std::vector<QVariant> parameters;
    FbInputMessage input;
    FbRowDecoder output;
    std::vector<QVariant> row;
    bool bruta = false; // rows stay in the output message until asked for
    bool hasRow = false;

    explicit Impl(FbTransaction &t)
        : transaction(t)
    {
    }

    ~Impl()
    {
        // The cursor is closed first, while the statement it was opened from is still held.
        closeCursor();
        FbApi::releaseQuietly(inputDescription);
        FbApi::releaseQuietly(statement);
    }

    IAttachment *attachment() const { return transaction.database().impl()->checkedAttachment(); }
    FbVigia &vigia() const { return transaction.database().impl()->vigia; }
    ITransaction *handle() const { return transaction.impl()->checkedTransaction(); }

    void closeCursor()
    {
        if (!cursor)
            return;
        // A close that fails with EnsinoError falls back to releasing the interface. The error is
        // swallowed, so destruction and a new execute() carry on.
        try {
            FbApi::Status status;
            // Releases the interface on success.
            vigia().executa([&] { cursor->close(&status); }, FbVigia::Tipo::Encerramento);
            cursor = nullptr;
        } catch (const EnsinoError &) {
            FbApi::releaseQuietly(cursor);
        }
    }

    void checkIndex(int index) const
    {
        // The range is the server's parameter count, not the number of names found in the text.
        if (index < 0 || index >= int(parameters.size()))
            throw EnsinoError(u"Parâmetro %1 fora dos limites da consulta."_s.arg(index));
    }
};

FbQuery::FbQuery(FbTransaction &transaction, const QString &sql)
    : d(std::make_unique<Impl>(transaction))
{
    // The server only understands "?", so named placeholders are translated before preparing.
    const FbSqlParameters translated = FbSqlParameters::translate(sql);
    d->parameterNames = translated.names;
    const QByteArray text = translated.sql.toUtf8();
    FbApi::Status status;
    IAttachment *attachment = d->attachment();
    d->statement = d->vigia().executa([&] {
        return attachment->prepare(&status, d->handle(), unsigned(text.size()), text.constData(),
            transaction.database().impl()->dialect, IStatement::PREPARE_PREFETCH_METADATA);
    });
    d->hasCursor = (d->statement->getFlags(&status) & IStatement::FLAG_HAS_CURSOR) != 0;
    d->inputDescription = d->statement->getInputMetadata(&status);
    // New slots are invalid QVariants, so a parameter never bound is sent as null.
    d->parameters.resize(d->inputDescription->getCount(&status));
    // The decoder takes over this metadata reference and releases it itself.
    d->output.reset(d->statement->getOutputMetadata(&status));
}

FbQuery::~FbQuery() = default;

int FbQuery::parameterCount() const
{
    return int(d->parameters.size());
}

QStringList FbQuery::parameterNames() const
{
    return d->parameterNames;
}

void FbQuery::bind(int index, const QVariant &value)
{
    d->checkIndex(index);
    d->parameters[size_t(index)] = value;
}

void FbQuery::bind(const QString &name, const QVariant &value)
{
    // Names are stored upper-cased, so ":id" can be bound as "id" or "ID". Every matching position
    // is set: "a = :X or b = :X" gives names ["X", "X"], and both get the value.
    const QString key = name.toUpper();
    bool found = false;
    for (qsizetype i = 0; i < d->parameterNames.size() && i < qsizetype(d->parameters.size()); ++i) {
        if (d->parameterNames.at(i) == key) {
            d->parameters[size_t(i)] = value;
            found = true;
        }
    }
    if (!found)
        throw EnsinoError(u"Parâmetro %1 não existe na consulta."_s.arg(name));
}

void FbQuery::execute()
{
    // Clears what a previous run left behind, so the same statement can be executed again; bound
    // values are kept.
    d->closeCursor();
    d->singletonPending = false;
    d->hasRow = false;
    d->row.clear();
    IAttachment *attachment = d->attachment();
    ITransaction *handle = d->handle();
    FbApi::Status status;
    status.donoDoBloqueio
        = [this](long long numero) { return d->transaction.database().donoDaTransacao(numero); };
    d->vigia().executa([&] {
        // This runs inside the watched call because binding a QByteArray may write a blob to the
        // server.
        d->input.build(d->inputDescription, d->parameters, attachment, handle); // may write blobs
        if (d->hasCursor) {
            d->cursor = d->statement->openCursor(
                &status, handle, d->input.metadata(), d->input.buffer(), d->output.metadata(), 0);
            return;
        }
        d->statement->execute(&status, handle, d->input.metadata(), d->input.buffer(), d->output.metadata(),
            d->output.buffer());
        // A statement without a cursor that has output columns (RETURNING, procedures) has already
        // filled the output buffer, so next() will return that row exactly once.
        d->singletonPending = !d->output.columns().empty();
    });
}

bool FbQuery::next()
{
    d->hasRow = false;
    // The pending row is given once. The cursor is null for such statements, so the following call
    // returns false.
    if (d->singletonPending) {
        d->singletonPending = false;
        d->hasRow = true;
        if (!d->bruta)
            d->row = d->vigia().executa([&] { return d->output.decode(d->attachment(), d->handle()); });
        return true;
    }
    if (!d->cursor) {
        d->row.clear();
        return false;
    }
    FbApi::Status status;
    // One watched call per row, blobs included: a server that stops in the middle of a long
    // read is given up and a cancel stops the read.
    const bool linha = d->vigia().executa([&] {
        if (d->cursor->fetchNext(&status, d->output.buffer()) != IStatus::RESULT_OK)
            return false;
        if (!d->bruta)
            d->row = d->output.decode(d->attachment(), d->handle());
        return true;
    });
    if (linha) {
        d->hasRow = true;
        return true;
    }
    // At the end of the rows the cursor is closed and the row emptied, so value() gives invalid
    // QVariants afterwards.
    d->closeCursor();
    d->row.clear();
    return false;
}

void FbQuery::setLeituraBruta(bool bruta)
{
    d->bruta = bruta;
    // Drops decoded values, so a row decoded in the other mode is not read after the switch.
    d->row.clear();
}

FbCampoBruto FbQuery::bruto(int index) const
{
    // With no current row, or an index out of range, the field comes back with nulo set.
    if (!d->hasRow || index < 0 || size_t(index) >= d->output.columns().size())
        return {};
    return d->output.bruto(size_t(index));
}

int FbQuery::columnCount() const
{
    return int(d->output.columns().size());
}

const FbColumn &FbQuery::column(int index) const
{
    return d->output.columns().at(size_t(index));
}

int FbQuery::columnIndex(const QString &name) const
{
    const auto &columns = d->output.columns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

QVariant FbQuery::value(int index) const
{
    if (d->bruta) {
        // In raw mode each call decodes straight from the output buffer. Blob columns give an
        // invalid QVariant because no attachment or transaction is passed for reading them.
        if (!d->hasRow || index < 0 || size_t(index) >= d->output.columns().size())
            return {};
        const FbColumn &column = d->output.columns()[size_t(index)];
        if (column.kind == FbColumn::Kind::Blob || column.kind == FbColumn::Kind::TextBlob)
            return {};
        return d->output.decodeColumn(size_t(index), nullptr, nullptr); // no blob: no call
    }
    if (index < 0 || size_t(index) >= d->row.size())
        return {};
    return d->row[size_t(index)];
}

QVariant FbQuery::value(const QString &name) const
{
    const int index = columnIndex(name);
    if (index < 0)
        throw EnsinoError(u"Coluna %1 não existe no resultado."_s.arg(name));
    return value(index);
}

int FbQuery::rowsAffected() const
{
    FbApi::Status status;
    return d->vigia().executa([&] { return int(d->statement->getAffectedRecords(&status)); });
}
