#pragma once

#include "Band.h"

#include <QString>

// Rows with the same value of a field (compared as text), inside the instance of the group
// around it. Its header prints before the rows, its footer after them, with the cursor on the
// first and on the last row of the instance.
class Group {
public:
    explicit Group(QString fieldName)
        : m_fieldName(std::move(fieldName))
    {
    }
    Group(const Group &) = delete;
    Group &operator=(const Group &) = delete;

    QString fieldName() const { return m_fieldName; }

    Band &header() { return m_header; }
    Band &footer() { return m_footer; }

    // Every instance after the first begins on a fresh page.
    bool startsNewPage() const { return m_startsNewPage; }
    void setStartsNewPage(bool on) { m_startsNewPage = on; }

    // The header prints again at the top of a page that continues the instance.
    bool reprintsHeader() const { return m_reprintsHeader; }
    void setReprintsHeader(bool on) { m_reprintsHeader = on; }

    // An instance that would not fit in what is left of a page moves to the next page whole.
    bool keepsTogether() const { return m_keepsTogether; }
    void setKeepsTogether(bool on) { m_keepsTogether = on; }

    // The header never ends a page: when the instance's first row (its first detail line, or a
    // footer when no detail line prints) would open the next page, the header goes there with it.
    bool keepsWithFirstRow() const { return m_keepsWithFirstRow; }
    void setKeepsWithFirstRow(bool on) { m_keepsWithFirstRow = on; }

    // Printed at the top of a page that continues an instance whose header does not print again
    // there: the part of the header a reader needs on every page, such as column captions.
    Band &continuationHeader() { return m_continuationHeader; }

private:
    QString m_fieldName;
    Band m_header;
    Band m_footer;
    Band m_continuationHeader;
    bool m_startsNewPage = false;
    bool m_reprintsHeader = false;
    bool m_keepsTogether = false;
    bool m_keepsWithFirstRow = false;
};
