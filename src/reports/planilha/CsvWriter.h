#pragma once

#include "DataSetField.h"

#include <QString>
#include <QVariant>

class ClientDataSet;

// Writes a dataset as CSV (RFC 4180): a header with the field names in order, then the rows as
// the dataset's cursor walks them (its index and filter apply), UTF-8, comma separator, CRLF
// line ends. Amounts always carry two decimals with "." ("1234.50"), no thousands separator;
// null is an empty field. No text cell can start a formula in a spreadsheet, whether it splits
// the line on "," or on ";": a text starting with "=", "+", "-", "@", tab or carriage return gets
// an apostrophe before it, and so does each such sign right after a separator (",", ";", tab)
// or line break inside the text ("X;=FON(1)" is written "X;'=FON(1)"); a text holding ";" or a
// tab is quoted too. Numbers are never changed.
// The file is replaced atomically: on failure the old file is kept.
class CsvWriter {
public:
    CsvWriter() = delete;

    static QString format(FieldType type, const QVariant &value);
    static QString quote(const QString &text); // quoted only when a reader could split it
    static QString neutraliza(const QString &text);
    static QString toCsv(ClientDataSet &dataSet);
    // Returns false with *erro set when the file cannot be written.
    static bool write(ClientDataSet &dataSet, const QString &path, QString *erro);
};
