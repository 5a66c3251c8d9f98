#pragma once

#include "DetalheValor.h"

#include <QString>
#include <QVariant>
#include <optional>

// The rows a report walks: a cursor in print order. Band handlers read the same cursor, so the
// engine keeps it on the row being printed.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;

    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(const QString &fieldName) const = 0; // null for null
    // Where the current row's field is kept, for a reader of the printed page to go back to it;
    // none when the source cannot name it.
    virtual std::optional<EnderecoValor> address(const QString &fieldName) const
    {
        (void)fieldName;
        return std::nullopt;
    }
};
