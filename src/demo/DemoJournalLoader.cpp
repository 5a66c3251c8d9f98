/*
 * Writes DemoPosting rows into CONDIA_TCE through one statement, prepared once in the constructor
 * on the given transaction. The constructor checks the statement's parameters against the layout
 * this code writes: their count, each type and the scale of the amounts. It also records each
 * parameter's offset, null-flag offset and length in the message buffer. insert then rewrites
 * every column of that shared buffer and executes the statement. Because every column is set on
 * each call, nothing carries over from the previous row.
 */
#include "DemoJournalLoader.h"

#include "DemoJournal.h"
#include "EnsinoError.h"
#include "FbPrivate.h"

#include <cstring>

using namespace Firebird;
using namespace Qt::StringLiterals;

namespace {

// The parameter order of the insert below.
enum Column : unsigned {
    Ug,
    Balco,
    Codre,
    Datae,
    Debit,
    Credi,
    Ie,
    Fongrupo,
    Vingrupo,
    Vincodigo,
    Conta,
    ContaXml,
    DvContaXml,
    FichaDes,
    Pkemp,
    Cdcatec,
    Cdfuncao,
    Cdsubfuncao,
    // Must equal the 18 placeholders of the insert; the constructor checks it against the prepared
    // statement.
    ColumnCount
};

const char insertSql[] = "INSERT INTO CONDIA_TCE (UG, BALCO, CODRE, DATAE, DEBIT, CREDI, IE, FONGRUPO, "
                         "VINGRUPO, VINCODIGO, CONTA, "
                         "CONTA_XML, DVCONTA_XML, FICHA_DES, PKEMP, CDCATEC, CDFUNCAO, CDSUBFUNCAO) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

} // namespace

DemoJournalLoader::DemoJournalLoader(FbTransaction &transaction)
    : m_transaction(transaction)
{
    FbApi::Status status;
    FbDatabase::Impl *database = transaction.database().impl();
    m_statement = database->checkedAttachment()->prepare(&status, transaction.impl()->checkedTransaction(), 0,
        insertSql, database->dialect, IStatement::PREPARE_PREFETCH_METADATA);
    m_metadata = m_statement->getInputMetadata(&status);
    if (m_metadata->getCount(&status) != ColumnCount)
        throw EnsinoError(u"O diário não tem as colunas esperadas."_s);
    // The columns' types are as the table declares them; the layout below relies on them.
    const unsigned expected[ColumnCount] = { SQL_LONG, SQL_VARYING, SQL_VARYING, SQL_TYPE_DATE, SQL_INT64,
        SQL_INT64, SQL_SHORT, SQL_VARYING, SQL_VARYING, SQL_VARYING, SQL_VARYING, SQL_VARYING, SQL_VARYING,
        SQL_LONG, SQL_LONG, SQL_VARYING, SQL_VARYING, SQL_VARYING };
    for (unsigned i = 0; i < ColumnCount; ++i) {
        // Clearing the low bit, which marks a nullable column in these type codes, lets nullable
        // and not-null columns match alike.
        if ((m_metadata->getType(&status, i) & ~1u) != expected[i])
            throw EnsinoError(u"A coluna %1 do diário tem um tipo inesperado."_s.arg(i + 1));
        m_offsets.push_back(m_metadata->getOffset(&status, i));
        m_nullOffsets.push_back(m_metadata->getNullOffset(&status, i));
        m_lengths.push_back(m_metadata->getLength(&status, i));
    }
    // A scale of -2 lets the int64 amounts be written as cents unscaled: 1,234 cents is stored as
    // 12.34.
    if (m_metadata->getScale(&status, Debit) != -2 || m_metadata->getScale(&status, Credi) != -2)
        throw EnsinoError(u"Os valores do diário não têm duas casas decimais."_s);
    // The buffer holds every parameter at the offsets recorded above, and insert fills it in
    // place.
    m_buffer.assign(m_metadata->getMessageLength(&status), 0);
}

DemoJournalLoader::~DemoJournalLoader()
{
    FbApi::releaseQuietly(m_metadata);
    FbApi::releaseQuietly(m_statement);
}

void DemoJournalLoader::setNull(unsigned index, bool null)
{
    // The null indicator is a short: -1 means null and 0 means a value is present.
    const short flag = null ? -1 : 0;
    std::memcpy(m_buffer.data() + m_nullOffsets[index], &flag, sizeof flag);
}

template <typename T> void DemoJournalLoader::setValue(unsigned index, T value)
{
    setNull(index, false);
    std::memcpy(m_buffer.data() + m_offsets[index], &value, sizeof value);
}

void DemoJournalLoader::setText(unsigned index, const QByteArray &utf8)
{
    if (utf8.isNull()) {
        setNull(index, true);
        return;
    }
    // A VARYING parameter is a two-byte length followed by its bytes. The recorded length includes
    // that prefix, so the text is cut to length − 2 bytes.
    const unsigned short length
        = static_cast<unsigned short>(qMin<qsizetype>(utf8.size(), m_lengths[index] - 2));
    setNull(index, false);
    unsigned char *at = m_buffer.data() + m_offsets[index];
    std::memcpy(at, &length, sizeof length);
    std::memcpy(at + sizeof length, utf8.constData(), length);
}

void DemoJournalLoader::insert(const DemoPosting &p)
{
    // A null QString becomes a null QByteArray, which setText writes as SQL null.
    const auto text = [](const QString &value) { return value.isNull() ? QByteArray() : value.toUtf8(); };
    setValue<ISC_LONG>(Ug, p.ug);
    setText(Balco, text(p.balco));
    setText(Codre, text(p.codre));
    setValue<ISC_DATE>(Datae,
        FbApi::util()->encodeDate(unsigned(p.date.year()), unsigned(p.date.month()), unsigned(p.date.day())));
    setValue<ISC_INT64>(Debit, p.debit);
    setValue<ISC_INT64>(Credi, p.credit);
    setValue<ISC_SHORT>(Ie, static_cast<ISC_SHORT>(p.ie));
    setText(Fongrupo, text(p.fongrupo));
    setText(Vingrupo, text(p.vingrupo));
    setText(Vincodigo, text(p.vincodigo));
    setText(Conta, text(p.conta));
    setText(ContaXml, text(p.contaXml));
    setText(DvContaXml, text(p.dvContaXml));
    // Zero stands for SQL null in DemoPosting, so it is not written as a number.
    if (p.fichaDes)
        setValue<ISC_LONG>(FichaDes, p.fichaDes);
    else
        setNull(FichaDes, true);
    if (p.pkemp)
        setValue<ISC_LONG>(Pkemp, p.pkemp);
    else
        setNull(Pkemp, true);
    setText(Cdcatec, text(p.cdcatec));
    setText(Cdfuncao, text(p.cdfuncao));
    setText(Cdsubfuncao, text(p.cdsubfuncao));
    FbApi::Status status;
    m_statement->execute(
        &status, m_transaction.impl()->checkedTransaction(), m_metadata, m_buffer.data(), nullptr, nullptr);
}
