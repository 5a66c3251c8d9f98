/*
 * Prints a dataset as an aligned table in three passes. Every cell is formatted with
 * CsvWriter::format and kept, and each column then takes the width of the longest of its header
 * and cells. The header, a dash rule joined by "-+-" and the rows follow, each line with " | "
 * between its cells. Float, Integer and LargeInt fields are right-justified and all others
 * left-justified.
 */
#include "TableWriter.h"

#include "ClientDataSet.h"
#include "CsvWriter.h"

#include <QList>
#include <QStringList>

using namespace Qt::StringLiterals;

void TableWriter::write(ClientDataSet &dataSet, QTextStream &out)
{
    const int columns = dataSet.fieldCount();
    QList<QStringList> rows;
    QStringList header;
    QList<bool> rightAligned;
    for (int i = 0; i < columns; ++i) {
        header << dataSet.fieldDef(i).name;
        const FieldType type = dataSet.fieldDef(i).type;
        rightAligned << (type == FieldType::Float || type == FieldType::Integer
            || type == FieldType::LargeInt);
    }
    // An inactive dataset gives only the header and the rule.
    if (dataSet.active()) {
        // The loop moves the dataset's own cursor, which is left at eof afterwards.
        for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
            QStringList cells;
            for (int i = 0; i < columns; ++i) {
                const FieldDef &def = dataSet.fieldDef(i);
                // Printed indentation stays; trailing blanks only widen the column.
                QString text = CsvWriter::format(def.type, dataSet.value(def.name));
                // For example, "  Total   " becomes "  Total": the leading blanks are kept and the
                // trailing ones dropped.
                while (text.endsWith(u' '))
                    text.chop(1);
                cells << text;
            }
            rows << cells;
        }
    }

    QList<qsizetype> widths;
    for (int i = 0; i < columns; ++i) {
        // Example: a header "Valor" (5) with cells "12,50" and "1.234,00" gives a width of 8.
        qsizetype w = header[i].size();
        for (const QStringList &row : std::as_const(rows))
            w = std::max(w, row[i].size());
        widths << w;
    }
    auto line = [&](const QStringList &cells) {
        QStringList padded;
        for (int i = 0; i < columns; ++i)
            padded << (rightAligned[i] ? cells[i].rightJustified(widths[i])
                                       : cells[i].leftJustified(widths[i]));
        QString text = padded.join(u" | "_s);
        // Padding from a left-justified last column would leave blanks at the end of each line.
        while (text.endsWith(u' '))
            text.chop(1);
        out << text << '\n';
    };
    line(header);
    QStringList rule;
    for (int i = 0; i < columns; ++i)
        rule << QString(widths[i], u'-');
    out << rule.join(u"-+-"_s) << '\n';
    for (const QStringList &row : std::as_const(rows))
        line(row);
}
