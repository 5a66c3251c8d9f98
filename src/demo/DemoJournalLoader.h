#pragma once

#include <QByteArray>
#include <vector>

class FbTransaction;
struct DemoPosting;

namespace Firebird {
class IMessageMetadata;
class IStatement;
} // namespace Firebird

// Inserts journal rows through one prepared statement whose input message is laid out once,
// from the statement's own description, and refilled for every row. FbQuery describes the
// message anew on each execution, which is right for the program's queries but costs most of
// the time of a load of a million rows.
class DemoJournalLoader {
public:
    explicit DemoJournalLoader(FbTransaction &transaction);
    ~DemoJournalLoader();
    DemoJournalLoader(const DemoJournalLoader &) = delete;
    DemoJournalLoader &operator=(const DemoJournalLoader &) = delete;

    void insert(const DemoPosting &posting);

private:
    void setNull(unsigned index, bool null);
    void setText(unsigned index, const QByteArray &utf8);
    template <typename T> void setValue(unsigned index, T value);

    FbTransaction &m_transaction;
    Firebird::IStatement *m_statement = nullptr;
    Firebird::IMessageMetadata *m_metadata = nullptr;
    std::vector<unsigned char> m_buffer;
    std::vector<unsigned> m_offsets;
    std::vector<unsigned> m_nullOffsets;
    std::vector<unsigned> m_lengths;
};
